// Paths and path iterators: counter-clockwise arcs and pies, strict and
// lenient creation, reversal and iteration.

#include <vector>

#include "graphics/handle.h"
#include "graphics/tests/qgdi_test_support.h"

namespace {

std::vector<GpPointF> pointsOf(QGpPath* path) {
  INT n = 0;
  EXPECT_EQ(QGpGetPointCount(path, &n), Ok);
  std::vector<GpPointF> pts(static_cast<size_t>(n));
  if (n > 0) {
    EXPECT_EQ(QGpGetPathPoints(path, pts.data(), n), Ok);
  }
  return pts;
}

std::vector<GpPointF> nativePoints(GpPath* path) {
  INT n = 0;
  EXPECT_EQ(GdipGetPointCount(path, &n), Ok);
  std::vector<GpPointF> pts(static_cast<size_t>(n));
  if (n > 0) {
    EXPECT_EQ(GdipGetPathPoints(path, pts.data(), n), Ok);
  }
  return pts;
}

void expectSamePoints(const std::vector<GpPointF>& a, const std::vector<GpPointF>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].X, b[i].X, 0.01f) << i;
    EXPECT_NEAR(a[i].Y, b[i].Y, 0.01f) << i;
  }
}

struct Path {
  QGpPath* p = nullptr;
  Path() { EXPECT_EQ(QGpCreatePath(FillModeAlternate, &p), Ok); }
  ~Path() { QGpDeletePath(p); }
  operator QGpPath*() const { return p; }
};

TEST(Paths, ArcsTurnCounterClockwise) {
  struct Case {
    REAL start, sweep;
    GpPointF first, last;
  };
  const Case cases[] = {
      {0, 90, {100, 50}, {50, 0}},     // up from the positive x axis
      {90, 90, {50, 0}, {0, 50}},      // from the top to the left
      {0, -90, {100, 50}, {50, 100}},  // down
      {180, 180, {0, 50}, {100, 50}},  // through the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
    Path path;
    ASSERT_EQ(QGpAddPathArc(path, 0, 0, 100, 100, c.start, c.sweep), Ok);
    const std::vector<GpPointF> pts = pointsOf(path);
    ASSERT_GE(pts.size(), 2u);
    EXPECT_NEAR(pts.front().X, c.first.X, 0.01f);
    EXPECT_NEAR(pts.front().Y, c.first.Y, 0.01f);
    EXPECT_NEAR(pts.back().X, c.last.X, 0.01f);
    EXPECT_NEAR(pts.back().Y, c.last.Y, 0.01f);
    Path integral;
    ASSERT_EQ(QGpAddPathArcI(integral, 0, 0, 100, 100, c.start, c.sweep), Ok);
    expectSamePoints(pointsOf(integral), pts);
  }
}

TEST(Paths, PiesMatchTheClockwiseInterface) {
  struct Case {
    REAL start, sweep;  // counter-clockwise
    REAL cwStart, cwSweep;
  };
  for (const Case& c : {Case{90, -90, 270, 90}, Case{0, 45, 360, -45}, Case{30, 200, 330, -200}}) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.sweep);
    Path path, integral;
    ASSERT_EQ(QGpAddPathPie(path, 0, 0, 100, 100, c.start, c.sweep), Ok);
    ASSERT_EQ(QGpAddPathPieI(integral, 0, 0, 100, 100, c.start, c.sweep), Ok);
    GpPath* direct = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &direct), Ok);
    ASSERT_EQ(GdipAddPathPie(direct, 0, 0, 100, 100, c.cwStart, c.cwSweep), Ok);
    expectSamePoints(pointsOf(path), nativePoints(direct));
    expectSamePoints(pointsOf(integral), nativePoints(direct));
    GdipDeletePath(direct);
  }
}

