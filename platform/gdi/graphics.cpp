// Graphics: creation on device contexts and images, and the graphics state
// (transforms, page units, clip, quality modes, saved states, containers).

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdiplus.h"

using namespace gdiplus_impl;

GpGraphics::~GpGraphics() {
  if (mask) cairo_surface_destroy(mask);
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
}

namespace gdiplus_impl {

double unitsPerInch(GpUnit unit) {
  switch (unit) {
    case UnitPoint: return 72;
    case UnitInch: return 1;
    case UnitDocument: return 300;
    case UnitMillimeter: return 25.4;
    default: return 0;
  }
}

double pageToDeviceScale(const GpGraphics& g, bool vertical) {
  const double dpi = vertical ? g.dpiY : g.dpiX;
  double s = 1;
  switch (g.state.pageUnit) {
    case UnitDisplay: s = g.vector ? dpi / 100.0 : 1; break;
    case UnitWorld:
    case UnitPixel: s = 1; break;
    default: s = dpi / unitsPerInch(g.state.pageUnit); break;
  }
  return s * g.state.pageScale;
}

Matrix deviceMatrix(const GpGraphics& g) {
  Matrix page{pageToDeviceScale(g, false), 0, 0, pageToDeviceScale(g, true), 0, 0};
  return Matrix::multiply(Matrix::multiply(g.state.world, g.state.containerBase), page);
}

Matrix deviceToSurface(const GpGraphics& g) {
  // Pixel centres sit at integer device coordinates unless the offset mode
  // moves them by half a pixel (invariant 4).
  const bool half = g.state.pixelOffset == PixelOffsetModeHalf || g.state.pixelOffset == PixelOffsetModeHighQuality;
  const double off = (g.vector || half) ? 0 : 0.5;
  Matrix shift{1, 0, 0, 1, off, off};
  return Matrix::multiply(shift, g.surfaceFromDevice);
}

Matrix surfaceMatrix(const GpGraphics& g) { return Matrix::multiply(deviceMatrix(g), deviceToSurface(g)); }

}  // namespace gdiplus_impl

namespace {

GpStatus finishGraphics(GpGraphics* g, GpGraphics** out) {
  g->cr = cairo_create(g->surface);
  if (cairo_status(g->cr) != CAIRO_STATUS_SUCCESS) {
    delete g;
    return OutOfMemory;
  }
  *out = g;
  return Ok;
}

bool validOrder(GpMatrixOrder o) { return o == MatrixOrderPrepend || o == MatrixOrderAppend; }

void setClip(GpGraphics* g, const RegionNodePtr& deviceNode, GpCombineMode mode) {
  RegionNodePtr current = g->state.clip ? g->state.clip : makeInfiniteNode();
  RegionNodePtr result = combineNodes(current, deviceNode, mode);
  g->state.clip = result->kind == RegionNode::Kind::Infinite ? nullptr : result;
}

RegionNodePtr worldClip(const GpGraphics* g) {
  if (!g->state.clip) return makeInfiniteNode();
  Matrix inv = deviceMatrix(*g);
  if (!inv.invert()) return makeEmptyNode();
  return transformRegion(g->state.clip, inv);
}

GpRect toRectI(const GpRectF& r) {
  const INT x0 = static_cast<INT>(std::floor(r.X + 0.0001f)), y0 = static_cast<INT>(std::floor(r.Y + 0.0001f));
  return {x0, y0, static_cast<INT>(std::ceil(r.X + r.Width - 0.0001f)) - x0, static_cast<INT>(std::ceil(r.Y + r.Height - 0.0001f)) - y0};
}

}  // namespace

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  gdi_impl::DeviceContext* dc = gdi_impl::lookupDC(hdc);
  if (!dc || !dc->surface) return OutOfMemory;
  auto* g = new (std::nothrow) GpGraphics;
  if (!g) return OutOfMemory;
  g->surface = cairo_surface_reference(dc->surface);
  g->hdc = hdc;
  g->dpiX = static_cast<REAL>(dc->dpiX);
  g->dpiY = static_cast<REAL>(dc->dpiY);
  g->vector = dc->vector;
  g->deviceWidth = dc->width;
  g->deviceHeight = dc->height;
  g->surfaceFromDevice = {dc->surfaceScale, 0, 0, dc->surfaceScale, 0, 0};
  if (dc->state.clip) g->state.clip = dc->state.clip;
  return finishGraphics(g, graphics);
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return InvalidParameter;
  if (image->type != ImageTypeBitmap || !image->surface) return NotImplemented;
  if (image->format & PixelFormatIndexed) return OutOfMemory;
  auto* g = new (std::nothrow) GpGraphics;
  if (!g) return OutOfMemory;
  g->surface = cairo_surface_reference(image->surface);
  g->image = image;
  g->dpiX = image->dpiX;
  g->dpiY = image->dpiY;
  g->deviceWidth = image->width();
  g->deviceHeight = image->height();
  return finishGraphics(g, graphics);
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  if (graphics->lentDC) DeleteDC(graphics->lentDC);
  delete graphics;
  return Ok;
}

