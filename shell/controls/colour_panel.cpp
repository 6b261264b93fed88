#include "shell/controls/colour_panel.h"

#include <algorithm>

namespace shell {

TCustomColorPanel::TCustomColorPanel() = default;

void TCustomColorPanel::SetBorderSize(int value) {
  if (value == m_borderSize) return;
  const int old = m_borderSize;
  m_borderSize = value;
  SetBounds(m_width + 2 * (value - old), m_height);
}

void TCustomColorPanel::SetItemCount(int value) {
  value = std::max(0, value);
  if (value == m_itemCount) return;
  m_itemCount = value;
  if (m_selected >= m_itemCount) m_selected = -1;
  queryItems();
  layout();
}

void TCustomColorPanel::SetItemWidth(int value) {
  if (value == m_itemWidth) return;
  m_itemWidth = value;
  layout();
}

void TCustomColorPanel::SetItemHeight(int value) {
  if (value == m_itemHeight) return;
  m_itemHeight = value;
  layout();
}

void TCustomColorPanel::SetBounds(int width, int height) {
  m_width = width;
  m_height = height;
  layout();
}

void TCustomColorPanel::Loaded() {
  queryItems();
  layout();
}

void TCustomColorPanel::queryItems() {
  m_colors.assign(m_itemCount, clWhite);
  m_names.assign(m_itemCount, std::u16string());
  for (int i = 0; i < m_itemCount; ++i) {
    if (OnQueryColor) OnQueryColor(i, m_colors[i]);
    if (OnQueryColorName) OnQueryColorName(i, m_names[i]);
  }
}

void TCustomColorPanel::layout() {
  // Setting the size below resizes the window, which lays out once more
  // with the same result; the guard keeps that second pass out.
  if (m_layingOut) return;
  m_rects.resize(m_itemCount);
  if (m_itemCount == 0) {
    repaint();
    return;
  }
  int x = m_borderSize;
  for (int i = 0; i < m_itemCount; ++i) {
    int w = m_itemWidth, h = m_itemHeight;
    if (OnMeasureItem) OnMeasureItem(i, w, h);
    m_rects[i] = RECT{x, m_borderSize, x + w, m_borderSize + h};
    x += w;
  }
  int rowStart = 0;
  int rowBottom = m_rects[0].bottom;
  int widest = 0;
  for (int i = 1; i < m_itemCount; ++i) {
    // The running bottom includes the item examined, also when it wraps.
    rowBottom = std::max(rowBottom, static_cast<int>(m_rects[i].bottom));
    if (m_rects[i].right <= m_width) continue;
    // Item i starts a new row (invariant 2: a row's first item stays).
    for (int k = rowStart; k < i; ++k) m_rects[k].bottom = rowBottom;
    widest = std::max(widest, static_cast<int>(m_rects[i - 1].right));
    const int dx = m_borderSize - m_rects[i].left;
    const int dy = rowBottom - m_rects[i].top;
    for (int k = i; k < m_itemCount; ++k) {
      m_rects[k].left += dx;
      m_rects[k].right += dx;
      m_rects[k].top += dy;
      m_rects[k].bottom += dy;
    }
    rowBottom = m_rects[i].bottom;
    rowStart = i;
  }
  for (int k = rowStart; k < m_itemCount; ++k) m_rects[k].bottom = rowBottom;
  widest = std::max(widest, static_cast<int>(m_rects[m_itemCount - 1].right));
  m_layingOut = true;
  m_width = widest + m_borderSize + 1;
  m_height = rowBottom + m_borderSize + 1;
  m_layingOut = false;
  repaint();
}

int TCustomColorPanel::HitTest(int x, int y) const {
  x = std::clamp(x, 0, std::max(0, m_width - 2));
  y = std::clamp(y, 0, std::max(0, m_height - 2));
  for (int i = 0; i < static_cast<int>(m_rects.size()); ++i) {
    if (PtInside(m_rects[i], x, y)) return i;
  }
  return -1;
}

void TCustomColorPanel::invalidateItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_rects.size())) return;
  if (OnInvalidate) OnInvalidate(Inflated(m_rects[index], 1));
}

