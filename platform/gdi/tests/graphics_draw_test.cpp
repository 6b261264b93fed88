#include <gtest/gtest.h>

#include "platform/gdi/gdiplus.h"

namespace {

// A 32×32 ARGB bitmap with a graphics on it, released at the end.
struct Canvas {
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  explicit Canvas(INT w = 32, INT h = 32) {
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    EXPECT_EQ(GdipGetImageGraphicsContext(bitmap, &graphics), Ok);
  }
  ~Canvas() {
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);
  }
  ARGB at(INT x, INT y) {
    ARGB c = 0;
    EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &c), Ok);
    return c;
  }
};

TEST(GraphicsDraw, PixelFormatValueIsTheDocumentedOne) { EXPECT_EQ(PixelFormat32bppARGB, 0x26200A); }

TEST(GraphicsDraw, FillRectangleColoursExactlyItsPixels) {
  Canvas c;
  GpSolidFill* red = nullptr;
  ASSERT_EQ(GdipCreateSolidFill(0xFFFF0000, &red), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, red, 0, 0, 10, 10), Ok);
  for (INT y = 0; y < 32; ++y)
    for (INT x = 0; x < 32; ++x) EXPECT_EQ(c.at(x, y), (x < 10 && y < 10) ? 0xFFFF0000u : 0u) << x << "," << y;
  GdipDeleteBrush(red);
}

TEST(GraphicsDraw, OnePixelPenColoursOneRow) {
  Canvas c;
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen1(0xFF0000FF, 1, UnitPixel, &pen), Ok);
  ASSERT_EQ(GdipDrawLineI(c.graphics, pen, 0, 3, 20, 3), Ok);
  for (INT y = 0; y < 32; ++y)
    for (INT x = 0; x < 32; ++x) {
      if (y == 3) continue;
      EXPECT_EQ(c.at(x, y), 0u) << x << "," << y;
    }
  for (INT x = 0; x < 20; ++x) EXPECT_EQ(c.at(x, 3), 0xFF0000FFu) << x;
  GdipDeletePen(pen);
}

TEST(GraphicsDraw, EllipseIsAliasedUntilAntialiasing) {
  struct Case {
    GpSmoothingMode mode;
    bool partial;
  } cases[] = {{SmoothingModeDefault, false}, {SmoothingModeNone, false}, {SmoothingModeAntiAlias, true},
               {SmoothingModeHighQuality, true}};
  for (const auto& k : cases) {
    Canvas c;
    GpSolidFill* brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xFF00FF00, &brush), Ok);
    ASSERT_EQ(GdipSetSmoothingMode(c.graphics, k.mode), Ok);
    ASSERT_EQ(GdipFillEllipseI(c.graphics, brush, 2, 2, 27, 21), Ok);
    bool partial = false, any = false;
    for (INT y = 0; y < 32; ++y)
      for (INT x = 0; x < 32; ++x) {
        const ARGB a = c.at(x, y) >> 24;
        any |= a == 255;
        partial |= a != 0 && a != 255;
      }
    EXPECT_TRUE(any);
    EXPECT_EQ(partial, k.partial) << k.mode;
    GdipDeleteBrush(brush);
  }
}

TEST(GraphicsDraw, ClipLimitsFillsIncludingNonRectangularCombinations) {
  Canvas c;
  GpSolidFill* brush = nullptr;
  ASSERT_EQ(GdipCreateSolidFill(0xFF000000, &brush), Ok);
  ASSERT_EQ(GdipSetClipRectI(c.graphics, 0, 0, 16, 16, CombineModeReplace), Ok);
  ASSERT_EQ(GdipSetClipRectI(c.graphics, 4, 4, 4, 4, CombineModeExclude), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, brush, 0, 0, 32, 32), Ok);
  EXPECT_EQ(c.at(1, 1), 0xFF000000u);
  EXPECT_EQ(c.at(5, 5), 0u);
  EXPECT_EQ(c.at(20, 20), 0u);
  BOOL visible = TRUE;
  ASSERT_EQ(GdipIsVisiblePointI(c.graphics, 5, 5, &visible), Ok);
  EXPECT_FALSE(visible);
  GpRect bounds;
  ASSERT_EQ(GdipGetClipBoundsI(c.graphics, &bounds), Ok);
  EXPECT_EQ(bounds.Width, 16);
  GdipDeleteBrush(brush);
}

