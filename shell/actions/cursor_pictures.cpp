#include "shell/actions/cursor_pictures.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <unordered_map>

#include "platform/user/input.h"
#include "shell/actions/component.h"
#include "shell/actions/name_tables.h"

namespace qmx {
namespace {

constexpr int N = kCursorPictureSize;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kClear = 0x00000000;

struct Pt {
  double x;
  double y;
};

// A 32 × 32 drawing surface with two ways of drawing: shapes collect into a
// mask that `flush` paints as a white body with a black outline (so shapes
// drawn before one flush merge into one outline), and ink draws black
// strokes that `finish` rings with white so they show on dark ground.
class Canvas {
 public:
  Canvas() { m_pixels.fill(kClear); }

  // Shapes ---------------------------------------------------------------
  void polygon(std::initializer_list<Pt> points, Pt at = {0, 0}) { polygon(std::vector<Pt>(points), at); }
  void polygon(const std::vector<Pt>& local, Pt at) {
    std::vector<Pt> points;
    for (const Pt& p : local) points.push_back({std::round(p.x + at.x), std::round(p.y + at.y)});
    // Pixel centres inside by the even-odd rule, then the edges themselves so
    // thin tips stay joined.
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Pt& a = points[i];
          const Pt& b = points[j];
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        if (inside) m_mask[index(x, y)] = true;
      }
    }
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
      rasterLine(points[j], points[i], [this](int x, int y) { m_mask[index(x, y)] = true; });
  }
  void rect(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (inBounds(i, j)) m_mask[index(i, j)] = true;
  }
  void disc(int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if (inBounds(x, y) && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r) m_mask[index(x, y)] = true;
  }
  void flush() {
    for (int y = 0; y < N; ++y) {
      for (int x = 0; x < N; ++x) {
        if (!m_mask[index(x, y)]) continue;
        const bool edge = !masked(x - 1, y) || !masked(x + 1, y) || !masked(x, y - 1) || !masked(x, y + 1);
        m_pixels[index(x, y)] = edge ? kBlack : kWhite;
        m_ink[index(x, y)] = false;
      }
    }
    m_mask.fill(false);
  }

  // Ink ------------------------------------------------------------------
  void dot(int x, int y) {
    if (!inBounds(x, y)) return;
    m_pixels[index(x, y)] = kBlack;
    m_ink[index(x, y)] = true;
  }
  void line(int x0, int y0, int x1, int y1) {
    rasterLine({double(x0), double(y0)}, {double(x1), double(y1)}, [this](int x, int y) { dot(x, y); });
  }
  // Two pixels on, two off.
  void dashed(int x0, int y0, int x1, int y1) {
    int step = 0;
    rasterLine({double(x0), double(y0)}, {double(x1), double(y1)}, [&](int x, int y) {
      if (step++ % 4 < 2) dot(x, y);
    });
  }
  void ring(int cx, int cy, int r) { arc(cx, cy, r, 0, 360); }
  // Degrees counter-clockwise from the right, y pointing down on screen.
  void arc(int cx, int cy, int r, int from, int to) {
    for (int a = from * 4; a <= to * 4; ++a) {
      const double t = a * M_PI / 720;
      dot(static_cast<int>(std::lround(cx + r * std::cos(t))), static_cast<int>(std::lround(cy - r * std::sin(t))));
    }
  }
  void whiteLine(int x0, int y0, int x1, int y1) {
    rasterLine({double(x0), double(y0)}, {double(x1), double(y1)}, [this](int x, int y) {
      if (!inBounds(x, y)) return;
      m_pixels[index(x, y)] = kWhite;
      m_ink[index(x, y)] = false;
    });
  }

  void finish(TCursorPicture& picture, int hotX, int hotY) {
    std::array<uint32_t, N * N> out = m_pixels;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        if (m_pixels[index(x, y)] == kClear && nearInk(x, y)) out[index(x, y)] = kWhite;
    picture.width = N;
    picture.height = N;
    picture.hotSpot = POINT{hotX, hotY};
    picture.pixels.assign(out.begin(), out.end());
  }

