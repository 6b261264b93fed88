// Paths and path iterators of the flat drawing interface.

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

using namespace gdiplus_impl;

namespace {

constexpr INT kMaxPoints = 1 << 26;

bool validFillMode(GpFillMode m) { return m == FillModeAlternate || m == FillModeWinding; }

std::vector<GpPointF> toFloat(const GpPoint* p, INT count) {
  std::vector<GpPointF> out(static_cast<size_t>(count));
  for (INT i = 0; i < count; ++i) out[i] = {static_cast<REAL>(p[i].X), static_cast<REAL>(p[i].Y)};
  return out;
}

// Whether the next element continues the current figure.
bool continuesFigure(const GpPath& path) {
  return !path.startNewFigure && !path.points.empty() && !(path.types.back() & PathPointTypeCloseSubpath);
}

// Appends a run of points that continue (or start) a figure with the given kind.
void appendFigurePoints(GpPath& path, const GpPointF* pts, INT count, BYTE kind) {
  const bool connect = continuesFigure(path);
  for (INT i = 0; i < count; ++i) {
    path.points.push_back(pts[i]);
    path.types.push_back(i == 0 && !connect ? PathPointTypeStart : (i == 0 ? PathPointTypeLine : kind));
  }
  path.startNewFigure = false;
}

void closeLast(GpPath& path) {
  if (!path.types.empty()) path.types.back() |= PathPointTypeCloseSubpath;
  path.startNewFigure = true;
}

void addClosedPolygon(GpPath& path, const GpPointF* pts, INT count) {
  path.startNewFigure = true;
  appendFigurePoints(path, pts, count, PathPointTypeLine);
  closeLast(path);
}

GpStatus addBeziers(GpPath* path, const GpPointF* pts, INT count) {
  if (!path || !pts || count < 4 || (count - 1) % 3 != 0) return InvalidParameter;
  const bool connect = continuesFigure(*path);
  // A bezier run that continues a figure starts with a line to its first point
  // unless it already starts there.
  INT first = 0;
  if (connect) {
    const GpPointF last = path->points.back();
    if (last.X == pts[0].X && last.Y == pts[0].Y) first = 1;
  }
  for (INT i = first; i < count; ++i) {
    path->points.push_back(pts[i]);
    path->types.push_back(i == 0 ? (connect ? PathPointTypeLine : PathPointTypeStart) : PathPointTypeBezier);
  }
  path->startNewFigure = false;
  return Ok;
}

GpStatus addCurve(GpPath* path, const GpPointF* pts, INT count, INT offset, INT segments, REAL tension) {
  if (!path || !pts || count < 2 || offset < 0 || segments < 1 || offset + segments > count - 1 || tension < 0)
    return InvalidParameter;
  std::vector<GpPointF> bez = curveToBeziers(pts, count, tension, false);
  // Keep only the requested segments.
  std::vector<GpPointF> part(bez.begin() + offset * 3, bez.begin() + (offset + segments) * 3 + 1);
  return addBeziers(path, part.data(), static_cast<INT>(part.size()));
}

GpStatus addClosedCurve(GpPath* path, const GpPointF* pts, INT count, REAL tension) {
  if (!path || !pts || count < 3 || tension < 0) return InvalidParameter;
  std::vector<GpPointF> bez = curveToBeziers(pts, count, tension, true);
  path->startNewFigure = true;
  addBeziers(path, bez.data(), static_cast<INT>(bez.size()));
  closeLast(*path);
  return Ok;
}

}  // namespace

GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path) {
  if (!path || !validFillMode(fillMode)) return InvalidParameter;
  auto* p = new (std::nothrow) GpPath;
  if (!p) return OutOfMemory;
  p->fillMode = fillMode;
  *path = p;
  return Ok;
}

GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path) {
  if (!path || !points || !types || count < 0 || count > kMaxPoints || !validFillMode(fillMode)) return InvalidParameter;
  // Every bezier point belongs to a run of three after a start or line point.
  for (INT i = 0; i < count; ++i) {
    const BYTE kind = types[i] & PathPointTypePathTypeMask;
    if (kind != PathPointTypeStart && kind != PathPointTypeLine && kind != PathPointTypeBezier) return InvalidParameter;
    if (kind == PathPointTypeBezier) {
      if (i == 0 || i + 2 >= count) return InvalidParameter;
      if ((types[i + 1] & PathPointTypePathTypeMask) != PathPointTypeBezier ||
          (types[i + 2] & PathPointTypePathTypeMask) != PathPointTypeBezier)
        return InvalidParameter;
      i += 2;
    }
  }
  auto* p = new (std::nothrow) GpPath;
  if (!p) return OutOfMemory;
  p->fillMode = fillMode;
  p->points.assign(points, points + count);
  p->types.assign(types, types + count);
  if (count > 0) p->types[0] = static_cast<BYTE>(p->types[0] & ~PathPointTypePathTypeMask);
  p->startNewFigure = count == 0 || (p->types.back() & PathPointTypeCloseSubpath);
  *path = p;
  return Ok;
}

GpStatus GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path) {
  if (!points || count < 0 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipCreatePath2(pts.data(), types, count, fillMode, path);
}

GpStatus GdipClonePath(GpPath* path, GpPath** clonePath) {
  if (!path || !clonePath) return InvalidParameter;
  auto* p = new (std::nothrow) GpPath(*path);
  if (!p) return OutOfMemory;
  *clonePath = p;
  return Ok;
}

GpStatus GdipDeletePath(GpPath* path) {
  if (!path) return InvalidParameter;
  delete path;
  return Ok;
}

GpStatus GdipResetPath(GpPath* path) {
  if (!path) return InvalidParameter;
  path->points.clear();
  path->types.clear();
  path->fillMode = FillModeAlternate;
  path->startNewFigure = true;
  return Ok;
}

GpStatus GdipGetPointCount(GpPath* path, INT* count) {
  if (!path || !count) return InvalidParameter;
  *count = static_cast<INT>(path->points.size());
  return Ok;
}

GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count) {
  if (!path || !types || count < static_cast<INT>(path->types.size()) || count <= 0) return InvalidParameter;
  std::copy(path->types.begin(), path->types.end(), types);
  return Ok;
}

GpStatus GdipGetPathPoints(GpPath* path, GpPointF* points, INT count) {
  if (!path || !points || count < static_cast<INT>(path->points.size()) || count <= 0) return InvalidParameter;
  std::copy(path->points.begin(), path->points.end(), points);
  return Ok;
}

GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count) {
  if (!path || !points || count < static_cast<INT>(path->points.size()) || count <= 0) return InvalidParameter;
  for (size_t i = 0; i < path->points.size(); ++i)
    points[i] = {static_cast<INT>(std::lround(path->points[i].X)), static_cast<INT>(std::lround(path->points[i].Y))};
  return Ok;
}

GpStatus GdipGetPathFillMode(GpPath* path, GpFillMode* fillmode) {
  if (!path || !fillmode) return InvalidParameter;
  *fillmode = path->fillMode;
  return Ok;
}

GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillmode) {
  if (!path || !validFillMode(fillmode)) return InvalidParameter;
  path->fillMode = fillmode;
  return Ok;
}

GpStatus GdipGetPathData(GpPath* path, GpPathData* data) {
  if (!path || !data || !data->Points || !data->Types || data->Count < static_cast<INT>(path->points.size()))
    return InvalidParameter;
  std::copy(path->points.begin(), path->points.end(), data->Points);
  std::copy(path->types.begin(), path->types.end(), data->Types);
  data->Count = static_cast<INT>(path->points.size());
  return Ok;
}

GpStatus GdipStartPathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  path->startNewFigure = true;
  return Ok;
}

GpStatus GdipClosePathFigure(GpPath* path) {
  if (!path) return InvalidParameter;
  if (!path->points.empty()) closeLast(*path);
  return Ok;
}

GpStatus GdipClosePathFigures(GpPath* path) {
  if (!path) return InvalidParameter;
  for (size_t i = 1; i < path->types.size(); ++i)
    if ((path->types[i] & PathPointTypePathTypeMask) == PathPointTypeStart) path->types[i - 1] |= PathPointTypeCloseSubpath;
  if (!path->types.empty()) closeLast(*path);
  return Ok;
}

GpStatus GdipSetPathMarker(GpPath* path) {
  if (!path) return InvalidParameter;
  if (!path->types.empty()) path->types.back() |= PathPointTypePathMarker;
  return Ok;
}