GpStatus GdipFlush(GpGraphics* graphics, GpFlushIntention) {
  if (!graphics) return InvalidParameter;
  cairo_surface_flush(graphics->surface);
  return Ok;
}

GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc) {
  if (!graphics || !hdc) return InvalidParameter;
  if (graphics->lentDC) return ObjectBusy;
  cairo_surface_flush(graphics->surface);
  if (graphics->hdc) {
    *hdc = graphics->hdc;
    graphics->lentDC = nullptr;
    return Ok;
  }
  graphics->lentDC = gdi_impl::createSurfaceDC(graphics->surface, static_cast<int>(graphics->dpiX),
                                               static_cast<int>(graphics->dpiY), graphics->vector,
                                               graphics->surfaceFromDevice.m11);
  if (!graphics->lentDC) return OutOfMemory;
  *hdc = graphics->lentDC;
  return Ok;
}

GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc) {
  if (!graphics || !hdc) return InvalidParameter;
  if (hdc == graphics->lentDC) {
    DeleteDC(hdc);
    graphics->lentDC = nullptr;
  } else if (hdc != graphics->hdc) {
    return InvalidParameter;
  }
  cairo_surface_mark_dirty(graphics->surface);
  return Ok;
}

#define QZ_GRAPHICS_SETTING(SetName, GetName, Type, field, Check) \
  GpStatus SetName(GpGraphics* graphics, Type value) {            \
    if (!graphics || !(Check)) return InvalidParameter;           \
    graphics->state.field = value;                                \
    return Ok;                                                    \
  }                                                               \
  GpStatus GetName(GpGraphics* graphics, Type* value) {           \
    if (!graphics || !value) return InvalidParameter;             \
    *value = graphics->state.field;                               \
    return Ok;                                                    \
  }

QZ_GRAPHICS_SETTING(GdipSetCompositingMode, GdipGetCompositingMode, GpCompositingMode, compositing,
                    value == CompositingModeSourceOver || value == CompositingModeSourceCopy)
QZ_GRAPHICS_SETTING(GdipSetCompositingQuality, GdipGetCompositingQuality, INT, compositingQuality, value >= 0 && value <= 4)
QZ_GRAPHICS_SETTING(GdipSetTextRenderingHint, GdipGetTextRenderingHint, INT, textHint, value >= 0 && value <= 5)
QZ_GRAPHICS_SETTING(GdipSetTextContrast, GdipGetTextContrast, UINT, textContrast, value <= 12)
#undef QZ_GRAPHICS_SETTING

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode mode) {
  if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return InvalidParameter;
  graphics->state.smoothing = mode == SmoothingModeDefault || mode == SmoothingModeHighSpeed ? SmoothingModeNone
                              : mode == SmoothingModeHighQuality                            ? SmoothingModeAntiAlias
                                                                                            : mode;
  return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->state.smoothing;
  return Ok;
}

GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode mode) {
  if (!graphics || mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return InvalidParameter;
  graphics->state.pixelOffset = mode;
  return Ok;
}

GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->state.pixelOffset;
  return Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode mode) {
  if (!graphics || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return InvalidParameter;
  graphics->state.interpolation = mode == InterpolationModeDefault || mode == InterpolationModeLowQuality
                                      ? InterpolationModeBilinear
                                  : mode == InterpolationModeHighQuality ? InterpolationModeHighQualityBicubic
                                                                         : mode;
  return Ok;
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* mode) {
  if (!graphics || !mode) return InvalidParameter;
  *mode = graphics->state.interpolation;
  return Ok;
}

GpStatus GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y) {
  if (!graphics) return InvalidParameter;
  graphics->state.originX = x;
  graphics->state.originY = y;
  return Ok;
}

