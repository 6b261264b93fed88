#include "sheet/core/external_ref_resolver.h"

#include <utility>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core/book_names.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_object.h"
#include "sheet/core/held_reference.h"
#include "sheet/core/reference_blocks.h"
#include "sheet/core/workbook_files.h"

namespace nyxcore {
namespace {

RuntimeReferenceConverter g_runtimeConverter = nullptr;

INYX_ExternalBookList* tableOf(INYX_CoreBook* book) { return GetLinkTable(book); }

void check(HRESULT hr) {
  if (FAILED(hr)) raise(hr);
}

}  // namespace

AppHost* ApplicationHostOf(INYX_CoreBook* book) {
  if (book == nullptr) return nullptr;
  Held<INYX_CoreApplication> application;
  if (FAILED(book->GetOwnerApplication(application.out())) || application.p == nullptr) return nullptr;
  Held<IUnknown> host;
  if (FAILED(application->GetHost(host.out())) || host.p == nullptr) return nullptr;
  AppHost* appHost = nullptr;
  if (FAILED(host->QueryInterface(IID_AppHost, reinterpret_cast<void**>(&appHost)))) return nullptr;
  return appHost;
}

std::u16string BaseFolderOf(INYX_CoreBook* book) {
  Held<AppHost> host(ApplicationHostOf(book));
  if (host.p == nullptr) return {};
  OwnedBstr folder;
  if (FAILED(host->GetBaseFolder(&folder.text)) || folder.text == nullptr) return {};
  return folder.text;
}

// --- ExternalRefResolver -------------------------------------------------------------

ExternalRefResolver::ExternalRefResolver(INYX_CoreBook* book, INYX_ExternalBookList* table)
    : m_book(book), m_table(table != nullptr ? table : tableOf(book)) {}

void ExternalRefResolver::SelfEntry(INYX_ExternalBook** entry, INT* index) {
  if (index != nullptr) *index = 0;
  if (entry != nullptr) {
    *entry = nullptr;
    if (m_table != nullptr) m_table->GetEntry(0, entry);
  }
}

HRESULT ExternalRefResolver::ResolveExternalBook(const WCHAR* name, INYX_ExternalBook** entry, INT* index) {
  if (entry == nullptr || index == nullptr) return E_INVALIDARG;
  *entry = nullptr;
  *index = -1;
  if (name == nullptr || name[0] == u'\0') {
    SelfEntry(entry, index);
    return S_OK;
  }
  if (m_table == nullptr) return E_UNEXPECTED;
  return guarded([&] {
    const std::u16string base = BaseFolderOf(m_book);
    // 1. An open book the name stands for.
    Held<INYX_CoreApplication> application;
    if (m_book != nullptr) m_book->GetOwnerApplication(application.out());
    Held<INYX_CoreBook> open;
    if (application.p != nullptr && FindOpenBookForReference(application.p, name, open.out(), base.c_str())) {
      const WCHAR* openName = nullptr;
      open->GetName(&openName);
      INT found = -1;
      check(m_table->FindByPath(openName, &found));
      if (found >= 0) {
        check(m_table->GetEntry(found, entry));
        *index = found;
        return S_OK;
      }
      Held<INYX_ExternalBook> live;
      check(m_table->CreateEntry(kEntryLiveBook, live.out(), open.p));
      check(m_table->Append(live.p, index));
      *entry = live.take();
      return S_OK;
    }
    // 2. A file, by its full path (or the name itself).
    OwnedBstr full;
    const WCHAR* path = MakeFullPath(name, base.c_str(), &full.text) && full.text != nullptr ? full.text : name;
    INT found = -1;
    check(m_table->FindByPath(path, &found));
    if (found >= 0) {
      check(m_table->GetEntry(found, entry));
      *index = found;
      return S_OK;
    }
    Held<INYX_ExternalBook> link;
    check(m_table->CreateEntry(kEntryCachedFile, link.out(), nullptr));
    check(link->SetPath(path));
    INT state = kLinkUnknown;
    check(link->GetLinkState(&state));
    if (state != kLinkFileMissing && state != kLinkFileOpened) return NYX_E_NOBOOK;
    check(m_table->Append(link.p, index));
    *entry = link.take();
    return S_OK;
  });
}

INT ExternalRefResolver::FindSheetIndexByName(INYX_ExternalBook* entry, const WCHAR* name) {
  if (name == nullptr || name[0] == u'\0') return -2;
  if (entry == nullptr) return -1;
  INT index = -1;
  if (SUCCEEDED(entry->FindSheet(name, &index)) && index >= 0) return index;
  INT state = kLinkUnknown;
  entry->GetLinkState(&state);
  if (state == kLinkFileMissing || state == kLinkFileOpened) {
    if (SUCCEEDED(entry->AddSheet(name, &index))) return index;
  }
  return -1;
}

// --- Names service ---------------------------------------------------------------------

void ExternalNames::GetBookDisplayName(INT index, INYX_ExternalBook** entry, std::u16string& text) {
  if (entry != nullptr) *entry = nullptr;
  if (m_table == nullptr) raise(E_UNEXPECTED);
  Held<INYX_ExternalBook> found;
  check(m_table->GetEntry(index, found.out()));
  const WCHAR* path = nullptr;
  found->GetPath(&path);
  INT state = kLinkUnknown;
  found->GetLinkState(&state);
  if (state == kLinkLive) {
    text.assign(fileNamePart(path));
  } else {
    text.assign(path != nullptr ? path : u"");
  }
  if (entry != nullptr) *entry = found.take();
}

HRESULT ExternalNames::GetSheetNameOrRef(INT sheet, INYX_ExternalBook* entry, std::u16string& text) {
  if (entry == nullptr) return E_INVALIDARG;
  if (sheet == -1) {
    text = u"#REF";
    return S_OK;
  }
  const WCHAR* name = nullptr;
  const HRESULT hr = entry->GetSheetName(sheet, &name);
  if (SUCCEEDED(hr)) text.assign(name != nullptr ? name : u"");
  return hr;
}

HRESULT ExternalNames::GetNameInfo(INT index, INYX_ExternalBook* entry, INT* scope, const WCHAR** name,
                                   DWORD* flags) {
  if (entry == nullptr) return E_INVALIDARG;
  return entry->GetNameInfo(index, scope, name, flags);
}

// --- Book-word translation -------------------------------------------------------------

void SetRuntimeReferenceConverter(RuntimeReferenceConverter converter) { g_runtimeConverter = converter; }

ExecToken* StaticReferenceOf(const ExecToken* token) {
  if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeRtRef || g_runtimeConverter == nullptr)
    return nullptr;
  return g_runtimeConverter(token);
}

