// Pens and custom line caps.

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

using namespace gdiplus_impl;

namespace {

bool validOrder(GpMatrixOrder o) { return o == MatrixOrderPrepend || o == MatrixOrderAppend; }

GpStatus newPen(std::unique_ptr<GpBrush> brush, REAL width, GpUnit unit, GpPen** out) {
  if (!out || unit < UnitWorld || unit > UnitMillimeter || unit == UnitDisplay) return InvalidParameter;
  auto* pen = new (std::nothrow) GpPen;
  if (!pen) return OutOfMemory;
  pen->brush = std::move(brush);
  pen->width = width;
  pen->unit = unit;
  *out = pen;
  return Ok;
}

// The dash patterns of the named styles, in pen widths.
std::vector<REAL> styleDashes(GpDashStyle s) {
  switch (s) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    default: return {};
  }
}

std::unique_ptr<GpCustomLineCap> cloneCap(const GpCustomLineCap* cap) {
  return cap ? std::make_unique<GpCustomLineCap>(*cap) : nullptr;
}

}  // namespace

namespace gdiplus_impl {

ARGB penColor(const GpPen& pen) {
  return pen.brush && pen.brush->type == BrushTypeSolidColor ? pen.brush->color : 0xFF000000;
}

}  // namespace gdiplus_impl

GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
  auto brush = std::make_unique<GpBrush>();
  brush->type = BrushTypeSolidColor;
  brush->color = color;
  return newPen(std::move(brush), width, unit, pen);
}

GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen) {
  if (!brush) return InvalidParameter;
  return newPen(std::make_unique<GpBrush>(*brush), width, unit, pen);
}

