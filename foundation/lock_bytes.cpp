#include <cstring>
#include <new>

#include "foundation/file_stream.h"
#include "foundation/global_mem_blob.h"
#include "foundation/live_objects.h"
#include "platform/storage/global_memory.h"

namespace qjv {

long& liveObjectCounter() {
  static long count = 0;
  return count;
}

long liveBlobObjects() { return liveObjectCounter(); }

namespace {

// {22FA1558-5668-46F3-BC7E-A56307B52360}: answered only by LockBytes, so that
// _XDetachHGblFromLB can recognise this module's blobs.
constexpr IID kIidLockBytesSelf = {0x22FA1558, 0x5668, 0x46F3, {0xBC, 0x7E, 0xA5, 0x63, 0x07, 0xB5, 0x23, 0x60}};

// This module's blob: owns its memory handle (which may be null) and frees it
// with the last reference.
class LockBytes final : public IQGlobalMemBlob {
 public:
  explicit LockBytes(HGLOBAL memory) : m_memory(memory) {}
  LockBytes(const LockBytes&) = delete;
  LockBytes& operator=(const LockBytes&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQGlobalMemBlob || riid == kIidLockBytesSelf) {
      *ppv = static_cast<IQGlobalMemBlob*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --m_refs;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE Lock(void** data, SIZE_T* size) override {
    void* address = m_memory != nullptr ? GlobalLock(m_memory) : nullptr;
    if (data != nullptr) *data = address;
    if (size != nullptr) *size = address != nullptr ? GlobalSize(m_memory) : 0;
    return S_OK;
  }
  BOOL STDMETHODCALLTYPE Unlock() override { return m_memory != nullptr && GlobalUnlock(m_memory) ? 1 : 0; }

  HGLOBAL detach() {
    HGLOBAL memory = m_memory;
    m_memory = nullptr;
    return memory;
  }

 private:
  ~LockBytes() {
    if (m_memory != nullptr) GlobalFree(m_memory);
  }

  LiveObjectToken m_token;
  HGLOBAL m_memory;
  LONG m_refs = 1;
};

// Wraps memory in a new blob; on failure the memory is freed.
HRESULT makeBlob(HGLOBAL memory, IQGlobalMemBlob** blob) {
  auto* made = new (std::nothrow) LockBytes(memory);
  if (made == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    return E_OUTOFMEMORY;
  }
  *blob = made;
  return S_OK;
}

// Reads exactly count bytes, in pieces a stream call can carry.
bool readFully(IStream* stream, BYTE* data, ULONGLONG count) {
  constexpr ULONGLONG kPiece = 1ULL << 30;
  while (count > 0) {
    const ULONG want = static_cast<ULONG>(count < kPiece ? count : kPiece);
    ULONG got = 0;
    if (FAILED(stream->Read(data, want, &got)) || got == 0) return false;
    data += got;
    count -= got;
  }
  return true;
}

}  // namespace
}  // namespace qjv

HRESULT _XCreateLBFromStream(IQGlobalMemBlob** blob, IStream* stream, const ULARGE_INTEGER* start, ULONG count) {
  if (blob == nullptr || stream == nullptr) return E_INVALIDARG;
  LARGE_INTEGER move{};
  move.QuadPart = start != nullptr ? static_cast<LONGLONG>(start->QuadPart) : 0;
  const HRESULT seek = stream->Seek(move, STREAM_SEEK_SET, nullptr);
  if (FAILED(seek)) return seek;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count);
  if (memory == nullptr) return E_OUTOFMEMORY;
  auto* data = count > 0 ? static_cast<BYTE*>(GlobalLock(memory)) : nullptr;
  if (count > 0 && data == nullptr) {
    GlobalFree(memory);
    return E_ACCESSDENIED;
  }
  const bool complete = count == 0 || qjv::readFully(stream, data, count);
  if (data != nullptr) GlobalUnlock(memory);
  if (!complete) {
    GlobalFree(memory);
    return E_UNEXPECTED;
  }
  const HRESULT made = qjv::makeBlob(memory, blob);
  return FAILED(made) ? made : seek;
}

HRESULT _XCreateLBFromFile(IQGlobalMemBlob** blob, const WCHAR* path) {
  if (blob == nullptr) return E_INVALIDARG;
  IStream* stream = nullptr;
  const HRESULT opened = _XCreateStreamOnFile(path, STGM_TRANSACTED, &stream);
  if (FAILED(opened)) return opened;
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) {
    stream->Release();
    return E_ACCESSDENIED;
  }
  const ULONGLONG size = stat.cbSize.QuadPart;
  HGLOBAL memory = size <= SIZE_MAX ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(size)) : nullptr;
  if (memory == nullptr) {
    stream->Release();
    return E_OUTOFMEMORY;
  }
  auto* data = size > 0 ? static_cast<BYTE*>(GlobalLock(memory)) : nullptr;
  const bool locked = size == 0 || data != nullptr;
  const bool complete = size == 0 || (data != nullptr && qjv::readFully(stream, data, size));
  stream->Release();
  if (data != nullptr) GlobalUnlock(memory);
  if (!complete) {
    GlobalFree(memory);
    return locked ? E_UNEXPECTED : E_ACCESSDENIED;
  }
  return qjv::makeBlob(memory, blob);
}

HRESULT _XCreateLBFromBuffer(IQGlobalMemBlob** blob, const void* source, ULONG count) {
  if (blob == nullptr) return E_INVALIDARG;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count);
  if (memory == nullptr) return E_OUTOFMEMORY;
  if (source != nullptr && count > 0) {
    void* data = GlobalLock(memory);
    if (data == nullptr) {
      GlobalFree(memory);
      return E_OUTOFMEMORY;
    }
    std::memcpy(data, source, count);
    GlobalUnlock(memory);
  }
  return qjv::makeBlob(memory, blob);
}

HRESULT _XCreateLBAttachHGbl(IQGlobalMemBlob** blob, HGLOBAL memory) {
  if (blob == nullptr) return E_INVALIDARG;
  auto* made = new (std::nothrow) qjv::LockBytes(memory);
  if (made == nullptr) return E_OUTOFMEMORY;  // the memory stays with the caller
  *blob = made;
  return S_OK;
}

HRESULT _XDetachHGblFromLB(IQGlobalMemBlob* blob, HGLOBAL* memory) {
  if (blob == nullptr || memory == nullptr) return E_INVALIDARG;
  void* own = nullptr;
  if (SUCCEEDED(blob->QueryInterface(qjv::kIidLockBytesSelf, &own)) && own != nullptr) {
    auto* lockBytes = static_cast<qjv::LockBytes*>(static_cast<IQGlobalMemBlob*>(own));
    HGLOBAL handle = lockBytes->detach();
    lockBytes->Release();
    if (handle == nullptr) return E_FAIL;
    *memory = handle;
    return S_OK;
  }
  void* data = nullptr;
  SIZE_T size = 0;
  if (FAILED(blob->Lock(&data, &size))) return E_FAIL;
  HGLOBAL copy = data != nullptr || size == 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
  void* target = copy != nullptr ? GlobalLock(copy) : nullptr;
  if (target != nullptr && size > 0) std::memcpy(target, data, size);
  if (target != nullptr) GlobalUnlock(copy);
  blob->Unlock();
  if (copy == nullptr || (target == nullptr && size > 0)) {
    if (copy != nullptr) GlobalFree(copy);
    return E_FAIL;
  }
  *memory = copy;
  return S_OK;
}
