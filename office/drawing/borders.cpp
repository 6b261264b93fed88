// Border and table lines: every line style is a stack of bands (ink and
// gaps) snapped to device pixels, joined at crossings so that equal lines
// meet like box-drawing characters and the heavier line wins.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "office/drawing.h"
#include "office/drawing/border_cache.h"
#include "office/drawing/draw_trace.h"
#include "office/drawing/pixel_unit.h"

namespace {

using qmx_draw::BorderBrushCache;
using qmx_draw::trace;

constexpr int kStyleCount = 25;

struct StyleGeometry {
  int minPixels;
  int shading;  // 0 plain, 1 pattern, 2 relief
  int bandCount;
  int kinds[5];
};

constexpr StyleGeometry kStyles[kStyleCount] = {
    {1, 0, 0, {}},
    {1, 0, 1, {3}},
    {1, 1, 1, {3}},
    {1, 1, 1, {3}},
    {1, 1, 1, {3}},
    {1, 1, 1, {3}},
    {1, 1, 1, {3}},
    {3, 0, 3, {7, 7, 7}},
    {5, 0, 5, {8, 8, 8, 8, 8}},
    {3, 0, 3, {4, 0, 0}},
    {3, 0, 3, {0, 0, 4}},
    {5, 0, 5, {0, 0, 4, 0, 0}},
    {3, 0, 3, {4, 1, 1}},
    {3, 0, 3, {1, 1, 4}},
    {5, 0, 5, {1, 1, 4, 1, 1}},
    {3, 0, 3, {1, 4, 0}},
    {3, 0, 3, {0, 4, 1}},
    {5, 0, 5, {0, 5, 1, 5, 0}},
    {1, 1, 1, {3}},
    {2, 1, 1, {3}},
    {1, 1, 1, {3}},
    {3, 0, 3, {2, 4, 2}},
    {3, 0, 3, {2, 4, 2}},
    {1, 2, 1, {3}},
    {1, 2, 1, {3}},
};

bool isPatternStyle(int style) { return (style >= 2 && style <= 6) || (style >= 18 && style <= 20); }

// Widest pattern texture, in device pixels of line width: a dash-dot-dot
// bitmap is 24n x n pixels, 6 MB at this bound.
constexpr int kMaxPatternPixels = 256;

const GdiBorderLine kNoLine = {0, 0xFF000000u, 0};

int32_t weight(const GdiBorderLine& l) {
  if (l.style == 0) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(l.style) + 256u * static_cast<uint32_t>(l.width));
}

struct Bands {
  int count = 0;
  float t[5] = {};
  float total = 0;  // W
  float first(int j) const {  // F(j)
    float s = 0;
    for (int k = 0; k < j && k < count; ++k) s += t[k];
    return s;
  }
  float last(int j) const {  // B(j)
    float s = 0;
    for (int k = 0; k < j && k < count; ++k) s += t[count - 1 - k];
    return s;
  }
};

class Geometry {
 public:
  explicit Geometry(float u) : m_u(u) {}
  float u() const { return m_u; }
  float snap(float x) const { return m_u * std::trunc(x / m_u + 0.5f); }