GpStatus GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y) {
  if (!graphics || !x || !y) return InvalidParameter;
  *x = graphics->state.originX;
  *y = graphics->state.originY;
  return Ok;
}

GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!graphics || !matrix) return InvalidParameter;
  Matrix m = matrix->m;
  if (!m.invert()) return InvalidParameter;
  graphics->state.world = matrix->m;
  return Ok;
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  graphics->state.world = Matrix{};
  return Ok;
}

GpStatus GdipResetPageTransform(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  graphics->state.pageUnit = UnitDisplay;
  graphics->state.pageScale = 1;
  return Ok;
}

GpStatus GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order) {
  if (!graphics || !validOrder(order)) return InvalidParameter;
  if (!matrix) return Ok;
  Matrix m = matrix->m;
  if (!m.invert()) return InvalidParameter;
  graphics->state.world.combine(matrix->m, order);
  return Ok;
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order) {
  if (!graphics || !validOrder(order)) return InvalidParameter;
  graphics->state.world.combine({1, 0, 0, 1, dx, dy}, order);
  return Ok;
}

GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order) {
  if (!graphics || !validOrder(order) || sx == 0 || sy == 0) return InvalidParameter;
  graphics->state.world.combine({sx, 0, 0, sy, 0, 0}, order);
  return Ok;
}

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order) {
  if (!graphics || !validOrder(order)) return InvalidParameter;
  const double a = angle * M_PI / 180.0;
  graphics->state.world.combine({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0}, order);
  return Ok;
}

GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix) {
  if (!graphics || !matrix) return InvalidParameter;
  matrix->m = graphics->state.world;
  return Ok;
}

GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit) {
  if (!graphics || !unit) return InvalidParameter;
  *unit = graphics->state.pageUnit;
  return Ok;
}

GpStatus GdipGetPageScale(GpGraphics* graphics, REAL* scale) {
  if (!graphics || !scale) return InvalidParameter;
  *scale = graphics->state.pageScale;
  return Ok;
}

GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit) {
  if (!graphics || unit < UnitDisplay || unit > UnitMillimeter) return InvalidParameter;
  graphics->state.pageUnit = unit;
  return Ok;
}

GpStatus GdipSetPageScale(GpGraphics* graphics, REAL scale) {
  if (!graphics || !(scale > 0) || scale > 1e9f) return InvalidParameter;
  graphics->state.pageScale = scale;
  return Ok;
}

GpStatus GdipGetDpiX(GpGraphics* graphics, REAL* dpi) {
  if (!graphics || !dpi) return InvalidParameter;
  *dpi = graphics->dpiX;
  return Ok;
}

GpStatus GdipGetDpiY(GpGraphics* graphics, REAL* dpi) {
  if (!graphics || !dpi) return InvalidParameter;
  *dpi = graphics->dpiY;
  return Ok;
}

GpStatus GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace, GpPointF* points,
                             INT count) {
  if (!graphics || !points || count <= 0 || destSpace < CoordinateSpaceWorld || destSpace > CoordinateSpaceDevice ||
      srcSpace < CoordinateSpaceWorld || srcSpace > CoordinateSpaceDevice)
    return InvalidParameter;
  // Each space to device pixels.
  const Matrix worldToPage = Matrix::multiply(graphics->state.world, graphics->state.containerBase);
  const Matrix pageToDevice{pageToDeviceScale(*graphics, false), 0, 0, pageToDeviceScale(*graphics, true), 0, 0};
  auto toDevice = [&](GpCoordinateSpace s) {
    switch (s) {
      case CoordinateSpaceWorld: return Matrix::multiply(worldToPage, pageToDevice);
      case CoordinateSpacePage: return pageToDevice;
      default: return Matrix{};
    }
  };
  Matrix back = toDevice(destSpace);
  if (!back.invert()) return GenericError;
  const Matrix m = Matrix::multiply(toDevice(srcSpace), back);
  for (INT i = 0; i < count; ++i) points[i] = m.apply(points[i]);
  return Ok;
}

GpStatus GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace, GpPoint* points,
                              INT count) {
  if (!points || count <= 0) return InvalidParameter;
  std::vector<GpPointF> f(count);
  for (INT i = 0; i < count; ++i) f[i] = {static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)};
  GpStatus s = GdipTransformPoints(graphics, destSpace, srcSpace, f.data(), count);
  if (s != Ok) return s;
  for (INT i = 0; i < count; ++i) points[i] = {static_cast<INT>(std::lround(f[i].X)), static_cast<INT>(std::lround(f[i].Y))};
  return Ok;
}

