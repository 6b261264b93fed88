#include "sheet/core/formula_text.h"

#include "sheet/core/formula_bindings.h"

namespace nyxcore {
namespace {

ExecToken* callByName(const WCHAR* book, const WCHAR* sheet, const WCHAR* name, DWORD count) {
  TokenHold made;
  check(CreateReservedToken(0, &made.token));
  setTokenText(made.token, kReservedString1, book);
  setTokenText(made.token, kReservedString2, sheet);
  setTokenText(made.token, kReservedString3, name);
  setTokenWord(made.token, kReservedWord, static_cast<INT>(count & 0xFF));
  return made.release();
}

}  // namespace

HRESULT FormulaTextSource::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == IID_INYX_FormulaTextSource) {
    *object = static_cast<INYX_FormulaTextSource*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT FormulaTextSource::PushEntry(UINT_PTR a, UINT_PTR b, UINT_PTR c) {
  return guarded([&] {
    m_entries.insert(m_entries.end(), {a, b, c});
    return S_OK;
  });
}

HRESULT FormulaTextSource::SetText(const OLECHAR* text) {
  return guarded([&] {
    m_text = text != nullptr ? std::u16string(text) : std::u16string();
    return S_OK;
  });
}

HRESULT FormulaTextSource::QueryFunctionName(LONG id, const OLECHAR** name, const void** descriptor) {
  if (name == nullptr || descriptor == nullptr) return E_INVALIDARG;
  *name = nullptr;
  *descriptor = nullptr;
  INYX_FunctionLibrary* functions = m_directory != nullptr ? m_directory->Functions() : nullptr;
  if (functions == nullptr) return E_FAIL;
  const NYXFunctionDescriptor* found = nullptr;
  HRESULT hr = functions->FunctionById(id, &found);
  if (FAILED(hr) || found == nullptr) return FAILED(hr) ? hr : E_FAIL;
  *name = found->name;
  *descriptor = found;
  return hr;
}

void FormulaTextSource::Bind(ReferenceDirectory* directory, const FormulaContext& context) {
  m_directory = directory;
  m_context = context;
  m_context.options = (m_context.options & ~kCtxModeMask) | kModeByStyle;
  m_converter = ReferenceConverter(m_context);
}

IExecTokenVector* FormulaTextSource::PrepareForText(IExecTokenVector* tokens) const {
  if (tokens == nullptr) raise(E_INVALIDARG);
  Held<IExecTokenVector> prepared;
  check(CreateExecTokenVector(kTokenListOwning, &prepared.object));
  LONG count = 0;
  check(tokens->GetCount(&count));
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    check(tokens->GetToken(i, &token));
    TokenHold made{TokenForText(token)};
    m_converter.ApplyToExternal(made.token);
    check(prepared.object->AppendToken(made.token));
    made.release();
  }
  return prepared.release();
}

ExecToken* FormulaTextSource::TokenForText(const ExecToken* token) const {
  if (token == nullptr) raise(E_INVALIDARG);
  switch (tokenType(token)) {
    case kTokenTypeStRef:
      return StaticToExternal(token);
    case kTokenTypeFunction: {
      INYX_FunctionLibrary* functions = m_directory != nullptr ? m_directory->Functions() : nullptr;
      if (functions == nullptr) raise(E_FAIL);
      const NYXFunctionDescriptor* descriptor = nullptr;
      check(functions->FunctionById(tokenWord(token, kTokenBody), &descriptor));
      if (descriptor == nullptr) raise(E_FAIL);
      return callByName(nullptr, nullptr, descriptor->name, token->header & 0xFF);
    }
    default: {
      ExecToken* copy = nullptr;
      check(CloneExecToken(token, &copy));
      return copy;
    }
  }
}

