// The file-filter tables and their registrars.
//
// Invariants:
//  1. Every record holds one reference on its module; the host (when set)
//     holds one more. Records are only appended, never removed, so a
//     1-based index stays valid for the table's life.
//  2. The name map holds exactly the records' names, each with its index.
//  3. A conversion record's base index names a record that is not itself a
//     conversion.
//  4. The filter string exists (m_hasFilterString) once a registration
//     added an item; items are appended in registration order.

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "office/filter_tables.h"
#include "office/module_memory.h"
#include "office/module_state.h"

namespace qmx {
namespace {

enum class TableKind { Import, Import2, Export, Export2 };

bool isConversion(DWORD formatId) { return formatId <= QFILTER_LAST_CONVERSION_ID; }

const char* registerEntryOf(TableKind kind) {
  switch (kind) {
    case TableKind::Import: return "filterImportRegister";
    case TableKind::Import2: return "filterImportRegister2";
    case TableKind::Export: return "filterExportRegister";
    case TableKind::Export2: return "filterExportRegister2";
  }
  return "";
}

class FilterTable;

// Collects the filter-string items of one module's registration.
class TableRegistrar final : public IQFilterTableRegistrar, public IQFilterTableRegistrar2 {
 public:
  TableRegistrar(FilterTable* table, IQModule* module);
  ~TableRegistrar();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, const WCHAR* pattern,
                                     const WCHAR* description, const WCHAR* baseName) override;
  HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, ULONG_PTR, const void* value,
                                     ULONG_PTR) override;

  const std::u16string& text() const { return m_text; }

 private:
  std::atomic<ULONG> m_refs{1};
  FilterTable* m_table;
  IQModule* m_module;
  std::u16string m_text;
};