 private:
  static bool inBounds(int x, int y) { return x >= 0 && y >= 0 && x < N && y < N; }
  static size_t index(int x, int y) { return static_cast<size_t>(y * N + x); }
  bool masked(int x, int y) const { return inBounds(x, y) && m_mask[index(x, y)]; }
  bool nearInk(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (inBounds(x + dx, y + dy) && m_ink[index(x + dx, y + dy)]) return true;
    return false;
  }
  template <typename Plot>
  static void rasterLine(Pt from, Pt to, Plot plot) {
    int x0 = static_cast<int>(std::lround(from.x)), y0 = static_cast<int>(std::lround(from.y));
    const int x1 = static_cast<int>(std::lround(to.x)), y1 = static_cast<int>(std::lround(to.y));
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      if (inBounds(x0, y0)) plot(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * error;
      if (e2 >= dy) error += dy, x0 += sx;
      if (e2 <= dx) error += dx, y0 += sy;
    }
  }

  std::array<uint32_t, N * N> m_pixels;
  std::array<bool, N * N> m_mask{};
  std::array<bool, N * N> m_ink{};
};

// Directions of the double arrows.
enum class Axis { Horizontal, Vertical, FallingDiagonal, RisingDiagonal };

std::vector<Pt> turned(const std::vector<Pt>& points, Axis axis) {
  std::vector<Pt> out;
  constexpr double k = 0.70710678118654752;
  for (const Pt& p : points) {
    switch (axis) {
      case Axis::Horizontal: out.push_back(p); break;
      case Axis::Vertical: out.push_back({p.y, p.x}); break;
      case Axis::FallingDiagonal: out.push_back({(p.x - p.y) * k, (p.x + p.y) * k}); break;
      case Axis::RisingDiagonal: out.push_back({(p.x + p.y) * k, (p.y - p.x) * k}); break;
    }
  }
  return out;
}

// Shapes (they join the canvas's mask; the caller flushes) ------------------

// The pointer arrow with its tip at `tip`; `mirrored` points it up and right.
void pointer(Canvas& c, Pt tip, bool mirrored = false) {
  const double s = mirrored ? -1 : 1;
  c.polygon({{0, 0}, {0, 16}, {4 * s, 12}, {7 * s, 18}, {9 * s, 17}, {6 * s, 11}, {11 * s, 11}}, tip);
}

// A double arrow of half length `half` with heads `head` deep.
void doubleArrow(Canvas& c, Pt centre, Axis axis, double half = 11, double head = 5) {
  const double h = half, d = head;
  // A slanted shaft needs more width to keep a white core between its edges.
  const double w = axis == Axis::Horizontal || axis == Axis::Vertical ? 1 : 1.5;
  c.polygon(turned({{-h, 0}, {-h + d, -d}, {-h + d, -w}, {h - d, -w}, {h - d, -d}, {h, 0}, {h - d, d}, {h - d, w},
                    {-h + d, w}, {-h + d, d}},
                   axis),
            centre);
}

void fourWay(Canvas& c, Pt centre, double half = 11, double head = 5) {
  doubleArrow(c, centre, Axis::Horizontal, half, head);
  doubleArrow(c, centre, Axis::Vertical, half, head);
}

// A thick single arrow whose tip is at `tip`, pointing along `direction`
// (0 down, 1 right, 2 up, 3 left).
void thickArrow(Canvas& c, Pt tip, int direction) {
  std::vector<Pt> points{{0, 0}, {-6, -6}, {-2, -6}, {-2, -14}, {2, -14}, {2, -6}, {6, -6}};
  for (Pt& p : points) {
    for (int i = 0; i < direction; ++i) p = {p.y, -p.x};
  }
  c.polygon(points, tip);
}

void fatPlus(Canvas& c, int cx, int cy) {
  c.rect(cx - 2, cy - 8, 5, 17);
  c.rect(cx - 8, cy - 2, 17, 5);
}

// Ink -------------------------------------------------------------------------

void thinPlus(Canvas& c, int cx, int cy, int half) {
  c.line(cx - half, cy, cx + half, cy);
  c.line(cx, cy - half, cx, cy + half);
  c.line(cx - half, cy + 1, cx + half, cy + 1);
  c.line(cx + 1, cy - half, cx + 1, cy + half);
}

// A cross-hair with a gap of `gap` pixels each side of its centre.
void crossHair(Canvas& c, int cx, int cy, int half, int gap) {
  if (gap == 0) {
    c.line(cx - half, cy, cx + half, cy);
    c.line(cx, cy - half, cx, cy + half);
    return;
  }
  c.line(cx - half, cy, cx - gap, cy);
  c.line(cx + gap, cy, cx + half, cy);
  c.line(cx, cy - half, cx, cy - gap);
  c.line(cx, cy + gap, cx, cy + half);
}