GpStatus GdipClearPathMarkers(GpPath* path) {
  if (!path) return InvalidParameter;
  for (auto& t : path->types) t = static_cast<BYTE>(t & ~PathPointTypePathMarker);
  return Ok;
}

GpStatus GdipReversePath(GpPath* path) {
  if (!path) return InvalidParameter;
  // Each figure is reversed in place; its close flag stays with the figure.
  const size_t n = path->points.size();
  size_t start = 0;
  while (start < n) {
    size_t end = start + 1;
    while (end < n && (path->types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) ++end;
    const bool closed = path->types[end - 1] & PathPointTypeCloseSubpath;
    std::vector<BYTE> kinds;
    for (size_t i = start + 1; i < end; ++i) kinds.push_back(path->types[i] & PathPointTypePathTypeMask);
    std::reverse(path->points.begin() + start, path->points.begin() + end);
    std::reverse(kinds.begin(), kinds.end());
    path->types[start] = PathPointTypeStart;
    for (size_t i = start + 1; i < end; ++i) path->types[i] = kinds[i - start - 1];
    if (closed) path->types[end - 1] |= PathPointTypeCloseSubpath;
    start = end;
  }
  return Ok;
}

GpStatus GdipGetPathLastPoint(GpPath* path, GpPointF* lastPoint) {
  if (!path || !lastPoint || path->points.empty()) return InvalidParameter;
  *lastPoint = path->points.back();
  return Ok;
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!path) return InvalidParameter;
  GpPointF pts[2] = {{x1, y1}, {x2, y2}};
  appendFigurePoints(*path, pts, 2, PathPointTypeLine);
  return Ok;
}

GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count) {
  if (!path || !points || count < 1 || count > kMaxPoints) return InvalidParameter;
  appendFigurePoints(*path, points, count, PathPointTypeLine);
  return Ok;
}

GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (!path || width <= 0 || height <= 0) return InvalidParameter;
  appendArc(path->points, path->types, x, y, width, height, startAngle, sweepAngle, continuesFigure(*path));
  path->startNewFigure = false;
  return Ok;
}

GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  GpPointF pts[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  return addBeziers(path, pts, 4);
}

GpStatus GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count) { return addBeziers(path, points, count); }

GpStatus GdipAddPathCurve(GpPath* path, const GpPointF* points, INT count) {
  return addCurve(path, points, count, 0, count - 1, 0.5f);
}

GpStatus GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension) {
  return addCurve(path, points, count, 0, count - 1, tension);
}

GpStatus GdipAddPathCurve3(GpPath* path, const GpPointF* points, INT count, INT offset, INT numberOfSegments, REAL tension) {
  return addCurve(path, points, count, offset, numberOfSegments, tension);
}

GpStatus GdipAddPathClosedCurve(GpPath* path, const GpPointF* points, INT count) {
  return addClosedCurve(path, points, count, 0.5f);
}

GpStatus GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension) {
  return addClosedCurve(path, points, count, tension);
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  if (width <= 0 || height <= 0) return Ok;  // empty rectangles add nothing
  GpPointF pts[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  addClosedPolygon(*path, pts, 4);
  return Ok;
}

GpStatus GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count) {
  if (!path || !rects || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) GdipAddPathRectangle(path, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
  return Ok;
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height) {
  if (!path) return InvalidParameter;
  path->startNewFigure = true;
  appendArc(path->points, path->types, x, y, width, height, 0, 360, false);
  closeLast(*path);
  return Ok;
}

GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (!path || width <= 0 || height <= 0) return InvalidParameter;
  path->startNewFigure = true;
  path->points.push_back({x + width / 2, y + height / 2});
  path->types.push_back(PathPointTypeStart);
  if (sweepAngle != 0) appendArc(path->points, path->types, x, y, width, height, startAngle, sweepAngle, true);
  closeLast(*path);
  return Ok;
}

GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count) {
  if (!path || !points || count < 3 || count > kMaxPoints) return InvalidParameter;
  addClosedPolygon(*path, points, count);
  return Ok;
}

