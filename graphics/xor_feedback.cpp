// XOR feedback and inversion: outlines, fills and inverted rectangles drawn
// with GDI on the graphics' device context, so that drawing the same thing a
// second time restores the pixels.
//
// Invariants:
//  1. Every argument is checked before any device state is touched.
//  2. Each call borrows the device context once (once per figure for path
//     outlines), saves its state and restores it before giving it back; the
//     GDI objects it made are deleted after the restore.
//  3. Colours are the stored values without palette resolution; alpha is
//     dropped.

#include <cmath>
#include <vector>

#include "graphics/handle.h"

using qgdi::colorRef;
using qgdi::nativeOf;

namespace {

// A graphics that can draw feedback: a native graphics and a tool.
GpStatus feedbackTarget(QGpObject* graphics, QGpGraphicsHandle*& out) {
  out = qgdi::graphicsOf(graphics);
  if (!out) return InvalidParameter;
  if (!out->native || !out->tool) return GenericError;
  return Ok;
}

GpStatus checkSolidBrush(QGpObject* brush) {
  if (!brush) return InvalidParameter;
  GpBrushType type = BrushTypeHatchFill;
  if (GdipGetBrushType(nativeOf<GpBrush>(brush), &type) != Ok || type != BrushTypeSolidColor) return InvalidParameter;
  return Ok;
}

// The graphics' clip in device pixels; empty when the clip is infinite or
// cannot be read.
RECT deviceClip(QGpGraphicsHandle& g) {
  RECT r{0, 0, 0, 0};
  GpGraphics* native = nativeOf<GpGraphics>(&g);
  GpRegion* clip = nullptr;
  if (GdipCreateRegion(&clip) != Ok) return r;
  BOOL infinite = TRUE;
  GpRect bounds{};
  if (GdipGetClip(native, clip) == Ok && GdipIsInfiniteRegion(clip, native, &infinite) == Ok && !infinite &&
      GdipGetClipBoundsI(native, &bounds) == Ok) {
    int v[4] = {bounds.X, bounds.Y, bounds.Width, bounds.Height};
    if (g.tool->RectToDevice(v, 0) == S_OK) r = RECT{v[0], v[1], v[0] + v[2], v[1] + v[3]};
  }
  GdipDeleteRegion(clip);
  return r;
}

// A page point in device pixels, truncated toward zero or rounded.
enum class Snap { Truncate, Round };

POINT toDevice(QGpGraphicsHandle& g, REAL x, REAL y, Snap snap) {
  float p[2] = {x, y};
  g.tool->PointFToDevice(p, 0);
  if (snap == Snap::Round) {
    p[0] += 0.5f;
    p[1] += 0.5f;
  }
  return POINT{static_cast<LONG>(p[0]), static_cast<LONG>(p[1])};
}

// A GDI object owned for one call (invariant 2: destroyed after the session
// that selected it).
class GdiObject {
 public:
  explicit GdiObject(HGDIOBJ h = nullptr) : m_handle(h) {}
  ~GdiObject() {
    if (m_handle) DeleteObject(m_handle);
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  HGDIOBJ get() const { return m_handle; }

 private:
  HGDIOBJ m_handle;
};

// The borrowed device context with its state saved, the clip selected and
// the mix mode set (invariant 2).
class Session {
 public:
  Session(QGpGraphicsHandle& g, const RECT& clip, int rop2) : m_graphics(nativeOf<GpGraphics>(&g)) {
    if (GdipGetDC(m_graphics, &m_hdc) != Ok) {
      m_hdc = nullptr;
      return;
    }
    m_saved = SaveDC(m_hdc);
    if (clip.right - clip.left >= 1) {
      m_clip = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
      SelectClipRgn(m_hdc, m_clip);
    }
    if (rop2) SetROP2(m_hdc, rop2);
  }
  ~Session() {
    if (!m_hdc) return;
    RestoreDC(m_hdc, m_saved);
    GdipReleaseDC(m_graphics, m_hdc);
    if (m_clip) DeleteObject(m_clip);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  HDC hdc() const { return m_hdc; }

 private:
  GpGraphics* m_graphics;
  HDC m_hdc = nullptr;
  int m_saved = 0;
  HRGN m_clip = nullptr;
};

// A GDI pen for the feedback outline: the pen's dash style (a custom dash
// draws solid), its width truncated and its colour as stored.
HPEN feedbackPen(QGpObject* pen) {
  GpPen* p = nativeOf<GpPen>(pen);
  GpPenType fill = PenTypeSolidColor;
  ARGB color = 0xFF000000;
  if (GdipGetPenFillType(p, &fill) == Ok && fill == PenTypeSolidColor) GdipGetPenColor(p, &color);
  else color = 0xFF000000;
  GpDashStyle dash = DashStyleSolid;
  GdipGetPenDashStyle(p, &dash);
  const int style = dash >= DashStyleSolid && dash <= DashStyleDashDotDot ? static_cast<int>(dash) : PS_SOLID;
  REAL width = 1;
  GdipGetPenWidth(p, &width);
  return CreatePen(style, static_cast<int>(width), colorRef(color));
}

ARGB brushColor(QGpObject* brush) {
  ARGB color = 0xFF000000;
  GdipGetSolidFillColor(nativeOf<GpSolidFill>(brush), &color);
  return color;
}

enum class Paint { Outline, Fill, Invert };

GpStatus xorRectangle(QGpObject* graphics, QGpObject* tool, Paint paint, REAL x, REAL y, REAL width, REAL height) {
  QGpGraphicsHandle* g = nullptr;
  if (!graphics) return InvalidParameter;
  if (paint == Paint::Outline && !tool) return InvalidParameter;
  if (paint == Paint::Fill) {
    const GpStatus st = checkSolidBrush(tool);
    if (st != Ok) return st;
  }
  const GpStatus st = feedbackTarget(graphics, g);
  if (st != Ok) return st;
  const POINT a = toDevice(*g, x, y, Snap::Truncate);
  const POINT b = toDevice(*g, x + width, y + height, Snap::Truncate);
  const RECT clip = deviceClip(*g);
  GdiObject object(paint == Paint::Outline ? static_cast<HGDIOBJ>(feedbackPen(tool))
                   : paint == Paint::Fill  ? static_cast<HGDIOBJ>(CreateSolidBrush(colorRef(brushColor(tool))))
                                           : nullptr);
  Session session(*g, clip, paint == Paint::Invert ? 0 : R2_XORPEN);
  if (!session.hdc()) return GenericError;
  BOOL done = FALSE;
  switch (paint) {
    case Paint::Outline:
      SelectObject(session.hdc(), object.get());
      SelectObject(session.hdc(), GetStockObject(NULL_BRUSH));
      done = Rectangle(session.hdc(), a.x, a.y, b.x, b.y);
      break;
    case Paint::Fill:
      SelectObject(session.hdc(), object.get());
      SelectObject(session.hdc(), GetStockObject(NULL_PEN));
      done = Rectangle(session.hdc(), a.x, a.y, b.x, b.y);
      break;
    case Paint::Invert: {
      const RECT r{a.x, a.y, b.x, b.y};
      done = InvertRect(session.hdc(), &r);
      break;
    }
  }
  return done ? Ok : GenericError;
}

struct Figure {
  std::vector<GpPointF> points;
  bool closed = false;
};

// The figures of the path flattened into line segments.
std::vector<Figure> flattenedFigures(GpPath* path) {
  std::vector<Figure> figures;
  GpPath* flat = nullptr;
  if (!path || GdipClonePath(path, &flat) != Ok) return figures;
  INT count = 0;
  if (GdipFlattenPath(flat, nullptr, 1.0f) == Ok && GdipGetPointCount(flat, &count) == Ok && count > 0) {
    std::vector<GpPointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (GdipGetPathPoints(flat, points.data(), count) == Ok && GdipGetPathTypes(flat, types.data(), count) == Ok) {
      for (size_t i = 0; i < points.size(); ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty()) figures.emplace_back();
        figures.back().points.push_back(points[i]);
        if (types[i] & PathPointTypeCloseSubpath) figures.back().closed = true;
      }
    }
  }
  GdipDeletePath(flat);
  return figures;
}

}  // namespace

GpStatus QGpXorDrawRectangle(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height) {
  return xorRectangle(graphics, pen, Paint::Outline, x, y, width, height);
}

GpStatus QGpXorDrawRectangleI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height) {
  return xorRectangle(graphics, pen, Paint::Outline, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                      static_cast<REAL>(height));
}