namespace {

// The index in to's table of the book that from's table names at w.
INT translatedWord(INYX_CoreBook* from, INYX_CoreBook* to, INT w) {
  INYX_ExternalBookList* source = tableOf(from);
  if (source == nullptr) raise(E_UNEXPECTED);
  Held<INYX_ExternalBook> named;
  check(source->GetEntry(w, named.out()));
  const WCHAR* path = nullptr;
  check(named->GetPath(&path));
  ExternalRefResolver target(to);
  Held<INYX_ExternalBook> entry;
  INT index = -1;
  check(target.ResolveExternalBook(path, entry.out(), &index));
  return index;
}

// The translation of one token, or null when it stays as it is.
ExecToken* translated(ExecToken* token, INYX_CoreBook* from, INYX_CoreBook* to, bool open, INT b);

void translateElements(ExecToken* token, LONG count, INYX_CoreBook* from, INYX_CoreBook* to, bool open, INT b) {
  for (LONG i = 0; i < count; ++i) {
    ExecToken* element = nullptr;
    if (FAILED(GetVectorTokenElementDirect(token, i, &element)) || element == nullptr) continue;
    if (ExecToken* made = translated(element, from, to, open, b)) check(SetVectorTokenElement(token, i, made));
  }
}

ExecToken* translated(ExecToken* token, INYX_CoreBook* from, INYX_CoreBook* to, bool open, INT b) {
  const DWORD type = token->header & kTokenTypeMask;
  if (type == kTokenTypeRtRef) {
    if (g_runtimeConverter == nullptr) return nullptr;
    ExecToken* converted = g_runtimeConverter(token);
    if (converted == nullptr) return nullptr;
    SetReferenceWord(converted, kStRefBook,
                     open ? translatedWord(from, to, ReferenceWord(converted, kStRefBook)) : b);
    return converted;
  }
  if (type == kTokenTypeStRef) {
    ExecToken* copy = nullptr;
    check(CloneExecToken(token, &copy));
    SetReferenceWord(copy, kStRefBook, open ? translatedWord(from, to, ReferenceWord(copy, kStRefBook)) : b);
    return copy;
  }
  if (type == kTokenTypeVector) {
    LONG count = 0;
    GetVectorTokenCount(token, &count);
    translateElements(token, count, from, to, open, b);
  } else if (type == kTokenTypeMatrix) {
    LONG columns = 0, rows = 0;
    GetMatrixTokenBound(token, &columns, &rows);
    for (LONG r = 0; r < rows; ++r)
      for (LONG c = 0; c < columns; ++c) {
        ExecToken* element = nullptr;
        if (FAILED(GetMatrixTokenElementDirect(token, c, r, &element)) || element == nullptr) continue;
        if (ExecToken* made = translated(element, from, to, open, b)) check(SetMatrixTokenElement(token, c, r, made));
      }
  }
  return nullptr;
}

}  // namespace

void TranslateBookWords(ExecToken** token, INYX_CoreBook* from, INYX_CoreBook* to, INYX_CoreBook* holder, INT b) {
  if (token == nullptr || *token == nullptr || b == 0) return;
  INYX_ExternalBookList* table = tableOf(holder);
  Held<INYX_ExternalBook> entry;
  if (table != nullptr) table->GetEntry(b, entry.out());
  const bool open = GetLiveBook(entry.p) != nullptr && from != nullptr && to != nullptr;
  if (ExecToken* made = translated(*token, from, to, open, b)) {
    DestroyExecToken(*token);
    *token = made;
  }
}

