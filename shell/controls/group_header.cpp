#include "shell/controls/group_header.h"

#include <algorithm>
#include <cwctype>

namespace shell {
namespace {

constexpr TColor kThemedLine = 0xBFD0D0;

// The caption as drawn: "&&" shows one '&', a lone '&' marks the
// accelerator.
std::u16string shownText(const std::u16string& caption, bool accel) {
  if (!accel) return caption;
  std::u16string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      if (i + 1 < caption.size() && caption[i + 1] == u'&') out += u'&', ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace

void TQMXGroupHeader::line(ControlCanvas& canvas, TShapeCanvas* shapes, int x, int length, int y, bool first) {
  if (length <= 0) return;
  const TQMXGroupHeaderOptions& o = BevelOptions;
  if ((o.Style == bsLowered || o.Style == bsRaised) && XPThemeAware && VisualStyles) {
    canvas.line(x, y, x + length, y, kThemedLine, 1);
  } else if (o.Style == bsLowered) {
    canvas.line(x, y, x + length, y, clBtnShadow, 1);
    canvas.line(x, y + 1, x + length, y + 1, clBtnHighlight, 1);
  } else if (o.Style == bsRaised) {
    canvas.line(x, y, x + length, y, clBtnHighlight, 1);
    canvas.line(x, y + 1, x + length, y + 1, clBtnShadow, 1);
  } else if (first && shapes) {
    const int p = o.PenWidth;
    const int left = x + p / 2, top = y + p / 2 - o.Height / 2;
    const int w = length - p + (p != 0 ? 1 : 0);
    const int h = o.Height - p + 1 - (p == 0 ? 1 : 0);
    RECT box{left, top, left + w, top + h};
    const bool square = o.Shape == stSquare || o.Shape == stRoundSquare || o.Shape == stCircle;
    if (square) {
      const int side = std::min(w, h);
      box = RECT{left + (w - side) / 2, top + (h - side) / 2, left + (w - side) / 2 + side, top + (h - side) / 2 + side};
    }
    const int smaller = std::min(box.right - box.left, box.bottom - box.top);
    switch (o.Shape) {
      case stRectangle:
      case stSquare: shapes->rectangle(box); break;
      case stRoundRect:
      case stRoundSquare: shapes->roundRect(box, smaller / 4); break;
      case stEllipse:
      case stCircle: shapes->ellipse(box); break;
    }
  }
}

void TQMXGroupHeader::Paint(ControlCanvas& canvas, TShapeCanvas* shapes) {
  if (!Transparent) canvas.fillRect(RECT{0, 0, Width, Height}, Color);
  const std::u16string shown = shownText(Caption, ShowAccelChar);
  // An empty caption, or a lone '&' with accelerators shown, measures as
  // a space.
  const SIZE extent = canvas.textExtent(shown.empty() ? u" " : shown);
  RECT r{0, 0, Width, Height};
  if (Layout == lCenter) r.top += (Height - extent.cy) / 2;
  if (Layout == lBottom) r.top += Height - extent.cy;
  r.bottom = r.top + extent.cy;
  const unsigned align = (Alignment == taCenter ? tfCenter : Alignment == taRightJustify ? tfRight : tfLeft) |
                         tfSingleLine | (ShowAccelChar ? 0u : static_cast<unsigned>(tfNoPrefix));
  if (Enabled) {
    canvas.text(r, Caption, clWindowText, align);
  } else {
    canvas.text(RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, Caption, clBtnHighlight, align);
    canvas.text(r, Caption, clBtnShadow, align);
  }
  const int w = Caption.empty() ? 0 : canvas.textExtent(shown).cx;
  const int y = Layout == lTop ? extent.cy / 2 : Layout == lCenter ? Height / 2 : Height - extent.cy / 2;
  switch (Alignment) {
    case taLeftJustify: line(canvas, shapes, w + BevelSpace, Width - w - BevelSpace, y, true); break;
    case taRightJustify: line(canvas, shapes, 0, Width - w - BevelSpace, y, true); break;
    case taCenter:
      line(canvas, shapes, 0, Width / 2 - w / 2, y, true);
      line(canvas, shapes, Width / 2 + w / 2, Width - (Width / 2 + w / 2), y, false);
      break;
  }
}

bool TQMXGroupHeader::Accelerator(char16_t key) {
  if (!FocusControl || !Enabled || !ShowAccelChar) return false;
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != u'&') continue;
    if (Caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    if (std::towupper(Caption[i + 1]) == std::towupper(key)) {
      FocusControl();
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace shell