void textBeam(Canvas& c, int cx, int cy, bool vertical) {
  auto seg = [&](int x0, int y0, int x1, int y1) {
    if (vertical)
      c.line(cx + (y0 - cy), cy + (x0 - cx), cx + (y1 - cy), cy + (x1 - cx));
    else
      c.line(x0, y0, x1, y1);
  };
  seg(cx, cy - 7, cx, cy + 7);
  seg(cx - 3, cy - 8, cx - 1, cy - 8);
  seg(cx + 1, cy - 8, cx + 3, cy - 8);
  seg(cx - 3, cy + 8, cx - 1, cy + 8);
  seg(cx + 1, cy + 8, cx + 3, cy + 8);
}

// Bars across a double arrow's shaft: `count` bars (1 or 2), `gap` apart,
// `length` long, dashed or solid. Horizontal arrows get upright bars.
void bars(Canvas& c, int cx, int cy, Axis axis, int count, int gap, int length, bool dash) {
  for (int i = 0; i < count; ++i) {
    const int offset = count == 1 ? 0 : (i == 0 ? -(gap + 1) / 2 : gap / 2 + 1);
    const int from = -length / 2, to = length / 2;
    int x0, y0, x1, y1;
    if (axis == Axis::Horizontal) {
      x0 = x1 = cx + offset;
      y0 = cy + from;
      y1 = cy + to;
    } else {
      y0 = y1 = cy + offset;
      x0 = cx + from;
      x1 = cx + to;
    }
    if (dash)
      c.dashed(x0, y0, x1, y1);
    else
      c.line(x0, y0, x1, y1);
  }
}

// Badges (small pictures beside a pointer; each flushes itself) --------------

void plusBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 9, 9);
  c.flush();
  c.line(x + 2, y + 4, x + 6, y + 4);
  c.line(x + 4, y + 2, x + 4, y + 6);
}

void boxBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 9, 7);
  c.flush();
}

void dashedBoxBadge(Canvas& c, int x, int y) {
  c.dashed(x, y, x + 9, y);
  c.dashed(x + 9, y, x + 9, y + 7);
  c.dashed(x + 9, y + 7, x, y + 7);
  c.dashed(x, y + 7, x, y);
}

void refuseBadge(Canvas& c, int x, int y) {
  c.disc(x + 5, y + 5, 5);
  c.flush();
  c.ring(x + 5, y + 5, 4);
  c.line(x + 2, y + 8, x + 8, y + 2);
}

void diamondBadge(Canvas& c, int x, int y) {
  c.polygon({{0, -4}, {4, 0}, {0, 4}, {-4, 0}}, {double(x + 4), double(y + 4)});
  c.flush();
}

void fourWayBadge(Canvas& c, int x, int y) {
  fourWay(c, {double(x + 6), double(y + 6)}, 6, 3);
  c.flush();
}

void anchorBadge(Canvas& c, int x, int y) {
  c.ring(x + 4, y + 1, 1);
  c.line(x + 4, y + 3, x + 4, y + 10);
  c.line(x + 2, y + 4, x + 6, y + 4);
  c.line(x, y + 7, x + 3, y + 10);
  c.line(x + 8, y + 7, x + 5, y + 10);
}

void lockBadge(Canvas& c, int x, int y) {
  c.line(x + 2, y + 4, x + 2, y + 1);
  c.line(x + 3, y, x + 5, y);
  c.line(x + 6, y + 1, x + 6, y + 4);
  c.rect(x, y + 4, 9, 6);
  c.flush();
}

void chainBadge(Canvas& c, int x, int y) {
  c.ring(x + 3, y + 6, 3);
  c.ring(x + 8, y + 3, 3);
}

void cupBadge(Canvas& c, int x, int y, bool tilted) {
  if (tilted)
    c.polygon({{0, 3}, {9, 0}, {11, 8}, {3, 11}}, {double(x), double(y)});
  else
    c.polygon({{0, 0}, {10, 0}, {8, 9}, {2, 9}}, {double(x), double(y)});
  c.flush();
  c.line(x + 3, y + 3, x + 7, y + 3);
  c.line(x + 4, y + 6, x + 6, y + 6);
}

void flagBadge(Canvas& c, int x, int y) {
  c.line(x, y, x, y + 11);
  c.polygon({{1, 0}, {8, 3}, {1, 6}}, {double(x), double(y)});
  c.flush();
}

void windowBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 11, 9);
  c.flush();
  c.line(x + 1, y + 2, x + 9, y + 2);
}

void gridBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 11, 11);
  c.flush();
  c.line(x + 5, y, x + 5, y + 10);
  c.line(x, y + 5, x + 10, y + 5);
}

void thumbnailsBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 5, 5);
  c.rect(x + 6, y, 5, 5);
  c.rect(x, y + 6, 5, 5);
  c.rect(x + 6, y + 6, 5, 5);
  c.flush();
}

void cornerBadge(Canvas& c, int x, int y) {
  c.rect(x, y, 6, 6);
  c.flush();
  c.line(x + 8, y, x + 8, y + 8);
  c.line(x, y + 8, x + 8, y + 8);
}

void textLinesBadge(Canvas& c, int x, int y, bool vertical) {
  c.rect(x, y, 11, 11);
  c.flush();
  for (int i = 2; i <= 8; i += 3) {
    if (vertical)
      c.line(x + i, y + 2, x + i, y + 8);
    else
      c.line(x + 2, y + i, x + 8, y + i);
  }
}

void curveBadge(Canvas& c, int x, int y) {
  c.arc(x + 3, y + 4, 3, 0, 180);
  c.arc(x + 9, y + 4, 3, 180, 360);
}

// A brush (the format painter): handle, ferrule and bristles.
void brushBadge(Canvas& c, int x, int y) {
  c.rect(x + 3, y, 3, 6);
  c.rect(x, y + 6, 9, 3);
  c.polygon({{0, 9}, {8, 9}, {6, 13}, {2, 13}}, {double(x), double(y)});
  c.flush();
}

// Whole pictures ---------------------------------------------------------------

// The pencil, its point at (2, 29).
void pencil(Canvas& c) {
  c.polygon({{2, 29}, {4, 22}, {22, 4}, {27, 9}, {9, 27}});
  c.flush();
  c.line(4, 22, 9, 27);
  c.line(19, 7, 24, 12);
}

void eraser(Canvas& c) {
  c.polygon({{4, 20}, {16, 8}, {25, 17}, {13, 29}});
  c.flush();
  c.line(9, 15, 18, 24);
}

void magnifier(Canvas& c, bool plus) {
  c.polygon({{17, 19}, {19, 17}, {28, 26}, {26, 28}});
  c.disc(11, 11, 8);
  c.flush();
  c.ring(11, 11, 7);
  c.line(7, 11, 15, 11);
  if (plus) c.line(11, 7, 11, 15);
}

void rotation(Canvas& c, int cx, int cy) {
  c.arc(cx, cy, 8, 60, 340);
  c.arc(cx, cy, 7, 60, 340);
  // The head at the arc's start, pointing on clockwise; a dot marks the pivot.
  c.polygon({{-3, -4}, {-3, 4}, {3, 0}}, {cx + 7.5 * std::cos(60 * M_PI / 180), cy - 7.5 * std::sin(60 * M_PI / 180)});
  c.flush();
  c.rect(cx - 1, cy - 1, 3, 3);
  c.flush();
}

// A double arrow with bars across it (the splitters and ruler moves).
void splitter(Canvas& c, Axis axis, int count, int gap, int length, bool dash) {
  doubleArrow(c, {15, 15}, axis, 12, 5);
  c.flush();
  bars(c, 15, 15, axis, count, gap, length, dash);
}

struct Design {
  int hotX;
  int hotY;
  std::function<void(Canvas&)> draw;
};

// The pointer with a badge below and right of it.
Design withPointer(std::function<void(Canvas&)> badge) {
  return {1, 1, [badge](Canvas& c) {
            pointer(c, {1, 1});
            c.flush();
            badge(c);
          }};
}

