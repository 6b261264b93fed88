#include "platform/storage/property_set.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/com/ref_counted.h"

namespace {

constexpr size_t kMaxSetSize = 64u << 20;

uint16_t u16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

GUID guidAt(const BYTE* p) {
  GUID g;
  g.Data1 = u32(p);
  g.Data2 = u16(p + 4);
  g.Data3 = u16(p + 6);
  std::memcpy(g.Data4, p + 8, 8);
  return g;
}

// One section of a set: the section's bytes and its (id, offset) table,
// checked when the storage is made.
class PropertySetStorage final : public IPropertyStorage {
 public:
  PropertySetStorage(std::vector<BYTE> section, std::vector<std::pair<PROPID, uint32_t>> entries)
      : m_section(std::move(section)), m_entries(std::move(entries)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPropertyStorage) {
      *object = static_cast<IPropertyStorage*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE ReadMultiple(ULONG count, const PROPSPEC* specs, PROPVARIANT* values) override {
    if (count == 0) return S_FALSE;
    if (!specs || !values) return E_POINTER;
    for (ULONG i = 0; i < count; ++i) std::memset(&values[i], 0, sizeof values[i]);
    bool any = false;
    for (ULONG i = 0; i < count; ++i) {
      if (specs[i].ulKind != PRSPEC_PROPID) continue;  // names are not kept
      for (const auto& [id, offset] : m_entries) {
        if (id != specs[i].propid) continue;
        const HRESULT hr = readValue(offset, values[i]);
        if (FAILED(hr)) {
          for (ULONG j = 0; j <= i; ++j) PropVariantClear(&values[j]);
          return hr;
        }
        any = any || values[i].vt != VT_EMPTY;
        break;
      }
    }
    return any ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE WriteMultiple(ULONG, const PROPSPEC*, const PROPVARIANT*, PROPID) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE DeleteMultiple(ULONG, const PROPSPEC*) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE ReadPropertyNames(ULONG, const PROPID*, LPOLESTR*) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE WritePropertyNames(ULONG, const PROPID*, const LPOLESTR*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE DeletePropertyNames(ULONG, const PROPID*) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Enum(IUnknown** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetTimes(const FILETIME*, const FILETIME*, const FILETIME*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE SetClass(REFCLSID) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Stat(void*) override { return E_NOTIMPL; }

 private:
  ~PropertySetStorage() = default;

  // The value at `offset` of the section, all of it inside the section.
  HRESULT readValue(uint32_t offset, PROPVARIANT& out) const {
    const size_t size = m_section.size();
    if (static_cast<size_t>(offset) + 4 > size) return STG_E_INVALIDHEADER;
    const BYTE* p = m_section.data() + offset + 4;
    const size_t left = size - offset - 4;
    const VARTYPE type = u16(m_section.data() + offset);
    auto need = [&](size_t bytes) { return bytes <= left; };
    switch (type) {
      case VT_EMPTY:
      case VT_NULL:
        out.vt = type;
        return S_OK;
      case VT_I2:
      case VT_BOOL:
        if (!need(2)) return STG_E_INVALIDHEADER;
        out.vt = type;
        out.iVal = static_cast<SHORT>(u16(p));
        return S_OK;
      case VT_I4:
      case VT_UI4:
        if (!need(4)) return STG_E_INVALIDHEADER;
        out.vt = type;
        out.ulVal = u32(p);
        return S_OK;
      case VT_R8:
      case VT_FILETIME:
      case VT_I8: {
        if (!need(8)) return STG_E_INVALIDHEADER;
        out.vt = type;
        const uint64_t value = u32(p) | (static_cast<uint64_t>(u32(p + 4)) << 32);
        std::memcpy(&out.hVal, &value, 8);
        return S_OK;
      }
      case VT_LPSTR: {
        if (!need(4)) return STG_E_INVALIDHEADER;
        const uint32_t count = u32(p);
        if (!need(4 + static_cast<size_t>(count))) return STG_E_INVALIDHEADER;
        auto* text = static_cast<char*>(CoTaskMemAlloc(count + 1));
        if (!text) return E_OUTOFMEMORY;
        std::memcpy(text, p + 4, count);
        text[count] = '\0';
        out.vt = type;
        out.pszVal = text;
        return S_OK;
      }
      case VT_LPWSTR: {
        if (!need(4)) return STG_E_INVALIDHEADER;
        const uint32_t count = u32(p);
        if (count > left / 2 || !need(4 + static_cast<size_t>(count) * 2)) return STG_E_INVALIDHEADER;
        auto* text = static_cast<OLECHAR*>(CoTaskMemAlloc((static_cast<size_t>(count) + 1) * sizeof(OLECHAR)));
        if (!text) return E_OUTOFMEMORY;
        for (uint32_t i = 0; i < count; ++i) text[i] = static_cast<OLECHAR>(u16(p + 4 + 2 * i));
        text[count] = 0;
        out.vt = type;
        out.pwszVal = text;
        return S_OK;
      }
      case VT_BLOB: {
        if (!need(4)) return STG_E_INVALIDHEADER;
        const uint32_t count = u32(p);
        if (!need(4 + static_cast<size_t>(count))) return STG_E_INVALIDHEADER;
        auto* data = static_cast<BYTE*>(CoTaskMemAlloc(count ? count : 1));
        if (!data) return E_OUTOFMEMORY;
        std::memcpy(data, p + 4, count);
        out.vt = type;
        out.blob.cbSize = count;
        out.blob.pBlobData = data;
        return S_OK;
      }
      case VT_CF: {
        if (!need(8)) return STG_E_INVALIDHEADER;
        const uint32_t total = u32(p);  // the tag and the data
        if (total < 4 || !need(4 + static_cast<size_t>(total))) return STG_E_INVALIDHEADER;
        auto* clip = static_cast<CLIPDATA*>(CoTaskMemAlloc(sizeof(CLIPDATA)));
        const uint32_t length = total - 4;
        auto* data = static_cast<BYTE*>(CoTaskMemAlloc(length ? length : 1));
        if (!clip || !data) {
          CoTaskMemFree(clip);
          CoTaskMemFree(data);
          return E_OUTOFMEMORY;
        }
        clip->cbSize = total;
        clip->ulClipFmt = static_cast<LONG>(u32(p + 4));
        std::memcpy(data, p + 8, length);
        clip->pClipData = data;
        out.vt = type;
        out.pclipdata = clip;
        return S_OK;
      }
      default:
        // A type this reader does not hand out reads as absent.
        out.vt = VT_EMPTY;
        return S_OK;
    }
  }

  std::vector<BYTE> m_section;
  std::vector<std::pair<PROPID, uint32_t>> m_entries;
};

HRESULT readAll(IStream* stream, std::vector<BYTE>& bytes) {
  LARGE_INTEGER zero{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return STG_E_READFAULT;
  BYTE chunk[4096];
  for (;;) {
    ULONG got = 0;
    const HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
    if (FAILED(hr)) return hr;
    if (got == 0) break;
    if (bytes.size() + got > kMaxSetSize) return STG_E_INVALIDHEADER;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  return S_OK;
}

}  // namespace

HRESULT StgOpenPropStg(IUnknown* unk, REFFMTID fmtid, DWORD, DWORD, IPropertyStorage** ppPropStg) {
  if (!ppPropStg) return STG_E_INVALIDPOINTER;
  *ppPropStg = nullptr;
  if (!unk) return STG_E_INVALIDPARAMETER;
  IStream* stream = nullptr;
  if (FAILED(unk->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream)))) return STG_E_INVALIDPARAMETER;
  std::vector<BYTE> bytes;
  const HRESULT read = readAll(stream, bytes);
  stream->Release();
  if (FAILED(read)) return read;
  // Header: byte order, version, system, class id, set count, then
  // (format id, offset) for each set.
  if (bytes.size() < 28 || u16(bytes.data()) != 0xFFFE) return STG_E_INVALIDHEADER;
  const uint32_t sets = u32(bytes.data() + 24);
  if (sets == 0 || sets > 16 || bytes.size() < 28 + static_cast<size_t>(sets) * 20) return STG_E_INVALIDHEADER;
  for (uint32_t s = 0; s < sets; ++s) {
    const BYTE* entry = bytes.data() + 28 + s * 20;
    if (guidAt(entry) != fmtid) continue;
    const uint32_t offset = u32(entry + 16);
    if (static_cast<size_t>(offset) + 8 > bytes.size()) return STG_E_INVALIDHEADER;
    const uint32_t size = u32(bytes.data() + offset);
    const uint32_t count = u32(bytes.data() + offset + 4);
    if (size < 8 || size > bytes.size() - offset || count > (size - 8) / 8) return STG_E_INVALIDHEADER;
    std::vector<BYTE> section(bytes.begin() + offset, bytes.begin() + offset + size);
    std::vector<std::pair<PROPID, uint32_t>> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      const PROPID id = u32(section.data() + 8 + i * 8);
      const uint32_t at = u32(section.data() + 12 + i * 8);
      if (at < 8 || at >= size) return STG_E_INVALIDHEADER;
      entries.emplace_back(id, at);
    }
    auto* storage = new (std::nothrow) PropertySetStorage(std::move(section), std::move(entries));
    if (!storage) return E_OUTOFMEMORY;
    *ppPropStg = storage;
    return S_OK;
  }
  return STG_E_FILENOTFOUND;
}

HRESULT PropVariantClear(PROPVARIANT* pvar) {
  if (!pvar) return S_OK;
  switch (pvar->vt) {
    case VT_LPSTR:
      CoTaskMemFree(pvar->pszVal);
      break;
    case VT_LPWSTR:
      CoTaskMemFree(pvar->pwszVal);
      break;
    case VT_BLOB:
      CoTaskMemFree(pvar->blob.pBlobData);
      break;
    case VT_CF:
      if (pvar->pclipdata) CoTaskMemFree(pvar->pclipdata->pClipData);
      CoTaskMemFree(pvar->pclipdata);
      break;
    default:
      break;
  }
  std::memset(pvar, 0, sizeof *pvar);
  return S_OK;
}