  Bands bands(const GdiBorderLine& line) const {
    Bands b;
    if (line.style <= 0 || line.style >= kStyleCount) return b;
    const StyleGeometry& g = kStyles[line.style];
    const float u = m_u;
    const float w = static_cast<float>(line.width);
    b.count = g.bandCount;
    b.total = w >= g.minPixels * u ? snap(w) : g.minPixels * u;
    // Minimum total.
    float minimum = 0, s = 0;
    bool ended = false;
    for (int i = 0; i < g.bandCount && !ended; ++i) {
      switch (g.kinds[i]) {
        case 0:
        case 2: s = snap(s + 15); break;
        case 1: s = snap(s + 30); break;
        case 4:
        case 5: s += u; break;
        case 3: minimum = g.bandCount * u; ended = true; break;
        case 7: minimum = 3 * u; ended = true; break;
        case 8: minimum = 5 * u; ended = true; break;
      }
    }
    if (!ended) minimum = s;
    const float thin = w > minimum ? snap(15) : u;
    const float medium = w > minimum ? snap(30) : u;
    float others = 0;
    for (int i = 0; i < g.bandCount; ++i) {
      const int k = g.kinds[i];
      if (k == 0 || k == 2) others += thin;
      if (k == 1) others += medium;
    }
    const float rest = b.total - others;
    const bool minimal = minimum >= w;
    const int pixels = static_cast<int>(std::trunc(b.total / u + 0.5f));
    const int q = pixels / 5, g5 = pixels % 5;
    const float third = std::trunc(b.total * 0.33333334f / u + 0.5f) * u;
    for (int i = 0; i < g.bandCount; ++i) {
      float t = u;
      switch (g.kinds[i]) {
        case 0:
        case 2: t = thin; break;
        case 1: t = medium; break;
        case 3: t = b.total; break;
        case 4: t = snap(rest); break;
        case 5: t = snap(rest / 2); break;
        case 7: t = minimal ? u : (i == 1 ? b.total - 2 * third : third); break;
        case 8: {
          if (minimal) break;
          static constexpr bool kExtra[5][5] = {{false, false, false, false, false},
                                                {false, false, true, false, false},
                                                {false, true, false, true, false},
                                                {true, false, true, false, true},
                                                {true, true, false, true, true}};
          t = (q + (kExtra[g5][i] ? 1 : 0)) * u;
          break;
        }
      }
      b.t[i] = std::max(t, u);
    }
    return b;
  }

 private:
  float m_u;
};

// shade(c, L): the colour with luminance L, alpha kept.
ARGB shade(ARGB c, int luminance) {
  const double p0 = c & 0xFF, p1 = c >> 8 & 0xFF, p2 = c >> 16 & 0xFF;
  const double i = 0.596 * p0 - 0.274 * p1 - 0.322 * p2;
  const double q = 0.212 * p0 - 0.523 * p1 + 0.311 * p2;
  auto clamp = [](double v) { return static_cast<ARGB>(std::clamp(static_cast<int>(std::trunc(v)), 0, 255)); };
  const ARGB q0 = clamp(luminance + 0.954 * i + 0.622 * q);
  const ARGB q1 = clamp(luminance - 0.271 * i - 0.647 * q);
  const ARGB q2 = clamp(luminance - 1.107 * i + 1.702 * q);
  return (c & 0xFF000000u) | q2 << 16 | q1 << 8 | q0;
}

QGpBrush* solid(ARGB c) {
  QGpBrush* b = nullptr;
  QGpCreateSolidFill(c, &b);
  return b;
}

