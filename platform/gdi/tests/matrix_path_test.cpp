#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/gdiplus.h"

namespace {

TEST(Matrix, OperationsFollowTheirOrder) {
  struct Case {
    const char* name;
    GpStatus (*apply)(GpMatrix*);
    GpPointF in, out;
  } cases[] = {
      {"translate", [](GpMatrix* m) { return GdipTranslateMatrix(m, 5, 7, MatrixOrderAppend); }, {1, 1}, {6, 8}},
      {"scale then translate",
       [](GpMatrix* m) {
         GdipScaleMatrix(m, 2, 3, MatrixOrderAppend);
         return GdipTranslateMatrix(m, 1, 1, MatrixOrderAppend);
       },
       {1, 1}, {3, 4}},
      {"translate prepended to scale",
       [](GpMatrix* m) {
         GdipScaleMatrix(m, 2, 2, MatrixOrderAppend);
         return GdipTranslateMatrix(m, 1, 1, MatrixOrderPrepend);
       },
       {0, 0}, {2, 2}},
      {"rotate 90 is clockwise on screen", [](GpMatrix* m) { return GdipRotateMatrix(m, 90, MatrixOrderAppend); }, {1, 0}, {0, 1}},
      {"shear", [](GpMatrix* m) { return GdipShearMatrix(m, 1, 0, MatrixOrderAppend); }, {0, 2}, {2, 2}},
  };
  for (const auto& c : cases) {
    GpMatrix* m = nullptr;
    ASSERT_EQ(GdipCreateMatrix(&m), Ok);
    ASSERT_EQ(c.apply(m), Ok) << c.name;
    GpPointF p = c.in;
    ASSERT_EQ(GdipTransformMatrixPoints(m, &p, 1), Ok);
    EXPECT_NEAR(p.X, c.out.X, 1e-5) << c.name;
    EXPECT_NEAR(p.Y, c.out.Y, 1e-5) << c.name;
    GdipDeleteMatrix(m);
  }
}

TEST(Matrix, InvertAndQueries) {
  GpMatrix* m = nullptr;
  GdipCreateMatrix2(2, 0, 0, 4, 10, 20, &m);
  BOOL b = FALSE;
  GdipIsMatrixInvertible(m, &b);
  EXPECT_TRUE(b);
  ASSERT_EQ(GdipInvertMatrix(m), Ok);
  REAL e[6];
  GdipGetMatrixElements(m, e);
  EXPECT_FLOAT_EQ(e[0], 0.5f);
  EXPECT_FLOAT_EQ(e[3], 0.25f);
  EXPECT_FLOAT_EQ(e[4], -5);
  EXPECT_FLOAT_EQ(e[5], -5);
  GpMatrix* singular = nullptr;
  GdipCreateMatrix2(1, 2, 2, 4, 0, 0, &singular);
  EXPECT_EQ(GdipInvertMatrix(singular), InvalidParameter);
  EXPECT_EQ(GdipMultiplyMatrix(m, nullptr, MatrixOrderAppend), InvalidParameter);
  GpMatrix* id = nullptr;
  GdipCreateMatrix(&id);
  GdipIsMatrixIdentity(id, &b);
  EXPECT_TRUE(b);
  GdipDeleteMatrix(m);
  GdipDeleteMatrix(singular);
  GdipDeleteMatrix(id);
}

std::vector<GpPointF> points(GpPath* p) {
  INT n = 0;
  GdipGetPointCount(p, &n);
  std::vector<GpPointF> pts(static_cast<size_t>(n));
  if (n) GdipGetPathPoints(p, pts.data(), n);
  return pts;
}

std::vector<BYTE> types(GpPath* p) {
  INT n = 0;
  GdipGetPointCount(p, &n);
  std::vector<BYTE> t(static_cast<size_t>(n));
  if (n) GdipGetPathTypes(p, t.data(), n);
  return t;
}

TEST(Path, FiguresAndTypes) {
  GpPath* p = nullptr;
  ASSERT_EQ(GdipCreatePath(FillModeAlternate, &p), Ok);
  GdipAddPathLine(p, 0, 0, 10, 0);
  GdipAddPathLine(p, 10, 0, 10, 10);  // continues the figure
  GdipAddPathRectangle(p, 20, 20, 5, 5);
  const auto t = types(p);
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[0], PathPointTypeStart);
  EXPECT_EQ(t[2], PathPointTypeLine);
  EXPECT_EQ(t[4], PathPointTypeStart);
  EXPECT_EQ(t[7], PathPointTypeLine | PathPointTypeCloseSubpath);
  GpPathIterator* it = nullptr;
  ASSERT_EQ(GdipCreatePathIter(&it, p), Ok);
  INT figures = 0;
  GdipPathIterGetSubpathCount(it, &figures);
  EXPECT_EQ(figures, 2);
  INT count = 0, start = 0, end = 0;
  BOOL closed = TRUE;
  GdipPathIterNextSubpath(it, &count, &start, &end, &closed);
  EXPECT_EQ(count, 4);
  EXPECT_FALSE(closed);
  GdipPathIterNextSubpath(it, &count, &start, &end, &closed);
  EXPECT_EQ(start, 4);
  EXPECT_TRUE(closed);
  GdipDeletePathIter(it);
  GdipDeletePath(p);
}

