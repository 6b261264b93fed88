#include "office/filter_entry.h"

#include <new>

#include "office/filter_medium.h"
#include "office/module_memory.h"
#include "office/module_state.h"
#include "platform/base/file_system.h"

namespace qmx {
namespace {

// Holds one interface reference and releases it on every path.
template <typename T>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (m_pointer != nullptr) m_pointer->Release();
  }
  T* get() const { return m_pointer; }
  T** out() { return &m_pointer; }
  void** outVoid() { return reinterpret_cast<void**>(&m_pointer); }

 private:
  T* m_pointer = nullptr;
};

template <typename T>
HRESULT queryFrom(IUnknown* object, REFIID iid, Held<T>& held) {
  if (object == nullptr) return E_NOINTERFACE;
  return object->QueryInterface(iid, held.outVoid());
}

// A temporary medium for a conversion, whose file is deleted and whose value
// is released when it goes out of scope.
class TempMedium {
 public:
  TempMedium() = default;
  TempMedium(const TempMedium&) = delete;
  TempMedium& operator=(const TempMedium&) = delete;
  ~TempMedium() {
    if (m_medium.kind == QMEDIUM_FILE && m_medium.value != nullptr) DeleteFileW(static_cast<BSTR>(m_medium.value));
    _qmx_ReleaseFilterMedium(&m_medium);
  }
  HRESULT create(DWORD kind) { return CreateTempMedium(kind, &m_medium); }
  FilterMedium* get() { return &m_medium; }

 private:
  FilterMedium m_medium{QMEDIUM_NONE, nullptr, 0, nullptr};
};

template <typename Function>
HRESULT findEntry(IQModule* module, const char* name, Function* entry) {
  void* address = nullptr;
  HRESULT hr = module->GetProc(name, &address);
  if (FAILED(hr)) return hr;
  if (address == nullptr) return E_FAIL;
  *entry = reinterpret_cast<Function>(address);
  return S_OK;
}

// Opens a filter object on the medium; filters see the kind and value.
HRESULT openFilter(IUnknown* filter, const FilterMedium* medium) {
  Held<IQFilter> opener;
  if (FAILED(filter->QueryInterface(IID_IQFilter, opener.outVoid()))) return E_NOINTERFACE;
  QFilterMedium view{};
  if (medium != nullptr) view = QFilterMedium{medium->kind, medium->value};
  return opener.get()->Open(&view);
}

// The filter object the module's create entry makes for the format, opened
// on the medium. A create entry that succeeds without an object leaves filter
// empty and its result stands.
HRESULT createOpenedFilter(IQModule* module, const char* createEntry, DWORD id, IUnknown* options,
                           const FilterMedium* medium, Held<IUnknown>& filter) {
  FilterPluginCreate create = nullptr;
  HRESULT hr = findEntry(module, createEntry, &create);
  if (FAILED(hr)) return hr;
  hr = create(id, options, filter.out());
  if (FAILED(hr) || filter.get() == nullptr) return hr;
  return openFilter(filter.get(), medium);
}

