// PictureBulletObject and the read-only stream over a picture blob that it
// decodes the image from.

#include "writer/layout/picture_bullet.h"

#include <algorithm>
#include <cstring>

#include "graphics/qgdi.h"
#include "platform/base/sync.h"
#include "writer/layout/inline_object.h"

namespace vynlayout {
namespace {

constexpr UINT kOpaque = 255;
constexpr UINT kDimmed = 127;

class MemoryReadStream final : public IStream {
 public:
  MemoryReadStream(IQGlobalMemBlob* blob, const BYTE* start, const BYTE* end, const BYTE* current)
      : m_blob(blob), m_start(start), m_end(end), m_current(current) {
    m_blob->AddRef();
  }
  ~MemoryReadStream() {
    m_blob->Unlock();
    m_blob->Release();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override {
    const ULONG n = static_cast<ULONG>(std::min<size_t>(count, static_cast<size_t>(m_end - m_current)));
    if (n && !buffer) return E_POINTER;
    if (n) std::memcpy(buffer, m_current, n);
    m_current += n;
    if (read) *read = n;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    const BYTE* base = nullptr;
    switch (origin) {
      case STREAM_SEEK_SET: base = m_start; break;
      case STREAM_SEEK_CUR: base = m_current; break;
      case STREAM_SEEK_END: base = m_end; break;
      default: return E_INVALIDARG;
    }
    const LONGLONG offset = (base - m_start) + move.QuadPart;
    if (offset < 0 || offset > m_end - m_start) return E_ACCESSDENIED;
    m_current = m_start + offset;
    if (position) position->QuadPart = static_cast<ULONGLONG>(offset);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override {
    if (!target) return E_POINTER;
    const ULONG n =
        static_cast<ULONG>(std::min<ULONGLONG>(count.QuadPart, static_cast<ULONGLONG>(m_end - m_current)));
    ULONG wrote = 0;
    HRESULT hr = target->Write(m_current, n, &wrote);
    m_current += n;
    if (read) read->QuadPart = n;
    if (written) written->QuadPart = wrote;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (!stat) return E_POINTER;
    std::memset(stat, 0, sizeof *stat);
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = static_cast<ULONGLONG>(m_end - m_start);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    void* data = nullptr;
    SIZE_T size = 0;
    m_blob->Lock(&data, &size);  // the clone holds its own lock
    try {
      *out = new MemoryReadStream(m_blob, m_start, m_end, m_current);
    } catch (...) {
      m_blob->Unlock();
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  IQGlobalMemBlob* m_blob;
  const BYTE* m_start;
  const BYTE* m_end;
  const BYTE* m_current;
  LONG m_references = 1;
};

class PictureBulletObject final : public InlineObject {
 public:
  PictureBulletObject(QGpImage* image, LONG height) : m_image(image), m_height(height) {}
  ~PictureBulletObject() override {
    if (m_image) QGpDisposeImage(m_image);
  }

  HRESULT STDMETHODCALLTYPE Draw(void* graphics, int x, int y, const LONG* drawContext) override {
    if (!m_image || !graphics) return S_OK;
    const UINT alpha = drawContext && drawContext[4] ? kDimmed : kOpaque;
    return QGpDrawImageRectI(static_cast<QGpGraphics*>(graphics), m_image, x, y, scaledWidth(), m_height, alpha) ==
                   Ok
               ? S_OK
               : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(int rect[4]) override {
    if (!rect) return E_POINTER;
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = scaledWidth();
    rect[3] = m_height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved9(void*, void*, void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10(void*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetKind() override { return 2; }

 private:
  // The image's width at the bullet's height; 0 without an image.
  int scaledWidth() const {
    UINT width = 0;
    UINT height = 0;
    if (!m_image || QGpGetImageWidth(m_image, &width) != Ok || QGpGetImageHeight(m_image, &height) != Ok ||
        height == 0)
      return 0;
    return static_cast<int>(static_cast<double>(width) * (static_cast<double>(m_height) / height));
  }

  QGpImage* m_image;
  LONG m_height;
};

}  // namespace

HRESULT createMemoryReadStream(IQGlobalMemBlob* blob, IStream** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!blob) return E_INVALIDARG;
  void* data = nullptr;
  SIZE_T size = 0;
  HRESULT hr = blob->Lock(&data, &size);
  if (FAILED(hr)) return hr;
  const BYTE* start = static_cast<const BYTE*>(data);
  const BYTE* end = start ? start + size : start;
  try {
    *out = new MemoryReadStream(blob, start, end, start);
  } catch (...) {
    blob->Unlock();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT createPictureBullet(IQGlobalMemBlob* picture, LONG height, IQInlineObject** out) {
  QGpImage* image = nullptr;
  IStream* stream = nullptr;
  if (picture && SUCCEEDED(createMemoryReadStream(picture, &stream))) {
    // A failed decoding may still hand out a handle carrying its status.
    if (QGpLoadImageFromStream(stream, &image) != Ok && image) {
      QGpDisposeImage(image);
      image = nullptr;
    }
    stream->Release();
  }
  HRESULT hr = createObject<PictureBulletObject>(out, image, height);
  if (FAILED(hr) && image) QGpDisposeImage(image);
  return hr;
}

}  // namespace vynlayout
