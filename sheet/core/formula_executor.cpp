#include "sheet/core/formula_executor.h"

#include <cstring>
#include <new>

#include "sheet/core/calc_services.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

// --- Token helpers -----------------------------------------------------------

INT TokenWord(const ExecToken* token, std::size_t offset) {
  INT value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(token) + offset, sizeof value);
  return value;
}

void SetTokenWord(ExecToken* token, std::size_t offset, INT value) {
  std::memcpy(reinterpret_cast<unsigned char*>(token) + offset, &value, sizeof value);
}

ExecToken* NewErrorToken(DWORD code) {
  ExecToken* token = nullptr;
  const HRESULT hr = CreateErrorToken(code, &token);
  if (FAILED(hr)) raise(hr);
  return token;
}

ExecToken* NewDblToken(double value) {
  ExecToken* token = nullptr;
  const HRESULT hr = CreateDblToken(value, &token);
  if (FAILED(hr)) raise(hr);
  return token;
}

ExecToken* CloneToken(const ExecToken* token) {
  if (token == nullptr) return nullptr;
  ExecToken* copy = nullptr;
  const HRESULT hr = CloneExecToken(token, &copy);
  if (FAILED(hr)) raise(hr);
  return copy;
}

void DestroyToken(ExecToken* token) {
  if (token == nullptr) return;
  const HRESULT hr = DestroyExecToken(token);
  if (FAILED(hr)) raise(hr);
}

void ConvertRelativeReference(ExecToken* reference, const NYXHostPosition& position) {
  const DWORD flags = reference->header & kTokenPayloadMask;
  if ((flags & kRefRelative) == 0) return;
  auto shift = [&](std::size_t offset, DWORD absolute, INT host) {
    if ((flags & absolute) == 0) SetTokenWord(reference, offset, TokenWord(reference, offset) + host);
  };
  shift(kStRefFirstRow, kRefFirstRowAbsolute, position.row);
  shift(kStRefFirstColumn, kRefFirstColumnAbsolute, position.column);
  if ((flags & kRefKindMask) == kRefKindCell) {
    SetTokenWord(reference, kStRefLastRow, TokenWord(reference, kStRefFirstRow));
    SetTokenWord(reference, kStRefLastColumn, TokenWord(reference, kStRefFirstColumn));
  } else {
    shift(kStRefLastRow, kRefLastRowAbsolute, position.row);
    shift(kStRefLastColumn, kRefLastColumnAbsolute, position.column);
  }
  reference->header &= ~kRefRelative;
}

// --- BoundFormula ------------------------------------------------------------

BoundFormula::BoundFormula(IExecTokenVector* tokens) : m_tokens(tokens) {
  if (m_tokens != nullptr) m_tokens->AddRef();
}

BoundFormula::~BoundFormula() {
  if (m_tokens != nullptr) m_tokens->Release();
}

