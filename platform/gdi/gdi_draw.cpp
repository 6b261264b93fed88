// GDI drawing: lines, shapes, fills, inversion and block transfers, with
// the binary mixing modes done per pixel on image surfaces (invariant 3 of
// gdi_objects.h). PDF devices draw every mixing mode as a plain copy.

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/gdi/gdi_objects.h"

using namespace gdi_impl;
using gdiplus_impl::Matrix;

namespace {

using PathBuilder = std::function<void(cairo_t*)>;

uint32_t rgbOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

uint32_t mix(int rop, uint32_t p, uint32_t d) {
  switch (rop) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(d | p);
    case R2_MASKNOTPEN: return d & ~p;
    case R2_NOTCOPYPEN: return ~p;
    case R2_MASKPENNOT: return p & ~d;
    case R2_NOT: return ~d;
    case R2_XORPEN: return d ^ p;
    case R2_NOTMASKPEN: return ~(d & p);
    case R2_MASKPEN: return d & p;
    case R2_NOTXORPEN: return ~(d ^ p);
    case R2_NOP: return d;
    case R2_MERGENOTPEN: return d | ~p;
    case R2_MERGEPEN: return d | p;
    case R2_MERGEPENNOT: return p | ~d;
    case R2_WHITE: return 0xFFFFFF;
    default: return p;
  }
}