// The pattern texture of a dotted, dashed or wavy line n pixels wide.
QGpBrush* patternBrush(int style, bool vertical, ARGB c, int n, float u) {
  int w = 0, h = 0;
  // Pixels along the line (a) and across it (b); the bitmap is a x b for
  // horizontal lines, b x a for vertical ones.
  std::vector<std::pair<int, int>> ink;  // (along, across)
  ARGB background = 0xFFFFFFFF;
  int along = 0, across = n;
  auto runs = [&](int period, std::initializer_list<std::pair<int, int>> ranges) {
    along = period;
    for (auto [from, to] : ranges)
      for (int a = from; a < to; ++a)
        for (int b = 0; b < n; ++b) ink.push_back({a, b});
  };
  GpWrapMode wrap = WrapModeTile;
  switch (style) {
    case 2: runs(2 * n, {{0, n}}); break;
    case 3: runs(4 * n, {{0, 3 * n}}); break;
    case 4: runs(6 * n, {{0, 3 * n}}); break;
    case 5: runs(18 * n, {{0, 9 * n}, {12 * n, 15 * n}}); break;
    case 6: runs(24 * n, {{0, 9 * n}, {12 * n, 15 * n}, {18 * n, 21 * n}}); break;
    case 18:
      along = 2 * n - 1;
      for (int i = 0; i < n; ++i) ink.push_back({i, i});
      for (int i = 0; i < n - 1; ++i) ink.push_back({2 * n - 2 - i, i});
      wrap = vertical ? WrapModeTileFlipX : WrapModeTileFlipY;
      break;
    case 19: {
      along = n;
      const int g = n / 2;
      if (!vertical) {
        for (int i = 0; i < g; ++i) ink.insert(ink.end(), {{i, i}, {i, g + i}, {n - 1 - i, i}, {n - 1 - i, g + i}});
      } else {
        // Stored as (x, y) of the vertical bitmap, turned into (along, across).
        for (int i = 0; i < g; ++i)
          for (auto [x, y] : {std::pair{i, i}, std::pair{g - 1 - i, g + i}, std::pair{g + i, i}, std::pair{n - 1 - i, g + i}})
            ink.push_back({y, x});
      }
      wrap = vertical ? WrapModeTileFlipX : WrapModeTileFlipY;
      break;
    }
    case 20: {
      const int s = 8 * ((n - 1) / 8) + 8, d = s / 8;
      along = across = s;
      background = 0x00FFFFFF;
      static constexpr int kSteps[] = {1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14};
      for (int x = 0; x < s; ++x)
        for (int y = 0; y < s; ++y)
          for (int k : kSteps)
            if (x + y == k * d) ink.push_back({x, y});
      break;
    }
    default: return nullptr;
  }
  w = vertical ? across : along;
  h = vertical ? along : across;
  if (style == 20) w = h = along;
  std::vector<ARGB> pixels(static_cast<size_t>(w) * h, background);
  for (auto [a, b] : ink) {
    const int x = style == 20 ? a : (vertical ? b : a);
    const int y = style == 20 ? b : (vertical ? a : b);
    if (x >= 0 && x < w && y >= 0 && y < h) pixels[static_cast<size_t>(y) * w + x] = c;
  }
  QGpImage* bitmap = nullptr;
  if (QGpCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap) != Ok || !bitmap) return nullptr;
  GpRect all{0, 0, w, h};
  BitmapData data{};
  if (QGpBitmapLockBits(bitmap, &all, ImageLockModeWrite, PixelFormat32bppARGB, &data) == Ok) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride, &pixels[static_cast<size_t>(y) * w],
                  sizeof(ARGB) * w);
    QGpBitmapUnlockBits(bitmap, &data);
  }
  QGpBrush* brush = nullptr;
  QGpCreateTexture(bitmap, WrapModeTile, &brush);
  if (brush) {
    if (wrap != WrapModeTile) QGpSetTextureWrapMode(brush, wrap);
    QGpScaleTextureTransform(brush, u, u, MatrixOrderAppend);
  }
  QGpDisposeImage(bitmap);
  trace("pattern", {double(style), double(vertical), double(w), double(h)});
  return brush;
}

class BorderPainter {
 public:
  BorderPainter(QGpGraphics* g, BorderBrushCache& cache, float u) : m_g(g), m_cache(cache), m_geo(u) {}
  ~BorderPainter() { qmx_draw::emptyBorderBrushCache(m_cache); }

  const Geometry& geometry() const { return m_geo; }