TEST(GraphicsDraw, WorldTransformAndPageUnitMoveDrawing) {
  Canvas c(64, 64);
  GpSolidFill* brush = nullptr;
  ASSERT_EQ(GdipCreateSolidFill(0xFFFFFFFF, &brush), Ok);
  ASSERT_EQ(GdipTranslateWorldTransform(c.graphics, 10, 20, MatrixOrderPrepend), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, brush, 0, 0, 2, 2), Ok);
  EXPECT_EQ(c.at(10, 20), 0xFFFFFFFFu);
  EXPECT_EQ(c.at(9, 20), 0u);
  ASSERT_EQ(GdipResetWorldTransform(c.graphics), Ok);
  ASSERT_EQ(GdipSetPageUnit(c.graphics, UnitInch), Ok);  // 96 pixels per inch
  ASSERT_EQ(GdipFillRectangle(c.graphics, brush, 0.5f, 0.5f, 0.0625f, 0.0625f), Ok);
  EXPECT_EQ(c.at(48, 48), 0xFFFFFFFFu);
  EXPECT_EQ(c.at(54, 54), 0u);
  GdipDeleteBrush(brush);
}

TEST(GraphicsDraw, SaveAndRestoreBringBackTransformAndClip) {
  Canvas c;
  GraphicsState s = 0;
  ASSERT_EQ(GdipSaveGraphics(c.graphics, &s), Ok);
  GdipTranslateWorldTransform(c.graphics, 5, 5, MatrixOrderAppend);
  GdipSetClipRectI(c.graphics, 0, 0, 1, 1, CombineModeReplace);
  ASSERT_EQ(GdipRestoreGraphics(c.graphics, s), Ok);
  GpMatrix* m = nullptr;
  GdipCreateMatrix(&m);
  GdipGetWorldTransform(c.graphics, m);
  BOOL identity = FALSE;
  GdipIsMatrixIdentity(m, &identity);
  EXPECT_TRUE(identity);
  GpRegion* r = nullptr;
  GdipCreateRegion(&r);
  GdipGetClip(c.graphics, r);
  BOOL infinite = FALSE;
  GdipIsInfiniteRegion(r, c.graphics, &infinite);
  EXPECT_TRUE(infinite);
  GdipDeleteRegion(r);
  GdipDeleteMatrix(m);
}

TEST(GraphicsDraw, HatchAndGradientBrushesPaintTheirColours) {
  Canvas c;
  GpHatch* hatch = nullptr;
  ASSERT_EQ(GdipCreateHatchBrush(0, 0xFFFF0000, 0xFF0000FF, &hatch), Ok);  // horizontal lines
  ASSERT_EQ(GdipFillRectangleI(c.graphics, hatch, 0, 0, 16, 16), Ok);
  EXPECT_EQ(c.at(3, 0), 0xFFFF0000u);
  EXPECT_EQ(c.at(3, 1), 0xFF0000FFu);
  EXPECT_EQ(c.at(3, 8), 0xFFFF0000u);
  GpPointF a{16, 0}, b{32, 0};
  GpLineGradient* line = nullptr;
  ASSERT_EQ(GdipCreateLineBrush(&a, &b, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &line), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, line, 16, 0, 16, 16), Ok);
  const ARGB left = c.at(16, 5), right = c.at(31, 5);
  EXPECT_LT(left & 0xFF, 0x20u);
  EXPECT_GT(right & 0xFF, 0xD0u);
  GdipDeleteBrush(hatch);
  GdipDeleteBrush(line);
}

TEST(GraphicsDraw, PathGradientCentreTakesTheCentreColour) {
  Canvas c;
  GpPointF pts[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
  GpPathGradient* brush = nullptr;
  ASSERT_EQ(GdipCreatePathGradient(pts, 4, WrapModeClamp, &brush), Ok);
  ASSERT_EQ(GdipSetPathGradientCenterColor(brush, 0xFFFF0000), Ok);
  INT n = 1;
  ARGB blue = 0xFF0000FF;
  ASSERT_EQ(GdipSetPathGradientSurroundColorsWithCount(brush, &blue, &n), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, brush, 0, 0, 32, 32), Ok);
  const ARGB centre = c.at(16, 16), edge = c.at(1, 16);
  EXPECT_GT((centre >> 16) & 0xFF, 0xC0u);
  EXPECT_GT(edge & 0xFF, 0xC0u);
  GdipDeleteBrush(brush);
}

TEST(GraphicsDraw, DashedPenLeavesGaps) {
  Canvas c;
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
  ASSERT_EQ(GdipSetPenDashStyle(pen, DashStyleDash), Ok);
  ASSERT_EQ(GdipDrawLineI(c.graphics, pen, 0, 5, 32, 5), Ok);
  int inked = 0;
  for (INT x = 0; x < 32; ++x) inked += c.at(x, 5) != 0;
  EXPECT_GT(inked, 16);
  EXPECT_LT(inked, 32);
  GdipDeletePen(pen);
}

