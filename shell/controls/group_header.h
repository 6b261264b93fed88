#pragma once

// TQMXGroupHeader: the section heading of the shared dialogs, a caption
// followed (or surrounded) by a horizontal etched line that runs to the
// control's edge, in place of a group box.

#include <functional>
#include <string>

#include "shell/controls/control_canvas.h"

namespace shell {

enum TQMXAlignment { taLeftJustify, taRightJustify, taCenter };
enum TQMXLayout { lTop, lCenter, lBottom };
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
enum TQMXBevelStyle { bsShape, bsLowered, bsRaised };

// What the line's shape is drawn with.
struct TShapeCanvas {
  virtual ~TShapeCanvas() = default;
  virtual void rectangle(const RECT& r) = 0;
  virtual void roundRect(const RECT& r, int corner) = 0;
  virtual void ellipse(const RECT& r) = 0;
};

struct TQMXGroupHeaderOptions {
  int PenWidth = 1;
  TColor PenColor = clBlack;
  TColor BrushColor = clWhite;
  int Height = 2;
  TShapeType Shape = stRectangle;
  TQMXBevelStyle Style = bsLowered;
};

class TQMXGroupHeader {
 public:
  std::u16string Caption;
  TQMXAlignment Alignment = taLeftJustify;
  TQMXLayout Layout = lTop;
  int BevelSpace = 6;
  TQMXGroupHeaderOptions BevelOptions, LabelOptions;
  bool Transparent = false;
  bool XPThemeAware = true;
  bool ShowAccelChar = true;
  TColor Color = clWindow;
  bool Enabled = true;
  bool VisualStyles = false;
  int Width = 200, Height = 17;
  // The control the caption's accelerator focuses (true when it could).
  std::function<bool()> FocusControl;

  // Draws caption and line; shapes of bsShape go to the shape canvas.
  void Paint(ControlCanvas& canvas, TShapeCanvas* shapes = nullptr);
  // A character typed with Alt: answers whether it was the accelerator.
  bool Accelerator(char16_t key);

 private:
  void line(ControlCanvas& canvas, TShapeCanvas* shapes, int x, int length, int y, bool first);
};

}  // namespace shell
