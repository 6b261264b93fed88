#pragma once

// A book's formula service as the book side reaches it (FormulaService of
// calc_services.h): reference lists compiled and written as text, and name
// texts split and composed, through the formula compiler and the book's
// sheets, external book table and name table.

#include "sheet/core/calc_services.h"
#include "sheet/core/formula_compile.h"

namespace nyxcore {

// The books around a book's formulas: the book itself (index 0) and the
// entries of its external book table.
class BookReferenceDirectory final : public ReferenceDirectory {
 public:
  // book is borrowed; names (may be null) is the book's name table.
  BookReferenceDirectory(INYX_CoreBook* book, INYX_FunctionLibrary* functions)
      : m_book(book), m_functions(functions) {}
  void SetNames(NameTable* names) { m_names = names; }

  INT FindBook(const WCHAR* name) override;
  INT FindSheet(INT book, const WCHAR* name) override;
  INT FindName(INT book, INT sheet, const WCHAR* name, bool callable) override;
  HRESULT CheckCallName(INT book, const WCHAR* bookText, const WCHAR* sheetText, const WCHAR* name,
                        const NYXCallDescription** description) override;
  INYX_FunctionLibrary* Functions() override { return m_functions; }

  // The own book's name for 0, an entry's path or book name otherwise.
  const WCHAR* BookName(INT book) override;
  // Sheets of the own book by id, of other books by their entry's index.
  const WCHAR* SheetName(INT book, INT sheet) override;
  bool NameInfo(INT book, INT id, const WCHAR** text, INT* sheet) override;

 private:
  INYX_ExternalBook* entry(INT book);

  INYX_CoreBook* m_book;
  INYX_FunctionLibrary* m_functions;
  NameTable* m_names = nullptr;
};

class BookFormulaService final : public FormulaService {
 public:
  // The book's formula service over its book and function library.
  explicit BookFormulaService(const BookCalcArgs& args);
  ~BookFormulaService() override;

  void AdoptHost(INYX_CoreApplication* application) override { m_application = application; }
  // Formula holders come with the formula content.
  FormulaHolder* NewHolder() override { raise(E_NOTIMPL); }

  IExecTokenVector* CompileReferences(const WCHAR* text, const INT* context) override;
  BSTR ReferencesText(IExecTokenVector* tokens, const INT* context, DWORD flags) override;
  void SplitName(const WCHAR* text, INT* scope, BSTR* name) override;
  BSTR ComposeName(INT scope, const WCHAR* name) override;

  // 1 when the compiler takes the text as a sheet name; 0 otherwise, also
  // when the compiler library or its entry cannot be found.
  static INT IsValidSheetName(const WCHAR* text);

  FormulaCompiler& compiler() { return m_compiler; }
  BookReferenceDirectory& directory() { return m_directory; }
  // The book's default options (bit 0: R1C1 reference style).
  void SetDefaultOptions(DWORD options) { m_compiler.SetDefaults(options); }

 private:
  static FormulaContext contextOf(const INT* context);

  INYX_CoreApplication* m_application;
  INYX_FunctionLibrary* m_functions = nullptr;
  BookReferenceDirectory m_directory;
  FormulaCompiler m_compiler;
};

}  // namespace nyxcore
