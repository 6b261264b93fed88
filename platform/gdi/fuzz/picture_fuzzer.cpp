// Fuzz target: any bytes loaded as a picture through the drawing layer must
// give an error status or an image whose every frame locks for reading
// within the frame's own size.

#include <algorithm>
#include <vector>

#include "platform/fuzz/fuzz_support.h"

namespace {

using platform::ComPtr;

// Frames beyond this many are not visited; the decoder bounds its own.
constexpr UINT kMaxFrames = 64;

// Pictures up to this many pixels are locked whole; larger ones (up to the
// decoder's limit of 2^28) by two corners, so that one input stays within
// the fuzzer's time budget while the lock still meets every edge.
constexpr int64_t kWholeLock = int64_t{1} << 18;
constexpr INT kCorner = 256;

void lockAndRead(GpBitmap* bitmap, const GpRect& rect) {
  BitmapData locked{};
  if (GdipBitmapLockBits(bitmap, &rect, ImageLockModeRead, PixelFormat32bppARGB, &locked) != Ok) return;
  // Touch the first and last pixel of every row, so a short buffer shows.
  volatile uint32_t sum = 0;
  const auto* base = static_cast<const BYTE*>(locked.Scan0);
  for (UINT y = 0; y < locked.Height && locked.Width > 0; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * locked.Stride);
    sum = sum + row[0] + row[locked.Width - 1];
  }
  GdipBitmapUnlockBits(bitmap, &locked);
}

void lockPixels(GpBitmap* bitmap) {
  UINT width = 0, height = 0;
  if (GdipGetImageWidth(bitmap, &width) != Ok || GdipGetImageHeight(bitmap, &height) != Ok) return;
  const INT w = static_cast<INT>(width), h = static_cast<INT>(height);
  if (static_cast<int64_t>(w) * h <= kWholeLock) {
    lockAndRead(bitmap, {0, 0, w, h});
    return;
  }
  const INT cw = std::min(w, kCorner), ch = std::min(h, kCorner);
  lockAndRead(bitmap, {0, 0, cw, ch});
  lockAndRead(bitmap, {w - cw, h - ch, cw, ch});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startDrawing();
  ComPtr<IStream> stream = fuzz::streamOver(data, size);
  if (!stream) return 0;
  GpImage* image = nullptr;
  if (GdipLoadImageFromStream(stream.get(), &image) != Ok || image == nullptr) return 0;
  GpImageType type = ImageTypeUnknown;
  GdipGetImageType(image, &type);
  if (type == ImageTypeBitmap) {
    auto* bitmap = reinterpret_cast<GpBitmap*>(image);
    UINT dimensions = 0;
    GdipImageGetFrameDimensionsCount(image, &dimensions);
    std::vector<GUID> ids(dimensions);
    if (dimensions > 0 && GdipImageGetFrameDimensionsList(image, ids.data(), dimensions) == Ok) {
      for (const GUID& id : ids) {
        UINT frames = 0;
        if (GdipImageGetFrameCount(image, &id, &frames) != Ok) continue;
        for (UINT frame = 0; frame < frames && frame < kMaxFrames; ++frame)
          if (GdipImageSelectActiveFrame(image, &id, frame) == Ok) lockPixels(bitmap);
      }
    } else {
      lockPixels(bitmap);
    }
  }
  GdipDisposeImage(image);
  return 0;
}