HRESULT BoundFormula::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_INYX_BoundFormula || iid == IID_IUnknown) {
    *out = static_cast<INYX_BoundFormula*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

IExecTokenVector* FormulaTokensOf(IUnknown* content) {
  if (content == nullptr) return nullptr;
  INYX_BoundFormula* formula = nullptr;
  if (FAILED(content->QueryInterface(IID_INYX_BoundFormula, reinterpret_cast<void**>(&formula))) ||
      formula == nullptr)
    return nullptr;
  IExecTokenVector* tokens = formula->Tokens();
  formula->Release();  // the cell keeps the content, and the content its tokens
  return tokens;
}

// --- ArgumentStack -----------------------------------------------------------

HRESULT ArgumentStack::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IExecTokenVector || iid == IID_IUnknown) {
    *out = static_cast<IExecTokenVector*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ArgumentStack::Release() { return releaseCounted(this); }

HRESULT ArgumentStack::GetCount(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  const INT n = size() - m_base;
  if (n < 0) return NYX_E_BADEVALUATION;
  *count = n;
  return S_OK;
}

HRESULT ArgumentStack::GetToken(LONG index, ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  const INT at = m_base + index;
  if (index < 0 || at >= size()) return NYX_E_OUTOFRANGE;
  *token = m_entries[static_cast<std::size_t>(at)].token;
  return S_OK;
}

void ArgumentStack::Push(bool owned, ExecToken* token) {
  try {
    m_entries.push_back(Entry{owned, token});
  } catch (const std::bad_alloc&) {
    if (owned) DestroyExecToken(token);
    raise(E_OUTOFMEMORY);
  }
}

void ArgumentStack::Frame(INT count) {
  if (count < 0 || count > size()) raise(NYX_E_OUTOFRANGE);
  m_base = size() - count;
}

void ArgumentStack::Pop(INT count) {
  if (count < 0 || count > size()) raise(NYX_E_OUTOFRANGE);
  for (INT i = 0; i < count; ++i) {
    Entry entry = m_entries.back();
    m_entries.pop_back();
    if (entry.owned) DestroyToken(entry.token);
  }
}

void ArgumentStack::Forget() {
  m_entries.clear();
  m_base = 0;
}

void ArgumentStack::DestroyAll() {
  for (const Entry& entry : m_entries)
    if (entry.owned && entry.token != nullptr) DestroyExecToken(entry.token);
  Forget();
}

ExecToken* ArgumentStack::TakeResult() {
  if (size() != 1) raise(NYX_E_BADEVALUATION);
  const Entry entry = m_entries.front();
  ExecToken* result = nullptr;
  if (entry.owned) {
    result = entry.token;
    Forget();
  } else {
    result = CloneToken(entry.token);
    Forget();
  }
  return result;
}

// --- FormulaExecutor ---------------------------------------------------------

namespace {

constexpr LONG kUnaryFunctions[] = {0, 1, 2};
constexpr LONG kBinaryFunctions[] = {3, 4, 5, 6, 7, 8, 10, 13, 11, 14, 9, 12, 16, 17, 15};

bool isNameReference(const ExecToken* token) {
  return (token->header & kRefKindMask) == kRefKindName;
}

bool hasInvalidStart(const ExecToken* token) {
  return TokenWord(token, kStRefFirstSheet) == -1 || TokenWord(token, kStRefFirstRow) == -1 ||
         TokenWord(token, kStRefFirstColumn) == -1;
}

}  // namespace

LONG FormulaExecutor::OperatorFunction(DWORD code, bool twoOperands) {
  if (twoOperands) return code < std::size(kBinaryFunctions) ? kBinaryFunctions[code] : -1;
  return code < std::size(kUnaryFunctions) ? kUnaryFunctions[code] : -1;
}

FormulaExecutor::FormulaExecutor(INYX_FunctionLibrary* library, INYX_BookCalcContext* context,
                                 NameResolver* resolver)
    : FormulaExecutor(library, context, resolver, true) {}

FormulaExecutor::FormulaExecutor(INYX_FunctionLibrary* library, INYX_BookCalcContext* context,
                                 NameResolver* resolver, bool owns)
    : m_library(library), m_context(context), m_resolver(resolver), m_ownsResolver(owns) {
  if (library == nullptr || context == nullptr || resolver == nullptr) raise(E_INVALIDARG);
  m_refError = NewErrorToken(kTokenErrorRef);
  m_resolver->executor = this;
}

FormulaExecutor::~FormulaExecutor() {
  if (m_stack != nullptr) {
    m_stack->DestroyAll();
    m_stack->Release();
  }
  DestroyExecToken(m_refError);
  m_library = nullptr;
  m_context = nullptr;
  if (m_ownsResolver) delete m_resolver;
}

FormulaExecutor* FormulaExecutor::Clone() { return new FormulaExecutor(m_library, m_context, m_resolver, false); }

ArgumentStack* FormulaExecutor::stack() {
  if (m_stack != nullptr && m_stack->refs() != 1) {
    // A function kept the last stack; it is theirs now.
    m_stack->Release();
    m_stack = nullptr;
  }
  if (m_stack == nullptr) m_stack = createCounted<ArgumentStack>();
  return m_stack;
}

void FormulaExecutor::Execute(IExecTokenVector* vector, ExecToken** result, const NYXHostPosition* position) {
  if (vector == nullptr || result == nullptr || position == nullptr) raise(E_INVALIDARG);
  *result = nullptr;
  ArgumentStack* arguments = stack();
  arguments->AddRef();  // a function releasing too often cannot free it under us
  try {
    run(vector, *position);
    ExecToken* value = arguments->TakeResult();
    if (value == nullptr) raise(NYX_E_BADEVALUATION);
    *result = value;
  } catch (...) {
    arguments->DestroyAll();
    arguments->Release();
    throw;
  }
  arguments->Release();
}

void FormulaExecutor::run(IExecTokenVector* vector, const NYXHostPosition& position) {
  ArgumentStack* arguments = m_stack;
  arguments->Forget();
  LONG count = 0;
  HRESULT hr = vector->GetCount(&count);
  if (FAILED(hr)) raise(hr);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    hr = vector->GetToken(i, &token);
    if (FAILED(hr)) raise(hr);
    if (token == nullptr) continue;
    switch (TokenKind(token)) {
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeBool:
      case kTokenTypeStr:
      case kTokenTypeError:
      case kTokenTypeVector:
      case kTokenTypeMatrix:
        arguments->Push(false, token);
        break;
      case kTokenTypeProp:
        if ((token->header & 0xFF) == 6) arguments->Push(false, token);
        break;
      case kTokenTypeOpt: {
        const DWORD operands = (token->header >> 12) & 0xF;
        if (operands > 1) raise(NYX_E_BADEVALUATION);
        call(OperatorFunction(token->header & 0xFF, operands == 1), operands == 1 ? 2 : 1, position);
        break;
      }
      case kTokenTypeFunction:
        call(TokenWord(token, kTokenBody), static_cast<INT>(token->header & 0xFF), position);
        break;
      case kTokenTypeStRef:
      case kTokenTypeRtRef:
        if (isNameReference(token))
          arguments->Push(true, nameValue(token, position));
        else
          pushReference(token, position, TokenKind(token) == kTokenTypeRtRef);
        break;
      default:
        break;  // empty, external references, reserved: skipped
    }
  }
}

