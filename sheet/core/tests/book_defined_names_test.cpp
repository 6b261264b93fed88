// Defined names through the book operations over the book's real name
// store: added, defined, used by typed formulas, redefined, read back and
// deleted.

#include <gtest/gtest.h>

#include <string>

#include "sheet/core/tests/real_book.h"

namespace nyxcore {
namespace {

class BookDefinedNamesTest : public RealBookTest {
 protected:
  void define(INT index, const WCHAR* text) {
    IUnknown* definition = nullptr;
    const INT context[4] = {0, 0, 0, 0};
    ASSERT_EQ(ops->CompileFormula(text, context, &definition), S_OK);
    EXPECT_EQ(ops->SetNameFormula(index, definition), S_OK);
    definition->Release();
  }
  bool isError(INT row, INT column) {
    ExecToken* value = nullptr;
    EXPECT_EQ(ops->GetCellValue(0, row, column, &value), S_OK);
    DWORD type = 0;
    return value != nullptr && SUCCEEDED(GetExecTokenMajorType(value, &type)) && type == kTokenTypeError;
  }
};

TEST_F(BookDefinedNamesTest, ANameIsDefinedUsedRedefinedAndDeleted) {
  INT rate = -1;
  ASSERT_EQ(ops->AddName(-1, u"Rate", &rate), S_OK);
  EXPECT_EQ(rate, 0);
  INT again = -1;
  ASSERT_EQ(ops->AddName(-1, u"Rate", &again), S_OK);
  EXPECT_EQ(again, rate);
  INT count = 0;
  ASSERT_EQ(ops->GetNameCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  // Not yet defined: no text.
  BSTR nameText = nullptr;
  EXPECT_EQ(ops->GetNameText(rate, &nameText), NYX_E_NAMEHIDDEN);

  type(0, 0, u"4");
  define(rate, u"=A1*2");
  type(0, 1, u"=Rate+1");
  EXPECT_DOUBLE_EQ(number(0, 1), 9.0);
  EXPECT_EQ(text(0, 1), u"=Rate+1");
  // A change of what the definition reads reaches the cell.
  type(0, 0, u"5");
  EXPECT_DOUBLE_EQ(number(0, 1), 11.0);
  // Redefined: the cell follows the new definition.
  define(rate, u"=100");
  EXPECT_DOUBLE_EQ(number(0, 1), 101.0);

  ASSERT_EQ(ops->GetNameText(rate, &nameText), S_OK);
  EXPECT_EQ(std::u16string(nameText), u"Rate");
  SysFreeString(nameText);
  INT scope = 0;
  const WCHAR* name = nullptr;
  DWORD info = 0;
  ASSERT_EQ(ops->GetNameInfo(rate, &scope, &name, &info), S_OK);
  EXPECT_EQ(scope, -2);  // the whole book
  EXPECT_EQ(std::u16string(name), u"Rate");
  INT found = -1;
  EXPECT_EQ(ops->FindName(-1, u"rate", 0, &found), S_OK);
  EXPECT_EQ(found, rate);
  EXPECT_EQ(ops->FindName(-1, u"Missing", 0, &found), E_FAIL);
  IUnknown* formula = nullptr;
  ASSERT_EQ(ops->GetNameFormula(rate, &formula), S_OK);
  ASSERT_NE(formula, nullptr);
  formula->Release();
  EXPECT_EQ(ops->GetNameFormula(7, &formula), NYX_E_OUTOFRANGE);

  // Deleted: the definition goes and the cell gives an error.
  ASSERT_EQ(ops->DeleteName(rate), S_OK);
  EXPECT_EQ(ops->GetNameText(rate, &nameText), NYX_E_NAMEHIDDEN);
  EXPECT_TRUE(isError(0, 1));
}

TEST_F(BookDefinedNamesTest, ADefinitionIsUndoneWithItsTransaction) {
  Identity step;
  INT rate = -1;
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  ASSERT_EQ(ops->AddName(-1, u"Rate", &rate), S_OK);
  define(rate, u"=2");
  type(0, 0, u"=Rate*3");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  define(rate, u"=5");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 0), 15.0);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 0), 6.0);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 0), 15.0);
}

}  // namespace
}  // namespace nyxcore
