#pragma once

// CoreApplication: the open books and one undo transaction over all of their
// data layers.
//
// Invariants:
//  1. 0 <= m_position <= m_history.size(); 0 <= m_recordPosition <=
//     m_records.size().
//  2. Every change record has one changed-books element per registered book,
//     in list order: adding or removing a book clears the whole history.
//  3. Each committed history entry is one step on every registered book's
//     data layer; every slot's steps are equal and never below m_position.
//  4. The entry just below m_position and the record just below
//     m_recordPosition belong to the same transaction, and so downwards; undo
//     and redo move both positions together.
//
// The application does not own its books (a book registers and unregisters
// itself); it owns the history, the descriptions it holds, the host and the
// function library.

#include <memory>
#include <vector>

#include "sheet/core.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_services.h"

namespace nyxcore {

class CoreBook;

// A committed (or the pending) transaction. The identity is not counted; the
// description is, and is released with the entry.
struct HistoryEntry {
  IUnknown* identity = nullptr;
  IUnknown* description = nullptr;
  ~HistoryEntry() {
    if (description != nullptr) description->Release();
  }
};

// What the books' calculation recorded during one transaction.
struct ChangeRecord {
  std::vector<INT> changedBooks;  // bit 0: the book changed; one per registered book
  std::vector<CalcItem> created;
  std::vector<CalcItem> removed;
  std::vector<CalcItem> dirty;
  CalcCtrl* controller = nullptr;  // the last RecordDirty's, not owned
};

// The list an undo hands the controller: the dirty items without the first
// occurrence of each created item, then the removed items.
std::vector<CalcItem> UndoReplayList(const ChangeRecord& record);
// The list a redo hands the controller: the dirty items. In both lists an
// item the step made and removed again is left out (nothing holds it after
// the step's commit).
std::vector<CalcItem> RedoReplayList(const ChangeRecord& record);

class CoreApplication final : public INYX_CoreApplication,
                              public CalcSettingsSource,
                              private INYX_TransactionRecorder {
 public:
  CoreApplication();
  ~CoreApplication();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Initialize() override;
  HRESULT STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE SetHost(IUnknown* host) override;
  HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) override;
  HRESULT STDMETHODCALLTYPE CreateBook(INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE GetBookCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetBook(INT index, INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE FindBookByFileName(const WCHAR* name, INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE FindBookByName(const WCHAR* name, INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE FindBookById(INT id, INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE BeginTransaction(IUnknown* identity) override;
  HRESULT STDMETHODCALLTYPE CommitTransaction(IUnknown* description) override;
  HRESULT STDMETHODCALLTYPE CancelTransaction() override;
  HRESULT STDMETHODCALLTYPE GetTopDescription(INT undoSide, IUnknown** description) override;
  HRESULT STDMETHODCALLTYPE Undo(IUnknown** identity) override;
  HRESULT STDMETHODCALLTYPE Redo(IUnknown** identity) override;
  HRESULT STDMETHODCALLTYPE ClearUndoHistory() override;
  HRESULT STDMETHODCALLTYPE SetUndoLimit(INT limit) override;
  INT STDMETHODCALLTYPE GetUndoLimit() override { return m_limit; }
  INT STDMETHODCALLTYPE GetStepCount(INT undoSide) override;
  HRESULT STDMETHODCALLTYPE GetEntry(INT undoSide, INT n, IUnknown** identity, IUnknown** description) override;
  HRESULT STDMETHODCALLTYPE SetUndoEnabled(INT enabled) override;
  INT STDMETHODCALLTYPE IsUndoEnabled() override { return m_enabled; }
  void STDMETHODCALLTYPE DestroyApplication() override;
  HRESULT STDMETHODCALLTYPE RemoveBook(INYX_CoreBook* book) override;

  // Called by CoreBook::Register; raises E_INVALIDARG for a null book and
  // NYX_E_TRANSACTIONOPEN while a transaction is open.
  void AddBook(CoreBook* book);
  // The first registered book whose file name and extension equal those of
  // name, ignoring case; null when none. No reference is added.
  CoreBook* LookupBookByFileName(const WCHAR* name) const;

  INYX_TransactionRecorder* recorder() { return this; }
  // The calculation settings object with a reference, or E_NOINTERFACE and
  // null when the application has none.
  HRESULT GetCalcSettings(INYX_CalcSettings** settings) override;
  // Keeps settings (referenced, replacing the earlier object; null drops it)
  // and hands the application to every book, which reloads its options.
  HRESULT SetCalcSettings(INYX_CalcSettings* settings);
  IUnknown* functionLibrary() const { return m_functionLibrary; }
  // Steps every registered book's slot holds (all equal, invariant 3).
  INT bookSteps(INT index) const { return m_books.at(static_cast<std::size_t>(index)).steps; }
  std::size_t recordCount() const { return m_records.size(); }
  const ChangeRecord& record(std::size_t index) const { return m_records.at(index); }

 private:
  struct BookSlot {
    CoreBook* book;
    INT steps;
  };

  // INYX_TransactionRecorder.
  void STDMETHODCALLTYPE RecordCreated(CalcItem item) override;
  void STDMETHODCALLTYPE RecordRemoved(CalcItem item) override;
  void STDMETHODCALLTYPE MarkBookChanged(INYX_CoreBook* book) override;
  INT STDMETHODCALLTYPE RecordDirty(CalcItemEnumerator* items, CalcCtrl* controller) override;

  ChangeRecord* currentRecord();
  void DropRedo();
  // Settles the books' changes made since the last step before a
  // transaction opens.
  void settlePendingChanges();
  void TrimHistory(INT n);
  void ReplayChangeRecord(const ChangeRecord& record, bool undo);
  void clearHistory();

  std::vector<std::unique_ptr<HistoryEntry>> m_history;
  INT m_position = 0;
  INT m_open = 0;
  std::vector<ChangeRecord> m_records;
  INT m_recordPosition = 0;
  INT m_limit = 32;
  INT m_enabled = 1;
  std::unique_ptr<HistoryEntry> m_pending;
  std::vector<BookSlot> m_books;
  IUnknown* m_functionLibrary = nullptr;
  IUnknown* m_host = nullptr;
  INYX_CalcSettings* m_calcSettings = nullptr;
};

}  // namespace nyxcore
