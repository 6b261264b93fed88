#pragma once

// A registered book with one worksheet and its operations object, over the
// calculation doubles; area builders and cell helpers for the operations'
// tests.

#include <gtest/gtest.h>

#include <cstring>

#include "nyxalgo.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {


inline CellArea rect(INT sheet, INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT lastSheet = -1) {
  CellArea area{};
  area.firstSheet = sheet;
  area.lastSheet = lastSheet < 0 ? sheet : lastSheet;
  area.firstRow = firstRow;
  area.lastRow = lastRow;
  area.firstColumn = static_cast<WORD>(firstColumn);
  area.lastColumn = static_cast<WORD>(lastColumn);
  area.kind = kAreaRect;
  return area;
}

inline CellArea rows(INT sheet, INT first, INT last) {
  CellArea area = rect(sheet, first, 0, last, 0xFFFF);
  area.kind = kAreaRows;
  return area;
}

inline CellArea columns(INT sheet, INT first, INT last) {
  CellArea area = rect(sheet, 0, first, -1, last);
  area.kind = kAreaColumns;
  return area;
}

inline CellArea cell(INT sheet, INT row, INT column) {
  CellArea area = rect(sheet, row, column, row, column);
  area.kind = kAreaCell;
  return area;
}

inline CellArea sheets(INT first, INT last) {
  CellArea area = rect(first, 0, 0, -1, 0xFFFF, last);
  area.kind = kAreaSheets;
  return area;
}

inline INT readWord(const ExecToken* token, std::size_t offset) {
  INT value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(token) + offset, sizeof value);
  return value;
}

class BookOpsTest : public BookFixture {
 protected:
  using BookFixture::BookFixture;

  void SetUp() override {
    BookFixture::SetUp();
    book = addBook(u"/books/Ops.xls");
    ASSERT_EQ(book->GetOperations(&ops), S_OK);
    grid = grids[0];
  }
  void TearDown() override {
    if (ops != nullptr) ops->Release();
    BookFixture::TearDown();
  }
  StructureDouble& registry() {
    if (auto* structure = dynamic_cast<StructureDouble*>(book->structure())) return *structure;
    ADD_FAILURE() << "the book has its real structure";
    static StructureDouble none;
    return none;
  }
  CalcDouble& calcOf() { return *controllerOf(book); }
  // A merged block registered with the book's structure, real or double.
  void addMerged(const CellArea& area) { book->structure()->RegisterMerged(area); }
  // An array block: an array formula of zeros over the real half, a block
  // of the structure double otherwise.
  void addArrayBlock(const CellArea& area) {
    if (realHalf()) {
      ASSERT_EQ(ops->SetCellText(&area, u"=0", 2), S_OK);
    } else {
      registry().arrays.push_back(area);
    }
  }
  // An int constant stored at the cell through the operations.
  void putInt(INT row, INT column, LONG value) {
    ExecToken* token = nullptr;
    ASSERT_EQ(CreateIntToken(value, &token), S_OK);
    const CellArea target = cell(0, row, column);
    ASSERT_EQ(ops->SetCellContent(&target, token, 0), S_OK);
    DestroyExecToken(token);
  }
  // The int the cell holds; -1 for no value.
  LONG intAt(INT row, INT column) {
    ExecToken* value = nullptr;
    EXPECT_EQ(ops->GetCellValue(0, row, column, &value), S_OK);
    LONG number = -1;
    if (value != nullptr) GetIntTokenValue(value, &number);
    return number;
  }
  // Defines "Normal", which gives the default record its font and number
  // format; formats merge only over complete records.
  void setNormalStyle(WORD height = 240) {
    INYX_BookStyles* styles = nullptr;
    ASSERT_EQ(book->GetStyles(&styles), S_OK);
    normalFont.height = height;
    std::char_traits<char16_t>::copy(normalNumber.text, u"0.00", 4);
    CellFormat description{};
    description.font = &normalFont;
    description.numberFormat = &normalNumber;
    description.attributeMask = kAttrAll;
    description.fontMask = kFontAll;
    const HRESULT set = styles->SetStyle(u"Normal", kAttrAll, kFontAll, &description);
    styles->Release();
    ASSERT_EQ(set, S_OK);
  }
  FontFormat normalFont;
  NumberFormatRecord normalNumber;

  // A pooled record like the default one with a pattern and a bottom border
  // colour of its own.
  CellFormat* pooled(BYTE pattern, BYTE bottomBorder = 0) {
    CellFormat description = book->tables()->formats.defaultFormat();
    description.pattern = pattern;
    description.attributeMask |= kAttrPattern;
    if (bottomBorder != 0) {
      description.borderColour[3] = bottomBorder;
      description.borderStyle[1] = 0x10;
      description.attributeMask |= kAttrBorderGroup;
    }
    return book->tables()->formats.InternFormat(description);
  }

  CoreBook* book = nullptr;
  INYX_BookOps* ops = nullptr;
  CellGrid* grid = nullptr;
};

// The same over the calculation doubles, for what the book asks of them.
class BookOpsCalcTest : public BookOpsTest {
 protected:
  BookOpsCalcTest() : BookOpsTest(Calc::kDoubles) {}
};

}  // namespace nyxcore
