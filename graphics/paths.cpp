// Paths and path iterators: strict creation, counter-clockwise arcs and
// pies, reversal, and iterators whose results are written once their
// arguments are valid.

#include "graphics/handle.h"

using qgdi::nativeOf;
using qgdi::startAngle;
using qgdi::sweepAngle;

namespace {

// The iterator and its result pointer are required; other pointers and
// handles pass as they are; the answer is Ok once the arguments are valid.
template <class Fn, class R, class... A>
GpStatus iterate(Fn fn, QGpObject* iterator, R* result, A... rest) {
  if (!iterator || !result) return InvalidParameter;
  qgdi::call(fn, iterator, result, rest...);
  return Ok;
}

}  // namespace

GpStatus QGpCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, QGpPath** out) {
  return qgdi::createStrict<GpPath>(QGpKind::Path, out,
                                    [&](GpPath** p) { return GdipCreatePath2(points, types, count, fillMode, p); });
}

GpStatus QGpCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode, QGpPath** out) {
  return qgdi::createStrict<GpPath>(QGpKind::Path, out,
                                    [&](GpPath** p) { return GdipCreatePath2I(points, types, count, fillMode, p); });
}

GpStatus QGpClonePath(QGpPath* path, QGpPath** out) {
  if (!path || !out) return InvalidParameter;
  qgdi::createLenient<GpPath>(QGpKind::Path, out, [&](GpPath** p) { return GdipClonePath(nativeOf<GpPath>(path), p); });
  return Ok;
}

GpStatus QGpReversePath(QGpPath* path) { return qgdi::forward(GdipReversePath, path); }

GpStatus QGpAddPathArc(QGpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep) {
  return qgdi::forward(GdipAddPathArc, path, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpAddPathArcI(QGpPath* path, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return qgdi::forward(GdipAddPathArcI, path, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpAddPathPie(QGpPath* path, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep) {
  return qgdi::forward(GdipAddPathPie, path, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpAddPathPieI(QGpPath* path, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return qgdi::forward(GdipAddPathPieI, path, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpAddPathRectangleI(QGpPath* path, INT x, INT y, INT width, INT height) {
  return qgdi::forward(GdipAddPathRectangle, path, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                       static_cast<REAL>(height));
}

GpStatus QGpCreatePathIter(QGpPathIterator** out, QGpPath* path) {
  if (!out || !path) return InvalidParameter;
  qgdi::createLenient<GpPathIterator>(QGpKind::PathIterator, out,
                                      [&](GpPathIterator** it) { return GdipCreatePathIter(it, nativeOf<GpPath>(path)); });
  return Ok;
}

GpStatus QGpDeletePathIter(QGpPathIterator* iterator) {
  if (!iterator) return InvalidParameter;
  QGpRelease(iterator);
  return Ok;
}

GpStatus QGpPathIterRewind(QGpPathIterator* iterator) {
  if (!iterator) return InvalidParameter;
  GdipPathIterRewind(nativeOf<GpPathIterator>(iterator));
  return Ok;
}

GpStatus QGpPathIterIsValid(QGpPathIterator* iterator, BOOL* valid) {
  if (!iterator || !valid) return InvalidParameter;
  *valid = iterator->native ? 1 : 0;
  return Ok;
}

GpStatus QGpPathIterNextSubpath(QGpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex, BOOL* isClosed) {
  return iterate(GdipPathIterNextSubpath, iterator, resultCount, startIndex, endIndex, isClosed);
}

GpStatus QGpPathIterNextSubpathPath(QGpPathIterator* iterator, INT* resultCount, QGpPath* path, BOOL* isClosed) {
  return iterate(GdipPathIterNextSubpathPath, iterator, resultCount, path, isClosed);
}

GpStatus QGpPathIterNextPathType(QGpPathIterator* iterator, INT* resultCount, BYTE* pathType, INT* startIndex, INT* endIndex) {
  return iterate(GdipPathIterNextPathType, iterator, resultCount, pathType, startIndex, endIndex);
}

GpStatus QGpPathIterNextMarker(QGpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex) {
  return iterate(GdipPathIterNextMarker, iterator, resultCount, startIndex, endIndex);
}

GpStatus QGpPathIterNextMarkerPath(QGpPathIterator* iterator, INT* resultCount, QGpPath* path) {
  return iterate(GdipPathIterNextMarkerPath, iterator, resultCount, path);
}

GpStatus QGpPathIterGetCount(QGpPathIterator* iterator, INT* count) { return iterate(GdipPathIterGetCount, iterator, count); }

GpStatus QGpPathIterGetSubpathCount(QGpPathIterator* iterator, INT* count) {
  return iterate(GdipPathIterGetSubpathCount, iterator, count);
}

GpStatus QGpPathIterHasCurve(QGpPathIterator* iterator, BOOL* hasCurve) {
  return iterate(GdipPathIterHasCurve, iterator, hasCurve);
}

GpStatus QGpPathIterEnumerate(QGpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types, INT count) {
  return iterate(GdipPathIterEnumerate, iterator, resultCount, points, types, count);
}

GpStatus QGpPathIterCopyData(QGpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types, INT startIndex,
                             INT endIndex) {
  return iterate(GdipPathIterCopyData, iterator, resultCount, points, types, startIndex, endIndex);
}
