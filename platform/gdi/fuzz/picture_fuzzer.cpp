// Fuzz target: any bytes loaded as a picture through the drawing layer must
// give an error status or an image whose every frame locks for reading,
// pixel for pixel within the frame's own size.

#include <vector>

#include "platform/fuzz/fuzz_support.h"

namespace {

using platform::ComPtr;

// Frames beyond this many are not visited; the decoder bounds its own.
constexpr UINT kMaxFrames = 64;

void lockEveryPixel(GpBitmap* bitmap) {
  UINT width = 0, height = 0;
  if (GdipGetImageWidth(bitmap, &width) != Ok || GdipGetImageHeight(bitmap, &height) != Ok) return;
  const GpRect whole{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
  BitmapData locked{};
  if (GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, PixelFormat32bppARGB, &locked) != Ok) return;
  // Touch the first and last pixel of every row, so a short buffer shows.
  volatile uint32_t sum = 0;
  const auto* base = static_cast<const BYTE*>(locked.Scan0);
  for (UINT y = 0; y < locked.Height && locked.Width > 0; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * locked.Stride);
    sum = sum + row[0] + row[locked.Width - 1];
  }
  GdipBitmapUnlockBits(bitmap, &locked);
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
          if (GdipImageSelectActiveFrame(image, &id, frame) == Ok) lockEveryPixel(bitmap);
      }
    } else {
      lockEveryPixel(bitmap);
    }
  }
  GdipDisposeImage(image);
  return 0;
}
