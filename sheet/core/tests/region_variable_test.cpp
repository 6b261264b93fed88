// Region variables: the store's finds and makes, the two operators, array
// calculation, the undo extent, and the region index against the lists.

#include "sheet/core/region_variable.h"

#include <gtest/gtest.h>

#include "sheet/core/cell_grid.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

CellArea rect(INT sheet, INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  CellArea area{};
  MakeCellArea(AreaBounds{sheet, sheet, firstRow, lastRow, firstColumn, lastColumn}, 0, &area);
  area.kind = kAreaRect;
  return area;
}

AreaBounds bounds(INT sheet, INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  return AreaBounds{sheet, sheet, firstRow, lastRow, firstColumn, lastColumn};
}

class RegionVariableTest : public ::testing::Test {
 protected:
  RegionVarStore& store() { return book.mgr->regionStore(); }
  CalcVariable* gain(const CellArea& area, bool isArray, bool* created = nullptr) {
    return book.mgr->GainRegionVar(area, isArray, created);
  }
  std::vector<CalcVariable*> at(INT sheet, INT row, INT column) {
    std::vector<CalcVariable*> out;
    book.mgr->regions().CollectAt(sheet, row, column, false, &out);
    return out;
  }

  CalcBook book{2};
};

TEST_F(RegionVariableTest, FindsAndMakes) {
  // No variable in the top-left cell: no region, without a search.
  EXPECT_EQ(store().FindPlain(bounds(0, 0, 0, 9, 0)), nullptr);
  bool created = false;
  CalcVariable* plain = gain(rect(0, 0, 0, 9, 0), false, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(plain->GetVarType(), CVT_Region);
  EXPECT_NE(book.var(0, 0, 0), nullptr);  // the top-left cell's variable came with it
  EXPECT_EQ(store().FindPlain(bounds(0, 0, 0, 9, 0)), plain);
  EXPECT_EQ(gain(rect(0, 0, 0, 9, 0), false, &created), plain);
  EXPECT_FALSE(created);
  EXPECT_EQ(store().FindPlain(bounds(1, 0, 0, 9, 0)), nullptr);  // another sheet

  CalcVariable* array = gain(rect(0, 2, 2, 3, 4), true, &created);
  EXPECT_TRUE(created);
  EXPECT_EQ(array->GetVarType(), CVT_ArrayRegion);
  EXPECT_EQ(gain(rect(0, 2, 2, 3, 4), true, &created), array);
  EXPECT_FALSE(created);
  EXPECT_EQ(store().FindArray(bounds(0, 2, 2, 3, 4)), array);

  // Of two array regions over a cell the first in the list is found.
  CalcVariable* second = gain(rect(0, 3, 3, 5, 5), true);
  EXPECT_EQ(store().FindArrayAt(0, 3, 3), array);
  EXPECT_EQ(store().FindArrayAt(0, 5, 5), second);
  EXPECT_EQ(store().FindArrayAt(0, 9, 9), nullptr);

  // Removing a plain region as an array one is refused and changes nothing.
  EXPECT_EQ(store().RemoveArray(plain), NYX_E_VARKIND);
  EXPECT_EQ(store().lists().Count(false), 1);
  EXPECT_EQ(store().RemoveArray(array), S_OK);
  EXPECT_EQ(store().lists().Count(true), 1);
  EXPECT_EQ(store().FindArrayAt(0, 3, 3), second);

  // An area without a valid position gives a detached region no list holds.
  CellArea lost = rect(0, 0, 0, 1, 1);
  lost.firstSheet = lost.lastSheet = -1;
  CalcVariable* detached = gain(lost, false);
  EXPECT_EQ(detached->GetOperator()->GetFlags(detached), kVarDetached);
  EXPECT_EQ(store().lists().Count(false), 1);
  CellArea area{};
  book.mgr->GetRegionArea(detached, &area);
  EXPECT_EQ(area.kind, kAreaNone);
  // Another book's area gives a reference variable; no array there.
  CellArea foreign = rect(0, 0, 0, 1, 1);
  foreign.book = 1;
  EXPECT_EQ(gain(foreign, false)->GetVarType(), CVT_CBR);
  EXPECT_EQ(thrownCode([&] { gain(foreign, true); }), E_INVALIDARG);
}

TEST_F(RegionVariableTest, ArrayRegionsInAnAreaWithAndWithoutThePartialFlag) {
  CalcVariable* inside = gain(rect(0, 2, 2, 3, 3), true);
  CalcVariable* across = gain(rect(0, 4, 4, 8, 8), true);
  gain(rect(0, 20, 20, 21, 21), true);  // away from the area
  const AreaBounds area = bounds(0, 0, 0, 5, 5);
  struct Collect final : VarAction {
    void Apply(CalcVariable* variable) override { seen.push_back(variable); }
    std::vector<CalcVariable*> seen;
  };
  Collect all, partial;
  store().ForEachArrayIn(area, false, &all);
  store().ForEachArrayIn(area, true, &partial);
  EXPECT_EQ(all.seen, (std::vector<CalcVariable*>{inside, across}));
  EXPECT_EQ(partial.seen, (std::vector<CalcVariable*>{across}));
  std::vector<INT> indexes;
  store().lists().CollectArrayRegionsIn(area, true, &indexes);
  EXPECT_EQ(indexes, (std::vector<INT>{1}));
}

TEST_F(RegionVariableTest, OperatorsRefuseWhatTheirKindDoesNot) {
  CalcVariable* plain = gain(rect(0, 0, 0, 1, 1), false);
  CalcVariable* array = gain(rect(0, 4, 4, 5, 5), true);
  CalcVariable* cell = book.mgr->GainCellVar(0, 0, 9, 9);
  VarOperator* p = plain->GetOperator();
  VarOperator* a = array->GetOperator();
  EXPECT_EQ(thrownCode([&] { p->AddUpriver(plain, cell); }), E_NOTIMPL);
  EXPECT_EQ(thrownCode([&] { p->RemoveUpriver(plain, cell); }), E_NOTIMPL);
  EXPECT_EQ(thrownCode([&] { a->AddDownriver(array, cell); }), E_NOTIMPL);
  EXPECT_EQ(thrownCode([&] { a->RemoveDownriver(array, cell); }), E_NOTIMPL);
  EXPECT_EQ(thrownCode([&] { p->EnumUprivers(nullptr, nullptr); }), NYX_E_NOVARIABLE);
  // A plain region's precedents are the cells with a variable inside it.
  book.mgr->GainCellVar(0, 0, 1, 1);
  VarEnum* up = nullptr;
  p->EnumUprivers(plain, &up);
  std::vector<CalcVariable*> seen;
  for (; up->HasCurrent(); up->MoveNext()) seen.push_back(up->Current());
  up->Delete();
  EXPECT_EQ(seen, (std::vector<CalcVariable*>{book.var(0, 0, 0), book.var(0, 1, 1)}));
  // Detached, it walks nothing.
  p->SetFlags(plain, kVarDetached);
  p->EnumUprivers(plain, &up);
  EXPECT_FALSE(up->HasCurrent());
  up->Delete();
  p->SetFlags(plain, 0);
  // An array region's dependents: plain regions meeting it, then its cells.
  CalcVariable* over = gain(rect(0, 5, 5, 9, 9), false);
  VarEnum* down = nullptr;
  a->EnumDownrivers(array, &down);
  ASSERT_TRUE(down->HasCurrent());
  EXPECT_EQ(down->Current(), over);
  down->Delete();
  // Links: a formula cell on a plain region.
  book.mgr->LinkVars(cell, plain);
  EXPECT_EQ(p->CountRivers(plain), 1);
  book.mgr->UnlinkVars(cell, plain);
  EXPECT_EQ(p->CountRivers(plain), 0);
  EXPECT_EQ(store().FindPlain(bounds(0, 0, 0, 1, 1)), plain);  // kept in its store
}

TEST_F(RegionVariableTest, AnArrayRegionWritesEveryCellAndReportsTheLargestChange) {
  // A 2 x 3 block at B2:D3 over old values; neighbours around it.
  for (INT row = 0; row < 5; ++row)
    for (INT column = 0; column < 6; ++column) book.putNumber(0, row, column, row * 10.0 + column);
  CalcVariable* array = gain(rect(0, 1, 1, 2, 3), true);
  auto* region = RegionVariable::Of(array);
  // The block's cells now carry the array mark: their old values are their
  // last results.
  for (INT row = 1; row <= 2; ++row)
    for (INT column = 1; column <= 3; ++column) {
      CellRecord* cell = book.grids[0]->FindCellRecord(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_NE(cell->flags() & frCell_ArrayFormula, 0u);
      cell->SetResultToken(CalcBook::num(row * 10.0 + column));
    }
  // Without a formula it cannot calculate.
  double change = -1.0;
  EXPECT_EQ(thrownCode([&] { array->GetOperator()->Calculate(array, &change); }), NYX_E_NOVARIABLE);
  IExecTokenVector* formula = CalcBook::vector({CalcBook::num(20.0)});
  region->SetFormula(formula);
  formula->Release();
  array->GetOperator()->Calculate(array, &change);
  // Old values 11..13, 21..23: the largest change is |20 - 11|.
  EXPECT_DOUBLE_EQ(change, 9.0);
  for (INT row = 1; row <= 2; ++row)
    for (INT column = 1; column <= 3; ++column) EXPECT_DOUBLE_EQ(book.storedNumber(0, row, column), 20.0);
  // Neighbours keep their constants and get no result.
  for (auto [row, column] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 4}, {3, 4}})
    EXPECT_EQ(book.stored(0, row, column), nullptr) << row << "," << column;
  // Again: nothing moves.
  array->GetOperator()->Calculate(array, &change);
  EXPECT_DOUBLE_EQ(change, 0.0);
  // The whole block over an empty sheet: cells are made, the change is 20.
  CalcVariable* fresh = gain(rect(1, 0, 0, 1, 2), true);
  formula = CalcBook::vector({CalcBook::num(20.0)});
  RegionVariable::Of(fresh)->SetFormula(formula);
  formula->Release();
  fresh->GetOperator()->Calculate(fresh, &change);
  EXPECT_DOUBLE_EQ(change, 20.0);
  EXPECT_DOUBLE_EQ(book.storedNumber(1, 1, 2), 20.0);
  EXPECT_EQ(book.grids[1]->FindCellRecord(2, 0), nullptr);
}