void TCustomColorPanel::SetSelectedIndex(int index) {
  if (index < -1 || index >= m_itemCount) index = -1;
  if (index == m_selected) return;
  invalidateItem(m_selected);
  invalidateItem(index);
  m_selected = index;
  if (OnSelectItem) OnSelectItem(index);
}

void TCustomColorPanel::SetSelectedColor(TColor color) {
  if (color == m_selectedColor) return;
  m_selectedColor = color;
  const auto it = std::find(m_colors.begin(), m_colors.end(), color);
  SetSelectedIndex(it == m_colors.end() ? -1 : static_cast<int>(it - m_colors.begin()));
}

void TCustomColorPanel::Paint(ControlCanvas& canvas) {
  const RECT client{0, 0, m_width, m_height};
  if (OnDrawBackground) {
    OnDrawBackground(canvas, client);
  } else {
    // Themed: the parent's background shows through (the canvas starts
    // with it); classic: button face.
    if (!VisualStyles) canvas.fillRect(client, clBtnFace);
  }
  for (int i = 0; i < static_cast<int>(m_rects.size()); ++i) {
    RECT r = m_rects[i];
    if (VisualStyles) {
      r.left += 1;
      r.top += 1;
      canvas.frameRect(r, clBtnShadow, 1);
    } else {
      r = Inflated(r, -1);
      DrawSunkenFrame(canvas, r, clBtnHighlight, clBtnShadow, cl3DLight, cl3DDkShadow);
      r.left += 1;
      r.top += 1;
    }
    r = Inflated(r, -1);
    if (OnDrawItem) {
      OnDrawItem(canvas, r, i);
    } else {
      const TColor c = m_colors[i] == kNoSelectedColor ? clWhite : m_colors[i];
      canvas.fillRect(r, c);
      if (!m_names[i].empty()) canvas.text(r, m_names[i], clWindowText, tfCenter | tfVCenter | tfSingleLine);
    }
  }
  if (m_selected >= 0) {
    const RECT r = m_rects[m_selected];
    if (OnDrawSelected) {
      OnDrawSelected(canvas, r, m_selected);
    } else {
      canvas.frameRect(r, clHighlight, 1);
      canvas.frameRect(Inflated(r, -1), clHighlight, 1);
      if (!VisualStyles) canvas.frameRect(Inflated(r, -2), clWindow, 1);
    }
  }
}

void TCustomColorPanel::MouseClick(int x, int y) {
  SetSelectedIndex(HitTest(x, y));
  if (!Focused && OnTakeFocus) OnTakeFocus();
  if (OnItemClick) OnItemClick(m_selected);
}

void TCustomColorPanel::MouseDblClick(int x, int y) {
  SetSelectedIndex(HitTest(x, y));
  if (!Focused && OnTakeFocus) OnTakeFocus();
  if (OnItemDblClick) OnItemDblClick(m_selected);
}

void TCustomColorPanel::MouseMove(int x, int y, bool leftDown) {
  if (leftDown) SetSelectedIndex(HitTest(x, y));
}

bool TCustomColorPanel::KeyDown(PanelKey key, bool alt) {
  if (alt || key == PanelKey::Other) return false;
  // Without a selection the arrows start from the first item.
  if (m_selected < 0) {
    if (m_itemCount == 0) return true;
    SetSelectedIndex(0);
    return true;
  }
  const RECT r = m_rects[m_selected];
  int x = 0, y = 0;
  switch (key) {
    case PanelKey::Left: x = r.left - m_itemWidth / 2; y = r.top + m_itemHeight / 2; break;
    case PanelKey::Right: x = r.right + m_itemWidth / 2; y = r.top + m_itemHeight / 2; break;
    case PanelKey::Up: x = r.left + m_itemWidth / 2; y = r.top - m_itemHeight / 2; break;
    case PanelKey::Down: x = r.left + m_itemWidth / 2; y = r.bottom + m_itemHeight / 2; break;
    case PanelKey::Other: return false;
  }
  SetSelectedIndex(HitTest(x, y));
  return true;
}

void TCustomColorPanel::FocusChanged(bool focused) {
  Focused = focused;
  invalidateItem(m_selected);
}

}  // namespace shell
