#include "writer/core/documents/clip_data_object.h"

#include <cstring>
#include <new>

#include "platform/base/file_system.h"
#include "platform/storage/global_memory.h"

namespace vyn::documents {

namespace {

DVTARGETDEVICE* copyDevice(const DVTARGETDEVICE* device) {
  if (device == nullptr) return nullptr;
  auto* copy = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(device->tdSize));
  if (copy != nullptr) std::memcpy(copy, device, device->tdSize);
  return copy;
}

bool sameDevice(const DVTARGETDEVICE* a, const DVTARGETDEVICE* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->tdSize == b->tdSize && std::memcmp(a, b, a->tdSize) == 0;
}

// The references a stored medium holds of its own (invariant 1).
void addMediumReferences(const STGMEDIUM& medium) {
  if (medium.pUnkForRelease != nullptr) medium.pUnkForRelease->AddRef();
  if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr) medium.pstm->AddRef();
  if (medium.tymed == TYMED_ISTORAGE && medium.pstg != nullptr) medium.pstg->AddRef();
}

class ClipFormatEnum final : public IEnumFORMATETC {
 public:
  explicit ClipFormatEnum(const std::vector<FORMATETC>& formats) {
    m_formats.reserve(formats.size());
    for (const FORMATETC& f : formats) {
      FORMATETC copy = f;
      copy.ptd = copyDevice(f.ptd);
      m_formats.push_back(copy);
    }
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IEnumFORMATETC) return E_NOINTERFACE;
    *out = static_cast<IEnumFORMATETC*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
    if (fetched != nullptr) *fetched = 0;
    if (m_at >= m_formats.size()) return S_FALSE;
    if (formats == nullptr) return E_POINTER;
    ULONG given = 0;
    while (given < count && m_at < m_formats.size()) {
      formats[given] = m_formats[m_at];
      formats[given].ptd = copyDevice(m_formats[m_at].ptd);  // the receiver frees it
      ++given;
      ++m_at;
    }
    if (fetched != nullptr) *fetched = given;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (m_at >= m_formats.size()) return S_FALSE;
    m_at = std::min(m_formats.size(), m_at + count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_at = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override { return CreateClipFormatEnum(m_formats, out); }

 private:
  ~ClipFormatEnum() {
    for (FORMATETC& f : m_formats) CoTaskMemFree(f.ptd);
  }
  std::atomic<ULONG> m_refs{1};
  std::vector<FORMATETC> m_formats;
  size_t m_at = 0;
};

bool copyGlobalMemory(HGLOBAL* destination, HGLOBAL source) {
  if (source == nullptr) return false;
  SIZE_T size = GlobalSize(source);
  if (*destination == nullptr) {
    *destination = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, size);
    if (*destination == nullptr) return false;
  } else if (GlobalSize(*destination) < size) {
    return false;
  }
  void* from = GlobalLock(source);
  void* to = GlobalLock(*destination);
  if (from != nullptr && to != nullptr && size > 0) std::memcpy(to, from, size);
  GlobalUnlock(source);
  GlobalUnlock(*destination);
  return from != nullptr && to != nullptr;
}

class EmptyData final : public IDataObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDataObject) return E_NOINTERFACE;
    *out = static_cast<IDataObject*>(this);
    return S_OK;
  }
  // Process-wide: never freed while the library is loaded.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** formats) override {
    return CreateClipFormatEnum({}, formats);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) override {
    if (connection != nullptr) *connection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advise) override {
    if (advise != nullptr) *advise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }
};

}  // namespace

HRESULT CreateClipFormatEnum(const std::vector<FORMATETC>& formats, IEnumFORMATETC** out) {
  if (out == nullptr) return E_POINTER;
  *out = new (std::nothrow) ClipFormatEnum(formats);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

IDataObject* EmptyDataObject() {
  static EmptyData empty;
  return &empty;
}

bool CopyStgMedium(CLIPFORMAT, STGMEDIUM* destination, const STGMEDIUM& source) {
  if (destination == nullptr) return false;
  if (destination->tymed == TYMED_NULL) {
    switch (source.tymed) {
      case TYMED_HGLOBAL:
        destination->tymed = TYMED_HGLOBAL;
        destination->hGlobal = nullptr;
        break;
      case TYMED_FILE: {
        if (source.lpszFileName == nullptr) return false;
        size_t units = 0;
        while (source.lpszFileName[units] != 0) ++units;
        auto* name = static_cast<LPOLESTR>(CoTaskMemAlloc((units + 1) * sizeof(OLECHAR)));
        if (name == nullptr) return false;
        std::memcpy(name, source.lpszFileName, (units + 1) * sizeof(OLECHAR));
        destination->tymed = TYMED_FILE;
        destination->lpszFileName = name;
        destination->pUnkForRelease = nullptr;
        return true;
      }
      case TYMED_ISTREAM:
        if (source.pstm == nullptr) return false;
        destination->tymed = TYMED_ISTREAM;
        destination->pstm = source.pstm;
        source.pstm->AddRef();
        destination->pUnkForRelease = nullptr;
        return true;
      case TYMED_ISTORAGE:
        if (source.pstg == nullptr) return false;
        destination->tymed = TYMED_ISTORAGE;
        destination->pstg = source.pstg;
        source.pstg->AddRef();
        destination->pUnkForRelease = nullptr;
        return true;
      default:
        // Pictures and GDI objects are not carried by this suite's clipboard.
        return false;
    }
  }
  switch (source.tymed) {
    case TYMED_HGLOBAL:
      destination->pUnkForRelease = nullptr;
      return copyGlobalMemory(&destination->hGlobal, source.hGlobal);
    case TYMED_FILE:
      return source.lpszFileName != nullptr && destination->lpszFileName != nullptr &&
             CopyFileW(source.lpszFileName, destination->lpszFileName, FALSE);
    case TYMED_ISTREAM: {
      if (source.pstm == nullptr || destination->pstm == nullptr) return false;
      STATSTG stat{};
      if (FAILED(source.pstm->Stat(&stat, 1))) return false;
      LARGE_INTEGER zero{};
      source.pstm->Seek(zero, 0, nullptr);
      destination->pstm->Seek(zero, 0, nullptr);
      HRESULT hr = source.pstm->CopyTo(destination->pstm, stat.cbSize, nullptr, nullptr);
      source.pstm->Seek(zero, 0, nullptr);
      destination->pstm->Seek(zero, 0, nullptr);
      return SUCCEEDED(hr);
    }
    default:
      return false;
  }
}

// ---- ClipDataObject --------------------------------------------------------------

ClipDataObject* ClipDataObject::create() { return new (std::nothrow) ClipDataObject(); }

ClipDataObject::~ClipDataObject() {
  for (Entry& entry : m_entries) clear(entry);
}

void ClipDataObject::clear(Entry& entry) {
  CoTaskMemFree(entry.format.ptd);
  entry.format.ptd = nullptr;
  if (entry.medium.tymed != TYMED_NULL) ReleaseStgMedium(&entry.medium);
  entry.medium = STGMEDIUM{};
}

ULONG ClipDataObject::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT ClipDataObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDataObject) return E_NOINTERFACE;
  *out = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