  // Ends of a horizontal segment: the line, west/east neighbours, and the
  // lines north and south at its left and right ends.
  void horizontal(const GdiBorderLine& a, double x0, double x1, double y, bool first, const GdiBorderLine& west,
                  const GdiBorderLine& east, const GdiBorderLine& startNorth, const GdiBorderLine& startSouth,
                  const GdiBorderLine& endNorth, const GdiBorderLine& endSouth) {
    if (a.style == 0) return;
    const Bands bands = m_geo.bands(a);
    const int wa = weight(a), wb = weight(west), wc = weight(startNorth), wd = weight(startSouth);
    auto W = [&](const GdiBorderLine& l) { return static_cast<double>(m_geo.bands(l).total); };
    // Start.
    int scode = 2 | (wb == wa ? 1 : 0) | (wc == wa ? 4 : 0) | (wd == wa ? 8 : 0);
    double s = 0;
    {
      const int eq = (wb == wa) + (wc == wa) + (wd == wa);
      if (eq >= 2) {
        s = -W(a) / 2;
      } else if (wb != wa && wb == wc && wc == wd && wb != 0) {
        s = W(startNorth) / 2, scode = 2;
      } else if (eq == 1 && otherTwoEqual(wa, wb, wc, wd)) {
        const int v = otherWeight(wa, wb, wc, wd);
        if (wa > v) s = -W(a) / 2;
        else s = W(startNorth) / 2, scode = 2;
      } else if (eq == 1) {
        s = -W(a) / 2;
      } else if (wb == wc || wb == wd) {
        s = W(west) / 2, scode = 2;
      } else if (wc == wd) {
        s = W(startNorth) / 2, scode = 2;
      } else {
        scode = 2;
        if (wa > wb && wa > wc && wa > wd) s = 0;
        else if (wb > wc && wb > wd) s = W(west) / 2;
        else if (wc > wd) s = W(startNorth) / 2;
        else s = W(startSouth) / 2;
      }
    }
    // End.
    const int eb = weight(east), ec = weight(endNorth), ed = weight(endSouth);
    int ecode = 1 | (eb == wa ? 2 : 0) | (ec == wa ? 4 : 0) | (ed == wa ? 8 : 0);
    double e = 0;
    {
      const int eq = (eb == wa) + (ec == wa) + (ed == wa);
      if (eq == 1 && otherTwoEqual(wa, eb, ec, ed) && otherWeight(wa, eb, ec, ed) > wa) {
        e = -W(endNorth) / 2, ecode = 1;
      } else if (wa > eb && wa > ec && wa > ed && eb != ec && eb != ed && ec != ed) {
        e = W(a) / 2, ecode = 1;
      } else if (eq > 0) {
        e = -W(a) / 2;
      } else if (eb == ec || eb == ed) {
        e = -W(east) / 2, ecode = 1;
      } else if (ec == ed) {
        e = -W(endNorth) / 2, ecode = 1;
      } else {
        e = 0, ecode = 1;
      }
    }
    const int side = first ? 0 : 1;
    const int h = bands.count / 2;
    for (int i = 0; i < bands.count; ++i) {
      QGpBrush* brush = bandBrush(a, i, side, bands);
      if (!brush) continue;
      double so = 0, eo = 0;
      switch (scode) {
        case 6: case 7: so = bands.total - bands.last(i + 1); break;
        case 10: case 11: so = bands.first(i); break;
        case 14: case 15: so = i < h ? bands.total - bands.last(i + 1) : bands.first(i); break;
        default: break;
      }
      switch (ecode) {
        case 5: case 7: eo = bands.first(i); break;
        case 9: case 11: eo = bands.total - bands.last(i); break;
        case 13: case 15: eo = i <= h ? bands.first(i + 1) : bands.first(bands.count - i); break;
        default: break;
      }
      const double left = x0 + s + so, right = x1 + e + eo, top = y + bands.first(i);
      fill(a.style, brush, false, top, left, top, right - left, bands.t[i]);
    }
  }