GpStatus GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect) {
  if (!path || !addingPath) return InvalidParameter;
  if (addingPath->points.empty()) return Ok;
  const bool join = connect && continuesFigure(*path);
  const size_t base = path->points.size();
  path->points.insert(path->points.end(), addingPath->points.begin(), addingPath->points.end());
  path->types.insert(path->types.end(), addingPath->types.begin(), addingPath->types.end());
  if (join) path->types[base] = static_cast<BYTE>((path->types[base] & ~PathPointTypePathTypeMask) | PathPointTypeLine);
  path->startNewFigure = addingPath->startNewFigure;
  return Ok;
}

GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2) {
  return GdipAddPathLine(path, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}
GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathLine2(path, pts.data(), count);
}
GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return GdipAddPathArc(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                        startAngle, sweepAngle);
}
GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
  return GdipAddPathBezier(path, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2),
                           static_cast<REAL>(x3), static_cast<REAL>(y3), static_cast<REAL>(x4), static_cast<REAL>(y4));
}
GpStatus GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return addBeziers(path, pts.data(), count);
}
GpStatus GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathCurve(path, pts.data(), count);
}
GpStatus GdipAddPathCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathCurve2(path, pts.data(), count, tension);
}
GpStatus GdipAddPathCurve3I(GpPath* path, const GpPoint* points, INT count, INT offset, INT numberOfSegments, REAL tension) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathCurve3(path, pts.data(), count, offset, numberOfSegments, tension);
}
GpStatus GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathClosedCurve(path, pts.data(), count);
}
GpStatus GdipAddPathClosedCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathClosedCurve2(path, pts.data(), count, tension);
}
GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height) {
  return GdipAddPathRectangle(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}
GpStatus GdipAddPathRectanglesI(GpPath* path, const GpRect* rects, INT count) {
  if (!path || !rects || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) GdipAddPathRectangleI(path, rects[i].X, rects[i].Y, rects[i].Width, rects[i].Height);
  return Ok;
}
GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height) {
  return GdipAddPathEllipse(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height));
}
GpStatus GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return GdipAddPathPie(path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                        startAngle, sweepAngle);
}
GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count) {
  if (!points || count < 1 || count > kMaxPoints) return InvalidParameter;
  auto pts = toFloat(points, count);
  return GdipAddPathPolygon(path, pts.data(), count);
}

GpStatus GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness) {
  if (!path) return InvalidParameter;
  flattenPath(*path, matrix ? &matrix->m : nullptr, flatness);
  return Ok;
}

GpStatus GdipWindingModeOutline(GpPath* path, GpMatrix* matrix, REAL flatness) {
  if (!path) return InvalidParameter;
  // The figures are flattened and filled by the winding rule, which covers the
  // same area as their outline.
  flattenPath(*path, matrix ? &matrix->m : nullptr, flatness);
  path->fillMode = FillModeWinding;
  return Ok;
}

