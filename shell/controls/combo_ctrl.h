#pragma once

// TCustomComboQ: a content area on the left and one or two buttons at the
// right edge (drop-down, arrow, spin pair or push button), with hot and
// pressed states, keyboard handling and the auto-repeat of held spin
// buttons. The widget forwards its mouse, key, timer and paint events here
// and draws the parts this class computes.
//
// Invariants:
//   1. Parts: 0 content, 1 first button (single button, up or left), 2
//      second button (down or right). In cmNone parts 1 and 2 are empty.
//   2. With CanForward (CanBackward) false the first (second) spin button
//      is drawn disabled and its events never fire.
//   3. The repeat timer runs from a press on a spin button to the release;
//      it fires only while the pressed button is also hot.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/base/types.h"
#include "shell/controls/frame_drawing.h"

namespace shell {

enum TComboMode { cmNone, cmCombo, cmThumbUp, cmThumbDown, cmThumbLeft, cmThumbRight, cmSpinVert, cmSpinHori, cmButton };
enum class ComboKey { Up, Down, Other };
enum class PressKind { Latched, Mouse };

// Starts and stops the control's repeat timer (id 0xFFFF).
class ComboTimerHost {
 public:
  virtual ~ComboTimerHost() = default;
  // False when no timer is available.
  virtual bool startTimer(unsigned id, unsigned milliseconds) = 0;
  virtual void killTimer(unsigned id) = 0;
};

class EOutOfResources : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Repeat timing from the keyboard settings; a negative setting means it
// could not be read.
unsigned KeyRepeatDelay(int keyboardDelay);
unsigned KeyRepeatInterval(int keyboardSpeed);

class TCustomComboQ {
 public:
  static constexpr unsigned kRepeatTimer = 0xFFFF;
  enum PartFlag : uint8_t { pfLatched = 1, pfHot = 2, pfMouseDown = 4 };

  explicit TCustomComboQ(ComboTimerHost* timers = nullptr);
  virtual ~TCustomComboQ() = default;

  // The repeat timer's host (the widget); null: no repeat.
  void SetTimerHost(ComboTimerHost* timers) { m_timers = timers; }
  TComboMode ComboMode() const { return m_mode; }
  void SetComboMode(TComboMode mode);
  bool CanForward() const { return m_canForward; }
  void SetCanForward(bool value);
  bool CanBackward() const { return m_canBackward; }
  void SetCanBackward(bool value);
  int ButtonWidth() const { return m_buttonWidth; }
  // Values below -1 are ignored.
  void SetButtonWidth(int value);
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool value);
  bool ExtendedDropDown = true;
  bool PaintFocusRect = true;
  bool Ctl3D = true;
  // Keyboard delay and speed settings used for the repeat (-1: unknown).
  int KeyboardDelaySetting = 1, KeyboardSpeedSetting = 31;

  // Recomputes the parts for a client rectangle, as painting does.
  void Layout(const RECT& clientRect);
  RECT GetPartRect(int index) const;
  int ClientWidth() const { return m_client.right - m_client.left; }
  uint8_t PartFlags(int index) const { return index >= 0 && index < 3 ? m_flags[index] : 0; }
  // Low nibble first button, high nibble second: 0 normal, 1 hot, 2 pressed, 3 disabled.
  uint8_t ButtonStates() const { return m_states; }
  // The flags DrawFrameButton gets when the control paints.
  DWORD FrameFlags() const;

  // Input from the widget, in client coordinates.
  void MouseMove(int x, int y);
  void MouseLeave();
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  void Timer(unsigned id);
  void KeyDown(ComboKey key, bool alt);
  void KeyUp(ComboKey key);
  void DropDown();

  // How often the control asked to repaint.
  int Repaints() const { return m_repaints; }

 protected:
  virtual void DoDropDown() {}
  virtual void DoGoForward() {}
  virtual void DoGoBackward() {}
  virtual void DoButtonClick() {}
  virtual void ComboModeChanged() {}
  virtual void ContentRectChanged() {}

  bool isSpin() const { return m_mode == cmSpinVert || m_mode == cmSpinHori; }
  bool isOneButton() const { return (m_mode >= cmCombo && m_mode <= cmThumbRight) || m_mode == cmButton; }

 private:
  int partAt(int x, int y) const;
  void updateStates();
  void goForward(PressKind kind);
  void goBackward(PressKind kind);
  void releaseButton(int part);
  uint8_t stateOf(int part, bool allowed) const;

  ComboTimerHost* m_timers;
  TComboMode m_mode = cmCombo;
  bool m_canForward = true, m_canBackward = true, m_enabled = true;
  int m_buttonWidth = 0;
  RECT m_client{0, 0, 100, 22};
  RECT m_parts[3]{};
  uint8_t m_flags[3]{};
  uint8_t m_states = 0;
  bool m_repeatPhase = false;
  bool m_inDropDown = false;
  POINT m_mouse{-1, -1};
  int m_repaints = 0;
};

// A combo whose content the owner paints and whose button drops a popup.
class TComboPopup : public TCustomComboQ {
 public:
  enum TPopupAlign { paLeft, paRight, paCenter };
  using TCustomComboQ::TCustomComboQ;
  TPopupAlign PopupAlign = paLeft;
  // The popup menu, shown at a point in client coordinates.
  std::function<void(POINT)> Popup;
  std::function<void()> OnGoForward, OnGoBackward;

 protected:
  void DoDropDown() override;
  void DoGoForward() override {
    if (OnGoForward) OnGoForward();
  }
  void DoGoBackward() override {
    if (OnGoBackward) OnGoBackward();
  }
};

// A text edit with spin buttons (cmSpinVert by default).
class TComboEdit : public TCustomComboQ {
 public:
  explicit TComboEdit(ComboTimerHost* timers = nullptr);
  std::function<void()> OnGoForward, OnGoBackward, OnDropDown, OnButtonClick, OnChange;

  const std::u16string& Text() const { return m_text; }
  // Fires OnChange when the text changed.
  void SetText(std::u16string text);
  // Writes the text with the change event detached.
  void SetTextSilently(std::u16string text);
  int SelStart = 0, SelLength = 0;
  void SelectAll() {
    SelStart = 0;
    SelLength = static_cast<int>(m_text.size());
  }

 protected:
  void DoDropDown() override {
    if (OnDropDown) OnDropDown();
  }
  void DoGoForward() override {
    if (OnGoForward) OnGoForward();
  }
  void DoGoBackward() override {
    if (OnGoBackward) OnGoBackward();
  }
  void DoButtonClick() override {
    if (OnButtonClick) OnButtonClick();
  }

 private:
  std::u16string m_text;
};

}  // namespace shell
