// Chart markers, turned text, text measuring and XOR feedback.

#include <algorithm>
#include <cmath>
#include <vector>

#include "office/chart_drawing.h"
#include "office/drawing/chart_text.h"
#include "office/drawing/draw_trace.h"
#include "office/drawing/pixel_unit.h"
#include "platform/gdi/gdi.h"

namespace {

using qmx_draw::trace;

constexpr ChartMarkerStyle kDefaultMarker = {1, 0xFF000000u, 0xFFFFFFFFu, 5, 0};
constexpr ChartHandleStyle kDefaultHandle = {2, 6, 0xFFFFFFFFu};

ChartFont defaultFont() {
  ChartFont f{};
  const char16_t face[] = u"宋体";
  std::copy(std::begin(face), std::end(face), f.face);
  f.size = 200;
  f.color = 0xFFFFFFFFu;
  return f;
}
const ChartFont& fontOr(const ChartFont* font) {
  static const ChartFont kDefault = defaultFont();
  return font ? *font : kDefault;
}
constexpr ChartTextFormat kDefaultFormat = {0, 0, 0};

QGpFont* makeFont(const ChartFont& f) {
  // The face may lack its terminator: copy at most 33 units.
  char16_t face[34] = {};
  std::copy_n(f.face, 33, face);
  QGpFont* font = nullptr;
  QGpCreateFontFromFamilyName(face, static_cast<REAL>(f.size) * 0.05f, f.style, UnitPoint, nullptr, &font);
  return font;
}

void addPolygon(QGpPath* path, std::initializer_list<GpPointF> points) {
  QGpAddPathPolygon(path, points.begin(), static_cast<INT>(points.size()));
}

// The device context of a graphics that draws on a screen or memory device,
// held for one XOR drawing.
class XorContext {
 public:
  explicit XorContext(QGpGraphics* g) : m_g(g) {
    if (QGpGetDevice(g, &m_device) != Ok || !m_device) {
      m_device = nullptr;
      return;
    }
    int type = QGP_DEVICE_OTHER;
    m_device->GetDeviceType(&type);
    // A printed page cannot be drawn back: only screens and memory.
    if (type != QGP_DEVICE_DISPLAY && type != QGP_DEVICE_MEMORY) return;
    HDC hdc = nullptr;
    if (FAILED(m_device->GetDeviceContext(&hdc)) || !hdc) return;
    if (GetDeviceCaps(hdc, TECHNOLOGY) == DT_RASPRINTER) return;
    m_hdc = hdc;
    m_saved = SaveDC(m_hdc);
    SetROP2(m_hdc, R2_XORPEN);
    SelectObject(m_hdc, GetStockObject(NULL_PEN));
  }
  ~XorContext() {
    if (m_hdc) RestoreDC(m_hdc, m_saved);
    if (m_device) QGpReleaseDevice(m_g, m_device);
  }
  XorContext(const XorContext&) = delete;
  XorContext& operator=(const XorContext&) = delete;
  HDC hdc() const { return m_hdc; }

 private:
  QGpGraphics* m_g;
  PaintDevice* m_device = nullptr;
  HDC m_hdc = nullptr;
  int m_saved = 0;
};

bool toDevice(QGpGraphics* g, int* pt, int count) {
  UnitTransTool* tool = nullptr;
  if (QGpGetUnitTransTool(g, &tool) != Ok || !tool) return false;
  bool ok = true;
  for (int i = 0; i < count; ++i) ok &= SUCCEEDED(tool->PointToDevice(pt + 2 * i, 0));
  tool->Release();
  return ok;
}

}  // namespace

namespace qmx_chart {

TextSize textSizeFromBox(float angle, float boxWidth, float boxHeight) {
  const float a = std::fabs(angle);
  const float d = std::fabs(a - 90);
  TextSize out;
  if (d < 0.00001f) {
    out.width = static_cast<INT>(std::ceil(boxHeight)) + 20;
    out.height = static_cast<INT>(std::ceil(boxWidth)) + 20;
  } else if (a < 0.00001f) {
    out.width = static_cast<INT>(std::ceil(boxWidth)) + 20;
    out.height = static_cast<INT>(std::ceil(boxHeight)) + 20;
  } else {
    const double r = a * 0.017453292519944444;
    const double co = std::fabs(std::cos(r)), si = std::fabs(std::sin(r));
    out.width = static_cast<INT>(std::fabs(boxWidth * co) + std::fabs(boxHeight * si) + 20);
    out.height = static_cast<INT>(std::fabs(boxWidth * si) + std::fabs(boxHeight * co) + 20);
  }
  return out;
}

float turnedLayoutWidth(float angle, INT width, INT height, float unboundedHeight) {
  const double r = std::fabs(angle) * 0.017453292519944444;
  const double co = std::fabs(std::cos(r)), si = std::fabs(std::sin(r));
  // The box's own slope; a width of 0 counts as upright.
  const double slope = width > 0 ? std::atan(static_cast<double>(height / width)) : 1.5707963267948966;
  double w = 0;
  if (std::atan2(si, co) <= std::fabs(slope) && co > 1e-6)
    w = (width - unboundedHeight * si) / co;
  else if (si > 1e-6)
    w = (height - unboundedHeight * co) / si;
  return std::isfinite(w) ? static_cast<float>(std::max(0.0, w)) : 0.0f;
}

}  // namespace qmx_chart

