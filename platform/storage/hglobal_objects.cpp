// ILockBytes and IStream over a block of global memory. The block's size is
// the byte array's size (GlobalSize stays exact), and it grows on writes past
// the end; the global-memory layer grows its buffer geometrically, so writing
// a piece at a time stays linear.

#include <cstring>
#include <memory>

#include "platform/storage/com_object.h"
#include "platform/storage/global_memory.h"

namespace platform::storage {
namespace {

// Private interface ids by which the Get...FromILockBytes/Stream calls tell our
// own objects from foreign ones.
constexpr IID kIidHGlobalLockBytes = {0x3B1E6A70, 0x8C2D, 0x4F51, {0x9A, 0x13, 0x52, 0x7E, 0x0C, 0x44, 0xB1, 0x01}};
constexpr IID kIidHGlobalStream = {0x3B1E6A71, 0x8C2D, 0x4F51, {0x9A, 0x13, 0x52, 0x7E, 0x0C, 0x44, 0xB1, 0x02}};

// The block shared by a stream and its clones; frees it when asked to and
// the last user goes.
struct SharedBlock {
  HGLOBAL handle = nullptr;
  bool deleteOnRelease = false;
  ~SharedBlock() {
    if (deleteOnRelease) GlobalFree(handle);
  }

  ULONGLONG size() const { return GlobalSize(handle); }

  HRESULT resize(ULONGLONG size) {
    if (size > SIZE_MAX / 2) return STG_E_MEDIUMFULL;
    if (GlobalReAlloc(handle, static_cast<SIZE_T>(size), GMEM_MOVEABLE | GMEM_ZEROINIT) == nullptr) return E_OUTOFMEMORY;
    return S_OK;
  }

  HRESULT readAt(ULONGLONG offset, void* pv, ULONG cb, ULONG* done) {
    ULONGLONG total = size();
    ULONG n = offset >= total ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(cb, total - offset));
    if (n > 0) {
      auto* data = static_cast<BYTE*>(GlobalLock(handle));
      if (data == nullptr) return E_HANDLE;
      std::memcpy(pv, data + offset, n);
      GlobalUnlock(handle);
    }
    if (done) *done = n;
    return S_OK;
  }

  HRESULT writeAt(ULONGLONG offset, const void* pv, ULONG cb, ULONG* done) {
    if (done) *done = 0;
    if (cb == 0) return S_OK;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    if (offset + cb > size()) {
      HRESULT hr = resize(offset + cb);
      if (FAILED(hr)) return hr;
    }
    auto* data = static_cast<BYTE*>(GlobalLock(handle));
    if (data == nullptr) return E_HANDLE;
    std::memcpy(data + offset, pv, cb);
    GlobalUnlock(handle);
    if (done) *done = cb;
    return S_OK;
  }
};

HRESULT makeShared(HGLOBAL hGlobal, BOOL deleteOnRelease, std::shared_ptr<SharedBlock>& out) {
  auto shared = std::make_shared<SharedBlock>();
  if (hGlobal == nullptr) {
    hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    if (hGlobal == nullptr) return E_OUTOFMEMORY;
  } else if (GlobalFlags(hGlobal) == GMEM_INVALID_HANDLE) {
    return E_INVALIDARG;
  }
  shared->handle = hGlobal;
  shared->deleteOnRelease = deleteOnRelease != FALSE;
  out = std::move(shared);
  return S_OK;
}

void fillStat(STATSTG* stat, DWORD type, ULONGLONG size) {
  std::memset(stat, 0, sizeof(*stat));
  stat->type = type;
  stat->cbSize.QuadPart = size;
  stat->grfMode = STGM_READWRITE;
}

class HGlobalLockBytes final : public RefCounted<ILockBytes> {
 public:
  explicit HGlobalLockBytes(std::shared_ptr<SharedBlock> block) : m_block(std::move(block)) {}
  HGLOBAL handle() const { return m_block->handle; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_ILockBytes, kIidHGlobalLockBytes});
  }
  HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
    return m_block->readAt(offset.QuadPart, pv, cb, pcbRead);
  }
  HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* pv, ULONG cb, ULONG* pcbWritten) override {
    return m_block->writeAt(offset.QuadPart, pv, cb, pcbWritten);
  }
  HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER cb) override { return m_block->resize(cb.QuadPart); }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    fillStat(stat, STGTY_LOCKBYTES, m_block->size());
    return S_OK;
  }

 private:
  std::shared_ptr<SharedBlock> m_block;
};

