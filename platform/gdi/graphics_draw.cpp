// Drawing with pens and filling with brushes on a graphics. Every shape
// becomes a path; the path is stroked or filled through Cairo with the
// graphics' clip, smoothing and compositing.

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

using namespace gdiplus_impl;

namespace gdiplus_impl {

void beginDraw(GpGraphics& g) {
  cairo_t* cr = g.cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  if (g.state.clip) {
    if (regionIsIntersectionOnly(g.state.clip)) {
      // The clip covers whole device pixels, as the rasterised mask below
      // does: pixel (i, j) is inside when its square's centre is. Clipping
      // through the half-pixel shift of the drawing, smoothed, would leave
      // the first row and column of a clip rectangle half covered.
      cairo_matrix_t dm = g.surfaceFromDevice.toCairo();
      cairo_set_matrix(cr, &dm);
      if (!g.vector) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      clipCairoToRegion(cr, g.state.clip);
    } else {
      if (g.maskNode != g.state.clip) {
        if (g.mask) cairo_surface_destroy(g.mask);
        g.mask = regionMask(g.state.clip, std::max(g.deviceWidth, 1), std::max(g.deviceHeight, 1));
        g.maskNode = g.state.clip;
      }
      cairo_push_group(cr);
    }
  }
  const bool smooth = g.state.smoothing == SmoothingModeAntiAlias || g.state.smoothing == SmoothingModeAntiAlias8x8;
  cairo_set_antialias(cr, smooth || g.vector ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr, g.state.compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_matrix_t wm = surfaceMatrix(g).toCairo();
  cairo_set_matrix(cr, &wm);
}

void endDraw(GpGraphics& g) {
  cairo_t* cr = g.cr;
  if (g.state.clip && !regionIsIntersectionOnly(g.state.clip)) {
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_matrix_t dm = g.surfaceFromDevice.toCairo();
    cairo_set_matrix(cr, &dm);
    cairo_mask_surface(cr, g.mask, 0, 0);
  }
  cairo_restore(cr);
}

void setBrushSource(GpGraphics& g, const GpBrush& brush) {
  cairo_pattern_t* p = brushPattern(brush);
  if (brush.type == BrushTypeHatchFill) {
    // Hatches stay aligned to device pixels from the rendering origin.
    Matrix m = deviceMatrix(g);
    const Matrix ds = deviceToSurface(g);
    const double off = g.surfaceFromDevice.m11 != 0 ? ds.dx / g.surfaceFromDevice.m11 : 0;
    m.dx += off - g.state.originX;
    m.dy += off - g.state.originY;
    cairo_matrix_t cm = m.toCairo();
    cairo_pattern_set_matrix(p, &cm);
  } else if (brush.type == BrushTypeTextureFill) {
    // A texture whose texels land one to one on device pixels takes them
    // exactly, as an unscaled image copy does; blending neighbours at a half
    // texel offset would turn a pattern of dots into a grey row.
    cairo_matrix_t toPattern, toDevice;
    cairo_pattern_get_matrix(p, &toPattern);
    cairo_get_matrix(g.cr, &toDevice);
    if (cairo_matrix_invert(&toPattern) == CAIRO_STATUS_SUCCESS) {
      cairo_matrix_t texelToDevice;
      cairo_matrix_multiply(&texelToDevice, &toPattern, &toDevice);
      const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
      if (near(std::fabs(texelToDevice.xx), 1) && near(std::fabs(texelToDevice.yy), 1) && near(texelToDevice.xy, 0) &&
          near(texelToDevice.yx, 0))
        cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    }
  }
  cairo_set_source(g.cr, p);
  cairo_pattern_destroy(p);
}

namespace {

cairo_line_cap_t capOf(GpLineCap c) {
  switch (c) {
    case LineCapSquare:
    case LineCapSquareAnchor: return CAIRO_LINE_CAP_SQUARE;
    case LineCapRound:
    case LineCapRoundAnchor: return CAIRO_LINE_CAP_ROUND;
    default: return CAIRO_LINE_CAP_BUTT;
  }
}

bool pathIsClosed(const GpPath& path) {
  return !path.types.empty() && std::all_of(path.types.begin(), path.types.end(), [&](BYTE) { return true; }) &&
         (path.types.back() & PathPointTypeCloseSubpath);
}

// Anchor and custom caps drawn as filled shapes at the open ends of figures.
void drawEndCaps(GpGraphics& g, const GpPen& pen, const GpPath& path, double width) {
  auto capShape = [&](GpLineCap cap, const GpCustomLineCap* custom, GpPointF at, GpPointF from) {
    const double dx = at.X - from.X, dy = at.Y - from.Y, len = std::hypot(dx, dy);
    if (len < 1e-9) return;
    const double ux = dx / len, uy = dy / len;
    cairo_t* cr = g.cr;
    if (custom) {
      const GpPath* shape = custom->fillPath ? custom->fillPath.get() : custom->strokePath.get();
      if (!shape) return;
      cairo_save(cr);
      cairo_translate(cr, at.X, at.Y);
      // Cap coordinates: y along the line, x across it, in pen widths.
      cairo_matrix_t m;
      const double s = width * custom->widthScale;
      cairo_matrix_init(&m, -uy * s, ux * s, ux * s, uy * s, 0, 0);
      cairo_transform(cr, &m);
      addPathToCairo(cr, *shape);
      cairo_restore(cr);
      if (custom->fillPath) cairo_fill(cr);
      else {
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
      }
      return;
    }
    const double r = width;  // anchors are twice the pen width across
    switch (cap) {
      case LineCapRoundAnchor:
        cairo_new_sub_path(cr);
        cairo_arc(cr, at.X, at.Y, r, 0, 2 * M_PI);
        break;
      case LineCapSquareAnchor:
        cairo_move_to(cr, at.X + (ux - uy) * r, at.Y + (uy + ux) * r);
        cairo_line_to(cr, at.X + (ux + uy) * r, at.Y + (uy - ux) * r);
        cairo_line_to(cr, at.X + (-ux + uy) * r, at.Y + (-uy - ux) * r);
        cairo_line_to(cr, at.X + (-ux - uy) * r, at.Y + (-uy + ux) * r);
        cairo_close_path(cr);
        break;
      case LineCapDiamondAnchor:
        cairo_move_to(cr, at.X + ux * r, at.Y + uy * r);
        cairo_line_to(cr, at.X - uy * r, at.Y + ux * r);
        cairo_line_to(cr, at.X - ux * r, at.Y - uy * r);
        cairo_line_to(cr, at.X + uy * r, at.Y - ux * r);
        cairo_close_path(cr);
        break;
      case LineCapArrowAnchor:
        cairo_move_to(cr, at.X + ux * r, at.Y + uy * r);
        cairo_line_to(cr, at.X - ux * r - uy * r, at.Y - uy * r + ux * r);
        cairo_line_to(cr, at.X - ux * r + uy * r, at.Y - uy * r - ux * r);
        cairo_close_path(cr);
        break;
      case LineCapTriangle:
        cairo_move_to(cr, at.X + ux * width / 2, at.Y + uy * width / 2);
        cairo_line_to(cr, at.X - uy * width / 2, at.Y + ux * width / 2);
        cairo_line_to(cr, at.X + uy * width / 2, at.Y - ux * width / 2);
        cairo_close_path(cr);
        break;
      default:
        return;
    }
    cairo_fill(cr);
  };
  GpPath flat = path;
  flattenPath(flat, nullptr, 0.25f);
  const size_t n = flat.points.size();
  size_t start = 0;
  while (start < n) {
    size_t end = start + 1;
    while (end < n && (flat.types[end] & PathPointTypePathTypeMask) != PathPointTypeStart) ++end;
    const bool closed = flat.types[end - 1] & PathPointTypeCloseSubpath;
    if (!closed && end - start >= 2) {
      capShape(pen.startCap, pen.customStart.get(), flat.points[start], flat.points[start + 1]);
      capShape(pen.endCap, pen.customEnd.get(), flat.points[end - 1], flat.points[end - 2]);
    }
    start = end;
  }
}

bool needsCapShapes(const GpPen& pen) {
  auto special = [](GpLineCap c) { return c == LineCapTriangle || (c >= LineCapSquareAnchor && c <= LineCapArrowAnchor); };
  return special(pen.startCap) || special(pen.endCap) || pen.customStart || pen.customEnd;
}

}  // namespace

GpStatus strokePath(GpGraphics& g, const GpPen& pen, const GpPath& path) {
  if (path.points.empty()) return Ok;
  beginDraw(g);
  cairo_t* cr = g.cr;
  cairo_new_path(cr);
  addPathToCairo(cr, path);
  // Pen width is in world units and follows the world transform; anything
  // thinner than a device pixel draws one pixel wide.
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  const Matrix dev = deviceMatrix(g);
  const double devScale = std::sqrt(std::fabs(dev.m11 * dev.m22 - dev.m12 * dev.m21));
  double width = pen.width;
  if (!pen.transform.isIdentity()) {
    cairo_matrix_t pt = pen.transform.toCairo();
    cairo_transform(cr, &pt);
  }
  const double minWidth = devScale > 0 ? 1.0 / devScale : 1.0;
  if (width * devScale < 1.0) width = minWidth;
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, capOf(pen.startCap != LineCapFlat ? pen.startCap : pen.endCap));
  switch (pen.lineJoin) {
    case LineJoinBevel: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
    case LineJoinRound: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    default:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      cairo_set_miter_limit(cr, pen.miterLimit);
      break;
  }
  if (pen.dashStyle != DashStyleSolid && !pen.dashes.empty()) {
    std::vector<double> d;
    for (REAL v : pen.dashes) d.push_back(v * width);
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), pen.dashOffset * width);
    if (pen.dashCap == DashCapRound) cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  if (pen.brush) setBrushSource(g, *pen.brush);
  if (pen.alignment == PenAlignmentInset && pathIsClosed(path)) {
    // Inset pens stay inside the shape: twice the width, clipped to it.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_width(cr, width * 2);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else if (pen.compound.size() >= 2) {
    // Compound lines: each band [a, b] across the pen is the ring between two
    // strokes centred on the line, so bands mirror around the centre line
    // (compound arrays are symmetric in practice: double and triple lines).
    cairo_path_t* outline = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_push_group(cr);
    for (size_t i = 0; i + 1 < pen.compound.size(); i += 2) {
      const double a = pen.compound[i] - 0.5, b = pen.compound[i + 1] - 0.5;
      const bool straddles = a <= 0 && b >= 0;
      const double outer = std::max(std::fabs(a), std::fabs(b)) * 2 * width;
      const double inner = straddles ? 0 : std::min(std::fabs(a), std::fabs(b)) * 2 * width;
      cairo_push_group(cr);
      cairo_append_path(cr, outline);
      cairo_set_line_width(cr, std::max(outer, minWidth));
      cairo_set_source_rgba(cr, 0, 0, 0, 1);
      cairo_stroke(cr);
      if (inner > 0) {
        cairo_append_path(cr, outline);
        cairo_set_line_width(cr, inner);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      }
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
    }
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    if (pen.brush) setBrushSource(g, *pen.brush);
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_path_destroy(outline);
  } else {
    cairo_stroke(cr);
  }
  if (needsCapShapes(pen)) {
    cairo_set_matrix(cr, &ctm);
    drawEndCaps(g, pen, path, width);
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  endDraw(g);
  return ok ? Ok : GenericError;
}

GpStatus fillPath(GpGraphics& g, const GpBrush& brush, const GpPath& path) {
  if (path.points.empty()) return Ok;
  beginDraw(g);
  cairo_t* cr = g.cr;
  cairo_new_path(cr);
  addPathToCairo(cr, path);
  cairo_set_fill_rule(cr, path.fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  setBrushSource(g, brush);
  cairo_fill(cr);
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  endDraw(g);
  return ok ? Ok : GenericError;
}

}  // namespace gdiplus_impl

namespace {

constexpr INT kMaxPoints = 1 << 26;

std::vector<GpPointF> toFloat(const GpPoint* p, INT count) {
  std::vector<GpPointF> out(static_cast<size_t>(std::max(count, 0)));
  for (INT i = 0; i < count; ++i) out[i] = {static_cast<REAL>(p[i].X), static_cast<REAL>(p[i].Y)};
  return out;
}

GpStatus stroke(GpGraphics* g, GpPen* pen, const GpPath& path) {
  if (!g || !pen) return InvalidParameter;
  return strokePath(*g, *pen, path);
}

GpStatus fill(GpGraphics* g, GpBrush* brush, const GpPath& path) {
  if (!g || !brush) return InvalidParameter;
  return fillPath(*g, *brush, path);
}

bool badPoints(const void* pts, INT count, INT min) { return !pts || count < min || count > kMaxPoints; }

}  // namespace

GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  GpPath p;
  GdipAddPathLine(&p, x1, y1, x2, y2);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
  return GdipDrawLine(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  GpPath p;
  GdipAddPathLine2(&p, points, count);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawLines(graphics, pen, f.data(), count);
}

GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (width <= 0 || height <= 0) return InvalidParameter;
  GpPath p;
  GdipAddPathArc(&p, x, y, width, height, startAngle, sweepAngle);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return GdipDrawArc(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                     startAngle, sweepAngle);
}

