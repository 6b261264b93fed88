#include "sheet/core/formula_binding.h"

#include "sheet/core/book_calc_context.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_results.h"
#include "sheet/formula.h"

namespace nyxcore {
namespace {

constexpr DWORD kCellAbsolute = kRefFirstColumnAbsolute | kRefFirstRowAbsolute;
constexpr DWORD kAreaAbsolute = kCellAbsolute | kRefLastColumnAbsolute | kRefLastRowAbsolute;



ExecToken* copyOf(const ExecToken* token) {
  ExecToken* copy = nullptr;
  check(CloneExecToken(token, &copy));
  return copy;
}

IExecTokenVector* newOwningVector() {
  IExecTokenVector* vector = nullptr;
  check(CreateExecTokenVector(kTokenListOwning, &vector));
  return vector;
}

void appendOwned(IExecTokenVector* vector, ExecToken* token) {
  HRESULT hr = vector->AppendToken(token);
  if (FAILED(hr)) {
    DestroyExecToken(token);
    raise(hr);
  }
}

}  // namespace

FormulaBinder::FormulaBinder(BookVarMgr& mgr, INYX_FunctionLibrary* library, INYX_BookCalcContext* context)
    : m_mgr(mgr), m_library(library), m_context(context) {
  check(CreatePropToken(kPropMissingArgument, &m_placeholder));
}

FormulaBinder::~FormulaBinder() { DestroyExecToken(m_placeholder); }

ExecToken* FormulaBinder::BindToken(const ExecToken* token, bool* otherBook) {
  if (token == nullptr) raise(E_INVALIDARG);
  if (tokenType(token) != kTokenTypeStRef) return copyOf(token);
  const DWORD flags = token->header & kTokenPayloadMask;
  const INT book = tokenWord(token, kStRefBook);
  if (otherBook != nullptr && book != 0) *otherBook = true;
  switch (flags & kRefKindMask) {
    case kRefKindCell: {
      if ((flags & kRefRelative) != 0 && (flags & kCellAbsolute) != kCellAbsolute) return copyOf(token);
      CalcVariable* variable = m_mgr.GainCellVar(book, tokenWord(token, kStRefFirstSheet),
                                                 tokenWord(token, kStRefFirstRow),
                                                 tokenWord(token, kStRefFirstColumn));
      if (variable == nullptr) raise(E_FAIL);
      ExecToken* bound = nullptr;
      check(CreateRtRefToken(flags, variable, &bound));
      return bound;
    }
    case kRefKindArea: {
      // An area in offset form with a relative part names other cells from
      // every host: it stays static, as a relative cell does.
      if ((flags & kRefRelative) != 0 && (flags & kAreaAbsolute) != kAreaAbsolute) return copyOf(token);
      CellArea area{};
      check(StaticReferenceArea(token, &area));
      CalcVariable* variable = m_mgr.GainRegionVar(area, false);
      ExecToken* bound = nullptr;
      check(CreateRtRefToken(flags, variable, &bound));
      return bound;
    }
    case kRefKindName: {
      const INT index = tokenWord(token, kStRefLastSheet);
      if (book == 0 && otherBook != nullptr && m_mgr.nameStore().RefersToOtherBook(index)) *otherBook = true;
      CalcVariable* variable = m_mgr.GainNameVar(book, index);
      ExecToken* bound = nullptr;
      check(CreateRtRefToken(flags, variable, &bound));
      return bound;
    }
    default:
      raise(E_UNEXPECTED);
  }
}

IExecTokenVector* FormulaBinder::BindVector(IExecTokenVector* tokens, bool* otherBook) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  Held<IExecTokenVector> bound{newOwningVector()};
  const LONG count = tokenCount(tokens);
  for (LONG i = 0; i < count; ++i) appendOwned(bound.object, BindToken(tokenAtIndex(tokens, i), otherBook));
  return bound.release();
}

ExecToken* FormulaBinder::UnbindToken(const ExecToken* token) {
  if (token == nullptr) raise(E_INVALIDARG);
  if (tokenType(token) != kTokenTypeRtRef) return copyOf(token);
  const DWORD flags = token->header & kTokenPayloadMask;
  if ((flags & kRefKindMask) == kRefKindArea) {
    CellArea area{};
    m_mgr.GetRegionArea(boundVariable(token), &area);
    ExecToken* made = nullptr;
    check(CreateStRefToken(flags, &made));
    const INT words[7] = {area.book, area.firstSheet, area.lastSheet, area.firstRow, area.lastRow,
                          static_cast<SHORT>(area.firstColumn), static_cast<SHORT>(area.lastColumn)};
    for (int i = 0; i < 7; ++i) setTokenWord(made, kStRefBook + 4 * static_cast<size_t>(i), words[i]);
    return made;
  }
  if ((flags & kRefKindMask) == kRefKindName) {
    INT book = 0, index = -1;
    if (CBRVariable* cbr = CBRVariable::Of(boundVariable(token))) {
      cbr->GetNameIndex(&index);
      book = cbr->book();
    } else {
      NameVariable* name = NameVariable::Of(boundVariable(token));
      if (name == nullptr) raise(NYX_E_VARKIND);
      index = name->m_index;
    }
    ExecToken* made = nullptr;
    check(CreateStRefToken(flags, &made));
    for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) setTokenWord(made, offset, -1);
    setTokenWord(made, kStRefBook, book);
    setTokenWord(made, kStRefLastSheet, index);
    return made;
  }
  if ((flags & kRefKindMask) != kRefKindCell) raise(NYX_E_TOKEN_KIND);
  INT book = 0, sheet = -1, row = -1, column = -1;
  m_mgr.GetCellVarPos(boundVariable(token), &book, &sheet, &row, &column);
  ExecToken* made = nullptr;
  check(CreateStRefToken(flags, &made));
  for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) setTokenWord(made, offset, -1);
  setTokenWord(made, kStRefBook, book);
  setTokenWord(made, kStRefFirstSheet, sheet);
  setTokenWord(made, kStRefFirstRow, row);
  setTokenWord(made, kStRefFirstColumn, column);
  return made;
}

