#include "foundation/zlib_wrappers.h"

#include <zlib.h>

#include "platform/storage/global_memory.h"

HRESULT _XZlibCompress(const void* source, ULONG count, HGLOBAL* compressed) {
  if (compressed == nullptr || (source == nullptr && count > 0)) return E_INVALIDARG;
  // Room for data that does not shrink: zlib adds a few bytes per 16 KB block.
  const SIZE_T capacity = static_cast<SIZE_T>(count) + count / 1000 + 16;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, capacity);
  if (memory == nullptr) return E_OUTOFMEMORY;
  auto* target = static_cast<Bytef*>(GlobalLock(memory));
  if (target == nullptr) {
    GlobalFree(memory);
    return E_OUTOFMEMORY;
  }
  uLongf size = capacity;
  const int result = compress2(target, &size, static_cast<const Bytef*>(source), count, Z_DEFAULT_COMPRESSION);
  GlobalUnlock(memory);
  if (result != Z_OK) {
    GlobalFree(memory);
    return result;
  }
  if (size >= count) {
    GlobalFree(memory);
    return kZlibNotSmaller;
  }
  HGLOBAL shrunk = GlobalReAlloc(memory, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (shrunk == nullptr) {
    GlobalFree(memory);
    return E_OUTOFMEMORY;
  }
  *compressed = shrunk;
  return S_OK;
}

HRESULT _XZlibDecompress(const void* source, ULONG count, ULONG expectedSize, HGLOBAL* expanded) {
  if (expanded == nullptr || (source == nullptr && count > 0)) return E_INVALIDARG;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, expectedSize);
  if (memory == nullptr) return E_OUTOFMEMORY;
  auto* target = static_cast<Bytef*>(GlobalLock(memory));
  if (target == nullptr) {
    GlobalFree(memory);
    return E_OUTOFMEMORY;
  }
  uLongf size = expectedSize;
  const int result = uncompress(target, &size, static_cast<const Bytef*>(source), count);
  GlobalUnlock(memory);
  if (result != Z_OK || size != expectedSize) {
    GlobalFree(memory);
    return result != Z_OK ? result : E_FAIL;
  }
  *expanded = memory;
  return S_OK;
}
