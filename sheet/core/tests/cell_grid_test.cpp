#include <functional>
#include <string>
#include <vector>

#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

using CellGridTest = GridFixture;
using W = SheetProps;

std::vector<INT> usedRanges(const CellGrid& grid) {
  std::vector<INT> out;
  for (UINT w = SheetProps::kUsedFirstColumn; w <= SheetProps::kRecordLastRow; ++w) out.push_back(grid.extents().value(w));
  return out;
}

const std::vector<INT> kEmptyRanges = {-1, -1, -2, -2, -1, -1, -2, -2, -1, -1, -2, -2};

TEST_F(CellGridTest, ANewGridHasDefaultSizesAndEmptyRanges) {
  EXPECT_EQ(grid->kind, 1);
  EXPECT_EQ(grid->holdCount(), 0);
  EXPECT_EQ(grid->extents().StdH(), 285);
  EXPECT_EQ(grid->extents().StdW(), 1080);
  for (INT row : {0, 9, 65535}) EXPECT_EQ(grid->GetRowHeightOrDefault(row), 285);
  for (INT column : {0, 100, 255}) EXPECT_EQ(grid->GetColumnWidthOrDefault(column), 1080);
  EXPECT_EQ(usedRanges(*grid), kEmptyRanges);
  EXPECT_TRUE(grid->IsRowVisible(7));
  EXPECT_TRUE(grid->IsColumnVisible(7));
  EXPECT_EQ(grid->rowCount(), 0);
  CellGrid* held = CellGrid::CreateCellGrid(layer, 0x101);
  EXPECT_EQ(held->holdCount(), 1);  // the low 8 bits
  held->Clear();
  held->Delete();
}

TEST_F(CellGridTest, RowHeightsClampAndZeroHides) {
  struct Case {
    INT height;
    INT stored;
    INT shown;
  } cases[] = {
      {9000, 8190, 8190},
      {8190, 8190, 8190},
      {-5, 0, 285},
      {600, 600, 600},
  };
  for (const Case& c : cases) {
    grid->SetRowHeight(3, c.height);
    EXPECT_EQ(grid->FindRowRecord(3)->size(), c.stored) << c.height;
    EXPECT_EQ(grid->GetRowHeightOrDefault(3), c.shown) << c.height;
  }
  grid->SetRowHeight(3, 0);
  EXPECT_FALSE(grid->IsRowVisible(3));
  EXPECT_EQ(grid->FindRowRecord(3)->size(), 600);
  grid->SetDefaultRowHeight(300);
  EXPECT_EQ(grid->GetRowHeightOrDefault(4), 300);
}

TEST_F(CellGridTest, ColumnWidthsAreStoredUnclampedButReadBelow65536) {
  grid->SetColumnWidth(2, 70000);
  EXPECT_EQ(grid->FindColumnRecord(2)->size(), 70000);
  EXPECT_EQ(grid->GetColumnWidthOrDefault(2), 1080);
  grid->SetColumnWidth(2, 65535);
  EXPECT_EQ(grid->GetColumnWidthOrDefault(2), 65535);
  grid->SetColumnWidth(2, 0);
  EXPECT_FALSE(grid->IsColumnVisible(2));
  EXPECT_EQ(grid->FindColumnRecord(2)->size(), 65535);
  grid->SetDefaultColumnWidth(2000);
  EXPECT_EQ(grid->GetColumnWidthOrDefault(3), 2000);
}