GpStatus GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  GpPath p;
  GdipAddPathBezier(&p, x1, y1, x2, y2, x3, y3, x4, y4);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
  return GdipDrawBezier(graphics, pen, static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2),
                        static_cast<REAL>(x3), static_cast<REAL>(y3), static_cast<REAL>(x4), static_cast<REAL>(y4));
}

GpStatus GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  if (badPoints(points, count, 4)) return InvalidParameter;
  GpPath p;
  GpStatus s = GdipAddPathBeziers(&p, points, count);
  if (s != Ok) return s;
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (badPoints(points, count, 4)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawBeziers(graphics, pen, f.data(), count);
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  GpPath p;
  GdipAddPathRectangle(&p, x, y, width, height);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return GdipDrawRectangle(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                           static_cast<REAL>(height));
}

GpStatus GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, const GpRectF* rects, INT count) {
  if (!rects || count <= 0) return InvalidParameter;
  GpPath p;
  GdipAddPathRectangles(&p, rects, count);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawRectanglesI(GpGraphics* graphics, GpPen* pen, const GpRect* rects, INT count) {
  if (!rects || count <= 0) return InvalidParameter;
  GpPath p;
  GdipAddPathRectanglesI(&p, rects, count);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  GpPath p;
  GdipAddPathEllipse(&p, x, y, width, height);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
  return GdipDrawEllipse(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                         static_cast<REAL>(height));
}

GpStatus GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (width <= 0 || height <= 0) return InvalidParameter;
  GpPath p;
  GdipAddPathPie(&p, x, y, width, height, startAngle, sweepAngle);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return GdipDrawPie(graphics, pen, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                     startAngle, sweepAngle);
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  GpPath p;
  GdipAddPathLine2(&p, points, count);
  GdipClosePathFigure(&p);
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawPolygon(graphics, pen, f.data(), count);
}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  return stroke(graphics, pen, *path);
}

