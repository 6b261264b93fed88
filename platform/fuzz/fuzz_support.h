#pragma once

// Pieces the fuzz targets share: the input as a memory stream, and the
// drawing engine started once per process.

#include <cstdint>
#include <cstring>

#include "platform/base/com_ptr.h"
#include "platform/gdi/gdiplus.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"

namespace fuzz {

// A copy of the bytes in a movable memory block, freed with the stream;
// null when the block cannot be made.
inline platform::ComPtr<IStream> streamOver(const uint8_t* data, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return {};
  if (size > 0) {
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
  }
  platform::ComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.put()))) {
    GlobalFree(block);
    return {};
  }
  return stream;
}

// Starts the drawing engine on first use and keeps it for the process, as
// libFuzzer calls the entry many times and never says when it is done.
inline void startDrawing() {
  static const ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
}

}  // namespace fuzz
