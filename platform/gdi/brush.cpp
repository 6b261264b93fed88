// Brushes: solid, hatch, texture, linear gradient and path gradient, and
// their Cairo sources.

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

using namespace gdiplus_impl;

namespace {

// The 8×8 hatch patterns, one byte per row, the most significant bit at the
// left; a set bit takes the foreground colour.
constexpr BYTE kHatch[53][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // Horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // Vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // ForwardDiagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // BackwardDiagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // Cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // DiagonalCross
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // 05Percent
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10Percent
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 20Percent
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},  // 25Percent
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11},  // 30Percent
    {0xAA, 0x55, 0xAA, 0x15, 0xAA, 0x55, 0xAA, 0x51},  // 40Percent
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 50Percent
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55},  // 60Percent
    {0xEE, 0x55, 0xBB, 0x77, 0xEE, 0x55, 0xBB, 0x77},  // 70Percent
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},  // 75Percent
    {0xEE, 0xFF, 0xBB, 0xFF, 0xEE, 0xFF, 0xBB, 0xFF},  // 80Percent
    {0xFF, 0xF7, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF},  // 90Percent
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // LightDownwardDiagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // LightUpwardDiagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99},  // DarkDownwardDiagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99},  // DarkUpwardDiagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83},  // WideDownwardDiagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1},  // WideUpwardDiagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // LightVertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // LightHorizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},  // NarrowVertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},  // NarrowHorizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC},  // DarkVertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // DarkHorizontal
    {0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00},  // DashedDownwardDiagonal
    {0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00},  // DashedUpwardDiagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00},  // DashedHorizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08},  // DashedVertical
    {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04},  // SmallConfetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D},  // LargeConfetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18},  // ZigZag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03},  // Wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81},  // DiagonalBrick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // HorizontalBrick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51},  // Weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0},  // Plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01},  // Divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00},  // DottedGrid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00},  // DottedDiamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01},  // Shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99},  // Trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8},  // Sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // SmallGrid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99},  // SmallCheckerBoard
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},  // LargeCheckerBoard
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01},  // OutlinedDiamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},  // SolidDiamond
};

GpStatus newBrush(GpBrush&& b, GpBrush** out) {
  if (!out) return InvalidParameter;
  auto* brush = new (std::nothrow) GpBrush(std::move(b));
  if (!brush) return OutOfMemory;
  *out = brush;
  return Ok;
}

bool validWrap(GpWrapMode w) { return w >= WrapModeTile && w <= WrapModeClamp; }
bool validOrder(GpMatrixOrder o) { return o == MatrixOrderPrepend || o == MatrixOrderAppend; }

GpBrush* kind(GpBrush* b, GpBrushType t) { return b && b->type == t ? b : nullptr; }

void premultipliedStop(cairo_pattern_t* p, double offset, ARGB c) {
  cairo_pattern_add_color_stop_rgba(p, offset, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                    (c >> 24) / 255.0);
}

ARGB lerpColor(ARGB a, ARGB b, double t, bool gamma) {
  auto ch = [&](int shift) {
    double x = ((a >> shift) & 0xFF) / 255.0, y = ((b >> shift) & 0xFF) / 255.0;
    double v;
    if (gamma && shift != 24) {
      v = std::pow((1 - t) * std::pow(x, 2.2) + t * std::pow(y, 2.2), 1 / 2.2);
    } else {
      v = (1 - t) * x + t * y;
    }
    return static_cast<ARGB>(std::lround(std::clamp(v, 0.0, 1.0) * 255)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}

// The colour stops of a gradient with two end colours, blend factors or
// preset colours.
void addGradientStops(cairo_pattern_t* p, const GpBrush& b, ARGB c0, ARGB c1) {
  if (!b.presetColors.empty() && b.presetColors.size() == b.presetPositions.size()) {
    for (size_t i = 0; i < b.presetColors.size(); ++i) premultipliedStop(p, b.presetPositions[i], b.presetColors[i]);
    return;
  }
  if (b.blendFactors.size() > 1 && b.blendFactors.size() == b.blendPositions.size()) {
    for (size_t i = 0; i < b.blendFactors.size(); ++i)
      premultipliedStop(p, b.blendPositions[i], lerpColor(c0, c1, b.blendFactors[i], b.gammaCorrection));
    return;
  }
  if (b.gammaCorrection) {
    for (int i = 0; i <= 16; ++i) premultipliedStop(p, i / 16.0, lerpColor(c0, c1, i / 16.0, true));
    return;
  }
  premultipliedStop(p, 0, c0);
  premultipliedStop(p, 1, c1);
}

void setPatternTransform(cairo_pattern_t* p, const Matrix& transform) {
  Matrix inv = transform;
  if (!inv.invert()) inv = Matrix{};
  cairo_matrix_t m = inv.toCairo();
  cairo_pattern_set_matrix(p, &m);
}

cairo_extend_t extendOf(GpWrapMode w) {
  switch (w) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeClamp: return CAIRO_EXTEND_NONE;
    default: return CAIRO_EXTEND_REFLECT;
  }
}

void setBlendArrays(GpBrush* b, const REAL* blend, const REAL* positions, INT count) {
  b->blendFactors.assign(blend, blend + count);
  b->blendPositions.assign(positions, positions + count);
  b->presetColors.clear();
  b->presetPositions.clear();
}

// Bell-shaped (sigma) or triangular (linear) blends peaking at focus.
void makeShapeBlend(GpBrush* b, REAL focus, REAL scale, bool bell) {
  std::vector<REAL> f, pos;
  const int n = bell ? 65 : 3;
  if (!bell) {
    pos = {0, focus, 1};
    f = {0, scale, 0};
    if (focus <= 0) pos = {0, 1}, f = {scale, 0};
    if (focus >= 1) pos = {0, 1}, f = {0, scale};
  } else {
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      double v;
      if (t <= focus && focus > 0) {
        v = 0.5 * (1 + std::erf((t / focus - 0.5) * 4.0)) ;
      } else if (focus < 1) {
        v = 0.5 * (1 + std::erf(((1 - t) / (1 - focus) - 0.5) * 4.0));
      } else {
        v = 1;
      }
      pos.push_back(static_cast<REAL>(t));
      f.push_back(static_cast<REAL>(v * scale));
    }
  }
  setBlendArrays(b, f.data(), pos.data(), static_cast<INT>(f.size()));
}

}  // namespace

