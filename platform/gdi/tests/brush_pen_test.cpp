#include <gtest/gtest.h>

#include "platform/gdi/gdiplus.h"

namespace {

struct Canvas {
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  explicit Canvas(INT w = 32, INT h = 32) {
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    GdipGetImageGraphicsContext(bitmap, &graphics);
  }
  ~Canvas() {
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);
  }
  ARGB at(INT x, INT y) {
    ARGB c = 0;
    GdipBitmapGetPixel(bitmap, x, y, &c);
    return c;
  }
};

TEST(BrushPen, TextureTilesItsImage) {
  ARGB px[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  GpBitmap* tile = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px), &tile), Ok);
  GpTexture* brush = nullptr;
  ASSERT_EQ(GdipCreateTexture(tile, WrapModeTile, &brush), Ok);
  GpBrushType type;
  GdipGetBrushType(brush, &type);
  EXPECT_EQ(type, BrushTypeTextureFill);
  Canvas c(8, 8);
  GdipSetPixelOffsetMode(c.graphics, PixelOffsetModeHalf);
  ASSERT_EQ(GdipFillRectangleI(c.graphics, brush, 0, 0, 8, 8), Ok);
  struct Case {
    INT x, y;
    ARGB colour;
  } cases[] = {{0, 0, 0xFFFF0000}, {1, 0, 0xFF00FF00}, {0, 1, 0xFF0000FF}, {5, 5, 0xFFFFFFFF}, {6, 4, 0xFFFF0000}};
  for (const auto& k : cases) EXPECT_EQ(c.at(k.x, k.y), k.colour) << k.x << "," << k.y;
  GpImage* image = nullptr;
  ASSERT_EQ(GdipGetTextureImage(brush, &image), Ok);
  ARGB corner = 0;
  GdipBitmapGetPixel(image, 1, 1, &corner);
  EXPECT_EQ(corner, 0xFFFFFFFFu);
  GdipDisposeImage(image);
  GdipDeleteBrush(brush);
  GdipDisposeImage(tile);
}

TEST(BrushPen, HatchSettersKeepTheOtherAttributes) {
  GpHatch* h = nullptr;
  ASSERT_EQ(GdipCreateHatchBrush(5, 0xFF112233, 0xFF445566, &h), Ok);
  GpBrush* clone = nullptr;
  ASSERT_EQ(GdipCloneBrush(h, &clone), Ok);
  INT style = 0;
  ARGB fore = 0, back = 0;
  GdipGetHatchStyle(clone, &style);
  GdipGetHatchForegroundColor(clone, &fore);
  GdipGetHatchBackgroundColor(clone, &back);
  EXPECT_EQ(style, 5);
  EXPECT_EQ(fore, 0xFF112233u);
  EXPECT_EQ(back, 0xFF445566u);
  GpHatch* bad = nullptr;
  EXPECT_EQ(GdipCreateHatchBrush(53, 0, 0, &bad), InvalidParameter);
  GdipDeleteBrush(h);
  GdipDeleteBrush(clone);
}

TEST(BrushPen, BlendsAndPresetsRoundTrip) {
  GpPointF a{0, 0}, b{10, 0};
  GpLineGradient* line = nullptr;
  ASSERT_EQ(GdipCreateLineBrush(&a, &b, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &line), Ok);
  REAL factors[3] = {0, 1, 0}, positions[3] = {0, 0.5f, 1};
  ASSERT_EQ(GdipSetLineBlend(line, factors, positions, 3), Ok);
  INT count = 0;
  GdipGetLineBlendCount(line, &count);
  EXPECT_EQ(count, 3);
  ARGB colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  ASSERT_EQ(GdipSetLinePresetBlend(line, colours, positions, 3), Ok);
  ARGB got[3] = {};
  REAL gotPos[3] = {};
  ASSERT_EQ(GdipGetLinePresetBlend(line, got, gotPos, 3), Ok);
  EXPECT_EQ(got[1], 0xFF00FF00u);
  REAL badPositions[2] = {0.2f, 1};
  EXPECT_EQ(GdipSetLinePresetBlend(line, colours, badPositions, 2), InvalidParameter);
  ASSERT_EQ(GdipSetLineSigmaBlend(line, 0.5f, 1), Ok);
  GdipGetLineBlendCount(line, &count);
  EXPECT_GT(count, 2);
  GdipDeleteBrush(line);
}