GpStatus GdipClonePen(GpPen* pen, GpPen** clonepen) {
  if (!pen || !clonepen) return InvalidParameter;
  auto* p = new (std::nothrow) GpPen;
  if (!p) return OutOfMemory;
  p->width = pen->width;
  p->unit = pen->unit;
  p->brush = pen->brush ? std::make_unique<GpBrush>(*pen->brush) : nullptr;
  p->startCap = pen->startCap, p->endCap = pen->endCap, p->dashCap = pen->dashCap;
  p->lineJoin = pen->lineJoin, p->miterLimit = pen->miterLimit, p->alignment = pen->alignment;
  p->transform = pen->transform;
  p->dashStyle = pen->dashStyle, p->dashOffset = pen->dashOffset, p->dashes = pen->dashes;
  p->compound = pen->compound;
  p->customStart = cloneCap(pen->customStart.get());
  p->customEnd = cloneCap(pen->customEnd.get());
  *clonepen = p;
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  if (!pen) return InvalidParameter;
  delete pen;
  return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  if (!pen) return InvalidParameter;
  pen->width = width;
  return Ok;
}
GpStatus GdipGetPenWidth(GpPen* pen, REAL* width) {
  if (!pen || !width) return InvalidParameter;
  *width = pen->width;
  return Ok;
}
GpStatus GdipSetPenUnit(GpPen* pen, GpUnit unit) {
  if (!pen || unit < UnitWorld || unit > UnitMillimeter || unit == UnitDisplay) return InvalidParameter;
  pen->unit = unit;
  return Ok;
}
GpStatus GdipGetPenUnit(GpPen* pen, GpUnit* unit) {
  if (!pen || !unit) return InvalidParameter;
  *unit = pen->unit;
  return Ok;
}
GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap) {
  if (!pen) return InvalidParameter;
  pen->startCap = startCap, pen->endCap = endCap, pen->dashCap = dashCap;
  pen->customStart.reset(), pen->customEnd.reset();
  return Ok;
}
GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap startCap) {
  if (!pen) return InvalidParameter;
  pen->startCap = startCap;
  pen->customStart.reset();
  return Ok;
}
GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap endCap) {
  if (!pen) return InvalidParameter;
  pen->endCap = endCap;
  pen->customEnd.reset();
  return Ok;
}
GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap dashCap) {
  if (!pen) return InvalidParameter;
  pen->dashCap = dashCap;
  return Ok;
}
GpStatus GdipGetPenStartCap(GpPen* pen, GpLineCap* startCap) {
  if (!pen || !startCap) return InvalidParameter;
  *startCap = pen->startCap;
  return Ok;
}
GpStatus GdipGetPenEndCap(GpPen* pen, GpLineCap* endCap) {
  if (!pen || !endCap) return InvalidParameter;
  *endCap = pen->endCap;
  return Ok;
}
GpStatus GdipGetPenDashCap197819(GpPen* pen, GpDashCap* dashCap) {
  if (!pen || !dashCap) return InvalidParameter;
  *dashCap = pen->dashCap;
  return Ok;
}
GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin lineJoin) {
  if (!pen) return InvalidParameter;
  pen->lineJoin = lineJoin;
  return Ok;
}
GpStatus GdipGetPenLineJoin(GpPen* pen, GpLineJoin* lineJoin) {
  if (!pen || !lineJoin) return InvalidParameter;
  *lineJoin = pen->lineJoin;
  return Ok;
}
GpStatus GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* customCap) {
  if (!pen || !customCap) return InvalidParameter;
  pen->customStart = cloneCap(customCap);
  pen->startCap = LineCapCustom;
  return Ok;
}
GpStatus GdipGetPenCustomStartCap(GpPen* pen, GpCustomLineCap** customCap) {
  if (!pen || !customCap) return InvalidParameter;
  *customCap = pen->customStart ? cloneCap(pen->customStart.get()).release() : nullptr;
  return Ok;
}
GpStatus GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* customCap) {
  if (!pen || !customCap) return InvalidParameter;
  pen->customEnd = cloneCap(customCap);
  pen->endCap = LineCapCustom;
  return Ok;
}
GpStatus GdipGetPenCustomEndCap(GpPen* pen, GpCustomLineCap** customCap) {
  if (!pen || !customCap) return InvalidParameter;
  *customCap = pen->customEnd ? cloneCap(pen->customEnd.get()).release() : nullptr;
  return Ok;
}
GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit) {
  if (!pen) return InvalidParameter;
  pen->miterLimit = std::max<REAL>(miterLimit, 1);
  return Ok;
}
GpStatus GdipGetPenMiterLimit(GpPen* pen, REAL* miterLimit) {
  if (!pen || !miterLimit) return InvalidParameter;
  *miterLimit = pen->miterLimit;
  return Ok;
}
GpStatus GdipSetPenMode(GpPen* pen, GpPenAlignment penMode) {
  if (!pen || (penMode != PenAlignmentCenter && penMode != PenAlignmentInset)) return InvalidParameter;
  pen->alignment = penMode;
  return Ok;
}
GpStatus GdipGetPenMode(GpPen* pen, GpPenAlignment* penMode) {
  if (!pen || !penMode) return InvalidParameter;
  *penMode = pen->alignment;
  return Ok;
}
GpStatus GdipSetPenTransform(GpPen* pen, GpMatrix* matrix) {
  if (!pen || !matrix) return InvalidParameter;
  pen->transform = matrix->m;
  return Ok;
}
GpStatus GdipGetPenTransform(GpPen* pen, GpMatrix* matrix) {
  if (!pen || !matrix) return InvalidParameter;
  matrix->m = pen->transform;
  return Ok;
}
GpStatus GdipResetPenTransform(GpPen* pen) {
  if (!pen) return InvalidParameter;
  pen->transform = Matrix{};
  return Ok;
}
GpStatus GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, GpMatrixOrder order) {
  if (!pen || !validOrder(order)) return InvalidParameter;
  if (matrix) pen->transform.combine(matrix->m, order);
  return Ok;
}
GpStatus GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, GpMatrixOrder order) {
  if (!pen || !validOrder(order)) return InvalidParameter;
  pen->transform.combine({1, 0, 0, 1, dx, dy}, order);
  return Ok;
}
GpStatus GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, GpMatrixOrder order) {
  if (!pen || !validOrder(order)) return InvalidParameter;
  pen->transform.combine({sx, 0, 0, sy, 0, 0}, order);
  return Ok;
}
GpStatus GdipRotatePenTransform(GpPen* pen, REAL angle, GpMatrixOrder order) {
  if (!pen || !validOrder(order)) return InvalidParameter;
  const double a = angle * M_PI / 180.0;
  pen->transform.combine({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0}, order);
  return Ok;
}
GpStatus GdipSetPenColor(GpPen* pen, ARGB argb) {
  if (!pen) return InvalidParameter;
  if (!pen->brush || pen->brush->type != BrushTypeSolidColor) {
    pen->brush = std::make_unique<GpBrush>();
    pen->brush->type = BrushTypeSolidColor;
  }
  pen->brush->color = argb;
  return Ok;
}
GpStatus GdipGetPenColor(GpPen* pen, ARGB* argb) {
  if (!pen || !argb) return InvalidParameter;
  if (!pen->brush || pen->brush->type != BrushTypeSolidColor) return InvalidParameter;
  *argb = pen->brush->color;
  return Ok;
}
GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush) {
  if (!pen || !brush) return InvalidParameter;
  pen->brush = std::make_unique<GpBrush>(*brush);
  return Ok;
}
GpStatus GdipGetPenBrushFill(GpPen* pen, GpBrush** brush) {
  if (!pen || !brush || !pen->brush) return InvalidParameter;
  auto* b = new (std::nothrow) GpBrush(*pen->brush);
  if (!b) return OutOfMemory;
  *brush = b;
  return Ok;
}
GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type) {
  if (!pen || !type) return InvalidParameter;
  *type = pen->brush ? static_cast<GpPenType>(pen->brush->type) : PenTypeUnknown;
  return Ok;
}
GpStatus GdipGetPenDashStyle(GpPen* pen, GpDashStyle* dashstyle) {
  if (!pen || !dashstyle) return InvalidParameter;
  *dashstyle = pen->dashStyle;
  return Ok;
}
GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle dashstyle) {
  if (!pen || dashstyle < DashStyleSolid || dashstyle > DashStyleCustom) return InvalidParameter;
  pen->dashStyle = dashstyle;
  if (dashstyle != DashStyleCustom) pen->dashes = styleDashes(dashstyle);
  return Ok;
}
GpStatus GdipGetPenDashOffset(GpPen* pen, REAL* offset) {
  if (!pen || !offset) return InvalidParameter;
  *offset = pen->dashOffset;
  return Ok;
}
GpStatus GdipSetPenDashOffset(GpPen* pen, REAL offset) {
  if (!pen) return InvalidParameter;
  pen->dashOffset = offset;
  return Ok;
}
GpStatus GdipGetPenDashCount(GpPen* pen, INT* count) {
  if (!pen || !count) return InvalidParameter;
  *count = static_cast<INT>(pen->dashes.size());
  return Ok;
}
GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count) {
  if (!pen || !dash || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i)
    if (!(dash[i] > 0)) return InvalidParameter;
  pen->dashes.assign(dash, dash + count);
  pen->dashStyle = DashStyleCustom;
  return Ok;
}
GpStatus GdipGetPenDashArray(GpPen* pen, REAL* dash, INT count) {
  if (!pen || !dash || count <= 0) return InvalidParameter;
  if (count < static_cast<INT>(pen->dashes.size())) return InvalidParameter;
  std::copy(pen->dashes.begin(), pen->dashes.end(), dash);
  return Ok;
}
GpStatus GdipGetPenCompoundCount(GpPen* pen, INT* count) {
  if (!pen || !count) return InvalidParameter;
  *count = static_cast<INT>(pen->compound.size());
  return Ok;
}
GpStatus GdipSetPenCompoundArray(GpPen* pen, const REAL* dash, INT count) {
  if (!pen || !dash || count < 2 || count % 2) return InvalidParameter;
  for (INT i = 0; i < count; ++i)
    if (dash[i] < 0 || dash[i] > 1 || (i && dash[i] < dash[i - 1])) return InvalidParameter;
  pen->compound.assign(dash, dash + count);
  return Ok;
}
GpStatus GdipGetPenCompoundArray(GpPen* pen, REAL* dash, INT count) {
  if (!pen || !dash || count < static_cast<INT>(pen->compound.size())) return InvalidParameter;
  std::copy(pen->compound.begin(), pen->compound.end(), dash);
  return Ok;
}