ExecToken* FormulaTextSource::StaticToExternal(const ExecToken* token) const {
  if (m_directory == nullptr) raise(NYX_E_NOBOOK);
  DWORD flags = token->header & kTokenPayloadMask;
  const INT book = tokenWord(token, kStRefBook);
  const WCHAR* bookName = m_directory->BookName(book);
  if (bookName == nullptr) raise(NYX_E_NOBOOK);
  const WCHAR* bookText = (flags & kRefOtherBook) != 0 ? bookName : nullptr;
  const DWORD kind = flags & kRefKindMask;
  if (kind == kRefKindName) {
    const WCHAR* name = nullptr;
    INT scope = -2;
    if (!m_directory->NameInfo(book, tokenWord(token, kStRefLastSheet), &name, &scope)) raise(NYX_E_NONAME);
    const WCHAR* sheetName = nullptr;
    if (scope == -2) {
      flags &= ~kRefHasSheet;
    } else {
      flags |= kRefHasSheet;
      sheetName = m_directory->SheetName(book, scope);
    }
    if ((flags & kRefWholeRows) != 0) return callByName(bookText, sheetName, name, flags);
    TokenHold made;
    check(CreateFxRefToken(flags, &made.token));
    setTokenText(made.token, kFxRefBookName, bookText);
    setTokenText(made.token, kFxRefBeginSheet, sheetName);
    setTokenText(made.token, kFxRefEndSheet, name);
    for (size_t offset : {kFxRefFirstRow, kFxRefLastRow, kFxRefFirstColumn, kFxRefLastColumn})
      setTokenWord(made.token, offset, -1);
    return made.release();
  }
  if (kind != kRefKindCell && kind != kRefKindArea) raise(NYX_E_TOKEN_KIND);
  TokenHold made;
  check(CreateFxRefToken(flags, &made.token));
  setTokenText(made.token, kFxRefBookName, bookText);
  if ((flags & kRefHasSheet) != 0) {
    const INT first = tokenWord(token, kStRefFirstSheet);
    if (kind == kRefKindCell) {
      if (first != -1) setTokenText(made.token, kFxRefBeginSheet, m_directory->SheetName(book, first));
    } else if (first != -1) {
      const INT last = tokenWord(token, kStRefLastSheet);
      setTokenText(made.token, kFxRefBeginSheet, m_directory->SheetName(book, first));
      setTokenText(made.token, kFxRefEndSheet, last == -1 ? u"#REF" : m_directory->SheetName(book, last));
    }
  }
  setTokenWord(made.token, kFxRefFirstRow, tokenWord(token, kStRefFirstRow));
  setTokenWord(made.token, kFxRefLastRow, tokenWord(token, kStRefLastRow));
  setTokenWord(made.token, kFxRefFirstColumn, tokenWord(token, kStRefFirstColumn));
  setTokenWord(made.token, kFxRefLastColumn, tokenWord(token, kStRefLastColumn));
  return made.release();
}

INT FirstUnqualifiedSheet(IExecTokenVector* tokens) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  LONG count = 0;
  check(tokens->GetCount(&count));
  INT seen = -2;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    check(tokens->GetToken(i, &token));
    if (token == nullptr || tokenType(token) != kTokenTypeStRef || (token->header & kRefHasSheet) != 0) continue;
    seen = tokenWord(token, kStRefFirstSheet);
    if (seen >= 0) return seen;
  }
  return seen;
}

std::u16string FormulaText(ReferenceDirectory* directory, IExecTokenVector* tokens, const FormulaContext& context) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  Held<FormulaTextSource> source{createCounted<FormulaTextSource>()};
  source.object->Bind(directory, context);
  Held<IExecTokenVector> prepared{source.object->PrepareForText(tokens)};
  check(nyxcore::DecompileFormula(prepared.object, CompilerFlags(context), source.object));
  return source.object->text();
}

std::u16string RangeListText(ReferenceDirectory* directory, IExecTokenVector* tokens, const FormulaContext& context,
                             INT* sheet) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  if (sheet != nullptr) *sheet = FirstUnqualifiedSheet(tokens);
  Held<FormulaTextSource> source{createCounted<FormulaTextSource>()};
  source.object->Bind(directory, context);
  Held<IExecTokenVector> prepared{source.object->PrepareForText(tokens)};
  BSTR text = nullptr;
  HRESULT hr = nyxcore::DeCompileRange(prepared.object, CompilerFlags(context), &text);
  std::u16string result = text != nullptr ? std::u16string(text) : std::u16string();
  SysFreeString(text);
  check(hr);
  return result;
}

}  // namespace nyxcore