TEST(BrushPen, PenPropertiesAndDashes) {
  GpPen* pen = nullptr;
  ASSERT_EQ(GdipCreatePen1(0xFF102030, 3, UnitWorld, &pen), Ok);
  REAL dashes[2] = {2, 1};
  ASSERT_EQ(GdipSetPenDashArray(pen, dashes, 2), Ok);
  GpDashStyle style;
  GdipGetPenDashStyle(pen, &style);
  EXPECT_EQ(style, DashStyleCustom);
  REAL bad[1] = {0};
  EXPECT_EQ(GdipSetPenDashArray(pen, bad, 1), InvalidParameter);
  REAL compound[4] = {0, 0.25f, 0.75f, 1};
  ASSERT_EQ(GdipSetPenCompoundArray(pen, compound, 4), Ok);
  INT n = 0;
  GdipGetPenCompoundCount(pen, &n);
  EXPECT_EQ(n, 4);
  GpBrush* fill = nullptr;
  ASSERT_EQ(GdipGetPenBrushFill(pen, &fill), Ok);
  ARGB c = 0;
  GdipGetSolidFillColor(fill, &c);
  EXPECT_EQ(c, 0xFF102030u);
  GpPen* clone = nullptr;
  ASSERT_EQ(GdipClonePen(pen, &clone), Ok);
  REAL w = 0;
  GdipGetPenWidth(clone, &w);
  EXPECT_EQ(w, 3.0f);
  GdipDeleteBrush(fill);
  GdipDeletePen(clone);
  GdipDeletePen(pen);
}

TEST(BrushPen, InsetPenStaysInsideAndAnchorsReachPastEnds) {
  Canvas c;
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 4, UnitWorld, &pen);
  GdipSetPenMode(pen, PenAlignmentInset);
  ASSERT_EQ(GdipDrawRectangleI(c.graphics, pen, 8, 8, 16, 16), Ok);
  EXPECT_EQ(c.at(6, 15), 0u);
  EXPECT_NE(c.at(9, 15), 0u);
  Canvas d;
  GpPen* capped = nullptr;
  GdipCreatePen1(0xFF000000, 2, UnitWorld, &capped);
  GdipSetPenEndCap(capped, LineCapRoundAnchor);
  ASSERT_EQ(GdipDrawLineI(d.graphics, capped, 4, 16, 20, 16), Ok);
  EXPECT_NE(d.at(21, 17), 0u);  // the anchor reaches past the end
  EXPECT_EQ(d.at(10, 18), 0u);
  GdipDeletePen(pen);
  GdipDeletePen(capped);
}

TEST(BrushPen, FillRegionAndContainers) {
  Canvas c;
  GpRectF a{0, 0, 4, 4}, b{10, 10, 4, 4};
  GpRegion* r = nullptr;
  GdipCreateRegionRect(&a, &r);
  GdipCombineRegionRect(r, &b, CombineModeUnion);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF00FF00, &brush);
  ASSERT_EQ(GdipFillRegion(c.graphics, brush, r), Ok);
  EXPECT_EQ(c.at(1, 1), 0xFF00FF00u);
  EXPECT_EQ(c.at(12, 12), 0xFF00FF00u);
  EXPECT_EQ(c.at(7, 7), 0u);
  GraphicsContainer state = 0;
  GpRectF dst{20, 20, 10, 10}, src{0, 0, 100, 100};
  ASSERT_EQ(GdipBeginContainer(c.graphics, &dst, &src, UnitPixel, &state), Ok);
  GdipFillRectangleI(c.graphics, brush, 0, 0, 50, 50);  // lands at 20..25
  ASSERT_EQ(GdipEndContainer(c.graphics, state), Ok);
  EXPECT_EQ(c.at(22, 22), 0xFF00FF00u);
  EXPECT_EQ(c.at(27, 27), 0u);
  GpPointF p{1, 1};
  GdipSetPageUnit(c.graphics, UnitInch);
  ASSERT_EQ(GdipTransformPoints(c.graphics, CoordinateSpaceDevice, CoordinateSpaceWorld, &p, 1), Ok);
  EXPECT_FLOAT_EQ(p.X, 96);
  GdipDeleteBrush(brush);
  GdipDeleteRegion(r);
}

}  // namespace

namespace {

TEST(BrushPen, CompoundPenDrawsTwoLines) {
  Canvas c;
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 9, UnitWorld, &pen);
  REAL bands[4] = {0, 1.0f / 3, 2.0f / 3, 1};
  ASSERT_EQ(GdipSetPenCompoundArray(pen, bands, 4), Ok);
  ASSERT_EQ(GdipDrawLineI(c.graphics, pen, 0, 16, 32, 16), Ok);
  // Rows 12-14 and 18-20 inked, the middle rows 15-17 clear.
  EXPECT_NE(c.at(10, 13), 0u);
  EXPECT_EQ(c.at(10, 16), 0u);
  EXPECT_NE(c.at(10, 19), 0u);
  EXPECT_EQ(c.at(10, 10), 0u);
  GdipDeletePen(pen);
}

}  // namespace
