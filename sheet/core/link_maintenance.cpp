#include "sheet/core/link_maintenance.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sheet/automation.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_object.h"
#include "sheet/core/held_reference.h"
#include "sheet/core/external_books.h"
#include "sheet/core/external_ref_resolver.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/reference_blocks.h"
#include "sheet/core/workbook_files.h"

namespace nyxcore {
namespace {

// A scoped lock on an entry: Lock when made, Unlock and Release when it goes.
class LockedLink {
 public:
  explicit LockedLink(INYX_ExternalBook* entry) : m_entry(entry) {
    m_entry->AddRef();
    m_locked = m_entry->Lock();
  }
  ~LockedLink() {
    m_entry->Unlock();
    m_entry->Release();
  }
  LockedLink(const LockedLink&) = delete;
  LockedLink& operator=(const LockedLink&) = delete;
  HRESULT result() const { return m_locked; }
  INYX_ExternalBook* entry() const { return m_entry; }

 private:
  INYX_ExternalBook* m_entry;
  HRESULT m_locked;
};

// One table index taking part in a run: its state and the sheets that matter.
struct LinkRecord {
  INT state = kLinkUnknown;
  std::set<INT> sheets;
};

// The tokens of a formula content, in order (borrowed).
std::vector<ExecToken*> tokensOf(IExecTokenVector* tokens) {
  std::vector<ExecToken*> out;
  LONG count = 0;
  if (tokens == nullptr || FAILED(tokens->GetCount(&count))) return out;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (SUCCEEDED(tokens->GetToken(i, &token)) && token != nullptr) out.push_back(token);
  }
  return out;
}

// A visitor of a book's formula cells; derived classes see each formula's
// tokens.
// Calls f with each token of the vector, a bound reference in its static form.
template <class F>
void forStaticTokens(IExecTokenVector* tokens, F&& f) {
  for (ExecToken* token : tokensOf(tokens)) {
    std::unique_ptr<ExecToken, HRESULT (*)(ExecToken*)> plain(StaticReferenceOf(token), DestroyExecToken);
    f(plain != nullptr ? plain.get() : token);
  }
}

class FormulaVisitor : public INYX_BookVisitor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_INYX_BookVisitor) {
      *out = static_cast<INYX_BookVisitor*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Visit(INT, INT sheet, INT row, INT column, IUnknown* formula) override {
    return guarded([&] {
      forStaticTokens(FormulaTokensOf(formula), [&](const ExecToken* token) { visitToken(token, sheet, row, column); });
      return S_OK;
    });
  }

 protected:
  ~FormulaVisitor() = default;
  virtual void visitToken(const ExecToken* token, INT sheet, INT row, INT column) = 0;
};

// Copies the closing book's values of the cells a formula names through the
// closing book's table index into the new cached link.
class CopyVisitor final : public FormulaVisitor {
 public:
  CopyVisitor(CoreBook* closing, INYX_BookOps* operations, INYX_ExternalBook* live, INT index,
              INYX_ExternalBook* cached)
      : m_closing(closing), m_operations(operations), m_live(live), m_index(index), m_cached(cached) {}
  NYXCORE_COUNTED_UNKNOWN(CopyVisitor)

 private:
  void visitToken(const ExecToken* token, INT, INT, INT) override {
    ReferenceBlock block;
    if (!ReferenceBlockOf(token, &block) || block.book != m_index) return;
    for (INT sheet = block.firstSheet; sheet <= block.lastSheet; ++sheet) {
      CellSpan span;
      if (!BoundedSpan(block, m_live, sheet, &span)) continue;
      for (INT row = span.firstRow; row <= span.lastRow; ++row)
        for (INT column = span.firstColumn; column <= span.lastColumn; ++column) {
          ExecToken* value = nullptr;
          if (FAILED(m_operations->GetCellValue(sheet, row, column, &value))) continue;
          m_cached->SetCellValue(sheet, row, column, value);
        }
    }
  }

  [[maybe_unused]] CoreBook* m_closing;
  INYX_BookOps* m_operations;
  INYX_ExternalBook* m_live;
  INT m_index;
  INYX_ExternalBook* m_cached;
};

// Refreshes the defined names of one entry that the book's formulas use.
class NameVisitor final : public FormulaVisitor {
 public:
  NameVisitor(INYX_ExternalBook* entry, INT index) : m_entry(entry), m_index(index) {}
  NYXCORE_COUNTED_UNKNOWN(NameVisitor)

 private:
  void visitToken(const ExecToken* token, INT sheet, INT row, INT column) override {
    if (StaticReferenceKind(token) != kReferenceName || (token->header & 0xF) == 0) return;
    if (ReferenceWord(token, kStRefBook) != m_index) return;
    const INT context[4] = {0, sheet, row, column};
    ExecToken* value = nullptr;
    if (SUCCEEDED(m_entry->GetNameValue(ReferenceWord(token, kStRefLastSheet), &value, context)) && value != nullptr)
      DestroyExecToken(value);
  }

  INYX_ExternalBook* m_entry;
  INT m_index;
};

