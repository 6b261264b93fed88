#pragma once

// A calculation book of the core whose functions are this library, bound
// from the build folder as the core binds it, with the real compiler.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/loader.h"
#include "sheet/core/formula_binding.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/formula_compile.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {

class LibraryBookTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::overrideModule("nyxformula", FORMULA_MODULE);
    platform::overrideModule("nyxfuncs", FUNCTIONS_MODULE);
  }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  // Makes the library and a book with the named sheets.
  void StartBook(std::vector<std::pair<std::u16string, INT>> sheets) {
    directory.books[0].sheets = std::move(sheets);
    ASSERT_EQ(CreateFunctionLibrary(reinterpret_cast<void**>(&library)), S_OK);
    directory.realFunctions = library;
    book = std::make_unique<CalcBook>(static_cast<INT>(directory.books[0].sheets.size()), nullptr, library);
    binder = std::make_unique<FormulaBinder>(*book->mgr, library, &book->context);
  }
  void TearDown() override {
    binder.reset();
    book.reset();
    if (library != nullptr) library->Release();
  }
  // The value of text as a formula of the cell (sheet, row, column).
  ExecToken* evaluate(const WCHAR* text, INT sheet, INT row, INT column) {
    CompileResult result;
    EXPECT_EQ(compiler.CompileText(text, FormulaContext{0, sheet, row, column}, &result, nullptr), kCompileOk);
    if (result.tokens == nullptr) return nullptr;
    return binder->Evaluate(result.tokens, FormulaContext{0, sheet, row, column});
  }

  DirectoryDouble directory;
  FormulaCompiler compiler{&directory, 0};
  INYX_FunctionLibrary* library = nullptr;
  std::unique_ptr<CalcBook> book;
  std::unique_ptr<FormulaBinder> binder;
};

}  // namespace nyxcore
