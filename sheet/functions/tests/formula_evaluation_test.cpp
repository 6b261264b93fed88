// Typed formulas compiled by the real compiler and evaluated by the core's
// executor through this library, bound as the core binds it.

#include <gtest/gtest.h>

#include "platform/base/loader.h"
#include "sheet/core/formula_binding.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/formula_compile.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {
namespace {

class FormulaEvaluationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::overrideModule("nyxformula", FORMULA_MODULE);
    platform::overrideModule("nyxfuncs", FUNCTIONS_MODULE);
  }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  void SetUp() override {
    directory.books[0].sheets = {{u"Sheet1", 0}};
    ASSERT_EQ(CreateFunctionLibrary(reinterpret_cast<void**>(&library)), S_OK);
    directory.realFunctions = library;
    book = std::make_unique<CalcBook>(1, nullptr, library);
    binder = std::make_unique<FormulaBinder>(*book->mgr, library, &book->context);
  }
  void TearDown() override {
    binder.reset();
    book.reset();
    if (library != nullptr) library->Release();
  }

  // The value of text as a formula of the cell (row, column).
  ExecToken* evaluate(const WCHAR* text, INT row = 5, INT column = 5) {
    CompileResult result;
    EXPECT_EQ(compiler.CompileText(text, FormulaContext{0, 0, row, column}, &result, nullptr), kCompileOk);
    return binder->Evaluate(result.tokens, FormulaContext{0, 0, row, column});
  }

  DirectoryDouble directory;
  FormulaCompiler compiler{&directory, 0};
  std::unique_ptr<CalcBook> book;
  INYX_FunctionLibrary* library = nullptr;
  std::unique_ptr<FormulaBinder> binder;
};

TEST_F(FormulaEvaluationTest, OperatorsAndLogicalFunctions) {
  book->enterNumber(0, 0, 0, 3.0);  // A1
  book->enterNumber(0, 1, 0, 4.0);  // A2
  const struct {
    const WCHAR* text;
    DWORD kind;
    double number;
    int boolean;
    DWORD error;
  } rows[] = {
      {u"=IF(TRUE(),1,2)", kTokenTypeDbl, 1, 0, 0},
      {u"=IF(FALSE(),1)", kTokenTypeBool, 0, 0, 0},
      {u"=A1+A2*2", kTokenTypeDbl, 11, 0, 0},
      {u"=\"12\"+1", kTokenTypeDbl, 13, 0, 0},
      {u"=5/0", kTokenTypeError, 0, 0, kTokenErrorDiv0},
      {u"=A9=0", kTokenTypeBool, 0, 1, 0},
      {u"=AND(A1>2,NOT(A2<1))", kTokenTypeBool, 0, 1, 0},
      // Outside an array formula the area meets row 6 in no cell.
      {u"=OR(A1:A2>5)", kTokenTypeError, 0, 0, kTokenErrorValue},
      {u"=OR(A1:A2)", kTokenTypeBool, 0, 1, 0},
      {u"=AND(A1:A2,\"x\")", kTokenTypeError, 0, 0, kTokenErrorValue},
      {u"=IF(A2>3,A1)", kTokenTypeDbl, 3, 0, 0},
      {u"=50%", kTokenTypeDbl, 0.5, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text, row.text + std::char_traits<WCHAR>::length(row.text)));
    ExecToken* value = evaluate(row.text);
    ASSERT_NE(value, nullptr);
    DWORD kind = value->header & kTokenTypeMask;
    if (kind == kTokenTypeInt) {
      LONG i = 0;
      GetIntTokenValue(value, &i);
      EXPECT_EQ(row.kind, kTokenTypeDbl);
      EXPECT_EQ(i, row.number);
    } else {
      EXPECT_EQ(kind, row.kind);
      if (kind == kTokenTypeDbl) {
        double d = 0;
        GetDblTokenValue(value, &d);
        EXPECT_EQ(d, row.number);
      } else if (kind == kTokenTypeBool) {
        BYTE b = 9;
        GetBoolTokenValue(value, &b);
        EXPECT_EQ(b != 0, row.boolean != 0);
      } else if (kind == kTokenTypeError) {
        DWORD code = 0;
        GetErrorTokenCode(value, &code);
        EXPECT_EQ(code, row.error);
      }
    }
    DestroyExecToken(value);
  }
}

}  // namespace
}  // namespace nyxcore