// One run of link upkeep over a book's table (steps shared by UpdateLinks
// and RefreshLinksOfArea).
class LinkRun {
 public:
  explicit LinkRun(CoreBook* book) : m_book(book), m_table(GetLinkTable(book)), m_host(ApplicationHostOf(book)) {}

  INYX_ExternalBookList* table() const { return m_table; }
  std::map<INT, LinkRecord>& records() { return m_records; }
  const std::map<INT, std::unique_ptr<LockedLink>>& relinked() const { return m_relinked; }

  // Opens the file of every record in state 1 or 3 (a missing file where
  // the host says it moved to).
  void openFiles() {
    for (auto& [index, record] : m_records) {
      if (record.state != kLinkFileMissing && record.state != kLinkFileOpened) continue;
      Held<INYX_ExternalBook> entry;
      if (FAILED(m_table->GetEntry(index, entry.out()))) continue;
      const WCHAR* stored = nullptr;
      entry->GetPath(&stored);
      std::u16string path;
      if (record.state == kLinkFileOpened) {
        path = stored != nullptr ? stored : u"";
      } else if (m_host.p != nullptr) {
        OwnedBstr moved;
        if (SUCCEEDED(m_host->LocateLinkedFile(stored, &moved.text)) && moved.text != nullptr) path = moved.text;
      }
      if (path.empty()) continue;
      Held<INYX_ExternalBook> direct;
      if (FAILED(m_table->CreateEntry(kEntryDirectFile, direct.out(), nullptr))) continue;
      direct->SetPath(path.c_str());
      auto locked = std::make_unique<LockedLink>(direct.p);
      if (FAILED(locked->result())) continue;
      m_opened.emplace(index, std::move(locked));
    }
  }

  // Matches the sheets of every entry with an opened file and lets the entry
  // read through to it.
  void relink() {
    for (auto& [index, opened] : m_opened) {
      Held<INYX_ExternalBook> entry;
      if (FAILED(m_table->GetEntry(index, entry.out()))) continue;
      relinkOne(index, entry.p, opened->entry(), m_records[index]);
    }
  }

 private:
  void relinkOne(INT index, INYX_ExternalBook* entry, INYX_ExternalBook* file, const LinkRecord& record) {
    Held<INYX_ExternalBook> oldNames;
    Held<INYX_ExternalBook> replacements;
    if (FAILED(m_table->CreateEntry(kEntrySheetNames, oldNames.out(), nullptr)) ||
        FAILED(m_table->CreateEntry(kEntrySheetNames, replacements.out(), nullptr)))
      return;
    oldNames->SetSheetNames(entry);
    INT count = 0;
    oldNames->GetSheetCount(&count);
    for (INT i = 0; i < count; ++i) replacements->AddSheet(u"", nullptr);
    for (INT sheet : record.sheets) {
      const WCHAR* name = nullptr;
      if (FAILED(oldNames->GetSheetName(sheet, &name))) continue;
      INT found = -1;
      if (SUCCEEDED(file->FindSheet(name, &found)) && found >= 0) continue;
      // A vanished sheet: the host chooses its replacement or the entry stays.
      if (m_host.p == nullptr) return;
      OwnedBstr chosen;
      if (FAILED(m_host->ChooseReplacementSheet(name, file, &chosen.text)) || chosen.text == nullptr) return;
      replacements->SetSheetName(sheet, chosen.text);
    }
    entry->SetSheetNames(file);
    for (INT i = 0; i < count; ++i) {
      const WCHAR* chosen = nullptr;
      if (SUCCEEDED(replacements->GetSheetName(i, &chosen)) && chosen != nullptr && chosen[0] != u'\0')
        oldNames->SetSheetName(i, chosen);
    }
    if (VarMgr* calc = m_book->varMgr()) calc->NotifyExternalBookChange(index, kEntryReplaced, oldNames.p, entry);
    // The entry opens the file where it is now, then keeps its own path.
    const WCHAR* own = nullptr;
    entry->GetPath(&own);
    const std::u16string ownPath = own != nullptr ? own : u"";
    const WCHAR* there = nullptr;
    file->GetPath(&there);
    entry->SetPath(there);
    auto locked = std::make_unique<LockedLink>(entry);
    entry->SetPath(ownPath.c_str());
    m_relinked.emplace(index, std::move(locked));
  }

  CoreBook* m_book;
  INYX_ExternalBookList* m_table;
  Held<AppHost> m_host;
  std::map<INT, LinkRecord> m_records;
  // Declared last: the locks go first, unlocking the entries and then
  // closing the opened files.
  std::map<INT, std::unique_ptr<LockedLink>> m_opened;
  std::map<INT, std::unique_ptr<LockedLink>> m_relinked;
};

}  // namespace

