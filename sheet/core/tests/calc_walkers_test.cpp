#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/tests/calc_book.h"

namespace nyxcore {
namespace {

TEST(CalcAreas, IntersectionsAndContainmentCompareLastBoundsUnsigned) {
  EXPECT_TRUE(AreaIntersects(AreaBounds{0, 0, 0, -1, 0, -1}, AreaBounds{0, 0, 65535, 65535, 3, 3}));
  EXPECT_TRUE(AreaContains(AreaBounds{0, 0, 0, -1, 0, -1}, AreaBounds{0, 0, 65535, 65535, 3, 3}));
  EXPECT_FALSE(AreaContains(AreaBounds{0, 0, 65535, 65535, 3, 3}, AreaBounds{0, 0, 0, -1, 0, -1}));
  EXPECT_FALSE(AreaIntersects(AreaBounds{0, 0, 0, 4, 0, 4}, AreaBounds{0, 0, 5, 9, 0, 4}));
  EXPECT_FALSE(AreaIntersects(AreaBounds{-1, 0, 0, 4, 0, 4}, AreaBounds{0, 0, 0, 4, 0, 4}));
  EXPECT_TRUE(IsPositionValid(0, 0, 0));
  EXPECT_FALSE(IsPositionValid(0, -1, 0));
}

TEST(CalcAreas, MakeCellAreaComputesTheKind) {
  struct Case {
    AreaBounds bounds;
    INT kind;
  };
  const Case cases[] = {
      {{0, 0, 0, -1, 0, 5}, kAreaColumns}, {{0, 0, 0, -1, 0, -1}, kAreaSheets}, {{0, 0, 2, 4, 0, -1}, kAreaRows},
      {{0, 1, 2, 4, 1, 3}, kAreaRect},     {{-1, 0, 2, 4, 1, 3}, kAreaNone},    {{0, 0, -1, 4, 1, 3}, kAreaNone},
  };
  for (const Case& c : cases) {
    CellArea area{};
    MakeCellArea(c.bounds, 2, &area);
    EXPECT_EQ(area.kind, c.kind);
    EXPECT_EQ(area.book, 2);
    EXPECT_EQ(area.lastColumn, static_cast<WORD>(c.bounds.lastColumn));
  }
}

TEST(CalcAreas, SubtractRectListsTheUncoveredStrips) {
  std::vector<CellRect> parts;
  SubtractRect(CellRect{0, 0, 9, 9}, CellRect{2, 4, 3, 5}, &parts);
  EXPECT_EQ(parts, (std::vector<CellRect>{{0, 0, 9, 3}, {0, 4, 1, 5}, {4, 4, 9, 5}, {0, 6, 9, 9}}));
  parts.clear();
  SubtractRect(CellRect{0, 0, 9, 9}, CellRect{0, 0, 9, 9}, &parts);
  EXPECT_TRUE(parts.empty());
}

TEST(CalcAreas, CompareRectsNamesTheSharedEdge) {
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {0, 0, 3, 3}), 4);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {0, 1, 3, 3}), 8);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {0, 1, 3, 4}), 0);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {1, 0, 3, 3}), 2);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {0, 0, 4, 3}), 1);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {1, 0, 4, 3}), 0);
  EXPECT_EQ(CompareRects({0, 0, 3, 3}, {5, 5, 6, 6}), 0);
}

class CellWalkerTest : public ::testing::Test {
 protected:
  void TearDown() override { delete book; }
  // Variables at rows 0..9 of column 1, except rows 3 and 7 (cells without
  // a variable there), and one at (2, 0).
  void fill() {
    for (INT row = 0; row < 10; ++row) {
      if (row == 3 || row == 7)
        book->putNumber(0, row, 1, row);
      else
        book->mgr->GainCellVar(0, 0, row, 1);
    }
    book->mgr->GainCellVar(0, 0, 2, 0);
  }
  static std::vector<std::pair<INT, INT>> walk(CellWalker& walker) {
    std::vector<std::pair<INT, INT>> seen;
    for (; walker.HasCurrent(); walker.MoveNext()) {
      EXPECT_NE(walker.Current(), nullptr);
      seen.emplace_back(walker.row(), walker.column());
    }
    EXPECT_EQ(walker.Current(), nullptr);
    return seen;
  }
  CalcBook* book = new CalcBook(2);
};