TEST_F(RegionVariableTest, UndoKeepsTheStateWordAndTheIndexFollowsTheLists) {
  AtomClassInfo info{};
  CalcVariable* first = gain(rect(0, 0, 0, 3, 0), false);
  ASSERT_EQ(RegionVariable::Of(first)->GetAtomClassInfo(&info), S_OK);
  EXPECT_EQ(info.headerWord & 0xFFFFu, 3 * sizeof(void*));
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);

  // A step that flags the first region and makes a second one.
  VarOperator* op = first->GetOperator();
  op->SetFlags(first, kVarVolatile);
  RegionVariable::Of(first)->m_state = 0x44;
  CalcVariable* second = gain(rect(0, 2, 0, 8, 0), false);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(at(0, 3, 0), (std::vector<CalcVariable*>{first, second}));

  ASSERT_EQ(book.layer->Step(-1), S_OK);
  EXPECT_EQ(op->GetFlags(first), 0u);
  EXPECT_EQ(RegionVariable::Of(first)->m_state, 0x44u);  // outside undo
  EXPECT_EQ(store().lists().Count(false), 1);
  EXPECT_EQ(at(0, 3, 0), (std::vector<CalcVariable*>{first}));
  EXPECT_EQ(store().FindPlain(bounds(0, 2, 0, 8, 0)), nullptr);

  ASSERT_EQ(book.layer->Step(1), S_OK);
  EXPECT_EQ(at(0, 3, 0), (std::vector<CalcVariable*>{first, second}));
  EXPECT_EQ(op->GetFlags(first), kVarVolatile);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