class FilterTable final : public IQImportFilters,
                          public IQImportFilters2,
                          public IQExportFilters,
                          public IQExportFilters2 {
 public:
  explicit FilterTable(TableKind kind) : m_kind(kind) { objectCreated(); }
  ~FilterTable() {
    for (Record& record : m_records) record.module->Release();
    if (m_host != nullptr) m_host->Release();
    objectDestroyed();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    const bool unknown = riid == IID_IUnknown;
    switch (m_kind) {
      case TableKind::Import:
        if (unknown || riid == IID_IQImportFilters) *ppv = static_cast<IQImportFilters*>(this);
        break;
      case TableKind::Import2:
        if (unknown || riid == IID_IQImportFilters2) *ppv = static_cast<IQImportFilters2*>(this);
        break;
      case TableKind::Export:
        if (unknown || riid == IID_IQExportFilters) *ppv = static_cast<IQExportFilters*>(this);
        break;
      case TableKind::Export2:
        if (unknown || riid == IID_IQExportFilters2) *ppv = static_cast<IQExportFilters2*>(this);
        break;
    }
    if (*ppv == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE AddModule(const WCHAR* path) override {
    IQModule* module = nullptr;
    HRESULT hr = _qmx_CreateModule(path, &module);
    if (FAILED(hr)) return hr;
    hr = registerModule(module);
    module->Release();  // the records keep theirs
    return hr;
  }
  HRESULT STDMETHODCALLTYPE SetHost(IQModule* host) override {
    if (host == nullptr) return E_INVALIDARG;
    if (m_host != nullptr || !m_records.empty()) return E_NOTIMPL;
    host->AddRef();
    m_host = host;
    return registerModule(host);
  }
  IQModule* STDMETHODCALLTYPE GetHost() override { return m_host; }
  HRESULT STDMETHODCALLTYPE GetFilterString(BSTR* filters) override {
    if (filters == nullptr) return E_POINTER;
    *filters = nullptr;
    if (!m_hasFilterString) return S_FALSE;
    *filters = SysAllocStringLen(m_filterString.data(), static_cast<UINT>(m_filterString.size()));
    return *filters != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, DWORD* index) override {
    if (index == nullptr) return E_POINTER;
    const DWORD found = indexOf(name);
    if (found == 0) return S_FALSE;
    *index = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, FilterTableRecord* record) override {
    if (record == nullptr) return E_POINTER;
    const DWORD found = indexOf(name);
    if (found == 0) return S_FALSE;
    *record = recordAt(found);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAt(DWORD index, FilterTableRecord* record) override {
    if (record == nullptr) return E_POINTER;
    if (index < 1 || index > m_records.size()) return E_FAIL;
    *record = recordAt(index);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Detect(const WCHAR* source, FilterTableRecord* record, void* context) override {
    return detect<FilterFormatCorrectEntry>("filterFormatCorrect", source, record, context);
  }
  HRESULT STDMETHODCALLTYPE Detect(IStream* source, FilterTableRecord* record, void* context) override {
    return detect<FilterFormatCorrect2Entry>("filterFormatCorrect2", source, record, context);
  }
  DWORD STDMETHODCALLTYPE Count() override { return static_cast<DWORD>(m_records.size()); }

  // ---- What the registrars change ----

  DWORD indexOf(const WCHAR* name) const {
    if (name == nullptr) return 0;
    auto found = m_names.find(name);
    return found != m_names.end() ? found->second : 0;
  }
  bool isHostFormat(DWORD index) const { return m_records[index - 1].module == m_host; }
  bool isConversionAt(DWORD index) const { return isConversion(m_records[index - 1].formatId); }

  // The host's record taken over by another module (invariant 1).
  void takeOver(DWORD index, IQModule* module, DWORD formatId, DWORD baseIndex) {
    Record& record = m_records[index - 1];
    module->AddRef();
    record.module->Release();
    record.module = module;
    record.formatId = formatId;
    record.baseIndex = baseIndex;
  }
  void append(IQModule* module, DWORD formatId, DWORD baseIndex, const WCHAR* name) {
    m_records.reserve(m_records.size() + 1);
    auto [where, inserted] = m_names.emplace(name, static_cast<DWORD>(m_records.size() + 1));
    try {
      m_records.push_back({module, formatId, baseIndex, &where->first});
    } catch (...) {
      m_names.erase(where);
      throw;
    }
    module->AddRef();
  }

 private:
  struct Record {
    IQModule* module;
    DWORD formatId;
    DWORD baseIndex;
    const std::u16string* name;  // the key in m_names, stable while the table lives
  };

  FilterTableRecord recordAt(DWORD index) const {
    const Record& record = m_records[index - 1];
    return {record.module, record.formatId, record.baseIndex, record.name->c_str()};
  }

  HRESULT registerModule(IQModule* module) {
    if (module == nullptr) return E_INVALIDARG;
    void* entry = nullptr;
    HRESULT hr = module->GetProc(registerEntryOf(m_kind), &entry);
    if (FAILED(hr)) return hr;
    if (entry == nullptr) return E_FAIL;
    TableRegistrar* registrar = makeObject<TableRegistrar>(this, module);
    if (registrar == nullptr) return E_OUTOFMEMORY;
    // The entry's own result is not passed on.
    if (m_kind == TableKind::Import || m_kind == TableKind::Export) {
      reinterpret_cast<FilterTableRegisterEntry>(entry)(registrar);
      try {
        if (!registrar->text().empty()) {
          m_filterString += registrar->text();
          m_hasFilterString = true;
        }
      } catch (...) {
        registrar->Release();
        return E_OUTOFMEMORY;
      }
    } else {
      reinterpret_cast<FilterTableRegister2Entry>(entry)(registrar);
    }
    registrar->Release();
    return S_OK;
  }

  template <typename Entry, typename Source>
  HRESULT detect(const char* entryName, Source source, FilterTableRecord* record, void* context) {
    if (record == nullptr) return E_POINTER;
    for (DWORD index = 1; index <= m_records.size(); ++index) {
      const Record& candidate = m_records[index - 1];
      void* entry = nullptr;
      if (FAILED(candidate.module->GetProc(entryName, &entry)) || entry == nullptr) continue;
      if (reinterpret_cast<Entry>(entry)(source, candidate.formatId, context) == 0) {
        *record = recordAt(index);
        return S_OK;
      }
    }
    return S_FALSE;
  }

  std::atomic<ULONG> m_refs{1};
  TableKind m_kind;
  std::vector<Record> m_records;
  std::unordered_map<std::u16string, DWORD> m_names;
  IQModule* m_host = nullptr;
  std::u16string m_filterString;
  bool m_hasFilterString = false;
};

TableRegistrar::TableRegistrar(FilterTable* table, IQModule* module) : m_table(table), m_module(module) {
  // A registrar that a library keeps past its registration keeps what it
  // refers to alive.
  static_cast<IQImportFilters*>(m_table)->AddRef();
  m_module->AddRef();
  objectCreated();
}

TableRegistrar::~TableRegistrar() {
  m_module->Release();
  static_cast<IQImportFilters*>(m_table)->Release();
  objectDestroyed();
}

HRESULT TableRegistrar::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQFilterTableRegistrar) {
    *ppv = static_cast<IQFilterTableRegistrar*>(this);
  } else if (riid == IID_IQFilterTableRegistrar2) {
    *ppv = static_cast<IQFilterTableRegistrar2*>(this);
  } else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

bool startsWithWildcardDot(const WCHAR* pattern) {
  return pattern != nullptr && pattern[0] == u'*' && pattern[1] == u'.';
}

HRESULT TableRegistrar::Register(DWORD formatId, const WCHAR* name, const WCHAR* pattern, const WCHAR* description,
                                 const WCHAR* baseName) {
  if (!startsWithWildcardDot(pattern) || description == nullptr || name == nullptr || name[0] == 0)
    return E_INVALIDARG;
  const DWORD existing = m_table->indexOf(name);
  if (existing != 0 && !m_table->isHostFormat(existing)) return S_OK;  // a library's format stays its own
  DWORD baseIndex = 0;
  if (isConversion(formatId)) {
    baseIndex = m_table->indexOf(baseName);
    if (baseIndex == 0 || baseIndex == existing || m_table->isConversionAt(baseIndex)) return E_INVALIDARG;
  }
  try {
    if (existing != 0) {
      m_table->takeOver(existing, m_module, formatId, baseIndex);
      return S_OK;
    }
    std::u16string item = std::u16string(description) + u" (" + pattern + u")";
    item.push_back(u'\0');
    item += pattern;
    item.push_back(u'\0');
    m_table->append(m_module, formatId, baseIndex, name);
    m_text += item;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT TableRegistrar::Register(DWORD formatId, const WCHAR* name, ULONG_PTR, const void* value, ULONG_PTR) {
  if (name == nullptr || name[0] == 0 || value == nullptr) return E_INVALIDARG;
  const DWORD existing = m_table->indexOf(name);
  if (existing != 0 && !m_table->isHostFormat(existing)) return S_OK;
  try {
    if (existing != 0)
      m_table->takeOver(existing, m_module, formatId, 0);
    else
      m_table->append(m_module, formatId, 0, name);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

template <typename Interface>
HRESULT createTable(TableKind kind, Interface** filters) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTable* created = makeObject<FilterTable>(kind);
  if (created == nullptr) return E_OUTOFMEMORY;
  *filters = created;
  return S_OK;
}

}  // namespace
}  // namespace qmx

HRESULT _qmx_CreateImportFilters(IQImportFilters** filters) {
  return qmx::createTable(qmx::TableKind::Import, filters);
}
HRESULT _qmx_CreateImportFilters2(IQImportFilters2** filters) {
  return qmx::createTable(qmx::TableKind::Import2, filters);
}
HRESULT _qmx_CreateExportFilters(IQExportFilters** filters) {
  return qmx::createTable(qmx::TableKind::Export, filters);
}
HRESULT _qmx_CreateExportFilters2(IQExportFilters2** filters) {
  return qmx::createTable(qmx::TableKind::Export2, filters);
}