namespace gdiplus_impl {

void setSourceArgb(cairo_t* cr, ARGB c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

cairo_pattern_t* brushPattern(const GpBrush& b) {
  switch (b.type) {
    case BrushTypeSolidColor: {
      const ARGB c = b.color;
      return cairo_pattern_create_rgba(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0);
    }
    case BrushTypeHatchFill: {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
      auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
      const int stride = cairo_image_surface_get_stride(s) / 4;
      auto premul = [](ARGB c) {
        const uint32_t a = c >> 24;
        auto m = [&](int sh) { return ((((c >> sh) & 0xFF) * a + 127) / 255) << sh; };
        return (a << 24) | m(16) | m(8) | m(0);
      };
      const BYTE* rows = kHatch[std::clamp(b.hatchStyle, 0, 52)];
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) data[y * stride + x] = premul((rows[y] & (0x80 >> x)) ? b.color : b.backColor);
      cairo_surface_mark_dirty(s);
      cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
      cairo_surface_destroy(s);
      cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
      cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
      return p;  // the caller anchors it to device pixels
    }
    case BrushTypeTextureFill: {
      if (!b.image || !b.image->surface) return cairo_pattern_create_rgba(0, 0, 0, 0);
      cairo_pattern_t* p = cairo_pattern_create_for_surface(b.image->surface);
      cairo_pattern_set_extend(p, extendOf(b.wrapMode));
      setPatternTransform(p, b.transform);
      return p;
    }
    case BrushTypeLinearGradient: {
      cairo_pattern_t* p = cairo_pattern_create_linear(b.start.X, b.start.Y, b.end.X, b.end.Y);
      addGradientStops(p, b, b.colors[0], b.colors[1]);
      cairo_pattern_set_extend(p, b.wrapMode == WrapModeTile ? CAIRO_EXTEND_REPEAT
                                  : b.wrapMode == WrapModeClamp ? CAIRO_EXTEND_PAD
                                                                : CAIRO_EXTEND_REFLECT);
      setPatternTransform(p, b.transform);
      return p;
    }
    case BrushTypePathGradient: {
      // Rings from the boundary (scale 1) to the centre (scale 0), each with
      // a colour per boundary point; neighbouring rings become mesh patches.
      cairo_pattern_t* p = cairo_pattern_create_mesh();
      const size_t n = b.boundary.size();
      auto surround = [&](size_t i) {
        if (b.surroundColors.empty()) return ARGB{0xFFFFFFFF};
        return b.surroundColors[std::min(i, b.surroundColors.size() - 1)];
      };
      struct Ring {
        double scale;
        std::vector<ARGB> colors;
      };
      std::vector<Ring> rings;
      if (!b.presetColors.empty() && b.presetColors.size() == b.presetPositions.size()) {
        for (size_t k = 0; k < b.presetColors.size(); ++k)
          rings.push_back({1.0 - b.presetPositions[k], std::vector<ARGB>(n, b.presetColors[k])});
      } else if (b.blendFactors.size() > 1 && b.blendFactors.size() == b.blendPositions.size()) {
        for (size_t k = 0; k < b.blendFactors.size(); ++k) {
          Ring r{1.0 - b.blendPositions[k], {}};
          for (size_t i = 0; i < n; ++i) r.colors.push_back(lerpColor(surround(i), b.centerColor, b.blendFactors[k], b.gammaCorrection));
          rings.push_back(std::move(r));
        }
      } else {
        Ring outer{1.0, {}};
        for (size_t i = 0; i < n; ++i) outer.colors.push_back(surround(i));
        rings.push_back(std::move(outer));
        rings.push_back({0.0, std::vector<ARGB>(n, b.centerColor)});
      }
      std::sort(rings.begin(), rings.end(), [](const Ring& x, const Ring& y) { return x.scale > y.scale; });
      const GpPointF c = b.centerPoint;
      // Focus scales shrink the centre to a polygon of the centre colour.
      auto at = [&](GpPointF q, double s) {
        const double sx = b.focusX + s * (1 - b.focusX), sy = b.focusY + s * (1 - b.focusY);
        return GpPointF{static_cast<REAL>(c.X + (q.X - c.X) * sx), static_cast<REAL>(c.Y + (q.Y - c.Y) * sy)};
      };
      auto corner = [&](int k, ARGB col) {
        cairo_mesh_pattern_set_corner_color_rgba(p, k, ((col >> 16) & 0xFF) / 255.0, ((col >> 8) & 0xFF) / 255.0,
                                                 (col & 0xFF) / 255.0, (col >> 24) / 255.0);
      };
      for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring &outer = rings[r], &inner = rings[r + 1];
        for (size_t i = 0; i < n; ++i) {
          const size_t j = (i + 1) % n;
          const GpPointF oi = at(b.boundary[i], outer.scale), oj = at(b.boundary[j], outer.scale);
          const GpPointF ij = at(b.boundary[j], inner.scale), ii = at(b.boundary[i], inner.scale);
          cairo_mesh_pattern_begin_patch(p);
          cairo_mesh_pattern_move_to(p, oi.X, oi.Y);
          cairo_mesh_pattern_line_to(p, oj.X, oj.Y);
          cairo_mesh_pattern_line_to(p, ij.X, ij.Y);
          cairo_mesh_pattern_line_to(p, ii.X, ii.Y);
          corner(0, outer.colors[i]), corner(1, outer.colors[j]), corner(2, inner.colors[j]), corner(3, inner.colors[i]);
          cairo_mesh_pattern_end_patch(p);
        }
      }
      // Inside the innermost ring: its colours fan in to the centre.
      if ((!rings.empty() && rings.back().scale > 0) || b.focusX > 0 || b.focusY > 0) {
        const Ring& last = rings.back();
        for (size_t i = 0; i < n; ++i) {
          const size_t j = (i + 1) % n;
          const GpPointF li = at(b.boundary[i], last.scale), lj = at(b.boundary[j], last.scale);
          cairo_mesh_pattern_begin_patch(p);
          cairo_mesh_pattern_move_to(p, c.X, c.Y);
          cairo_mesh_pattern_line_to(p, li.X, li.Y);
          cairo_mesh_pattern_line_to(p, lj.X, lj.Y);
          corner(0, last.colors[i]), corner(1, last.colors[i]), corner(2, last.colors[j]), corner(3, last.colors[i]);
          cairo_mesh_pattern_end_patch(p);
        }
      }
      setPatternTransform(p, b.transform);
      return p;
    }
  }
  return cairo_pattern_create_rgba(0, 0, 0, 1);
}

}  // namespace gdiplus_impl

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush) {
  if (!brush || !cloneBrush) return InvalidParameter;
  return newBrush(GpBrush(*brush), cloneBrush);
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return InvalidParameter;
  delete brush;
  return Ok;
}

GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type) {
  if (!brush || !type) return InvalidParameter;
  *type = brush->type;
  return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  GpBrush b;
  b.type = BrushTypeSolidColor;
  b.color = color;
  return newBrush(std::move(b), brush);
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
  if (!kind(brush, BrushTypeSolidColor)) return InvalidParameter;
  brush->color = color;
  return Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
  if (!kind(brush, BrushTypeSolidColor) || !color) return InvalidParameter;
  *color = brush->color;
  return Ok;
}

GpStatus GdipCreateHatchBrush(INT hatchstyle, ARGB forecol, ARGB backcol, GpHatch** brush) {
  if (hatchstyle < HatchStyleMin || hatchstyle > HatchStyleMax) return InvalidParameter;
  GpBrush b;
  b.type = BrushTypeHatchFill;
  b.hatchStyle = hatchstyle;
  b.color = forecol;
  b.backColor = backcol;
  return newBrush(std::move(b), brush);
}

GpStatus GdipGetHatchStyle(GpHatch* brush, INT* hatchstyle) {
  if (!kind(brush, BrushTypeHatchFill) || !hatchstyle) return InvalidParameter;
  *hatchstyle = brush->hatchStyle;
  return Ok;
}

GpStatus GdipGetHatchForegroundColor(GpHatch* brush, ARGB* forecol) {
  if (!kind(brush, BrushTypeHatchFill) || !forecol) return InvalidParameter;
  *forecol = brush->color;
  return Ok;
}

GpStatus GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backcol) {
  if (!kind(brush, BrushTypeHatchFill) || !backcol) return InvalidParameter;
  *backcol = brush->backColor;
  return Ok;
}

namespace {

GpStatus makeTexture(GpImage* image, GpWrapMode wrap, double x, double y, double w, double h, bool area, GpTexture** out) {
  if (!image || !out || !validWrap(wrap) || !image->surface) return InvalidParameter;
  cairo_surface_t* src = image->surface;
  const int iw = cairo_image_surface_get_width(src), ih = cairo_image_surface_get_height(src);
  if (!area) x = 0, y = 0, w = iw, h = ih;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y), cw = static_cast<int>(w), ch = static_cast<int>(h);
  if (x0 < 0 || y0 < 0 || cw <= 0 || ch <= 0 || x0 + cw > iw || y0 + ch > ih) return OutOfMemory;
  auto img = std::make_shared<GpImage>();
  img->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
  img->frames.push_back(img->surface);
  cairo_t* cr = cairo_create(img->surface);
  cairo_set_source_surface(cr, src, -x0, -y0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  GpBrush b;
  b.type = BrushTypeTextureFill;
  b.image = std::move(img);
  b.wrapMode = wrap;
  return newBrush(std::move(b), out);
}

}  // namespace

GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrapmode, GpTexture** texture) {
  return makeTexture(image, wrapmode, 0, 0, 0, 0, false, texture);
}
GpStatus GdipCreateTexture2(GpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height, GpTexture** texture) {
  return makeTexture(image, wrapmode, x, y, width, height, true, texture);
}
GpStatus GdipCreateTextureIA(GpImage* image, GpImageAttributes* attributes, REAL x, REAL y, REAL width, REAL height,
                             GpTexture** texture) {
  return makeTexture(image, attributes ? attributes->wrapMode : WrapModeTile, x, y, width, height, true, texture);
}
GpStatus GdipCreateTexture2I(GpImage* image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height, GpTexture** texture) {
  return makeTexture(image, wrapmode, x, y, width, height, true, texture);
}
GpStatus GdipCreateTextureIAI(GpImage* image, GpImageAttributes* attributes, INT x, INT y, INT width, INT height,
                              GpTexture** texture) {
  return GdipCreateTextureIA(image, attributes, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                             static_cast<REAL>(height), texture);
}

// Transform functions shared by textures, line gradients and path gradients.
namespace {

GpStatus getTransform(GpBrush* b, GpBrushType t, GpMatrix* m) {
  if (!kind(b, t) || !m) return InvalidParameter;
  m->m = b->transform;
  return Ok;
}
GpStatus setTransform(GpBrush* b, GpBrushType t, const GpMatrix* m) {
  if (!kind(b, t) || !m) return InvalidParameter;
  b->transform = m->m;
  return Ok;
}
GpStatus resetTransform(GpBrush* b, GpBrushType t) {
  if (!kind(b, t)) return InvalidParameter;
  b->transform = Matrix{};
  return Ok;
}
GpStatus combineTransform(GpBrush* b, GpBrushType t, const Matrix& op, GpMatrixOrder order) {
  if (!kind(b, t) || !validOrder(order)) return InvalidParameter;
  b->transform.combine(op, order);
  return Ok;
}
Matrix rotation(REAL angle) {
  const double a = angle * M_PI / 180.0;
  return {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
}

}  // namespace

GpStatus GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix) { return getTransform(brush, BrushTypeTextureFill, matrix); }
GpStatus GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix) { return setTransform(brush, BrushTypeTextureFill, matrix); }
GpStatus GdipResetTextureTransform(GpTexture* brush) { return resetTransform(brush, BrushTypeTextureFill); }
GpStatus GdipMultiplyTextureTransform(GpTexture* brush, const GpMatrix* matrix, GpMatrixOrder order) {
  if (!matrix) return InvalidParameter;
  return combineTransform(brush, BrushTypeTextureFill, matrix->m, order);
}
GpStatus GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeTextureFill, {1, 0, 0, 1, dx, dy}, order);
}
GpStatus GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeTextureFill, {sx, 0, 0, sy, 0, 0}, order);
}
GpStatus GdipRotateTextureTransform(GpTexture* brush, REAL angle, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeTextureFill, rotation(angle), order);
}
GpStatus GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapmode) {
  if (!kind(brush, BrushTypeTextureFill) || !validWrap(wrapmode)) return InvalidParameter;
  brush->wrapMode = wrapmode;
  return Ok;
}
GpStatus GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapmode) {
  if (!kind(brush, BrushTypeTextureFill) || !wrapmode) return InvalidParameter;
  *wrapmode = brush->wrapMode;
  return Ok;
}

GpStatus GdipGetTextureImage(GpTexture* brush, GpImage** image) {
  if (!kind(brush, BrushTypeTextureFill) || !image || !brush->image) return InvalidParameter;
  // The caller owns a copy; the brush keeps its own.
  return GdipCloneImage(brush->image.get(), image);
}

// Linear gradients.

namespace {

GpStatus makeLine(GpPointF p1, GpPointF p2, GpRectF rect, ARGB c1, ARGB c2, GpWrapMode wrap, GpLineGradient** out) {
  if (!out || !validWrap(wrap) || wrap == WrapModeClamp) return InvalidParameter;
  GpBrush b;
  b.type = BrushTypeLinearGradient;
  b.start = p1;
  b.end = p2;
  b.rect = rect;
  b.colors[0] = c1;
  b.colors[1] = c2;
  b.wrapMode = wrap;
  return newBrush(std::move(b), out);
}

GpStatus lineFromAngle(const GpRectF& r, ARGB c1, ARGB c2, double angle, bool scalable, GpWrapMode wrap, GpLineGradient** out) {
  if (r.Width == 0 || r.Height == 0) return OutOfMemory;
  double a = angle * M_PI / 180.0;
  if (scalable) {
    // The angle is measured in the rectangle's own proportions.
    a = std::atan2(std::sin(a) * r.Height, std::cos(a) * r.Width);
  }
  const double dx = std::cos(a), dy = std::sin(a);
  const double half = (std::fabs(r.Width * dx) + std::fabs(r.Height * dy)) / 2;
  const double cx = r.X + r.Width / 2.0, cy = r.Y + r.Height / 2.0;
  return makeLine({static_cast<REAL>(cx - dx * half), static_cast<REAL>(cy - dy * half)},
                  {static_cast<REAL>(cx + dx * half), static_cast<REAL>(cy + dy * half)}, r, c1, c2, wrap, out);
}

}  // namespace

GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2, GpWrapMode wrapMode,
                             GpLineGradient** lineGradient) {
  if (!point1 || !point2) return InvalidParameter;
  if (point1->X == point2->X && point1->Y == point2->Y) return OutOfMemory;
  GpRectF rect{std::min(point1->X, point2->X), std::min(point1->Y, point2->Y), std::fabs(point2->X - point1->X),
               std::fabs(point2->Y - point1->Y)};
  return makeLine(*point1, *point2, rect, color1, color2, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2, GpWrapMode wrapMode,
                              GpLineGradient** lineGradient) {
  if (!point1 || !point2) return InvalidParameter;
  GpPointF a{static_cast<REAL>(point1->X), static_cast<REAL>(point1->Y)}, b{static_cast<REAL>(point2->X), static_cast<REAL>(point2->Y)};
  return GdipCreateLineBrush(&a, &b, color1, color2, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                     GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect || mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) return InvalidParameter;
  const GpRectF r = *rect;
  if (r.Width == 0 || r.Height == 0) return OutOfMemory;
  switch (mode) {
    case LinearGradientModeHorizontal:
      return makeLine({r.X, r.Y}, {r.X + r.Width, r.Y}, r, color1, color2, wrapMode, lineGradient);
    case LinearGradientModeVertical:
      return makeLine({r.X, r.Y}, {r.X, r.Y + r.Height}, r, color1, color2, wrapMode, lineGradient);
    case LinearGradientModeForwardDiagonal:
      return lineFromAngle(r, color1, color2, 45, true, wrapMode, lineGradient);
    default:
      return lineFromAngle(r, color1, color2, 135, true, wrapMode, lineGradient);
  }
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                      GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect) return InvalidParameter;
  GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width), static_cast<REAL>(rect->Height)};
  return GdipCreateLineBrushFromRect(&r, color1, color2, mode, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
                                              GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect) return InvalidParameter;
  return lineFromAngle(*rect, color1, color2, angle, isAngleScalable, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
                                               GpWrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect) return InvalidParameter;
  GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width), static_cast<REAL>(rect->Height)};
  return lineFromAngle(r, color1, color2, angle, isAngleScalable, wrapMode, lineGradient);
}

GpStatus GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2) {
  if (!kind(brush, BrushTypeLinearGradient)) return InvalidParameter;
  brush->colors[0] = color1;
  brush->colors[1] = color2;
  return Ok;
}

GpStatus GdipGetLineColors(GpLineGradient* brush, ARGB* colors) {
  if (!kind(brush, BrushTypeLinearGradient) || !colors) return InvalidParameter;
  colors[0] = brush->colors[0];
  colors[1] = brush->colors[1];
  return Ok;
}

GpStatus GdipGetLineRect(GpLineGradient* brush, GpRectF* rect) {
  if (!kind(brush, BrushTypeLinearGradient) || !rect) return InvalidParameter;
  *rect = brush->rect;
  return Ok;
}

GpStatus GdipGetLineRectI(GpLineGradient* brush, GpRect* rect) {
  if (!kind(brush, BrushTypeLinearGradient) || !rect) return InvalidParameter;
  *rect = {static_cast<INT>(std::lround(brush->rect.X)), static_cast<INT>(std::lround(brush->rect.Y)),
           static_cast<INT>(std::lround(brush->rect.Width)), static_cast<INT>(std::lround(brush->rect.Height))};
  return Ok;
}

GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection) {
  if (!kind(brush, BrushTypeLinearGradient)) return InvalidParameter;
  brush->gammaCorrection = useGammaCorrection;
  return Ok;
}

GpStatus GdipGetLineGammaCorrection(GpLineGradient* brush, BOOL* useGammaCorrection) {
  if (!kind(brush, BrushTypeLinearGradient) || !useGammaCorrection) return InvalidParameter;
  *useGammaCorrection = brush->gammaCorrection;
  return Ok;
}

