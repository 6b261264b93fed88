#pragma once

// What the owner-drawn controls paint on. The Qt widgets implement it over
// a QPainter; tests record the calls. Coordinates are client pixels;
// rectangles exclude their right and bottom edges as the platform's do.
// Colours are TColor values (system colours resolved by the canvas); a
// brush or pen of clNone draws nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "shell/controls/colour_model.h"

namespace shell {

// A client-sized picture of 0x00RRGGBB pixels, row by row.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void set(int x, int y, uint32_t rgb) { pixels[static_cast<size_t>(y) * width + x] = rgb; }
};

enum TextFlags : unsigned {
  tfLeft = 0,
  tfCenter = 1,
  tfRight = 2,
  tfVCenter = 4,
  tfSingleLine = 0x20,
  tfNoPrefix = 0x800,
};

class ControlCanvas {
 public:
  virtual ~ControlCanvas() = default;
  virtual void fillRect(const RECT& rect, TColor color) = 0;
  // A frame of width pixels inside rect.
  virtual void frameRect(const RECT& rect, TColor color, int width) = 0;
  // A straight line from (x1, y1) up to, not including, (x2, y2).
  virtual void line(int x1, int y1, int x2, int y2, TColor color, int width) = 0;
  virtual void polygon(const std::vector<POINT>& points, TColor pen, int penWidth, TColor brush) = 0;
  virtual void ellipse(const RECT& rect, TColor pen, int penWidth, TColor brush) = 0;
  virtual void text(const RECT& rect, const std::u16string& text, TColor color, unsigned flags) = 0;
  virtual SIZE textExtent(const std::u16string& text) = 0;
  // Draws the buffer stretched into rect; pixels equal to transparent
  // (0x00RRGGBB, or clNone for none) are left out.
  virtual void picture(const RECT& rect, const PixelBuffer& buffer, uint32_t transparent) = 0;
};

inline RECT MakeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }
inline RECT Inflated(const RECT& r, int d) { return RECT{r.left - d, r.top - d, r.right + d, r.bottom + d}; }
inline bool PtInside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// One level of a sunken frame: bottom and right lines light, top and left
// dark.
void DrawSunkenLevel(ControlCanvas& canvas, const RECT& r, TColor light, TColor dark);
// The classic two-level sunken frame inside r: the outer level's bottom
// and right lines in outerLight, top and left in outerDark, the inner
// level one pixel further in likewise.
void DrawSunkenFrame(ControlCanvas& canvas, const RECT& r, TColor outerLight, TColor outerDark, TColor innerLight,
                     TColor innerDark);

}  // namespace shell
