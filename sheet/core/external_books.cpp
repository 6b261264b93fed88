#include "sheet/core/external_books.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "nyxalgo.h"
#include "platform/base/codepage.h"
#include "sheet/core/book_names.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/external_entry.h"
#include "sheet/core/link_maintenance.h"
#include "sheet/core/reference_blocks.h"
#include "sheet/core/workbook_file_reader.h"
#include "sheet/core/workbook_files.h"

namespace nyxcore {
namespace {

constexpr INT kLinkRows = 65536;
constexpr INT kLinkColumns = 256;

std::u16string textOrEmpty(const WCHAR* text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

// --- Live link ------------------------------------------------------------------

// An open book, read through its tables and its operations object.
class LiveBookLink final : public ExternalEntryBase, public UsedRangeSource {
 public:
  explicit LiveBookLink(CoreBook* book) : m_book(book) {}
  NYXCORE_COUNTED_UNKNOWN(LiveBookLink)

  HRESULT STDMETHODCALLTYPE GetLinkState(INT* state) override {
    if (state == nullptr) return E_INVALIDARG;
    *state = kLinkLive;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPath(const WCHAR** path) override {
    if (path == nullptr) return E_INVALIDARG;
    *path = m_book != nullptr ? m_book->bookName() : u"";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Lock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unlock() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) override {
    if (book == nullptr) return E_INVALIDARG;
    *book = withReference(static_cast<INYX_CoreBook*>(m_book));
    return m_book != nullptr ? S_OK : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = tables() != nullptr ? tables()->sheetCount() : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (tables() == nullptr || index < 0 || index >= tables()->sheetCount()) return E_FAIL;
    const SheetData* sheet = tables()->sheetEntry(index).sheet;
    *name = sheet != nullptr ? sheet->name.c_str() : u"";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = m_book != nullptr ? m_book->findSheetByName(name) : -1;
    return *index >= 0 ? S_OK : NYX_E_NOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE GetRowCount(INT sheet, INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = sheetExists(sheet) ? kLinkRows : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColumnCount(INT sheet, INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = sheetExists(sheet) ? kLinkColumns : 0;
    return S_OK;
  }
  // Names and cell values come from the open book's operations object.
  HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) override {
    return withOperations([&](INYX_BookOps* ops) { return ops->GetNameCount(count); });
  }
  HRESULT STDMETHODCALLTYPE FindName(INT sheet, const WCHAR* name, DWORD options, INT* index, INT) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = -1;
    return withOperations([&](INYX_BookOps* ops) {
      const HRESULT hr = ops->FindName(sheet, name, options, index);
      return SUCCEEDED(hr) && *index < 0 ? S_FALSE : hr;
    });
  }
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* sheet, const WCHAR** name, DWORD* flags) override {
    return withOperations([&](INYX_BookOps* ops) { return ops->GetNameInfo(index, sheet, name, flags); });
  }
  // Evaluating a name or a function needs the open book's calculation, which
  // serves other books through the call bridge instead.
  HRESULT STDMETHODCALLTYPE GetNameValue(INT, ExecToken**, const INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CallFunction(INT, ExecToken*, ExecToken**, const INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FunctionCallerOf(void*, void*, const WCHAR*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    return withOperations([&](INYX_BookOps* ops) { return ops->GetCellValue(sheet, row, column, value); });
  }

  // The grid range of the book's sheet.
  bool usedRange(INT sheet, UsedRange* range) override {
    if (!sheetExists(sheet)) return false;
    INYX_CoreSheet* grid = nullptr;
    if (FAILED(m_book->GetSheet(sheet, &grid)) || grid == nullptr) return false;
    range->firstRow = grid->FirstOccupiedRow();
    range->lastRow = grid->LastOccupiedRow();
    range->firstColumn = grid->FirstOccupiedColumn();
    range->lastColumn = grid->LastOccupiedColumn();
    grid->Release();
    if (range->firstRow < 0 || range->firstColumn < 0) *range = UsedRange{};
    return true;
  }

 private:
  template <class Call>
  HRESULT withOperations(Call&& call) {
    INYX_BookOps* ops = nullptr;
    if (m_book == nullptr || FAILED(m_book->GetOperations(&ops)) || ops == nullptr) return E_UNEXPECTED;
    const HRESULT hr = call(ops);
    ops->Release();
    return hr;
  }
  BookTables* tables() const { return m_book != nullptr ? m_book->tables() : nullptr; }
  bool sheetExists(INT sheet) const {
    return tables() != nullptr && sheet >= 0 && sheet < tables()->sheetCount() &&
           tables()->sheetEntry(sheet).sheet != nullptr;
  }

  CoreBook* m_book;
};

// --- Sheet-name list --------------------------------------------------------------

class SheetNameList final : public ExternalEntryBase {
 public:
  NYXCORE_COUNTED_UNKNOWN(SheetNameList)

  HRESULT STDMETHODCALLTYPE SetSheetNames(INYX_ExternalBook* from) override {
    if (from == nullptr) return E_INVALIDARG;
    return guarded([&] {
      m_names.clear();
      INT count = 0;
      HRESULT hr = from->GetSheetCount(&count);
      if (FAILED(hr)) return hr;
      for (INT i = 0; i < count; ++i) {
        const WCHAR* name = nullptr;
        from->GetSheetName(i, &name);
        m_names.push_back(textOrEmpty(name));
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<INT>(m_names.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (index < 0 || index >= static_cast<INT>(m_names.size())) return E_FAIL;
    *name = m_names[static_cast<std::size_t>(index)].c_str();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) override {
    if (name == nullptr || index == nullptr) return E_INVALIDARG;
    *index = -1;
    for (std::size_t i = 0; i < m_names.size(); ++i)
      if (compareNamesNoCase(m_names[i], name) == 0) {
        *index = static_cast<INT>(i);
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AddSheet(const WCHAR* name, INT* index) override {
    return guarded([&] {
      m_names.push_back(textOrEmpty(name));
      if (index != nullptr) *index = static_cast<INT>(m_names.size()) - 1;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE SetSheetName(INT index, const WCHAR* name) override {
    if (index < 0 || index >= static_cast<INT>(m_names.size())) return E_FAIL;
    return guarded([&] {
      m_names[static_cast<std::size_t>(index)] = textOrEmpty(name);
      return S_OK;
    });
  }

 private:
  std::vector<std::u16string> m_names;
};

// --- File links -----------------------------------------------------------------

// What both file links keep: link state, path, the opened file and the lock
// count. While locked with the file open, reads go through to the file.
class FileLinkBase : public ExternalEntryBase {
 public:
  HRESULT STDMETHODCALLTYPE GetLinkState(INT* state) override {
    if (state == nullptr) return E_INVALIDARG;
    if (m_state == kLinkUnknown) {
      Lock();
      Unlock();
    }
    *state = m_state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetLinkState(INT state) override {
    m_state = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPath(const WCHAR** path) override {
    if (path == nullptr) return E_INVALIDARG;
    *path = m_path.c_str();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPath(const WCHAR* path) override {
    return guarded([&] {
      m_path = textOrEmpty(path);
      return S_OK;
    });
  }
  // The count goes up also when opening fails.
  HRESULT STDMETHODCALLTYPE Lock() override {
    ++m_locks;
    if (m_file != nullptr) return S_OK;
    return ProbeLinkedFile(m_path.c_str(), &m_file, &m_state);
  }
  HRESULT STDMETHODCALLTYPE Unlock() override {
    --m_locks;
    if (m_locks == 0) closeFile();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColumnCount(INT, INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = kLinkColumns;
    return S_OK;
  }
  // The open file is released whatever the lock count.
  void STDMETHODCALLTYPE DestroyEntry() override { closeFile(); }

 protected:
  ~FileLinkBase() = default;
  bool reading() const { return m_locks > 0 && m_file != nullptr; }
  void closeFile() {
    if (m_file == nullptr) return;
    INYX_ExternalBook* file = m_file;
    m_file = nullptr;
    file->Release();
  }

  INT m_state = kLinkUnknown;
  std::u16string m_path;
  INYX_ExternalBook* m_file = nullptr;
  INT m_locks = 0;
};

// Reads through to the file while locked, and keeps nothing.
class DirectFileLink final : public FileLinkBase {
 public:
  ~DirectFileLink() { DestroyEntry(); }
  NYXCORE_COUNTED_UNKNOWN(DirectFileLink)

  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override {
    return reading() ? m_file->GetSheetCount(count) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) override {
    return reading() ? m_file->GetSheetName(index, name) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) override {
    return reading() ? m_file->FindSheet(name, index) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetRowCount(INT sheet, INT* count) override {
    if (reading()) return m_file->GetRowCount(sheet, count);
    if (count == nullptr) return E_INVALIDARG;
    *count = kLinkRows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) override {
    return reading() ? m_file->GetNameCount(count) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE FindName(INT sheet, const WCHAR* name, DWORD options, INT* index, INT add) override {
    return reading() ? m_file->FindName(sheet, name, options, index, add) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* sheet, const WCHAR** name, DWORD* flags) override {
    return reading() ? m_file->GetNameInfo(index, sheet, name, flags) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetNameValueRaw(INT index, ExecToken** value) override {
    return reading() ? m_file->GetNameValueRaw(index, value) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetNameValue(INT index, ExecToken** value, const INT* context) override {
    return reading() ? m_file->GetNameValue(index, value, context) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE CallFunction(INT index, ExecToken* arguments, ExecToken** value,
                                         const INT* context) override {
    return reading() ? m_file->CallFunction(index, arguments, value, context) : E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) override {
    return reading() ? m_file->GetCellValue(sheet, row, column, value) : E_ACCESSDENIED;
  }
};

// One sheet's cached cells: a slot exists once something asked for the cell;
// its value may still be null. Values are owned.
struct ExternalSheetCache {
  std::u16string name;
  std::map<INT, std::map<WORD, ExecToken*>> rows;

  ~ExternalSheetCache() {
    for (auto& row : rows)
      for (auto& cell : row.second)
        if (cell.second != nullptr) DestroyExecToken(cell.second);
  }
};

// One defined name of a linked book as last seen: scope (-1 for the whole
// book), name and an owned value.
struct ExternalNameCache {
  INT scope = -1;
  std::u16string name;
  ExecToken* value = nullptr;

  ~ExternalNameCache() {
    if (value != nullptr) DestroyExecToken(value);
  }
};

// Remembers the sheet names, defined names and every cell value it answered,
// so formulas keep values when the file is gone. Reads go to the file while
// the link is locked and the file is open.
class CachedFileLink final : public FileLinkBase, public UsedRangeSource {
 public:
  ~CachedFileLink() { DestroyEntry(); }
  NYXCORE_COUNTED_UNKNOWN(CachedFileLink)

  HRESULT STDMETHODCALLTYPE Update() override {
    HRESULT locked = Lock();
    HRESULT result = locked;
    if (SUCCEEDED(locked) && m_file != nullptr) result = guarded([&] {
        refreshNames(m_file);
        return refreshSheets(m_file);
      });
    Unlock();
    return result;
  }
  // The own caches take the other entry's sheet order: caches of names the
  // other has move to its positions, new names get empty caches, the rest
  // follow in their old order.
  HRESULT STDMETHODCALLTYPE SetSheetNames(INYX_ExternalBook* from) override {
    if (from == nullptr) return E_INVALIDARG;
    return guarded([&] {
      INT count = 0;
      HRESULT hr = from->GetSheetCount(&count);
      if (FAILED(hr)) return hr;
      std::vector<std::unique_ptr<ExternalSheetCache>> ordered;
      for (INT i = 0; i < count; ++i) {
        const WCHAR* name = nullptr;
        from->GetSheetName(i, &name);
        INT own = -1;
        if (name != nullptr && name[0] != u'\0') FindSheet(name, &own);
        if (own >= 0 && m_sheets[static_cast<std::size_t>(own)] != nullptr) {
          ordered.push_back(std::move(m_sheets[static_cast<std::size_t>(own)]));
        } else {
          auto made = std::make_unique<ExternalSheetCache>();
          made->name = textOrEmpty(name);
          ordered.push_back(std::move(made));
        }
      }
      for (auto& left : m_sheets)
        if (left != nullptr) ordered.push_back(std::move(left));
      m_sheets = std::move(ordered);
      refreshNames(from);
      return refreshSheets(from);
    });
  }
  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<INT>(m_sheets.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (!validSheet(index)) return E_FAIL;
    *name = m_sheets[static_cast<std::size_t>(index)]->name.c_str();
    return S_OK;
  }
  // Same length and equal ignoring case.
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) override {
    if (name == nullptr || index == nullptr) return E_INVALIDARG;
    *index = -1;
    if (name[0] == u'\0') return E_FAIL;
    const std::u16string_view wanted(name);
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
      if (m_sheets[i] == nullptr) continue;
      const std::u16string& own = m_sheets[i]->name;
      if (own.size() == wanted.size() && compareNamesNoCase(own, wanted) == 0) {
        *index = static_cast<INT>(i);
        return S_OK;
      }
    }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AddSheet(const WCHAR* name, INT* index) override {
    if (name == nullptr || name[0] == u'\0') return E_INVALIDARG;
    return guarded([&] {
      INT found = -1;
      if (SUCCEEDED(FindSheet(name, &found))) {
        if (index != nullptr) *index = found;
        return S_OK;
      }
      auto made = std::make_unique<ExternalSheetCache>();
      made->name = name;
      m_sheets.push_back(std::move(made));
      if (index != nullptr) *index = static_cast<INT>(m_sheets.size()) - 1;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetRowCount(INT sheet, INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = validSheet(sheet) ? kLinkRows : 0;
    return validSheet(sheet) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetColumnCount(INT sheet, INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = validSheet(sheet) ? kLinkColumns : 0;
    return validSheet(sheet) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) override {
    if (count == nullptr) return E_NOTIMPL;
    *count = static_cast<INT>(m_names.size());
    return S_OK;
  }
  // Options are ignored. A name not cached yet is added when add is set and
  // brought up to date from the file.
  HRESULT STDMETHODCALLTYPE FindName(INT sheet, const WCHAR* name, DWORD, INT* index, INT add) override {
    if (index == nullptr || name == nullptr) return E_INVALIDARG;
    *index = -1;
    if (name[0] == u'\0') return E_FAIL;
    return guarded([&] {
      const std::u16string_view wanted(name);
      for (std::size_t i = 0; i < m_names.size(); ++i) {
        const ExternalNameCache* cache = m_names[i].get();
        if (cache != nullptr && cache->scope == sheet && cache->name.size() == wanted.size() &&
            compareNamesNoCase(cache->name, wanted) == 0) {
          *index = static_cast<INT>(i);
          return S_OK;
        }
      }
      if (add == 0) return S_OK;
      auto made = std::make_unique<ExternalNameCache>();
      made->scope = sheet;
      made->name = name;
      m_names.push_back(std::move(made));
      *index = static_cast<INT>(m_names.size()) - 1;
      Lock();
      refreshName(*index);
      Unlock();
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* sheet, const WCHAR** name, DWORD* flags) override {
    if (!validName(index)) return E_FAIL;
    const ExternalNameCache& cache = *m_names[static_cast<std::size_t>(index)];
    if (sheet != nullptr) *sheet = cache.scope;
    if (name != nullptr) *name = cache.name.c_str();
    if (flags != nullptr) *flags = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetName(INT index, INT sheet, const WCHAR* name, const ExecToken* value) override {
    return guarded([&] {
      if (index < 0) raise(NYX_E_OUTOFRANGE);
      if (m_names.size() <= static_cast<std::size_t>(index)) m_names.resize(static_cast<std::size_t>(index) + 1);
      auto& slot = m_names[static_cast<std::size_t>(index)];
      if (slot == nullptr) slot = std::make_unique<ExternalNameCache>();
      replaceValue(slot->value, value);
      slot->name = textOrEmpty(name);
      slot->scope = sheet;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetNameValueRaw(INT index, ExecToken** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    return guarded([&] {
      *value = refreshName(index);
      return S_OK;
    });
  }
  // A new value: the cached one, or #NAME? when there is none. A fully
  // relative reference moves by the calling cell's row and column, and the
  // cells it then names get empty cache slots for the next update to fill.
  HRESULT STDMETHODCALLTYPE GetNameValue(INT index, ExecToken** value, const INT* context) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    return guarded([&] {
      const ExecToken* cached = refreshName(index);
      if (cached == nullptr) return CreateErrorToken(kTokenErrorName, value);
      ExecToken* copy = nullptr;
      HRESULT hr = CloneExecToken(cached, &copy);
      if (FAILED(hr)) return hr;
      const DWORD header = copy->header;
      if ((header & kTokenTypeMask) == kTokenTypeStRef && (header & 0xF) == 0) {
        if (context != nullptr) ShiftReference(copy, context[2], context[3]);
        clearSlotsOf(copy, this);
      }
      *value = copy;
      return S_OK;
    });
  }
  // A closed book's functions cannot run: error 5.
  HRESULT STDMETHODCALLTYPE CallFunction(INT, ExecToken*, ExecToken** value, const INT*) override {
    if (value == nullptr) return E_INVALIDARG;
    return CreateErrorToken(5, value);
  }
  // The value is borrowed from the file or the cache.
  HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    return guarded([&] {
      INT state = kLinkUnknown;
      GetLinkState(&state);
      if (state == kLinkUnknown || state == kLinkLive) return NYX_E_LINKVALUE;
      if (reading()) {
        ExecToken* read = nullptr;
        HRESULT hr = m_file->GetCellValue(sheet, row, column, &read);
        if (FAILED(hr)) return hr;
        storeCopy(sheet, row, column, read);
        *value = read;
        return S_OK;
      }
      if (validSheet(sheet)) *value = cacheCell(sheet, row, column);
      return state == kLinkFileMissing || state == kLinkFileUnreadable ? NYX_E_LINKVALUE : S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE SetCellValue(INT sheet, INT row, INT column, const ExecToken* value) override {
    return guarded([&] {
      storeCopy(sheet, row, column, value);
      return S_OK;
    });
  }
  void STDMETHODCALLTYPE DestroyEntry() override {
    FileLinkBase::DestroyEntry();
    m_sheets.clear();
    m_names.clear();
  }

  // The file's used range while it is open.
  bool usedRange(INT sheet, UsedRange* range) override { return reading() && EntryUsedRange(m_file, sheet, range); }

  std::size_t cachedCells() const {
    std::size_t count = 0;
    for (const auto& sheet : m_sheets)
      if (sheet != nullptr)
        for (const auto& row : sheet->rows) count += row.second.size();
    return count;
  }
  // The cell's cache slot, made on demand (GetCacheCell).
  ExecToken*& cacheCell(INT sheet, INT row, INT column) {
    if (!validSheet(sheet)) raise(NYX_E_LINKSHEET);
    return m_sheets[static_cast<std::size_t>(sheet)]->rows[row][static_cast<WORD>(column)];
  }
  bool validSheet(INT sheet) const {
    return sheet >= 0 && sheet < static_cast<INT>(m_sheets.size()) && m_sheets[static_cast<std::size_t>(sheet)] != nullptr;
  }

 private:
  bool validName(INT index) const {
    return index >= 0 && index < static_cast<INT>(m_names.size()) && m_names[static_cast<std::size_t>(index)] != nullptr;
  }
  static void replaceValue(ExecToken*& slot, const ExecToken* value) {
    ExecToken* copy = nullptr;
    if (value != nullptr) {
      HRESULT hr = CloneExecToken(value, &copy);
      if (FAILED(hr)) raise(hr);
    }
    if (slot != nullptr) DestroyExecToken(slot);
    slot = copy;
  }
  void storeCopy(INT sheet, INT row, INT column, const ExecToken* value) {
    replaceValue(cacheCell(sheet, row, column), value);
  }
  // Brings one name up to date from the open file (RefreshName); the cached
  // value, borrowed.
  ExecToken* refreshName(INT index) {
    if (!validName(index)) raise(E_FAIL);
    ExternalNameCache& cache = *m_names[static_cast<std::size_t>(index)];
    if (reading()) {
      INT found = -1;
      if (SUCCEEDED(m_file->FindName(cache.scope, cache.name.c_str(), 0, &found, 0)) && found >= 0) {
        ExecToken* fresh = nullptr;
        m_file->GetNameValueRaw(found, &fresh);
        replaceValue(cache.value, fresh);
      }
    }
    return cache.value;
  }
  // Every cached name takes the source's value; the cells a reference value
  // names get empty cache slots, inside the source sheet's used range.
  void refreshNames(INYX_ExternalBook* source) {
    for (auto& cache : m_names) {
      if (cache == nullptr) continue;
      INT found = -1;
      if (FAILED(source->FindName(cache->scope, cache->name.c_str(), 0, &found, 0)) || found < 0) continue;
      ExecToken* fresh = nullptr;
      source->GetNameValueRaw(found, &fresh);
      replaceValue(cache->value, fresh);
      const ExecToken* value = cache->value;
      if (value != nullptr && (value->header & kTokenTypeMask) == kTokenTypeStRef && (value->header & kRefRelative) == 0)
        clearSlotsOf(value, source);
    }
  }
  // Gives every cell of a reference token an empty cache slot, bounded by the
  // used range that source reports for each sheet.
  void clearSlotsOf(const ExecToken* reference, INYX_ExternalBook* source) {
    ReferenceBlock block;
    if (!ReferenceBlockOf(reference, &block)) return;
    for (INT sheet = block.firstSheet; sheet <= block.lastSheet; ++sheet) {
      if (!validSheet(sheet)) continue;
      CellSpan span;
      if (!BoundedSpan(block, source, sheet, &span)) continue;
      for (INT row = span.firstRow; row <= span.lastRow; ++row)
        for (INT column = span.firstColumn; column <= span.lastColumn; ++column)
          replaceValue(cacheCell(sheet, row, column), nullptr);
    }
  }
  // Every cached cell of the first sheets takes the source's value at the
  // same position; a failed read leaves the cell without a value.
  HRESULT refreshSheets(INYX_ExternalBook* source) {
    INT count = 0;
    HRESULT hr = source->GetSheetCount(&count);
    if (FAILED(hr)) return hr;
    const INT shared = std::min(count, static_cast<INT>(m_sheets.size()));
    for (INT i = 0; i < shared; ++i) {
      if (m_sheets[static_cast<std::size_t>(i)] == nullptr) continue;
      for (auto& row : m_sheets[static_cast<std::size_t>(i)]->rows)
        for (auto& cell : row.second) {
          if (cell.second != nullptr) DestroyExecToken(cell.second);
          cell.second = nullptr;
          ExecToken* read = nullptr;
          if (SUCCEEDED(source->GetCellValue(i, row.first, cell.first, &read)) && read != nullptr) {
            ExecToken* copy = nullptr;
            if (SUCCEEDED(CloneExecToken(read, &copy))) cell.second = copy;
          }
        }
    }
    return S_OK;
  }

  std::vector<std::unique_ptr<ExternalSheetCache>> m_sheets;
  std::vector<std::unique_ptr<ExternalNameCache>> m_names;
};

// --- The table ------------------------------------------------------------------

class ExternalBookList final : public INYX_ExternalBookList {
 public:
  explicit ExternalBookList(INYX_CoreBook* owner) : m_owner(owner) {}
  ~ExternalBookList() { DestroyList(); }
  NYXCORE_COUNTED_UNKNOWN(ExternalBookList)

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return queryOne(this, IID_INYX_ExternalBookList, iid, out);
  }
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<INT>(m_entries.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEntry(INT index, INYX_ExternalBook** entry) override {
    if (entry == nullptr) return E_INVALIDARG;
    *entry = nullptr;
    if (!valid(index)) return E_INVALIDARG;
    *entry = withReference(m_entries[static_cast<std::size_t>(index)]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Append(INYX_ExternalBook* entry, INT* index) override {
    if (entry == nullptr) return E_INVALIDARG;
    return guarded([&] {
      m_entries.push_back(entry);
      entry->AddRef();
      if (index != nullptr) *index = static_cast<INT>(m_entries.size()) - 1;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE FindByPath(const WCHAR* path, INT* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      const WCHAR* own = nullptr;
      if (FAILED(m_entries[i]->GetPath(&own))) continue;
      if (CompareNamesNoCase(own, path) == 0) {
        *index = static_cast<INT>(i);
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Replace(INT index, INYX_ExternalBook* entry) override {
    if (!valid(index) || entry == nullptr) return E_INVALIDARG;
    entry->AddRef();
    INYX_ExternalBook* old = m_entries[static_cast<std::size_t>(index)];
    m_entries[static_cast<std::size_t>(index)] = entry;
    old->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    releaseAll();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateEntry(INT kind, INYX_ExternalBook** entry, INYX_CoreBook* book) override {
    if (entry == nullptr) return E_INVALIDARG;
    *entry = nullptr;
    return guarded([&] {
      switch (kind) {
        case kEntryLiveBook:
          *entry = createCounted<LiveBookLink>(static_cast<CoreBook*>(book));
          return S_OK;
        case kEntryCachedFile:
          *entry = createCounted<CachedFileLink>();
          return S_OK;
        case kEntryDirectFile:
          *entry = createCounted<DirectFileLink>();
          return S_OK;
        case kEntrySheetNames:
          *entry = createCounted<SheetNameList>();
          return S_OK;
        default:
          return E_FAIL;
      }
    });
  }
  void STDMETHODCALLTYPE DestroyList() override { releaseAll(); }

 private:
  bool valid(INT index) const { return index >= 0 && index < static_cast<INT>(m_entries.size()); }
  // Last first; the vector is emptied before any entry goes.
  void releaseAll() {
    std::vector<INYX_ExternalBook*> gone;
    gone.swap(m_entries);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) (*it)->Release();
  }

  // The book that owns the table; the table's operations do not use it.
  [[maybe_unused]] INYX_CoreBook* m_owner;
  std::vector<INYX_ExternalBook*> m_entries;
};

// The table of an initialised book, with a reference; null when it has none.
INYX_ExternalBookList* tableOf(CoreBook* book) {
  INYX_ExternalBookList* table = nullptr;
  if (book == nullptr || FAILED(book->GetExternalBookList(&table))) return nullptr;
  return table;
}

// Releases what it holds when the scope ends.
template <class T>
struct Held {
  T* object = nullptr;
  ~Held() {
    if (object != nullptr) object->Release();
  }
  T** out() { return &object; }
  T* operator->() const { return object; }
  explicit operator bool() const { return object != nullptr; }
};

}  // namespace

INYX_ExternalBookList* CreateExternalBookList(INYX_CoreBook* owner) {
  if (owner == nullptr) raise(E_INVALIDARG);
  return createCounted<ExternalBookList>(owner);
}

HRESULT ProbeLinkedFile(const WCHAR* path, INYX_ExternalBook** file, INT* state) {
  if (file == nullptr || state == nullptr) return E_INVALIDARG;
  *file = nullptr;
  return guarded([&] {
    const INT kind = DetectWorkbookFileKind(path);
    if (kind == kFileMissing) {
      *state = kLinkFileMissing;
      return S_OK;
    }
    if (kind != kFileBinaryWorkbook) {
      *state = kLinkFileUnreadable;
      return S_OK;
    }
    // The file exists under this name or one that differs only in case.
    const std::u16string existing = ExistingFilePath(path);
    *state = kLinkFileOpened;
    return OpenWorkbookFileReader(existing.c_str(), file);
  });
}

std::size_t CachedCellCount(INYX_ExternalBook* entry) {
  auto* cached = dynamic_cast<CachedFileLink*>(entry);
  return cached != nullptr ? cached->cachedCells() : 0;
}

void NotifyEntryReplaced(CoreBook* book, INT index, INYX_ExternalBook* oldEntry, INYX_ExternalBook* newEntry) {
  if (book->varMgr() != nullptr) book->varMgr()->NotifyExternalBookChange(index, kEntryReplaced, oldEntry, newEntry);
}

// The index of a's entry naming b, or -1 for none or for entry 0 (a book
// never replaces its link to itself).
static INT entryNaming(INYX_ExternalBookList* table, CoreBook* b) {
  INT index = -1;
  if (table == nullptr) return -1;
  table->FindByPath(b->bookName(), &index);
  return index > 0 ? index : -1;
}

void LinkOpenedBook(CoreBook* a, CoreBook* b) {
  Held<INYX_ExternalBookList> table;
  table.object = tableOf(a);
  const INT index = entryNaming(table.object, b);
  if (index < 0) return;
  Held<INYX_ExternalBook> old;
  Held<INYX_ExternalBook> live;
  if (FAILED(table->GetEntry(index, old.out())) || FAILED(table->CreateEntry(kEntryLiveBook, live.out(), b))) return;
  if (FAILED(table->Replace(index, live.object))) return;
  if (VarMgr* notifier = a->varMgr()) {
    notifier->NotifyExternalBookChange(index, kEntryReplaced, old.object, live.object);
    notifier->NotifyExternalBookChange(index, kEntryBookOpened, old.object, live.object);
  }
  a->SetTag(1);
}

void UnlinkClosedBook(CoreBook* a, CoreBook* b) {
  Held<INYX_ExternalBookList> table;
  table.object = tableOf(a);
  const INT index = entryNaming(table.object, b);
  if (index < 0) return;
  Held<INYX_ExternalBook> old;
  if (FAILED(table->GetEntry(index, old.out()))) return;
  if (VarMgr* notifier = a->varMgr()) notifier->NotifyExternalBookChange(index, kEntryBookClosing, nullptr, nullptr);
  Held<INYX_ExternalBook> cached;
  if (FAILED(table->CreateEntry(kEntryCachedFile, cached.out(), nullptr))) return;
  const WCHAR* path = nullptr;
  old->GetPath(&path);
  cached->SetPath(path);
  INT sheets = 0;
  old->GetSheetCount(&sheets);
  for (INT i = 0; i < sheets; ++i) {
    const WCHAR* name = nullptr;
    if (SUCCEEDED(old->GetSheetName(i, &name))) cached->AddSheet(name, nullptr);
  }
  // The values of b that a's formulas name go into the new entry's caches
  // while b can still be read, so that they stay until links are updated.
  CopyClosingBookValues(a, b, index, cached.object);
  NotifyEntryReplaced(a, index, old.object, cached.object);
  table->Replace(index, cached.object);
  a->SetTag(1);
}

void RelinkOpenBooks(CoreBook* book) {
  Held<INYX_ExternalBookList> table;
  table.object = tableOf(book);
  Held<INYX_CoreApplication> application;
  book->GetOwnerApplication(application.out());
  if (!table || !application) return;
  INT count = 0;
  table->GetCount(&count);
  for (INT i = 1; i < count; ++i) {
    Held<INYX_ExternalBook> old;
    if (FAILED(table->GetEntry(i, old.out()))) continue;
    const WCHAR* path = nullptr;
    if (FAILED(old->GetPath(&path))) continue;
    Held<INYX_CoreBook> open;
    if (FAILED(application->FindBookByName(path, open.out())) || !open) continue;
    Held<INYX_ExternalBook> live;
    if (FAILED(table->CreateEntry(kEntryLiveBook, live.out(), open.object))) continue;
    table->Replace(i, live.object);
    NotifyEntryReplaced(book, i, old.object, live.object);
  }
}

}  // namespace nyxcore