TEST_F(RegionVariableTest, ARedoneRegionIsSeenBeforeAnyQuery) {
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);  // the book as made
  book.enterNumber(0, 3, 0, 1.0);
  CalcVariable* cell = book.mgr->GainCellVar(0, 0, 3, 0);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  CalcVariable* region = gain(rect(0, 0, 0, 9, 0), false);
  CalcVariable* total = book.enterFormula(0, 0, 2, {CalcBook::num(1)});
  book.mgr->LinkVars(total, region);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(book.layer->Step(-1), S_OK);
  EXPECT_TRUE(book.mgr->regions().empty());
  ASSERT_EQ(book.layer->Step(1), S_OK);
  // The walk from a cell with a variable asks whether there are regions at
  // all before it asks which: the redone region must be seen.
  EXPECT_FALSE(book.mgr->regions().empty());
  book.ctrl().params().flags = ccfoDisableQnR;
  struct Seen final : CalcObserver {
    void Calculating(CalcVariable* variable) override { seen.push_back(variable); }
    std::vector<CalcVariable*> seen;
  } seen;
  book.ctrl().setObserver(&seen);
  book.enterNumber(0, 3, 0, 2.0);
  book.ctrl().setObserver(nullptr);
  EXPECT_EQ(seen.seen, (std::vector<CalcVariable*>{cell, region, total}));
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

