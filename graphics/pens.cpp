// Pens (always in world units) and custom line caps.

#include "graphics/handle.h"

using qgdi::nativeOf;

namespace {
constexpr ARGB kOpaqueBlack = 0xFF000000u;
}

GpStatus QGpCreatePen1(ARGB color, REAL width, GpUnit, QGpPen** out) {
  if (!out) return InvalidParameter;
  qgdi::createLenient<GpPen>(QGpKind::Pen, out, [&](GpPen** p) { return GdipCreatePen1(color, width, UnitWorld, p); });
  return Ok;
}

GpStatus QGpCreatePen2(QGpBrush* brush, REAL width, GpUnit, QGpPen** out) {
  if (!out) return InvalidParameter;
  qgdi::createLenient<GpPen>(QGpKind::Pen, out,
                             [&](GpPen** p) { return GdipCreatePen2(nativeOf<GpBrush>(brush), width, UnitWorld, p); });
  return Ok;
}

GpStatus QGpClonePen(QGpPen* pen, QGpPen** out) {
  if (!pen || !out) return InvalidParameter;
  return qgdi::createStrict<GpPen>(QGpKind::Pen, out, [&](GpPen** p) { return GdipClonePen(nativeOf<GpPen>(pen), p); });
}

GpStatus QGpDeletePen(QGpPen* pen) {
  if (!pen) return InvalidParameter;
  QGpRelease(pen);
  return Ok;
}

GpStatus QGpSetPenUnit(QGpPen*, GpUnit) { return NotImplemented; }
GpStatus QGpGetPenUnit(QGpPen*, GpUnit*) { return NotImplemented; }

GpStatus QGpGetPenColor(QGpPen* pen, ARGB* color) {
  if (!pen || !color) return InvalidParameter;
  GpPen* p = nativeOf<GpPen>(pen);
  GpPenType type = PenTypeUnknown;
  if (GdipGetPenFillType(p, &type) != Ok || type != PenTypeSolidColor || GdipGetPenColor(p, color) != Ok)
    *color = kOpaqueBlack;
  return Ok;
}

GpStatus QGpGetPenBrushFill(QGpPen* pen, QGpBrush** out) {
  if (!pen || !out) return InvalidParameter;
  GpPen* p = nativeOf<GpPen>(pen);
  GpPenType type = PenTypeUnknown;
  GpBrush* brush = nullptr;
  if (GdipGetPenFillType(p, &type) == Ok && type >= PenTypeSolidColor && type <= PenTypeLinearGradient &&
      GdipGetPenBrushFill(p, &brush) == Ok) {
    // The drawing interface hands out a copy of the pen's brush: it becomes
    // the new handle's brush.
    *out = qgdi::newHandle(QGpKind::Brush, brush);
    if (!*out) GdipDeleteBrush(brush);
    return Ok;
  }
  return QGpCreateSolidFill(kOpaqueBlack, out);
}

namespace {

GpStatus capOut(GpStatus (*fn)(GpPen*, GpCustomLineCap**), QGpPen* pen, QGpCustomLineCap** out) {
  if (!pen || !out) return InvalidParameter;
  QGpObject* h = qgdi::newHandle(QGpKind::CustomLineCap);
  if (!h) return OutOfMemory;
  GpCustomLineCap* cap = nullptr;
  const GpStatus st = fn(nativeOf<GpPen>(pen), &cap);
  h->native = cap;
  *out = h;
  return st;
}

}  // namespace

GpStatus QGpGetPenCustomStartCap(QGpPen* pen, QGpCustomLineCap** out) { return capOut(GdipGetPenCustomStartCap, pen, out); }
GpStatus QGpGetPenCustomEndCap(QGpPen* pen, QGpCustomLineCap** out) { return capOut(GdipGetPenCustomEndCap, pen, out); }

GpStatus QGpGetPenDashArray(QGpPen* pen, REAL* dash, INT count) {
  if (!dash || count <= 0) return InvalidParameter;
  return qgdi::forward(GdipGetPenDashArray, pen, dash, count);
}

GpStatus QGpGetPenCompoundArray(QGpPen* pen, REAL* dash, INT count) {
  if (!dash || count <= 0) return InvalidParameter;
  return qgdi::forward(GdipGetPenCompoundArray, pen, dash, count);
}

GpStatus QGpCreateCustomLineCap(QGpPath* fillPath, QGpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                QGpCustomLineCap** out) {
  if (!out) return InvalidParameter;
  qgdi::createLenient<GpCustomLineCap>(QGpKind::CustomLineCap, out, [&](GpCustomLineCap** c) {
    return GdipCreateCustomLineCap(nativeOf<GpPath>(fillPath), nativeOf<GpPath>(strokePath), baseCap, baseInset, c);
  });
  return Ok;
}

GpStatus QGpDeleteCustomLineCap(QGpCustomLineCap* cap) {
  QGpRelease(cap);
  return Ok;
}

GpStatus QGpCloneCustomLineCap(QGpCustomLineCap* cap, QGpCustomLineCap** out) {
  if (!cap || !out) return InvalidParameter;
  GpCustomLineCap* copy = nullptr;
  const GpStatus st = GdipCloneCustomLineCap(nativeOf<GpCustomLineCap>(cap), &copy);
  if (st != Ok) return st;
  QGpObject* h = qgdi::newHandle(QGpKind::CustomLineCap, copy);
  if (!h) {
    GdipDeleteCustomLineCap(copy);
    return GenericError;
  }
  *out = h;
  return Ok;
}

GpStatus QGpGetCustomLineCapType(QGpCustomLineCap* cap, INT*) { return cap ? NotImplemented : InvalidParameter; }

GpStatus QGpCreateAdjustableArrowCap(REAL, REAL, BOOL, QGpCustomLineCap**) { return NotImplemented; }
GpStatus QGpSetAdjustableArrowCapHeight(QGpCustomLineCap*, REAL) { return NotImplemented; }
GpStatus QGpGetAdjustableArrowCapHeight(QGpCustomLineCap*, REAL*) { return NotImplemented; }
GpStatus QGpSetAdjustableArrowCapWidth(QGpCustomLineCap*, REAL) { return NotImplemented; }
GpStatus QGpGetAdjustableArrowCapWidth(QGpCustomLineCap*, REAL*) { return NotImplemented; }
GpStatus QGpSetAdjustableArrowCapMiddleInset(QGpCustomLineCap*, REAL) { return NotImplemented; }
GpStatus QGpGetAdjustableArrowCapMiddleInset(QGpCustomLineCap*, REAL*) { return NotImplemented; }
GpStatus QGpSetAdjustableArrowCapFillState(QGpCustomLineCap*, BOOL) { return NotImplemented; }
GpStatus QGpGetAdjustableArrowCapFillState(QGpCustomLineCap*, BOOL*) { return NotImplemented; }