class HGlobalStream final : public RefCounted<IStream> {
 public:
  explicit HGlobalStream(std::shared_ptr<SharedBlock> block, ULONGLONG position = 0)
      : m_block(std::move(block)), m_position(position) {}
  HGLOBAL handle() const { return m_block->handle; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_ISequentialStream, IID_IStream, kIidHGlobalStream});
  }
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    HRESULT hr = m_block->readAt(m_position, pv, cb, &n);
    m_position += n;
    if (pcbRead) *pcbRead = n;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    ULONG n = 0;
    HRESULT hr = m_block->writeAt(m_position, pv, cb, &n);
    m_position += n;
    if (pcbWritten) *pcbWritten = n;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_position); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(m_block->size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    m_position = static_cast<ULONGLONG>(target);
    if (newPosition) newPosition->QuadPart = m_position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override { return m_block->resize(size.QuadPart); }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                   ULARGE_INTEGER* pcbWritten) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    fillStat(stat, STGTY_STREAM, m_block->size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = new HGlobalStream(m_block, m_position);
    return S_OK;
  }

 private:
  std::shared_ptr<SharedBlock> m_block;
  ULONGLONG m_position;
};

}  // namespace

HRESULT copyStream(IStream* source, IStream* target, ULONGLONG count, ULONGLONG* read, ULONGLONG* written) {
  *read = 0;
  *written = 0;
  if (target == nullptr) return STG_E_INVALIDPOINTER;
  std::unique_ptr<BYTE[]> buffer(new BYTE[65536]);
  while (*read < count) {
    ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(65536, count - *read));
    ULONG got = 0;
    HRESULT hr = source->Read(buffer.get(), want, &got);
    if (FAILED(hr)) return hr;
    if (got == 0) break;
    *read += got;
    ULONG put = 0;
    hr = target->Write(buffer.get(), got, &put);
    *written += put;
    if (FAILED(hr)) return hr;
    if (put < got) return STG_E_MEDIUMFULL;
  }
  return S_OK;
}

HRESULT HGlobalStream::CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                              ULARGE_INTEGER* pcbWritten) {
  ULONGLONG read = 0, written = 0;
  HRESULT hr = copyStream(this, target, cb.QuadPart, &read, &written);
  if (pcbRead) pcbRead->QuadPart = read;
  if (pcbWritten) pcbWritten->QuadPart = written;
  return hr;
}

}  // namespace platform::storage

using namespace platform::storage;

HRESULT CreateILockBytesOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, ILockBytes** pplkbyt) {
  if (pplkbyt == nullptr) return E_POINTER;
  *pplkbyt = nullptr;
  std::shared_ptr<SharedBlock> block;
  HRESULT hr = makeShared(hGlobal, fDeleteOnRelease, block);
  if (FAILED(hr)) return hr;
  *pplkbyt = new HGlobalLockBytes(std::move(block));
  return S_OK;
}

HRESULT GetHGlobalFromILockBytes(ILockBytes* plkbyt, HGLOBAL* phglobal) {
  if (phglobal == nullptr) return E_INVALIDARG;
  *phglobal = nullptr;
  if (plkbyt == nullptr) return E_INVALIDARG;
  void* ours = nullptr;
  if (FAILED(plkbyt->QueryInterface(kIidHGlobalLockBytes, &ours))) return E_INVALIDARG;
  auto* lockBytes = static_cast<HGlobalLockBytes*>(static_cast<ILockBytes*>(ours));
  *phglobal = lockBytes->handle();
  lockBytes->Release();
  return S_OK;
}

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm) {
  if (ppstm == nullptr) return E_INVALIDARG;
  *ppstm = nullptr;
  std::shared_ptr<SharedBlock> block;
  HRESULT hr = makeShared(hGlobal, fDeleteOnRelease, block);
  if (FAILED(hr)) return hr;
  *ppstm = new HGlobalStream(std::move(block));
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal) {
  if (phglobal == nullptr) return E_INVALIDARG;
  *phglobal = nullptr;
  if (pstm == nullptr) return E_INVALIDARG;
  void* ours = nullptr;
  if (FAILED(pstm->QueryInterface(kIidHGlobalStream, &ours))) return E_INVALIDARG;
  auto* stream = static_cast<HGlobalStream*>(static_cast<IStream*>(ours));
  *phglobal = stream->handle();
  stream->Release();
  return S_OK;
}
