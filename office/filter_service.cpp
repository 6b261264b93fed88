// The filter service: the registry of document formats of one host, filled
// once at creation from the host module and the plug-ins of its section in
// "plugin.ini".
//
// Invariants:
//  1. The module list holds one reference to each module whose registration
//     was kept: the host first, then the plug-ins in list order. Every entry
//     in the format table names one of them.
//  2. A plug-in's registrations are committed only when its
//     "filterpluginRegister" succeeds; otherwise the table is rolled back and
//     the module released (format_table.h, invariant 3).
//  3. At the final release the entries go first, then the modules, so no
//     entry outlives the library it calls.

#include <atomic>
#include <new>
#include <vector>

#include "office/filter_entry.h"
#include "office/filter_service.h"
#include "office/folders.h"
#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/plugin_list.h"

namespace qmx {
namespace {

class FilterService;

// Handed to "filterpluginRegister" for one module; lives on the stack of the
// registration, so its count operations do nothing.
class Registrar final : public FilterRegistrar {
 public:
  Registrar(FormatTable& table, IQModule* module) : m_table(table), m_module(module) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    if (ppv != nullptr) *ppv = nullptr;
    return E_NOTIMPL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, DWORD flags, DWORD mediumMask,
                                     const WCHAR* pattern, const WCHAR* description,
                                     const WCHAR* baseName) override {
    if (name == nullptr) return S_OK;  // nothing to file it under
    try {
      std::vector<DWORD> kinds;
      if (mediumMask == 0) kinds.push_back(0);
      for (int bit = 0; bit < 31; ++bit)
        if (mediumMask & (1u << bit)) kinds.push_back(1u << bit);
      for (DWORD kind : kinds) {
        if (flags & QFILTER_IMPORT) add(formatId, name, flags, kind, Direction::Import, pattern, description, baseName);
        if (flags & QFILTER_EXPORT) add(formatId, name, flags, kind, Direction::Export, pattern, description, baseName);
      }
    } catch (const std::bad_alloc&) {
      m_failed = true;  // the module's registrations are rolled back
    }
    return S_OK;
  }

  bool failed() const { return m_failed; }

 private:
  void add(DWORD formatId, const WCHAR* name, DWORD flags, DWORD kind, Direction direction, const WCHAR* pattern,
           const WCHAR* description, const WCHAR* baseName) {
    const int slot = slotOfKind(kind);
    if (baseName != nullptr && baseName[0] != 0) {
      const size_t base = m_table.findOrAppend(baseName);
      if (m_table.match(base, slot, direction, 0) == nullptr) return;
    }
    FilterEntry* entry = FilterEntry::create(
        FilterEntry::Fields{m_module, formatId, kind, direction, pattern ? pattern : u"",
                            description ? description : u"", baseName ? baseName : u"", name},
        &m_table);
    if (entry == nullptr) throw std::bad_alloc();
    try {
      const size_t record = m_table.findOrAppend(name);
      m_table.install(record, slot, direction, entry, flags & ~(QFILTER_IMPORT | QFILTER_EXPORT));
    } catch (...) {
      entry->Release();  // install() takes the entry over only when it returns
      throw;
    }
  }