IExecTokenVector* FormulaBinder::UnbindVector(IExecTokenVector* tokens) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  Held<IExecTokenVector> plain{newOwningVector()};
  const LONG count = tokenCount(tokens);
  for (LONG i = 0; i < count; ++i) appendOwned(plain.object, UnbindToken(tokenAtIndex(tokens, i)));
  return plain.release();
}

void FormulaBinder::AttachFormula(CalcVariable* variable, IExecTokenVector* tokens) {
  if (variable == nullptr || tokens == nullptr) raise(E_INVALIDARG);
  const LONG count = tokenCount(tokens);
  bool isVolatile = false;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = tokenAtIndex(tokens, i);
    if (token == nullptr) continue;
    if (tokenType(token) == kTokenTypeRtRef) {
      m_mgr.LinkVars(variable, boundVariable(token));
    } else if (!isVolatile && tokenType(token) == kTokenTypeFunction && m_library != nullptr) {
      const NYXFunctionDescriptor* descriptor = nullptr;
      if (m_library->FunctionById(tokenWord(token, kTokenBody), &descriptor) == S_OK && descriptor != nullptr)
        isVolatile = (descriptor->flags & kFunctionVolatile) != 0;
    }
  }
  m_mgr.SetVolatile(variable, isVolatile);
  m_mgr.controller().MarkDirty(variable);
}

void FormulaBinder::DetachFormula(CalcVariable* variable, IExecTokenVector* tokens) {
  if (variable == nullptr) raise(E_INVALIDARG);
  m_mgr.DropUprivers(variable);
  if (tokens == nullptr) return;
  bool missing = false;
  const LONG count = tokenCount(tokens);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = tokenAtIndex(tokens, i);
    if (token != nullptr && tokenType(token) == kTokenTypeRtRef && boundVariable(token) == nullptr) missing = true;
  }
  if (missing) raise(E_FAIL);
}

bool FormulaBinder::CompareFormulas(IExecTokenVector* a, IExecTokenVector* b) {
  if (a == nullptr || b == nullptr) raise(E_INVALIDARG);
  if (a == b) return true;
  const LONG count = tokenCount(a);
  if (count != tokenCount(b)) return false;
  for (LONG i = 0; i < count; ++i)
    if (IsExecTokenEqual(tokenAtIndex(a, i), tokenAtIndex(b, i)) != S_OK) return false;
  return true;
}

ExecToken* FormulaBinder::Evaluate(IExecTokenVector* tokens, const FormulaContext& context) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  const NYXHostPosition host{0, context.sheet, context.row, context.column, context.row, context.column};
  ExecToken* raw = nullptr;
  m_mgr.executor().Execute(tokens, &raw, &host);
  const DWORD form = context.options & kCtxResultMask;
  if (form == kCtxResultAsIs) return raw;
  ResultConverter converter(m_context, kResultKeepEmpty);
  ExecToken* value = converter.Convert(raw, host);
  if (form != kCtxResultTruth) return value;
  ExecToken* truth = nullptr;
  try {
    truth = TruthValue(value);
  } catch (...) {
    if (value != nullptr) DestroyExecToken(value);
    throw;
  }
  if (value != nullptr) DestroyExecToken(value);
  return truth;
}

ExecToken* FormulaBinder::CallFunction(LONG id, LONG count, ExecToken* const* arguments,
                                       const FormulaContext& context) {
  if (m_library == nullptr || count < 0 || (count > 0 && arguments == nullptr)) raise(E_INVALIDARG);
  // A function reads its arguments with GetToken, which only a vector that
  // owns its tokens answers: the vector holds copies, the arguments stay the
  // caller's.
  Held<IExecTokenVector> hold{newOwningVector()};
  IExecTokenVector* list = hold.object;
  for (LONG i = 0; i < count; ++i)
    appendOwned(list, copyOf(arguments[i] != nullptr ? arguments[i] : m_placeholder));
  const NYXHostPosition host{0, context.sheet, context.row, context.column, context.row, context.column};
  ExecToken* result = nullptr;
  check(m_library->Call(id, list, &result, &host, m_context));
  return result;
}

ExecToken* FormulaBinder::TruthValue(const ExecToken* token) {
  bool truth = false;
  if (token != nullptr) {
    switch (tokenType(token)) {
      case kTokenTypeInt:
        truth = tokenWord(token, kTokenBody) != 0;
        break;
      case kTokenTypeDbl: {
        double value = 0.0;
        const double zero = 0.0;
        check(GetDblTokenValue(token, &value));
        truth = dbl_ne(&value, &zero) != 0;
        break;
      }
      case kTokenTypeBool: {
        BYTE value = 0;
        check(GetBoolTokenValue(token, &value));
        truth = value != 0;
        break;
      }
      default:
        break;
    }
  }
  ExecToken* made = nullptr;
  check(CreateBoolToken(truth ? 1 : 0, &made));
  return made;
}

}  // namespace nyxcore
