// Affine matrices of the flat drawing interface.

#include <cmath>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

namespace gdiplus_impl {

Matrix Matrix::multiply(const Matrix& a, const Matrix& b) {
  // Row vectors: p * a * b, so a applies first.
  Matrix r;
  r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
  r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
  r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
  r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
  r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
  r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
  return r;
}

bool Matrix::invert() {
  const double det = m11 * m22 - m12 * m21;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  Matrix r;
  r.m11 = m22 / det;
  r.m12 = -m12 / det;
  r.m21 = -m21 / det;
  r.m22 = m11 / det;
  r.dx = (m21 * dy - m22 * dx) / det;
  r.dy = (m12 * dx - m11 * dy) / det;
  *this = r;
  return true;
}

}  // namespace gdiplus_impl

using gdiplus_impl::Matrix;

namespace {

GpStatus newMatrix(const Matrix& m, GpMatrix** out) {
  if (!out) return InvalidParameter;
  auto* matrix = new (std::nothrow) GpMatrix{m};
  if (!matrix) return OutOfMemory;
  *out = matrix;
  return Ok;
}

Matrix fromParallelogram(const GpRectF& r, const GpPointF* p, bool* ok) {
  // Maps the rectangle's top-left, top-right and bottom-left corners to p[0..2].
  *ok = r.Width != 0 && r.Height != 0;
  if (!*ok) return {};
  Matrix m;
  m.m11 = (p[1].X - p[0].X) / r.Width;
  m.m12 = (p[1].Y - p[0].Y) / r.Width;
  m.m21 = (p[2].X - p[0].X) / r.Height;
  m.m22 = (p[2].Y - p[0].Y) / r.Height;
  m.dx = p[0].X - r.X * m.m11 - r.Y * m.m21;
  m.dy = p[0].Y - r.X * m.m12 - r.Y * m.m22;
  return m;
}

bool validOrder(GpMatrixOrder order) { return order == MatrixOrderPrepend || order == MatrixOrderAppend; }

}  // namespace

GpStatus GdipCreateMatrix(GpMatrix** matrix) { return newMatrix({}, matrix); }

GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix) {
  return newMatrix({m11, m12, m21, m22, dx, dy}, matrix);
}

GpStatus GdipCreateMatrix3(const GpRectF* rect, const GpPointF* dstplg, GpMatrix** matrix) {
  if (!rect || !dstplg || !matrix) return InvalidParameter;
  bool ok = false;
  Matrix m = fromParallelogram(*rect, dstplg, &ok);
  if (!ok) return InvalidParameter;
  return newMatrix(m, matrix);
}

GpStatus GdipCreateMatrix3I(const GpRect* rect, const GpPoint* dstplg, GpMatrix** matrix) {
  if (!rect || !dstplg || !matrix) return InvalidParameter;
  GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width),
            static_cast<REAL>(rect->Height)};
  GpPointF p[3];
  for (int i = 0; i < 3; ++i) p[i] = {static_cast<REAL>(dstplg[i].X), static_cast<REAL>(dstplg[i].Y)};
  return GdipCreateMatrix3(&r, p, matrix);
}

GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone) {
  if (!matrix) return InvalidParameter;
  return newMatrix(matrix->m, clone);
}

GpStatus GdipDeleteMatrix(GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  delete matrix;
  return Ok;
}

GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  if (!matrix) return InvalidParameter;
  matrix->m = {m11, m12, m21, m22, dx, dy};
  return Ok;
}

GpStatus GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order) {
  if (!matrix || !matrix2 || !validOrder(order)) return InvalidParameter;
  matrix->m.combine(matrix2->m, order);
  return Ok;
}

GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order) {
  if (!matrix || !validOrder(order)) return InvalidParameter;
  matrix->m.combine({1, 0, 0, 1, offsetX, offsetY}, order);
  return Ok;
}

GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order) {
  if (!matrix || !validOrder(order)) return InvalidParameter;
  matrix->m.combine({scaleX, 0, 0, scaleY, 0, 0}, order);
  return Ok;
}

GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order) {
  if (!matrix || !validOrder(order)) return InvalidParameter;
  // Clockwise on a y-down plane.
  const double a = angle * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  matrix->m.combine({c, s, -s, c, 0, 0}, order);
  return Ok;
}

GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order) {
  if (!matrix || !validOrder(order)) return InvalidParameter;
  matrix->m.combine({1, shearY, shearX, 1, 0, 0}, order);
  return Ok;
}

GpStatus GdipInvertMatrix(GpMatrix* matrix) {
  if (!matrix) return InvalidParameter;
  return matrix->m.invert() ? Ok : InvalidParameter;
}

GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count) {
  if (!matrix || !pts || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) pts[i] = matrix->m.apply(pts[i]);
  return Ok;
}

GpStatus GdipTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count) {
  if (!matrix || !pts || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    GpPointF p = matrix->m.apply({static_cast<REAL>(pts[i].X), static_cast<REAL>(pts[i].Y)});
    pts[i] = {static_cast<INT>(std::lround(p.X)), static_cast<INT>(std::lround(p.Y))};
  }
  return Ok;
}

GpStatus GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count) {
  if (!matrix || !pts || count <= 0) return InvalidParameter;
  Matrix m = matrix->m;
  m.dx = m.dy = 0;
  for (INT i = 0; i < count; ++i) pts[i] = m.apply(pts[i]);
  return Ok;
}

GpStatus GdipVectorTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count) {
  if (!matrix || !pts || count <= 0) return InvalidParameter;
  Matrix m = matrix->m;
  m.dx = m.dy = 0;
  for (INT i = 0; i < count; ++i) {
    GpPointF p = m.apply({static_cast<REAL>(pts[i].X), static_cast<REAL>(pts[i].Y)});
    pts[i] = {static_cast<INT>(std::lround(p.X)), static_cast<INT>(std::lround(p.Y))};
  }
  return Ok;
}

GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* out) {
  if (!matrix || !out) return InvalidParameter;
  const Matrix& m = matrix->m;
  out[0] = static_cast<REAL>(m.m11);
  out[1] = static_cast<REAL>(m.m12);
  out[2] = static_cast<REAL>(m.m21);
  out[3] = static_cast<REAL>(m.m22);
  out[4] = static_cast<REAL>(m.dx);
  out[5] = static_cast<REAL>(m.dy);
  return Ok;
}

GpStatus GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result) {
  if (!matrix || !result) return InvalidParameter;
  Matrix m = matrix->m;
  *result = m.invert() ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result) {
  if (!matrix || !result) return InvalidParameter;
  *result = matrix->m.isIdentity() ? TRUE : FALSE;
  return Ok;
}

GpStatus GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result) {
  if (!matrix || !matrix2 || !result) return InvalidParameter;
  const Matrix &a = matrix->m, &b = matrix2->m;
  *result = (a.m11 == b.m11 && a.m12 == b.m12 && a.m21 == b.m21 && a.m22 == b.m22 && a.dx == b.dx && a.dy == b.dy);
  return Ok;
}
