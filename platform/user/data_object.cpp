#include "platform/user/data_object.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_image.h"
#include "platform/storage/global_memory.h"
#include "platform/user/data_transfer.h"

namespace platform::user {

namespace {

class FormatEnumerator final : public IEnumFORMATETC {
 public:
  explicit FormatEnumerator(std::vector<FORMATETC> formats, size_t position = 0)
      : m_formats(std::move(formats)), m_position(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IEnumFORMATETC) return E_NOINTERFACE;
    *ppv = static_cast<IEnumFORMATETC*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_INVALIDARG;
    ULONG n = 0;
    while (n < count && m_position < m_formats.size()) out[n++] = m_formats[m_position++];
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    size_t left = m_formats.size() - m_position;
    m_position += std::min<size_t>(left, count);
    return count <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new FormatEnumerator(m_formats, m_position);
    return S_OK;
  }

 private:
  ~FormatEnumerator() = default;
  std::atomic<ULONG> m_refs{1};
  std::vector<FORMATETC> m_formats;
  size_t m_position;
};

bool aspectAndIndexFit(const FORMATETC& f) {
  return (f.dwAspect == DVASPECT_CONTENT || f.dwAspect == 0) && (f.lindex == -1 || f.lindex == 0);
}

}  // namespace

HRESULT BytesDataObject::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (riid != IID_IUnknown && riid != IID_IDataObject) return E_NOINTERFACE;
  *ppv = static_cast<IDataObject*>(this);
  AddRef();
  return S_OK;
}

ULONG BytesDataObject::AddRef() { return ++m_refs; }

ULONG BytesDataObject::Release() {
  ULONG n = --m_refs;
  if (n == 0) delete this;
  return n;
}

HRESULT BytesDataObject::mediumOf(const FORMATETC& format, const std::vector<BYTE>& bytes, STGMEDIUM* medium) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block == nullptr) return E_OUTOFMEMORY;
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  medium->pUnkForRelease = nullptr;
  if (format.tymed & TYMED_HGLOBAL) {
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    return S_OK;
  }
  IStream* stream = nullptr;
  HRESULT hr = CreateStreamOnHGlobal(block, TRUE, &stream);
  if (FAILED(hr)) {
    GlobalFree(block);
    return hr;
  }
  medium->tymed = TYMED_ISTREAM;
  medium->pstm = stream;
  return S_OK;
}

HRESULT BytesDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  if (format == nullptr || medium == nullptr) return E_INVALIDARG;
  std::memset(medium, 0, sizeof(*medium));
  HRESULT hr = QueryGetData(format);
  if (hr != S_OK) return hr;
  auto bytes = bytesOf(format->cfFormat);
  if (!bytes) return DV_E_FORMATETC;
  return mediumOf(*format, *bytes, medium);
}

HRESULT BytesDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
  if (format == nullptr || medium == nullptr) return E_INVALIDARG;
  HRESULT hr = QueryGetData(format);
  if (hr != S_OK) return hr;
  auto bytes = bytesOf(format->cfFormat);
  if (!bytes) return DV_E_FORMATETC;
  if (medium->tymed == TYMED_ISTREAM && (format->tymed & TYMED_ISTREAM) && medium->pstm != nullptr) {
    ULONG written = 0;
    return medium->pstm->Write(bytes->data(), static_cast<ULONG>(bytes->size()), &written);
  }
  if (medium->tymed == TYMED_HGLOBAL && (format->tymed & TYMED_HGLOBAL)) {
    if (GlobalSize(medium->hGlobal) < bytes->size()) return STG_E_MEDIUMFULL;
    void* p = GlobalLock(medium->hGlobal);
    if (p == nullptr) return E_INVALIDARG;
    if (!bytes->empty()) std::memcpy(p, bytes->data(), bytes->size());
    GlobalUnlock(medium->hGlobal);
    return S_OK;
  }
  return DV_E_TYMED;
}

