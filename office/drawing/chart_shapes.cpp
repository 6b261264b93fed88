// Chart lines and shapes: an outline pen from a line style, a fill brush
// from a fill style over the shape's bounds, the fill drawn first.

#include <algorithm>
#include <cmath>
#include <vector>

#include "office/chart_drawing.h"
#include "office/drawing/chart_fills.h"
#include "office/drawing/draw_trace.h"
#include "office/drawing/pixel_unit.h"

namespace {

using qmx_chart::makeFillBrush;
using qmx_draw::trace;

constexpr ChartLineStyle kDefaultLine = {1, 0xFF000000u, 0, 0};
ChartFillStyle defaultFill() {
  ChartFillStyle f{};
  f.type = 1;
  f.color1 = 0xFF000000u;
  f.color2 = 0xFFFFFFFFu;
  return f;
}

class Pen {
 public:
  explicit Pen(const ChartLineStyle* style) {
    const ChartLineStyle& s = style ? *style : kDefaultLine;
    if (s.style == 0) return;
    const REAL width = static_cast<REAL>(s.width);
    if (s.style >= 1 && s.style <= 5) {
      QGpCreatePen1(s.color, width, UnitWorld, &m_pen);
      if (m_pen) QGpSetPenDashStyle(m_pen, static_cast<GpDashStyle>(s.style - 1));
      trace("chart-pen", {double(s.style), double(s.color), width, -1});
      return;
    }
    const int hatch = s.style == 6 ? 12 : s.style == 7 ? 14 : s.style == 8 ? 9 : 0;
    QGpBrush* brush = nullptr;
    QGpCreateHatchBrush(hatch, s.color, 0xFFFFFFFFu, &brush);
    QGpCreatePen2(brush, width, UnitWorld, &m_pen);
    if (brush) QGpDeleteBrush(brush);
    trace("chart-pen", {double(s.style), double(s.color), width, double(hatch)});
  }
  ~Pen() {
    if (m_pen) QGpDeletePen(m_pen);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  QGpPen* get() const { return m_pen; }

 private:
  QGpPen* m_pen = nullptr;
};

class Brush {
 public:
  Brush(QGpGraphics* g, const ChartFillStyle* fill, const GpRectF& box) {
    static const ChartFillStyle kDefault = defaultFill();
    m_brush = makeFillBrush(g, fill ? *fill : kDefault, box);
  }
  ~Brush() {
    if (m_brush) QGpDeleteBrush(m_brush);
  }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  QGpBrush* get() const { return m_brush; }

 private:
  QGpBrush* m_brush = nullptr;
};

class Path {
 public:
  Path() { QGpCreatePath(FillModeAlternate, &m_path); }
  ~Path() {
    if (m_path) QGpDeletePath(m_path);
  }
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  QGpPath* get() const { return m_path; }
  GpRectF bounds() const {
    GpRectF r{};
    if (m_path) QGpGetPathWorldBounds(m_path, &r, nullptr, nullptr);
    return r;
  }

