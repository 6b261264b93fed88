#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdiplus.h"

namespace {

struct Graphics {
  GpBitmap* bmp = nullptr;
  GpGraphics* g = nullptr;
  Graphics() {
    GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bmp);
    GdipGetImageGraphicsContext(bmp, &g);
  }
  ~Graphics() {
    GdipDeleteGraphics(g);
    GdipDisposeImage(bmp);
  }
};

TEST(Region, CombineModesDecideMembership) {
  struct Case {
    GpCombineMode mode;
    bool inA, inB, inBoth;
  } cases[] = {
      {CombineModeIntersect, false, false, true}, {CombineModeUnion, true, true, true},   {CombineModeXor, true, true, false},
      {CombineModeExclude, true, false, false},   {CombineModeComplement, false, true, false},
      {CombineModeReplace, false, true, true},
  };
  for (const auto& c : cases) {
    GpRectF a{0, 0, 10, 10}, b{5, 5, 10, 10};
    GpRegion* r = nullptr;
    ASSERT_EQ(GdipCreateRegionRect(&a, &r), Ok);
    ASSERT_EQ(GdipCombineRegionRect(r, &b, c.mode), Ok);
    BOOL v = FALSE;
    GdipIsVisibleRegionPoint(r, 2, 2, nullptr, &v);
    EXPECT_EQ(v != 0, c.inA) << c.mode;
    GdipIsVisibleRegionPoint(r, 12, 12, nullptr, &v);
    EXPECT_EQ(v != 0, c.inB) << c.mode;
    GdipIsVisibleRegionPoint(r, 7, 7, nullptr, &v);
    EXPECT_EQ(v != 0, c.inBoth) << c.mode;
    GdipDeleteRegion(r);
  }
}

TEST(Region, InfiniteEmptyAndClone) {
  Graphics gr;
  GpRegion* r = nullptr;
  ASSERT_EQ(GdipCreateRegion(&r), Ok);
  BOOL b = FALSE;
  GdipIsInfiniteRegion(r, gr.g, &b);
  EXPECT_TRUE(b);
  GpRegion* c = nullptr;
  ASSERT_EQ(GdipCloneRegion(r, &c), Ok);
  GdipIsInfiniteRegion(c, gr.g, &b);
  EXPECT_TRUE(b);
  GdipSetEmpty(c);
  GdipIsEmptyRegion(c, gr.g, &b);
  EXPECT_TRUE(b);
  EXPECT_EQ(GdipDeleteRegion(nullptr), InvalidParameter);
  GdipDeleteRegion(r);
  GdipDeleteRegion(c);
}

TEST(Region, BoundsScansAndEquality) {
  Graphics gr;
  GpRectF a{0, 0, 10, 10}, b{0, 0, 10, 5};
  GpRegion* r = nullptr;
  GdipCreateRegionRect(&a, &r);
  GdipCombineRegionRect(r, &b, CombineModeExclude);
  GpRectF bounds;
  ASSERT_EQ(GdipGetRegionBounds(r, gr.g, &bounds), Ok);
  EXPECT_EQ(bounds.Y, 5);
  EXPECT_EQ(bounds.Height, 5);
  GpMatrix* m = nullptr;
  GdipCreateMatrix(&m);
  UINT count = 0;
  ASSERT_EQ(GdipGetRegionScansCount(r, &count, m), Ok);
  EXPECT_EQ(count, 1u);
  std::vector<GpRect> scans(count);
  INT n = 0;
  GdipGetRegionScansI(r, scans.data(), &n, m);
  EXPECT_EQ(scans[0].Y, 5);
  EXPECT_EQ(scans[0].Height, 5);
  GpRectF lower{0, 5, 10, 5};
  GpRegion* other = nullptr;
  GdipCreateRegionRect(&lower, &other);
  BOOL eq = FALSE;
  GdipIsEqualRegion(r, other, gr.g, &eq);
  EXPECT_TRUE(eq);
  GdipDeleteMatrix(m);
  GdipDeleteRegion(r);
  GdipDeleteRegion(other);
}

TEST(Region, DataRoundTripsAndJunkIsRefused) {
  GpRectF a{1, 2, 3, 4};
  GpRegion* r = nullptr;
  GdipCreateRegionRect(&a, &r);
  GpPath* p = nullptr;
  GdipCreatePath(FillModeWinding, &p);
  GdipAddPathEllipse(p, 0, 0, 20, 20);
  GdipCombineRegionPath(r, p, CombineModeUnion);
  UINT size = 0;
  ASSERT_EQ(GdipGetRegionDataSize(r, &size), Ok);
  std::vector<BYTE> data(size);
  UINT filled = 0;
  ASSERT_EQ(GdipGetRegionData(r, data.data(), size, &filled), Ok);
  EXPECT_EQ(filled, size);
  GpRegion* back = nullptr;
  ASSERT_EQ(GdipCreateRegionRgnData(data.data(), static_cast<INT>(size), &back), Ok);
  BOOL v = FALSE;
  GdipIsVisibleRegionPoint(back, 10, 10, nullptr, &v);
  EXPECT_TRUE(v);
  // Every truncation and a flipped byte are refused without a crash.
  for (UINT cut = 0; cut < size; cut += 3) {
    GpRegion* bad = nullptr;
    EXPECT_NE(GdipCreateRegionRgnData(data.data(), static_cast<INT>(cut), &bad), Ok) << cut;
  }
  data[20] ^= 0x40;
  GpRegion* bad = nullptr;
  EXPECT_NE(GdipCreateRegionRgnData(data.data(), static_cast<INT>(size), &bad), Ok);
  GdipDeletePath(p);
  GdipDeleteRegion(r);
  GdipDeleteRegion(back);
}

}  // namespace