GpStatus QGpXorFillRectangle(QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
  return xorRectangle(graphics, brush, Paint::Fill, x, y, width, height);
}

GpStatus QGpXorFillRectangleI(QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height) {
  return xorRectangle(graphics, brush, Paint::Fill, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                      static_cast<REAL>(height));
}

GpStatus QGpInvertRectangle(QGpGraphics* graphics, REAL x, REAL y, REAL width, REAL height) {
  return xorRectangle(graphics, nullptr, Paint::Invert, x, y, width, height);
}

GpStatus QGpInvertRectangleI(QGpGraphics* graphics, INT x, INT y, INT width, INT height) {
  return xorRectangle(graphics, nullptr, Paint::Invert, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                      static_cast<REAL>(height));
}

GpStatus QGpXorDrawPath(QGpGraphics* graphics, QGpPen* pen, QGpPath* path) {
  if (!graphics || !pen) return InvalidParameter;
  QGpGraphicsHandle* g = nullptr;
  GpStatus st = feedbackTarget(graphics, g);
  if (st != Ok) return st;
  const std::vector<Figure> figures = flattenedFigures(nativeOf<GpPath>(path));
  if (figures.empty()) return Ok;
  const RECT clip = deviceClip(*g);
  std::vector<POINT> device;
  for (const Figure& figure : figures) {
    device.clear();
    for (const GpPointF& p : figure.points) device.push_back(toDevice(*g, p.X, p.Y, Snap::Round));
    if (figure.closed) device.push_back(device.front());
    GdiObject gdiPen(feedbackPen(pen));
    Session session(*g, clip, R2_XORPEN);
    if (!session.hdc()) return GenericError;
    SelectObject(session.hdc(), gdiPen.get());
    st = Polyline(session.hdc(), device.data(), static_cast<int>(device.size())) ? Ok : GenericError;
  }
  return st;
}

