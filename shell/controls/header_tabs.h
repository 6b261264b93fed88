#pragma once

// THeaderTabCtrl: a strip of trapezoid tabs along the bottom edge of a
// small header, with a close button at its right end.
//
// Invariants:
//   1. TabIndex() is -1 or a valid tab; exactly that tab is marked
//      selected once OnChange has run.
//   2. Layout runs at every paint; hit testing uses the last layout.

#include <functional>
#include <string>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell {

struct THeaderTab {
  std::u16string Caption;
  int32_t ImageIndex = -1;
  int32_t Tag = 0;
  bool Enabled = true;
  bool Visible = true;
  bool Selected = false;
  int32_t Data = 0;
};

enum TTabStyle { tsAuto, tsText, tsIcon };

// The image list of icon tabs.
struct TabImages {
  int width = 16, height = 16;
  std::function<void(ControlCanvas&, int x, int y, int index)> draw;
};

// The toolbar theme's caption close button.
using CloseButtonPainter = std::function<void(ControlCanvas&, const RECT&, bool hot, bool pushed)>;

class THeaderTabCtrl {
 public:
  std::vector<THeaderTab>& Tabs() { return m_tabs; }
  int TabIndex() const { return m_tabIndex; }
  void SetTabIndex(int value);
  TTabStyle TabStyle = tsAuto;
  int EdgeWidth = 12;
  int StartMargin = 0, EndMargin = 0;
  TColor TabColor = clBtnFace;
  TColor SelectedColor = clWindow;
  TColor TabBorderColor = clWindowFrame;
  TColor BottomLineColor = clBtnShadow;
  bool CloseButton = true;
  const TabImages* Images = nullptr;
  CloseButtonPainter DrawCloseButton;
  // The caption width in the control's font and in ActiveTabFont, and
  // the height of "T" in ActiveTabFont.
  std::function<int(const std::u16string&)> TextWidth, ActiveTextWidth;
  int ActiveTextHeight = 16;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);

  int WidestCaption() const;
  int TabWidth() const;
  // Lays the tabs out (as every paint does).
  void Layout();
  struct Laid {
    int x, width;
  };
  const std::vector<Laid>& LaidOut() const { return m_laid; }
  bool TextsFit() const { return m_textsFit; }
  bool TooNarrow() const { return m_tooNarrow; }
  int TabHeight() const { return m_th; }
  RECT CloseRect() const { return RECT{m_width - 20, m_height - 20, m_width - 2, m_height - 2}; }
  int HitTest(int x, int y) const;

  void Paint(ControlCanvas& canvas);
  enum class Button { Left, Right };
  void MouseDown(Button button, int x, int y);
  void MouseUp(Button button, int x, int y);
  void MouseMove(int x, int y);
  void MouseLeave();
  bool CloseHot() const { return m_closeHot; }
  bool ClosePushed() const { return m_closePushed; }

  std::function<void(THeaderTab&)> OnChange;
  std::function<void(bool& handled)> OnCloseBtnClick;
  std::function<void()> OnRepaint;

 private:
  void repaint() {
    if (OnRepaint) OnRepaint();
  }
  void leftSlope(ControlCanvas& canvas, int x0, TColor fill, bool selected);
  void rightSlope(ControlCanvas& canvas, int xr, TColor fill, bool selected);

  std::vector<THeaderTab> m_tabs;
  int m_tabIndex = -1;
  int m_width = 185, m_height = 21;
  int m_th = 20;
  std::vector<Laid> m_laid;
  int m_minWidth = 0;
  bool m_textsFit = true;
  bool m_tooNarrow = false;
  bool m_closeHot = false, m_closePushed = false;
};

}  // namespace shell
