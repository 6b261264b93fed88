#pragma once

// TRadioControl: a picture tile that behaves as a radio button within the
// controls of one parent that share its GroupIndex. Checking one unchecks
// the others of its group (and their checked actions); the arrow keys
// move through the group in tab order, focusing and so checking.
//
// Invariants:
//   1. At most one control of a (parent, group) is checked after any
//      Checked change made outside loading.
//   2. A control is a tab stop exactly while checked.

#include <functional>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell {

class TRadioControl;

// The parent's controls in tab order.
class TRadioParent {
 public:
  std::vector<TRadioControl*> Controls;
  bool KeyPreview = false;
  // The control that has the focus.
  TRadioControl* Focused = nullptr;
  void Focus(TRadioControl* control);
  // Moves the window focus (the Qt binding); the control is then told
  // through FocusReceived.
  std::function<void(TRadioControl*)> OnFocus;
};

enum class RadioKey { Left = 37, Up = 38, Right = 39, Down = 40 };

class TRadioControl {
 public:
  explicit TRadioControl(TRadioParent* parent);
  ~TRadioControl();
  TRadioControl(const TRadioControl&) = delete;
  TRadioControl& operator=(const TRadioControl&) = delete;

  bool Checked() const { return m_checked; }
  void SetChecked(bool value);
  int GroupIndex() const { return m_groupIndex; }
  void SetGroupIndex(int value);
  bool TabStop() const { return m_checked; }
  bool Enabled = true;
  bool Visible = true;
  bool Loading = false;
  TColor BackgroundColor = clWindow;
  bool Transparent = false;
  TColor TransparentColor() const { return m_transparentColor; }
  // Also sets Transparent.
  void SetTransparentColor(TColor value);
  bool VisualStyles = false;
  int Width = 40, Height = 40;
  // The glyph's size; OnDrawImage or DrawGlyph paints it.
  int GlyphWidth = 0, GlyphHeight = 0;
  std::function<void(ControlCanvas&, int x, int y)> DrawGlyph;
  // A checked action of the control: unchecked with it.
  std::function<void()> UncheckAction;

  bool CanFocus() const { return Enabled && Visible; }
  void FocusReceived();
  void Click();
  // Answers whether the key moved the focus.
  bool KeyDown(RadioKey key);
  void Paint(ControlCanvas& canvas, bool focused);

  std::function<void()> OnClick, OnPaint;
  std::function<void(ControlCanvas&, const RECT&, bool focused, bool checked)> OnDrawChecked;
  std::function<void(ControlCanvas&, const RECT&)> OnDrawImage;

 private:
  TRadioParent* m_parent;
  bool m_checked = false;
  int m_groupIndex = 0;
  TColor m_transparentColor = clWhite;
};

}  // namespace shell