HRESULT BytesDataObject::QueryGetData(FORMATETC* format) {
  if (format == nullptr) return E_INVALIDARG;
  if (!aspectAndIndexFit(*format)) return format->dwAspect != DVASPECT_CONTENT ? DV_E_DVASPECT : DV_E_LINDEX;
  if ((format->tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) == 0) return DV_E_TYMED;
  return hasFormat(format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT BytesDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) {
  if (in == nullptr || out == nullptr) return E_INVALIDARG;
  *out = *in;
  out->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

HRESULT BytesDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT BytesDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (direction != DATADIR_GET) return E_NOTIMPL;
  std::vector<FORMATETC> list;
  for (UINT f : formats())
    list.push_back(FORMATETC{static_cast<CLIPFORMAT>(f), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM});
  *out = new FormatEnumerator(std::move(list));
  return S_OK;
}

HRESULT BytesDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT BytesDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT BytesDataObject::EnumDAdvise(IEnumSTATDATA** out) {
  if (out) *out = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

namespace {

// Bytes held in memory, one block per format.
class MemoryDataObject final : public BytesDataObject {
 public:
  explicit MemoryDataObject(platform::DataFormats formats) : m_formats(std::move(formats)) {}

  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
    if (format == nullptr || medium == nullptr) return E_INVALIDARG;
    if (!aspectAndIndexFit(*format)) return DV_E_FORMATETC;
    if (format->cfFormat == 0) return DV_E_FORMATETC;
    std::optional<std::vector<BYTE>> bytes = readMedium(*medium);
    if (!bytes) return DV_E_TYMED;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_formats[format->cfFormat] = std::move(*bytes);
    }
    // The object owns the medium only when asked to, and only once it took it.
    if (release) ReleaseStgMedium(medium);
    return S_OK;
  }

 protected:
  std::optional<std::vector<BYTE>> bytesOf(UINT format) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_formats.find(format);
    if (it == m_formats.end()) return std::nullopt;
    return it->second;
  }
  bool hasFormat(UINT format) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_formats.count(format) != 0;
  }
  std::vector<UINT> formats() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<UINT> out;
    for (auto& [f, bytes] : m_formats) out.push_back(f);
    return out;
  }

 private:
  std::mutex m_mutex;
  platform::DataFormats m_formats;
};

}  // namespace

std::optional<std::vector<BYTE>> readMedium(const STGMEDIUM& medium) {
  if (medium.tymed == TYMED_HGLOBAL) {
    SIZE_T size = GlobalSize(medium.hGlobal);
    auto* p = static_cast<const BYTE*>(GlobalLock(medium.hGlobal));
    if (p == nullptr) return std::nullopt;
    std::vector<BYTE> bytes(p, p + size);
    GlobalUnlock(medium.hGlobal);
    return bytes;
  }
  if (medium.tymed == TYMED_ISTREAM && medium.pstm != nullptr) {
    // From the stream's start, as the writer left its position anywhere.
    LARGE_INTEGER zero{};
    medium.pstm->Seek(zero, STREAM_SEEK_SET, nullptr);
    std::vector<BYTE> bytes;
    BYTE buffer[16384];
    for (;;) {
      ULONG got = 0;
      HRESULT hr = medium.pstm->Read(buffer, sizeof(buffer), &got);
      if (FAILED(hr)) return std::nullopt;
      bytes.insert(bytes.end(), buffer, buffer + got);
      if (got < sizeof(buffer)) break;
    }
    return bytes;
  }
  return std::nullopt;
}

}  // namespace platform::user

using platform::user::readMedium;

