#pragma once

// A registered book of a real application, calculating through the formula
// compiler and function library bound from their build folders, with one
// sheet inserted through the operations. Closing it checks that no counted
// object was left behind.

#include <gtest/gtest.h>

#include "platform/base/loader.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_object.h"
#include "sheet/core/tests/calc_settings_double.h"

namespace nyxcore {

inline CellArea CellAt(INT sheet, INT row, INT column) {
  CellArea area{};
  area.firstSheet = area.lastSheet = sheet;
  area.firstRow = area.lastRow = row;
  area.firstColumn = area.lastColumn = static_cast<WORD>(column);
  area.kind = kAreaCell;
  return area;
}

inline CellArea RowsAt(INT sheet, INT first, INT last) {
  CellArea area = CellAt(sheet, first, 0);
  area.lastRow = last;
  area.lastColumn = 0xFFFF;
  area.kind = kAreaRows;
  return area;
}

class RealBookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::overrideModule("nyxformula", FORMULA_MODULE);
    platform::overrideModule("nyxfuncs", FUNCTIONS_MODULE);
  }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  void SetUp() override {
    m_liveAtStart = g_liveObjects;
    ASSERT_EQ(CreateNYXObject(CLSID_NyxCoreApplication, IID_INYX_CoreApplication, reinterpret_cast<void**>(&app)),
              S_OK);
    ASSERT_EQ(app->Initialize(), S_OK);
    ASSERT_NE(static_cast<CoreApplication*>(app)->functionLibrary(), nullptr);
    INYX_CoreBook* made = nullptr;
    ASSERT_EQ(app->CreateBook(&made), S_OK);
    book = static_cast<CoreBook*>(made);
    ASSERT_EQ(book->Initialize(nullptr), S_OK);
    ASSERT_EQ(book->Register(), S_OK);
    ASSERT_EQ(book->GetOperations(&ops), S_OK);
    // A sheet inserted through the operations gets its span.
    INYX_CoreSheet* sheet = nullptr;
    ASSERT_EQ(ops->InsertSheet(-2, 0, &sheet), S_OK);
    sheet->Release();
  }
  void TearDown() override {
    if (ops != nullptr) ops->Release();
    if (book != nullptr) {
      EXPECT_EQ(book->Close(), S_OK);
      book->Release();
    }
    app->Shutdown();
    app->Release();
    EXPECT_EQ(g_liveObjects, m_liveAtStart);
  }

  void type(INT row, INT column, const WCHAR* text) {
    const CellArea area = CellAt(0, row, column);
    ASSERT_EQ(ops->SetCellText(&area, text, 0), S_OK) << std::string(text, text + std::char_traits<char16_t>::length(text));
  }
  double number(INT row, INT column) {
    ExecToken* value = nullptr;
    EXPECT_EQ(ops->GetCellValue(0, row, column, &value), S_OK);
    double result = -1.0e300;
    EXPECT_TRUE(value != nullptr && SUCCEEDED(CaseNYXDouble(value, &result)));
    return result;
  }
  std::u16string text(INT row, INT column) {
    BSTR made = nullptr;
    EXPECT_EQ(ops->GetCellFormulaText(0, row, column, &made, nullptr), S_OK);
    std::u16string out = made != nullptr ? std::u16string(made) : u"";
    SysFreeString(made);
    return out;
  }

  INYX_CoreApplication* app = nullptr;
  CoreBook* book = nullptr;
  INYX_BookOps* ops = nullptr;

 private:
  long m_liveAtStart = 0;
};

}  // namespace nyxcore
