#pragma once

// A ControlCanvas that records what is drawn, for the drawn controls'
// tests.

#include <string>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell::testing {

inline bool samePoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

struct DrawCall {
  std::string kind;  // fill, frame, line, polygon, ellipse, text, picture
  RECT rect{};
  std::vector<POINT> points;
  TColor color = clNone;  // fill colour, pen colour or text colour
  TColor brush = clNone;
  int width = 0;
  std::u16string text;
};

class RecordingCanvas final : public ControlCanvas {
 public:
  void fillRect(const RECT& rect, TColor color) override { calls.push_back(call("fill", rect, {}, color)); }
  void frameRect(const RECT& rect, TColor color, int width) override {
    calls.push_back(call("frame", rect, {}, color, clNone, width));
  }
  void line(int x1, int y1, int x2, int y2, TColor color, int width) override {
    calls.push_back(call("line", RECT{x1, y1, x2, y2}, {{x1, y1}, {x2, y2}}, color, clNone, width));
  }
  void polygon(const std::vector<POINT>& points, TColor pen, int penWidth, TColor brush) override {
    calls.push_back(call("polygon", {}, points, pen, brush, penWidth));
  }
  void ellipse(const RECT& rect, TColor pen, int penWidth, TColor brush) override {
    calls.push_back(call("ellipse", rect, {}, pen, brush, penWidth));
  }
  void text(const RECT& rect, const std::u16string& text, TColor color, unsigned flags) override {
    calls.push_back(call("text", rect, {}, color, clNone, static_cast<int>(flags), text));
  }
  SIZE textExtent(const std::u16string& text) override { return SIZE{static_cast<LONG>(6 * text.size()), 13}; }
  void picture(const RECT& rect, const PixelBuffer&, uint32_t transparent) override {
    calls.push_back(call("picture", rect, {}, transparent));
  }

  static DrawCall call(const char* kind, const RECT& rect, std::vector<POINT> points, TColor color,
                       TColor brush = clNone, int width = 0, std::u16string text = {}) {
    DrawCall c;
    c.kind = kind;
    c.rect = rect;
    c.points = std::move(points);
    c.color = color;
    c.brush = brush;
    c.width = width;
    c.text = std::move(text);
    return c;
  }

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind;
    return n;
  }
  std::vector<DrawCall> calls;
};

}  // namespace shell::testing
