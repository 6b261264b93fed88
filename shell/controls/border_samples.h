#pragma once

// The items of the border style and border width lists of the table
// format dialog: a sample line of a style, a sample of a width with its
// image and "pt", and the position of a width among those a style
// offers. The lines are drawn by the front end's border line painters
// (styles 1 to 24), installed with SetDrawBorderLine.

#include <functional>

#include "shell/controls/control_canvas.h"

namespace shell {

// Draws a line of the style from (x, y) over length pixels with the
// thickness and colour.
using DrawBorderLineFn =
    std::function<void(int style, ControlCanvas& canvas, TColor color, int length, int thickness, int y, int x)>;
void SetDrawBorderLine(DrawBorderLineFn painter);

constexpr int kBorderStyleCount = 25;
constexpr int kBorderWidthCount = 9;
// The sample thickness of width number w (0..8) for the style; 0 when the
// style does not offer it or either is out of range.
int SampleThickness(int style, int width);
int DefaultSampleThickness(int style);
// The number of widths from 0 to width that the style offers, minus 1.
int WidthPosition(int style, int width);
// Frame colour index 0 clWindow, 1 clHighlight.
TColor SampleFrameColor(int index);

void DrawStyleSample(int style, ControlCanvas& canvas, const RECT& rect, bool selected, int frameColour);

// The width list's image list: its image width and drawing.
struct SampleImages {
  int width = 0;
  std::function<void(ControlCanvas&, int x, int y, int index)> draw;
};
void DrawWidthSample(const SampleImages& images, ControlCanvas& canvas, const RECT& rect, int x, int selectMask,
                     bool noFrame, int frameColour, int imageIndex, TColor lineColour, int style);

}  // namespace shell
