#pragma once

// Test support for the calculation until the worksheet function library and
// the formula code land: a double of the function library, a stand-in book
// calculation context that reads own-book cells, a recording change listener,
// a settings source, and CalcBook, a book's tables, grids and variable
// manager with helpers that enter constants and bound formulas. Used by the
// tests and the benchmark (no GoogleTest here).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "nyxalgo.h"
#include "office/data_layer.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

// Function ids of the double beyond the operators 0 to 17.
inline constexpr LONG kFnSum = 18;
inline constexpr LONG kFnNow = 97;
inline constexpr LONG kFnFail = 98;
inline constexpr LONG kFnProbe = 99;
inline constexpr LONG kFnHook = 100;
inline constexpr LONG kFnInteger = 101;
inline constexpr LONG kFnRand = 103;

// The worksheet functions the calculation tests need. Not counted: it lives
// as long as its owner.
class FunctionLibraryDouble final : public INYX_FunctionLibrary {
 public:
  FunctionLibraryDouble() : calls(150, 0) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Call(LONG id, IExecTokenVector* arguments, ExecToken** result,
                                 const NYXHostPosition* position, INYX_BookCalcContext* context) override {
    if (id >= 0 && id < static_cast<LONG>(calls.size())) ++calls[static_cast<std::size_t>(id)];
    lastId = id;
    *result = nullptr;
    LONG count = 0;
    if (FAILED(arguments->GetCount(&count))) return E_FAIL;
    // The operands' numbers without a heap block: the first two and the sum.
    Numbers values;
    for (LONG i = 0; i < count; ++i) {
      ExecToken* argument = nullptr;
      if (FAILED(arguments->GetToken(i, &argument))) return E_FAIL;
      if (argument != nullptr && (argument->header & kTokenTypeMask) == kTokenTypeError)
        return CloneExecToken(argument, result);
      if (!addValues(argument, context, id == kFnSum, &values)) return CloneExecToken(errorValue(), result);
    }
    auto number = [&](double value) { return CreateDblToken(value, result); };
    auto truth = [&](bool value) { return CreateBoolToken(value ? 1 : 0, result); };
    auto at = [&](std::size_t i) { return i < 2 ? values.first[i] : 0.0; };
    switch (id) {
      case 0: return number(at(0));
      case 1: return number(-at(0));
      case 2: return number(at(0) / 100.0);
      case 3: return number(at(0) + at(1));
      case 4: return number(at(0) - at(1));
      case 5: return number(at(0) * at(1));
      case 6:
        if (at(1) == 0.0) return CreateErrorToken(kTokenErrorDiv0, result);
        return number(at(0) / at(1));
      case 7: return number(std::pow(at(0), at(1)));
      case 9: return truth(at(0) == at(1));
      case 10: return truth(at(0) < at(1));
      case 11: return truth(at(0) > at(1));
      case 12: return truth(at(0) != at(1));
      case 13: return truth(at(0) <= at(1));
      case 14: return truth(at(0) >= at(1));
      case kFnSum:
        return number(values.sum);
      case kFnNow: return number(45000.0 + ++nowTicks);
      case kFnRand: return number(dbl_rand());
      case kFnFail:
        CreateIntToken(1, result);  // a token the executor must destroy
        return E_FAIL;
      case kFnProbe: {
        ExecToken* outside = nullptr;
        probeCodes.push_back(arguments->GetToken(count, &outside));
        probeCodes.push_back(arguments->GetToken(-1, &outside));
        return number(count);
      }
      case kFnHook:
        if (hook) hook();
        return number(0.0);
      case kFnInteger: return CreateIntToken(42, result);
      default:
        (void)position;
        return E_NOTIMPL;
    }
  }