bool isRaster(const DeviceContext& dc) {
  return dc.surface && cairo_surface_get_type(dc.surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

// A context on the device's surface in device pixels, clipped to the DC's
// clip region.
cairo_t* deviceContext(DeviceContext& dc) {
  cairo_t* cr = cairo_create(dc.surface);
  cairo_scale(cr, dc.surfaceScale, dc.surfaceScale);
  if (!dc.vector) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (dc.state.clip) {
    if (gdiplus_impl::regionIsIntersectionOnly(dc.state.clip)) {
      gdiplus_impl::clipCairoToRegion(cr, dc.state.clip);
    }
  }
  return cr;
}

// Paints `source` through the coverage of the path, honouring a clip that
// Cairo cannot express directly.
void paintCovered(DeviceContext& dc, cairo_t* cr, bool fill, int fillRule) {
  if (dc.state.clip && !gdiplus_impl::regionIsIntersectionOnly(dc.state.clip) && isRaster(dc)) {
    cairo_surface_t* mask = gdiplus_impl::regionMask(dc.state.clip, dc.width, dc.height);
    cairo_push_group(cr);
    if (fill) {
      cairo_set_fill_rule(cr, fillRule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    } else {
      cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
    return;
  }
  if (fill) {
    cairo_set_fill_rule(cr, fillRule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  } else {
    cairo_stroke(cr);
  }
}

// Coverage of a path (filled or stroked) as an A8 mask of the device size,
// clipped like drawing, with the pixel box it can touch.
struct Coverage {
  cairo_surface_t* mask = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ~Coverage() {
    if (mask) cairo_surface_destroy(mask);
  }
};

void coverage(DeviceContext& dc, const PathBuilder& build, bool fill, double lineWidth, Coverage& out) {
  out.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, dc.width, dc.height);
  cairo_t* cr = cairo_create(out.mask);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (dc.state.clip) {
    if (gdiplus_impl::regionIsIntersectionOnly(dc.state.clip)) {
      gdiplus_impl::clipCairoToRegion(cr, dc.state.clip);
    }
  }
  build(cr);
  // The path's box (widened by the joins' reach for a stroke) bounds what the
  // shape covers; cairo's exact fill or stroke extents would tessellate the
  // whole shape a second time, unclipped, which for damaged coordinates can
  // take minutes.
  double ex0, ey0, ex1, ey1;
  cairo_path_extents(cr, &ex0, &ey0, &ex1, &ey1);
  if (fill) {
    cairo_set_fill_rule(cr, dc.state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  } else {
    cairo_set_line_width(cr, lineWidth);
    const double reach = lineWidth * std::max(1.0, cairo_get_miter_limit(cr)) + 1;
    ex0 -= reach, ey0 -= reach, ex1 += reach, ey1 += reach;
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  auto edge = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  out.x0 = edge(std::floor(ex0) - 1, dc.width);
  out.y0 = edge(std::floor(ey0) - 1, dc.height);
  out.x1 = edge(std::ceil(ex1) + 1, dc.width);
  out.y1 = edge(std::ceil(ey1) + 1, dc.height);
  if (dc.state.clip && !gdiplus_impl::regionIsIntersectionOnly(dc.state.clip)) {
    cairo_surface_t* clip = gdiplus_impl::regionMask(dc.state.clip, dc.width, dc.height);
    cairo_t* c2 = cairo_create(out.mask);
    cairo_set_operator(c2, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(c2, clip, 0, 0);
    cairo_paint(c2);
    cairo_destroy(c2);
    cairo_surface_destroy(clip);
  }
  cairo_surface_flush(out.mask);
}

// Applies a mixing mode with one colour to every covered pixel; `except`
// masks pixels already handled.
// The colour of a pattern brush's tile at device pixel (x, y), tiled from the
// device origin.
uint32_t patternAt(cairo_surface_t* pattern, int x, int y) {
  const int w = cairo_image_surface_get_width(pattern), h = cairo_image_surface_get_height(pattern);
  const int px = ((x % w) + w) % w, py = ((y % h) + h) % h;
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pattern) +
                                                      py * cairo_image_surface_get_stride(pattern));
  return row[px] & 0xFFFFFF;
}

void applyMix(DeviceContext& dc, const Coverage& cov, const Coverage* except, int rop, COLORREF color,
              cairo_surface_t* pattern = nullptr) {
  cairo_surface_flush(dc.surface);
  if (pattern) cairo_surface_flush(pattern);
  uint8_t* data = cairo_image_surface_get_data(dc.surface);
  const int stride = cairo_image_surface_get_stride(dc.surface);
  const uint8_t* m = cairo_image_surface_get_data(cov.mask);
  const int mstride = cairo_image_surface_get_stride(cov.mask);
  const uint8_t* e = except ? cairo_image_surface_get_data(except->mask) : nullptr;
  const uint32_t p = rgbOf(color);
  for (int y = cov.y0; y < cov.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = cov.x0; x < cov.x1; ++x) {
      if (m[y * mstride + x] < 0x80 || (e && e[y * mstride + x] >= 0x80)) continue;
      const uint32_t d = row[x];
      const uint32_t source = pattern ? patternAt(pattern, x, y) : p;
      row[x] = (d & 0xFF000000u) | (mix(rop, source, d & 0xFFFFFF) & 0xFFFFFF);
    }
  }
  cairo_surface_mark_dirty(dc.surface);
}

// Wider than any surface the engine makes (at most 32767 pixels a side).
constexpr double kMaxPenWidth = double{1 << 16};

struct ShapeStyle {
  bool fill = false;
  COLORREF fillColor = 0;
  cairo_surface_t* fillPattern = nullptr;  // owned by the selected brush
  bool stroke = false;
  COLORREF strokeColor = 0;
  double width = 1;
  int style = PS_SOLID;
};

ShapeStyle styleOf(DeviceContext& dc, bool wantFill, const Matrix& m) {
  ShapeStyle s;
  if (wantFill) {
    if (auto* b = lookup<BrushObject>(dc.state.brush, OBJ_BRUSH)) {
      s.fill = b->style != BS_NULL;
      s.fillColor = b->color;
      if (b->style == BS_PATTERN) s.fillPattern = b->pattern;
    }
  }
  if (auto* p = lookup<PenObject>(dc.state.pen, OBJ_PEN)) {
    s.stroke = p->style != PS_NULL;
    s.strokeColor = p->color;
    s.style = p->style;
    // Width 0 and 1 are cosmetic: one pixel whatever the mapping.
    s.width = p->width <= 1 ? 1 : std::max(1.0, p->width * std::sqrt(std::fabs(m.m11 * m.m22 - m.m12 * m.m21)));
    // A pen wider than any device covers the same pixels at this width; wider
    // still, the engine builds round joins in proportion to the width and a
    // damaged file's pen of millions of pixels would take seconds per shape.
    s.width = std::min(s.width, kMaxPenWidth);
  }
  return s;
}

// Sets the pen style's dashes for the path already on `cr`.
void setDash(cairo_t* cr, int style) {
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6}, dashDotDot[] = {9, 3, 3, 3, 3, 3};
  const double* d = nullptr;
  int n = 0;
  switch (style) {
    case PS_DASH: d = dash, n = 2; break;
    case PS_DOT: d = dot, n = 2; break;
    case PS_DASHDOT: d = dashDot, n = 4; break;
    case PS_DASHDOTDOT: d = dashDotDot, n = 6; break;
    default: return;
  }
  // Styled lines are cosmetic on GDI: their pattern stays in pixels.
  gdiplus_impl::setBoundedDash(cr, d, n, 0);
}

void setColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// Draws a shape: `fillPath` in device pixels for the inside, `strokePath`
// through pixel centres for the outline.
BOOL drawShape(HDC hdc, bool wantFill, const std::function<void(cairo_t*, const Matrix&)>& fillPath,
               const std::function<void(cairo_t*, const Matrix&)>& strokePath) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !dc->surface) return FALSE;
  const Matrix m = logicalToDevice(*dc);
  const ShapeStyle s = styleOf(*dc, wantFill, m);
  const int rop = dc->state.rop2;
  if (rop == R2_NOP) return TRUE;
  const double offset = dc->vector ? 0 : 0.5;
  auto strokeBuilder = [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, offset, offset);
    strokePath(cr, m);
    cairo_restore(cr);
  };
  auto fillBuilder = [&](cairo_t* cr) { fillPath(cr, m); };
  if (rop != R2_COPYPEN && isRaster(*dc) && !dc->vector) {
    Coverage strokeCov;
    if (s.stroke) {
      coverage(
          *dc,
          [&](cairo_t* cr) {
            strokeBuilder(cr);
            setDash(cr, s.style);
          },
          false, s.width, strokeCov);
    }
    if (s.fill) {
      Coverage fillCov;
      coverage(*dc, fillBuilder, true, 0, fillCov);
      applyMix(*dc, fillCov, strokeCov.mask ? &strokeCov : nullptr, rop, s.fillColor, s.fillPattern);
    }
    if (strokeCov.mask) applyMix(*dc, strokeCov, nullptr, rop, s.strokeColor);
    return TRUE;
  }
  cairo_t* cr = deviceContext(*dc);
  if (rop == R2_BLACK || rop == R2_WHITE) {
    // Fixed colours need no pen or brush colour.
  }
  if (s.fill) {
    fillBuilder(cr);
    if (s.fillPattern && rop != R2_BLACK && rop != R2_WHITE) {
      // Tiled from the device origin, texel for pixel (the paths are built
      // in device pixels).
      cairo_set_source_surface(cr, s.fillPattern, 0, 0);
      cairo_pattern_t* tiles = cairo_get_source(cr);
      cairo_pattern_set_extend(tiles, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(tiles, CAIRO_FILTER_NEAREST);
    } else {
      setColor(cr, rop == R2_BLACK ? 0 : rop == R2_WHITE ? 0xFFFFFF : s.fillColor);
    }
    paintCovered(*dc, cr, true, dc->state.polyFillMode);
  }
  if (s.stroke) {
    strokeBuilder(cr);
    setColor(cr, rop == R2_BLACK ? 0 : rop == R2_WHITE ? 0xFFFFFF : s.strokeColor);
    cairo_set_line_width(cr, s.width);
    setDash(cr, s.style);
    paintCovered(*dc, cr, false, 0);
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  return ok ? TRUE : FALSE;
}

GpPointF dev(const Matrix& m, double x, double y) { return m.apply({static_cast<REAL>(x), static_cast<REAL>(y)}); }

// A device coordinate as a pixel index, kept in range before the conversion.
int pixelIndex(double v) { return static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)); }