  FormatTable& m_table;
  IQModule* m_module;
  bool m_failed = false;
};

// Walks the format table by (record, slot 0 to 7); see EnumFilters.
class FilterEnum final : public IQFilterEnum {
 public:
  FilterEnum(const FormatTable* table, DWORD mask, DWORD flags) : m_table(table), m_mask(mask), m_flags(flags) {
    objectCreated();
  }
  ~FilterEnum() { objectDestroyed(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQFilterEnum) {
      *ppv = static_cast<IQFilterEnum*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, IQFilterEntry** entries, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (count == 0) return S_OK;
    if (entries == nullptr) return E_POINTER;
    ULONG stored = 0;
    while (stored < count) {
      FilterEntry* entry = advance();
      if (entry == nullptr) break;
      entry->AddRef();
      entries[stored++] = entry;
    }
    if (fetched != nullptr) *fetched = stored;
    return stored == count ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    for (ULONG skipped = 0; skipped < count; ++skipped)
      if (advance() == nullptr) return S_FALSE;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    m_record = 0;
    m_slot = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQFilterEnum** clone) override {
    if (clone == nullptr) return E_INVALIDARG;
    auto* copy = makeObject<FilterEnum>(m_table, m_mask, m_flags);
    if (copy == nullptr) return E_OUTOFMEMORY;
    *clone = copy;
    return S_OK;
  }

 private:
  // The entry at or after the position, with the position moved past it;
  // null at the end. Slot 8 (other kinds) and slot 0 (kind 0) never match a
  // mask bit, so they are never visited.
  FilterEntry* advance() {
    const bool import = (m_flags & QFILTER_IMPORT) != 0;
    if (!import && (m_flags & QFILTER_EXPORT) == 0) return nullptr;
    const Direction direction = import ? Direction::Import : Direction::Export;
    const DWORD qualifiers = m_flags & ~(QFILTER_IMPORT | QFILTER_EXPORT);
    for (; m_record < m_table->size(); ++m_record, m_slot = 0) {
      for (; m_slot < 8; ++m_slot) {
        if ((kSlotKinds[m_slot] & m_mask) == 0) continue;
        if (FilterEntry* entry = m_table->match(m_record, m_slot, direction, qualifiers)) {
          ++m_slot;
          return entry;
        }
      }
    }
    return nullptr;
  }

  std::atomic<ULONG> m_refs{1};
  const FormatTable* m_table;
  DWORD m_mask;
  DWORD m_flags;
  size_t m_record = 0;
  int m_slot = 0;
};

class FilterService final : public IQFilterService {
 public:
  FilterService() { objectCreated(); }
  ~FilterService() {
    m_table.releaseEntries();  // invariant 3
    for (IQModule* module : m_modules) module->Release();
    objectDestroyed();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQFilterService) {
      *ppv = static_cast<IQFilterService*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE FindFilter(const WCHAR* name, DWORD mediumKind, DWORD flags,
                                       IQFilterEntry** entry) override {
    if (entry != nullptr) *entry = nullptr;
    if (name == nullptr) return E_INVALIDARG;
    Direction direction;
    if (flags & QFILTER_IMPORT)
      direction = Direction::Import;
    else if (flags & QFILTER_EXPORT)
      direction = Direction::Export;
    else
      return E_FAIL;
    try {
      const size_t record = m_table.findOrAppend(name);
      FilterEntry* found =
          m_table.match(record, slotOfKind(mediumKind), direction, flags & ~(QFILTER_IMPORT | QFILTER_EXPORT));
      if (found == nullptr) return E_FAIL;
      if (entry != nullptr) {
        found->AddRef();
        *entry = found;
      }
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT STDMETHODCALLTYPE FindImporter(FilterMedium* medium, IQFilterEntry** entry) override {
    if (entry == nullptr) return E_INVALIDARG;
    *entry = nullptr;
    if (medium == nullptr) return E_INVALIDARG;
    const int slot = slotOfKind(medium->kind);
    for (size_t record = 0; record < m_table.size(); ++record) {
      FilterEntry* candidate = m_table.match(record, slot, Direction::Import, 0);
      if (candidate == nullptr || candidate->mediumKind() != medium->kind) continue;
      void* address = nullptr;
      if (FAILED(candidate->module()->GetProc("filterpluginFormatCorrect", &address)) || address == nullptr) continue;
      if (reinterpret_cast<FilterPluginFormatCorrect>(address)(medium, candidate->formatId()) != S_OK) continue;
      candidate->AddRef();
      *entry = candidate;
      return S_OK;
    }
    return E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE EnumFilters(DWORD mediumMask, DWORD flags, IQFilterEnum** filters) override {
    if (filters == nullptr) return E_INVALIDARG;
    auto* created = makeObject<FilterEnum>(&m_table, mediumMask, flags);
    if (created == nullptr) return E_OUTOFMEMORY;
    *filters = created;
    return S_OK;
  }

  const FormatTable& table() const { return m_table; }

  // Registers the host and the plug-ins of the section (invariants 1, 2).
  HRESULT fill(IQModule* host, const WCHAR* section) {
    HRESULT result = E_FAIL;
    if (host != nullptr) {
      m_modules.push_back(host);
      host->AddRef();
      result = registerModule(host);
      if (FAILED(result)) return result;
    }
    WCHAR listPath[1024] = {};
    std::vector<std::u16string> libraries;
    if (section != nullptr && SUCCEEDED(_qmx_GetCfgInfo(9, 1, listPath, 1024)))
      readPluginList(listPath, section, &libraries);
    for (const std::u16string& path : libraries) {
      m_modules.reserve(m_modules.size() + 1);  // nothing throws once a plug-in registered
      IQModule* module = nullptr;
      if (FAILED(_qmx_CreateModule(path.c_str(), &module))) continue;  // no such file
      if (FAILED(registerModule(module))) {
        module->Release();  // unloads it; its registrations are gone already
        continue;
      }
      m_modules.push_back(module);
      if (host == nullptr) result = S_OK;
    }
    return result;
  }

 private:
  HRESULT registerModule(IQModule* module) {
    module->AddRef();  // held while it registers
    m_table.begin();
    void* address = nullptr;
    HRESULT hr = module->GetProc("filterpluginRegister", &address);
    if (SUCCEEDED(hr) && address == nullptr) hr = E_FAIL;
    if (SUCCEEDED(hr)) {
      Registrar registrar(m_table, module);
      hr = reinterpret_cast<FilterPluginRegister>(address)(&registrar);
      if (SUCCEEDED(hr) && registrar.failed()) hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr))
      m_table.commit();
    else
      m_table.rollBack();
    module->Release();
    return hr;
  }

  std::atomic<ULONG> m_refs{1};
  FormatTable m_table;
  std::vector<IQModule*> m_modules;
};

}  // namespace

std::vector<std::u16string> formatNamesOf(IQFilterService* service) {
  std::vector<std::u16string> names;
  const FormatTable& table = static_cast<FilterService*>(service)->table();
  for (size_t record = 0; record < table.size(); ++record) names.push_back(table.record(record).name);
  return names;
}

}  // namespace qmx

HRESULT _qmx_CreateFilterService(IQModule* host, const WCHAR* section, IQFilterService** service) {
  if (service == nullptr) return E_INVALIDARG;
  auto* created = qmx::makeObject<qmx::FilterService>();
  if (created == nullptr) return E_OUTOFMEMORY;
  HRESULT hr;
  try {
    hr = created->fill(host, section);
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *service = created;
  return hr;
}
