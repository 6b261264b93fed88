#pragma once

// Blobs of movable global memory (IQGlobalMemBlob): pictures and embedded data
// travel between readers, writers and document cores in this form. The
// _XCreateLB entry points make this module's blobs, which own their memory
// and free it when the last reference goes. Reference counting is plain:
// a blob belongs to one thread at a time.

#include "platform/base/unknown.h"
#include "platform/storage/storage.h"

// {EF38DA28-50A6-4E96-B587-6D6872046C48}
inline constexpr IID IID_IQGlobalMemBlob = {
    0xEF38DA28, 0x50A6, 0x4E96, {0xB5, 0x87, 0x6D, 0x68, 0x72, 0x04, 0x6C, 0x48}};

struct IQGlobalMemBlob : IUnknown {
  // Locks the memory (GlobalLock) and reports its address and size; S_OK.
  // A blob without memory reports null and 0.
  virtual HRESULT STDMETHODCALLTYPE Lock(void** data, SIZE_T* size) = 0;
  // 1 while the memory stays locked, else 0 (GlobalUnlock).
  virtual BOOL STDMETHODCALLTYPE Unlock() = 0;

 protected:
  ~IQGlobalMemBlob() = default;
};

// Out blobs are written only on S_OK; a null out pointer gives E_INVALIDARG.
//
// count bytes from the stream, read from *start (0 when null): S_OK (or the
// seek's own success code), the seek's failure, E_OUTOFMEMORY, E_ACCESSDENIED,
// or E_UNEXPECTED when fewer bytes came.
QZ_EXPORT HRESULT _XCreateLBFromStream(IQGlobalMemBlob** blob, IStream* stream, const ULARGE_INTEGER* start,
                                       ULONG count);
// The whole file (any size): S_OK, E_ACCESSDENIED (cannot open), E_OUTOFMEMORY,
// or E_UNEXPECTED when the file gave fewer bytes than its size.
QZ_EXPORT HRESULT _XCreateLBFromFile(IQGlobalMemBlob** blob, const WCHAR* path);
// count bytes copied from source, or zeros when source is null: S_OK, or
// E_OUTOFMEMORY (no blob) when the memory cannot be had.
QZ_EXPORT HRESULT _XCreateLBFromBuffer(IQGlobalMemBlob** blob, const void* source, ULONG count);
// The blob takes ownership of the memory: S_OK, or E_OUTOFMEMORY (the memory
// stays with the caller).
QZ_EXPORT HRESULT _XCreateLBAttachHGbl(IQGlobalMemBlob** blob, HGLOBAL memory);
// Hands out the memory of this module's blob itself (the blob then holds
// none), or a copy of a foreign blob's memory; the caller owns it. S_OK,
// E_FAIL when there is none, E_INVALIDARG for null arguments. The caller's
// reference to the blob stays.
QZ_EXPORT HRESULT _XDetachHGblFromLB(IQGlobalMemBlob* blob, HGLOBAL* memory);

namespace qjv {
// Blobs and file streams of this module alive now, for leak checks.
long liveBlobObjects();
}  // namespace qjv