void polyPath(cairo_t* cr, const Matrix& m, const POINT* pts, int n, bool close, double inset) {
  for (int i = 0; i < n; ++i) {
    GpPointF p = dev(m, pts[i].x, pts[i].y);
    if (i == 0)
      cairo_move_to(cr, p.X + inset, p.Y + inset);
    else
      cairo_line_to(cr, p.X + inset, p.Y + inset);
  }
  if (close) cairo_close_path(cr);
}

// The device box of a logical rectangle, ordered.
void deviceBox(const Matrix& m, double l, double t, double r, double b, double& x0, double& y0, double& x1, double& y1) {
  GpPointF a = dev(m, l, t), z = dev(m, r, b);
  x0 = std::min(a.X, z.X), y0 = std::min(a.Y, z.Y), x1 = std::max(a.X, z.X), y1 = std::max(a.Y, z.Y);
}

}  // namespace

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.current;
  dc->state.current = {x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  POINT pts[2] = {dc->state.current, {x, y}};
  dc->state.current = {x, y};
  return Polyline(hdc, pts, 2);
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  return drawShape(
      hdc, false, [](cairo_t*, const Matrix&) {},
      [&](cairo_t* cr, const Matrix& m) { polyPath(cr, m, apt, cpt, false, 0); });
}