TEST_F(CellGridTest, HidingWithoutARecordDependsOnTheCall) {
  grid->SetColumnHidden(4, 1);
  EXPECT_EQ(grid->FindColumnRecord(4), nullptr);
  EXPECT_TRUE(grid->IsColumnVisible(4));
  grid->SetRowVisible(6, 0);
  ASSERT_NE(grid->FindRowRecord(6), nullptr);
  EXPECT_FALSE(grid->IsRowVisible(6));
  grid->SetRowVisible(6, 1);
  EXPECT_TRUE(grid->IsRowVisible(6));
  grid->SetRowVisible(8, 1);  // existing only
  EXPECT_EQ(grid->FindRowRecord(8), nullptr);

  // Over a range: showing creates records only inside the record vector,
  // hiding creates them everywhere.
  grid->SetRowsHidden(5, 9, 0);
  EXPECT_NE(grid->FindRowRecord(5), nullptr);
  EXPECT_EQ(grid->FindRowRecord(7), nullptr);
  EXPECT_EQ(grid->rowRecordCount(), 7);
  grid->SetRowsHidden(12, 10, 1);
  for (INT r = 10; r <= 12; ++r) EXPECT_FALSE(grid->IsRowVisible(r));
  grid->SetColumnsMark(1, 2, 3);
  EXPECT_EQ(grid->FindColumnRecord(2)->flags() & RowColInfo::kMark, RowColInfo::kMark);
  grid->SetColumnsMark(1, 2, 0);
  EXPECT_EQ(grid->FindColumnRecord(2)->flags() & RowColInfo::kMark, 0u);
}

TEST_F(CellGridTest, GetOrCreateWidensRangesAndClearingMakesThemEmptyAgain) {
  INT created = -1;
  CellRecord* cell = grid->GetOrCreateCell(5, 3, &created);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(grid->GetOrCreateCell(5, 3, &created), cell);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(grid->FindCellRecord(5, 3), cell);
  EXPECT_EQ(grid->FindCellRecord(5, 4), nullptr);
  EXPECT_EQ(grid->FindCellRecord(-1, 3), nullptr);
  EXPECT_EQ(extent(W::kUsedFirstRow), 5);
  EXPECT_EQ(extent(W::kUsedLastRow), 5);
  EXPECT_EQ(extent(W::kUsedFirstColumn), 3);
  EXPECT_EQ(extent(W::kUsedLastColumn), 3);
  ASSERT_NE(grid->FindRowRecord(5), nullptr);
  ASSERT_NE(grid->FindColumnRecord(3), nullptr);
  EXPECT_EQ(grid->FindRowRecord(5)->firstUsed(), 3);
  EXPECT_EQ(grid->FindColumnRecord(3)->lastUsed(), 5);
  EXPECT_EQ(extent(W::kRecordFirstRow), 5);
  EXPECT_EQ(extent(W::kRecordLastColumn), 3);

  grid->SetCellValue(5, 3, &contents[0]);
  EXPECT_EQ(contents[0].refs, 2);
  grid->ClearCells(5, 3, 5, 3);
  EXPECT_EQ(contents[0].refs, 1);
  EXPECT_EQ(grid->FindCellRecord(5, 3), cell);  // the atom stays
  for (W::Word w : {W::kUsedFirstRow, W::kUsedFirstColumn}) EXPECT_EQ(extent(w), -1);
  for (W::Word w : {W::kUsedLastRow, W::kUsedLastColumn}) EXPECT_EQ(extent(w), -2);
}

TEST_F(CellGridTest, ValuesFormulasAndFormats) {
  grid->SetCellFormula(1, 1, &contents[0]);
  CellRecord* cell = grid->FindCellRecord(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->flags(), frCell_HasFormula);
  EXPECT_TRUE(cell->hasContent());
  grid->SetCellValue(1, 1, &contents[1]);
  EXPECT_EQ(cell->flags(), 0u);
  EXPECT_EQ(cell->content(), &contents[1]);
  EXPECT_EQ(contents[0].refs, 1);
  grid->SetCellValue(2, 2, nullptr);  // existing only
  EXPECT_EQ(grid->FindCellRecord(2, 2), nullptr);

  grid->SetFormat(2, 2, fakeFormat(1));
  ASSERT_NE(grid->FindCellRecord(2, 2), nullptr);
  EXPECT_TRUE(grid->FindCellRecord(2, 2)->isOccupied());
  EXPECT_FALSE(grid->FindCellRecord(2, 2)->holdsMoreThanFormat());
  grid->SetFormat(9, -1, fakeFormat(2));
  EXPECT_EQ(grid->FindRowRecord(9)->format(), fakeFormat(2));
  EXPECT_EQ(extent(W::kFormattedFirstRow), 9);
  EXPECT_EQ(extent(W::kFormattedLastRow), 9);
  grid->SetFormat(-1, 7, fakeFormat(3));
  EXPECT_EQ(grid->FindColumnRecord(7)->format(), fakeFormat(3));
  EXPECT_EQ(extent(W::kFormattedFirstColumn), 7);
  grid->SetFormat(-1, 8, nullptr);  // existing only
  EXPECT_EQ(grid->FindColumnRecord(8), nullptr);
  EXPECT_EQ(thrownCode([&] { grid->SetFormat(-1, -1, fakeFormat(1)); }), NYX_E_OUTOFRANGE);
}