  void vertical(const GdiBorderLine& a, double y0, double y1, double x, bool first, const GdiBorderLine& above,
                const GdiBorderLine& below, const GdiBorderLine& startWest, const GdiBorderLine& startEast,
                const GdiBorderLine& endWest, const GdiBorderLine& endEast) {
    if (a.style == 0) return;
    const Bands bands = m_geo.bands(a);
    auto W = [&](const GdiBorderLine& l) { return static_cast<double>(m_geo.bands(l).total); };
    const int wa = weight(a), wb = weight(above), wc = weight(startWest), wd = weight(startEast);
    int scode = 8 | (wb == wa ? 4 : 0) | (wc == wa ? 1 : 0) | (wd == wa ? 2 : 0);
    double s = 0;
    {
      const int eq = (wb == wa) + (wc == wa) + (wd == wa);
      if (eq >= 2) {
        s = 0;
      } else if (wb != wa && wb == wc && wc == wd && wb != 0) {
        s = W(startWest), scode = 8;
      } else if (eq == 1 && otherTwoEqual(wa, wb, wc, wd)) {
        if (wa > otherWeight(wa, wb, wc, wd)) s = 0;
        else s = W(heaviest(a, above, startWest, startEast)), scode = 8;
      } else if (eq == 1) {
        s = 0;
      } else if (wb == wc || wb == wd) {
        s = W(above), scode = 8;
      } else if (wc == wd) {
        s = W(startWest), scode = 8;
      } else {
        scode = 8;
        if (wa > wb && wa > wc && wa > wd) s = 0;
        else if (wb > wc && wb > wd) s = W(above);
        else if (wc > wd) s = W(startWest);
        else s = W(startEast);
      }
    }
    const int eb = weight(below), ec = weight(endWest), ed = weight(endEast);
    int ecode = 4 | (eb == wa ? 8 : 0) | (ec == wa ? 1 : 0) | (ed == wa ? 2 : 0);
    double e = 0;
    {
      const int eq = (eb == wa) + (ec == wa) + (ed == wa);
      if (eq == 1 && otherTwoEqual(wa, eb, ec, ed) && otherWeight(wa, eb, ec, ed) > wa) {
        e = 0, ecode = 4;
      } else if (wa > eb && wa > ec && wa > ed && eb != ec && eb != ed && ec != ed) {
        e = W(a), ecode = 4;
      }
    }
    const int side = first ? 2 : 3;
    const int h = bands.count / 2;
    const double xs = std::trunc(x - bands.total / 2.0);
    for (int i = 0; i < bands.count; ++i) {
      QGpBrush* brush = bandBrush(a, i, side, bands);
      if (!brush) continue;
      double so = 0, eo = 0;
      switch (scode) {
        case 9: case 13: so = bands.total - bands.last(i + 1); break;
        case 10: case 14: so = bands.first(i); break;
        case 11: case 15: so = i < h ? bands.total - bands.last(i + 1) : bands.first(i); break;
        default: break;
      }
      switch (ecode) {
        case 5: eo = bands.first(i + 1); break;
        case 6: eo = bands.total - bands.last(i + 1); break;
        case 7: case 13: case 14: case 15: eo = i <= h ? bands.first(i + 1) : bands.first(bands.count - i); break;
        default: break;
      }
      const double top = y0 + s + so, bottom = y1 + e + eo, left = xs + bands.first(i);
      fill(a.style, brush, true, left, left, top, bands.t[i], bottom - top);
    }
  }

  // A frame of one line drawn outside (x, y, w, h), without joins.
  void frame(const GdiBorderLine& a, INT x, INT y, INT w, INT h) {
    if (a.style == 0) return;
    const Bands bands = m_geo.bands(a);
    const double W = bands.total;
    const double X0 = std::trunc(x - W), Y0 = std::trunc(y - W);
    const double X1 = std::trunc(static_cast<double>(x) + w + W), Y1 = std::trunc(static_cast<double>(y) + h + W);
    for (int j = 0; j < bands.count; ++j) {
      const double o = bands.first(j), t = bands.t[j];
      const double L = X0 + o, T = Y0 + o, R = X1 - o, B = Y1 - o;
      if (QGpBrush* brush = bandBrush(a, j, 0, bands)) {
        fill(a.style, brush, false, T, L, T, R - L, t);
        fill(a.style, brush, false, B - t, L, B - t, R - L, t);
      }
      if (QGpBrush* brush = bandBrush(a, j, 3, bands)) {
        fill(a.style, brush, true, L, L, T, t, B - T);
        fill(a.style, brush, true, R - t, R - t, T, t, B - T);
      }
    }
  }

 private:
  static bool otherTwoEqual(int a, int b, int c, int d) {
    if (b == a) return c == d;
    if (c == a) return b == d;
    return b == c;
  }
  static int otherWeight(int a, int b, int c, int d) { return b == a ? c : b; }

  // The heaviest of four lines by width, then style, compared in pairs.
  static const GdiBorderLine& heaviest(const GdiBorderLine& self, const GdiBorderLine& above, const GdiBorderLine& west,
                                       const GdiBorderLine& east) {
    auto heavier = [](const GdiBorderLine& x, const GdiBorderLine& y) {
      auto key = [](const GdiBorderLine& l) {
        return l.style == 0 ? std::pair<int64_t, int>{0, 0} : std::pair<int64_t, int>{l.width, l.style};
      };
      return key(x) > key(y);
    };
    const GdiBorderLine& v = heavier(self, above) ? self : above;
    const GdiBorderLine& hz = heavier(west, east) ? west : east;
    return heavier(v, hz) ? v : hz;
  }

