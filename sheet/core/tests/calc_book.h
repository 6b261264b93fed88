#pragma once

// Test support for the calculation until the worksheet function library
// lands: a double of the function library, a recording change listener,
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
#include "sheet/core/book_calc_context.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/tests/calc_settings_double.h"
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

  HRESULT STDMETHODCALLTYPE FunctionById(LONG id, const NYXFunctionDescriptor** descriptor) override {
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

  HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor*, IExecTokenVector*, ExecToken**,
                                           const NYXHostPosition*, INYX_BookCalcContext*) override {
    return E_NOTIMPL;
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

// A book of worksheet grids with its variable manager over the doubles.
class CalcBook {
 public:
  // functions, when given, replaces the library double.
  explicit CalcBook(INT sheets = 1, LinkedBooks* links = nullptr, INYX_FunctionLibrary* functions = nullptr) {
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
    args.library = functions != nullptr ? functions : &library;
    args.context = &context;
    args.links = links;
    mgr = new BookVarMgr(args);
    context.SetVarMgr(mgr);
  }
  ~CalcBook() {
    delete mgr;
    context.Release();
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
  BookCalcContext& context = *new BookCalcContext();
  BookVarMgr* mgr = nullptr;
  HRESULT lastReadCode = S_OK;
};

}  // namespace nyxcore
