#include "shell/controls/border_picker.h"

#include <cmath>

namespace shell {
namespace {

constexpr TColor kMarkGrey = 0x949494;
constexpr int kBandHalf = 8;

int weightWidth(TBorderWeight weight) { return weight == bwMedium ? 2 : weight == bwThick ? 3 : 1; }

void patternLine(PenCanvas& pens, POINT from, POINT to, int style, std::initializer_list<int> pattern, int width) {
  const std::vector<int> steps(pattern);
  pens.moveTo(from.x, from.y);
  DrawPatternLine(pens, to.x, to.y, style, static_cast<int>(steps.size()) - 1, steps.empty() ? nullptr : steps.data(),
                  width);
}

}  // namespace

// ---- TBorder / TBorders ----

void TBorder::changed() {
  if (m_owner) m_owner->borderChanged();
}
void TBorder::SetLineStyle(TLineStyle value) {
  if (value == m_lineStyle) return;
  m_lineStyle = value;
  changed();
}
void TBorder::SetWeight(TBorderWeight value) {
  if (value == m_weight) return;
  m_weight = value;
  changed();
}
void TBorder::SetColor(TColor value) {
  if (value == m_color) return;
  m_color = value;
  changed();
}
void TBorder::SetColorIndex(int value) {
  if (value == m_colorIndex) return;
  m_colorIndex = value;
  changed();
}
void TBorder::Assign(const TBorder& other) {
  m_lineStyle = other.m_lineStyle;
  m_weight = other.m_weight;
  m_color = other.m_color;
  m_colorIndex = other.m_colorIndex;
  changed();
}
bool TBorder::BorderEquals(const TBorder& other) const {
  return m_lineStyle == other.m_lineStyle && m_weight == other.m_weight && m_color == other.m_color &&
         m_colorIndex == other.m_colorIndex;
}

TBorders::TBorders() {
  for (TBorder& border : m_items) border.m_owner = this;
}

void TBorders::borderChanged() {
  if (m_updateCount > 0) {
    m_pending = true;
  } else if (OnChange) {
    OnChange();
  }
}

void TBorders::Assign(const TBorders& other) {
  ++m_updateCount;
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i].Assign(other.m_items[i]);
  --m_updateCount;
  if (m_updateCount == 0 && m_pending) {
    m_pending = false;
    if (OnChange) OnChange();
  }
}

// ---- TBorderPicker ----

TBorderPicker::TBorderPicker() {
  m_borders.OnChange = [this] { bordersChanged(); };
  geometry();
}

void TBorderPicker::bordersChanged() {
  repaint();
  if (OnBordersChanged) OnBordersChanged();
}

void TBorderPicker::SetMargin(const TSizeMargin& margin) {
  m_margin = margin;
  geometry();
  repaint();
}

void TBorderPicker::SetStatus(TDrawStatus value) {
  if (value == m_status) return;
  m_status = value;
  repaint();
}

void TBorderPicker::SetBounds(int width, int height) {
  m_width = width;
  m_height = height;
  geometry();
  repaint();
}

void TBorderPicker::geometry() {
  m_preview = RECT{m_margin.Left, m_margin.Top, m_width - m_margin.Right, m_height - m_margin.Bottom};
  const int w = m_preview.right - m_preview.left, h = m_preview.bottom - m_preview.top;
  m_topMid = POINT{w / 2 + m_margin.Left, m_preview.top - 1};
  m_leftMid = POINT{m_preview.left - 1, h / 2 + m_margin.Top};
  m_rightMid = POINT{m_preview.right + 1, m_leftMid.y};
  m_bottomMid = POINT{m_topMid.x, m_preview.bottom + 1};
}

std::vector<RECT> TBorderPicker::Cells() const {
  const RECT p = m_preview;
  const int mx = m_topMid.x, my = m_leftMid.y;
  switch (m_status) {
    case dsSingle: return {p};
    case dsHori: return {RECT{p.left, p.top, mx, p.bottom}, RECT{mx, p.top, p.right, p.bottom}};
    case dsVert: return {RECT{p.left, p.top, p.right, my}, RECT{p.left, my, p.right, p.bottom}};
    case dsComplex:
      return {RECT{p.left, p.top, mx, my}, RECT{mx, p.top, p.right, my}, RECT{p.left, my, mx, p.bottom},
              RECT{mx, my, p.right, p.bottom}};
  }
  return {p};
}