TEST(Paths, IntegerRectangleEqualsFloatRectangle) {
  struct Case {
    INT x, y, w, h;
  };
  for (const Case& c : {Case{0, 0, 10, 20}, Case{-5, 7, 100, 1}, Case{3, 4, 0, 0}}) {
    Path a, b;
    ASSERT_EQ(QGpAddPathRectangleI(a, c.x, c.y, c.w, c.h), Ok);
    ASSERT_EQ(QGpAddPathRectangle(b, static_cast<REAL>(c.x), static_cast<REAL>(c.y), static_cast<REAL>(c.w),
                                  static_cast<REAL>(c.h)),
              Ok);
    expectSamePoints(pointsOf(a), pointsOf(b));
  }
}

TEST(Paths, StrictCreationLeavesTheVariableOnFailure) {
  const GpPointF pts[] = {{0, 0}, {10, 0}, {10, 10}};
  const GpPoint ipts[] = {{0, 0}, {10, 0}, {10, 10}};
  const BYTE types[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine};
  QGpPath* const sentinel = reinterpret_cast<QGpPath*>(0x10);
  QGpPath* out = sentinel;
  EXPECT_NE(QGpCreatePath2(pts, types, -1, FillModeAlternate, &out), Ok);
  EXPECT_EQ(out, sentinel);
  EXPECT_NE(QGpCreatePath2I(ipts, types, -1, FillModeAlternate, &out), Ok);
  EXPECT_EQ(out, sentinel);
  ASSERT_EQ(QGpCreatePath2(pts, types, 3, FillModeAlternate, &out), Ok);
  ASSERT_NE(out, sentinel);
  EXPECT_EQ(pointsOf(out).size(), 3u);
  QGpPath* clone = nullptr;
  ASSERT_EQ(QGpClonePath(out, &clone), Ok);
  expectSamePoints(pointsOf(clone), pointsOf(out));
  QGpDeletePath(clone);
  QGpDeletePath(out);
  EXPECT_EQ(QGpClonePath(nullptr, &clone), InvalidParameter);
}

TEST(Paths, ReverseReversesThePoints) {
  Path path;
  const GpPointF line[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  ASSERT_EQ(QGpAddPathLine2(path, line, 2), Ok);
  ASSERT_EQ(QGpSetPathMarker(path), Ok);
  ASSERT_EQ(QGpAddPathLine2(path, line + 2, 2), Ok);
  ASSERT_EQ(QGpSetPathMarker(path), Ok);
  const std::vector<GpPointF> before = pointsOf(path);
  ASSERT_EQ(QGpReversePath(path), Ok);
  const std::vector<GpPointF> after = pointsOf(path);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].X, before[before.size() - 1 - i].X);
    EXPECT_EQ(after[i].Y, before[before.size() - 1 - i].Y);
  }
  EXPECT_EQ(QGpReversePath(nullptr), InvalidParameter);
}

