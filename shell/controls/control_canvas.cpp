#include "shell/controls/control_canvas.h"

namespace shell {

void DrawSunkenLevel(ControlCanvas& canvas, const RECT& r, TColor light, TColor dark) {
  canvas.line(r.left, r.bottom - 1, r.right, r.bottom - 1, light, 1);
  canvas.line(r.right - 1, r.top, r.right - 1, r.bottom - 1, light, 1);
  canvas.line(r.left, r.top, r.right - 1, r.top, dark, 1);
  canvas.line(r.left, r.top, r.left, r.bottom - 1, dark, 1);
}

void DrawSunkenFrame(ControlCanvas& canvas, const RECT& r, TColor outerLight, TColor outerDark, TColor innerLight,
                     TColor innerDark) {
  DrawSunkenLevel(canvas, r, outerLight, outerDark);
  DrawSunkenLevel(canvas, Inflated(r, -1), innerLight, innerDark);
}

}  // namespace shell