int TBorderPicker::HitTest(int x, int y) const {
  // Outside the control: no border (invariant 2).
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return -1;
  const RECT p = m_preview;
  if (y <= p.top) return EdgeTop;
  if (y >= p.bottom) return EdgeBottom;
  if (x <= p.left) return EdgeLeft;
  if (x >= p.right) return EdgeRight;
  if ((m_status == dsHori || m_status == dsComplex) && std::abs(x - m_topMid.x) < kBandHalf) return InsideVertical;
  if ((m_status == dsVert || m_status == dsComplex) && std::abs(y - m_leftMid.y) < kBandHalf)
    return InsideHorizontal;
  for (const RECT& cell : Cells()) {
    if (!PtInside(cell, x, y)) continue;
    const bool left = x < (cell.left + cell.right) / 2, top = y < (cell.top + cell.bottom) / 2;
    return left == top ? DiagonalDown : DiagonalUp;
  }
  return -1;
}

void TBorderPicker::MouseDown(int x, int y) { HitBorder = HitTest(x, y); }

void TBorderPicker::MouseUp() {
  if (OnClick) OnClick();
}

TColor TBorderPicker::colorOf(const TBorder& border) const {
  if (border.Color() != clNone) return border.Color();
  TColor color = clNone;
  if (OnGetIndexedColor) OnGetIndexedColor(border.ColorIndex(), color);
  // No colour from either: the automatic colour, black.
  return color == clNone ? clBlack : color;
}

void TBorderPicker::drawMarks(ControlCanvas& canvas) {
  const RECT p = m_preview;
  // Each corner: a horizontal and a vertical tick pointing away from the
  // preview (the downward ticks of the bottom corners are 4 pixels).
  canvas.line(p.left - 6, p.top, p.left - 1, p.top, kMarkGrey, 1);
  canvas.line(p.left, p.top - 6, p.left, p.top - 1, kMarkGrey, 1);
  canvas.line(p.right + 1, p.top, p.right + 6, p.top, kMarkGrey, 1);
  canvas.line(p.right, p.top - 6, p.right, p.top - 1, kMarkGrey, 1);
  canvas.line(p.left - 6, p.bottom, p.left - 1, p.bottom, kMarkGrey, 1);
  canvas.line(p.left, p.bottom + 1, p.left, p.bottom + 5, kMarkGrey, 1);
  canvas.line(p.right + 1, p.bottom, p.right + 6, p.bottom, kMarkGrey, 1);
  canvas.line(p.right, p.bottom + 1, p.right, p.bottom + 5, kMarkGrey, 1);
  if (m_status == dsHori || m_status == dsComplex) {
    canvas.line(m_topMid.x - 3, p.top - 1, m_topMid.x + 4, p.top - 1, kMarkGrey, 1);
    canvas.line(m_topMid.x, p.top - 5, m_topMid.x, p.top - 1, kMarkGrey, 1);
    canvas.line(m_bottomMid.x - 3, p.bottom + 1, m_bottomMid.x + 4, p.bottom + 1, kMarkGrey, 1);
    canvas.line(m_bottomMid.x, p.bottom + 2, m_bottomMid.x, p.bottom + 6, kMarkGrey, 1);
  }
  if (m_status == dsVert || m_status == dsComplex) {
    canvas.line(p.left - 1, m_leftMid.y - 3, p.left - 1, m_leftMid.y + 4, kMarkGrey, 1);
    canvas.line(p.left - 5, m_leftMid.y, p.left - 1, m_leftMid.y, kMarkGrey, 1);
    canvas.line(p.right + 1, m_rightMid.y - 3, p.right + 1, m_rightMid.y + 4, kMarkGrey, 1);
    canvas.line(p.right + 2, m_rightMid.y, p.right + 6, m_rightMid.y, kMarkGrey, 1);
  }
}