TEST(Paths, NullHandles) {
  EXPECT_EQ(QGpDeletePath(nullptr), InvalidParameter);
  EXPECT_EQ(QGpDeletePathIter(nullptr), InvalidParameter);
  EXPECT_EQ(QGpAddPathLine(nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(QGpAddPathArc(nullptr, 0, 0, 1, 1, 0, 90), InvalidParameter);
  QGpPathIterator* it = nullptr;
  EXPECT_EQ(QGpCreatePathIter(&it, nullptr), InvalidParameter);
  Path path;
  EXPECT_EQ(QGpCreatePathIter(nullptr, path), InvalidParameter);
}

TEST(Paths, BoundsTransformAndNullMatrices) {
  Path path;
  ASSERT_EQ(QGpAddPathRectangle(path, 10, 20, 30, 40), Ok);
  GpRectF bounds{};
  ASSERT_EQ(QGpGetPathWorldBounds(path, &bounds, nullptr, nullptr), Ok);
  EXPECT_EQ(bounds.X, 10.0f);
  EXPECT_EQ(bounds.Height, 40.0f);
  QGpMatrix* shift = nullptr;
  ASSERT_EQ(QGpCreateMatrix2(1, 0, 0, 1, 5, -5, &shift), Ok);
  ASSERT_EQ(QGpTransformPath(path, shift), Ok);
  ASSERT_EQ(QGpGetPathWorldBounds(path, &bounds, nullptr, nullptr), Ok);
  EXPECT_EQ(bounds.X, 15.0f);
  EXPECT_EQ(bounds.Y, 15.0f);
  QGpDeleteMatrix(shift);
  EXPECT_EQ(QGpFlattenPath(path, nullptr, 0.25f), Ok);
  BOOL inside = FALSE;
  ASSERT_EQ(QGpIsVisiblePathPoint(path, 20, 30, nullptr, &inside), Ok);
  EXPECT_TRUE(inside);
}

TEST(Paths, StringOutlinesTakeAFamilyOrNothing) {
  QGpFontFamily* family = nullptr;
  ASSERT_EQ(QGpCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family), Ok);
  const GpRectF at{0, 0, 0, 0};
  Path outlined, none;
  ASSERT_EQ(QGpAddPathString(outlined, u"Hi", 2, family, 0, 20, &at, nullptr), Ok);
  EXPECT_GT(pointsOf(outlined).size(), 8u);
  EXPECT_NE(QGpAddPathString(none, u"Hi", 2, nullptr, 0, 20, &at, nullptr), Ok);
  EXPECT_TRUE(pointsOf(none).empty());
  QGpDeleteFontFamily(family);
}

TEST(PathIterators, WalkTheFigures) {
  Path path;
  ASSERT_EQ(QGpAddPathRectangle(path, 0, 0, 10, 10), Ok);
  ASSERT_EQ(QGpAddPathEllipse(path, 20, 0, 10, 10), Ok);
  QGpPathIterator* it = nullptr;
  ASSERT_EQ(QGpCreatePathIter(&it, path), Ok);
  BOOL valid = FALSE;
  ASSERT_EQ(QGpPathIterIsValid(it, &valid), Ok);
  EXPECT_EQ(valid, 1);
  INT figures = 0, count = 0;
  EXPECT_EQ(QGpPathIterGetSubpathCount(it, &figures), Ok);
  EXPECT_EQ(figures, 2);
  EXPECT_EQ(QGpPathIterGetCount(it, &count), Ok);
  EXPECT_EQ(count, static_cast<INT>(pointsOf(path).size()));
  BOOL curve = FALSE;
  EXPECT_EQ(QGpPathIterHasCurve(it, &curve), Ok);
  EXPECT_TRUE(curve);

  INT n = 0, start = -1, end = -1;
  BOOL closed = FALSE;
  ASSERT_EQ(QGpPathIterNextSubpath(it, &n, &start, &end, &closed), Ok);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  EXPECT_TRUE(closed);
  Path second;
  ASSERT_EQ(QGpPathIterNextSubpathPath(it, &n, second, &closed), Ok);
  EXPECT_EQ(static_cast<INT>(pointsOf(second).size()), n);
  EXPECT_EQ(QGpPathIterNextSubpath(it, &n, &start, &end, &closed), Ok);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(QGpPathIterRewind(it), Ok);
  std::vector<GpPointF> pts(static_cast<size_t>(count));
  std::vector<BYTE> types(static_cast<size_t>(count));
  ASSERT_EQ(QGpPathIterEnumerate(it, &n, pts.data(), types.data(), count), Ok);
  EXPECT_EQ(n, count);
  ASSERT_EQ(QGpPathIterCopyData(it, &n, pts.data(), types.data(), 0, 3), Ok);
  EXPECT_EQ(n, 4);

  // The iterator and its result pointer are required.
  EXPECT_EQ(QGpPathIterGetCount(it, nullptr), InvalidParameter);
  EXPECT_EQ(QGpPathIterNextSubpath(nullptr, &n, &start, &end, &closed), InvalidParameter);
  EXPECT_EQ(QGpPathIterIsValid(it, nullptr), InvalidParameter);
  EXPECT_EQ(QGpDeletePathIter(it), Ok);
}

}  // namespace