HRESULT ChartDrawMarker(QGpGraphics* graphics, GpPoint point, const ChartMarkerStyle* marker) {
  if (!graphics) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const ChartMarkerStyle& m = marker ? *marker : kDefaultMarker;
  const REAL x = static_cast<REAL>(point.X), y = static_cast<REAL>(point.Y), s = static_cast<REAL>(m.size);
  const REAL h = s * 0.5f, q = h * 0.7f, t = h * 0.25f;
  QGpPen* pen = nullptr;
  QGpBrush* brush = nullptr;
  QGpPath *body = nullptr, *strokes = nullptr;
  QGpCreatePen1(m.lineColor, s * 0.1f, UnitWorld, &pen);
  QGpCreateSolidFill(m.fillColor, &brush);
  QGpCreatePath(FillModeAlternate, &body);
  QGpCreatePath(FillModeAlternate, &strokes);
  bool failed = false;
  auto stroke = [&](REAL x1, REAL y1, REAL x2, REAL y2) {
    QGpStartPathFigure(strokes);
    QGpAddPathLine(strokes, x1, y1, x2, y2);
  };
  bool outlineBody = true;
  switch (m.kind) {
    case 1:
    case 4:
    case 5:
    case 9: QGpAddPathRectangle(body, x - h, y - h, s, s); break;
    case 2: addPolygon(body, {{x - h, y}, {x, y - h}, {x + h, y}, {x, y + h}}); break;
    case 3: addPolygon(body, {{x - h, y + h}, {x, y - h}, {x + h, y + h}}); break;
    case 8: QGpAddPathEllipse(body, x - h, y - h, s, s); break;
    case 6:
    case 7: {
      const REAL from = m.kind == 6 ? x : x - h;
      QGpBrush* bar = nullptr;
      QGpCreateSolidFill(m.lineColor, &bar);
      QGpPath* shape = nullptr;
      QGpCreatePath(FillModeAlternate, &shape);
      if (shape) addPolygon(shape, {{from, y - t}, {x + h, y - t}, {x + h, y + t}, {from, y + t}});
      trace("marker-bar", {from, y - t, x + h, y + t});
      failed |= QGpFillPath(graphics, bar, shape) != Ok;
      if (shape) QGpDeletePath(shape);
      if (bar) QGpDeleteBrush(bar);
      outlineBody = false;
      break;
    }
    default: outlineBody = false; break;
  }
  if (m.kind == 4 || m.kind == 5) {
    stroke(x - q, y + q, x + q, y - q);
    stroke(x - q, y - q, x + q, y + q);
    if (m.kind == 5) stroke(x, y - q, x, y + q);
    outlineBody = false;
  } else if (m.kind == 9) {
    stroke(x, y + q, x, y - q);
    stroke(x - q, y, x + q, y);
    outlineBody = false;
  }
  const bool hasBody = m.kind >= 1 && m.kind <= 9 && m.kind != 6 && m.kind != 7;
  if (hasBody) {
    trace("marker-body", {double(m.kind), x - h, y - h, s, s * 0.1f});
    failed |= QGpFillPath(graphics, brush, body) != Ok;
    if (outlineBody) failed |= QGpDrawPath(graphics, pen, body) != Ok;
    else failed |= QGpDrawPath(graphics, pen, strokes) != Ok;
  }
  if (strokes) QGpDeletePath(strokes);
  if (body) QGpDeletePath(body);
  if (brush) QGpDeleteBrush(brush);
  if (pen) QGpDeletePen(pen);
  return failed ? E_FAIL : S_OK;
}

HRESULT ChartDrawPolyMarker(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartMarkerStyle* marker) {
  if (!graphics) return E_INVALIDARG;
  if (count <= 0) return S_OK;
  if (!points) return E_INVALIDARG;
  for (INT i = 0; i < count; ++i) ChartDrawMarker(graphics, points[i], marker);
  return S_OK;
}

