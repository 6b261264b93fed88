#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "sheet/core/cell_enumeration.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

using Stop = std::tuple<INT, INT, INT>;

// Sheet 0: the fixture's grid; sheet 1: a sheet without a grid; sheet 2: a
// second grid.
class CellEnumerationTest : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    tables->InsertSheet(new SheetData(2), -3);
    second = CellGrid::CreateCellGrid(layer, 0);
    tables->InsertSheet(second, -3);
    grid->SetCellValue(4, 7, &contents[0]);
    grid->SetFormat(1, 2, fakeFormat(1));  // a format only
    grid->SetCellValue(1, 9, &contents[0]);
    grid->GetOrCreateCell(300, 0)->setFlags(frCell_HasComment);
    second->SetCellFormula(0, 0, &contents[0]);
    second->SetCellValue(65535, 255, &contents[0]);
  }

  std::vector<Stop> walk(CellEnumerator* e) {
    std::vector<Stop> stops;
    for (; e->Valid(); e->Next()) {
      EXPECT_NE(e->Current(), nullptr);
      EXPECT_EQ(e->Current(), GridOfSheet(tables, e->sheet())->FindCellRecord(e->row(), e->column()));
      stops.emplace_back(e->sheet(), e->row(), e->column());
    }
    EXPECT_EQ(e->Current(), nullptr);
    EXPECT_NE(e->Next(), 0);
    return stops;
  }

  CellGrid* second = nullptr;
};

TEST_F(CellEnumerationTest, WalksBySheetRowAndColumnAscending) {
  struct Case {
    const char* name;
    const AreaBounds* area;
    CellWalk kind;
    std::vector<Stop> stops;
  };
  const AreaBounds firstSheet = {0, 0, 0, -1, 0, -1};
  const AreaBounds block = {0, 2, 1, 4, 2, 8};
  const AreaBounds lastSheets = {1, -1, 0, -1, 0, -1};
  const AreaBounds invalid = {0, -1, -1, -1, 0, -1};
  const AreaBounds beyond = {3, -1, 0, -1, 0, -1};
  const Case cases[] = {
      {"everything", nullptr, CellWalk::kExisting, {{0, 1, 2}, {0, 1, 9}, {0, 4, 7}, {0, 300, 0}, {2, 0, 0}, {2, 65535, 255}}},
      {"with content", nullptr, CellWalk::kWithContent, {{0, 1, 9}, {0, 4, 7}, {0, 300, 0}, {2, 0, 0}, {2, 65535, 255}}},
      {"first sheet", &firstSheet, CellWalk::kExisting, {{0, 1, 2}, {0, 1, 9}, {0, 4, 7}, {0, 300, 0}}},
      {"block", &block, CellWalk::kExisting, {{0, 1, 2}, {0, 4, 7}}},
      {"last sheets", &lastSheets, CellWalk::kExisting, {{2, 0, 0}, {2, 65535, 255}}},
      {"invalid", &invalid, CellWalk::kExisting, {}},
      {"beyond the list", &beyond, CellWalk::kExisting, {}},
  };
  for (const Case& c : cases) {
    CellEnumerator* e = CreateCellEnumerator(tables, c.area, c.kind);
    EXPECT_EQ(walk(e), c.stops) << c.name;
    e->Reset();
    EXPECT_EQ(walk(e), c.stops) << c.name << " after Reset";
    e->Delete();
  }
}

TEST_F(CellEnumerationTest, ACloneStartsAtTheFirstStop) {
  CellEnumerator* e = CreateCellEnumerator(tables, nullptr, CellWalk::kExisting);
  e->Next();
  e->Next();
  EXPECT_EQ(Stop(e->sheet(), e->row(), e->column()), Stop(0, 4, 7));
  CellEnumerator* clone = e->Clone();
  EXPECT_EQ(Stop(clone->sheet(), clone->row(), clone->column()), Stop(0, 1, 2));
  EXPECT_EQ(clone->Current(), grid->FindCellRecord(1, 2));
  clone->Delete();
  e->Delete();
}

TEST_F(CellEnumerationTest, AVisitorCallsBackWithEveryExistingCell) {
  struct Collect final : CellCallback {
    void Apply(CellRecord* cell) override { cells.push_back(cell); }
    std::vector<CellRecord*> cells;
  } collect;
  CellVisitor* visitor = CreateCellVisitor(tables, nullptr);
  visitor->Visit(&collect);
  visitor->Delete();
  const std::vector<CellRecord*> want = {grid->FindCellRecord(1, 2), grid->FindCellRecord(1, 9),
                                         grid->FindCellRecord(4, 7), grid->FindCellRecord(300, 0),
                                         second->FindCellRecord(0, 0), second->FindCellRecord(65535, 255)};
  EXPECT_EQ(collect.cells, want);
}

TEST_F(CellEnumerationTest, ClippingToTheUsedRangeOfTheFirstSheet) {
  // The first sheet's used range: rows 1..300, columns 0..9.
  CellArea three{0, 0, 2, 0, 0, 0, -1, 0, 0, kAreaSheets};
  ASSERT_TRUE(ClipAreaToUsedRange(tables, &three));
  EXPECT_EQ(three.kind, kAreaRect);
  EXPECT_EQ(three.firstSheet, 0);
  EXPECT_EQ(three.lastSheet, 0);
  EXPECT_EQ(three.firstRow, 1);
  EXPECT_EQ(three.lastRow, 300);
  EXPECT_EQ(three.firstColumn, 0);
  EXPECT_EQ(three.lastColumn, 9);

  // An empty sheet, a sheet without a grid and a sheet beyond the list hold
  // nothing: false, and the area stays as it was.
  CellGrid* empty = CellGrid::CreateCellGrid(layer, 0);
  tables->InsertSheet(empty, -3);
  for (INT sheet : {3, 1, 9}) {
    CellArea area{0, sheet, sheet + 2, 0, 0, 0, -1, 0, 0, kAreaSheets};
    const CellArea before = area;
    EXPECT_FALSE(ClipAreaToUsedRange(tables, &area)) << sheet;
    EXPECT_EQ(std::memcmp(&area, &before, sizeof(area)), 0) << sheet;
  }
}

}  // namespace
}  // namespace nyxcore
