#include "sheet/core/core_application.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "office/data_layer.h"
#include "sheet/core/book_names.h"
#include "sheet/core/core_book.h"
#include "sheet/core/external_books.h"
#include "sheet/core/core_object.h"
#include "sheet/core/formula_bindings.h"

namespace nyxcore {
// One pass: an item created k times drops its first k occurrences, as k
// erasures of the first occurrence would, in linear time for large
// transactions.
namespace {

// The items the step both made and removed: no state on either side of the
// step holds them (the commit freed them), so no replay may hand them on.
std::unordered_set<CalcItem> MadeAndRemoved(const ChangeRecord& record) {
  std::unordered_set<CalcItem> gone;
  if (record.removed.empty() || record.created.empty()) return gone;
  const std::unordered_set<CalcItem> created(record.created.begin(), record.created.end());
  for (CalcItem item : record.removed)
    if (created.count(item) != 0) gone.insert(item);
  return gone;
}

}  // namespace

std::vector<CalcItem> UndoReplayList(const ChangeRecord& record) {
  const std::unordered_set<CalcItem> gone = MadeAndRemoved(record);
  std::unordered_map<CalcItem, std::size_t> skip;
  skip.reserve(record.created.size());
  for (CalcItem created : record.created) ++skip[created];
  std::vector<CalcItem> list;
  list.reserve(record.dirty.size() + record.removed.size());
  for (CalcItem item : record.dirty) {
    if (gone.count(item) != 0) continue;
    auto found = skip.find(item);
    if (found != skip.end() && found->second > 0) {
      --found->second;
      continue;
    }
    list.push_back(item);
  }
  for (CalcItem item : record.removed)
    if (gone.count(item) == 0) list.push_back(item);
  return list;
}

std::vector<CalcItem> RedoReplayList(const ChangeRecord& record) {
  const std::unordered_set<CalcItem> gone = MadeAndRemoved(record);
  if (gone.empty()) return record.dirty;
  std::vector<CalcItem> list;
  list.reserve(record.dirty.size());
  for (CalcItem item : record.dirty)
    if (gone.count(item) == 0) list.push_back(item);
  return list;
}

CoreApplication::CoreApplication() { m_history.reserve(static_cast<std::size_t>(m_limit)); }

CoreApplication::~CoreApplication() { DestroyApplication(); }

// Entries left without Shutdown are destroyed here too: their descriptions
// would otherwise never be released.
void STDMETHODCALLTYPE CoreApplication::DestroyApplication() {
  m_pending.reset();
  m_history.clear();
  m_records.clear();
  m_books.clear();
  m_position = m_recordPosition = 0;
}

HRESULT CoreApplication::QueryInterface(REFIID iid, void** out) {
  return queryOne(static_cast<INYX_CoreApplication*>(this), IID_INYX_CoreApplication, iid, out);
}
ULONG CoreApplication::AddRef() { return addRefCounted(this); }
ULONG CoreApplication::Release() { return releaseCounted(this); }

HRESULT CoreApplication::Initialize() {
  void* library = nullptr;
  // The binding's result does not matter: books work without a library.
  (void)CreateFunctionLibrary(&library);
  if (library != nullptr) {
    if (m_functionLibrary != nullptr) m_functionLibrary->Release();
    m_functionLibrary = static_cast<IUnknown*>(library);
  }
  return S_OK;
}

HRESULT CoreApplication::Shutdown() {
  ClearUndoHistory();
  if (m_host != nullptr) m_host->Release();
  if (m_functionLibrary != nullptr) m_functionLibrary->Release();
  m_host = m_functionLibrary = nullptr;
  if (m_calcSettings != nullptr) m_calcSettings->Release();
  m_calcSettings = nullptr;
  return S_OK;
}

HRESULT CoreApplication::GetCalcSettings(INYX_CalcSettings** settings) {
  if (settings == nullptr) return E_INVALIDARG;
  *settings = withReference(m_calcSettings);
  return m_calcSettings != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT CoreApplication::SetCalcSettings(INYX_CalcSettings* settings) {
  INYX_CalcSettings* old = m_calcSettings;
  m_calcSettings = withReference(settings);
  if (old != nullptr) old->Release();
  for (const BookSlot& slot : m_books) slot.book->NotifyHostChanged(this);
  return S_OK;
}

HRESULT CoreApplication::SetHost(IUnknown* host) {
  if (m_host != nullptr) m_host->Release();
  m_host = withReference(host);
  for (const BookSlot& slot : m_books) slot.book->NotifyHostChanged(this);
  return S_OK;
}

HRESULT CoreApplication::GetHost(IUnknown** host) {
  if (host == nullptr) return E_INVALIDARG;
  *host = withReference(m_host);
  return m_host != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT CoreApplication::CreateBook(INYX_CoreBook** book) {
  return guarded([&] {
    if (book == nullptr) raise(E_INVALIDARG);
    *book = CreateCoreBook(this);
    return S_OK;
  });
}

HRESULT CoreApplication::GetBookCount(INT* count) {
  return guarded([&] {
    if (count == nullptr) raise(E_INVALIDARG);
    *count = static_cast<INT>(m_books.size());
    return S_OK;
  });
}

HRESULT CoreApplication::GetBook(INT index, INYX_CoreBook** book) {
  return guarded([&] {
    if (book == nullptr) raise(E_INVALIDARG);
    *book = nullptr;
    if (index < 0 || index >= static_cast<INT>(m_books.size())) raise(NYX_E_OUTOFRANGE);
    *book = withReference(m_books[static_cast<std::size_t>(index)].book);
    return S_OK;
  });
}

CoreBook* CoreApplication::LookupBookByFileName(const WCHAR* name) const {
  if (name == nullptr) raise(E_INVALIDARG);
  std::u16string_view wanted = fileNamePart(name);
  for (const BookSlot& slot : m_books) {
    const WCHAR* own = slot.book->bookName();
    if (own[0] == u'\0') continue;
    if (compareNamesNoCase(fileNamePart(own), wanted) == 0) return slot.book;
  }
  return nullptr;
}

HRESULT CoreApplication::FindBookByFileName(const WCHAR* name, INYX_CoreBook** book) {
  return guarded([&] {
    if (book == nullptr || name == nullptr) raise(E_INVALIDARG);
    *book = withReference(LookupBookByFileName(name));
    return *book != nullptr ? S_OK : NYX_E_NOTFOUND;
  });
}

HRESULT CoreApplication::FindBookByName(const WCHAR* name, INYX_CoreBook** book) {
  if (book != nullptr) *book = nullptr;
  if (name == nullptr || book == nullptr) return E_INVALIDARG;
  for (const BookSlot& slot : m_books) {
    const WCHAR* own = slot.book->bookName();
    if (own[0] == u'\0') continue;
    if (CompareNamesNoCase(own, name) == 0) {
      *book = withReference(slot.book);
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT CoreApplication::FindBookById(INT id, INYX_CoreBook** book) {
  if (id == -1 || book == nullptr) return E_INVALIDARG;
  *book = nullptr;
  for (const BookSlot& slot : m_books)
    if (slot.book->bookId() == id) {
      *book = withReference(slot.book);
      return S_OK;
    }
  return E_FAIL;
}

// --- Transactions ------------------------------------------------------------

HRESULT CoreApplication::BeginTransaction(IUnknown* identity) {
  return guarded([&] {
    if (m_enabled == 0) return S_OK;
    if (identity == nullptr) raise(E_INVALIDARG);
    if (m_open != 0) raise(NYX_E_TRANSACTIONOPEN);
    settlePendingChanges();
    ChangeRecord record;
    record.changedBooks.assign(m_books.size(), 0);
    auto pending = std::make_unique<HistoryEntry>();
    pending->identity = identity;
    m_records.insert(m_records.begin() + m_recordPosition, std::move(record));
    ++m_recordPosition;
    m_pending = std::move(pending);
    m_open = 1;
    return S_OK;
  });
}

HRESULT CoreApplication::CommitTransaction(IUnknown* description) {
  if (m_enabled == 0) return S_FALSE;
  if (m_open == 0) return NYX_E_NOTRANSACTION;
  m_open = 0;
  if (m_books.empty()) {
    m_pending.reset();
    return S_OK;
  }
  for (BookSlot& slot : m_books) {
    slot.book->dataLayer()->CommitStep(QMX_COMMIT);
    slot.steps = std::max(slot.steps, 0) + 1;
  }
  DropRedo();
  m_pending->description = withReference(description);
  m_history.push_back(std::move(m_pending));
  ++m_position;
  if (static_cast<INT>(m_history.size()) > m_limit) TrimHistory(m_limit);
  return S_OK;
}

HRESULT CoreApplication::CancelTransaction() {
  if (m_enabled == 0) return S_FALSE;
  if (m_open == 0) return NYX_E_NOTRANSACTION;
  m_open = 0;
  m_pending.reset();
  if (m_recordPosition > 0) {
    m_records.erase(m_records.begin() + (m_recordPosition - 1));
    --m_recordPosition;
  }
  for (const BookSlot& slot : m_books) slot.book->dataLayer()->CommitStep(QMX_COMMIT_ROLLBACK);
  return S_OK;
}

HRESULT CoreApplication::GetTopDescription(INT undoSide, IUnknown** description) {
  if (description == nullptr) return E_INVALIDARG;
  *description = nullptr;
  INT index = undoSide != 0 ? m_position - 1 : m_position;
  if (index >= 0 && index < static_cast<INT>(m_history.size()))
    *description = withReference(m_history[static_cast<std::size_t>(index)]->description);
  return S_OK;
}

HRESULT CoreApplication::Undo(IUnknown** identity) {
  if (m_enabled == 0) return S_FALSE;
  if (m_position < 1) return E_INVALIDARG;
  if (m_open != 0) return NYX_E_TRANSACTIONOPEN;
  for (BookSlot& slot : m_books) {
    if (slot.steps > 0) slot.book->dataLayer()->Step(-1);
    --slot.steps;
  }
  if (identity != nullptr) *identity = withReference(m_history[static_cast<std::size_t>(m_position - 1)]->identity);
  --m_position;
  if (m_recordPosition > 0) {
    ReplayChangeRecord(m_records[static_cast<std::size_t>(m_recordPosition - 1)], true);
    --m_recordPosition;
  }
  return S_OK;
}

HRESULT CoreApplication::Redo(IUnknown** identity) {
  if (m_enabled == 0) return S_FALSE;
  if (m_position == static_cast<INT>(m_history.size())) return E_INVALIDARG;
  if (m_open != 0) return NYX_E_TRANSACTIONOPEN;
  for (BookSlot& slot : m_books) {
    ++slot.steps;
    if (slot.steps > 0) slot.book->dataLayer()->Step(1);
  }
  if (identity != nullptr) *identity = withReference(m_history[static_cast<std::size_t>(m_position)]->identity);
  ++m_position;
  if (m_recordPosition < static_cast<INT>(m_records.size())) {
    ReplayChangeRecord(m_records[static_cast<std::size_t>(m_recordPosition)], false);
    ++m_recordPosition;
  }
  return S_OK;
}

void CoreApplication::ReplayChangeRecord(const ChangeRecord& record, bool undo) {
  for (std::size_t i = 0; i < m_books.size() && i < record.changedBooks.size(); ++i)
    if ((record.changedBooks[i] & 1) != 0) m_books[i].book->MarkChangedQuietly();
  if (record.controller == nullptr) return;
  if (undo)
    record.controller->QueueAll(UndoReplayList(record));
  else
    record.controller->QueueAll(RedoReplayList(record));
}

// Changes made outside a transaction would otherwise join the next step,
// whose record knows nothing of what they made: undoing the step would take
// their variables away while its replay still named what the step removed
// of them. They join the step before instead (or become the base state),
// and a redo side, which the data layer then drops, goes here too.
void CoreApplication::settlePendingChanges() {
  bool pending = false;
  for (const BookSlot& slot : m_books) pending = pending || slot.book->dataLayer()->HasPendingChanges() != FALSE;
  if (!pending) return;
  if (m_position < static_cast<INT>(m_history.size())) DropRedo();
  for (const BookSlot& slot : m_books) {
    IQDataLayer* layer = slot.book->dataLayer();
    if (layer->HasPendingChanges() == FALSE) continue;
    const HRESULT settled = layer->CommitStep(slot.steps > 0 ? QMX_COMMIT_JOIN : QMX_COMMIT);
    if (FAILED(settled)) raise(settled);
  }
}

void CoreApplication::DropRedo() {
  m_history.erase(m_history.begin() + m_position, m_history.end());
  m_records.erase(m_records.begin() + m_recordPosition, m_records.end());
}

void CoreApplication::TrimHistory(INT n) {
  INT drop = static_cast<INT>(m_history.size()) - n;
  if (drop <= 0) return;
  for (BookSlot& slot : m_books)
    if (slot.steps > n) {
      slot.book->dataLayer()->SetOption(QMX_OPTION_UNDO_LIMIT, static_cast<DWORD>(n + 1));
      slot.steps = n;
    }
  m_history.erase(m_history.begin(), m_history.begin() + drop);
  m_position -= std::min(drop, m_position);
}

void CoreApplication::clearHistory() {
  for (BookSlot& slot : m_books) {
    slot.book->dataLayer()->CommitStep(QMX_COMMIT_FORGET);
    slot.steps = 0;
  }
  m_history.clear();
  m_position = 0;
  m_records.clear();
  m_recordPosition = 0;
}

HRESULT CoreApplication::ClearUndoHistory() {
  clearHistory();
  return S_OK;
}

HRESULT CoreApplication::SetUndoLimit(INT limit) {
  if (limit < 0) return E_INVALIDARG;
  if (limit < m_limit) {
    if (static_cast<INT>(m_history.size()) > limit) TrimHistory(limit);
  } else if (m_limit == 0 && limit > 0) {
    for (const BookSlot& slot : m_books) slot.book->dataLayer()->CommitStep(QMX_COMMIT_FORGET);
  }
  m_limit = limit;
  m_history.reserve(static_cast<std::size_t>(limit));
  return S_OK;
}

INT CoreApplication::GetStepCount(INT undoSide) {
  return undoSide != 0 ? m_position : static_cast<INT>(m_history.size()) - m_position;
}

HRESULT CoreApplication::GetEntry(INT undoSide, INT n, IUnknown** identity, IUnknown** description) {
  if (identity != nullptr) *identity = nullptr;
  if (description != nullptr) *description = nullptr;
  if (n < 1 || n > static_cast<INT>(m_history.size())) return E_INVALIDARG;
  INT index = undoSide != 0 ? m_position - n : m_position + n - 1;
  if (index < 0 || index >= static_cast<INT>(m_history.size())) return NYX_E_OUTOFRANGE;
  const HistoryEntry& entry = *m_history[static_cast<std::size_t>(index)];
  if (identity != nullptr) *identity = withReference(entry.identity);
  if (description != nullptr) *description = withReference(entry.description);
  return S_OK;
}

HRESULT CoreApplication::SetUndoEnabled(INT enabled) {
  m_enabled = enabled;
  return S_OK;
}

// --- Books ---------------------------------------------------------------------

void CoreApplication::AddBook(CoreBook* book) {
  if (book == nullptr) raise(E_INVALIDARG);
  if (m_open != 0) raise(NYX_E_TRANSACTIONOPEN);
  clearHistory();
  // Each book's table takes the other as a live link where it names it.
  for (const BookSlot& slot : m_books) {
    LinkOpenedBook(slot.book, book);
    LinkOpenedBook(book, slot.book);
  }
  m_books.push_back({book, 0});
  book->dataLayer()->SetOption(QMX_OPTION_UNDO_LIMIT, static_cast<DWORD>(m_limit + 1));
  book->dataLayer()->CommitStep(QMX_COMMIT_FORGET);
}

HRESULT CoreApplication::RemoveBook(INYX_CoreBook* book) {
  if (book == nullptr) return E_INVALIDARG;
  if (m_open != 0) return NYX_E_TRANSACTIONOPEN;
  auto found = std::find_if(m_books.begin(), m_books.end(),
                            [&](const BookSlot& slot) { return static_cast<INYX_CoreBook*>(slot.book) == book; });
  if (found == m_books.end()) return E_INVALIDARG;
  m_books.erase(found);
  // The remaining books' live links to it become file links.
  CoreBook* removed = static_cast<CoreBook*>(book);
  for (const BookSlot& slot : m_books) UnlinkClosedBook(slot.book, removed);
  clearHistory();
  return S_OK;
}

// --- Recorder ------------------------------------------------------------------

ChangeRecord* CoreApplication::currentRecord() {
  if (m_open == 0 || m_recordPosition < 1 || m_recordPosition > static_cast<INT>(m_records.size())) return nullptr;
  return &m_records[static_cast<std::size_t>(m_recordPosition - 1)];
}

void CoreApplication::RecordCreated(CalcItem item) {
  if (ChangeRecord* record = currentRecord()) record->created.push_back(item);
}

void CoreApplication::RecordRemoved(CalcItem item) {
  if (ChangeRecord* record = currentRecord()) record->removed.push_back(item);
}

void CoreApplication::MarkBookChanged(INYX_CoreBook* book) {
  ChangeRecord* record = currentRecord();
  if (record == nullptr) return;
  for (std::size_t i = 0; i < m_books.size() && i < record->changedBooks.size(); ++i)
    if (static_cast<INYX_CoreBook*>(m_books[i].book) == book) record->changedBooks[i] |= 1;
}

INT CoreApplication::RecordDirty(CalcItemEnumerator* items, CalcCtrl* controller) {
  if (items == nullptr) return 0;
  if (ChangeRecord* record = currentRecord()) {
    for (; items->IsValid() != 0; items->Next()) record->dirty.push_back(items->Current());
    record->controller = controller;
  }
  return items->Delete();
}

}  // namespace nyxcore