// Clip.

GpStatus GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, GpCombineMode combineMode) {
  if (!graphics || !srcgraphics || combineMode < CombineModeReplace || combineMode > CombineModeComplement)
    return InvalidParameter;
  setClip(graphics, srcgraphics->state.clip ? srcgraphics->state.clip : makeInfiniteNode(), combineMode);
  return Ok;
}

GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode combineMode) {
  if (!graphics || combineMode < CombineModeReplace || combineMode > CombineModeComplement) return InvalidParameter;
  setClip(graphics, transformRegion(makeRectNode({x, y, width, height}), deviceMatrix(*graphics)), combineMode);
  return Ok;
}

GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode combineMode) {
  return GdipSetClipRect(graphics, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                         combineMode);
}

GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, GpCombineMode combineMode) {
  if (!graphics || !path || combineMode < CombineModeReplace || combineMode > CombineModeComplement) return InvalidParameter;
  setClip(graphics, transformRegion(makePathNode(*path), deviceMatrix(*graphics)), combineMode);
  return Ok;
}

GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode combineMode) {
  if (!graphics || !region || combineMode < CombineModeReplace || combineMode > CombineModeComplement) return InvalidParameter;
  setClip(graphics, transformRegion(region->root, deviceMatrix(*graphics)), combineMode);
  return Ok;
}

GpStatus GdipResetClip(GpGraphics* graphics) {
  if (!graphics) return InvalidParameter;
  graphics->state.clip.reset();
  return Ok;
}

GpStatus GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy) {
  if (!graphics) return InvalidParameter;
  if (!graphics->state.clip) return Ok;
  Matrix m = deviceMatrix(*graphics);
  const double ddx = dx * m.m11 + dy * m.m21, ddy = dx * m.m12 + dy * m.m22;
  graphics->state.clip = transformRegion(graphics->state.clip, {1, 0, 0, 1, ddx, ddy});
  return Ok;
}

GpStatus GdipTranslateClipI(GpGraphics* graphics, INT dx, INT dy) {
  return GdipTranslateClip(graphics, static_cast<REAL>(dx), static_cast<REAL>(dy));
}

GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region) {
  if (!graphics || !region) return InvalidParameter;
  region->root = worldClip(graphics);
  return Ok;
}

GpStatus GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect) {
  if (!graphics || !rect) return InvalidParameter;
  GpRegion r{worldClip(graphics)};
  return GdipGetRegionBounds(&r, graphics, rect);
}

GpStatus GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect) {
  if (!rect) return InvalidParameter;
  GpRectF r;
  GpStatus s = GdipGetClipBounds(graphics, &r);
  if (s == Ok) *rect = toRectI(r);
  return s;
}

GpStatus GdipIsClipEmpty(GpGraphics* graphics, BOOL* result) {
  if (!graphics || !result) return InvalidParameter;
  GpRegion r{graphics->state.clip ? graphics->state.clip : makeInfiniteNode()};
  return GdipIsEmptyRegion(&r, graphics, result);
}

GpStatus GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect) {
  if (!graphics || !rect) return InvalidParameter;
  RegionNodePtr visible = makeRectNode({0, 0, static_cast<REAL>(graphics->deviceWidth), static_cast<REAL>(graphics->deviceHeight)});
  if (graphics->state.clip) visible = combineNodes(visible, graphics->state.clip, CombineModeIntersect);
  Matrix inv = deviceMatrix(*graphics);
  if (!inv.invert()) return GenericError;
  GpRegion r{transformRegion(visible, inv)};
  return GdipGetRegionBounds(&r, graphics, rect);
}

GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect) {
  if (!rect) return InvalidParameter;
  GpRectF r;
  GpStatus s = GdipGetVisibleClipBounds(graphics, &r);
  if (s == Ok) *rect = toRectI(r);
  return s;
}

GpStatus GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result) {
  if (!graphics || !result) return InvalidParameter;
  GpRectF r;
  GdipGetVisibleClipBounds(graphics, &r);
  *result = r.Width <= 0 || r.Height <= 0;
  return Ok;
}

GpStatus GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result) {
  if (!graphics || !result) return InvalidParameter;
  GpPointF d = deviceMatrix(*graphics).apply({x, y});
  const bool inside = d.X >= 0 && d.Y >= 0 && d.X < graphics->deviceWidth && d.Y < graphics->deviceHeight;
  *result = inside && (!graphics->state.clip || regionContains(graphics->state.clip, d.X, d.Y));
  return Ok;
}