GpStatus GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  return GdipDrawCurve2(graphics, pen, points, count, 0.5f);
}

GpStatus GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  return GdipDrawCurve2I(graphics, pen, points, count, 0.5f);
}

GpStatus GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  return GdipDrawCurve3(graphics, pen, points, count, 0, count - 1, tension);
}

GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawCurve2(graphics, pen, f.data(), count, tension);
}

GpStatus GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, INT offset, INT numberOfSegments,
                        REAL tension) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  GpPath p;
  GpStatus s = GdipAddPathCurve3(&p, points, count, offset, numberOfSegments, tension);
  if (s != Ok) return s;
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, INT offset, INT numberOfSegments,
                         REAL tension) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawCurve3(graphics, pen, f.data(), count, offset, numberOfSegments, tension);
}

GpStatus GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count) {
  return GdipDrawClosedCurve2(graphics, pen, points, count, 0.5f);
}

GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count) {
  return GdipDrawClosedCurve2I(graphics, pen, points, count, 0.5f);
}

GpStatus GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension) {
  if (badPoints(points, count, 3)) return InvalidParameter;
  GpPath p;
  GpStatus s = GdipAddPathClosedCurve2(&p, points, count, tension);
  if (s != Ok) return s;
  return stroke(graphics, pen, p);
}