 private:
  QGpPath* m_path = nullptr;
};

GpRectF normalised(const ChartRect& r) {
  return GpRectF{static_cast<REAL>(std::min(r.left, r.right)), static_cast<REAL>(std::min(r.top, r.bottom)),
                 std::fabs(static_cast<REAL>(r.right) - static_cast<REAL>(r.left)),
                 std::fabs(static_cast<REAL>(r.bottom) - static_cast<REAL>(r.top))};
}

// Fills then outlines a path; the answer is the last drawing call's.
HRESULT fillAndOutline(QGpGraphics* g, const Path& path, const ChartLineStyle* line, const ChartFillStyle* fill) {
  if (!path.get()) return E_OUTOFMEMORY;
  Brush brush(g, fill, path.bounds());
  Pen pen(line);
  GpStatus last = Ok;
  if (brush.get()) last = QGpFillPath(g, brush.get(), path.get());
  if (pen.get()) last = QGpDrawPath(g, pen.get(), path.get());
  return last == Ok ? S_OK : E_FAIL;
}

template <typename Draw>
HRESULT lines(QGpGraphics* g, const ChartLineStyle* line, Draw&& draw) {
  if (!g) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(g);
  Pen pen(line);
  if (pen.get()) draw(pen.get());
  return S_OK;
}

}  // namespace

HRESULT ChartDrawInit() { return S_OK; }

HRESULT ChartLine(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2, const ChartLineStyle* line) {
  return lines(graphics, line, [&](QGpPen* pen) { QGpDrawLineI(graphics, pen, x1, y1, x2, y2); });
}

HRESULT ChartPolyLine(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line) {
  if (count <= 0) return S_OK;
  if (!points) return E_INVALIDARG;
  return lines(graphics, line, [&](QGpPen* pen) { QGpDrawLinesI(graphics, pen, points, count); });
}

HRESULT ChartBezierCurve(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4,
                         const ChartLineStyle* line) {
  return lines(graphics, line, [&](QGpPen* pen) { QGpDrawBezierI(graphics, pen, x1, y1, x2, y2, x3, y3, x4, y4); });
}

HRESULT ChartPolyBezierCurve(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line) {
  if (count <= 0) return S_OK;
  if (!points) return E_INVALIDARG;
  return lines(graphics, line, [&](QGpPen* pen) { QGpDrawBeziersI(graphics, pen, points, count); });
}

HRESULT ChartPolyHoriLine(QGpGraphics* graphics, INT x, const INT* ys, INT count, INT length, const ChartLineStyle* line) {
  if (count <= 0) return S_OK;
  if (!ys) return E_INVALIDARG;
  return lines(graphics, line, [&](QGpPen* pen) {
    for (INT i = 0; i < count; ++i) QGpDrawLineI(graphics, pen, x, ys[i], x + length, ys[i]);
  });
}

HRESULT ChartPolyVertLine(QGpGraphics* graphics, const INT* xs, INT y, INT count, INT length, const ChartLineStyle* line) {
  if (count <= 0) return S_OK;
  if (!xs) return E_INVALIDARG;
  return lines(graphics, line, [&](QGpPen* pen) {
    for (INT i = 0; i < count; ++i) QGpDrawLineI(graphics, pen, xs[i], y, xs[i], y + length);
  });
}

HRESULT ChartRectAngle(QGpGraphics* graphics, const ChartRect* rect, const ChartLineStyle* line, const ChartFillStyle* fill) {
  return ChartPolyRectAngle(graphics, rect, 1, line, fill);
}

HRESULT ChartPolyRectAngle(QGpGraphics* graphics, const ChartRect* rects, INT count, const ChartLineStyle* line,
                           const ChartFillStyle* fill) {
  if (!graphics) return E_INVALIDARG;
  if (count <= 0) return S_OK;
  if (!rects) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  std::vector<GpRectF> boxes(static_cast<size_t>(count));
  for (INT i = 0; i < count; ++i) boxes[i] = normalised(rects[i]);
  Brush brush(graphics, fill, boxes[0]);
  Pen pen(line);
  GpStatus last = Ok;
  if (brush.get()) last = QGpFillRectangles(graphics, brush.get(), boxes.data(), count);
  if (pen.get()) last = QGpDrawRectangles(graphics, pen.get(), boxes.data(), count);
  return last == Ok ? S_OK : E_FAIL;
}

HRESULT ChartRoundRect(QGpGraphics* graphics, const ChartRect* rect, INT radius, const ChartLineStyle* line,
                       const ChartFillStyle* fill) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const GpRectF box = normalised(*rect);
  const INT cap = static_cast<INT>(std::trunc(std::min(box.Width, box.Height) * 0.5f));
  const INT r = std::max(0, std::min(radius, cap));
  const INT d = 2 * r;
  // The arcs go round the normalised rectangle, so a rectangle given the
  // wrong way round does not turn its corners inside out.
  const INT left = static_cast<INT>(box.X), top = static_cast<INT>(box.Y);
  const INT right = left + static_cast<INT>(box.Width), bottom = top + static_cast<INT>(box.Height);
  Path path;
  if (path.get() && d == 0) {
    // Arcs of no size add nothing: a radius of 0 is a plain rectangle.
    QGpAddPathRectangle(path.get(), box.X, box.Y, box.Width, box.Height);
  } else if (path.get()) {
    QGpAddPathArcI(path.get(), left, top, d, d, 180, -90);
    QGpAddPathArcI(path.get(), right - d, top, d, d, 90, -90);
    QGpAddPathArcI(path.get(), right - d, bottom - d, d, d, 0, -90);
    QGpAddPathArcI(path.get(), left, bottom - d, d, d, -90, -90);
    QGpClosePathFigure(path.get());
  }
  trace("round-rect", {double(left), double(top), double(right), double(bottom), double(d)});
  return fillAndOutline(graphics, path, line, fill);
}

