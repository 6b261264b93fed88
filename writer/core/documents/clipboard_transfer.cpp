#include "writer/core/documents/clipboard_transfer.h"

#include <new>

#include "platform/storage/storage.h"
#include "platform/user/clipboard.h"
#include "writer/core/documents/clip_data_object.h"

namespace vyn::documents {

namespace {

constexpr const char16_t* kStandardFormats[] = {
    u"",          u"CF_TEXT",        u"CF_BITMAP",   u"CF_METAFILEPICT", u"CF_SYLK",   u"CF_DIF",
    u"CF_TIFF",   u"CF_OEMTEXT",     u"CF_DIB",      u"CF_PALETTE",      u"CF_PENDATA", u"CF_RIFF",
    u"CF_WAVE",   u"CF_UNICODETEXT", u"CF_ENHMETAFILE", u"CF_HDROP",     u"CF_LOCALE",
};
constexpr DWORD kImportClipboard = QFILTER_IMPORT | QFILTER_CLIPBOARD;
constexpr DWORD kExportClipboard = QFILTER_EXPORT | QFILTER_CLIPBOARD;
constexpr DWORD kFormatMask = 5;
constexpr DWORD kPasteMedia[] = {1, 2, 4, 8, 16, 32, 64};

std::u16string fromBstr(BSTR text) {
  return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text))
                         : std::u16string();
}

