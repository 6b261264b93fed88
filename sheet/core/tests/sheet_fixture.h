#pragma once

#include <string>

#include "platform/base/loader.h"
#include "sheet/core/core_sheet.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {

// One registered book whose first worksheet is at hand as `sheet`, its
// outline as `outline`; the sheet-name check binds the fake compiler.
class SheetFixture : public BookFixture {
 protected:
  using BookFixture::BookFixture;

  void SetUp() override {
    platform::overrideModule("nyxformula", std::string(FAKE_MODULE_DIR) + "/libnyxformula.so");
    BookFixture::SetUp();
    book = addBook(u"book.xls");
    grid = grids[0];
    ASSERT_EQ(book->GetSheet(0, &sheet), S_OK);
    ASSERT_EQ(sheet->GetOutline(&outline), S_OK);
  }
  void TearDown() override {
    outline->Release();
    sheet->Release();
    BookFixture::TearDown();
    platform::clearModuleOverrides();
  }

  // Row levels for rows first.. from a list.
  void setRowLevels(INT first, std::initializer_list<INT> levels) {
    INT row = first;
    for (INT level : levels) {
      RowColInfo* record = grid->GetOrCreateRowRecord(row++);
      record->setFlags((record->flags() & ~RowColInfo::kLevelMask) | static_cast<DWORD>(level));
    }
    grid->GetOrCreateRowRecord(row);  // the line after the group has a record
  }

  CoreBook* book = nullptr;
  CellGrid* grid = nullptr;
  INYX_CoreSheet* sheet = nullptr;
  INYX_OutlineService* outline = nullptr;
};

}  // namespace nyxcore