GpStatus GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, REAL flatness) {
  if (!path || !pen) return InvalidParameter;
  GpPath flat = *path;
  flattenPath(flat, matrix ? &matrix->m : nullptr, flatness);
  const double half = std::max<double>(pen->width, 1.0) / 2.0;
  GpPath out;
  out.fillMode = FillModeWinding;
  const size_t n = flat.points.size();
  size_t start = 0;
  auto addQuad = [&](GpPointF a, GpPointF b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, len = std::hypot(dx, dy);
    if (len < 1e-9) return;
    const REAL nx = static_cast<REAL>(-dy / len * half), ny = static_cast<REAL>(dx / len * half);
    GpPointF q[4] = {{a.X + nx, a.Y + ny}, {b.X + nx, b.Y + ny}, {b.X - nx, b.Y - ny}, {a.X - nx, a.Y - ny}};
    addClosedPolygon(out, q, 4);
  };
  while (start < n) {
    size_t end = start + 1;
    while (end < n && (flat.types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) ++end;
    for (size_t i = start + 1; i < end; ++i) addQuad(flat.points[i - 1], flat.points[i]);
    if (flat.types[end - 1] & PathPointTypeCloseSubpath) addQuad(flat.points[end - 1], flat.points[start]);
    // Round joins keep the outline closed where segments meet.
    for (size_t i = start; i < end; ++i) {
      GpPath joint;
      appendArc(joint.points, joint.types, static_cast<REAL>(flat.points[i].X - half), static_cast<REAL>(flat.points[i].Y - half),
                static_cast<REAL>(2 * half), static_cast<REAL>(2 * half), 0, 360, false);
      flattenPath(joint, nullptr, flatness);
      addClosedPolygon(out, joint.points.data(), static_cast<INT>(joint.points.size()));
    }
    start = end;
  }
  out.startNewFigure = true;
  *path = std::move(out);
  return Ok;
}

GpStatus GdipWarpPath(GpPath* path, GpMatrix* matrix, const GpPointF* points, INT count, REAL srcx, REAL srcy,
                      REAL srcwidth, REAL srcheight, GpWarpMode warpMode, REAL flatness) {
  if (!path || !points || (count != 3 && count != 4) || srcwidth == 0 || srcheight == 0) return InvalidParameter;
  flattenPath(*path, matrix ? &matrix->m : nullptr, flatness);
  GpPointF q[4] = {points[0], points[1], points[2], count == 4 ? points[3]
                                                               : GpPointF{points[1].X + points[2].X - points[0].X,
                                                                          points[1].Y + points[2].Y - points[0].Y}};
  // Corners in order: top-left, top-right, bottom-left, bottom-right.
  for (auto& p : path->points) {
    const double u = (p.X - srcx) / srcwidth, v = (p.Y - srcy) / srcheight;
    double x, y;
    if (warpMode == WarpModePerspective && count == 4) {
      // Projective map of the unit square onto the quadrilateral.
      const double x0 = q[0].X, y0 = q[0].Y, x1 = q[1].X, y1 = q[1].Y, x2 = q[3].X, y2 = q[3].Y, x3 = q[2].X, y3 = q[2].Y;
      const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
      double a, b, c, d, e, f, g, h;
      if (std::fabs(sx) < 1e-9 && std::fabs(sy) < 1e-9) {
        a = x1 - x0, b = x2 - x1, c = x0, d = y1 - y0, e = y2 - y1, f = y0, g = 0, h = 0;
      } else {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double den = dx1 * dy2 - dx2 * dy1;
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
        a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, c = x0;
        d = y1 - y0 + g * y1, e = y3 - y0 + h * y3, f = y0;
      }
      const double w = g * u + h * v + 1;
      x = (a * u + b * v + c) / w;
      y = (d * u + e * v + f) / w;
    } else {
      // Bilinear.
      x = (1 - u) * (1 - v) * q[0].X + u * (1 - v) * q[1].X + (1 - u) * v * q[2].X + u * v * q[3].X;
      y = (1 - u) * (1 - v) * q[0].Y + u * (1 - v) * q[1].Y + (1 - u) * v * q[2].Y + u * v * q[3].Y;
    }
    p = {static_cast<REAL>(x), static_cast<REAL>(y)};
  }
  return Ok;
}

GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix) {
  if (!path) return InvalidParameter;
  if (!matrix) return Ok;
  for (auto& p : path->points) p = matrix->m.apply(p);
  return Ok;
}

GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen) {
  if (!path || !bounds) return InvalidParameter;
  GpPath copy = *path;
  if (matrix)
    for (auto& p : copy.points) p = matrix->m.apply(p);
  if (copy.points.empty()) {
    *bounds = {0, 0, 0, 0};
    return Ok;
  }
  RectD r = pathBounds(copy);
  if (pen) {
    const double half = pen->width / 2.0;
    r.x0 -= half, r.y0 -= half, r.x1 += half, r.y1 += half;
  }
  *bounds = {static_cast<REAL>(r.x0), static_cast<REAL>(r.y0), static_cast<REAL>(r.x1 - r.x0), static_cast<REAL>(r.y1 - r.y0)};
  return Ok;
}

GpStatus GdipGetPathWorldBoundsI(GpPath* path, GpRect* bounds, const GpMatrix* matrix, const GpPen* pen) {
  if (!bounds) return InvalidParameter;
  GpRectF r;
  GpStatus s = GdipGetPathWorldBounds(path, &r, matrix, pen);
  if (s != Ok) return s;
  const INT x0 = static_cast<INT>(std::floor(r.X)), y0 = static_cast<INT>(std::floor(r.Y));
  *bounds = {x0, y0, static_cast<INT>(std::ceil(r.X + r.Width)) - x0, static_cast<INT>(std::ceil(r.Y + r.Height)) - y0};
  return Ok;
}