HRESULT copyText(const std::u16string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

FilterEntry* FilterEntry::create(Fields fields, FormatTable* table) {
  return makeObject<FilterEntry>(std::move(fields), table);
}

FilterEntry::FilterEntry(Fields fields, FormatTable* table) : m_fields(std::move(fields)), m_table(table) {
  objectCreated();
}

FilterEntry::~FilterEntry() { objectDestroyed(); }

HRESULT FilterEntry::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQFilterEntry) {
    *ppv = static_cast<IQFilterEntry*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG FilterEntry::AddRef() { return ++m_refs; }

ULONG FilterEntry::Release() {
  const ULONG left = --m_refs;
  if (left == 0) destroyObject(this);
  return left;
}

HRESULT FilterEntry::GetName(BSTR* name) { return copyText(m_fields.name, name); }
HRESULT FilterEntry::GetPattern(BSTR* pattern) { return copyText(m_fields.pattern, pattern); }
HRESULT FilterEntry::GetDescription(BSTR* description) { return copyText(m_fields.description, description); }

HRESULT FilterEntry::Transfer(FilterMedium* medium, IUnknown* options, IUnknown* document) {
  try {
    if (m_fields.direction == Direction::Import) return importInto(medium, options, document);
    if (m_fields.direction == Direction::Export) return exportFrom(medium, options, document);
    return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

FilterEntry* FilterEntry::baseEntry(Direction direction) {
  const size_t base = m_table->findOrAppend(m_fields.baseName);
  return m_table->match(base, slotOfKind(m_fields.mediumKind), direction, 0);
}

HRESULT FilterEntry::importInto(FilterMedium* medium, IUnknown* options, IUnknown* target) {
  IQModule* module = m_fields.module;
  const DWORD id = m_fields.formatId;
  if (isConversionFormat(id)) {
    Held<IQAcceptor> acceptor;
    if (FAILED(queryFrom(target, IID_IQAcceptor, acceptor))) return E_FAIL;
    FilterEntry* base = baseEntry(Direction::Import);
    if (base == nullptr) return E_FAIL;
    TempMedium converted;
    HRESULT hr = converted.create(m_fields.mediumKind);
    if (FAILED(hr)) return hr;
    FilterPluginTransfer transfer = nullptr;
    if (FAILED(findEntry(module, "filterpluginTransfer", &transfer))) return E_FAIL;
    hr = transfer(id, options, medium, converted.get());
    if (FAILED(hr)) return hr;
    return base->Transfer(converted.get(), options, acceptor.get());
  }
  if (isPluginFormat(id)) {
    Held<IQAcceptor> acceptor;
    if (FAILED(queryFrom(target, IID_IQAcceptor, acceptor))) return E_FAIL;
    Held<IUnknown> filter;
    HRESULT hr = createOpenedFilter(module, "filterpluginImportCreate", id, options, medium, filter);
    if (FAILED(hr) || filter.get() == nullptr) return hr;
    Held<IQSource> source;
    if (FAILED(filter.get()->QueryInterface(IID_IQSource, source.outVoid()))) return E_NOINTERFACE;
    hr = source.get()->Transfer(acceptor.get());
    if (FAILED(hr)) return hr;
    return source.get()->Close();
  }
  FilterPluginBuiltin builtin = nullptr;
  HRESULT hr = findEntry(module, "filterpluginBuiltinImport", &builtin);
  if (FAILED(hr)) return hr;
  return builtin(id, options, medium, target);
}

HRESULT FilterEntry::exportFrom(FilterMedium* medium, IUnknown* options, IUnknown* document) {
  IQModule* module = m_fields.module;
  const DWORD id = m_fields.formatId;
  if (isConversionFormat(id)) {
    Held<IQSource> source;
    if (FAILED(queryFrom(document, IID_IQSource, source))) return E_NOINTERFACE;
    FilterEntry* base = baseEntry(Direction::Export);
    if (base == nullptr) return E_FAIL;
    TempMedium written;
    HRESULT hr = written.create(m_fields.mediumKind);
    if (FAILED(hr)) return hr;
    hr = base->Transfer(written.get(), options, source.get());
    if (FAILED(hr)) return hr;
    FilterPluginTransfer transfer = nullptr;
    if (FAILED(findEntry(module, "filterpluginTransfer", &transfer))) return E_FAIL;
    return transfer(id, options, written.get(), medium);
  }
  if (isPluginFormat(id)) {
    Held<IQSource> source;
    if (FAILED(queryFrom(document, IID_IQSource, source))) return E_NOINTERFACE;
    Held<IUnknown> filter;
    HRESULT hr = createOpenedFilter(module, "filterpluginExportCreate", id, options, medium, filter);
    if (FAILED(hr) || filter.get() == nullptr) return hr;
    Held<IQAcceptor> acceptor;
    if (FAILED(filter.get()->QueryInterface(IID_IQAcceptor, acceptor.outVoid()))) return E_NOINTERFACE;
    hr = source.get()->Transfer(acceptor.get());
    if (FAILED(hr)) return hr;
    return source.get()->Close();
  }
  FilterPluginBuiltin builtin = nullptr;
  HRESULT hr = findEntry(module, "filterpluginBuiltinExport", &builtin);
  if (FAILED(hr)) return hr;
  return builtin(id, options, medium, document);
}

}  // namespace qmx