void TBorderPicker::drawBorder(ControlCanvas& canvas, PenCanvas& pens, int index, POINT from, POINT to) {
  const TBorder& border = m_borders[index];
  const TLineStyle style = border.LineStyle();
  if (style == lsNone) return;
  const TColor color = colorOf(border);
  if (style == lsMixed) {
    const bool horizontal = from.y == to.y, vertical = from.x == to.x;
    if (!horizontal && !vertical) {
      // Diagonals: three parallel grey lines two pixels apart.
      for (int d : {-2, 0, 2}) canvas.line(from.x + d, from.y, to.x + d, to.y, clGray, 1);
      return;
    }
    // A checkerboard band of dots: three pixels for the outer edges, two
    // for the inside lines.
    const bool inside = index == InsideVertical || index == InsideHorizontal;
    const int first = inside ? 0 : (horizontal ? 0 : -1), last = inside ? 1 : (horizontal ? 2 : 1);
    for (int across = first; across <= last; ++across) {
      if (horizontal) {
        for (int x = std::min(from.x, to.x); x < std::max(from.x, to.x); ++x)
          if (((x + across) & 1) == 0) canvas.fillRect(RECT{x, from.y + across, x + 1, from.y + across + 1}, clBlack);
      } else {
        for (int y = std::min(from.y, to.y); y < std::max(from.y, to.y); ++y)
          if (((y + across) & 1) == 0) canvas.fillRect(RECT{from.x + across, y, from.x + across + 1, y + 1}, clBlack);
      }
    }
    return;
  }
  PenHandle pen = 0;
  int saved = 0;
  SaveDCSelectPen(pens, 0, 1, ColorToRGB(color), pen, saved);
  const int width = weightWidth(border.Weight());
  if (border.Weight() == bwHairline) {
    patternLine(pens, from, to, 0, {1, 1}, 1);
  } else {
    switch (style) {
      case lsContinuous: patternLine(pens, from, to, 0x200, {}, width); break;
      case lsDash:
        if (border.Weight() == bwThin) {
          patternLine(pens, from, to, 0, {3, 1}, 1);
        } else {
          patternLine(pens, from, to, 0x200, {9, 3}, width);
        }
        break;
      case lsDot: patternLine(pens, from, to, 0x200, {2}, width); break;
      case lsDashDot: patternLine(pens, from, to, 0x200, {3, 3, 9, 3}, width); break;
      case lsDashDotDot: patternLine(pens, from, to, 0x200, {3, 3, 9, 3, 3, 3}, width); break;
      case lsDouble: {
        const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
        const int ox = static_cast<int>(std::lround(-dy / length)), oy = static_cast<int>(std::lround(dx / length));
        for (int side : {-1, 1}) {
          patternLine(pens, POINT{from.x + side * ox, from.y + side * oy}, POINT{to.x + side * ox, to.y + side * oy},
                      0, {}, 1);
        }
        break;
      }
      case lsSlantDashDot: {
        const bool flat = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
        const int ox = flat ? 0 : 1, oy = flat ? 1 : 0;
        patternLine(pens, POINT{from.x + ox, from.y + oy}, POINT{to.x + ox, to.y + oy}, 0, {10, 2, 4, 2}, 1);
        patternLine(pens, from, to, 16, {1, 11, 1, 5}, 1);
        break;
      }
      case lsNone:
      case lsMixed: break;
    }
  }
  RestoreDCDeletePen(pens, saved, pen);
}

void TBorderPicker::Paint(ControlCanvas& canvas, PenCanvas& pens) {
  canvas.fillRect(RECT{0, 0, m_width, m_height}, Color);
  drawMarks(canvas);
  if (OnDrawItem) {
    OnDrawItem(canvas, m_preview, m_status);
  } else {
    for (const RECT& cell : Cells()) canvas.text(cell, Text, clWindowText, tfCenter | tfVCenter | tfSingleLine);
  }
  const RECT p = m_preview;
  const POINT tl{p.left, p.top}, tr{p.right, p.top}, bl{p.left, p.bottom}, br{p.right, p.bottom};
  for (const RECT& cell : Cells()) drawBorder(canvas, pens, DiagonalUp, {cell.left, cell.bottom}, {cell.right, cell.top});
  for (const RECT& cell : Cells()) drawBorder(canvas, pens, DiagonalDown, {cell.left, cell.top}, {cell.right, cell.bottom});
  drawBorder(canvas, pens, EdgeBottom, bl, br);
  drawBorder(canvas, pens, EdgeLeft, tl, bl);
  drawBorder(canvas, pens, EdgeRight, tr, br);
  drawBorder(canvas, pens, EdgeTop, tl, tr);
  if (m_status == dsVert || m_status == dsComplex) drawBorder(canvas, pens, InsideHorizontal, m_leftMid, m_rightMid);
  if (m_status == dsHori || m_status == dsComplex) drawBorder(canvas, pens, InsideVertical, m_topMid, m_bottomMid);
  drawMarks(canvas);
}

}  // namespace shell
