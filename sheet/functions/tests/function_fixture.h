#pragma once

// The function fixture: a calculation context over a small map of cells,
// argument lists, token makers and a library object.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sheet/functions.h"
#include "sheet/functions/function_library.h"
#include "sheet/functions/token_access.h"

namespace nyxfuncs::testing {

// Cells by (sheet, row, column); the context owns their tokens.
class CellContext : public INYX_BookCalcContext {
 public:
  ~CellContext() override {
    for (auto& entry : m_cells) DestroyExecToken(entry.second);
  }
  void Set(LONG sheet, LONG row, LONG column, ExecToken* value) {
    ExecToken*& slot = m_cells[{sheet, row, column}];
    DestroyExecToken(slot);
    slot = value;
  }
  int reads = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CompileRangeText(const WCHAR*, DWORD, INT, IExecTokenVector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompilePartText(const WCHAR*, DWORD, INT, IExecTokenVector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RangeText(IExecTokenVector*, DWORD, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RecogniseConstant(const WCHAR* text, LONG* hint, ExecToken** value) override {
    *hint = 1;  // plain text
    return CreateStrToken(text, value);
  }
  HRESULT STDMETHODCALLTYPE GetCellValue(INT, INT sheet, INT row, INT column, ExecToken** value, UINT_PTR) override {
    auto found = m_cells.find({sheet, row, column});
    *value = found == m_cells.end() ? nullptr : found->second;
    ++reads;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReferenceValue(const ExecToken* reference, ExecToken** value, UINT_PTR extra) override {
    RefBox box = ReadRef(reference);
    return GetCellValue(0, box.firstSheet, box.firstRow, box.firstColumn, value, extra);
  }
  HRESULT STDMETHODCALLTYPE ReferenceValues(const ExecToken* reference, IExecTokenVector** values, INT flags) override {
    RefBox box = ReadRef(reference);
    HRESULT hr = CreateExecTokenVector(kTokenListValues, values);
    if (FAILED(hr)) return hr;
    if (flags == 0) {  // every cell, row by row, empty ones as no token
      for (LONG row = box.firstRow; row <= box.lastRow; ++row)
        for (LONG column = box.firstColumn; column <= box.lastColumn; ++column) {
          auto found = m_cells.find({box.firstSheet, row, column});
          (*values)->AppendValue(reinterpret_cast<UINT_PTR>(found == m_cells.end() ? nullptr : found->second));
        }
      return S_OK;
    }
    for (auto it = m_cells.lower_bound({box.firstSheet, box.firstRow, 0});
         it != m_cells.end() && std::get<0>(it->first) == box.firstSheet && std::get<1>(it->first) <= box.lastRow; ++it) {
      LONG column = std::get<2>(it->first);
      if (column >= box.firstColumn && column <= box.lastColumn)
        (*values)->AppendValue(reinterpret_cast<UINT_PTR>(it->second));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NormaliseReference(const ExecToken* reference, ExecToken** normalised, INT) override {
    HRESULT hr = CloneExecToken(reference, normalised);
    if (FAILED(hr)) return hr;
    RefBox box = ReadRef(reference);
    if ((box.flags & kRefWholeColumns) != 0) WriteField<LONG>(*normalised, kStRefLastRow, 65535);
    if ((box.flags & kRefWholeRows) != 0) WriteField<LONG>(*normalised, kStRefLastColumn, 255);
    if (AreaKindOf(reference) == kRefKindCell) {
      WriteField<LONG>(*normalised, kStRefLastRow, box.firstRow);
      WriteField<LONG>(*normalised, kStRefLastColumn, box.firstColumn);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SheetFlag(INT, BYTE* flag) override {
    *flag = sheetFlag;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RowShown(INT sheet, INT row, BYTE* shown) override {
    *shown = hiddenRows.count({sheet, row}) == 0 ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsSubtotalCell(INT sheet, INT row, INT column, BYTE* subtotal) override {
    *subtotal = subtotalCells.count({sheet, row, column}) != 0 ? 1 : 0;
    return S_OK;
  }
  // The sheet mode flag, hidden rows (sheet, row) and cells whose formulas
  // call SUBTOTAL (sheet, row, column).
  BYTE sheetFlag = 0;
  std::set<std::pair<LONG, LONG>> hiddenRows;
  std::set<std::tuple<LONG, LONG, LONG>> subtotalCells;
  HRESULT STDMETHODCALLTYPE GetSheetLimits(INT* rows, INT* columns) override {
    *rows = 65536;
    *columns = 256;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyCellFormat(const CellArea*, const DWORD*, const void*) override { return E_NOTIMPL; }
  // The edit-line text of a cell: its formula from formulas, else E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE CellText(const ExecToken* reference, ExecToken** text) override {
    RefBox box = ReadRef(reference);
    auto found = formulas.find({box.firstSheet, box.firstRow, box.firstColumn});
    if (found == formulas.end()) return E_NOTIMPL;
    return CreateStrToken(found->second.c_str(), text);
  }
  std::map<std::tuple<LONG, LONG, LONG>, std::u16string> formulas;

 private:
  std::map<std::tuple<LONG, LONG, LONG>, ExecToken*> m_cells;
};

inline ExecToken* Int(LONG v) { ExecToken* t = nullptr; CreateIntToken(v, &t); return t; }
inline ExecToken* Dbl(double v) { ExecToken* t = nullptr; CreateDblToken(v, &t); return t; }
inline ExecToken* Bool(bool v) { ExecToken* t = nullptr; CreateBoolToken(v ? 1 : 0, &t); return t; }
inline ExecToken* Str(const char16_t* v) { ExecToken* t = nullptr; CreateStrToken(v, &t); return t; }
inline ExecToken* Err(DWORD code) { ExecToken* t = nullptr; CreateErrorToken(code, &t); return t; }
inline ExecToken* Missing() { ExecToken* t = nullptr; CreatePropToken(kPropMissingArgument, &t); return t; }
// A one-cell reference (0-based row and column) on a sheet.
inline ExecToken* Cell(LONG row, LONG column, LONG sheet = 0) {
  ExecToken* t = nullptr;
  MakeCellRef(0, sheet, row, column, &t);
  return t;
}
// An area on one sheet, or across sheets when lastSheet differs.
inline ExecToken* Area(LONG firstRow, LONG firstColumn, LONG lastRow, LONG lastColumn, LONG sheet = 0,
                       LONG lastSheet = -1, DWORD extra = 0) {
  ExecToken* t = nullptr;
  CreateStRefToken(kRefKindArea | kRefHasSheet | 0xF | extra, &t);
  WriteField<LONG>(t, kStRefBook, 0);
  WriteField<LONG>(t, kStRefFirstSheet, sheet);
  WriteField<LONG>(t, kStRefLastSheet, lastSheet < 0 ? sheet : lastSheet);
  WriteField<LONG>(t, kStRefFirstRow, firstRow);
  WriteField<LONG>(t, kStRefLastRow, lastRow);
  WriteField<LONG>(t, kStRefFirstColumn, firstColumn);
  WriteField<LONG>(t, kStRefLastColumn, lastColumn);
  return t;
}
// A Matrix of columns x rows filled row by row with the given tokens.
inline ExecToken* Matrix(LONG columns, LONG rows, std::vector<ExecToken*> elements) {
  ExecToken* t = nullptr;
  CreateMatrixToken(columns, rows, &t);
  for (LONG r = 0; r < rows; ++r)
    for (LONG c = 0; c < columns; ++c) SetMatrixTokenElement(t, c, r, elements[static_cast<std::size_t>(c + r * columns)]);
  return t;
}

// An owning argument list; null entries stand for absent arguments.
class Args {
 public:
  Args(std::initializer_list<ExecToken*> tokens) {
    CreateExecTokenVector(kTokenListOwning, &m_list);
    for (ExecToken* t : tokens) m_list->AppendToken(t);
  }
  ~Args() { m_list->Release(); }
  Args(const Args&) = delete;
  Args& operator=(const Args&) = delete;
  IExecTokenVector* get() const { return m_list; }

 private:
  IExecTokenVector* m_list = nullptr;
};

// A library object and a context; Run calls by id and keeps the result.
class FunctionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library)),
              S_OK);
    position = {0, 0, 0, 0, 0, 0};
  }
  void TearDown() override {
    DestroyExecToken(result);
    if (library != nullptr) library->Release();
  }
  // Calls function id at the cell (row, column) of sheet 0.
  HRESULT Run(LONG id, std::initializer_list<ExecToken*> tokens, LONG row = 0, LONG column = 0) {
    Args args(tokens);
    DestroyExecToken(result);
    result = nullptr;
    position = {position.reserved, 0, row, column, row, column};
    return library->Call(id, args.get(), &result, &position, &context);
  }
  // Calls the implementation of id itself, past the dispatch's class check
  // and element-wise lifting.
  HRESULT RunDirect(LONG id, std::initializer_list<ExecToken*> tokens) {
    Args args(tokens);
    DestroyExecToken(result);
    result = nullptr;
    const NYXFunctionDescriptor* descriptor = nullptr;
    library->FunctionById(id, &descriptor);
    if (descriptor == nullptr) return E_FAIL;
    return descriptor->implementation(args.get(), &result, &context, &position);
  }
  DWORD Kind() const { return KindOf(result); }
  DWORD ErrorCode() const { return KindOf(result) == kTokenTypeError ? ErrorOf(result) : 0; }
  double Number() const {
    if (KindOf(result) == kTokenTypeDbl) return DblOf(result);
    if (KindOf(result) == kTokenTypeInt) return IntOf(result);
    ADD_FAILURE() << "not a number, kind " << std::hex << Kind();
    return -1e300;
  }
  int Boolean() const { return KindOf(result) == kTokenTypeBool ? (BoolOf(result) ? 1 : 0) : -1; }
  std::u16string Text() const { return KindOf(result) == kTokenTypeStr ? std::u16string(TextOf(result)) : u"<none>"; }

  // One call and its expected value: a number (Int or Dbl), or an error
  // code when error is not 0.
  struct Case {
    LONG id;
    std::vector<ExecToken*> args;
    double number;
    DWORD error = 0;
  };
  void CheckCases(const std::vector<Case>& cases) {
    int index = 0;
    for (const Case& c : cases) {
      Args args({});
      for (ExecToken* t : c.args) args.get()->AppendToken(t);
      DestroyExecToken(result);
      result = nullptr;
      ASSERT_EQ(library->Call(c.id, args.get(), &result, &position, &context), S_OK) << "row " << index;
      if (c.error != 0) EXPECT_EQ(ErrorCode(), c.error) << "row " << index << " id " << c.id;
      else if (Kind() == kTokenTypeError) ADD_FAILURE() << "row " << index << " error " << ErrorCode();
      else EXPECT_EQ(Number(), c.number) << "row " << index << " id " << c.id;
      ++index;
    }
  }

  INYX_FunctionLibrary* library = nullptr;
  CellContext context;
  NYXHostPosition position{};
  ExecToken* result = nullptr;
};

}  // namespace nyxfuncs::testing