HRESULT ChartPolygon(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line,
                     const ChartFillStyle* fill) {
  if (!graphics) return E_INVALIDARG;
  if (count <= 0) return S_OK;
  if (!points) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  Path path;
  if (path.get()) QGpAddPathPolygonI(path.get(), points, count);
  Brush brush(graphics, fill, path.bounds());
  Pen pen(line);
  GpStatus last = Ok;
  if (brush.get()) last = QGpFillPolygonI(graphics, brush.get(), points, count, FillModeAlternate);
  if (pen.get()) last = QGpDrawPolygonI(graphics, pen.get(), points, count);
  return last == Ok ? S_OK : E_FAIL;
}

HRESULT ChartEllipse(QGpGraphics* graphics, const ChartRect* rect, const ChartLineStyle* line, const ChartFillStyle* fill) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const GpRectF box = normalised(*rect);
  Brush brush(graphics, fill, box);
  Pen pen(line);
  GpStatus last = Ok;
  if (brush.get()) last = QGpFillEllipse(graphics, brush.get(), box.X, box.Y, box.Width, box.Height);
  if (pen.get()) last = QGpDrawEllipse(graphics, pen.get(), box.X, box.Y, box.Width, box.Height);
  return last == Ok ? S_OK : E_FAIL;
}

HRESULT ChartPolyEllipse(QGpGraphics* graphics, const ChartRect* rects, INT count, const ChartLineStyle* line,
                         const ChartFillStyle* fill) {
  if (!graphics) return E_INVALIDARG;
  if (count <= 0) return S_OK;
  if (!rects) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  Brush brush(graphics, fill, normalised(rects[0]));
  Pen pen(line);
  bool failed = false;
  for (INT i = 0; i < count; ++i) {
    const GpRectF box = normalised(rects[i]);
    if (brush.get()) failed |= QGpFillEllipse(graphics, brush.get(), box.X, box.Y, box.Width, box.Height) != Ok;
    if (pen.get()) failed |= QGpDrawEllipse(graphics, pen.get(), box.X, box.Y, box.Width, box.Height) != Ok;
  }
  return failed ? E_FAIL : S_OK;
}

HRESULT ChartDoughnut(QGpGraphics* graphics, const ChartRect* rect, INT innerRx, INT innerRy, const ChartLineStyle* line,
                      const ChartFillStyle* fill) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const GpRectF box = normalised(*rect);
  const REAL cx = box.X + box.Width * 0.5f, cy = box.Y + box.Height * 0.5f;
  Path path;
  if (path.get()) {
    QGpAddPathEllipse(path.get(), box.X, box.Y, box.Width, box.Height);
    QGpAddPathEllipse(path.get(), cx - innerRx, cy - innerRy, 2.0f * innerRx, 2.0f * innerRy);
  }
  return fillAndOutline(graphics, path, line, fill);
}