GpStatus GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result) {
  return GdipIsVisiblePoint(graphics, static_cast<REAL>(x), static_cast<REAL>(y), result);
}

GpStatus GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result) {
  if (!graphics || !result) return InvalidParameter;
  RegionNodePtr visible = makeRectNode({0, 0, static_cast<REAL>(graphics->deviceWidth), static_cast<REAL>(graphics->deviceHeight)});
  if (graphics->state.clip) visible = combineNodes(visible, graphics->state.clip, CombineModeIntersect);
  GpRegion r{visible};
  GpRegion target{transformRegion(makeRectNode({x, y, width, height}), deviceMatrix(*graphics))};
  const RectD tb = regionBounds(target.root);
  return GdipIsVisibleRegionRect(&r, static_cast<REAL>(tb.x0), static_cast<REAL>(tb.y0), static_cast<REAL>(tb.x1 - tb.x0),
                                 static_cast<REAL>(tb.y1 - tb.y0), graphics, result);
}

GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result) {
  return GdipIsVisibleRect(graphics, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                           static_cast<REAL>(height), result);
}

// Saved states and containers share one stack of numbered states.

GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state) {
  if (!graphics || !state) return InvalidParameter;
  *state = graphics->nextStateId++;
  graphics->saved.emplace_back(*state, graphics->state);
  return Ok;
}

GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state) {
  if (!graphics) return InvalidParameter;
  for (size_t i = graphics->saved.size(); i-- > 0;) {
    if (graphics->saved[i].first == state) {
      graphics->state = graphics->saved[i].second;
      graphics->saved.resize(i);
      return Ok;
    }
  }
  return Ok;
}

GpStatus GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state) {
  if (!graphics || !state) return InvalidParameter;
  GdipSaveGraphics(graphics, state);
  GraphicsStateData& s = graphics->state;
  s.containerBase = Matrix::multiply(s.world, s.containerBase);
  s.world = Matrix{};
  return Ok;
}

GpStatus GdipBeginContainer(GpGraphics* graphics, const GpRectF* dstrect, const GpRectF* srcrect, GpUnit unit,
                            GraphicsContainer* state) {
  if (!graphics || !dstrect || !srcrect || !state || srcrect->Width == 0 || srcrect->Height == 0 || unit < UnitWorld ||
      unit > UnitMillimeter)
    return InvalidParameter;
  GdipBeginContainer2(graphics, state);
  // The source rectangle, in `unit`, maps onto the destination rectangle in
  // the page units of the enclosing space.
  double unitScaleX = 1, unitScaleY = 1;
  if (unitsPerInch(unit) > 0) {
    unitScaleX = graphics->dpiX / unitsPerInch(unit) / pageToDeviceScale(*graphics, false);
    unitScaleY = graphics->dpiY / unitsPerInch(unit) / pageToDeviceScale(*graphics, true);
  }
  const double sx = dstrect->Width / (srcrect->Width * unitScaleX), sy = dstrect->Height / (srcrect->Height * unitScaleY);
  Matrix m{sx * unitScaleX, 0, 0, sy * unitScaleY, dstrect->X - srcrect->X * sx * unitScaleX,
           dstrect->Y - srcrect->Y * sy * unitScaleY};
  graphics->state.containerBase = Matrix::multiply(m, graphics->state.containerBase);
  return Ok;
}

GpStatus GdipBeginContainerI(GpGraphics* graphics, const GpRect* dstrect, const GpRect* srcrect, GpUnit unit,
                             GraphicsContainer* state) {
  if (!dstrect || !srcrect) return InvalidParameter;
  GpRectF d{static_cast<REAL>(dstrect->X), static_cast<REAL>(dstrect->Y), static_cast<REAL>(dstrect->Width),
            static_cast<REAL>(dstrect->Height)};
  GpRectF s{static_cast<REAL>(srcrect->X), static_cast<REAL>(srcrect->Y), static_cast<REAL>(srcrect->Width),
            static_cast<REAL>(srcrect->Height)};
  return GdipBeginContainer(graphics, &d, &s, unit, state);
}

GpStatus GdipEndContainer(GpGraphics* graphics, GraphicsContainer state) { return GdipRestoreGraphics(graphics, state); }