  HRESULT STDMETHODCALLTYPE DescribeFunction(LONG id, const NYXFunctionDescriptor** descriptor) override {
    if (descriptor == nullptr) return E_INVALIDARG;
    *descriptor = nullptr;
    if (id < 0 || id > 149) return E_INVALIDARG;
    for (const NYXFunctionDescriptor& d : kDescriptors)
      if (static_cast<LONG>(d.id) == id) {
        *descriptor = &d;
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR* name, const NYXFunctionDescriptor** descriptor) override {
    if (name == nullptr || descriptor == nullptr) return E_INVALIDARG;
    for (const NYXFunctionDescriptor& d : kDescriptors) {
      const WCHAR* a = d.name;
      const WCHAR* b = name;
      while (*a != 0 && *b != 0 && (*a | 0x20) == (*b | 0x20)) ++a, ++b;
      if (*a == 0 && *b == 0) {
        *descriptor = &d;
        return S_OK;
      }
    }
    return E_FAIL;
  }

  static bool IsVolatile(LONG id) { return id == kFnNow || id == kFnRand; }

  std::vector<int> calls;
  LONG lastId = -2;
  int nowTicks = 0;
  std::vector<HRESULT> probeCodes;
  std::function<void()> hook;

 private:
  static constexpr NYXFunctionDescriptor kDescriptors[] = {
      {3, u"BO_Add", 0, 0, 0}, {kFnSum, u"SUM", 0, 0, 0},  {kFnNow, u"NOW", 0, 0, kFunctionVolatile},
      {kFnRand, u"RAND", 0, 0, kFunctionVolatile},       {kFnFail, u"FAILS", 0, 0, 0},
  };

  ExecToken* errorValue() {
    if (m_error == nullptr) CreateErrorToken(kTokenErrorValue, &m_error);
    return m_error;
  }

  struct Numbers {
    double first[2] = {0.0, 0.0};
    double sum = 0.0;
    std::size_t count = 0;
    void push_back(double value) {
      if (count < 2) first[count] = value;
      ++count;
      sum += value;
    }
  };

  static bool addValues(ExecToken* argument, INYX_BookCalcContext* context, bool areas, Numbers* out) {
    double value = 0.0;
    if (argument == nullptr) {
      out->push_back(0.0);
      return true;
    }
    const DWORD kind = argument->header & kTokenTypeMask;
    if (kind != kTokenTypeRtRef && kind != kTokenTypeStRef) {
      CaseNYXDouble(argument, &value);
      out->push_back(value);
      return true;
    }
    if ((argument->header & kRefKindMask) == kRefKindArea && areas) {
      IExecTokenVector* values = nullptr;
      if (FAILED(context->ReferenceValues(argument, &values, 1)) || values == nullptr) return false;
      LONG n = 0;
      values->GetCount(&n);
      for (LONG i = 0; i < n; ++i) {
        UINT_PTR word = 0;
        values->GetValue(i, &word);
        CaseNYXDouble(reinterpret_cast<ExecToken*>(word), &value);
        out->push_back(value);
      }
      values->Release();
      return true;
    }
    ExecToken* cell = nullptr;
    if (FAILED(context->ReferenceValue(argument, &cell, 0))) return false;
    if (cell != nullptr && (cell->header & kTokenTypeMask) == kTokenTypeError) return false;
    CaseNYXDouble(cell, &value);
    out->push_back(value);
    return true;
  }

  ExecToken* m_error = nullptr;

 public:
  ~FunctionLibraryDouble() {
    if (m_error != nullptr) DestroyExecToken(m_error);
  }
};

// Reads own-book cells: while the calculating word is 1 straight from the
// grids (a formula cell's stored result, else its constant), while it is 0
// after asking the controller to bring the cell up to date.
class StandInCalcContext final : public BookCalcContextBase {
 public:
  StandInCalcContext() { CreateErrorToken(kTokenErrorRef, &m_ref); }
  ~StandInCalcContext() override { DestroyExecToken(m_ref); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_INYX_BookCalcContext || iid == IID_IUnknown) {
      *out = static_cast<INYX_BookCalcContext*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

  HRESULT STDMETHODCALLTYPE CompileRangeText(const WCHAR*, DWORD, INT, IExecTokenVector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CompilePartText(const WCHAR*, DWORD, INT, IExecTokenVector**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RangeText(IExecTokenVector*, DWORD, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RecogniseConstant(const WCHAR*, LONG*, ExecToken**) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetCellValue(INT book, INT sheet, INT row, INT column, ExecToken** value,
                                         UINT_PTR) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    if (book == -1 || sheet == -1 || row == -1 || column == -1 || book != 0) {
      *value = m_ref;
      return S_OK;
    }
    if (calculating == 0) {
      const HRESULT hr = guarded([&] {
        if (CalcVariable* variable = mgr->FindCellVar(0, sheet, row, column)) mgr->controller().EnsureCalculated(variable);
        return S_OK;
      });
      if (FAILED(hr)) return hr;
    }
    const CellGrid* grid = GridOfSheet(mgr->tables(), sheet);
    const CellRecord* cell = grid != nullptr ? grid->FindCellRecord(row, static_cast<SHORT>(column)) : nullptr;
    if (cell == nullptr) return S_OK;
    if ((cell->flags() & (frCell_HasFormula | frCell_ArrayFormula)) != 0) {
      *value = cell->m_pResValue;
      return S_OK;
    }
    INYX_ValueHolder* holder = nullptr;
    if (cell->content() != nullptr &&
        SUCCEEDED(cell->content()->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder)))) {
      holder->GetToken(value);
      holder->Release();
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE ReferenceValue(const ExecToken* reference, ExecToken** value, UINT_PTR extra) override {
    if (value == nullptr) return E_INVALIDARG;
    DWORD flags = 0;
    CellArea area{};
    const HRESULT hr = AreaOf(reference, &flags, &area, false);
    if (FAILED(hr)) return hr;
    if ((flags & kRefKindMask) == kRefKindName) return E_INVALIDARG;
    if ((flags & kRefKindMask) == kRefKindArea) {
      *value = m_ref;
      return S_OK;
    }
    return GetCellValue(area.book, area.firstSheet, area.firstRow, static_cast<SHORT>(area.firstColumn), value, extra);
  }

  HRESULT STDMETHODCALLTYPE ReferenceValues(const ExecToken* reference, IExecTokenVector** values,
                                            INT existingOnly) override {
    if (values == nullptr) return E_INVALIDARG;
    *values = nullptr;
    DWORD flags = 0;
    CellArea area{};
    HRESULT hr = AreaOf(reference, &flags, &area, true);
    if (FAILED(hr)) return hr;
    if (area.kind == kAreaNone) return S_FALSE;
    hr = CreateExecTokenVector(kTokenListValues, values);
    if (FAILED(hr)) return hr;
    for (INT sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
      INT lastRow = area.lastRow;
      INT lastColumn = static_cast<SHORT>(area.lastColumn);
      if (existingOnly != 0 && area.book == 0) {
        const CellGrid* grid = GridOfSheet(mgr->tables(), sheet);
        lastRow = grid == nullptr ? -1 : std::min(lastRow, grid->rowCount() - 1);
      }
      for (INT row = area.firstRow; row <= lastRow; ++row)
        for (INT column = static_cast<SHORT>(area.firstColumn); column <= lastColumn; ++column) {
          if (existingOnly != 0) {
            const CellGrid* grid = GridOfSheet(mgr->tables(), sheet);
            if (grid == nullptr || grid->FindCellRecord(row, column) == nullptr) continue;
          }
          ExecToken* value = nullptr;
          hr = GetCellValue(area.book, sheet, row, column, &value, 0);
          if (FAILED(hr)) break;
          (*values)->AppendValue(reinterpret_cast<UINT_PTR>(value));
        }
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE NormaliseReference(const ExecToken* reference, ExecToken** normalised,
                                               INT expand) override {
    if (normalised == nullptr) return E_INVALIDARG;
    *normalised = nullptr;
    DWORD flags = 0;
    CellArea area{};
    HRESULT hr = AreaOf(reference, &flags, &area, expand != 0);
    if (FAILED(hr)) return hr;
    hr = CreateStRefToken(flags, normalised);
    if (FAILED(hr)) return hr;
    if (area.kind == kAreaNone) return S_OK;
    const INT words[7] = {area.book, area.firstSheet, area.lastSheet, area.firstRow, area.lastRow,
                          static_cast<SHORT>(area.firstColumn), static_cast<SHORT>(area.lastColumn)};
    for (int i = 0; i < 7; ++i) SetTokenWord(*normalised, kStRefBook + 4 * static_cast<std::size_t>(i), words[i]);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SheetFlag(INT, BYTE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RowShown(INT, INT, BYTE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsSubtotalCell(INT, INT, INT, BYTE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSheetLimits(INT* rows, INT* columns) override {
    if (rows == nullptr || columns == nullptr) return E_INVALIDARG;
    *rows = kSheetRows;
    *columns = kSheetColumns;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyCellFormat(const CellArea*, const DWORD*, const void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CellText(const ExecToken*, ExecToken**) override { return E_NOTIMPL; }

  // The area a reference stands for (kind 0 when a used part is -1).
  HRESULT AreaOf(const ExecToken* reference, DWORD* flags, CellArea* area, bool expand) {
    if (reference == nullptr) return NYX_E_TOKEN_KIND;
    const DWORD kind = reference->header & kTokenTypeMask;
    if (kind != kTokenTypeRtRef && kind != kTokenTypeStRef) return NYX_E_TOKEN_KIND;
    *flags = reference->header & kTokenPayloadMask;
    *area = CellArea{0, -1, -1, -1, 0xFFFF, 0, -1, 0xFFFF, 0, kAreaNone};
    const DWORD sub = *flags & kRefKindMask;
    if (kind == kTokenTypeRtRef) {
      if (sub != kRefKindCell) return NYX_E_TOKEN_KIND;
      void* variable = nullptr;
      std::memcpy(&variable, reinterpret_cast<const unsigned char*>(reference) + kTokenBody, sizeof variable);
      INT book = 0, sheet = 0, row = 0, column = 0;
      const HRESULT hr = guarded([&] {
        mgr->GetCellVarPos(static_cast<CalcVariable*>(variable), &book, &sheet, &row, &column);
        return S_OK;
      });
      if (FAILED(hr)) return hr;
      *area = CellArea{book, sheet, sheet, row, static_cast<WORD>(column), 0, row, static_cast<WORD>(column), 0, kAreaCell};
    } else if (sub == kRefKindCell) {
      const INT sheet = TokenWord(reference, kStRefFirstSheet);
      const INT row = TokenWord(reference, kStRefFirstRow);
      const INT column = TokenWord(reference, kStRefFirstColumn);
      const bool offsets = (*flags & kRefRelative) != 0;
      *area = CellArea{TokenWord(reference, kStRefBook), sheet, sheet, row, static_cast<WORD>(column), 0, row,
                       static_cast<WORD>(column), 0, kAreaCell};
      if (sheet == -1 || (!offsets && (row == -1 || column == -1))) area->kind = kAreaNone;
    } else if (sub == kRefKindArea) {
      INT s1 = TokenWord(reference, kStRefFirstSheet), s2 = TokenWord(reference, kStRefLastSheet);
      INT r1 = TokenWord(reference, kStRefFirstRow), r2 = TokenWord(reference, kStRefLastRow);
      SHORT c1 = static_cast<SHORT>(TokenWord(reference, kStRefFirstColumn));
      SHORT c2 = static_cast<SHORT>(TokenWord(reference, kStRefLastColumn));
      if (s1 > s2) std::swap(s1, s2);
      const bool rows = (*flags & kRefWholeRows) != 0, columns = (*flags & kRefWholeColumns) != 0;
      if (!columns && r1 > r2) std::swap(r1, r2);
      if (!rows && c1 > c2) std::swap(c1, c2);
      INT areaKind = kAreaRect;
      if (rows && columns) areaKind = kAreaSheets, r1 = 0, r2 = -1, c1 = 0, c2 = -1;
      else if (rows) areaKind = kAreaRows, c1 = 0, c2 = -1;
      else if (columns) areaKind = kAreaColumns, r1 = 0, r2 = -1;
      *area = CellArea{TokenWord(reference, kStRefBook), s1, s2, r1, static_cast<WORD>(c1), 0, r2,
                       static_cast<WORD>(c2), 0, areaKind};
      const bool offsets = (*flags & kRefRelative) != 0;
      if (s1 == -1 || s2 == -1 || (!offsets && (r1 == -1 || c1 == -1))) area->kind = kAreaNone;
    } else {
      area->book = 0;
      return S_OK;
    }
    if (expand && area->kind != kAreaNone) ExpandAreaToRect(area, kSheetRows, kSheetColumns);
    return S_OK;
  }

  BookVarMgr* mgr = nullptr;
  LONG refs = 1;

 private:
  ExecToken* m_ref = nullptr;
};

// Hears what the calculation tells the book.
struct RecordingListener final : INYX_TransactionRecorder {
  void STDMETHODCALLTYPE RecordCreated(CalcItem item) override { created.push_back(item); }
  void STDMETHODCALLTYPE RecordRemoved(CalcItem item) override { removed.push_back(item); }
  void STDMETHODCALLTYPE MarkBookChanged(INYX_CoreBook*) override { ++bookChanged; }
  INT STDMETHODCALLTYPE RecordDirty(CalcItemEnumerator* items, CalcCtrl*) override {
    std::vector<CalcItem> batch;
    if (items != nullptr)
      for (; items->IsValid() != 0; items->Next()) batch.push_back(items->Current());
    dirty.push_back(batch);
    return items != nullptr ? items->Delete() : 0;
  }
  std::vector<CalcItem> created;
  std::vector<CalcItem> removed;
  std::vector<std::vector<CalcItem>> dirty;
  int bookChanged = 0;
};

// The application's calculation settings.
struct SettingsDouble final : INYX_CalcSettings, CalcSettingsSource {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE GetIteration(BOOL* on) override {
    *on = iteration;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCalcFlags(DWORD* value) override {
    *value = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMaxIterations(DWORD* value) override {
    *value = maxIterations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMaxChange(double* value) override {
    *value = maxChange;
    return S_OK;
  }
  HRESULT GetCalcSettings(INYX_CalcSettings** settings) override {
    if (!present) {
      *settings = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *settings = this;
    return S_OK;
  }
  bool present = true;
  BOOL iteration = TRUE;
  DWORD flags = 0;
  DWORD maxIterations = 100;
  double maxChange = 0.01;
  LONG refs = 1;
};

// A book of worksheet grids with its variable manager over the doubles.
class CalcBook {
 public:
  explicit CalcBook(INT sheets = 1) {
    _qmx_CreateDataLayer(&layer);
    tables = CreateBookTables(layer);
    for (INT i = 0; i < sheets; ++i) {
      CellGrid* grid = CellGrid::CreateCellGrid(layer, 0);
      tables->InsertSheet(grid, -3);
      grids.push_back(grid);
    }
    BookVarMgr::Args args;
    args.listener = &listener;
    args.tables = tables;
    args.layer = layer;
    args.library = &library;
    args.context = &context;
    mgr = new BookVarMgr(args);
    context.mgr = mgr;
  }
  ~CalcBook() {
    delete mgr;
    DestroyBookTables(tables);
    layer->Release();
  }
  CalcBook(const CalcBook&) = delete;
  CalcBook& operator=(const CalcBook&) = delete;

  BookCalcCtrl& ctrl() { return mgr->controller(); }

  // --- Tokens (a formula's vector takes them over) -----------------------
  static ExecToken* num(double value) {
    ExecToken* t = nullptr;
    CreateDblToken(value, &t);
    return t;
  }
  static ExecToken* op(DWORD code, bool two = true) {
    ExecToken* t = nullptr;
    CreateOptToken(code | (two ? 0x1000u : 0u), &t);
    return t;
  }
  static ExecToken* fn(LONG id, DWORD count) {
    ExecToken* t = nullptr;
    CreateFunctionToken(static_cast<DWORD>(id), count, &t);
    return t;
  }
  // A reference bound to the cell's variable (made when missing).
  ExecToken* ref(INT sheet, INT row, INT column) {
    ExecToken* t = nullptr;
    CreateRtRefToken(kRefKindCell, mgr->GainCellVar(0, sheet, row, column), &t);
    return t;
  }
  static ExecToken* staticRef(DWORD kind, INT sheet, INT lastSheet, INT row, INT lastRow, INT column, INT lastColumn,
                              DWORD more = 0) {
    ExecToken* t = nullptr;
    CreateStRefToken(kind | more, &t);
    const INT words[7] = {0, sheet, lastSheet, row, lastRow, column, lastColumn};
    for (int i = 0; i < 7; ++i) SetTokenWord(t, kStRefBook + 4 * static_cast<std::size_t>(i), words[i]);
    return t;
  }
  static IExecTokenVector* vector(std::initializer_list<ExecToken*> tokens) {
    IExecTokenVector* list = nullptr;
    CreateExecTokenVector(kTokenListOwning, &list);
    for (ExecToken* t : tokens) list->AppendToken(t);
    return list;
  }

  // --- Cells --------------------------------------------------------------
  void putNumber(INT sheet, INT row, INT column, double value) {
    if (CalcVariable* variable = var(sheet, row, column)) mgr->DropUprivers(variable);
    CoreWordHolder* holder = createCounted<CoreWordHolder>();
    holder->SetToken(num(value));
    grids[static_cast<std::size_t>(sheet)]->SetCellValue(row, column, holder);
    holder->Release();
  }
  // Stores a bound formula: its cell's variable is linked to every bound
  // reference and, for NOW and RAND, made volatile.
  CalcVariable* putFormula(INT sheet, INT row, INT column, std::initializer_list<ExecToken*> tokens) {
    CalcVariable* variable = mgr->GainCellVar(0, sheet, row, column);
    mgr->DropUprivers(variable);
    bool isVolatile = false;
    for (ExecToken* t : tokens) {
      if ((t->header & kTokenTypeMask) == kTokenTypeRtRef) {
        void* precedent = nullptr;
        std::memcpy(&precedent, reinterpret_cast<unsigned char*>(t) + kTokenBody, sizeof precedent);
        mgr->LinkVars(variable, static_cast<CalcVariable*>(precedent));
      }
      if ((t->header & kTokenTypeMask) == kTokenTypeFunction &&
          FunctionLibraryDouble::IsVolatile(TokenWord(t, kTokenBody)))
        isVolatile = true;
    }
    IExecTokenVector* list = vector(tokens);
    BoundFormula* content = createCounted<BoundFormula>(list);
    list->Release();
    grids[static_cast<std::size_t>(sheet)]->SetCellFormula(row, column, content);
    content->Release();
    mgr->SetVolatile(variable, isVolatile);
    return variable;
  }
  // The book's way: a batch around the change and its report.
  void enterNumber(INT sheet, INT row, INT column, double value) {
    CalcBatch batch(ctrl());
    putNumber(sheet, row, column, value);
    ctrl().CellChanged(sheet, row, column);
  }
  CalcVariable* enterFormula(INT sheet, INT row, INT column, std::initializer_list<ExecToken*> tokens) {
    CalcBatch batch(ctrl());
    CalcVariable* variable = putFormula(sheet, row, column, tokens);
    ctrl().CellChanged(sheet, row, column);
    return variable;
  }

  // The value as the book reads it (bringing the cell up to date first).
  double value(INT sheet, INT row, INT column) {
    ExecToken* token = nullptr;
    lastReadCode = context.GetCellValue(0, sheet, row, column, &token, 0);
    double result = 0.0;
    CaseNYXDouble(token, &result);
    return result;
  }
  // The stored result, read without calculating.
  const ExecToken* stored(INT sheet, INT row, INT column) {
    const CellRecord* cell = grids[static_cast<std::size_t>(sheet)]->FindCellRecord(row, column);
    return cell != nullptr ? cell->m_pResValue : nullptr;
  }
  double storedNumber(INT sheet, INT row, INT column) {
    double result = 0.0;
    CaseNYXDouble(stored(sheet, row, column), &result);
    return result;
  }
  CalcVariable* var(INT sheet, INT row, INT column) { return mgr->FindCellVar(0, sheet, row, column); }
  static DWORD state(CalcVariable* variable) { return BookCalcCtrl::StateWord(variable); }
  static DWORD flags(CalcVariable* variable) { return variable->GetOperator()->GetFlags(variable); }

  IQDataLayer* layer = nullptr;
  BookTables* tables = nullptr;
  std::vector<CellGrid*> grids;
  RecordingListener listener;
  SettingsDouble settings;
  FunctionLibraryDouble library;
  StandInCalcContext context;
  BookVarMgr* mgr = nullptr;
  HRESULT lastReadCode = S_OK;
};

}  // namespace nyxcore