namespace {

GpStatus blendCount(GpBrush* b, GpBrushType t, INT* count) {
  if (!kind(b, t) || !count) return InvalidParameter;
  *count = b->blendFactors.empty() ? 1 : static_cast<INT>(b->blendFactors.size());
  return Ok;
}

GpStatus getBlend(GpBrush* b, GpBrushType t, REAL* blend, REAL* positions, INT count) {
  if (!kind(b, t) || !blend || !positions || count <= 0) return InvalidParameter;
  if (b->blendFactors.empty()) {
    blend[0] = 1;
    positions[0] = 0;
    return Ok;
  }
  if (count < static_cast<INT>(b->blendFactors.size())) return InsufficientBuffer;
  std::copy(b->blendFactors.begin(), b->blendFactors.end(), blend);
  std::copy(b->blendPositions.begin(), b->blendPositions.end(), positions);
  return Ok;
}

GpStatus setBlend(GpBrush* b, GpBrushType t, const REAL* blend, const REAL* positions, INT count) {
  if (!kind(b, t) || !blend || !positions || count <= 0) return InvalidParameter;
  if (count >= 2 && (positions[0] != 0 || positions[count - 1] != 1)) return InvalidParameter;
  setBlendArrays(b, blend, positions, count);
  return Ok;
}

GpStatus presetCount(GpBrush* b, GpBrushType t, INT* count) {
  if (!kind(b, t) || !count) return InvalidParameter;
  *count = static_cast<INT>(b->presetColors.size());
  return Ok;
}

GpStatus getPreset(GpBrush* b, GpBrushType t, ARGB* blend, REAL* positions, INT count) {
  if (!kind(b, t) || !blend || !positions || count < 2) return InvalidParameter;
  if (b->presetColors.empty()) return GenericError;
  if (count < static_cast<INT>(b->presetColors.size())) return InvalidParameter;
  std::copy(b->presetColors.begin(), b->presetColors.end(), blend);
  std::copy(b->presetPositions.begin(), b->presetPositions.end(), positions);
  return Ok;
}

GpStatus setPreset(GpBrush* b, GpBrushType t, const ARGB* blend, const REAL* positions, INT count) {
  if (!kind(b, t) || !blend || !positions || count < 2) return InvalidParameter;
  if (positions[0] != 0 || positions[count - 1] != 1) return InvalidParameter;
  b->presetColors.assign(blend, blend + count);
  b->presetPositions.assign(positions, positions + count);
  b->blendFactors.clear();
  b->blendPositions.clear();
  return Ok;
}

}  // namespace

GpStatus GdipGetLineBlendCount(GpLineGradient* brush, INT* count) { return blendCount(brush, BrushTypeLinearGradient, count); }
GpStatus GdipGetLineBlend(GpLineGradient* brush, REAL* blend, REAL* positions, INT count) {
  return getBlend(brush, BrushTypeLinearGradient, blend, positions, count);
}
GpStatus GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count) {
  return setBlend(brush, BrushTypeLinearGradient, blend, positions, count);
}
GpStatus GdipGetLinePresetBlendCount(GpLineGradient* brush, INT* count) { return presetCount(brush, BrushTypeLinearGradient, count); }
GpStatus GdipGetLinePresetBlend(GpLineGradient* brush, ARGB* blend, REAL* positions, INT count) {
  return getPreset(brush, BrushTypeLinearGradient, blend, positions, count);
}
GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count) {
  return setPreset(brush, BrushTypeLinearGradient, blend, positions, count);
}
GpStatus GdipSetLineSigmaBlend(GpLineGradient* brush, REAL focus, REAL scale) {
  if (!kind(brush, BrushTypeLinearGradient) || focus < 0 || focus > 1 || scale < 0 || scale > 1) return InvalidParameter;
  makeShapeBlend(brush, focus, scale, true);
  return Ok;
}
GpStatus GdipSetLineLinearBlend(GpLineGradient* brush, REAL focus, REAL scale) {
  if (!kind(brush, BrushTypeLinearGradient) || focus < 0 || focus > 1 || scale < 0 || scale > 1) return InvalidParameter;
  makeShapeBlend(brush, focus, scale, false);
  return Ok;
}
GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapmode) {
  if (!kind(brush, BrushTypeLinearGradient) || !validWrap(wrapmode)) return InvalidParameter;
  if (wrapmode != WrapModeClamp) brush->wrapMode = wrapmode;
  return Ok;
}
GpStatus GdipGetLineWrapMode(GpLineGradient* brush, GpWrapMode* wrapmode) {
  if (!kind(brush, BrushTypeLinearGradient) || !wrapmode) return InvalidParameter;
  *wrapmode = brush->wrapMode;
  return Ok;
}
GpStatus GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix) { return getTransform(brush, BrushTypeLinearGradient, matrix); }
GpStatus GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix) {
  return setTransform(brush, BrushTypeLinearGradient, matrix);
}
GpStatus GdipResetLineTransform(GpLineGradient* brush) { return resetTransform(brush, BrushTypeLinearGradient); }
GpStatus GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, GpMatrixOrder order) {
  if (!matrix) return kind(brush, BrushTypeLinearGradient) ? Ok : InvalidParameter;
  return combineTransform(brush, BrushTypeLinearGradient, matrix->m, order);
}
GpStatus GdipTranslateLineTransform(GpLineGradient* brush, REAL dx, REAL dy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeLinearGradient, {1, 0, 0, 1, dx, dy}, order);
}
GpStatus GdipScaleLineTransform(GpLineGradient* brush, REAL sx, REAL sy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeLinearGradient, {sx, 0, 0, sy, 0, 0}, order);
}
GpStatus GdipRotateLineTransform(GpLineGradient* brush, REAL angle, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypeLinearGradient, rotation(angle), order);
}

// Path gradients.