const std::unordered_map<std::string_view, Design>& designs() {
  static const std::unordered_map<std::string_view, Design> table = [] {
    std::unordered_map<std::string_view, Design> d;
    constexpr int bx = 14, by = 18;  // where a pointer's badge goes
    const auto centred = [](std::function<void(Canvas&)> draw) { return Design{15, 15, std::move(draw)}; };

    d["CURSOR_PressObject"] = centred([](Canvas& c) {
      fourWay(c, {15, 15});
      c.flush();
    });
    d["CURSOR_MoveObject"] = withPointer([](Canvas& c) { fourWayBadge(c, bx - 1, by - 1); });
    d["CURSOR_SelectObject"] = withPointer([](Canvas& c) { boxBadge(c, bx, by + 2); });
    d["CURSOR_CopyObject"] = withPointer([](Canvas& c) { plusBadge(c, bx, by); });
    d["CURSOR_EditPointMoveToNotPoint"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 8, 3);
      c.rect(13, 13, 5, 5);
      c.flush();
      c.whiteLine(14, 14, 16, 14);
      c.whiteLine(14, 15, 16, 15);
      c.whiteLine(14, 16, 16, 16);
    });
    d["CURSOR_EditPointMoveObject"] = centred([](Canvas& c) {
      fourWay(c, {15, 15});
      c.flush();
      c.rect(13, 13, 5, 5);
      c.flush();
    });
    d["CURSOR_EditPointMoveToPoint"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 8, 3);
      for (int y = 13; y <= 17; ++y) c.line(13, y, 17, y);
    });
    d["CURSOR_EditPointCtrlClick"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 8, 3);
      plusBadge(c, 21, 21);
    });
    d["CURSOR_MoveObjectToRefuse"] = withPointer([](Canvas& c) { refuseBadge(c, bx, by); });
    d["CURSOR_MoveToControlPoint"] = withPointer([](Canvas& c) { diamondBadge(c, bx, by); });
    d["CURSOR_MoveToRotatePoint"] = centred([](Canvas& c) { rotation(c, 15, 15); });
    d["CURSOR_MoveToRotatePointandOption"] = centred([](Canvas& c) {
      rotation(c, 13, 13);
      plusBadge(c, 22, 22);
    });
    d["CURSOR_MoveHeightScale"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::Vertical);
      c.flush();
    });
    d["CURSOR_MoveWidthScale"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::Horizontal);
      c.flush();
    });
    d["CURSOR_MoveRightBottomScale"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::FallingDiagonal);
      c.flush();
    });
    d["CURSOR_MoveLeftBottomScale"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::RisingDiagonal);
      c.flush();
    });
    d["CURSOR_DrawAutoShape"] = centred([](Canvas& c) { crossHair(c, 15, 15, 8, 0); });
    d["CURSOR_CreateConnector"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 8, 0);
      c.ring(15, 15, 3);
    });
    d["CURSOR_DrawCurve"] = Design{2, 29, [](Canvas& c) {
                                     pencil(c);
                                     curveBadge(c, 1, 2);
                                   }};
    d["CURSOR_PichupObjectFormat"] = withPointer([](Canvas& c) { brushBadge(c, bx + 2, by - 2); });
    d["CURSOR_PichupHorizontalTextFormat"] = Design{6, 12, [](Canvas& c) {
                                                      textBeam(c, 6, 12, false);
                                                      brushBadge(c, 14, 4);
                                                    }};
    d["CURSOR_PichupVerticalTextFormat"] = Design{12, 6, [](Canvas& c) {
                                                    textBeam(c, 12, 6, true);
                                                    brushBadge(c, 14, 14);
                                                  }};
    d["CURSOR_PrintPreviewZoomIn"] = Design{11, 11, [](Canvas& c) { magnifier(c, true); }};
    d["CURSOR_PrintPreviewZoomOut"] = Design{11, 11, [](Canvas& c) { magnifier(c, false); }};
    d["CURSOR_EnterHorizontalText"] = centred([](Canvas& c) { textBeam(c, 15, 15, false); });
    d["CURSOR_EnterVerticalText"] = centred([](Canvas& c) { textBeam(c, 15, 15, true); });
    d["CURSOR_MoveTextBlock"] = withPointer([](Canvas& c) { dashedBoxBadge(c, bx, by + 2); });
    d["CURSOR_CopyTextBlock"] = withPointer([](Canvas& c) {
      dashedBoxBadge(c, bx - 2, by + 2);
      plusBadge(c, bx + 8, by + 4);
    });
    d["CURSOR_RotateShape"] = centred([](Canvas& c) {
      rotation(c, 15, 15);
      c.rect(13, 13, 5, 5);
      c.flush();
    });
    d["CURSOR_TableDrawLine"] = Design{2, 29, [](Canvas& c) { pencil(c); }};
    d["CURSOR_TableEraser"] = Design{5, 21, [](Canvas& c) { eraser(c); }};
    d["CURSOR_TableDrawTable"] = Design{2, 29, [](Canvas& c) {
                                          pencil(c);
                                          gridBadge(c, 1, 1);
                                        }};
    d["CURSOR_MoveRuler"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 1, 0, 8, false); });
    d["CURSOR_MoveHorizontalRuler"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 1, 0, 22, false); });
    d["CURSOR_MoveVerticalRuler"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 1, 0, 22, false); });
    d["CURSOR_MoveHorizontalScrollBar"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 2, 4, 10, false); });
    d["CURSOR_MoveTableControlPoint"] = withPointer([](Canvas& c) {
      fourWayBadge(c, bx - 1, by - 1);
      c.rect(bx + 10, by + 10, 4, 4);
      c.flush();
    });
    d["CURSOR_ScaleTableControlPoint"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::FallingDiagonal);
      c.flush();
      c.rect(24, 24, 5, 5);
      c.flush();
    });
    d["CURSOR_PressMoveTableControlPoint"] = centred([](Canvas& c) {
      fourWay(c, {15, 15});
      c.flush();
      c.rect(24, 24, 5, 5);
      c.flush();
    });
    d["CURSOR_PressScaleTableControlPoint"] = centred([](Canvas& c) {
      doubleArrow(c, {15, 15}, Axis::FallingDiagonal);
      c.flush();
      for (int y = 24; y <= 28; ++y) c.line(24, y, 28, y);
    });
    d["CURSOR_MoveCellBorder"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 2, 2, 22, false); });
    d["CURSOR_MoveTableTop"] = centred([](Canvas& c) {
      fourWay(c, {15, 17}, 10, 5);
      c.flush();
      c.line(5, 3, 25, 3);
    });
    d["CURSOR_MoveTableColArea"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 2, 6, 22, false); });
    d["CURSOR_MoveTableRowArea"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 2, 6, 22, false); });
    d["CURSOR_CreateTextboxLink"] = Design{4, 4, [](Canvas& c) {
                                             cupBadge(c, 4, 4, false);
                                             c.line(9, 15, 9, 22);
                                           }};
    d["CURSOR_MoveLinkedTextbox"] = Design{4, 4, [](Canvas& c) {
                                             cupBadge(c, 4, 4, true);
                                             c.line(9, 17, 9, 20);
                                             c.line(7, 22, 11, 22);
                                           }};
    d["CURSOR_SelectObjectAnchor"] = withPointer([](Canvas& c) { anchorBadge(c, bx + 1, by); });
    d["CURSOR_ClickAndDrag"] = withPointer([](Canvas& c) { dashedBoxBadge(c, bx + 2, by - 4); });
    d["CURSOR_MoveToAnchor"] = centred([](Canvas& c) {
      fourWay(c, {12, 12}, 10, 4);
      c.flush();
      anchorBadge(c, 22, 20);
    });
    d["CURSOR_LockedAnchor"] = Design{5, 1, [](Canvas& c) {
                                        anchorBadge(c, 1, 1);
                                        lockBadge(c, 14, 14);
                                      }};
    d["CURSOR_MoveToLinkedArea"] = withPointer([](Canvas& c) { chainBadge(c, bx + 1, by + 1); });
    d["CURSOR_MoveToReferMark"] = withPointer([](Canvas& c) { flagBadge(c, bx + 2, by - 1); });
    d["CURSOR_DropcapSelectCornerScaleAnchor"] = centred([](Canvas& c) {
      doubleArrow(c, {13, 13}, Axis::FallingDiagonal, 10, 4);
      c.flush();
      cornerBadge(c, 20, 20);
    });
    d["CURSOR_PopoutDisplay"] = withPointer([](Canvas& c) { windowBadge(c, bx, by); });
    d["CURSOR_MoveObjectToRefusePosition"] = centred([](Canvas& c) {
      fourWay(c, {12, 12}, 10, 4);
      c.flush();
      refuseBadge(c, 20, 20);
    });
    d["CURSOR_MoveDocumentLeft"] = Design{3, 15, [](Canvas& c) {
                                            thickArrow(c, {3, 15}, 3);
                                            c.flush();
                                            c.line(20, 6, 20, 24);
                                          }};
    d["CURSOR_MoveSplitAcross"] = centred([](Canvas& c) {
      fourWay(c, {15, 15}, 12, 5);
      c.flush();
      bars(c, 15, 15, Axis::Horizontal, 2, 2, 8, false);
      bars(c, 15, 15, Axis::Vertical, 2, 2, 8, false);
    });
    d["CURSOR_SelectCell"] = centred([](Canvas& c) {
      fatPlus(c, 15, 15);
      c.flush();
    });
    d["CURSOR_SelectTableCol"] = Design{15, 28, [](Canvas& c) {
                                          thickArrow(c, {15, 28}, 0);
                                          c.flush();
                                        }};
    d["CURSOR_SelectTableRow"] = Design{28, 15, [](Canvas& c) {
                                          thickArrow(c, {28, 15}, 1);
                                          c.flush();
                                        }};
    d["CURSOR_FillCell"] = centred([](Canvas& c) { thinPlus(c, 15, 15, 7); });
    d["CURSOR_CopyFillCell"] = centred([](Canvas& c) {
      thinPlus(c, 12, 12, 7);
      plusBadge(c, 21, 21);
    });
    d["CURSOR_DragDropHideCol"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 2, 2, 12, false); });
    d["CURSOR_DragDropHideRow"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 2, 2, 12, false); });
    d["CURSOR_MoveTableCellBorder"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 2, 2, 22, false); });
    d["CURSOR_MoveCtrlTableCellBorder"] = centred([](Canvas& c) {
      splitter(c, Axis::Vertical, 2, 2, 16, false);
      plusBadge(c, 22, 22);
    });
    d["CURSOR_MoveColSpitLine"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 1, 0, 24, true); });
    d["CURSOR_MoveRowSpitLine"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 1, 0, 24, true); });
    d["CURSOR_PickupCellFormat"] = centred([](Canvas& c) {
      fatPlus(c, 15, 15);
      c.flush();
      brushBadge(c, 21, 16);
    });
    d["CURSOR_SelectOrMove"] = withPointer([](Canvas& c) {
      boxBadge(c, bx, by + 4);
      fourWayBadge(c, bx + 5, by - 6);
    });
    d["CURSOR_ViewThumbnails"] = withPointer([](Canvas& c) { thumbnailsBadge(c, bx, by); });
    d["CURSOR_CopyViewThumbnails"] = withPointer([](Canvas& c) {
      thumbnailsBadge(c, bx - 2, by);
      plusBadge(c, bx + 9, by + 4);
    });
    d["CURSOR_RightHeaderSelectText"] = Design{30, 1, [](Canvas& c) {
                                                 pointer(c, {30, 1}, true);
                                                 c.flush();
                                               }};
    d["CURSOR_LeftHeaderSelectText"] = Design{1, 1, [](Canvas& c) {
                                                pointer(c, {1, 1});
                                                c.flush();
                                              }};
    d["CURSOR_Zydcross"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 10, 3);
      crossHair(c, 16, 16, 10, 3);
    });
    d["CURSOR_MoveLinkObject"] = withPointer([](Canvas& c) {
      chainBadge(c, bx - 2, by + 2);
      fourWayBadge(c, bx + 6, by - 4);
    });
    d["CURSOR_CreateHorizontalTextbox"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 7, 2);
      textLinesBadge(c, 19, 19, false);
    });
    d["CURSOR_CreateVerticalTextbox"] = centred([](Canvas& c) {
      crossHair(c, 15, 15, 7, 2);
      textLinesBadge(c, 19, 19, true);
    });
    d["CURSOR_AdjustWindowWidth"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 2, 4, 22, false); });
    d["CURSOR_AdjustWindowHeight"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 2, 4, 22, false); });
    d["CURSOR_MoveHorizontalReferLine"] = centred([](Canvas& c) { splitter(c, Axis::Vertical, 1, 0, 12, true); });
    d["CURSOR_MoveVerticalReferLine"] = centred([](Canvas& c) { splitter(c, Axis::Horizontal, 1, 0, 12, true); });
    return d;
  }();
  return table;
}