GpStatus GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension) {
  if (badPoints(points, count, 3)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipDrawClosedCurve2(graphics, pen, f.data(), count, tension);
}

// Filling.

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  GpPath p;
  GdipAddPathRectangle(&p, x, y, width, height);
  return fill(graphics, brush, p);
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return GdipFillRectangle(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                           static_cast<REAL>(height));
}

GpStatus GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const GpRectF* rects, INT count) {
  if (!rects || count <= 0) return InvalidParameter;
  GpPath p;
  p.fillMode = FillModeWinding;
  GdipAddPathRectangles(&p, rects, count);
  return fill(graphics, brush, p);
}

GpStatus GdipFillRectanglesI(GpGraphics* graphics, GpBrush* brush, const GpRect* rects, INT count) {
  if (!rects || count <= 0) return InvalidParameter;
  GpPath p;
  p.fillMode = FillModeWinding;
  GdipAddPathRectanglesI(&p, rects, count);
  return fill(graphics, brush, p);
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode) {
  if (badPoints(points, count, 2) || (fillMode != FillModeAlternate && fillMode != FillModeWinding)) return InvalidParameter;
  GpPath p;
  p.fillMode = fillMode;
  GdipAddPathLine2(&p, points, count);
  GdipClosePathFigure(&p);
  return fill(graphics, brush, p);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode) {
  if (badPoints(points, count, 2)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipFillPolygon(graphics, brush, f.data(), count, fillMode);
}

GpStatus GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count) {
  return GdipFillPolygon(graphics, brush, points, count, FillModeAlternate);
}