TEST_F(CellGridTest, WhileHeldCellRangesWaitAndLineRangesStillWiden) {
  CellGrid* held = CellGrid::CreateCellGrid(layer, 1);
  tables->InsertSheet(held, -3);
  held->GetOrCreateCell(4, 2);
  held->SetFormat(4, 6, fakeFormat(1));
  held->GetOrCreateRowRecord(10);
  held->GetOrCreateColumnRecord(3)->setFormat(fakeFormat(2));
  held->RecomputeCellExtents();
  held->RecomputeLineExtents();
  const SheetProps& e = held->extents();
  EXPECT_EQ(e.GetTop(), -1);
  EXPECT_EQ(e.GetBottom(), -2);
  EXPECT_EQ(e.value(W::kFormattedFirstColumn), -1);
  EXPECT_EQ(e.value(W::kRecordFirstRow), 10);
  EXPECT_EQ(e.value(W::kRecordLastRow), 10);
  EXPECT_EQ(held->FindRowRecord(4), nullptr);  // no range upkeep for the cells

  held->DropHold();
  EXPECT_EQ(held->holdCount(), 0);
  EXPECT_EQ(e.GetTop(), 4);
  EXPECT_EQ(e.GetBottom(), 4);
  EXPECT_EQ(e.GetLeft(), 6);  // the empty cell at column 2 holds nothing
  EXPECT_EQ(e.GetRight(), 6);
  EXPECT_EQ(e.value(W::kRecordFirstRow), 4);
  EXPECT_EQ(e.value(W::kRecordFirstColumn), 3);
  EXPECT_EQ(e.value(W::kFormattedFirstColumn), 3);
  EXPECT_EQ(e.value(W::kFormattedLastColumn), 3);
  EXPECT_EQ(held->FindRowRecord(4)->firstUsed(), 6);
}

TEST_F(CellGridTest, CollapsingChecksItsIndex) {
  grid->GetOrCreateRowRecord(9);  // ten row records
  const std::string before = DumpGrid(*grid);
  struct Case {
    INT row;
    BOOL collapsed;
    HRESULT result;
  } unchanged[] = {
      {65536, 1, S_OK}, {-1, 1, S_OK}, {11, 1, E_INVALIDARG}, {11, 0, S_OK}, {70000, 1, E_INVALIDARG}, {-5, 1, NYX_E_OUTOFRANGE},
  };
  for (const Case& c : unchanged) {
    EXPECT_EQ(grid->SetRowCollapsed(c.row, c.collapsed), c.result) << c.row;
    EXPECT_EQ(DumpGrid(*grid), before) << c.row;
  }
  EXPECT_EQ(grid->SetRowCollapsed(10, 1), S_OK);  // equal to the count is allowed
  EXPECT_EQ(grid->FindRowRecord(10)->flags() & RowColInfo::kCollapsed, RowColInfo::kCollapsed);
  EXPECT_EQ(grid->SetColumnCollapsed(256, 1), S_OK);
  EXPECT_EQ(grid->SetColumnCollapsed(0, 1), S_OK);
  EXPECT_EQ(grid->SetColumnCollapsed(0, 2), S_OK);  // only bit 0 counts
  EXPECT_EQ(grid->FindColumnRecord(0)->flags() & RowColInfo::kCollapsed, 0u);
}