namespace {

GpStatus makePathGradient(const GpPath& path, GpWrapMode wrap, GpPathGradient** out) {
  if (!out) return InvalidParameter;
  GpPath flat = path;
  flattenPath(flat, nullptr, 0.25f);
  if (flat.points.size() < 2) return OutOfMemory;
  GpBrush b;
  b.type = BrushTypePathGradient;
  b.boundary = flat.points;
  b.boundaryTypes = flat.types;
  b.wrapMode = wrap;
  double sx = 0, sy = 0;
  for (const auto& p : path.points) sx += p.X, sy += p.Y;
  b.centerPoint = {static_cast<REAL>(sx / path.points.size()), static_cast<REAL>(sy / path.points.size())};
  b.surroundColors = {0xFFFFFFFF};
  RectD r = pathBounds(path);
  b.rect = {static_cast<REAL>(r.x0), static_cast<REAL>(r.y0), static_cast<REAL>(r.x1 - r.x0), static_cast<REAL>(r.y1 - r.y0)};
  return newBrush(std::move(b), out);
}

}  // namespace

GpStatus GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode, GpPathGradient** polyGradient) {
  if (!points || count < 2 || !validWrap(wrapMode)) return points ? OutOfMemory : InvalidParameter;
  GpPath path;
  GdipAddPathLine2(&path, points, count);
  return makePathGradient(path, wrapMode, polyGradient);
}

GpStatus GdipCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode, GpPathGradient** polyGradient) {
  if (!points || count < 2) return points ? OutOfMemory : InvalidParameter;
  std::vector<GpPointF> pts(count);
  for (INT i = 0; i < count; ++i) pts[i] = {static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)};
  return GdipCreatePathGradient(pts.data(), count, wrapMode, polyGradient);
}

GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient) {
  if (!path) return InvalidParameter;
  return makePathGradient(*path, WrapModeClamp, polyGradient);
}

GpStatus GdipGetPathGradientCenterColor(GpPathGradient* brush, ARGB* colors) {
  if (!kind(brush, BrushTypePathGradient) || !colors) return InvalidParameter;
  *colors = brush->centerColor;
  return Ok;
}

GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colors) {
  if (!kind(brush, BrushTypePathGradient)) return InvalidParameter;
  brush->centerColor = colors;
  return Ok;
}

GpStatus GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* brush, ARGB* color, INT* count) {
  if (!kind(brush, BrushTypePathGradient) || !color || !count) return InvalidParameter;
  const INT n = static_cast<INT>(brush->surroundColors.size());
  if (*count < n) return InsufficientBuffer;
  std::copy(brush->surroundColors.begin(), brush->surroundColors.end(), color);
  *count = n;
  return Ok;
}

GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* color, INT* count) {
  if (!kind(brush, BrushTypePathGradient) || !color || !count || *count <= 0 ||
      *count > static_cast<INT>(brush->boundary.size()))
    return InvalidParameter;
  brush->surroundColors.assign(color, color + *count);
  // Trailing equal colours collapse, as a single colour stands for all.
  while (brush->surroundColors.size() > 1 &&
         brush->surroundColors.back() == brush->surroundColors[brush->surroundColors.size() - 2])
    brush->surroundColors.pop_back();
  return Ok;
}