GpStatus GdipFillPolygon2I(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count) {
  return GdipFillPolygonI(graphics, brush, points, count, FillModeAlternate);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  GpPath p;
  GdipAddPathEllipse(&p, x, y, width, height);
  return fill(graphics, brush, p);
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  return GdipFillEllipse(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                         static_cast<REAL>(height));
}

GpStatus GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (width <= 0 || height <= 0) return InvalidParameter;
  GpPath p;
  GdipAddPathPie(&p, x, y, width, height, startAngle, sweepAngle);
  return fill(graphics, brush, p);
}

GpStatus GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle) {
  return GdipFillPie(graphics, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height),
                     startAngle, sweepAngle);
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
  if (!path) return InvalidParameter;
  return fill(graphics, brush, *path);
}

GpStatus GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count) {
  return GdipFillClosedCurve2(graphics, brush, points, count, 0.5f, FillModeAlternate);
}

GpStatus GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count) {
  return GdipFillClosedCurve2I(graphics, brush, points, count, 0.5f, FillModeAlternate);
}

GpStatus GdipFillClosedCurve2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, REAL tension,
                              GpFillMode fillMode) {
  if (badPoints(points, count, 3)) return InvalidParameter;
  GpPath p;
  p.fillMode = fillMode;
  GpStatus s = GdipAddPathClosedCurve2(&p, points, count, tension);
  if (s != Ok) return s;
  return fill(graphics, brush, p);
}

GpStatus GdipFillClosedCurve2I(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, REAL tension,
                               GpFillMode fillMode) {
  if (badPoints(points, count, 3)) return InvalidParameter;
  auto f = toFloat(points, count);
  return GdipFillClosedCurve2(graphics, brush, f.data(), count, tension, fillMode);
}

GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region) {
  if (!graphics || !brush || !region) return InvalidParameter;
  // The region in device pixels becomes a coverage mask for the brush.
  RegionNodePtr dev = transformRegion(region->root, deviceMatrix(*graphics));
  beginDraw(*graphics);
  cairo_t* cr = graphics->cr;
  setBrushSource(*graphics, *brush);
  cairo_surface_t* mask = regionMask(dev, std::max(graphics->deviceWidth, 1), std::max(graphics->deviceHeight, 1));
  cairo_pattern_t* source = cairo_get_source(cr);
  cairo_pattern_reference(source);
  cairo_matrix_t world;
  cairo_get_matrix(cr, &world);
  cairo_matrix_t dm = graphics->surfaceFromDevice.toCairo();
  cairo_set_matrix(cr, &dm);
  // The source was set in world space; keep its mapping after the switch.
  cairo_matrix_t pm;
  cairo_pattern_get_matrix(source, &pm);
  cairo_matrix_t inv = world;
  cairo_matrix_invert(&inv);
  cairo_matrix_t toDevice;
  cairo_matrix_multiply(&toDevice, &dm, &inv);
  cairo_matrix_t combined;
  cairo_matrix_multiply(&combined, &toDevice, &pm);
  cairo_pattern_set_matrix(source, &combined);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_pattern_destroy(source);
  cairo_surface_destroy(mask);
  endDraw(*graphics);
  return Ok;
}

GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
  if (!graphics) return InvalidParameter;
  beginDraw(*graphics);
  cairo_t* cr = graphics->cr;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setSourceArgb(cr, color);
  cairo_paint(cr);
  endDraw(*graphics);
  return Ok;
}
