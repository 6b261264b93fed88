#include <string>
#include <vector>

#include "sheet/core/tests/sheet_fixture.h"

namespace nyxcore {
namespace {

class CoreSheetTest : public SheetFixture {
 protected:
  using SheetFixture::SheetFixture;
};

// The same over the calculation doubles, for what the book asks of them.
class CoreSheetCalcTest : public CoreSheetTest {
 protected:
  CoreSheetCalcTest() : CoreSheetTest(Calc::kDoubles) {}
};

TEST_F(CoreSheetTest, NamesAreCheckedForLengthUseAndValidity) {
  const std::u16string name31(31, u'a');
  const std::u16string name32(32, u'b');
  struct Case {
    const char16_t* name;
    HRESULT result;
  };
  const Case cases[] = {
      {name31.c_str(), S_OK},
      {name32.c_str(), NYX_E_OUTOFRANGE},
      {u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", NYX_E_NAMEUSED},  // its own name, other capitals
      {u"", NYX_E_SHEETNAME},                                 // refused by the compiler's check
      {nullptr, E_INVALIDARG},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet->SetName(c.name), c.result);
  const WCHAR* name = nullptr;
  EXPECT_EQ(sheet->GetName(&name), S_OK);
  EXPECT_EQ(std::u16string(name), name31);
}

TEST_F(CoreSheetTest, FreshSheetReportsItsDefaults) {
  IUnknown* service = &host;
  EXPECT_EQ(sheet->GetService(3, &service), E_FAIL);
  EXPECT_EQ(service, nullptr);
  EXPECT_EQ(sheet->GetService(8, &service), NYX_E_OUTOFRANGE);
  EXPECT_EQ(sheet->SetService(8, &host), NYX_E_OUTOFRANGE);
  EXPECT_EQ(sheet->FirstOccupiedRow(), -1);
  EXPECT_EQ(sheet->LastOccupiedRow(), -2);
  INT value = 0;
  EXPECT_EQ(sheet->GetPropertyByte(&value), S_OK);
  EXPECT_EQ(value, 254);
  EXPECT_EQ(sheet->GetPropertyA(&value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(sheet->GetPropertyB(), 0);
  WORD* settings = nullptr;
  EXPECT_EQ(sheet->GetOutlineSettings(&settings), S_OK);
  EXPECT_EQ(*settings, 60);
  EXPECT_EQ(outline->GetRowSummaryPosition(), 8);
  EXPECT_EQ(outline->GetColumnSummaryPosition(), 2);
  INT kind = 0;
  EXPECT_EQ(sheet->GetKind(&kind), S_OK);
  EXPECT_EQ(kind, 1);

  // Positions follow the sheet list.
  book->tables()->InsertSheet(CellGrid::CreateCellGrid(book->dataLayer(), 0), 0);
  INT index = -5;
  EXPECT_EQ(sheet->GetSheetIndex(&index), S_OK);
  EXPECT_EQ(index, 1);
  INT found = -1;
  EXPECT_EQ(book->FindSheet(sheet, &found), S_OK);
  EXPECT_EQ(found, 1);
  INYX_CoreBook* owner = nullptr;
  EXPECT_EQ(sheet->GetBook(&owner), S_OK);
  EXPECT_EQ(owner, book);
  owner->Release();
  INYX_OutlineService* queried = nullptr;
  EXPECT_EQ(sheet->QueryInterface(IID_INYX_OutlineService, reinterpret_cast<void**>(&queried)), S_OK);
  EXPECT_EQ(queried, outline);
  queried->Release();
}

TEST_F(CoreSheetTest, RowHeightsMarkEvenWhenTheRangeIsReversed) {
  ASSERT_EQ(sheet->SetRowHeights(10, 5, 300), S_OK);
  for (INT row = 5; row <= 10; ++row) {
    INT height = 0;
    EXPECT_EQ(sheet->GetRowHeight(row, &height), S_OK);
    EXPECT_NE(height, 300);
    EXPECT_EQ(outline->IsRowMarked(row), 1);
  }
  ASSERT_EQ(sheet->SetRowHeights(2, 3, 400), S_OK);
  INT height = 0;
  EXPECT_EQ(sheet->GetRowHeight(3, &height), S_OK);
  EXPECT_EQ(height, 400);
  ASSERT_EQ(sheet->SetColumnWidths(1, 2, 2000), S_OK);
  EXPECT_EQ(sheet->GetColumnWidth(2, &height), S_OK);
  EXPECT_EQ(height, 2000);
  EXPECT_EQ(outline->IsColumnMarked(1), 1);
  EXPECT_EQ(sheet->HasRowRecord(3), 1);
  EXPECT_EQ(sheet->HasRowRecord(30), 0);
}

TEST_F(CoreSheetTest, MergeKeepsOnlyTheTopLeftValue) {
  for (INT row = 1; row <= 6; ++row)
    for (INT column = 0; column <= 4; ++column) grid->SetCellValue(row, column, &contents[0]);
  grid->SetFormat(4, 2, reinterpret_cast<CellFormat*>(static_cast<INT_PTR>(0x3000)));
  ASSERT_EQ(sheet->MergeCells(5, 3, 2, 1), S_OK);
  for (INT row = 1; row <= 6; ++row)
    for (INT column = 0; column <= 4; ++column) {
      const bool inside = row >= 2 && row <= 5 && column >= 1 && column <= 3;
      const bool keeps = !inside || (row == 2 && column == 1);
      const CellRecord* cell = grid->FindCellRecord(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->content() != nullptr, keeps) << row << "," << column;
    }
  EXPECT_EQ(grid->FindCellRecord(4, 2)->format(), reinterpret_cast<CellFormat*>(static_cast<INT_PTR>(0x3000)));
  INT merged = 0;
  EXPECT_EQ(sheet->IsCellMerged(4, 2, &merged), S_OK);
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(sheet->IsCellMerged(6, 2, &merged), S_OK);
  EXPECT_EQ(merged, 0);
  CellArea area{};
  EXPECT_EQ(sheet->GetMergedArea(4, 2, &area), S_OK);
  EXPECT_EQ(area.firstRow, 2);
  EXPECT_EQ(area.lastRow, 5);
  EXPECT_EQ(area.firstColumn, 1);
  EXPECT_EQ(area.lastColumn, 3);
  EXPECT_EQ(area.kind, 4);
  CellArea none{};
  EXPECT_EQ(sheet->GetMergedArea(9, 9, &none), S_FALSE);
  INYX_CoreUtility* list = nullptr;
  ASSERT_EQ(sheet->GetMergedAreasIn(&area, 0, &list), S_OK);
  INT count = 0;
  list->GetCount(&count);
  EXPECT_EQ(count, 1);
  list->Release();

  EXPECT_EQ(sheet->UnmergeCells(9, 9), NYX_E_NOTFOUND);
  EXPECT_EQ(sheet->UnmergeCells(3, 3), S_OK);
  EXPECT_EQ(sheet->IsCellMerged(4, 2, &merged), S_OK);
  EXPECT_EQ(merged, 0);
}

TEST_F(CoreSheetCalcTest, MergeRefusesBlocksItMeetsBeforeClearingAnything) {
  for (INT row = 0; row <= 9; ++row)
    for (INT column = 0; column <= 9; ++column) grid->SetCellValue(row, column, &contents[0]);
  StructureDouble* structure = calc.structures.at(0);
  CellArea arrayBlock{0, 0, 0, 7, 0, 0, 8, 8, 0, 4};  // rows 7-8, columns 8-8
  structure->arrays.push_back(arrayBlock);
  ASSERT_EQ(sheet->MergeCells(0, 0, 1, 1), S_OK);
  struct Case {
    INT firstRow, firstColumn, lastRow, lastColumn;
    HRESULT result;
  };
  const Case cases[] = {
      {6, 6, 8, 9, NYX_E_ARRAYBLOCK},   // the array block lies inside, not at the first cell
      {1, 1, 3, 3, NYX_E_MERGEDBLOCK},  // meets the merged block at one corner
      {3, 0, 0, 0, NYX_E_MERGEDBLOCK},
  };
  for (const Case& c : cases) EXPECT_EQ(sheet->MergeCells(c.firstRow, c.firstColumn, c.lastRow, c.lastColumn), c.result);
  for (INT row = 2; row <= 9; ++row)
    for (INT column = 0; column <= 9; ++column) EXPECT_NE(grid->FindCellRecord(row, column)->content(), nullptr);
  EXPECT_EQ(structure->merged.size(), 1u);
}

TEST_F(CoreSheetTest, CommentsAndOccupiedCells) {
  EXPECT_EQ(sheet->CellHasComment(3, 3), 0);
  EXPECT_EQ(sheet->IsCellOccupied(3, 3), 0);
  EXPECT_EQ(sheet->SetCellComment(3, 3, 1), S_OK);
  EXPECT_EQ(sheet->CellHasComment(3, 3), 1);
  EXPECT_EQ(sheet->IsCellOccupied(3, 3), 1);
  EXPECT_EQ(sheet->SetCellComment(3, 3, 0), S_OK);
  EXPECT_EQ(sheet->CellHasComment(3, 3), 0);
  EXPECT_EQ(sheet->IsCellOccupied(3, 3), 0);
  EXPECT_EQ(sheet->SetCellComment(70000, 3, 1), NYX_E_OUTOFRANGE);
}

TEST_F(CoreSheetTest, BookHandsOutSheetsOnlyInsideItsList) {
  INYX_CoreSheet* other = reinterpret_cast<INYX_CoreSheet*>(&host);
  EXPECT_EQ(book->GetSheet(1, &other), NYX_E_OUTOFRANGE);
  EXPECT_EQ(other, nullptr);
  book->tables()->InsertSheet(new SheetData(2), -3);
  EXPECT_EQ(book->GetSheet(1, &other), E_NOTIMPL);
  ASSERT_EQ(book->GetSheet(0, &other), S_OK);
  EXPECT_EQ(other, sheet);  // the book's one object for the sheet
  INT a = 0, b = 0;
  other->GetSheetId(&a);
  sheet->GetSheetId(&b);
  EXPECT_EQ(a, b);
  other->Release();
}

}  // namespace
}  // namespace nyxcore