// PNG chunks around the encoder ------------------------------------------------

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr char kHotSpotKey[] = "HotSpot";

uint32_t readBigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void appendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

std::vector<uint8_t> textChunk(const std::string& key, const std::string& text) {
  std::vector<uint8_t> body{'t', 'E', 'X', 't'};
  body.insert(body.end(), key.begin(), key.end());
  body.push_back(0);
  body.insert(body.end(), text.begin(), text.end());
  std::vector<uint8_t> chunk;
  appendBigEndian(chunk, static_cast<uint32_t>(body.size() - 4));
  chunk.insert(chunk.end(), body.begin(), body.end());
  appendBigEndian(chunk, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  return chunk;
}

// The text of the first tEXt chunk named `key`; false when there is none or
// the chunk list is damaged before it.
bool findText(const std::vector<uint8_t>& bytes, std::string_view key, std::string& text) {
  size_t at = sizeof kPngSignature;
  while (bytes.size() - at >= 12) {
    const uint32_t length = readBigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) return false;
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = &bytes[at + 8];
    if (std::memcmp(type, "IEND", 4) == 0) return false;
    if (std::memcmp(type, "tEXt", 4) == 0 && length > key.size() && std::memcmp(data, key.data(), key.size()) == 0 &&
        data[key.size()] == 0) {
      text.assign(reinterpret_cast<const char*>(data + key.size() + 1), length - key.size() - 1);
      return true;
    }
    at += 12 + length;
  }
  return false;
}

