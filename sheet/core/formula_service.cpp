#include "sheet/core/formula_service.h"

#include "sheet/core/book_tables.h"
#include "sheet/core/core_book.h"
#include "sheet/core/external_ref_resolver.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/formula_text.h"

namespace nyxcore {
namespace {

bool hasText(const WCHAR* text) { return text != nullptr && text[0] != 0; }

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool sameText(const WCHAR* a, const WCHAR* b) {
  for (; *a != 0 && *b != 0; ++a, ++b)
    if (folded(*a) != folded(*b)) return false;
  return *a == 0 && *b == 0;
}

// The file part of a path: after the last "/" or "\".
const WCHAR* fileName(const WCHAR* path) {
  const WCHAR* last = path;
  for (const WCHAR* p = path; *p != 0; ++p)
    if (*p == u'/' || *p == u'\\') last = p + 1;
  return last;
}






}  // namespace

// --- BookReferenceDirectory -----------------------------------------------------------

INYX_ExternalBook* BookReferenceDirectory::entry(INT book) {
  Held<INYX_ExternalBookList> list;
  if (FAILED(m_book->GetExternalBookList(&list.object)) || list.object == nullptr) return nullptr;
  INYX_ExternalBook* found = nullptr;
  if (FAILED(list.object->GetEntry(book, &found))) return nullptr;
  return found;
}

INT BookReferenceDirectory::FindBook(const WCHAR* name) {
  if (!hasText(name)) return 0;
  const WCHAR* own = nullptr;
  if (SUCCEEDED(m_book->GetName(&own)) && own != nullptr && (sameText(own, name) || sameText(fileName(own), name)))
    return 0;
  Held<INYX_ExternalBookList> list;
  if (FAILED(m_book->GetExternalBookList(&list.object)) || list.object == nullptr) return -1;
  INT count = 0;
  list.object->GetCount(&count);
  for (INT i = 1; i < count; ++i) {
    Held<INYX_ExternalBook> link;
    if (FAILED(list.object->GetEntry(i, &link.object)) || link.object == nullptr) continue;
    const WCHAR* path = nullptr;
    if (FAILED(link.object->GetPath(&path)) || path == nullptr) continue;
    if (sameText(path, name) || sameText(fileName(path), name)) return i;
  }
  // A book the table does not hold yet gets its entry: a live link to an
  // open book of that name, else a link to the file.
  Held<INYX_ExternalBook> added;
  INT index = -1;
  if (FAILED(ExternalRefResolver(m_book, list.object).ResolveExternalBook(name, &added.object, &index))) return -1;
  return index;
}

INT BookReferenceDirectory::FindSheet(INT book, const WCHAR* name) {
  if (!hasText(name)) return -1;
  INT index = -1;
  if (book == 0) {
    if (FAILED(m_book->FindSheetByName(name, &index)) || index < 0) return -1;
    Held<INYX_CoreSheet> sheet;
    INT id = -1;
    if (FAILED(m_book->GetSheet(index, &sheet.object)) || FAILED(sheet.object->GetSheetId(&id))) return -1;
    return id;
  }
  Held<INYX_ExternalBook> link;
  link.object = entry(book);
  if (link.object == nullptr || FAILED(link.object->FindSheet(name, &index))) return -1;
  return index;
}

INT BookReferenceDirectory::FindName(INT book, INT sheet, const WCHAR* name, bool callable) {
  (void)callable;
  if (!hasText(name)) return -1;
  if (book == 0) {
    if (m_names == nullptr) return -1;
    try {
      return m_names->Find(sheet, name, 0);
    } catch (const nyx_exception&) {
      return -1;
    }
  }
  Held<INYX_ExternalBook> link;
  link.object = entry(book);
  INT index = -1;
  if (link.object == nullptr || FAILED(link.object->FindName(sheet, name, 0, &index, 0))) return -1;
  return index;
}

HRESULT BookReferenceDirectory::CheckCallName(INT book, const WCHAR*, const WCHAR* sheetText, const WCHAR* name,
                                              const NYXCallDescription** description) {
  INT sheet = hasText(sheetText) ? FindSheet(book, sheetText) : -2;
  if (sheet == -1 || FindName(book, sheet, name, true) < 0) return NYX_E_NONAME;
  *description = AnyCallDescription();
  return S_OK;
}

const WCHAR* BookReferenceDirectory::BookName(INT book) {
  Held<INYX_ExternalBook> link;
  link.object = entry(book);
  const WCHAR* path = nullptr;
  if (link.object == nullptr || FAILED(link.object->GetPath(&path))) return nullptr;
  return path;
}

const WCHAR* BookReferenceDirectory::SheetName(INT book, INT sheet) {
  const WCHAR* name = nullptr;
  if (book != 0) {
    Held<INYX_ExternalBook> link;
    link.object = entry(book);
    if (link.object == nullptr || FAILED(link.object->GetSheetName(sheet, &name))) return nullptr;
    return name;
  }
  INT index = -1;
  if (FAILED(m_book->FindSheetById(sheet, &index)) || index < 0) return nullptr;
  Held<INYX_CoreSheet> found;
  if (FAILED(m_book->GetSheet(index, &found.object)) || FAILED(found.object->GetName(&name))) return nullptr;
  return name;
}

bool BookReferenceDirectory::NameInfo(INT book, INT id, const WCHAR** text, INT* sheet) {
  if (book != 0) {
    Held<INYX_ExternalBook> link;
    link.object = entry(book);
    DWORD flags = 0;
    return link.object != nullptr && SUCCEEDED(link.object->GetNameInfo(id, sheet, text, &flags)) && *text != nullptr;
  }
  if (m_names == nullptr) return false;
  NameEntry found;
  try {
    if (!m_names->Entry(id, &found) || found.name == nullptr) return false;
  } catch (const nyx_exception&) {
    return false;
  }
  *text = found.name;
  *sheet = found.scope;
  return true;
}

// --- BookFormulaService ------------------------------------------------------------------

BookFormulaService::BookFormulaService(const BookCalcArgs& args)
    : m_application(args.application), m_directory(args.book, nullptr), m_compiler(&m_directory, 0) {
  if (args.book == nullptr) raise(E_INVALIDARG);
  if (args.functionLibrary != nullptr)
    args.functionLibrary->QueryInterface(IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&m_functions));
  m_directory = BookReferenceDirectory(args.book, m_functions);
  if (args.tables != nullptr) m_directory.SetNames(args.tables->names);
}