HRESULT ChartPie(QGpGraphics* graphics, const ChartRect* rect, REAL startAngle, REAL sweepAngle, const ChartLineStyle* line,
                 const ChartFillStyle* fill) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const GpRectF box = normalised(*rect);
  Path path;
  if (path.get()) QGpAddPathPie(path.get(), box.X, box.Y, box.Width, box.Height, -startAngle, -sweepAngle);
  trace("pie", {box.X, box.Y, box.Width, box.Height, -startAngle, -sweepAngle});
  return fillAndOutline(graphics, path, line, fill);
}

HRESULT ChartDoughnutPie(QGpGraphics* graphics, const ChartRect* rect, INT innerRx, INT innerRy, REAL startAngle,
                         REAL sweepAngle, const ChartLineStyle* line, const ChartFillStyle* fill) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const GpRectF box = normalised(*rect);
  const REAL cx = box.X + box.Width * 0.5f, cy = box.Y + box.Height * 0.5f;
  Path path;
  if (path.get()) {
    QGpAddPathArc(path.get(), box.X, box.Y, box.Width, box.Height, -startAngle, -sweepAngle);
    QGpAddPathArc(path.get(), cx - innerRx, cy - innerRy, 2.0f * innerRx, 2.0f * innerRy, -startAngle - sweepAngle,
                  sweepAngle);
    QGpClosePathFigure(path.get());
  }
  return fillAndOutline(graphics, path, line, fill);
}

HRESULT ChartInvertFillStyle(ChartFillStyle* fill) {
  if (!fill) return E_INVALIDARG;
  using qmx_chart::invertColour;
  if (fill->type == 3 || fill->type == 5) {
    QGpImage* image = fill->image;
    if (!image) return E_FAIL;
    UINT w = 0, h = 0;
    QGpGetImageWidth(image, &w);
    QGpGetImageHeight(image, &h);
    QGpImageAttributes* attributes = nullptr;
    QGpCreateImageAttributes(&attributes);
    ColorMatrix m{};
    for (int i = 0; i < 3; ++i) {
      m.m[i][i] = -1;
      m.m[4][i] = 1;
    }
    m.m[3][3] = 1;
    m.m[4][4] = 1;
    if (attributes) QGpSetImageAttributesColorMatrix(attributes, 1, TRUE, &m, nullptr, 0);
    // The image is drawn onto itself from a copy, through the inversion.
    QGpImage* copy = nullptr;
    QGpGraphics* g = nullptr;
    HRESULT hr = E_FAIL;
    if (QGpCloneImage(image, &copy) == Ok && copy && QGpGetImageGraphicsContext(image, &g) == Ok && g) {
      QGpSetCompositingMode(g, CompositingModeSourceCopy);
      if (QGpDrawImageRectRectI(g, copy, 0, 0, static_cast<INT>(w), static_cast<INT>(h), 0, 0, static_cast<INT>(w),
                                static_cast<INT>(h), UnitPixel, attributes, nullptr, nullptr) == Ok)
        hr = S_OK;
    }
    if (g) QGpDeleteGraphics(g);
    if (copy) QGpDisposeImage(copy);
    if (attributes) QGpDisposeImageAttributes(attributes);
    return hr;
  }
  if (fill->type == 4) {
    fill->color1 = invertColour(fill->color1);
    fill->color2 = invertColour(fill->color2);
    return S_OK;
  }
  switch (fill->colorKind) {
    case 0:
    case 1:
      fill->color1 = invertColour(fill->color1);
      fill->color2 = invertColour(fill->color2);
      break;
    case 2:
      if (fill->preset >= 0 && fill->preset < 24) fill->preset += 24;
      else if (fill->preset >= 24 && fill->preset < 48) fill->preset -= 24;
      else return E_INVALIDARG;
      break;
    default:
      // The stop list is the caller's; it is inverted where it lies.
      if (!fill->stops || fill->stopCount < 0) return E_INVALIDARG;
      for (int i = 0; i < fill->stopCount; ++i) {
        auto* stop = const_cast<ChartGradientStop*>(&fill->stops[i]);
        stop->color = invertColour(stop->color);
      }
      break;
  }
  return S_OK;
}