  void fill(int style, QGpBrush* brush, bool vertical, double anchor, double x, double y, double w, double h) {
    const bool pattern = isPatternStyle(style);
    float n = 0;
    if (pattern) {
      n = std::trunc(static_cast<float>(anchor) / m_geo.u() + 0.99f);
      QGpTranslateTextureTransform(brush, vertical ? n : 0, vertical ? 0 : n, MatrixOrderPrepend);
    }
    trace("fill", {x, y, w, h});
    QGpFillRectangle(m_g, brush, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(w), static_cast<REAL>(h));
    if (pattern) QGpTranslateTextureTransform(brush, vertical ? -n : 0, vertical ? 0 : -n, MatrixOrderPrepend);
  }

  static bool sideSuits(int shading, int slotSide, int side) {
    if (shading == 0) return true;
    if (shading == 1) return (slotSide >= 2) == (side >= 2);
    return slotSide == side;
  }

  QGpBrush* bandBrush(const GdiBorderLine& line, int band, int side, const Bands& bands) {
    const int shading = kStyles[line.style].shading;
    auto matches = [&](const qmx_draw::BorderBrushSlot& slot) {
      return slot.brush && slot.style == line.style && slot.color == line.color && slot.width == line.width &&
             slot.band == band && sideSuits(shading, slot.side, side);
    };
    if (matches(m_cache.slots[m_cache.lastHit])) return m_cache.slots[m_cache.lastHit].brush;
    for (int i = 0; i < 32; ++i)
      if (matches(m_cache.slots[i])) {
        m_cache.lastHit = i;
        return m_cache.slots[i].brush;
      }
    QGpBrush* brush = makeBrush(line, band, side, bands);
    if (!brush) return nullptr;
    auto& slot = m_cache.slots[m_cache.nextReplace];
    if (slot.brush) QGpDeleteBrush(slot.brush);
    slot = {brush, line.style, line.color, line.width, band, side};
    m_cache.lastHit = m_cache.nextReplace;
    m_cache.nextReplace = (m_cache.nextReplace + 1) % 32;
    return brush;
  }

  QGpBrush* makeBrush(const GdiBorderLine& line, int band, int side, const Bands& bands) {
    ARGB c = line.color;
    QGpColorDeCode(m_g, &c);
    const int style = line.style;
    if (style == 21 || style == 22) {
      static constexpr int kEmboss[3] = {192, 128, 64}, kEngrave[3] = {64, 128, 192};
      return solid(shade(c, (style == 21 ? kEmboss : kEngrave)[band % 3]));
    }
    if (style == 23) return solid(shade(c, side == 0 || side == 2 ? 64 : 192));
    if (style == 24) return solid(shade(c, side == 0 || side == 2 ? 192 : 64));
    if (isPatternStyle(style)) {
      const int n = std::clamp(static_cast<int>(std::trunc(bands.total / m_geo.u() + 0.5f)), 1, kMaxPatternPixels);
      return patternBrush(style, side >= 2, c, n, m_geo.u());
    }
    return band % 2 == 0 ? solid(c) : nullptr;
  }

  QGpGraphics* m_g;
  BorderBrushCache& m_cache;
  Geometry m_geo;
};

bool validStyle(int style) { return style >= 0 && style < kStyleCount; }

// The common frame of the exports: checks, the pixel unit and the painter.
template <typename Draw>
HRESULT withPainter(QGpGraphics* g, Draw&& draw) {
  if (!g) return E_INVALIDARG;
  BorderBrushCache* cache = qmx_draw::borderBrushCache();
  if (!cache) return E_UNEXPECTED;
  qmx_draw::GraphicsRef ref(g);
  qmx_draw::PixelUnit pu;
  if (!qmx_draw::pixelUnit(g, &pu)) return E_INVALIDARG;
  BorderPainter painter(g, *cache, pu.u);
  draw(painter);
  return S_OK;
}

}  // namespace

HRESULT GdiDrawHoriLineI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x, INT y, INT length) {
  if (!validStyle(style)) return E_INVALIDARG;
  const GdiBorderLine line{style, color, width};
  return withPainter(graphics, [&](BorderPainter& p) {
    p.horizontal(line, x, static_cast<double>(x) + length, y, true, kNoLine, kNoLine, kNoLine, kNoLine, kNoLine, kNoLine);
  });
}

