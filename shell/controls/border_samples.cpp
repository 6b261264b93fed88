#include "shell/controls/border_samples.h"

namespace shell {
namespace {

constexpr int kThickness[kBorderStyleCount][kBorderWidthCount] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},      // 0
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 1
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 2
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 3
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 4
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 5
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 6
    {3, 3, 3, 0, 6, 9, 12, 0, 0},     // 7
    {5, 5, 5, 0, 10, 15, 20, 0, 0},   // 8
    {0, 0, 0, 0, 4, 5, 6, 8, 10},     // 9
    {0, 0, 0, 0, 4, 5, 6, 8, 10},     // 10
    {0, 0, 0, 0, 6, 7, 8, 10, 12},    // 11
    {3, 3, 3, 3, 4, 6, 8, 12, 16},    // 12
    {3, 3, 3, 3, 4, 6, 8, 12, 16},    // 13
    {5, 5, 5, 5, 6, 9, 12, 18, 0},    // 14
    {4, 4, 4, 4, 5, 6, 7, 9, 11},     // 15
    {4, 4, 4, 4, 5, 6, 7, 9, 11},     // 16
    {6, 6, 6, 6, 8, 10, 12, 16, 20},  // 17
    {0, 0, 4, 0, 5, 0, 0, 0, 0},      // 18
    {0, 0, 6, 0, 0, 0, 0, 0, 0},      // 19
    {0, 0, 0, 0, 0, 0, 4, 0, 0},      // 20
    {0, 0, 3, 0, 4, 5, 8, 10, 12},    // 21
    {0, 0, 3, 0, 4, 5, 8, 10, 12},    // 22
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 23
    {1, 1, 1, 1, 2, 3, 4, 6, 8},      // 24
};

// Default width positions of styles 2 to 24.
constexpr int kDefaultPosition[23] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 6, 6, 6, 6, 6, 6, 0, 0, 0, 3, 3, 2, 2};

DrawBorderLineFn& painter() {
  static DrawBorderLineFn value;
  return value;
}

void drawLine(int style, ControlCanvas& canvas, TColor color, int length, int thickness, int y, int x) {
  if (thickness <= 0 || length <= 0 || !painter()) return;
  painter()(style, canvas, color, length, thickness, y, x);
}

bool isPair(int style) { return style == 23 || style == 24; }

// A single line vertically centred, or the pair of styles 23 and 24 (the
// sample's own style above the other).
void drawSampleLines(int style, ControlCanvas& canvas, const RECT& r, TColor color, int length, int thickness,
                     int x) {
  if (isPair(style)) {
    drawLine(style, canvas, color, length, thickness, r.top + 4, x);
    drawLine(style == 23 ? 24 : 23, canvas, color, length, thickness, r.top + 12, x);
  } else {
    drawLine(style, canvas, color, length, thickness, (r.top + r.bottom - thickness) / 2, x);
  }
}

}  // namespace

void SetDrawBorderLine(DrawBorderLineFn value) { painter() = std::move(value); }

int SampleThickness(int style, int width) {
  if (style < 0 || style >= kBorderStyleCount || width < 0 || width >= kBorderWidthCount) return 0;
  return kThickness[style][width];
}

int DefaultSampleThickness(int style) {
  if (style < 2 || style >= kBorderStyleCount) {
    // Style 1 has no default position of its own: its first width.
    return style == 1 ? kThickness[1][0] : 0;
  }
  int position = kDefaultPosition[style - 2];
  for (int w = 0; w < kBorderWidthCount; ++w) {
    if (kThickness[style][w] == 0) continue;
    if (position-- == 0) return kThickness[style][w];
  }
  return 0;
}

int WidthPosition(int style, int width) {
  int offered = 0;
  for (int w = 0; w <= width && w < kBorderWidthCount; ++w) offered += SampleThickness(style, w) != 0;
  return offered - 1;
}

TColor SampleFrameColor(int index) { return index == 1 ? clHighlight : clWindow; }

void DrawStyleSample(int style, ControlCanvas& canvas, const RECT& rect, bool selected, int frameColour) {
  canvas.fillRect(rect, clWindow);
  const int thickness = DefaultSampleThickness(style);
  drawSampleLines(style, canvas, rect, clBlack, rect.right - rect.left - 22, thickness, rect.left + 11);
  const RECT inner = Inflated(rect, -1);
  canvas.frameRect(inner, SampleFrameColor(frameColour), 1);
  if (selected) canvas.frameRect(rect, clBlack, 1);
}

void DrawWidthSample(const SampleImages& images, ControlCanvas& canvas, const RECT& rect, int x, int selectMask,
                     bool noFrame, int frameColour, int imageIndex, TColor lineColour, int style) {
  canvas.fillRect(rect, clWindow);
  if (images.draw) images.draw(canvas, rect.left + 3, noFrame ? rect.top : rect.top + 4, imageIndex);
  canvas.text(RECT{rect.left + images.width + 6, rect.top, rect.right, rect.bottom}, u"pt", clWindowText,
              tfLeft | tfVCenter | tfSingleLine);
  drawSampleLines(style, canvas, rect, lineColour, 62, SampleThickness(style, imageIndex), rect.left + x);
  if (noFrame) return;
  canvas.frameRect(Inflated(rect, -1), SampleFrameColor(frameColour), 1);
  if (selectMask & frameColour) canvas.frameRect(rect, clBlack, 1);
}

}  // namespace shell