// Pushes one element stream into several acceptors at once. An acceptor
// that fails an element (other than with E_ABORT or E_ACCESSDENIED, which
// stop everything) skips that element with all its children while the
// others go on.
class FanOutAcceptor final : public IQAcceptor, public IQFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IQAcceptor)
      *out = static_cast<IQAcceptor*>(this);
    else if (iid == IID_IQFilter)
      *out = static_cast<IQFilter*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  void add(IQAcceptor* acceptor) {
    acceptor->AddRef();
    m_targets.push_back({acceptor, 0, 0});
  }

  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override {
    bool taken = false;
    for (Target& t : m_targets) {
      if (t.skipId != 0) {
        if (t.skipId == id) ++t.depth;
        continue;
      }
      HRESULT hr = t.acceptor->BeginElement(id);
      if (stops(hr)) return hr;
      if (FAILED(hr)) {
        t.skipId = id;
        t.depth = 1;
      } else {
        taken = true;
      }
    }
    return taken ? S_OK : E_UNEXPECTED;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    return forward([list](IQAcceptor* a) { return a->SetAttributes(list); });
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    return forward([value](IQAcceptor* a) { return a->AddValue(value); });
  }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    bool any = false;
    for (Target& t : m_targets) {
      if (t.skipId != 0) {
        // The end of a skipped element is not forwarded.
        if (t.skipId == id && --t.depth == 0) t.skipId = 0;
        continue;
      }
      HRESULT hr = t.acceptor->EndElement(id);
      if (stops(hr)) return hr;
      if (SUCCEEDED(hr)) any = true;
    }
    return any ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) override {
    if (m_targets.empty()) return E_FAIL;
    for (size_t i = m_targets.size(); i-- > 0;) {
      if (SUCCEEDED(m_targets[i].acceptor->BeginDocument(reserved))) continue;
      m_targets[i].acceptor->Release();
      m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override {
    bool any = false;
    for (Target& t : m_targets)
      if (SUCCEEDED(t.acceptor->EndDocument(failed))) any = true;
    return any ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override {
    bool opened = false;
    for (size_t i = m_targets.size(); i-- > 0;) {
      platform::ComPtr<IQFilter> filter;
      if (FAILED(m_targets[i].acceptor->QueryInterface(IID_IQFilter, filter.putVoid())) || !filter) continue;
      if (SUCCEEDED(filter->Open(medium))) {
        opened = true;
        continue;
      }
      m_targets[i].acceptor->Release();
      m_targets.erase(m_targets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return opened ? S_OK : E_ACCESSDENIED;
  }

 private:
  struct Target {
    IQAcceptor* acceptor;  // one reference
    DWORD skipId;
    LONG depth;
  };
  ~FanOutAcceptor() {
    for (Target& t : m_targets) t.acceptor->Release();
  }
  static bool stops(HRESULT hr) { return hr == E_ABORT || hr == E_ACCESSDENIED; }
  template <typename Call>
  HRESULT forward(Call call) {
    bool any = false;
    for (Target& t : m_targets) {
      if (t.skipId != 0) continue;
      HRESULT hr = call(t.acceptor);
      if (stops(hr)) return hr;
      if (SUCCEEDED(hr)) any = true;
    }
    return any ? S_OK : E_FAIL;
  }

  ULONG m_refs = 1;
  std::vector<Target> m_targets;
};

// What the writers are run with: each writer's acceptor joins the fan-out
// instead of being written at once.
class CollectorSource final : public IQSource {
 public:
  explicit CollectorSource(FanOutAcceptor* fanOut) : m_fanOut(fanOut) { m_fanOut->AddRef(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQSource) return E_NOINTERFACE;
    *out = static_cast<IQSource*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override {
    if (acceptor == nullptr) return E_INVALIDARG;
    m_fanOut->add(acceptor);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

 private:
  ~CollectorSource() { m_fanOut->Release(); }
  ULONG m_refs = 1;
  FanOutAcceptor* m_fanOut;
};

}  // namespace

UINT ClipboardFormatOf(const std::u16string& pattern) {
  for (UINT i = 0; i < std::size(kStandardFormats); ++i)
    if (pattern == kStandardFormats[i]) return i;
  return RegisterClipboardFormatW(reinterpret_cast<LPCWSTR>(pattern.c_str()));
}

// ---- PrivateClipboard ------------------------------------------------------------------

PrivateClipboard* PrivateClipboard::create() { return new (std::nothrow) PrivateClipboard(); }

PrivateClipboard::PrivateClipboard() : m_held(EmptyDataObject()) { m_held->AddRef(); }

PrivateClipboard::~PrivateClipboard() {
  if (m_held != nullptr) m_held->Release();
}

ULONG PrivateClipboard::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT PrivateClipboard::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IQClipboardService) return E_NOINTERFACE;
  *out = static_cast<IQClipboardService*>(this);
  AddRef();
  return S_OK;
}

HRESULT PrivateClipboard::GetClipboard(IUnknown** dataObject) {
  if (dataObject == nullptr) return E_POINTER;
  *dataObject = m_held;
  if (m_held != nullptr) m_held->AddRef();
  return S_OK;
}

HRESULT PrivateClipboard::SetClipboard(IUnknown* dataObject) {
  if (dataObject == nullptr) return E_INVALIDARG;
  dataObject->AddRef();
  if (m_held != nullptr) m_held->Release();
  m_held = dataObject;
  return S_OK;
}

HRESULT PrivateClipboard::FlushClipboard() { return SetClipboard(EmptyDataObject()); }

HRESULT PrivateClipboard::IsCurrentClipboard(IUnknown* dataObject) {
  if (dataObject == nullptr || m_held == nullptr) return 0;
  platform::ComPtr<IUnknown> a, b;
  dataObject->QueryInterface(IID_IUnknown, a.putVoid());
  m_held->QueryInterface(IID_IUnknown, b.putVoid());
  return a && a.get() == b.get() ? 1 : 0;
}

// ---- ClipboardTransfer -------------------------------------------------------------------

HRESULT ClipboardTransfer::init(RegistrySource registry, IQClipboardService* systemClipboard) {
  m_registry = std::move(registry);
  m_system = platform::ComPtr<IQClipboardService>(systemClipboard);
  if (m_private == nullptr) m_private = PrivateClipboard::create();
  return m_private != nullptr ? S_OK : E_OUTOFMEMORY;
}

void ClipboardTransfer::term() {
  m_system = {};
  if (m_private != nullptr) m_private->Release();
  m_private = nullptr;
}

HRESULT ClipboardTransfer::registry(IQFilterService** out) {
  *out = nullptr;
  if (!m_registry) return E_FAIL;
  HRESULT hr = m_registry(out);
  if (SUCCEEDED(hr) && *out == nullptr) hr = E_FAIL;
  return hr;
}

HRESULT ClipboardTransfer::readFormats(IQFilterService* service, DWORD flags, std::vector<Format>* formats) {
  platform::ComPtr<IQFilterEnum> entries;
  HRESULT hr = service->EnumFilters(kFormatMask, flags, entries.put());
  if (FAILED(hr)) return hr;
  if (!entries) return E_FAIL;
  entries->Reset();
  for (;;) {
    IQFilterEntry* entry = nullptr;
    ULONG fetched = 0;
    if (entries->Next(1, &entry, &fetched) != S_OK || fetched == 0 || entry == nullptr) {
      if (entry != nullptr) entry->Release();
      break;
    }
    BSTR pattern = nullptr, name = nullptr;
    entry->GetPattern(&pattern);
    entry->GetName(&name);
    formats->push_back({ClipboardFormatOf(fromBstr(pattern)), fromBstr(name)});
    SysFreeString(pattern);
    SysFreeString(name);
    entry->Release();
  }
  return S_OK;
}

HRESULT ClipboardTransfer::loadFormats() {
  if (m_loaded) return S_OK;
  platform::ComPtr<IQFilterService> service;
  HRESULT hr = registry(service.put());
  if (FAILED(hr)) return hr;
  std::vector<Format> imports, exports;
  hr = readFormats(service.get(), kImportClipboard, &imports);
  if (SUCCEEDED(hr)) hr = readFormats(service.get(), kExportClipboard, &exports);
  if (FAILED(hr)) return hr;
  m_import = std::move(imports);
  m_export = std::move(exports);
  m_loaded = true;
  return S_OK;
}

HRESULT ClipboardTransfer::createDataObject(DWORD mediumKind, IQSource* source, IDataObject** out) {
  if (out == nullptr || source == nullptr) return E_INVALIDARG;
  *out = nullptr;
  platform::ComPtr<IQFilterService> service;
  HRESULT hr = registry(service.put());
  if (FAILED(hr)) return hr;
  hr = loadFormats();
  if (FAILED(hr)) return hr;
  ClipDataObject* data = ClipDataObject::create();
  auto* fanOut = new (std::nothrow) FanOutAcceptor();
  auto* collector = fanOut != nullptr ? new (std::nothrow) CollectorSource(fanOut) : nullptr;
  if (data == nullptr || fanOut == nullptr || collector == nullptr) hr = E_OUTOFMEMORY;
  for (size_t i = 0; SUCCEEDED(hr) && i < m_export.size(); ++i) {
    const Format& format = m_export[i];
    platform::ComPtr<IQFilterEntry> writer;
    if (FAILED(service->FindFilter(reinterpret_cast<const WCHAR*>(format.name.c_str()), mediumKind, kExportClipboard,
                                   writer.put())) ||
        !writer) {
      hr = VYN_E_NO_CLIPBOARD_FORMAT;
      break;
    }
    if (mediumKind != kClipboardMediumKind) {
      hr = E_NOTIMPL;
      break;
    }
    platform::ComPtr<IStream> stream;
    hr = CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    if (FAILED(hr)) break;
    FilterMedium medium{kClipboardMediumKind, stream.get(), 0, nullptr};
    hr = writer->Transfer(&medium, nullptr, static_cast<IQSource*>(collector));
    if (FAILED(hr)) break;
    STGMEDIUM stored{};
    stored.tymed = TYMED_ISTREAM;
    stored.pstm = stream.get();
    stored.pUnkForRelease = medium.releaser;
    hr = data->cacheData(static_cast<CLIPFORMAT>(format.id), stored);
  }
  if (SUCCEEDED(hr)) {
    // Every writer receives the one element stream at the same time.
    hr = source->Transfer(fanOut);
    source->Close();
  }
  if (collector != nullptr) collector->Release();
  if (fanOut != nullptr) fanOut->Release();
  if (FAILED(hr)) {
    if (data != nullptr) data->Release();
    return hr;
  }
  *out = data;
  return S_OK;
}

HRESULT ClipboardTransfer::copyTo(IQClipboardService* clipboard, DWORD mediumKind, IQSource* source) {
  if (clipboard == nullptr) return E_FAIL;
  platform::ComPtr<IDataObject> data;
  // Invariant 2: the clipboard is touched only once the object is complete.
  HRESULT hr = createDataObject(mediumKind, source, data.put());
  if (FAILED(hr)) return hr;
  hr = clipboard->FlushClipboard();
  if (FAILED(hr)) return hr;
  return clipboard->SetClipboard(data.get());
}

HRESULT ClipboardTransfer::pasteFrom(IQClipboardService* clipboard, IQAcceptor* acceptor) {
  if (clipboard == nullptr) return E_FAIL;
  platform::ComPtr<IUnknown> held;
  HRESULT hr = clipboard->GetClipboard(held.put());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IDataObject> data;
  if (!held || FAILED(held->QueryInterface(IID_IDataObject, data.putVoid())) || !data) return E_FAIL;
  return pasteFromDataObject(acceptor, data.get());
}

HRESULT ClipboardTransfer::pasteFromDataObject(IQAcceptor* acceptor, IDataObject* dataObject) {
  if (dataObject == nullptr) return E_INVALIDARG;
  platform::ComPtr<IQFilterService> service;
  HRESULT hr = registry(service.put());
  if (FAILED(hr)) return hr;
  hr = loadFormats();
  if (FAILED(hr)) return hr;
  platform::ComPtr<IEnumFORMATETC> offered;
  hr = dataObject->EnumFormatEtc(DATADIR_GET, offered.put());
  if (FAILED(hr)) return hr;
  if (!offered) return VYN_E_NO_CLIPBOARD_FORMAT;
  offered->Reset();
  const Format* chosen = nullptr;
  FORMATETC format{};
  for (;;) {
    FORMATETC next{};
    ULONG fetched = 0;
    if (offered->Next(1, &next, &fetched) != S_OK || fetched == 0) break;
    CoTaskMemFree(next.ptd);
    next.ptd = nullptr;
    for (const Format& f : m_import) {
      if ((f.id & 0xFFFF) == next.cfFormat) {
        chosen = &f;
        break;
      }
    }
    if (chosen != nullptr) {
      format = next;
      break;
    }
  }
  if (chosen == nullptr) return VYN_E_NO_CLIPBOARD_FORMAT;
  if (acceptor == nullptr) return S_OK;
  for (DWORD type : kPasteMedia) {
    if ((format.tymed & type) == 0) continue;
    platform::ComPtr<IQFilterEntry> reader;
    if (FAILED(service->FindFilter(reinterpret_cast<const WCHAR*>(chosen->name.c_str()), type, kImportClipboard,
                                   reader.put())) ||
        !reader)
      continue;
    FORMATETC wanted = format;
    wanted.tymed = type;
    STGMEDIUM data{};
    hr = dataObject->GetData(&wanted, &data);
    if (FAILED(hr)) return hr;
    FilterMedium medium{};
    if (data.tymed != TYMED_FILE) {
      medium.kind = data.tymed;
      medium.value = data.hGlobal;
      medium.releaser = nullptr;  // the storage medium keeps ownership
    }
    hr = reader->Transfer(&medium, nullptr, acceptor);
    ReleaseStgMedium(&data);
    return hr;
  }
  return E_FAIL;
}

}  // namespace vyn::documents