HRESULT UpdateLinks(CoreBook* book) {
  if (book == nullptr) return E_INVALIDARG;
  return guarded([&] {
    LinkRun run(book);
    if (run.table() == nullptr) return S_OK;
    INT count = 0;
    run.table()->GetCount(&count);
    std::set<INT> fileLinks;
    for (INT index = 0; index < count; ++index) {
      Held<INYX_ExternalBook> entry;
      if (FAILED(run.table()->GetEntry(index, entry.out()))) continue;
      INT state = kLinkUnknown;
      // Entries without a link state (lists of sheet names) link to no file.
      if (FAILED(entry->GetLinkState(&state))) continue;
      if (state == kLinkFileMissing || state == kLinkFileOpened) {
        entry->SetLinkState(kLinkUnknown);
        entry->GetLinkState(&state);
      }
      if (state != kLinkLive) fileLinks.insert(index);
      LinkRecord record;
      record.state = state;
      INT sheets = 0;
      if (SUCCEEDED(entry->GetSheetCount(&sheets)))
        for (INT s = 0; s < sheets; ++s) record.sheets.insert(s);
      run.records().emplace(index, std::move(record));
    }
    run.openFiles();
    run.relink();
    for (const auto& [index, locked] : run.relinked()) {
      auto* visitor = createCounted<NameVisitor>(locked->entry(), index);
      book->AcceptVisitor(2, visitor);
      visitor->Release();
      locked->entry()->Update();
    }
    bool unresolved = false;
    for (INT index : fileLinks)
      if (run.relinked().count(index) == 0) unresolved = true;
    return unresolved ? S_FALSE : S_OK;
  });
}

void RefreshLinksOfArea(CoreBook* book, IExecTokenVector* tokens, const CellArea& area) {
  if (book == nullptr || tokens == nullptr) return;
  guarded([&] {
    LinkRun run(book);
    if (run.table() == nullptr) return S_OK;
    for (ExecToken* token : tokensOf(tokens)) {
      const INT kind = StaticReferenceKind(token);
      if (kind == 0) continue;
      const INT index = ReferenceWord(token, kStRefBook);
      if (index <= 0) continue;
      Held<INYX_ExternalBook> entry;
      if (FAILED(run.table()->GetEntry(index, entry.out()))) continue;
      LinkRecord& record = run.records()[index];
      entry->GetLinkState(&record.state);
      if (kind == kReferenceCell) record.sheets.insert(ReferenceWord(token, kStRefFirstSheet));
      if (kind == kReferenceBlock) {
        ReferenceBlock block;
        if (ReferenceBlockOf(token, &block))
          for (INT s = block.firstSheet; s <= block.lastSheet; ++s) record.sheets.insert(s);
      }
    }
    run.openFiles();
    run.relink();
    if (run.relinked().empty()) return S_OK;
    for (INT sheet = area.lastSheet; sheet >= area.firstSheet; --sheet) {
      const CellGrid* grid = sheet >= 0 ? GridOfSheet(book->tables(), sheet) : nullptr;
      if (grid == nullptr) continue;
      for (INT row = area.lastRow; row >= area.firstRow; --row)
        for (INT column = area.lastColumn; column >= area.firstColumn; --column) {
          const CellRecord* cell = grid->FindCellRecord(row, column);
          if (cell == nullptr || (cell->flags() & (frCell_HasFormula | frCell_ArrayFormula)) == 0) continue;
          forStaticTokens(FormulaTokensOf(cell->content()), [&](const ExecToken* token) {
            const INT kind = StaticReferenceKind(token);
            const INT index = ReferenceWord(token, kStRefBook);
            if (kind == 0) return;
            auto relinked = run.relinked().find(index);
            if (relinked == run.relinked().end()) return;
            INYX_ExternalBook* entry = relinked->second->entry();
            if (kind == kReferenceName) {
              const INT context[4] = {0, sheet, row, column};
              ExecToken* value = nullptr;
              if (SUCCEEDED(entry->GetNameValue(ReferenceWord(token, kStRefLastSheet), &value, context)) &&
                  value != nullptr)
                DestroyExecToken(value);
              entry->Update();
              return;
            }
            ReferenceBlock block;
            if (!ReferenceBlockOf(token, &block)) return;
            for (INT s = block.firstSheet; s <= block.lastSheet; ++s) {
              CellSpan span;
              if (!BoundedSpan(block, entry, s, &span)) continue;
              for (INT r = span.firstRow; r <= span.lastRow; ++r)
                for (INT c = span.firstColumn; c <= span.lastColumn; ++c) {
                  ExecToken* value = nullptr;
                  entry->GetCellValue(s, r, c, &value);  // stored in the entry's cache
                }
            }
          });
        }
    }
    return S_OK;
  });
}

void CopyClosingBookValues(CoreBook* a, CoreBook* b, INT index, INYX_ExternalBook* cached) {
  if (a == nullptr || b == nullptr || cached == nullptr) return;
  guarded([&] {
    INYX_ExternalBookList* table = GetLinkTable(a);
    Held<INYX_ExternalBook> live;
    if (table == nullptr || FAILED(table->GetEntry(index, live.out()))) return S_OK;
    Held<INYX_BookOps> operations;
    if (FAILED(b->GetOperations(operations.out())) || operations.p == nullptr) return S_OK;
    auto* visitor = createCounted<CopyVisitor>(b, operations.p, live.p, index, cached);
    a->AcceptVisitor(2, visitor);
    visitor->Release();
    return S_OK;
  });
}

}  // namespace nyxcore
