// Fuzz target: any bytes played as a metafile onto a small image device,
// as a Windows metafile with and without the placeable header and as an
// enhanced metafile, through both the drawing layer's images and the device
// context calls, must draw or give an error, never read or write outside
// what it owns.

#include <vector>

#include "platform/fuzz/fuzz_support.h"

namespace {

using platform::ComPtr;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableSize = 22;
constexpr int kSide = 32;

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// A placeable header for 0..1000 twips-per-inch-of-1440 square, checksummed.
std::vector<BYTE> withPlaceableHeader(const uint8_t* data, size_t size) {
  const uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1000, 1000, 1440, 0, 0};
  uint16_t checksum = 0;
  for (uint16_t w : words) checksum ^= w;
  std::vector<BYTE> out;
  out.reserve(kPlaceableSize + size);
  for (uint16_t w : words) out.insert(out.end(), {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)});
  out.insert(out.end(), {static_cast<BYTE>(checksum), static_cast<BYTE>(checksum >> 8)});
  out.insert(out.end(), data, data + size);
  return out;
}

// Loads the bytes as a metafile image and draws it onto a small bitmap.
void playAsImage(const BYTE* data, size_t size) {
  ComPtr<IStream> stream = fuzz::streamOver(data, size);
  if (!stream) return;
  GpMetafile* metafile = nullptr;
  if (GdipCreateMetafileFromStream(stream.get(), &metafile) != Ok || metafile == nullptr) return;
  MetafileHeader header{};
  GdipGetMetafileHeaderFromMetafile(metafile, &header);
  GpBitmap* target = nullptr;
  if (GdipCreateBitmapFromScan0(kSide, kSide, 0, PixelFormat32bppARGB, nullptr, &target) == Ok) {
    GpGraphics* graphics = nullptr;
    if (GdipGetImageGraphicsContext(target, &graphics) == Ok) {
      GdipDrawImageRectI(graphics, metafile, 0, 0, kSide, kSide);
      GdipDeleteGraphics(graphics);
    }
    GdipDisposeImage(target);
  }
  GdipDisposeImage(metafile);
}

// Plays the bytes through the device context calls onto a memory device.
void playOnDevice(const BYTE* data, size_t size) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kSide, kSide);
  HGDIOBJ old = bitmap ? SelectObject(dc, bitmap) : nullptr;
  if (HMETAFILE wmf = SetMetaFileBitsEx(static_cast<UINT>(size), data)) {
    PlayMetaFile(dc, wmf);
    DeleteMetaFile(wmf);
  }
  if (HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(size), data)) {
    const RECT frame{0, 0, kSide, kSide};
    PlayEnhMetaFile(dc, emf, &frame);
    DeleteEnhMetaFile(emf);
  }
  if (old) SelectObject(dc, old);
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startDrawing();
  playAsImage(data, size);
  if (size >= kPlaceableSize && le32(data) == kPlaceableKey) {
    // The records without their placeable header, as the raw bits.
    playOnDevice(data + kPlaceableSize, size - kPlaceableSize);
  } else {
    playOnDevice(data, size);
    const std::vector<BYTE> placeable = withPlaceableHeader(data, size);
    playAsImage(placeable.data(), placeable.size());
  }
  return 0;
}