ClipDataObject::Entry* ClipDataObject::findEntry(const FORMATETC& format, DWORD direction) {
  Entry* candidate = nullptr;
  for (Entry& entry : m_entries) {
    if (entry.format.cfFormat != format.cfFormat || (entry.format.tymed & format.tymed) == 0 ||
        entry.format.dwAspect != format.dwAspect || entry.direction != direction)
      continue;
    if (sameDevice(entry.format.ptd, format.ptd)) return &entry;
    candidate = &entry;
  }
  return candidate;
}

ClipDataObject::Entry& ClipDataObject::entryFor(const FORMATETC& format, DWORD direction) {
  Entry* entry = findEntry(format, direction);
  if (entry != nullptr) {
    clear(*entry);
  } else {
    if (m_entries.size() == m_entries.capacity()) m_entries.reserve(m_entries.capacity() + kGrowth);
    m_entries.emplace_back();
    entry = &m_entries.back();
  }
  entry->direction = direction;
  entry->format = format;
  entry->format.ptd = copyDevice(format.ptd);
  return *entry;
}

HRESULT ClipDataObject::cacheData(CLIPFORMAT clipFormat, const STGMEDIUM& medium, const FORMATETC* format) {
  FORMATETC wanted{};
  if (format != nullptr) {
    wanted = *format;
  } else {
    wanted.cfFormat = clipFormat;
    wanted.ptd = nullptr;
    wanted.dwAspect = DVASPECT_CONTENT;
    wanted.lindex = -1;
  }
  wanted.tymed = medium.tymed;
  Entry& entry = entryFor(wanted, DATADIR_GET);
  entry.medium = medium;
  addMediumReferences(entry.medium);
  return S_OK;
}

HRESULT ClipDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (format == nullptr || medium == nullptr) return E_INVALIDARG;
  Entry* entry = findEntry(*format, DATADIR_GET);
  if (entry == nullptr) return DV_E_FORMATETC;
  *medium = STGMEDIUM{};
  // An entry without data would be rendered on request; this object only
  // holds rendered data.
  if (entry->medium.tymed == TYMED_NULL) return S_FALSE;
  return CopyStgMedium(format->cfFormat, medium, entry->medium) ? S_OK : DV_E_FORMATETC;
}

HRESULT ClipDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (format == nullptr || medium == nullptr) return E_INVALIDARG;
  FORMATETC wanted = *format;
  wanted.tymed = medium->tymed;
  Entry* entry = findEntry(wanted, DATADIR_GET);
  if (entry == nullptr) return DV_E_FORMATETC;
  if (entry->medium.tymed == TYMED_NULL) return S_FALSE;
  return CopyStgMedium(format->cfFormat, medium, entry->medium) ? S_OK : DV_E_FORMATETC;
}

HRESULT ClipDataObject::QueryGetData(FORMATETC* format) {
  if (format == nullptr) return E_INVALIDARG;
  return findEntry(*format, DATADIR_GET) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT ClipDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return DATA_S_SAMEFORMATETC; }

HRESULT ClipDataObject::SetData(FORMATETC* format, STGMEDIUM*, BOOL) {
  if (format == nullptr) return E_INVALIDARG;
  return findEntry(*format, DATADIR_SET) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT ClipDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
  if (formats == nullptr) return E_POINTER;
  std::vector<FORMATETC> offered;
  for (const Entry& entry : m_entries)
    if ((entry.direction & direction) != 0) offered.push_back(entry.format);
  return CreateClipFormatEnum(offered, formats);
}

HRESULT ClipDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) {
  if (connection != nullptr) *connection = 0;
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT ClipDataObject::EnumDAdvise(IEnumSTATDATA** advise) {
  if (advise != nullptr) *advise = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace vyn::documents