void FormulaExecutor::pushReference(ExecToken* token, const NYXHostPosition& position, bool bound) {
  ArgumentStack* arguments = m_stack;
  if (!bound) {
    if ((token->header & kRefRelative) != 0) {
      ExecToken* copy = CloneToken(token);
      ConvertRelativeReference(copy, position);
      arguments->Push(true, copy);
    } else if (hasInvalidStart(token)) {
      arguments->Push(false, m_refError);
    } else {
      arguments->Push(false, token);
    }
    return;
  }
  ExecToken* normalised = nullptr;
  const HRESULT hr = m_context->NormaliseReference(token, &normalised, 0);
  if (FAILED(hr)) raise(hr);
  if (normalised == nullptr) raise(NYX_E_BADEVALUATION);
  if ((normalised->header & kRefRelative) != 0) {
    ConvertRelativeReference(normalised, position);
  } else if (hasInvalidStart(normalised)) {
    DestroyToken(normalised);
    arguments->Push(false, m_refError);
    return;
  }
  arguments->Push(true, normalised);
}

void FormulaExecutor::call(LONG id, INT count, const NYXHostPosition& position) {
  ArgumentStack* arguments = m_stack;
  arguments->Frame(count);
  ExecToken* result = nullptr;
  const HRESULT hr = m_library->Call(id, arguments, &result, &position, m_context);
  if (FAILED(hr)) {
    if (result != nullptr) DestroyExecToken(result);
    result = NewErrorToken(kTokenErrorNA);
  }
  try {
    arguments->Pop(count);
  } catch (...) {
    DestroyExecToken(result);
    throw;
  }
  arguments->Push(true, result);
}

ExecToken* FormulaExecutor::nameValue(ExecToken* token, const NYXHostPosition& position) {
  if (token == nullptr || (TokenKind(token) != kTokenTypeRtRef && TokenKind(token) != kTokenTypeStRef))
    raise(NYX_E_TOKEN_KIND);
  INT book = 0;
  INT name = 0;
  if (TokenKind(token) == kTokenTypeRtRef) {
    void* variable = nullptr;
    std::memcpy(&variable, reinterpret_cast<unsigned char*>(token) + kTokenBody, sizeof variable);
    if (variable == nullptr) raise(E_FAIL);
    // Calls of user-defined functions by name come with the user-function
    // host.
    if ((token->header & 0x8000) != 0) raise(E_NOTIMPL);
    return static_cast<BookVarMgr*>(m_resolver->mgr)
        ->EvaluateNameVar(static_cast<CalcVariable*>(variable), position);
  }
  book = TokenWord(token, kStRefBook);
  name = TokenWord(token, kStRefLastSheet);
  ExternalCallBridge* host = m_resolver->hostBook;
  if (host == nullptr) return NewErrorToken(kTokenErrorName);
  if ((token->header & 0x8000) != 0) {
    const INT count = static_cast<INT>(token->header & 0xFF);
    m_stack->Frame(count);
    ExecToken* result = host->CallBookFunction(book, name, m_stack, &position);
    try {
      m_stack->Pop(count);
    } catch (...) {
      DestroyExecToken(result);
      throw;
    }
    return result;
  }
  return host->EvaluateBookName(book, name, &position);
}

}  // namespace nyxcore