// "x,y" with both small non-negative integers.
bool parseHotSpot(const std::string& text, POINT& hotSpot) {
  const size_t comma = text.find(',');
  // Each part has at most five digits: no picture is larger.
  if (comma == std::string::npos || comma == 0 || comma > 5 || comma + 1 == text.size() || text.size() - comma - 1 > 5)
    return false;
  long values[2];
  const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    if (parts[i].find_first_not_of("0123456789") != std::string::npos) return false;
    values[i] = std::stol(parts[i]);
  }
  hotSpot = POINT{static_cast<LONG>(values[0]), static_cast<LONG>(values[1])};
  return true;
}

std::vector<HCURSOR>& registeredCursors() {
  static std::vector<HCURSOR> cursors;
  return cursors;
}

}  // namespace

bool DrawCustomCursor(std::string_view resource, TCursorPicture& picture) {
  const auto& table = designs();
  auto it = table.find(resource);
  if (it == table.end()) return false;
  Canvas canvas;
  it->second.draw(canvas);
  canvas.finish(picture, it->second.hotX, it->second.hotY);
  return true;
}

std::vector<uint8_t> EncodeCursorPng(const TCursorPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
    return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB in little-endian memory
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr)) return {};
  std::vector<uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, picture.pixels.data(), 0, nullptr)) return {};
  encoded.resize(size);
  // The hot spot goes right after the header chunk (8 + 25 bytes).
  constexpr size_t kAfterHeader = sizeof kPngSignature + 25;
  if (encoded.size() < kAfterHeader) return {};
  const std::vector<uint8_t> chunk =
      textChunk(kHotSpotKey, std::to_string(picture.hotSpot.x) + "," + std::to_string(picture.hotSpot.y));
  encoded.insert(encoded.begin() + kAfterHeader, chunk.begin(), chunk.end());
  return encoded;
}