TEST_F(CellGridTest, GroupingRaisesLevelsUpToSeven) {
  grid->GroupRows(4, 6);
  RowColInfo* after = grid->GroupRows(6, 4);
  for (INT r = 4; r <= 6; ++r) EXPECT_EQ(grid->FindRowRecord(r)->level(), 2) << r;
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, grid->FindRowRecord(7));
  EXPECT_EQ(after->level(), 0);
  EXPECT_EQ(grid->FindRowRecord(3), nullptr);
  EXPECT_EQ(grid->MaxRowOutlineLevel(), 2);

  for (int i = 0; i < 9; ++i) grid->GroupColumns(1, 1);
  EXPECT_EQ(grid->FindColumnRecord(1)->level(), 7);
  EXPECT_EQ(grid->GroupColumns(250, 255), nullptr);  // no line after the sheet's last
  EXPECT_EQ(grid->MaxColumnOutlineLevel(), 7);

  grid->UngroupRows(5, 100);
  EXPECT_EQ(grid->FindRowRecord(4)->level(), 2);
  EXPECT_EQ(grid->FindRowRecord(5)->level(), 1);
  grid->ClearRowOutline(0, 65535);
  EXPECT_EQ(grid->MaxRowOutlineLevel(), 0);
}

TEST_F(CellGridTest, StandAloneResizesGrowOrTrimToTheLimits) {
  grid->ResizeRows(10);
  EXPECT_EQ(grid->rowCount(), 10);
  grid->ResizeRows(4);
  EXPECT_EQ(grid->rowCount(), 10);  // never shrinks towards a smaller need
  grid->ResizeColumnRecords(256);
  EXPECT_EQ(grid->columnRecordCount(), 256);
  grid->ResizeRowRecords(65536);
  EXPECT_EQ(grid->rowRecordCount(), 65536);
  EXPECT_EQ(thrownCode([&] { grid->ResizeRows(65537); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(thrownCode([&] { grid->ResizeColumnRecords(257); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(thrownCode([&] { grid->ResizeRowRecords(-1); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(grid->rowCount(), 10);
}

TEST_F(CellGridTest, IndexesOutsideTheSheetAreRefusedBeforeAnythingGrows) {
  const std::string before = DumpGrid(*grid);
  struct Case {
    const char* call;
    std::function<void()> body;
  } cases[] = {
      {"GetOrCreateCell(65536, 0)", [&] { grid->GetOrCreateCell(65536, 0); }},
      {"GetOrCreateCell(0, 256)", [&] { grid->GetOrCreateCell(0, 256); }},
      {"GetOrCreateCell(1e9, 0)", [&] { grid->GetOrCreateCell(1000000000, 0); }},
      {"GetOrCreateCell(-1, 0)", [&] { grid->GetOrCreateCell(-1, 0); }},
      {"SetRowHeight(-5, 300)", [&] { grid->SetRowHeight(-5, 300); }},
      {"SetColumnWidth(256, 9)", [&] { grid->SetColumnWidth(256, 9); }},
      {"SetCellValue(70000, 0)", [&] { grid->SetCellValue(70000, 0, &contents[0]); }},
      {"SetFormat(0, 300)", [&] { grid->SetFormat(0, 300, fakeFormat(1)); }},
      {"SetFormat(-2, -1)", [&] { grid->SetFormat(-2, -1, fakeFormat(1)); }},
      {"SetRowsHidden(0, 1e9)", [&] { grid->SetRowsHidden(0, 1000000000, 1); }},
      {"GroupColumns(0, 256)", [&] { grid->GroupColumns(0, 256); }},
      {"UngroupRows(-3, 2)", [&] { grid->UngroupRows(-3, 2); }},
      {"GetOrCreateRowRecord(65536)", [&] { grid->GetOrCreateRowRecord(65536); }},
      {"ClearCells(0, 0, 65536, 0)", [&] { grid->ClearCells(0, 0, 65536, 0); }},
      {"EnsureRowCells(0, 1)", [&] { grid->EnsureRowCells(0, 1); }},  // beyond the rows vector
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownCode(c.body), NYX_E_OUTOFRANGE) << c.call;
    EXPECT_EQ(DumpGrid(*grid), before) << c.call;
  }
  EXPECT_EQ(contents[0].refs, 1);
}

}  // namespace
}  // namespace nyxcore