namespace {

cairo_t* scratchContext() {
  static thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  return cairo_create(surface);
}

}  // namespace

GpStatus GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics*, BOOL* result) {
  if (!path || !result) return InvalidParameter;
  cairo_t* cr = scratchContext();
  addPathToCairo(cr, *path);
  cairo_set_fill_rule(cr, path->fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  *result = cairo_in_fill(cr, x, y) ? TRUE : FALSE;
  cairo_destroy(cr);
  return Ok;
}

GpStatus GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics* graphics, BOOL* result) {
  return GdipIsVisiblePathPoint(path, static_cast<REAL>(x), static_cast<REAL>(y), graphics, result);
}

GpStatus GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics*, BOOL* result) {
  if (!path || !pen || !result) return InvalidParameter;
  cairo_t* cr = scratchContext();
  addPathToCairo(cr, *path);
  cairo_set_line_width(cr, std::max<double>(pen->width, 1.0));
  *result = cairo_in_stroke(cr, x, y) ? TRUE : FALSE;
  cairo_destroy(cr);
  return Ok;
}

GpStatus GdipIsOutlineVisiblePathPointI(GpPath* path, INT x, INT y, GpPen* pen, GpGraphics* graphics, BOOL* result) {
  return GdipIsOutlineVisiblePathPoint(path, static_cast<REAL>(x), static_cast<REAL>(y), pen, graphics, result);
}

// Path iterators.

GpStatus GdipCreatePathIter(GpPathIterator** iterator, GpPath* path) {
  if (!iterator) return InvalidParameter;
  auto* it = new (std::nothrow) GpPathIterator;
  if (!it) return OutOfMemory;
  if (path) it->path = *path;
  *iterator = it;
  return Ok;
}

GpStatus GdipDeletePathIter(GpPathIterator* iterator) {
  if (!iterator) return InvalidParameter;
  delete iterator;
  return Ok;
}