// --- BookCallBridge ----------------------------------------------------------------------

INYX_ExternalBook* BookCallBridge::entryAt(INT index) {
  INYX_ExternalBookList* table = m_resolver.table();
  if (table == nullptr) raise(E_UNEXPECTED);
  INYX_ExternalBook* entry = nullptr;
  check(table->GetEntry(index, &entry));
  return entry;
}

HRESULT BookCallBridge::MapSheetIndex(INT, INT sheet, INT* mapped, void* mapper, UINT_PTR extra) {
  if (mapped == nullptr) raise(E_INVALIDARG);
  if (sheet < 0) {
    *mapped = sheet;
    return S_OK;
  }
  *mapped = -1;
  auto* source = static_cast<INYX_ExternalBook*>(mapper);
  auto* target = reinterpret_cast<INYX_ExternalBook*>(extra);
  if (source == nullptr || target == nullptr) raise(E_INVALIDARG);
  const WCHAR* name = nullptr;
  check(source->GetSheetName(sheet, &name));
  INT found = -1;
  if (FAILED(target->FindSheet(name, &found)) || found < 0) raise(NYX_E_LINKVALUE);
  *mapped = found;
  return S_OK;
}

HRESULT BookCallBridge::MapNameIndex(INT, INT name, INT* mapped, void*, UINT_PTR) {
  if (mapped == nullptr) raise(E_INVALIDARG);
  *mapped = name;
  return S_OK;
}

VarMgr* BookCallBridge::GetLinkedVarMgr(INT book) {
  INYX_ExternalBookList* table = m_resolver.table();
  if (table == nullptr) return nullptr;
  Held<INYX_ExternalBook> entry;
  if (FAILED(table->GetEntry(book, entry.out()))) return nullptr;
  INYX_CoreBook* live = GetLiveBook(entry.p);
  return live != nullptr ? static_cast<CoreBook*>(live)->varMgr() : nullptr;
}

INT BookCallBridge::GetBookCount() {
  INT count = 0;
  if (m_resolver.table() != nullptr) m_resolver.table()->GetCount(&count);
  return count;
}

namespace {

void contextOf(const NYXHostPosition* position, INT context[4]) {
  context[0] = 0;
  context[1] = position != nullptr ? position->sheet : 0;
  context[2] = position != nullptr ? position->row : 0;
  context[3] = position != nullptr ? position->column : 0;
}

}  // namespace

ExecToken* BookCallBridge::EvaluateBookName(INT book, INT name, const NYXHostPosition* position) {
  Held<INYX_ExternalBook> entry(entryAt(book));
  INT context[4];
  contextOf(position, context);
  ExecToken* value = nullptr;
  check(entry->GetNameValue(name, &value, context));
  try {
    TranslateBookWords(&value, GetLiveBook(entry.p), m_book, m_book, book);
  } catch (...) {
    if (value != nullptr) DestroyExecToken(value);
    throw;
  }
  return value;
}

ExecToken* BookCallBridge::CallBookFunction(INT book, INT name, IExecTokenVector* arguments,
                                            const NYXHostPosition* position) {
  if (arguments == nullptr || position == nullptr) raise(E_INVALIDARG);
  Held<INYX_ExternalBook> entry(entryAt(book));
  INYX_CoreBook* foreign = GetLiveBook(entry.p);
  LONG count = 0;
  check(arguments->GetCount(&count));
  // The arguments travel as one vector token (none without arguments).
  ExecToken* copy = nullptr;
  if (count > 0) check(CreateVectorToken(count, &copy));
  ExecToken* result = nullptr;
  try {
    for (LONG i = 0; i < count; ++i) {
      ExecToken* argument = nullptr;
      check(arguments->GetToken(i, &argument));
      if (argument == nullptr) continue;
      ExecToken* element = nullptr;
      check(CloneExecToken(argument, &element));
      check(SetVectorTokenElement(copy, i, element));
    }
    // Arguments go out in the foreign book's numbering.
    for (LONG i = 0; i < count && foreign != nullptr; ++i) {
      ExecToken* element = nullptr;
      if (FAILED(GetVectorTokenElementDirect(copy, i, &element)) || element == nullptr) continue;
      ExecToken* moved = element;
      if ((element->header & kTokenTypeMask) == kTokenTypeStRef || (element->header & kTokenTypeMask) == kTokenTypeRtRef) {
        ExecToken* made = nullptr;
        check(CloneExecToken(element, &made));
        TranslateBookWords(&made, m_book, foreign, m_book, book);
        moved = made;
        check(SetVectorTokenElement(copy, i, moved));
      }
    }
    INT context[4];
    contextOf(position, context);
    check(entry->CallFunction(name, copy, &result, context));
    TranslateBookWords(&result, foreign, m_book, m_book, book);
  } catch (...) {
    if (result != nullptr) DestroyExecToken(result);
    if (copy != nullptr) DestroyExecToken(copy);
    throw;
  }
  if (copy != nullptr) DestroyExecToken(copy);
  return result;
}

}  // namespace nyxcore