BOOL Polygon(HDC hdc, const POINT* apt, int cpt) {
  if (!apt || cpt < 2) return FALSE;
  return drawShape(
      hdc, true, [&](cairo_t* cr, const Matrix& m) { polyPath(cr, m, apt, cpt, true, 0); },
      [&](cairo_t* cr, const Matrix& m) { polyPath(cr, m, apt, cpt, true, 0); });
}

BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz) {
  if (!apt || !asz || csz <= 0) return FALSE;
  auto build = [&](cairo_t* cr, const Matrix& m) {
    const POINT* p = apt;
    for (int i = 0; i < csz; ++i) {
      if (asz[i] < 2) return;
      polyPath(cr, m, p, asz[i], true, 0);
      p += asz[i];
    }
  };
  return drawShape(hdc, true, build, build);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  auto* pen = lookup<PenObject>(dc->state.pen, OBJ_PEN);
  const bool nullPen = !pen || pen->style == PS_NULL;
  return drawShape(
      hdc, true,
      [&](cairo_t* cr, const Matrix& m) {
        double x0, y0, x1, y1;
        deviceBox(m, left, top, right, bottom, x0, y0, x1, y1);
        // Without a pen the fill stops one pixel short on the right and bottom.
        if (nullPen) x1 -= 1, y1 -= 1;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
      },
      [&](cairo_t* cr, const Matrix& m) {
        double x0, y0, x1, y1;
        deviceBox(m, left, top, right, bottom, x0, y0, x1, y1);
        // The outline runs through the centres of the box's outermost pixels.
        cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0 - 1), std::max(0.0, y1 - y0 - 1));
      });
}

// Device coordinates the drawing engine represents (its fixed-point range is
// about ±2^23, with room left for pens). Beyond them a shape cannot be drawn
// as given; curves are also flattened into pieces in proportion to their
// size, so an ellipse of damaged coordinates would take minutes.
constexpr double kMaxDeviceCoordinate = double{1 << 22};

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  if (DeviceContext* dc = lookupDC(hdc)) {
    double x0, y0, x1, y1;
    deviceBox(logicalToDevice(*dc), left, top, right, bottom, x0, y0, x1, y1);
    for (double v : {x0, y0, x1, y1})
      if (!(std::fabs(v) <= kMaxDeviceCoordinate)) return FALSE;
  }
  auto ellipse = [&](cairo_t* cr, const Matrix& m, double shrink) {
    double x0, y0, x1, y1;
    deviceBox(m, left, top, right, bottom, x0, y0, x1, y1);
    const double w = std::max(0.0, x1 - x0 - shrink), h = std::max(0.0, y1 - y0 - shrink);
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x0 + w / 2, y0 + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  return drawShape(
      hdc, true, [&](cairo_t* cr, const Matrix& m) { ellipse(cr, m, 0); },
      [&](cairo_t* cr, const Matrix& m) { ellipse(cr, m, 1); });
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  DeviceContext* dc = lookupDC(hDC);
  auto* brush = lookup<BrushObject>(hbr, OBJ_BRUSH);
  if (!dc || !lprc || !brush || !dc->surface) return 0;
  if (brush->style == BS_NULL) return 1;
  const Matrix m = logicalToDevice(*dc);
  double x0, y0, x1, y1;
  deviceBox(m, lprc->left, lprc->top, lprc->right, lprc->bottom, x0, y0, x1, y1);
  cairo_t* cr = deviceContext(*dc);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  setColor(cr, brush->color);
  paintCovered(*dc, cr, true, ALTERNATE);
  cairo_destroy(cr);
  return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc) {
  DeviceContext* dc = lookupDC(hDC);
  if (!dc || !lprc || !dc->surface) return FALSE;
  if (!isRaster(*dc) || dc->vector) return TRUE;
  const Matrix m = logicalToDevice(*dc);
  double x0, y0, x1, y1;
  deviceBox(m, lprc->left, lprc->top, lprc->right, lprc->bottom, x0, y0, x1, y1);
  Coverage cov;
  coverage(
      *dc, [&](cairo_t* cr) { cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0); }, true, 0, cov);
  applyMix(*dc, cov, nullptr, R2_NOT, 0);
  return TRUE;
}