GpStatus GdipGetPathGradientPath(GpPathGradient* brush, GpPath* path) {
  if (!kind(brush, BrushTypePathGradient) || !path) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipSetPathGradientPath(GpPathGradient* brush, const GpPath* path) {
  if (!kind(brush, BrushTypePathGradient) || !path) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, GpPointF* points) {
  if (!kind(brush, BrushTypePathGradient) || !points) return InvalidParameter;
  *points = brush->centerPoint;
  return Ok;
}
GpStatus GdipGetPathGradientCenterPointI(GpPathGradient* brush, GpPoint* points) {
  if (!kind(brush, BrushTypePathGradient) || !points) return InvalidParameter;
  *points = {static_cast<INT>(std::lround(brush->centerPoint.X)), static_cast<INT>(std::lround(brush->centerPoint.Y))};
  return Ok;
}
GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* points) {
  if (!kind(brush, BrushTypePathGradient) || !points) return InvalidParameter;
  brush->centerPoint = *points;
  return Ok;
}
GpStatus GdipSetPathGradientCenterPointI(GpPathGradient* brush, const GpPoint* points) {
  if (!points) return InvalidParameter;
  GpPointF p{static_cast<REAL>(points->X), static_cast<REAL>(points->Y)};
  return GdipSetPathGradientCenterPoint(brush, &p);
}
GpStatus GdipGetPathGradientRect(GpPathGradient* brush, GpRectF* rect) {
  if (!kind(brush, BrushTypePathGradient) || !rect) return InvalidParameter;
  *rect = brush->rect;
  return Ok;
}
GpStatus GdipGetPathGradientRectI(GpPathGradient* brush, GpRect* rect) {
  if (!kind(brush, BrushTypePathGradient) || !rect) return InvalidParameter;
  *rect = {static_cast<INT>(std::lround(brush->rect.X)), static_cast<INT>(std::lround(brush->rect.Y)),
           static_cast<INT>(std::lround(brush->rect.Width)), static_cast<INT>(std::lround(brush->rect.Height))};
  return Ok;
}
GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count) {
  if (!kind(brush, BrushTypePathGradient) || !count) return InvalidParameter;
  *count = static_cast<INT>(brush->boundary.size());
  return Ok;
}
GpStatus GdipGetPathGradientSurroundColorCount(GpPathGradient* brush, INT* count) {
  if (!kind(brush, BrushTypePathGradient) || !count) return InvalidParameter;
  *count = static_cast<INT>(brush->surroundColors.size());
  return Ok;
}
GpStatus GdipSetPathGradientGammaCorrection(GpPathGradient* brush, BOOL useGammaCorrection) {
  if (!kind(brush, BrushTypePathGradient)) return InvalidParameter;
  brush->gammaCorrection = useGammaCorrection;
  return Ok;
}
GpStatus GdipGetPathGradientGammaCorrection(GpPathGradient* brush, BOOL* useGammaCorrection) {
  if (!kind(brush, BrushTypePathGradient) || !useGammaCorrection) return InvalidParameter;
  *useGammaCorrection = brush->gammaCorrection;
  return Ok;
}
GpStatus GdipGetPathGradientBlendCount(GpPathGradient* brush, INT* count) { return blendCount(brush, BrushTypePathGradient, count); }
GpStatus GdipGetPathGradientBlend(GpPathGradient* brush, REAL* blend, REAL* positions, INT count) {
  return getBlend(brush, BrushTypePathGradient, blend, positions, count);
}
GpStatus GdipSetPathGradientBlend(GpPathGradient* brush, const REAL* blend, const REAL* positions, INT count) {
  return setBlend(brush, BrushTypePathGradient, blend, positions, count);
}
GpStatus GdipGetPathGradientPresetBlendCount(GpPathGradient* brush, INT* count) {
  return presetCount(brush, BrushTypePathGradient, count);
}
GpStatus GdipGetPathGradientPresetBlend(GpPathGradient* brush, ARGB* blend, REAL* positions, INT count) {
  return getPreset(brush, BrushTypePathGradient, blend, positions, count);
}
GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend, const REAL* positions, INT count) {
  return setPreset(brush, BrushTypePathGradient, blend, positions, count);
}
GpStatus GdipSetPathGradientSigmaBlend(GpPathGradient* brush, REAL focus, REAL scale) {
  if (!kind(brush, BrushTypePathGradient) || focus < 0 || focus > 1 || scale < 0 || scale > 1) return InvalidParameter;
  makeShapeBlend(brush, focus, scale, true);
  return Ok;
}
GpStatus GdipSetPathGradientLinearBlend(GpPathGradient* brush, REAL focus, REAL scale) {
  if (!kind(brush, BrushTypePathGradient) || focus < 0 || focus > 1 || scale < 0 || scale > 1) return InvalidParameter;
  makeShapeBlend(brush, focus, scale, false);
  return Ok;
}
GpStatus GdipGetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode* wrapmode) {
  if (!kind(brush, BrushTypePathGradient) || !wrapmode) return InvalidParameter;
  *wrapmode = brush->wrapMode;
  return Ok;
}
GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode wrapmode) {
  if (!kind(brush, BrushTypePathGradient) || !validWrap(wrapmode)) return InvalidParameter;
  brush->wrapMode = wrapmode;
  return Ok;
}
GpStatus GdipGetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix) {
  return getTransform(brush, BrushTypePathGradient, matrix);
}
GpStatus GdipSetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix) {
  return setTransform(brush, BrushTypePathGradient, matrix);
}
GpStatus GdipResetPathGradientTransform(GpPathGradient* brush) { return resetTransform(brush, BrushTypePathGradient); }
GpStatus GdipMultiplyPathGradientTransform(GpPathGradient* brush, const GpMatrix* matrix, GpMatrixOrder order) {
  if (!matrix) return InvalidParameter;
  return combineTransform(brush, BrushTypePathGradient, matrix->m, order);
}
GpStatus GdipTranslatePathGradientTransform(GpPathGradient* brush, REAL dx, REAL dy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypePathGradient, {1, 0, 0, 1, dx, dy}, order);
}
GpStatus GdipScalePathGradientTransform(GpPathGradient* brush, REAL sx, REAL sy, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypePathGradient, {sx, 0, 0, sy, 0, 0}, order);
}
GpStatus GdipRotatePathGradientTransform(GpPathGradient* brush, REAL angle, GpMatrixOrder order) {
  return combineTransform(brush, BrushTypePathGradient, rotation(angle), order);
}
GpStatus GdipGetPathGradientFocusScales(GpPathGradient* brush, REAL* xScale, REAL* yScale) {
  if (!kind(brush, BrushTypePathGradient) || !xScale || !yScale) return InvalidParameter;
  *xScale = brush->focusX;
  *yScale = brush->focusY;
  return Ok;
}
GpStatus GdipSetPathGradientFocusScales(GpPathGradient* brush, REAL xScale, REAL yScale) {
  if (!kind(brush, BrushTypePathGradient)) return InvalidParameter;
  brush->focusX = xScale;
  brush->focusY = yScale;
  return Ok;
}