TEST(Path, ArcsFollowClockwiseAngles) {
  GpPath* p = nullptr;
  GdipCreatePath(FillModeAlternate, &p);
  ASSERT_EQ(GdipAddPathArc(p, 0, 0, 100, 100, 0, 90), Ok);
  auto pts = points(p);
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_NEAR(pts.front().X, 100, 1e-3);
  EXPECT_NEAR(pts.front().Y, 50, 1e-3);
  // 90 degrees clockwise on a y-down plane ends at the bottom.
  EXPECT_NEAR(pts.back().X, 50, 1e-3);
  EXPECT_NEAR(pts.back().Y, 100, 1e-3);
  ASSERT_EQ(GdipFlattenPath(p, nullptr, 0.25f), Ok);
  for (const auto& q : points(p)) EXPECT_NEAR(std::hypot(q.X - 50, q.Y - 50), 50, 0.3);
  GdipDeletePath(p);
}

TEST(Path, BoundsVisibilityAndStrictCreation) {
  GpPath* p = nullptr;
  GdipCreatePath(FillModeAlternate, &p);
  GdipAddPathEllipse(p, 10, 20, 40, 30);
  GpRectF r;
  ASSERT_EQ(GdipGetPathWorldBounds(p, &r, nullptr, nullptr), Ok);
  EXPECT_NEAR(r.X, 10, 0.1);
  EXPECT_NEAR(r.Width, 40, 0.1);
  EXPECT_NEAR(r.Height, 30, 0.1);
  BOOL in = FALSE;
  GdipIsVisiblePathPoint(p, 30, 35, nullptr, &in);
  EXPECT_TRUE(in);
  GdipIsVisiblePathPoint(p, 11, 21, nullptr, &in);
  EXPECT_FALSE(in);
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 4, UnitWorld, &pen);
  GdipIsOutlineVisiblePathPoint(p, 10.5f, 35, pen, nullptr, &in);
  EXPECT_TRUE(in);
  GdipDeletePen(pen);
  GdipDeletePath(p);
  GpPath* bad = reinterpret_cast<GpPath*>(0x1);
  GpPointF pts[2] = {{0, 0}, {1, 1}};
  BYTE badTypes[2] = {0, 3};  // a lone bezier point
  EXPECT_EQ(GdipCreatePath2(pts, badTypes, 2, FillModeAlternate, &bad), InvalidParameter);
  EXPECT_EQ(bad, reinterpret_cast<GpPath*>(0x1));
  EXPECT_EQ(GdipCreatePath(static_cast<GpFillMode>(7), &bad), InvalidParameter);
}

TEST(Path, ReverseMarkersAndWiden) {
  GpPath* p = nullptr;
  GdipCreatePath(FillModeAlternate, &p);
  GpPointF line[3] = {{0, 0}, {10, 0}, {10, 10}};
  GdipAddPathLine2(p, line, 3);
  GdipSetPathMarker(p);
  ASSERT_EQ(GdipReversePath(p), Ok);
  auto pts = points(p);
  EXPECT_EQ(pts[0].Y, 10);
  EXPECT_EQ(pts[2].X, 0);
  GdipClearPathMarkers(p);
  for (BYTE t : types(p)) EXPECT_EQ(t & PathPointTypePathMarker, 0);
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 4, UnitWorld, &pen);
  ASSERT_EQ(GdipWidenPath(p, pen, nullptr, 0.25f), Ok);
  BOOL in = FALSE;
  GdipIsVisiblePathPoint(p, 5, 1.5f, nullptr, &in);
  EXPECT_TRUE(in);
  GdipIsVisiblePathPoint(p, 5, 5, nullptr, &in);
  EXPECT_FALSE(in);
  GdipDeletePen(pen);
  GdipDeletePath(p);
}

TEST(Path, CurvesPassThroughTheirPoints) {
  GpPath* p = nullptr;
  GdipCreatePath(FillModeAlternate, &p);
  GpPointF pts[3] = {{0, 0}, {50, 40}, {100, 0}};
  ASSERT_EQ(GdipAddPathCurve2(p, pts, 3, 0.5f), Ok);
  auto out = points(p);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[3].X, 50);
  EXPECT_EQ(out[3].Y, 40);
  EXPECT_EQ(GdipAddPathCurve3(p, pts, 3, 1, 2, 0.5f), InvalidParameter);
  GdipDeletePath(p);
}

}  // namespace

namespace {

TEST(Path, WarpMapsTheSourceRectangleOntoTheCorners) {
  struct Case {
    GpWarpMode mode;
    INT count;
  } cases[] = {{WarpModeBilinear, 4}, {WarpModePerspective, 4}, {WarpModeBilinear, 3}};
  for (const auto& c : cases) {
    GpPath* p = nullptr;
    GdipCreatePath(FillModeAlternate, &p);
    GdipAddPathRectangle(p, 0, 0, 10, 10);
    // Corners: top-left, top-right, bottom-left, bottom-right.
    GpPointF dest[4] = {{100, 100}, {120, 100}, {100, 140}, {120, 140}};
    ASSERT_EQ(GdipWarpPath(p, nullptr, dest, c.count, 0, 0, 10, 10, c.mode, 0.25f), Ok) << c.mode;
    auto pts = points(p);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_NEAR(pts[0].X, 100, 1e-3);
    EXPECT_NEAR(pts[2].X, 120, 1e-3);
    EXPECT_NEAR(pts[2].Y, 140, 1e-3);
    GdipDeletePath(p);
  }
  GpPath* p = nullptr;
  GdipCreatePath(FillModeAlternate, &p);
  GpPointF two[2] = {{0, 0}, {1, 1}};
  EXPECT_EQ(GdipWarpPath(p, nullptr, two, 2, 0, 0, 1, 1, WarpModeBilinear, 0.25f), InvalidParameter);
  GdipDeletePath(p);
}

}  // namespace
