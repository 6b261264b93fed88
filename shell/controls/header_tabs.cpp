#include "shell/controls/header_tabs.h"

#include <algorithm>

namespace shell {

void THeaderTabCtrl::SetBounds(int width, int height) {
  m_width = width;
  m_height = height;
  if (TabStyle == tsAuto) {
    Layout();
    m_tooNarrow = m_minWidth + 18 >= m_width;
  }
  repaint();
}

int THeaderTabCtrl::WidestCaption() const {
  int widest = 0;
  for (const THeaderTab& tab : m_tabs) {
    if (TextWidth) widest = std::max(widest, TextWidth(tab.Caption));
    if (ActiveTextWidth) widest = std::max(widest, ActiveTextWidth(tab.Caption));
  }
  return widest;
}

int THeaderTabCtrl::TabWidth() const {
  const int n = static_cast<int>(m_tabs.size());
  if (n == 0) return 0;
  switch (TabStyle) {
    case tsText: return WidestCaption();
    case tsIcon: return Images ? Images->width : 0;
    case tsAuto: break;
  }
  const int close = CloseButton ? 19 : 0;
  const int avail = std::max(m_width - StartMargin - EndMargin - close - (n + 1) * EdgeWidth,
                             n * 11 + StartMargin + EndMargin);
  const int need = n * WidestCaption() + StartMargin + EndMargin + 18;
  return RoundEven(static_cast<double>(std::min(avail, need)) / n);
}

void THeaderTabCtrl::Layout() {
  const int n = static_cast<int>(m_tabs.size());
  m_laid.clear();
  m_minWidth = (n + 1) * EdgeWidth + StartMargin + n * 11 + EndMargin + 1;
  const int width = TabWidth();
  const int limit = m_width - EndMargin;
  int x = StartMargin + EdgeWidth;
  for (int i = 0; i < n && x < limit; ++i) {
    // A tab that starts before the limit is laid out even when it ends
    // beyond it.
    m_laid.push_back(Laid{x, width});
    x += width + EdgeWidth;
  }
  m_textsFit = n * WidestCaption() + StartMargin + (n + 1) * EdgeWidth + EndMargin + 19 < m_width;
}

int THeaderTabCtrl::HitTest(int x, int y) const {
  if (y < m_height - m_th || y >= m_height) return -1;
  const int d = y - (m_height - m_th) < m_th / 2 ? EdgeWidth / 3 : EdgeWidth / 2;
  for (size_t i = 0; i < m_laid.size(); ++i) {
    if (m_laid[i].x - d <= x && x <= m_laid[i].x + m_laid[i].width + d) return static_cast<int>(i);
  }
  return -1;
}

void THeaderTabCtrl::leftSlope(ControlCanvas& canvas, int x0, TColor fill, bool selected) {
  const int e = EdgeWidth, t = m_height - m_th;
  canvas.polygon({{x0 + 3, m_height}, {x0 + e - 1, t}, {x0 + e, t}, {x0 + e, m_height}}, clNone, 0, fill);
  const int start = m_height - (selected ? 2 : 1);
  canvas.line(x0 + 3, start, x0 + e - 1, t, TabBorderColor, 1);
  canvas.line(x0 + e - 1, t, x0 + e, t, TabBorderColor, 1);
}

void THeaderTabCtrl::rightSlope(ControlCanvas& canvas, int xr, TColor fill, bool selected) {
  const int e = EdgeWidth, t = m_height - m_th;
  canvas.polygon({{xr + e - 3, m_height}, {xr + 1, t}, {xr, t}, {xr, m_height}}, clNone, 0, fill);
  const int start = m_height - (selected ? 2 : 1);
  canvas.line(xr + e - 3, start, xr + 1, t, TabBorderColor, 1);
  canvas.line(xr + 1, t, xr - 1, t, TabBorderColor, 1);
}

void THeaderTabCtrl::Paint(ControlCanvas& canvas) {
  m_th = ActiveTextHeight + 4;
  Layout();
  const int t = m_height - m_th;
  const int m = static_cast<int>(m_laid.size());
  int selectedLaid = -1;
  for (int i = 0; i < m; ++i) {
    const auto [x, w] = m_laid[i];
    const bool sel = m_tabs[i].Selected;
    const bool prev = i > 0 && m_tabs[i - 1].Selected;
    if (sel) selectedLaid = i;
    const int x0 = x - EdgeWidth;
    // The selected tab's slope is always drawn last.
    if (i == 0) {
      leftSlope(canvas, x0, sel ? SelectedColor : TabColor, sel);
    } else if (prev) {
      leftSlope(canvas, x0, TabColor, false);
      rightSlope(canvas, x0, SelectedColor, true);
    } else if (sel) {
      rightSlope(canvas, x0, TabColor, false);
      leftSlope(canvas, x0, SelectedColor, true);
    } else {
      leftSlope(canvas, x0, TabColor, false);
      rightSlope(canvas, x0, TabColor, false);
    }
    const RECT body{x, t, x + w, m_height};
    canvas.fillRect(body, sel ? SelectedColor : TabColor);
    const RECT content{body.left, body.top + 2, body.right, body.bottom + 2};
    const bool showText = TabStyle == tsText || (TabStyle == tsAuto && m_textsFit);
    if (showText) {
      canvas.text(content, m_tabs[i].Caption, clWindowText, tfCenter | tfSingleLine);
    } else if (Images && Images->draw && m_tabs[i].ImageIndex >= 0) {
      Images->draw(canvas, x + (w - Images->width) / 2, content.top + (m_th - Images->height) / 2,
                   m_tabs[i].ImageIndex);
    }
    if (i == m - 1) rightSlope(canvas, x + w, sel ? SelectedColor : TabColor, sel);
    canvas.line(x, t, x + w, t, TabBorderColor, 1);
  }
  const int y = m_height - 1;
  if (selectedLaid >= 0) {
    const auto [x, w] = m_laid[selectedLaid];
    canvas.line(0, y, x - EdgeWidth + 3, y, BottomLineColor, 1);
    canvas.line(x + w + EdgeWidth - 2, y, m_width, y, BottomLineColor, 1);
  } else {
    canvas.line(0, y, m_width, y, BottomLineColor, 1);
  }
  if (CloseButton && !m_tooNarrow && DrawCloseButton) DrawCloseButton(canvas, CloseRect(), m_closeHot, m_closePushed);
}

void THeaderTabCtrl::SetTabIndex(int value) {
  if (value == m_tabIndex || value < 0 || value >= static_cast<int>(m_tabs.size())) return;
  m_tabIndex = value;
  m_tabs[value].Selected = true;
  // Runs while the previous tab is still marked.
  if (OnChange) OnChange(m_tabs[value]);
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    if (static_cast<int>(i) != value) m_tabs[i].Selected = false;
  }
  repaint();
}

void THeaderTabCtrl::MouseDown(Button button, int x, int y) {
  if (button != Button::Left) return;
  const int hit = HitTest(x, y);
  if (hit >= 0) {
    SetTabIndex(hit);
  } else if (CloseButton && PtInside(CloseRect(), x, y)) {
    m_closePushed = true;
    bool handled = false;
    if (OnCloseBtnClick) OnCloseBtnClick(handled);
    if (handled) m_closePushed = false;
  }
  repaint();
}

void THeaderTabCtrl::MouseUp(Button button, int x, int y) {
  if (button != Button::Left || !PtInside(CloseRect(), x, y)) return;
  m_closePushed = false;
  repaint();
}

void THeaderTabCtrl::MouseMove(int x, int y) {
  m_closeHot = CloseButton && PtInside(CloseRect(), x, y);
  repaint();
}

void THeaderTabCtrl::MouseLeave() {
  m_closeHot = false;
  repaint();
}

}  // namespace shell