TEST_F(CellWalkerTest, OpenRowsReachTheGridsEndAndSkipCellsWithoutVariables) {
  fill();
  CellWalker walker(book->tables, AreaBounds{0, 0, 0, -1, 0, -1});
  const std::vector<std::pair<INT, INT>> expected = {{0, 1}, {1, 1}, {2, 0}, {2, 1}, {4, 1},
                                                     {5, 1}, {6, 1}, {8, 1}, {9, 1}};
  EXPECT_EQ(walk(walker), expected);
  CellWalker rows(book->tables, AreaBounds{0, 0, 4, 6, 1, 1});
  EXPECT_EQ(walk(rows), (std::vector<std::pair<INT, INT>>{{4, 1}, {5, 1}, {6, 1}}));
}

TEST_F(CellWalkerTest, InvalidOrEmptyBoundsAreDoneAtOnce) {
  fill();
  for (const AreaBounds& bounds : {AreaBounds{5, 6, 0, -1, 0, -1}, AreaBounds{0, 0, -1, 5, 0, 5},
                                   AreaBounds{1, 1, 0, -1, 0, -1}, AreaBounds{0, 0, 20, 30, 0, -1}}) {
    CellWalker walker(book->tables, bounds);
    EXPECT_FALSE(walker.HasCurrent());
  }
}

TEST_F(CellWalkerTest, CloneStartsAgainAndVisitorsApplyInWalkOrder) {
  fill();
  CellWalker walker(book->tables, kWholeBook);
  walker.MoveNext();
  walker.MoveNext();
  VarEnum* clone = walker.Clone();
  EXPECT_EQ(clone->Current(), book->var(0, 0, 1));
  clone->Delete();

  struct Collect final : VarAction {
    void Apply(CalcVariable* v) override { seen.push_back(v); }
    std::vector<CalcVariable*> seen;
  } collect;
  FormulaCellVisitor* visitor = book->mgr->NewFormulaCellVisitor(AreaBounds{0, 0, 0, 2, 0, 1});
  visitor->Apply(&collect);
  visitor->Delete();
  EXPECT_EQ(collect.seen, (std::vector<CalcVariable*>{book->var(0, 0, 1), book->var(0, 1, 1), book->var(0, 2, 0),
                                                      book->var(0, 2, 1)}));
}

// Bounds of fake regions: the variable's address indexes a table.
AreaBounds g_regionBounds[2] = {{0, 0, 0, 9, 0, 0}, {0, 0, 5, 5, 2, 4}};
bool fakeBounds(CalcVariable* v, AreaBounds* bounds) {
  *bounds = g_regionBounds[reinterpret_cast<std::uintptr_t>(v) - 1];
  return true;
}

TEST(FilteredVarEnum, KeepsWhatThePredicateAccepts) {
  std::vector<CalcVariable*> regions = {reinterpret_cast<CalcVariable*>(1), reinterpret_cast<CalcVariable*>(2)};
  auto collect = [](VarEnum* e) {
    std::vector<CalcVariable*> seen;
    for (; e->HasCurrent(); e->MoveNext()) seen.push_back(e->Current());
    e->Delete();
    return seen;
  };
  EXPECT_EQ(collect(new FilteredVarEnum(new VectorVarEnum(&regions), new PositionPredicate(&fakeBounds, 0, 5, 0))),
            std::vector<CalcVariable*>{regions[0]});
  EXPECT_EQ(collect(new FilteredVarEnum(new VectorVarEnum(&regions), new PositionPredicate(&fakeBounds, 0, 5, 3))),
            std::vector<CalcVariable*>{regions[1]});
  EXPECT_TRUE(
      collect(new FilteredVarEnum(new VectorVarEnum(&regions), new PositionPredicate(&fakeBounds, 1, 5, 3))).empty());
  auto* area = new FilteredVarEnum(new VectorVarEnum(&regions), new AreaPredicate(&fakeBounds, {0, 0, 0, -1, 0, 2}));
  area->MoveNext();
  VarEnum* clone = area->Clone();  // starts again at the first match
  EXPECT_EQ(collect(clone), regions);
  area->Delete();
}

}  // namespace
}  // namespace nyxcore