GpStatus QGpXorFillPath(QGpGraphics* graphics, QGpBrush* brush, QGpPath* path) {
  if (!graphics) return InvalidParameter;
  GpStatus st = checkSolidBrush(brush);
  if (st != Ok) return st;
  QGpGraphicsHandle* g = nullptr;
  st = feedbackTarget(graphics, g);
  if (st != Ok) return st;
  std::vector<POINT> device;
  std::vector<INT> sizes;
  for (const Figure& figure : flattenedFigures(nativeOf<GpPath>(path))) {
    if (figure.points.size() < 2) continue;
    for (const GpPointF& p : figure.points) device.push_back(toDevice(*g, p.X, p.Y, Snap::Truncate));
    sizes.push_back(static_cast<INT>(figure.points.size()));
  }
  if (sizes.empty()) return Ok;
  const RECT clip = deviceClip(*g);
  GdiObject gdiBrush(CreateSolidBrush(colorRef(brushColor(brush))));
  Session session(*g, clip, R2_XORPEN);
  if (!session.hdc()) return GenericError;
  SelectObject(session.hdc(), gdiBrush.get());
  SelectObject(session.hdc(), GetStockObject(NULL_PEN));
  SetPolyFillMode(session.hdc(), ALTERNATE);
  return PolyPolygon(session.hdc(), device.data(), sizes.data(), static_cast<int>(sizes.size())) ? Ok : GenericError;
}
