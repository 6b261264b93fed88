#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdiplus.h"

namespace {

ARGB pixel(GpBitmap* b, INT x, INT y) {
  ARGB c = 0;
  EXPECT_EQ(GdipBitmapGetPixel(b, x, y, &c), Ok);
  return c;
}

TEST(Bitmap, Scan0FormatsReadTheirPixels) {
  const BYTE rgb24[8] = {0x30, 0x20, 0x10, 0xFF, 0xFF, 0xFF, 0, 0};  // two pixels, padded row
  const BYTE idx8[4] = {0, 215, 0, 0};                                   // palette: black, white
  const BYTE bits1[4] = {0x40, 0, 0, 0};                                 // second pixel set
  const uint32_t rgb32[2] = {0x00123456, 0x80654321};
  struct Case {
    PixelFormat format;
    const BYTE* data;
    INT stride;
    ARGB first, second;
  } cases[] = {
      {PixelFormat24bppRGB, rgb24, 8, 0xFF102030, 0xFFFFFFFF},
      {PixelFormat8bppIndexed, idx8, 4, 0xFF000000, 0xFFFFFFFF},
      {PixelFormat1bppIndexed, bits1, 4, 0xFF000000, 0xFFFFFFFF},
      {PixelFormat32bppRGB, reinterpret_cast<const BYTE*>(rgb32), 8, 0xFF123456, 0xFF654321},
  };
  for (const auto& k : cases) {
    GpBitmap* b = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 1, k.stride, k.format, const_cast<BYTE*>(k.data), &b), Ok) << k.format;
    EXPECT_EQ(pixel(b, 0, 0), k.first) << k.format;
    EXPECT_EQ(pixel(b, 1, 0), k.second) << k.format;
    PixelFormat f = 0;
    GdipGetImagePixelFormat(b, &f);
    EXPECT_EQ(f, k.format);
    GdipDisposeImage(b);
  }
  GpBitmap* b = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromScan0(2, 1, 2, PixelFormat24bppRGB, const_cast<BYTE*>(rgb24), &b), InvalidParameter);
}

TEST(Bitmap, WritesThroughLockBitsReachThePixels) {
  GpBitmap* b = nullptr;
  GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &b);
  BitmapData d{};
  GpRect r{1, 0, 2, 2};
  ASSERT_EQ(GdipBitmapLockBits(b, &r, ImageLockModeWrite, PixelFormat24bppRGB, &d), Ok);
  for (UINT y = 0; y < d.Height; ++y)
    for (UINT x = 0; x < d.Width; ++x) {
      BYTE* p = static_cast<BYTE*>(d.Scan0) + y * d.Stride + 3 * x;
      p[0] = 0x11, p[1] = 0x22, p[2] = 0x33;
    }
  ASSERT_EQ(GdipBitmapUnlockBits(b, &d), Ok);
  EXPECT_EQ(pixel(b, 2, 1), 0xFF332211u);
  EXPECT_EQ(pixel(b, 0, 0), 0u);
  EXPECT_EQ(GdipBitmapUnlockBits(b, &d), WrongState);
  GpRect outside{2, 0, 5, 1};
  EXPECT_EQ(GdipBitmapLockBits(b, &outside, ImageLockModeRead, PixelFormat32bppARGB, &d), InvalidParameter);
  GdipDisposeImage(b);
}

TEST(Bitmap, RotateCloneThumbnailAndGdiBitmaps) {
  GpBitmap* b = nullptr;
  GdipCreateBitmapFromScan0(4, 2, 0, PixelFormat32bppARGB, nullptr, &b);
  GdipBitmapSetPixel(b, 0, 0, 0xFFFF0000);
  ASSERT_EQ(GdipImageRotateFlip(b, Rotate90FlipNone), Ok);
  UINT w = 0, h = 0;
  GdipGetImageWidth(b, &w);
  GdipGetImageHeight(b, &h);
  EXPECT_EQ(w, 2u);
  EXPECT_EQ(h, 4u);
  EXPECT_EQ(pixel(b, 1, 0), 0xFFFF0000u);  // top-left turns to top-right
  GpBitmap* part = nullptr;
  ASSERT_EQ(GdipCloneBitmapAreaI(1, 0, 1, 1, PixelFormat32bppARGB, b, &part), Ok);
  EXPECT_EQ(pixel(part, 0, 0), 0xFFFF0000u);
  GpImage* thumb = nullptr;
  ASSERT_EQ(GdipGetImageThumbnail(b, 16, 24, &thumb, nullptr, nullptr), Ok);
  GdipGetImageWidth(thumb, &w);
  EXPECT_EQ(w, 16u);
  HBITMAP hbm = nullptr;
  ASSERT_EQ(GdipCreateHBITMAPFromBitmap(part, &hbm, 0xFFFFFFFF), Ok);
  GpBitmap* back = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), Ok);
  EXPECT_EQ(pixel(back, 0, 0), 0xFFFF0000u);
  DeleteObject(hbm);
  for (GpImage* i : {b, part, thumb, back}) GdipDisposeImage(i);
}

}  // namespace
