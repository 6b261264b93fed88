#include "sheet/core/compile_sinks.h"

#include <algorithm>

namespace nyxcore {
namespace {

constexpr DWORD kCallNameFlags = kRefKindName | kRefWholeRows;  // a name called like a function
constexpr DWORD kMaxArguments = 30;

bool hasText(const WCHAR* text) { return text != nullptr && text[0] != 0; }


ExecToken* newStaticRef(DWORD flags) {
  ExecToken* token = nullptr;
  checkedToken(CreateStRefToken(flags & kTokenPayloadMask, &token), &token);
  for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) setTokenWord(token, offset, -1);
  return token;
}

}  // namespace

// The function library describes no argument classes, so every class, a
// missing argument and up to thirty arguments are admitted; the function
// checks its arguments when it runs.
const NYXCallDescription* AnyCallDescription() {
  static const DWORD masks[] = {0x7FFFF};
  static const NYXCallDescription description{0x1 | 0x8, 1, masks, 0, static_cast<LONG>(kMaxArguments)};
  return &description;
}

// --- ReferenceResolver ------------------------------------------------------------

void ReferenceResolver::Bind(ReferenceDirectory* directory, const FormulaContext& context) {
  m_directory = directory;
  m_context = context;
  m_converter = ReferenceConverter(context);
}

ReferenceDirectory& ReferenceResolver::directory() const {
  if (m_directory == nullptr) raise(NYX_E_NOBOOK);
  return *m_directory;
}

INT ReferenceResolver::bookIndex(const WCHAR* text) const {
  INT book = directory().FindBook(hasText(text) ? text : nullptr);
  if (book < 0 || (book != 0 && (m_context.options & kCtxOwnBookOnly) != 0)) raise(NYX_E_NOBOOK);
  return book;
}

// -2 for no text; raises when the sheet is not in the book.
INT ReferenceResolver::sheetOf(INT book, const WCHAR* text) const {
  if (!hasText(text)) return -2;
  INT sheet = directory().FindSheet(book, text);
  if (sheet < 0) raise(NYX_E_NOSHEET);
  return sheet;
}

bool ReferenceResolver::ownBookHasSheet(const WCHAR* text) const { return directory().FindSheet(0, text) >= 0; }

ExecToken* ReferenceResolver::ResolveAndConvert(const ExecToken* token) const {
  ExecToken* result = Resolve(token);
  TokenHold guard{result};
  m_converter.ApplyToStatic(result);
  return guard.release();
}

ExecToken* ReferenceResolver::Resolve(const ExecToken* token) const {
  if (token == nullptr) raise(E_INVALIDARG);
  if (tokenType(token) == kTokenTypeFxRef) return resolveExternal(token);
  if (tokenType(token) == kTokenTypeReserved && (token->header & 0xFF) == 0) return resolveCall(token);
  ExecToken* copy = nullptr;
  return checkedToken(CloneExecToken(token, &copy), &copy);
}

ExecToken* ReferenceResolver::resolveExternal(const ExecToken* token) const {
  const DWORD flags = token->header & kTokenPayloadMask;
  const DWORD kind = flags & kRefKindMask;
  const BSTR bookText = tokenText(token, kFxRefBookName);
  const BSTR firstText = tokenText(token, kFxRefBeginSheet);
  const BSTR lastText = tokenText(token, kFxRefEndSheet);
  if (kind == kRefKindName) {
    // A sheet qualifier that names no sheet of the own book is a book name.
    if ((flags & kRefOtherBook) == 0 && (flags & kRefHasSheet) != 0 && !ownBookHasSheet(firstText)) {
      DWORD asBook = (flags | kRefOtherBook) & ~kRefHasSheet;
      if (directory().FindBook(firstText) == 0) asBook &= ~kRefOtherBook;
      return resolveName(asBook, firstText, nullptr, lastText);
    }
    return resolveName(flags, bookText, firstText, lastText);
  }
  if (kind != kRefKindCell && kind != kRefKindArea) raise(NYX_E_TOKEN_KIND);

  const INT book = bookIndex(bookText);
  INT first = m_context.sheet;
  INT last = m_context.sheet;
  if (hasText(firstText)) {
    first = last = sheetOf(book, firstText);
    if (kind == kRefKindArea && hasText(lastText)) {
      last = sheetOf(book, lastText);
      if (last < first) std::swap(first, last);
    }
  }
  DWORD result = flags;
  if (book == 0) result &= ~kRefOtherBook;
  if ((m_context.options & kCtxQualifySheets) != 0)
    result |= kind == kRefKindCell ? (kRefHasSheet | kRefSingleCell) : kRefHasSheet;
  TokenHold made{newStaticRef(result)};
  setTokenWord(made.token, kStRefBook, book);
  setTokenWord(made.token, kStRefFirstSheet, first);
  setTokenWord(made.token, kStRefLastSheet, last);
  setTokenWord(made.token, kStRefFirstRow, tokenWord(token, kFxRefFirstRow));
  setTokenWord(made.token, kStRefFirstColumn, tokenWord(token, kFxRefFirstColumn));
  if (kind == kRefKindArea) {
    setTokenWord(made.token, kStRefLastRow, tokenWord(token, kFxRefLastRow));
    setTokenWord(made.token, kStRefLastColumn, tokenWord(token, kFxRefLastColumn));
  }
  return made.release();
}