// The index against a plain scan of the regions, over many regions made,
// queried and removed at random.
TEST_F(RegionVariableTest, TheIndexAnswersAsAScanWouldInListOrder) {
  std::vector<std::pair<CalcVariable*, AreaBounds>> regions;
  unsigned seed = 12345;
  auto next = [&](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<INT>((seed >> 8) % n);
  };
  auto scanAt = [&](INT sheet, INT row, INT column) {
    std::vector<CalcVariable*> out;
    for (auto& [var, b] : regions)
      if (b.firstSheet <= sheet && sheet <= b.lastSheet && b.firstRow <= row && row <= b.lastRow &&
          b.firstColumn <= column && column <= b.lastColumn)
        out.push_back(var);
    return out;
  };
  auto scanMeeting = [&](const AreaBounds& a) {
    std::vector<CalcVariable*> out;
    for (auto& [var, b] : regions)
      if (AreaIntersects(a, b)) out.push_back(var);
    return out;
  };
  for (int round = 0; round < 600; ++round) {
    const INT sheet = next(2);
    const INT row = next(200), column = next(20);
    const AreaBounds b = bounds(sheet, row, column, row + next(60), column + next(6));
    CalcVariable* var = gain(rect(sheet, b.firstRow, b.firstColumn, b.lastRow, b.lastColumn), false);
    if (std::none_of(regions.begin(), regions.end(), [&](auto& entry) { return entry.first == var; }))
      regions.emplace_back(var, b);
    if (round % 7 == 0 && !regions.empty()) {
      const std::size_t victim = static_cast<std::size_t>(next(static_cast<unsigned>(regions.size())));
      store().Remove(RegionVariable::Of(regions[victim].first));
      regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    if (round % 5 == 0) {
      const INT s = next(2), r = next(260), c = next(26);
      ASSERT_EQ(at(s, r, c), scanAt(s, r, c)) << "round " << round;
      const AreaBounds query = bounds(s, r, c, r + next(30), c + next(4));
      std::vector<CalcVariable*> meeting;
      book.mgr->regions().CollectMeeting(query, false, false, &meeting);
      ASSERT_EQ(meeting, scanMeeting(query)) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace nyxcore