HRESULT ChartXORDrawCtrlHandle(QGpGraphics* graphics, GpPoint point, const ChartHandleStyle* handle) {
  if (!graphics) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  const ChartHandleStyle& hs = handle ? *handle : kDefaultHandle;
  int pt[2] = {point.X, point.Y};
  if (!toDevice(graphics, pt, 1)) return E_FAIL;
  // Kinds other than 1, 2 and 3 are drawn at the size given, as kind 2.
  const int n = hs.kind == 1 || hs.kind == 3 ? static_cast<int>(std::trunc(hs.size * 0.6666667f + 0.5f)) : hs.size;
  const int m = n >> 1;
  const int left = pt[0] - m - 1, top = pt[1] - m - 1, right = pt[0] + n - m, bottom = pt[1] + n - m;
  XorContext dc(graphics);
  if (!dc.hdc()) return E_FAIL;
  HBRUSH brush = CreateSolidBrush(hs.color & 0x00FFFFFFu);
  HGDIOBJ old = SelectObject(dc.hdc(), brush);
  trace("xor-rect", {double(left), double(top), double(right), double(bottom)});
  const BOOL drawn = Rectangle(dc.hdc(), left, top, right, bottom);
  SelectObject(dc.hdc(), old);
  DeleteObject(brush);
  return drawn ? S_OK : E_FAIL;
}

HRESULT ChartXORDrawPolyCtrlHandle(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartHandleStyle* handle) {
  if (!graphics) return E_INVALIDARG;
  if (count <= 0) return S_OK;
  if (!points) return E_INVALIDARG;
  for (INT i = 0; i < count; ++i) ChartXORDrawCtrlHandle(graphics, points[i], handle);
  return S_OK;
}