namespace {

INT figureEnd(const GpPath& p, INT start) {
  INT end = start + 1;
  const INT n = static_cast<INT>(p.points.size());
  while (end < n && (p.types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) ++end;
  return end;  // one past the last point
}

void copyRange(const GpPath& from, INT start, INT end, GpPath* to) {
  to->points.assign(from.points.begin() + start, from.points.begin() + end);
  to->types.assign(from.types.begin() + start, from.types.begin() + end);
  if (!to->types.empty()) to->types[0] = static_cast<BYTE>(to->types[0] & ~PathPointTypePathTypeMask);
  to->fillMode = from.fillMode;
  to->startNewFigure = true;
}

}  // namespace

GpStatus GdipPathIterNextSubpath(GpPathIterator* it, INT* resultCount, INT* startIndex, INT* endIndex, BOOL* isClosed) {
  if (!it || !resultCount || !startIndex || !endIndex || !isClosed) return InvalidParameter;
  const INT n = static_cast<INT>(it->path.points.size());
  if (it->subpathPos >= n) {
    *resultCount = 0;
    return Ok;
  }
  const INT start = it->subpathPos, end = figureEnd(it->path, start);
  *startIndex = start;
  *endIndex = end - 1;
  *resultCount = end - start;
  *isClosed = (it->path.types[end - 1] & PathPointTypeCloseSubpath) ? TRUE : FALSE;
  it->subpathPos = end;
  it->typePos = start;
  return Ok;
}

GpStatus GdipPathIterNextSubpathPath(GpPathIterator* it, INT* resultCount, GpPath* path, BOOL* isClosed) {
  if (!it || !resultCount || !isClosed) return InvalidParameter;
  const INT n = static_cast<INT>(it->path.points.size());
  if (it->subpathPos >= n) {
    *resultCount = 0;
    *isClosed = FALSE;
    return Ok;
  }
  const INT start = it->subpathPos, end = figureEnd(it->path, start);
  if (path) copyRange(it->path, start, end, path);
  *resultCount = end - start;
  *isClosed = (it->path.types[end - 1] & PathPointTypeCloseSubpath) ? TRUE : FALSE;
  it->subpathPos = end;
  return Ok;
}

GpStatus GdipPathIterNextPathType(GpPathIterator* it, INT* resultCount, BYTE* pathType, INT* startIndex, INT* endIndex) {
  if (!it || !resultCount || !pathType || !startIndex || !endIndex) return InvalidParameter;
  // Runs of one kind inside the current figure.
  const INT figEnd = it->subpathPos;
  INT pos = it->typePos;
  if (pos >= figEnd - 1) {
    *resultCount = 0;
    return Ok;
  }
  const BYTE kind = it->path.types[pos + 1] & PathPointTypePathTypeMask;
  INT end = pos + 1;
  while (end + 1 < figEnd && (it->path.types[end + 1] & PathPointTypePathTypeMask) == kind) ++end;
  *pathType = kind;
  *startIndex = pos;
  *endIndex = end;
  *resultCount = end - pos + 1;
  it->typePos = end;
  return Ok;
}

GpStatus GdipPathIterNextMarker(GpPathIterator* it, INT* resultCount, INT* startIndex, INT* endIndex) {
  if (!it || !resultCount || !startIndex || !endIndex) return InvalidParameter;
  const INT n = static_cast<INT>(it->path.points.size());
  if (it->markerPos >= n) {
    *resultCount = 0;
    return Ok;
  }
  INT end = it->markerPos;
  while (end < n - 1 && !(it->path.types[end] & PathPointTypePathMarker)) ++end;
  *startIndex = it->markerPos;
  *endIndex = end;
  *resultCount = end - it->markerPos + 1;
  it->markerPos = end + 1;
  return Ok;
}

GpStatus GdipPathIterNextMarkerPath(GpPathIterator* it, INT* resultCount, GpPath* path) {
  if (!it || !resultCount) return InvalidParameter;
  INT start = 0, end = 0;
  GdipPathIterNextMarker(it, resultCount, &start, &end);
  if (*resultCount > 0 && path) copyRange(it->path, start, end + 1, path);
  return Ok;
}

GpStatus GdipPathIterGetCount(GpPathIterator* it, INT* count) {
  if (!it || !count) return InvalidParameter;
  *count = static_cast<INT>(it->path.points.size());
  return Ok;
}

GpStatus GdipPathIterGetSubpathCount(GpPathIterator* it, INT* count) {
  if (!it || !count) return InvalidParameter;
  INT c = 0;
  for (BYTE t : it->path.types)
    if ((t & PathPointTypePathTypeMask) == PathPointTypeStart) ++c;
  *count = c;
  return Ok;
}

GpStatus GdipPathIterIsValid(GpPathIterator* it, BOOL* valid) {
  if (!it || !valid) return InvalidParameter;
  *valid = TRUE;
  return Ok;
}

GpStatus GdipPathIterHasCurve(GpPathIterator* it, BOOL* hasCurve) {
  if (!it || !hasCurve) return InvalidParameter;
  *hasCurve = std::any_of(it->path.types.begin(), it->path.types.end(),
                          [](BYTE t) { return (t & PathPointTypePathTypeMask) == PathPointTypeBezier; });
  return Ok;
}

GpStatus GdipPathIterRewind(GpPathIterator* it) {
  if (!it) return InvalidParameter;
  it->subpathPos = it->typePos = it->markerPos = 0;
  return Ok;
}

GpStatus GdipPathIterEnumerate(GpPathIterator* it, INT* resultCount, GpPointF* points, BYTE* types, INT count) {
  if (!it || !resultCount || !points || !types || count < 0) return InvalidParameter;
  const INT n = std::min(count, static_cast<INT>(it->path.points.size()));
  std::copy_n(it->path.points.begin(), n, points);
  std::copy_n(it->path.types.begin(), n, types);
  *resultCount = n;
  return Ok;
}

GpStatus GdipPathIterCopyData(GpPathIterator* it, INT* resultCount, GpPointF* points, BYTE* types, INT startIndex, INT endIndex) {
  if (!it || !resultCount || !points || !types) return InvalidParameter;
  const INT n = static_cast<INT>(it->path.points.size());
  if (startIndex < 0 || endIndex >= n || startIndex > endIndex) {
    *resultCount = 0;
    return Ok;
  }
  const INT c = endIndex - startIndex + 1;
  std::copy_n(it->path.points.begin() + startIndex, c, points);
  std::copy_n(it->path.types.begin() + startIndex, c, types);
  *resultCount = c;
  return Ok;
}