ExecToken* ReferenceResolver::resolveName(DWORD flags, const WCHAR* bookText, const WCHAR* sheetText,
                                          const WCHAR* name) const {
  const INT book = bookIndex(bookText);
  const INT sheet = sheetOf(book, sheetText);
  const INT id = directory().FindName(book, sheet, name, false);
  if (id < 0) raise(NYX_E_NONAME);
  TokenHold made{newStaticRef(flags)};
  setTokenWord(made.token, kStRefBook, book);
  setTokenWord(made.token, kStRefLastSheet, id);
  return made.release();
}

ExecToken* ReferenceResolver::resolveCall(const ExecToken* token) const {
  const WCHAR* bookText = tokenText(token, kReservedString1);
  const WCHAR* sheetText = tokenText(token, kReservedString2);
  const WCHAR* name = tokenText(token, kReservedString3);
  const DWORD count = static_cast<DWORD>(tokenWord(token, kReservedWord));
  if (!hasText(bookText) && hasText(sheetText) && !ownBookHasSheet(sheetText)) {
    bookText = sheetText;
    sheetText = nullptr;
  }
  if (INYX_FunctionLibrary* functions = directory().Functions()) {
    const NYXFunctionDescriptor* descriptor = nullptr;
    if (name != nullptr && functions->FindFunction(name, &descriptor) == S_OK && descriptor != nullptr) {
      if (hasText(bookText) || hasText(sheetText)) raise(E_FAIL);
      ExecToken* call = nullptr;
      return checkedToken(CreateFunctionToken(static_cast<DWORD>(descriptor->id), count, &call), &call);
    }
  }
  const INT book = bookIndex(bookText);
  const INT sheet = sheetOf(book, sheetText);
  const INT id = directory().FindName(book, sheet, name, true);
  if (id < 0) raise(NYX_E_NONAME);
  DWORD flags = kCallNameFlags | (count & 0xFF);
  if (book != 0) flags |= kRefOtherBook;
  TokenHold made{newStaticRef(flags)};
  setTokenWord(made.token, kStRefBook, book);
  setTokenWord(made.token, kStRefLastSheet, id);
  return made.release();
}

HRESULT ReferenceResolver::CheckCallName(const WCHAR* bookText, const WCHAR* sheetText, const WCHAR* name,
                                         const NYXCallDescription** description) const {
  if (description == nullptr) return E_INVALIDARG;
  *description = nullptr;
  return guarded([&]() -> HRESULT {
    if (INYX_FunctionLibrary* functions = directory().Functions()) {
      const NYXFunctionDescriptor* descriptor = nullptr;
      if (name != nullptr && functions->FindFunction(name, &descriptor) == S_OK) {
        if (hasText(bookText) || hasText(sheetText)) return NYX_E_NONAME;
        *description = AnyCallDescription();
        return S_OK;
      }
    }
    const INT book = bookIndex(bookText);
    return directory().CheckCallName(book, bookText, sheetText, name, description);
  });
}

// --- CompileSink --------------------------------------------------------------------

CompileSink::CompileSink() = default;

CompileSink::~CompileSink() {
  if (m_constant != nullptr) DestroyExecToken(m_constant);
  if (m_formula != nullptr) m_formula->Release();
}