HRESULT GdiDrawRectangleI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x, INT y, INT w, INT h) {
  if (!validStyle(style)) return E_INVALIDARG;
  const GdiBorderLine line{style, color, width};
  return withPainter(graphics, [&](BorderPainter& p) { p.frame(line, x, y, w, h); });
}

HRESULT GdiDrawBorderI(QGpGraphics* graphics, const GdiBorder* border, INT x, INT y, INT w, INT h) {
  if (!border) return E_INVALIDARG;
  for (const GdiBorderLine* l : {&border->left, &border->right, &border->top, &border->bottom})
    if (!validStyle(l->style)) return E_INVALIDARG;
  const GdiBorderLine &L = border->left, &R = border->right, &T = border->top, &B = border->bottom;
  const double x1 = static_cast<double>(x) + w, y1 = static_cast<double>(y) + h;
  return withPainter(graphics, [&](BorderPainter& p) {
    p.horizontal(T, x, x1, y, true, kNoLine, kNoLine, kNoLine, L, kNoLine, R);
    p.horizontal(B, x, x1, y1, false, kNoLine, kNoLine, L, kNoLine, R, kNoLine);
    p.vertical(L, y, y1, x, true, kNoLine, kNoLine, kNoLine, T, kNoLine, B);
    p.vertical(R, y, y1, x1, false, kNoLine, kNoLine, T, kNoLine, B, kNoLine);
  });
}

// Tables larger than this many lines are refused as damaged input.
constexpr int64_t kMaxTableLines = int64_t{1} << 24;

HRESULT GdiDrawTableI(QGpGraphics* graphics, INT x, INT y, INT rows, INT columns, const GdiBorderLine* verticals,
                      const GdiBorderLine* horizontals, const INT* columnWidths, const INT* rowHeights) {
  if (rows < 0 || columns < 0) return E_INVALIDARG;
  const int64_t nv = int64_t{rows} * (columns + 1), nh = (int64_t{rows} + 1) * columns;
  if (nv > kMaxTableLines || nh > kMaxTableLines) return E_INVALIDARG;
  if ((nv && !verticals) || (nh && !horizontals) || (columns && !columnWidths) || (rows && !rowHeights))
    return E_INVALIDARG;
  for (int64_t i = 0; i < nv; ++i)
    if (!validStyle(verticals[i].style)) return E_INVALIDARG;
  for (int64_t i = 0; i < nh; ++i)
    if (!validStyle(horizontals[i].style)) return E_INVALIDARG;
  auto H = [&](int64_t h, int64_t c) -> const GdiBorderLine& {
    if (h < 0 || h > rows || c < 0 || c >= columns) return kNoLine;
    return horizontals[h * columns + c];
  };
  auto V = [&](int64_t r, int64_t v) -> const GdiBorderLine& {
    if (r < 0 || r >= rows || v < 0 || v > columns) return kNoLine;
    return verticals[r * (columns + 1) + v];
  };
  std::vector<double> colX(static_cast<size_t>(columns) + 1), rowY(static_cast<size_t>(rows) + 1);
  colX[0] = x;
  for (int c = 0; c < columns; ++c) colX[c + 1] = colX[c] + columnWidths[c];
  rowY[0] = y;
  for (int r = 0; r < rows; ++r) rowY[r + 1] = rowY[r] + rowHeights[r];
  return withPainter(graphics, [&](BorderPainter& p) {
    for (int h = 0; h <= rows; ++h)
      for (int c = 0; c < columns; ++c)
        p.horizontal(H(h, c), colX[c], colX[c + 1], rowY[h], h == 0, H(h, c - 1), H(h, c + 1), V(h - 1, c), V(h, c),
                     V(h - 1, c + 1), V(h, c + 1));
    for (int v = 0; v <= columns; ++v)
      for (int r = 0; r < rows; ++r)
        p.vertical(V(r, v), rowY[r], rowY[r + 1], colX[v], v == 0, V(r - 1, v), V(r + 1, v), H(r, v - 1), H(r, v),
                   H(r + 1, v - 1), H(r + 1, v));
  });
}