bool DecodeCursorPng(const std::vector<uint8_t>& bytes, TCursorPicture& picture) {
  if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  // Cursors are small; anything larger is not one of ours.
  if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // The platform takes premultiplied pixels.
  for (uint32_t& p : pixels) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    p = a << 24 | scale(p >> 16 & 0xFF) << 16 | scale(p >> 8 & 0xFF) << 8 | scale(p & 0xFF);
  }
  picture.pixels = std::move(pixels);
  POINT hotSpot{};
  std::string text;
  if (!findText(bytes, kHotSpotKey, text) || !parseHotSpot(text, hotSpot)) hotSpot = POINT{};
  picture.hotSpot = POINT{std::clamp<LONG>(hotSpot.x, 0, picture.width - 1),
                          std::clamp<LONG>(hotSpot.y, 0, picture.height - 1)};
  return true;
}

int WriteCustomCursorFiles(const std::string& folder) {
  int written = 0;
  for (const CustomCursor& cursor : CustomCursors()) {
    TCursorPicture picture;
    if (!DrawCustomCursor(cursor.resource, picture)) continue;
    const std::vector<uint8_t> png = EncodeCursorPng(picture);
    std::ofstream file(folder + cursor.resource + ".png", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!png.empty() && file.good()) ++written;
  }
  return written;
}

std::string CustomCursorFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "resources/cursors/";
  return (program.parent_path() / "resources" / "cursors").string() + "/";
}

HCURSOR LoadCustomCursorFile(const std::string& folder, const char* name) {
  std::ifstream file(folder + name + ".png", std::ios::binary);
  if (!file) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  TCursorPicture picture;
  if (!DecodeCursorPng(bytes, picture)) return nullptr;
  return platform::createCursorFromImage(picture.width, picture.height, picture.pixels.data(), picture.hotSpot);
}

void RegisterCustomCursors(const std::string& folder) {
  UnregisterCustomCursors();
  std::vector<HCURSOR>& owned = registeredCursors();
  RegisterCustomCursors(Screen().Cursors, [&](const char* name) {
    HCURSOR cursor = LoadCustomCursorFile(folder, name);
    if (cursor) owned.push_back(cursor);
    return cursor;
  });
}

void UnregisterCustomCursors() {
  std::vector<HCURSOR>& owned = registeredCursors();
  if (owned.empty()) return;
  std::map<int, HCURSOR>& table = Screen().Cursors;
  for (auto it = table.begin(); it != table.end();) {
    if (std::find(owned.begin(), owned.end(), it->second) != owned.end())
      it = table.erase(it);
    else
      ++it;
  }
  for (HCURSOR cursor : owned) DestroyCursor(cursor);
  owned.clear();
}

}  // namespace qmx