namespace {

// Per-pixel raster operations of block transfers on image surfaces; source
// pixels come from `src` (null for pattern-only operations).
bool ropBlt(DeviceContext& dst, int x, int y, int w, int h, DeviceContext* src, int sx, int sy, DWORD rop) {
  if (!isRaster(dst) || (src && !isRaster(*src))) return false;
  COLORREF brushColor = 0;
  if (auto* b = lookup<BrushObject>(dst.state.brush, OBJ_BRUSH)) brushColor = b->color;
  cairo_surface_t* clipMask = dst.state.clip ? gdiplus_impl::regionMask(dst.state.clip, dst.width, dst.height) : nullptr;
  cairo_surface_flush(dst.surface);
  if (src) cairo_surface_flush(src->surface);
  uint8_t* d = cairo_image_surface_get_data(dst.surface);
  const int ds = cairo_image_surface_get_stride(dst.surface);
  const uint8_t* s = src ? cairo_image_surface_get_data(src->surface) : nullptr;
  const int ss = src ? cairo_image_surface_get_stride(src->surface) : 0;
  const uint8_t* cm = clipMask ? cairo_image_surface_get_data(clipMask) : nullptr;
  const int cs = clipMask ? cairo_image_surface_get_stride(clipMask) : 0;
  const uint32_t pat = rgbOf(brushColor);
  // Only rows and columns inside the destination are visited.
  const int j0 = std::max(0, -y), j1 = static_cast<int>(std::min<int64_t>(h, int64_t{dst.height} - y));
  const int i0 = std::max(0, -x), i1 = static_cast<int>(std::min<int64_t>(w, int64_t{dst.width} - x));
  for (int j = j0; j < j1; ++j) {
    const int dy = y + j, syy = sy + j;
    if (dy < 0 || dy >= dst.height) continue;
    if (src && (syy < 0 || syy >= src->height)) continue;
    for (int i = i0; i < i1; ++i) {
      const int dx = x + i, sxx = sx + i;
      if (dx < 0 || dx >= dst.width) continue;
      if (src && (sxx < 0 || sxx >= src->width)) continue;
      if (cm && cm[dy * cs + dx] < 0x80) continue;
      auto* dp = reinterpret_cast<uint32_t*>(d + dy * ds) + dx;
      const uint32_t sv = src ? reinterpret_cast<const uint32_t*>(s + syy * ss)[sxx] & 0xFFFFFF : 0;
      const uint32_t dv = *dp & 0xFFFFFF;
      uint32_t r;
      switch (rop) {
        case SRCPAINT: r = sv | dv; break;
        case SRCAND: r = sv & dv; break;
        case SRCINVERT: r = sv ^ dv; break;
        case PATCOPY: r = pat; break;
        case PATINVERT: r = pat ^ dv; break;
        case DSTINVERT: r = ~dv; break;
        case BLACKNESS: r = 0; break;
        case WHITENESS: r = 0xFFFFFF; break;
        default: r = sv; break;
      }
      *dp = (*dp & 0xFF000000u) | (r & 0xFFFFFF);
    }
  }
  cairo_surface_mark_dirty(dst.surface);
  if (clipMask) cairo_surface_destroy(clipMask);
  return true;
}

bool needsSource(DWORD rop) {
  return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !dc->surface) return FALSE;
  const Matrix m = logicalToDevice(*dc);
  double x0, y0, x1, y1;
  deviceBox(m, x, y, double(x) + w, double(y) + h, x0, y0, x1, y1);
  if (dc->vector) {
    if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return TRUE;
    auto* b = lookup<BrushObject>(dc->state.brush, OBJ_BRUSH);
    cairo_t* cr = deviceContext(*dc);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    setColor(cr, rop == BLACKNESS ? 0 : rop == WHITENESS ? 0xFFFFFF : (b ? b->color : 0));
    cairo_fill(cr);
    cairo_destroy(cr);
    return TRUE;
  }
  return ropBlt(*dc, pixelIndex(x0), pixelIndex(y0), pixelIndex(x1 - x0), pixelIndex(y1 - y0), nullptr, 0, 0, rop);
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc, int hSrc,
                DWORD rop) {
  DeviceContext* dst = lookupDC(hdcDest);
  if (!dst || !dst->surface) return FALSE;
  if (!needsSource(rop)) return PatBlt(hdcDest, xDest, yDest, wDest, hDest, rop);
  DeviceContext* src = lookupDC(hdcSrc);
  if (!src || !src->surface || wSrc == 0 || hSrc == 0) return FALSE;
  const Matrix md = logicalToDevice(*dst), ms = logicalToDevice(*src);
  double dx0, dy0, dx1, dy1, sx0, sy0, sx1, sy1;
  deviceBox(md, xDest, yDest, double(xDest) + wDest, double(yDest) + hDest, dx0, dy0, dx1, dy1);
  deviceBox(ms, xSrc, ySrc, double(xSrc) + wSrc, double(ySrc) + hSrc, sx0, sy0, sx1, sy1);
  const bool same = std::lround(dx1 - dx0) == std::lround(sx1 - sx0) && std::lround(dy1 - dy0) == std::lround(sy1 - sy0);
  if (rop != SRCCOPY && same && !dst->vector)
    return ropBlt(*dst, pixelIndex(dx0), pixelIndex(dy0), pixelIndex(dx1 - dx0), pixelIndex(dy1 - dy0), src, pixelIndex(sx0),
                  pixelIndex(sy0), rop);
  cairo_t* cr = deviceContext(*dst);
  cairo_rectangle(cr, dx0, dy0, dx1 - dx0, dy1 - dy0);
  cairo_clip(cr);
  cairo_translate(cr, dx0, dy0);
  cairo_scale(cr, (dx1 - dx0) / (sx1 - sx0), (dy1 - dy0) / (sy1 - sy0));
  cairo_set_source_surface(cr, src->surface, -sx0, -sy0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc, int yoriginSrc,
                int wSrc, int hSrc, BLENDFUNCTION ftn) {
  DeviceContext* dst = lookupDC(hdcDest);
  DeviceContext* src = lookupDC(hdcSrc);
  if (!dst || !src || !dst->surface || !src->surface || wSrc <= 0 || hSrc <= 0 || wDest <= 0 || hDest <= 0 ||
      ftn.BlendOp != AC_SRC_OVER)
    return FALSE;
  const Matrix md = logicalToDevice(*dst), ms = logicalToDevice(*src);
  double dx0, dy0, dx1, dy1, sx0, sy0, sx1, sy1;
  deviceBox(md, xoriginDest, yoriginDest, double(xoriginDest) + wDest, double(yoriginDest) + hDest, dx0, dy0, dx1, dy1);
  deviceBox(ms, xoriginSrc, yoriginSrc, double(xoriginSrc) + wSrc, double(yoriginSrc) + hSrc, sx0, sy0, sx1, sy1);
  if (sx0 < 0 || sy0 < 0 || sx1 > src->width || sy1 > src->height) return FALSE;
  // Without per-pixel alpha the source counts as opaque.
  cairo_surface_t* source = src->surface;
  bool own = false;
  if (!(ftn.AlphaFormat & AC_SRC_ALPHA) && cairo_image_surface_get_format(source) == CAIRO_FORMAT_ARGB32) {
    source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, src->width, src->height);
    cairo_t* c = cairo_create(source);
    cairo_set_source_surface(c, src->surface, 0, 0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    own = true;
  }
  cairo_t* cr = deviceContext(*dst);
  cairo_rectangle(cr, dx0, dy0, dx1 - dx0, dy1 - dy0);
  cairo_clip(cr);
  cairo_translate(cr, dx0, dy0);
  cairo_scale(cr, (dx1 - dx0) / (sx1 - sx0), (dy1 - dy0) / (sy1 - sy0));
  cairo_set_source_surface(cr, source, -sx0, -sy0);
  cairo_paint_with_alpha(cr, ftn.SourceConstantAlpha / 255.0);
  cairo_destroy(cr);
  if (own) cairo_surface_destroy(source);
  return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !isRaster(*dc)) return 0xFFFFFFFF;
  GpPointF p = dev(logicalToDevice(*dc), x, y);
  const int px = pixelIndex(p.X), py = pixelIndex(p.Y);
  if (px < 0 || py < 0 || px >= dc->width || py >= dc->height) return 0xFFFFFFFF;
  cairo_surface_flush(dc->surface);
  const uint32_t v = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(dc->surface) +
                                                       py * cairo_image_surface_get_stride(dc->surface))[px];
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !isRaster(*dc)) return 0xFFFFFFFF;
  GpPointF p = dev(logicalToDevice(*dc), x, y);
  const int px = pixelIndex(p.X), py = pixelIndex(p.Y);
  if (px < 0 || py < 0 || px >= dc->width || py >= dc->height) return 0xFFFFFFFF;
  if (dc->state.clip && !gdiplus_impl::regionContains(dc->state.clip, px + 0.5, py + 0.5)) return 0xFFFFFFFF;
  cairo_surface_flush(dc->surface);
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(dc->surface) + py * cairo_image_surface_get_stride(dc->surface));
  row[px] = 0xFF000000u | rgbOf(color);
  cairo_surface_mark_dirty(dc->surface);
  return color & 0xFFFFFF;
}
