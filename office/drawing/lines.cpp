// Styled straight lines, the pen object and text underlines.

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <new>
#include <vector>

#include "office/drawing.h"
#include "office/drawing/draw_trace.h"
#include "office/drawing/pixel_unit.h"

namespace {

using qmx_draw::trace;

// Line styles 0 to 24: low 16 bits a dash style, high 16 bits a compound
// row; negative: not drawn here.
constexpr int kNotDrawn = -1;
constexpr int lineEntry(int dash, int row) { return row << 16 | dash; }
constexpr std::array<int, 25> kLineStyles = {
    kNotDrawn,       lineEntry(0, 0), lineEntry(2, 0),  lineEntry(1, 0),  lineEntry(1, 0), lineEntry(3, 0),
    lineEntry(4, 0), lineEntry(0, 1), lineEntry(0, 2),  lineEntry(0, 4),  lineEntry(0, 3), lineEntry(0, 5),
    lineEntry(0, 7), lineEntry(0, 6), lineEntry(0, 8),  lineEntry(0, 10), lineEntry(0, 9), lineEntry(0, 11),
    kNotDrawn,       kNotDrawn,       kNotDrawn,        kNotDrawn,        kNotDrawn,       kNotDrawn,
    kNotDrawn};

struct CompoundRow {
  int count;
  REAL bounds[6];
};
constexpr REAL kThird = 1.0f / 3, kTwoThirds = 2.0f / 3, kSixth = 1.0f / 6, kFiveSixths = 5.0f / 6;
constexpr CompoundRow kCompoundRows[12] = {
    {2, {0, 1}},
    {4, {0, kThird, kTwoThirds, 1}},
    {6, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
    {4, {0, 0.6f, 0.8f, 1}},
    {4, {0, 0.2f, 0.4f, 1}},
    {6, {0, 0.125f, 0.25f, 0.75f, 0.875f, 1}},
    {4, {0, 0.5f, 0.75f, 1}},
    {4, {0, 0.25f, 0.5f, 1}},
    {6, {0, kSixth, kThird, kTwoThirds, kFiveSixths, 1}},
    {4, {0, kThird, kFiveSixths, 1}},
    {4, {0, kSixth, kTwoThirds, 1}},
    {6, {0, 0.1f, 0.4f, 0.6f, 0.9f, 1}},
};

// A pen of a drawn line style, or the status of its creation.
GpStatus makeStylePen(int entry, ARGB color, INT width, QGpPen** pen) {
  *pen = nullptr;
  const GpStatus st = QGpCreatePen1(color, static_cast<REAL>(width), UnitWorld, pen);
  trace("pen", {static_cast<double>(color), static_cast<double>(width)});
  const int dash = entry & 0xFFFF, row = entry >> 16;
  if (*pen && dash) {
    QGpSetPenDashStyle(*pen, static_cast<GpDashStyle>(dash));
    trace("dash-style", {static_cast<double>(dash)});
  }
  if (*pen && row) {
    const CompoundRow& r = kCompoundRows[row];
    QGpSetPenCompoundArray(*pen, r.bounds, r.count);
    qmx_draw::traceList("compound", std::vector<double>(r.bounds, r.bounds + r.count));
  }
  return st;
}

class StylePen final : public GdiPen {
 public:
  explicit StylePen(QGpPen* pen) : m_pen(pen) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOTIMPL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_count;
    if (left == 0) {
      m_count = 0x7FFFFFFF;
      if (m_pen) QGpDeletePen(m_pen);
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE DrawLine(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2) override {
    if (!graphics) return E_INVALIDARG;
    qmx_draw::GraphicsRef ref(graphics);
    return static_cast<HRESULT>(QGpDrawLineI(graphics, m_pen, x1, y1, x2, y2));
  }

 private:
  ~StylePen() = default;
  std::atomic<ULONG> m_count{1};
  QGpPen* m_pen;
};

// ---------------------------------------------------------------------------
// Underlines.

enum class UnderlineShape { None, Straight, Double, Wavy, WavyHeavy, WavyDouble };

struct UnderlineKind {
  UnderlineShape shape = UnderlineShape::None;
  float round = 0.5f;
  bool inset = false;
  int dashCount = 0;
  REAL dashes[6] = {};
};

using UnderlineTable = std::array<UnderlineKind, 128>;

UnderlineKind straight(float round, std::initializer_list<REAL> dashes = {}, bool inset = false) {
  UnderlineKind k;
  k.shape = UnderlineShape::Straight;
  k.round = round;
  k.inset = inset;
  for (REAL d : dashes) k.dashes[k.dashCount++] = d;
  return k;
}

UnderlineTable makeUnderlineTable() {
  UnderlineTable t{};
  t[1] = straight(0.5f);
  t[2] = straight(0.5f);
  t[3].shape = UnderlineShape::Double;
  t[3].inset = true;
  t[4] = straight(0.5f, {2, 2});
  t[6] = straight(0.99f);
  t[7] = straight(0.5f, {10, 5});
  t[9] = straight(0.5f, {10, 3, 2, 3}, true);
  t[10] = straight(0.5f, {8, 3, 2, 3, 2, 3});
  t[20] = straight(0.99f, {1, 1});
  t[23] = straight(0.99f, {5, 2});
  t[25] = straight(0.99f, {5, 2, 2, 2});
  t[26] = straight(0.99f, {4, 1, 1, 1, 1, 1});
  t[39] = straight(0.99f, {16, 8});
  t[55] = straight(0.99f, {8, 4});
  t[11].shape = UnderlineShape::Wavy;
  t[27].shape = UnderlineShape::WavyHeavy;
  t[43].shape = UnderlineShape::WavyDouble;
  return t;
}

const UnderlineTable& underlineTable() {
  static const UnderlineTable table = makeUnderlineTable();
  return table;
}

QGpPen* underlinePen(ARGB color, REAL width, bool inset) {
  QGpPen* pen = nullptr;
  QGpCreatePen1(color, width, UnitWorld, &pen);
  trace("pen", {static_cast<double>(color), width});
  if (pen && inset) QGpSetPenMode(pen, PenAlignmentInset);
  return pen;
}

void drawStraight(QGpGraphics* g, const UnderlineKind& k, ARGB color, INT thickness, INT x1, INT x2, INT y, float u) {
  const float n = std::trunc(static_cast<float>(thickness) / u + k.round);
  const REAL w = n * u;
  QGpPen* pen = underlinePen(color, w, k.inset);
  if (pen && k.dashCount) {
    QGpSetPenDashArray(pen, k.dashes, k.dashCount);
    QGpSetPenDashOffset(pen, static_cast<REAL>(x1));
    qmx_draw::traceList("dash-array", std::vector<double>(k.dashes, k.dashes + k.dashCount));
  }
  if (k.shape == UnderlineShape::Double) {
    const INT y2 = y + 3 * thickness;
    trace("line", {double(x1), double(y), double(x2), double(y)});
    QGpDrawLineI(g, pen, x1, y, x2, y);
    trace("line", {double(x1), double(y2), double(x2), double(y2)});
    QGpDrawLineI(g, pen, x1, y2, x2, y2);
  } else {
    const INT yy = y + static_cast<INT>(std::trunc(w / 2));
    trace("line", {double(x1), double(yy), double(x2), double(yy)});
    QGpDrawLineI(g, pen, x1, yy, x2, yy);
  }
  if (pen) QGpDeletePen(pen);
}

// Above this many points a wave is not drawn: no page is that wide.
constexpr long long kMaxWavePoints = 1 << 20;

void drawWave(QGpGraphics* g, UnderlineShape shape, ARGB color, INT thickness, INT x1, INT x2, INT y,
              const qmx_draw::PixelUnit& pu) {
  const float u = pu.u;
  const float t = static_cast<float>(thickness);
  float height = 0, penWidth = u, clipHeight = 0;
  long long period = 0;
  bool inset = false;
  // The period of the single waves, in extended precision as the wave was
  // always measured: 53 at a vertical scale of 1.
  const long long singlePeriod =
      static_cast<long long>(60.0L * (1.0L - static_cast<long double>(0.1f) * static_cast<long double>(pu.sy)));
  switch (shape) {
    case UnderlineShape::Wavy:
      height = t >= 2 * u ? std::trunc(2 * t / u + 0.5f) * u : 2 * u;
      period = singlePeriod;
      clipHeight = 2 * u + height;
      break;
    case UnderlineShape::WavyHeavy:
      height = t >= u ? std::trunc(t / u + 0.99f) * u : u;
      penWidth = t >= u ? std::max(std::trunc(std::trunc(height / 3) / u + 0.99f) * u, 2 * u) : u;
      inset = true;
      period = singlePeriod;
      clipHeight = 2 * u + height;
      break;
    default:
      height = t >= 2 * u ? std::trunc(t / u + 0.5f) * u : 2 * u;
      period = static_cast<long long>(std::trunc(2 * height));
      clipHeight = 3 * height;
      break;
  }
  // The period divides below: never less than one device pixel.
  period = std::max<long long>(period, std::max<long long>(1, static_cast<long long>(std::ceil(u))));
  const long long x0 = period * (x1 / period);
  const long long k2 = static_cast<long long>(static_cast<double>(x2) / static_cast<double>(period) + 0.99);
  const long long count = (period * k2 - x0) / period + 1;
  if (count < 2 || count > kMaxWavePoints) return;

  QGpPen* pen = underlinePen(color, penWidth, inset);
  GraphicsState state = 0;
  QGpSaveGraphics(g, &state);
  QGpSetClipRect(g, static_cast<REAL>(x1), y - u, static_cast<REAL>(x2 - x1), clipHeight, CombineModeIntersect);
  QGpSetSmoothingMode(g, static_cast<GpSmoothingMode>(-1));
  std::vector<GpPoint> points(static_cast<size_t>(count));
  for (long long i = 0; i < count; ++i) {
    points[i].X = static_cast<INT>(x0 + i * period);
    points[i].Y = static_cast<INT>(std::trunc(i % 2 == 0 ? y + height : static_cast<float>(y)));
  }
  auto drawCurve = [&] {
    std::vector<double> args;
    for (const GpPoint& p : points) {
      args.push_back(p.X);
      args.push_back(p.Y);
    }
    qmx_draw::traceList("curve", std::move(args));
    QGpDrawCurveI(g, pen, points.data(), static_cast<INT>(points.size()));
  };
  drawCurve();
  if (shape == UnderlineShape::WavyDouble) {
    for (GpPoint& p : points) p.Y = static_cast<INT>(std::trunc(p.Y + height));
    drawCurve();
  }
  QGpRestoreGraphics(g, state);
  if (pen) QGpDeletePen(pen);
}

}  // namespace

HRESULT GdiDrawLineI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x1, INT y1, INT x2, INT y2) {
  if (style < 0 || style >= static_cast<INT>(kLineStyles.size())) return E_INVALIDARG;
  if (style == 0) return S_FALSE;
  const int entry = kLineStyles[style];
  if (entry < 0) return E_NOTIMPL;
  if (!graphics) return E_INVALIDARG;
  qmx_draw::GraphicsRef ref(graphics);
  QGpPen* pen = nullptr;
  makeStylePen(entry, color, width, &pen);
  trace("line", {double(x1), double(y1), double(x2), double(y2)});
  const GpStatus st = QGpDrawLineI(graphics, pen, x1, y1, x2, y2);
  if (pen) QGpDeletePen(pen);
  return static_cast<HRESULT>(st);
}

HRESULT GdiCreatePen(INT style, ARGB color, INT width, GdiPen** out) {
  if (style < 0 || style >= static_cast<INT>(kLineStyles.size())) return E_INVALIDARG;
  const int entry = kLineStyles[style];
  if (entry < 0) return E_NOTIMPL;
  if (!out) return E_POINTER;
  QGpPen* pen = nullptr;
  const GpStatus st = makeStylePen(entry, color, width, &pen);
  auto* object = new (std::nothrow) StylePen(pen);
  if (!object) {
    if (pen) QGpDeletePen(pen);
    return E_OUTOFMEMORY;
  }
  *out = object;
  return static_cast<HRESULT>(st);
}

HRESULT GdiDrawUnderLineI(QGpGraphics* graphics, INT style, ARGB color, INT thickness, INT x1, INT x2, INT y) {
  if (style < 0 || style >= static_cast<INT>(underlineTable().size()) || !graphics) return S_OK;
  const UnderlineKind& kind = underlineTable()[style];
  if (kind.shape == UnderlineShape::None) return S_OK;
  qmx_draw::GraphicsRef ref(graphics);
  qmx_draw::PixelUnit pu;
  if (!qmx_draw::pixelUnit(graphics, &pu)) return S_OK;
  if (kind.shape == UnderlineShape::Straight || kind.shape == UnderlineShape::Double)
    drawStraight(graphics, kind, color, thickness, x1, x2, y, pu.u);
  else
    drawWave(graphics, kind.shape, color, thickness, x1, x2, y, pu);
  return S_OK;
}