void ReleaseStgMedium(LPSTGMEDIUM medium) {
  if (medium == nullptr) return;
  IUnknown* holder = medium->pUnkForRelease;
  switch (medium->tymed) {
    case TYMED_HGLOBAL:
      if (holder == nullptr && medium->hGlobal) GlobalFree(medium->hGlobal);
      break;
    case TYMED_ISTREAM:
      if (medium->pstm) medium->pstm->Release();
      break;
    case TYMED_ISTORAGE:
      if (medium->pstg) medium->pstg->Release();
      break;
    case TYMED_FILE:
      if (holder == nullptr && medium->lpszFileName) CoTaskMemFree(medium->lpszFileName);
      break;
    case TYMED_GDI:
      if (holder == nullptr && medium->hBitmap) DeleteObject(medium->hBitmap);
      break;
    case TYMED_ENHMF:
      if (holder == nullptr && medium->hEnhMetaFile)
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(medium->hEnhMetaFile));
      break;
    case TYMED_MFPICT:
      // A block holding mapping mode, extents and the metafile's handle
      // (pointer-sized, last): both go.
      if (holder == nullptr && medium->hMetaFilePict) {
        constexpr SIZE_T kHandleAt = 3 * sizeof(LONG) + sizeof(LONG);  // aligned to the handle
        if (auto* p = static_cast<BYTE*>(GlobalLock(medium->hMetaFilePict))) {
          if (GlobalSize(medium->hMetaFilePict) >= kHandleAt + sizeof(HMETAFILE)) {
            HMETAFILE metafile = nullptr;
            std::memcpy(&metafile, p + kHandleAt, sizeof(metafile));
            if (metafile) DeleteMetaFile(metafile);
          }
          GlobalUnlock(medium->hMetaFilePict);
        }
        GlobalFree(medium->hMetaFilePict);
      }
      break;
    default: break;
  }
  if (holder) holder->Release();
  medium->tymed = TYMED_NULL;
  medium->hGlobal = nullptr;
  medium->pUnkForRelease = nullptr;
}

namespace platform {

HRESULT createDataObject(DataFormats formats, IDataObject** out) {
  if (out == nullptr) return E_POINTER;
  *out = new user::MemoryDataObject(std::move(formats));
  return S_OK;
}

std::optional<std::vector<BYTE>> dataObjectBytes(IDataObject* data, UINT format) {
  if (data == nullptr) return std::nullopt;
  FORMATETC f{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
  STGMEDIUM medium{};
  if (data->GetData(&f, &medium) != S_OK) return std::nullopt;
  auto bytes = readMedium(medium);
  ReleaseStgMedium(&medium);
  return bytes;
}

namespace {

constexpr size_t kDropHeader = 20;

void putDword(std::vector<BYTE>& out, size_t at, DWORD v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

DWORD getDword(const std::vector<BYTE>& in, size_t at) {
  DWORD v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(in[at + i]) << (8 * i);
  return v;
}

}  // namespace

std::vector<BYTE> fileDropBytes(const std::vector<std::u16string>& files, POINT point) {
  std::vector<BYTE> out(kDropHeader);
  putDword(out, 0, kDropHeader);
  putDword(out, 4, static_cast<DWORD>(point.x));
  putDword(out, 8, static_cast<DWORD>(point.y));
  putDword(out, 12, 0);
  putDword(out, 16, 1);  // wide names
  for (const auto& name : files) {
    for (char16_t ch : name) {
      out.push_back(static_cast<BYTE>(ch));
      out.push_back(static_cast<BYTE>(ch >> 8));
    }
    out.push_back(0), out.push_back(0);
  }
  out.push_back(0), out.push_back(0);
  return out;
}

std::vector<std::u16string> filesOfDropBytes(const std::vector<BYTE>& bytes) {
  std::vector<std::u16string> files;
  if (bytes.size() < kDropHeader) return files;
  size_t at = getDword(bytes, 0);
  bool wide = getDword(bytes, 16) != 0;
  if (at < kDropHeader || at > bytes.size()) return files;
  // Every name must end inside the bytes; the list ends at an empty name.
  if (wide) {
    std::u16string name;
    for (; at + 1 < bytes.size(); at += 2) {
      char16_t ch = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
      if (ch != 0) {
        name.push_back(ch);
        continue;
      }
      if (name.empty()) return files;
      files.push_back(std::move(name));
      name.clear();
    }
  } else {
    std::string name;
    for (; at < bytes.size(); ++at) {
      if (bytes[at] != 0) {
        name.push_back(static_cast<char>(bytes[at]));
        continue;
      }
      if (name.empty()) return files;
      files.push_back(acpToWide(name));
      name.clear();
    }
  }
  return {};  // no terminating empty name: damaged
}

}  // namespace platform