HRESULT ChartXORDrawFocusRect(QGpGraphics* graphics, const ChartRect* rect) {
  if (!graphics || !rect) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  int corners[4] = {std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                    std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
  if (!toDevice(graphics, corners, 2)) return E_FAIL;
  const int L = corners[0], T = corners[1], R = corners[2], B = corners[3];
  XorContext dc(graphics);
  if (!dc.hdc()) return E_FAIL;
  // A one-pixel checkerboard (rows 0xAA and 0x55): set bits take the white
  // background colour and invert what lies under them, clear bits the black
  // text colour and leave it.
  DWORD bits[64];
  for (int y = 0; y < 8; ++y) {
    const BYTE row = y % 2 == 0 ? 0xAA : 0x55;
    for (int x = 0; x < 8; ++x) bits[y * 8 + x] = (row & (0x80 >> x)) ? 0x00FFFFFF : 0;
  }
  HBITMAP tile = CreateBitmap(8, 8, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(tile);
  HGDIOBJ old = SelectObject(dc.hdc(), brush);
  const BOOL first = Rectangle(dc.hdc(), L, T, L + 4, B);
  Rectangle(dc.hdc(), L + 3, T, R - 3, T + 4);
  Rectangle(dc.hdc(), R - 4, T, R, B);
  Rectangle(dc.hdc(), L + 3, B - 4, R - 3, B);
  trace("xor-focus", {double(L), double(T), double(R), double(B)});
  SelectObject(dc.hdc(), old);
  DeleteObject(brush);
  DeleteObject(tile);
  return first ? S_OK : E_FAIL;
}

HRESULT ChartDrawText(QGpGraphics* graphics, const WCHAR* text, INT length, const ChartRect* rect, const ChartFont* font,
                      const ChartTextFormat* format) {
  if (!graphics || !rect) return E_INVALIDARG;
  if (!text || length == 0) return S_OK;
  qmx_draw::GraphicsRef ref(graphics);
  const ChartFont& f = fontOr(font);
  const ChartTextFormat& tf = format ? *format : kDefaultFormat;
  const REAL x = static_cast<REAL>(std::min(rect->left, rect->right)), y = static_cast<REAL>(std::min(rect->top, rect->bottom));
  const REAL w = std::fabs(static_cast<REAL>(rect->right) - rect->left), h = std::fabs(static_cast<REAL>(rect->bottom) - rect->top);
  const REAL cx = x + w * 0.5f, cy = y + h * 0.5f;
  QGpBrush* brush = nullptr;
  QGpCreateSolidFill(f.color, &brush);
  QGpFont* gfont = makeFont(f);
  QGpStringFormat* sf = nullptr;
  QGpCreateStringFormat(0, 0, &sf);
  if (sf) {
    QGpSetStringFormatAlign(sf, static_cast<GpStringAlignment>(tf.horizontalAlign));
    QGpSetStringFormatLineAlign(sf, static_cast<GpStringAlignment>(tf.verticalAlign));
  }
  GpRectF layout{x, y, w, h};
  const float a = std::fabs(tf.angle);
  if (std::fabs(a - 90) < 0.00001f) {
    layout = GpRectF{cx - h / 2, cy - w / 2, h, w};
    if (sf) QGpSetStringFormatTrimming(sf, static_cast<GpStringTrimming>(1)), QGpSetStringFormatFlags(sf, 4);
  } else if (a < 0.00001f) {
    if (sf) QGpSetStringFormatTrimming(sf, static_cast<GpStringTrimming>(1)), QGpSetStringFormatFlags(sf, 4);
  } else if (sf) {
    QGpSetStringFormatTrimming(sf, static_cast<GpStringTrimming>(3));
    QGpSetStringFormatFlags(sf, 0x1000);
  }
  GraphicsState state = 0;
  QGpSaveGraphics(graphics, &state);
  QGpMatrix* matrix = nullptr;
  QGpCreateMatrix(&matrix);
  if (matrix) {
    QGpTranslateMatrix(matrix, cx, cy, MatrixOrderPrepend);
    QGpRotateMatrix(matrix, tf.angle, MatrixOrderPrepend);
    QGpTranslateMatrix(matrix, -cx, -cy, MatrixOrderPrepend);
    QGpMultiplyWorldTransform(graphics, matrix, MatrixOrderPrepend);
  }
  trace("text", {layout.X, layout.Y, layout.Width, layout.Height, tf.angle});
  QGpDrawString(graphics, text, length, gfont, &layout, sf, brush);
  QGpRestoreGraphics(graphics, state);
  if (matrix) QGpDeleteMatrix(matrix);
  if (sf) QGpDeleteStringFormat(sf);
  if (gfont) QGpDeleteFont(gfont);
  if (brush) QGpDeleteBrush(brush);
  return S_OK;
}

HRESULT ChartMeasureText(const WCHAR* text, INT length, INT width, INT height, INT* outWidth, INT* outHeight,
                         const ChartFont* font, const ChartTextFormat* format) {
  if (!outWidth || !outHeight) return E_POINTER;
  *outWidth = 0;
  *outHeight = 0;
  if (!text) return S_OK;
  const ChartFont& f = fontOr(font);
  const ChartTextFormat& tf = format ? *format : kDefaultFormat;
  QGpFont* gfont = makeFont(f);
  QGpImage* bitmap = nullptr;
  QGpGraphics* g = nullptr;
  QGpCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &bitmap);
  if (bitmap) QGpGetImageGraphicsContext(bitmap, &g);
  QGpStringFormat* sf = nullptr;
  QGpCreateStringFormat(0, 0, &sf);
  if (g && sf && gfont) {
    QGpSetPageScale(g, 0.05f);
    QGpSetPageUnit(g, UnitPoint);
    QGpSetStringFormatTrimming(sf, static_cast<GpStringTrimming>(1));
    GpRectF layout{0, 0, static_cast<REAL>(width), static_cast<REAL>(height)};
    const float a = std::fabs(tf.angle);
    if (std::fabs(a - 90) < 0.00001f) {
      QGpSetStringFormatFlags(sf, 0x2000);
      layout = GpRectF{0, 0, static_cast<REAL>(height), static_cast<REAL>(width)};
    } else if (a < 0.00001f) {
      QGpSetStringFormatFlags(sf, 0x2000);
    } else {
      QGpSetStringFormatFlags(sf, 0x1000);
      GpRectF empty{0, 0, 0, 0}, box{};
      QGpMeasureString(g, text, length, gfont, &empty, sf, &box, nullptr, nullptr);
      layout = GpRectF{0, 0, qmx_chart::turnedLayoutWidth(tf.angle, width, height, box.Height), box.Height};
    }
    QGpSetStringFormatLineAlign(sf, static_cast<GpStringAlignment>(tf.verticalAlign));
    QGpSetStringFormatAlign(sf, static_cast<GpStringAlignment>(tf.horizontalAlign));
    GpRectF box{};
    QGpMeasureString(g, text, length, gfont, &layout, sf, &box, nullptr, nullptr);
    const qmx_chart::TextSize size = qmx_chart::textSizeFromBox(tf.angle, box.Width, box.Height);
    *outWidth = size.width;
    *outHeight = size.height;
  }
  if (sf) QGpDeleteStringFormat(sf);
  if (g) QGpDeleteGraphics(g);
  if (bitmap) QGpDisposeImage(bitmap);
  if (gfont) QGpDeleteFont(gfont);
  return S_OK;
}