BookFormulaService::~BookFormulaService() {
  if (m_functions != nullptr) m_functions->Release();
}

FormulaContext BookFormulaService::contextOf(const INT* context) {
  if (context == nullptr) raise(E_INVALIDARG);
  return FormulaContext{static_cast<DWORD>(context[0]), context[1], context[2], context[3]};
}

IExecTokenVector* BookFormulaService::CompileReferences(const WCHAR* text, const INT* context) {
  if (text == nullptr) raise(E_INVALIDARG);
  return m_compiler.CompileRangeList(text, contextOf(context));
}

// The compiler writes the list with books and sheets by text.
BSTR BookFormulaService::ReferencesText(IExecTokenVector* tokens, const INT* context, DWORD flags) {
  (void)flags;
  const std::u16string text =
      RangeListText(&m_directory, tokens, m_compiler.Normalise(contextOf(context)), nullptr);
  BSTR copy = SysAllocString(text.c_str());
  if (copy == nullptr) raise(E_OUTOFMEMORY);
  return copy;
}

void BookFormulaService::SplitName(const WCHAR* text, INT* scope, BSTR* name) {
  if (text == nullptr || scope == nullptr || name == nullptr) raise(E_INVALIDARG);
  *scope = -2;
  *name = nullptr;
  Held<IExecTokenVector> list;
  check(CreateExecTokenVector(kTokenListOwning, &list.object));
  check(nyxcore::CompileRange(text, kFormulaFlagNamesInRanges, list.object));
  LONG count = 0;
  check(list.object->GetCount(&count));
  ExecToken* token = nullptr;
  if (count != 1 || FAILED(list.object->GetToken(0, &token)) || token == nullptr ||
      tokenType(token) != kTokenTypeFxRef || (token->header & kRefKindMask) != kRefKindName)
    raise(E_FAIL);
  const WCHAR* bare = tokenText(token, kFxRefEndSheet);
  if (!hasText(bare)) raise(E_FAIL);
  const WCHAR* sheet = tokenText(token, kFxRefBeginSheet);
  INT id = -2;
  if (hasText(sheet)) {
    id = m_directory.FindSheet(0, sheet);
    if (id < 0) raise(NYX_E_NOSHEET);
  }
  BSTR copy = SysAllocString(bare);
  if (copy == nullptr) raise(E_OUTOFMEMORY);
  *scope = id;
  *name = copy;
}

BSTR BookFormulaService::ComposeName(INT scope, const WCHAR* name) {
  if (name == nullptr) raise(E_INVALIDARG);
  Held<IExecTokenVector> list;
  check(CreateExecTokenVector(kTokenListOwning, &list.object));
  TokenHold made;
  DWORD flags = kRefKindName;
  const WCHAR* sheet = nullptr;
  if (scope != -2) {
    sheet = m_directory.SheetName(0, scope);
    if (sheet == nullptr) raise(NYX_E_NOSHEET);
    flags |= kRefHasSheet;
  }
  check(CreateFxRefToken(flags, &made.token));
  setTokenText(made.token, kFxRefBeginSheet, sheet);
  setTokenText(made.token, kFxRefEndSheet, name);
  check(list.object->AppendToken(made.token));
  made.token = nullptr;
  BSTR text = nullptr;
  check(nyxcore::DeCompileRange(list.object, kFormulaFlagNamesInRanges, &text));
  return text;
}

INT BookFormulaService::IsValidSheetName(const WCHAR* text) { return IsValidSheetNameBinding(text) ? 1 : 0; }

}  // namespace nyxcore