HRESULT CompileSink::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == IID_INYX_CompileSink) {
    *object = static_cast<INYX_CompileSink*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

void CompileSink::Bind(ReferenceDirectory* directory, const FormulaContext& context) {
  m_resolver.Bind(directory, context);
  m_kind = 0;
  m_hint = 0;
  m_status = 0;
  if (m_constant != nullptr) DestroyExecToken(m_constant);
  m_constant = nullptr;
  IExecTokenVector* vector = nullptr;
  HRESULT hr = CreateExecTokenVector(kTokenListOwning, &vector);
  if (FAILED(hr)) raise(hr);
  if (m_formula != nullptr) m_formula->Release();
  m_formula = vector;
}

HRESULT CompileSink::setConstant(LONG hint, HRESULT made, ExecToken* token) {
  if (FAILED(made)) return made;
  m_kind = 1;
  m_hint = hint;
  if (m_constant != nullptr) DestroyExecToken(m_constant);
  m_constant = token;
  return made;
}

HRESULT CompileSink::SetDouble(LONG hint, double value) {
  ExecToken* token = nullptr;
  HRESULT hr = CreateDblToken(value, &token);
  return setConstant(hint, hr, token);
}
HRESULT CompileSink::SetString(LONG hint, const OLECHAR* text) {
  ExecToken* token = nullptr;
  HRESULT hr = CreateStrToken(text, &token);
  return setConstant(hint, hr, token);
}
HRESULT CompileSink::SetError(LONG hint, DWORD code) {
  ExecToken* token = nullptr;
  HRESULT hr = CreateErrorToken(code, &token);
  return setConstant(hint, hr, token);
}
HRESULT CompileSink::SetBoolean(LONG hint, BOOL value) {
  ExecToken* token = nullptr;
  HRESULT hr = CreateBoolToken(value != 0 ? 1 : 0, &token);
  return setConstant(hint, hr, token);
}
HRESULT CompileSink::SetFormula() {
  m_kind = 2;
  return S_OK;
}
HRESULT CompileSink::SetStatus(const LONG* status) {
  if (status == nullptr) return E_INVALIDARG;
  m_status = *status;
  return S_OK;
}

// The token is the compiler's: the vector takes a resolved copy.
HRESULT CompileSink::AddToken(ExecToken* token) {
  if (token == nullptr) return E_INVALIDARG;
  return guarded([&] {
    if (m_formula == nullptr) raise(E_UNEXPECTED);
    TokenHold made{m_resolver.ResolveAndConvert(token)};
    HRESULT hr = m_formula->AppendToken(made.token);
    if (FAILED(hr)) return hr;
    made.release();
    return S_OK;
  });
}

HRESULT CompileSink::IsValidCell(LONG row, LONG column, BYTE* valid) {
  if (valid == nullptr) return E_INVALIDARG;
  *valid = row >= 0 && row < 65536 && column >= 0 && column < 256 ? 1 : 0;
  return S_OK;
}

HRESULT CompileSink::CheckCallName(const OLECHAR* book, const OLECHAR* sheet, const OLECHAR* name,
                                   const NYXCallDescription** description) {
  return m_resolver.CheckCallName(book, sheet, name, description);
}

ExecToken* CompileSink::TakeConstant() {
  ExecToken* token = m_constant;
  m_constant = nullptr;
  return token;
}

// --- TokenStackSink -------------------------------------------------------------------

TokenStackSink::TokenStackSink() = default;

TokenStackSink::~TokenStackSink() {
  for (Entry& entry : m_entries)
    if (entry.token != nullptr) DestroyExecToken(entry.token);
}

HRESULT TokenStackSink::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == IID_INYX_TokenStack) {
    *object = static_cast<INYX_TokenStack*>(this);
  } else if (iid == IID_INYX_TokenStackView) {
    *object = &m_view;
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

void TokenStackSink::Bind(ReferenceDirectory* directory, const FormulaContext& context) {
  m_resolver.Bind(directory, context);
}

HRESULT TokenStackSink::IsValidCell(LONG row, LONG column, BYTE* valid) {
  if (valid == nullptr) return E_INVALIDARG;
  *valid = row >= 0 && row < 65536 && column >= 0 && column < 256 ? 1 : 0;
  return S_OK;
}

HRESULT TokenStackSink::Push(LONG start, LONG length, ExecToken* token) {
  return guarded([&] {
    m_entries.push_back({start, length, token});
    return S_OK;
  });
}

HRESULT TokenStackSink::Pop(NYXTokenSpan* span) {
  if (m_entries.empty()) return E_INVALIDARG;
  Entry top = m_entries.back();
  m_entries.pop_back();
  if (span != nullptr) {
    span->start = top.start;
    span->length = top.length;
  }
  if (top.token != nullptr) DestroyExecToken(top.token);
  return S_OK;
}

HRESULT TokenStackSink::GetTop(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  if (m_entries.empty()) {
    *token = nullptr;
    return S_FALSE;
  }
  *token = m_entries.back().token;
  return S_OK;
}

HRESULT TokenStackSink::GetBelowTop(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  if (m_entries.size() < 2) {
    *token = nullptr;
    return S_FALSE;
  }
  *token = m_entries[m_entries.size() - 2].token;
  return S_OK;
}

HRESULT TokenStackSink::GetCount(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = static_cast<LONG>(m_entries.size());
  return S_OK;
}

void TokenStackSink::ResolveAll() {
  for (Entry& entry : m_entries) {
    ExecToken* old = entry.token;
    entry.token = nullptr;
    TokenHold oldGuard{old};
    if (old != nullptr) entry.token = m_resolver.ResolveAndConvert(old);
  }
}

HRESULT TokenStackSink::View::GetEntry(LONG index, LONG* start, LONG* length, ExecToken** token) {
  if (start == nullptr || length == nullptr || token == nullptr) return E_INVALIDARG;
  if (index < 0 || static_cast<size_t>(index) >= m_owner->m_entries.size()) return E_INVALIDARG;
  const Entry& entry = m_owner->m_entries[static_cast<size_t>(index)];
  *start = entry.start;
  *length = entry.length;
  *token = entry.token;
  return S_OK;
}

}  // namespace nyxcore