TEST(GraphicsDraw, NullArgumentsGiveInvalidParameter) {
  Canvas c;
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen);
  EXPECT_EQ(GdipDrawLines(nullptr, pen, nullptr, 0), InvalidParameter);
  EXPECT_EQ(GdipDrawLine(c.graphics, nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(GdipFillRectangle(c.graphics, nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(GdipDrawCachedBitmap(c.graphics, nullptr, 0, 0), InvalidParameter);
  EXPECT_EQ(GdipSetSmoothingMode(nullptr, SmoothingModeAntiAlias), InvalidParameter);
  GdipDeletePen(pen);
}

TEST(GraphicsDraw, ClearUsesTheColourAsItStands) {
  Canvas c;
  ASSERT_EQ(GdipGraphicsClear(c.graphics, 0xFF123456), Ok);
  EXPECT_EQ(c.at(0, 0), 0xFF123456u);
  EXPECT_EQ(c.at(31, 31), 0xFF123456u);
}

TEST(GraphicsDraw, LockBitsConvertsToStraightAlpha) {
  GpBitmap* bmp = nullptr;
  ARGB pixels[12];
  for (auto& p : pixels) p = 0x80FF0000;
  ASSERT_EQ(GdipCreateBitmapFromScan0(4, 3, 16, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels), &bmp), Ok);
  BitmapData data{};
  GpRect r{0, 0, 4, 3};
  ASSERT_EQ(GdipBitmapLockBits(bmp, &r, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
  EXPECT_EQ(data.Stride, 16);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(static_cast<ARGB*>(data.Scan0)[i], 0x80FF0000u);
  EXPECT_EQ(GdipBitmapLockBits(bmp, &r, ImageLockModeRead, PixelFormat32bppARGB, &data), WrongState);
  ASSERT_EQ(GdipBitmapUnlockBits(bmp, &data), Ok);
  ASSERT_EQ(GdipBitmapLockBits(bmp, &r, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
  const BYTE* row = static_cast<BYTE*>(data.Scan0);
  EXPECT_EQ(row[2], 0xFF);
  EXPECT_EQ(row[0], 0);
  GdipBitmapUnlockBits(bmp, &data);
  GdipDisposeImage(bmp);
}

TEST(GraphicsDraw, OversizedBitmapIsRefused) {
  GpBitmap* bmp = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromScan0(1 << 15, 1 << 14, 0, PixelFormat32bppARGB, nullptr, &bmp), OutOfMemory);
  EXPECT_EQ(bmp, nullptr);
  EXPECT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, 0x12345, nullptr, &bmp), InvalidParameter);
}

TEST(GraphicsDraw, DrawImageCopiesPixelsAtTheirPlace) {
  Canvas c;
  GpBitmap* src = nullptr;
  ARGB px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px), &src), Ok);
  ASSERT_EQ(GdipDrawImageI(c.graphics, src, 10, 3), Ok);
  EXPECT_EQ(c.at(10, 3), 0xFFFF0000u);
  EXPECT_EQ(c.at(11, 3), 0xFF00FF00u);
  EXPECT_EQ(c.at(10, 4), 0xFF0000FFu);
  EXPECT_EQ(c.at(11, 4), 0xFFFFFFFFu);
  EXPECT_EQ(c.at(12, 3), 0u);
  GdipDisposeImage(src);
}

}  // namespace

namespace {

TEST(GraphicsDraw, PathGradientPresetColoursRunFromEdgeToCentre) {
  Canvas c(64, 64);
  GpPointF pts[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
  GpPathGradient* brush = nullptr;
  ASSERT_EQ(GdipCreatePathGradient(pts, 4, WrapModeClamp, &brush), Ok);
  ARGB colours[3] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};  // edge blue, middle green, centre red
  REAL positions[3] = {0, 0.5f, 1};
  ASSERT_EQ(GdipSetPathGradientPresetBlend(brush, colours, positions, 3), Ok);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, brush, 0, 0, 64, 64), Ok);
  const ARGB centre = c.at(32, 32), middle = c.at(32, 16), edge = c.at(32, 1);
  EXPECT_GT((centre >> 16) & 0xFF, 0xC0u);
  EXPECT_GT((middle >> 8) & 0xFF, 0xC0u);
  EXPECT_GT(edge & 0xFF, 0xC0u);
  GdipDeleteBrush(brush);
}

}  // namespace