// Custom line caps.

GpStatus GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                 GpCustomLineCap** customCap) {
  if (!customCap || (!fillPath && !strokePath)) return InvalidParameter;
  auto* cap = new (std::nothrow) GpCustomLineCap;
  if (!cap) return OutOfMemory;
  if (fillPath) cap->fillPath = std::make_shared<const GpPath>(*fillPath);
  if (strokePath) cap->strokePath = std::make_shared<const GpPath>(*strokePath);
  cap->baseCap = baseCap;
  cap->baseInset = baseInset;
  *customCap = cap;
  return Ok;
}
GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* customCap) {
  if (!customCap) return InvalidParameter;
  delete customCap;
  return Ok;
}
GpStatus GdipCloneCustomLineCap(GpCustomLineCap* customCap, GpCustomLineCap** clonedCap) {
  if (!customCap || !clonedCap) return InvalidParameter;
  *clonedCap = cloneCap(customCap).release();
  return Ok;
}
GpStatus GdipGetCustomLineCapType(GpCustomLineCap* customCap, INT* capType) {
  if (!customCap || !capType) return InvalidParameter;
  *capType = customCap->adjustableArrow ? 1 : 0;
  return Ok;
}
GpStatus GdipSetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, GpLineCap startCap, GpLineCap endCap) {
  if (!customCap) return InvalidParameter;
  customCap->strokeStartCap = startCap, customCap->strokeEndCap = endCap;
  return Ok;
}
GpStatus GdipGetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, GpLineCap* startCap, GpLineCap* endCap) {
  if (!customCap || !startCap || !endCap) return InvalidParameter;
  *startCap = customCap->strokeStartCap, *endCap = customCap->strokeEndCap;
  return Ok;
}
GpStatus GdipSetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, GpLineJoin lineJoin) {
  if (!customCap) return InvalidParameter;
  customCap->strokeJoin = lineJoin;
  return Ok;
}
GpStatus GdipGetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, GpLineJoin* lineJoin) {
  if (!customCap || !lineJoin) return InvalidParameter;
  *lineJoin = customCap->strokeJoin;
  return Ok;
}
GpStatus GdipSetCustomLineCapBaseCap(GpCustomLineCap* customCap, GpLineCap baseCap) {
  if (!customCap || baseCap > LineCapTriangle) return InvalidParameter;
  customCap->baseCap = baseCap;
  return Ok;
}
GpStatus GdipGetCustomLineCapBaseCap(GpCustomLineCap* customCap, GpLineCap* baseCap) {
  if (!customCap || !baseCap) return InvalidParameter;
  *baseCap = customCap->baseCap;
  return Ok;
}
GpStatus GdipSetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL inset) {
  if (!customCap) return InvalidParameter;
  customCap->baseInset = inset;
  return Ok;
}
GpStatus GdipGetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL* inset) {
  if (!customCap || !inset) return InvalidParameter;
  *inset = customCap->baseInset;
  return Ok;
}
GpStatus GdipSetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL widthScale) {
  if (!customCap) return InvalidParameter;
  customCap->widthScale = widthScale;
  return Ok;
}
GpStatus GdipGetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL* widthScale) {
  if (!customCap || !widthScale) return InvalidParameter;
  *widthScale = customCap->widthScale;
  return Ok;
}
