#include "shell/controls/combo_ctrl.h"

namespace shell {

namespace {

// Computes the parts only; the widget draws them.
class LayoutOnlyPainter final : public FramePainter {
 public:
  void drawSunkenEdge(const RECT&, UINT) override {}
  void drawFrameControl(const RECT&, UINT, UINT) override {}
};

bool contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

unsigned KeyRepeatDelay(int keyboardDelay) {
  return keyboardDelay < 0 ? 400u : static_cast<unsigned>(keyboardDelay) * 250u + 250u;
}

unsigned KeyRepeatInterval(int keyboardSpeed) {
  if (keyboardSpeed < 0) return 100u;
  int interval = 400 - 11 * keyboardSpeed;
  return interval > 0 ? static_cast<unsigned>(interval) : 1u;
}

TCustomComboQ::TCustomComboQ(ComboTimerHost* timers) : m_timers(timers) { Layout(m_client); }

void TCustomComboQ::SetComboMode(TComboMode mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  Layout(m_client);
  updateStates();
  ++m_repaints;
  ComboModeChanged();
}

void TCustomComboQ::SetCanForward(bool value) {
  m_canForward = value;
  updateStates();
}

void TCustomComboQ::SetCanBackward(bool value) {
  m_canBackward = value;
  updateStates();
}

void TCustomComboQ::SetButtonWidth(int value) {
  if (value < -1 || value == m_buttonWidth) return;
  m_buttonWidth = value;
  Layout(m_client);
  ++m_repaints;
}

void TCustomComboQ::SetEnabled(bool value) {
  m_enabled = value;
  updateStates();
}

DWORD TCustomComboQ::FrameFlags() const {
  DWORD flags = m_states | 0x2000;
  if (!Ctl3D) flags |= 0x4000;
  if (!m_enabled) flags |= 0x10000;
  return flags;
}

void TCustomComboQ::Layout(const RECT& clientRect) {
  m_client = clientRect;
  RECT previous = m_parts[0];
  RECT content = clientRect, first{}, second{};
  LayoutOnlyPainter painter;
  DrawFrameButton(painter, m_mode, FrameFlags(), m_buttonWidth, &second, &first, content);
  m_parts[0] = content;
  m_parts[1] = m_mode == cmNone ? RECT{} : first;
  // In the one-button modes part 2 is the button's face, handed to the
  // painter and then dropped.
  m_parts[2] = isSpin() ? second : RECT{};
  if (!sameRect(previous, m_parts[0])) ContentRectChanged();
}

RECT TCustomComboQ::GetPartRect(int index) const { return index >= 0 && index < 3 ? m_parts[index] : RECT{}; }

int TCustomComboQ::partAt(int x, int y) const {
  for (int i = 0; i < 3; ++i)
    if (contains(m_parts[i], x, y)) return i;
  return -1;
}

uint8_t TCustomComboQ::stateOf(int part, bool allowed) const {
  if (!m_enabled || (isSpin() && !allowed)) return 3;
  uint8_t f = m_flags[part];
  if ((f & pfLatched) || ((f & pfHot) && (f & pfMouseDown))) return 2;
  if (f & pfHot) return 1;
  return 0;
}

void TCustomComboQ::updateStates() {
  uint8_t states = 0;
  if (m_mode != cmNone) {
    states = stateOf(1, m_canForward);
    if (m_mode >= cmSpinVert && m_mode != cmButton) states |= static_cast<uint8_t>(stateOf(2, m_canBackward) << 4);
  }
  if (states != m_states) {
    m_states = states;
    ++m_repaints;
  }
}

void TCustomComboQ::MouseMove(int x, int y) {
  m_mouse = {x, y};
  int hot = partAt(x, y);
  for (int i = 0; i < 3; ++i) {
    if (i == hot)
      m_flags[i] |= pfHot;
    else
      m_flags[i] &= static_cast<uint8_t>(~pfHot);
  }
  updateStates();
}

void TCustomComboQ::MouseLeave() {
  m_mouse = {-1, -1};
  for (uint8_t& f : m_flags) f &= static_cast<uint8_t>(~pfHot);
  updateStates();
}

void TCustomComboQ::MouseDown(int x, int y) {
  m_mouse = {x, y};
  for (uint8_t& f : m_flags) f &= static_cast<uint8_t>(~pfMouseDown);
  int part = partAt(x, y);
  if (part >= 0) {
    if (m_mode >= cmCombo && m_mode <= cmThumbRight) {
      if (part > 0 || ExtendedDropDown) DropDown();
    } else if (isSpin() && part > 0) {
      if (part == 1)
        goForward(PressKind::Mouse);
      else
        goBackward(PressKind::Mouse);
      m_repeatPhase = false;
      if (m_timers && !m_timers->startTimer(kRepeatTimer, KeyRepeatDelay(KeyboardDelaySetting))) {
        updateStates();
        throw EOutOfResources("Not enough timers available");
      }
    } else if (m_mode == cmButton) {
      m_flags[1] |= pfMouseDown;
    }
  }
  updateStates();
}

void TCustomComboQ::MouseUp(int x, int y) {
  m_mouse = {x, y};
  int part = -1;
  for (int i = 0; i < 3; ++i)
    if (m_flags[i] & pfMouseDown) {
      part = i;
      break;
    }
  if (part >= 0) {
    m_flags[part] &= static_cast<uint8_t>(~pfMouseDown);
    if (isSpin() && part > 0) {
      releaseButton(part);
      if (m_timers) m_timers->killTimer(kRepeatTimer);
    } else if (m_mode == cmButton && part == 1) {
      bool over = contains(m_parts[1], x, y);
      releaseButton(1);
      if (over) DoButtonClick();
    }
  }
  updateStates();
}

void TCustomComboQ::Timer(unsigned id) {
  if (id != kRepeatTimer) return;
  // A held button repeats only while the pointer is over it.
  if ((m_flags[1] & pfHot) && (m_flags[1] & pfMouseDown))
    goForward(PressKind::Mouse);
  else if ((m_flags[2] & pfHot) && (m_flags[2] & pfMouseDown))
    goBackward(PressKind::Mouse);
  if (!m_repeatPhase) {
    m_repeatPhase = true;
    if (m_timers) m_timers->startTimer(kRepeatTimer, KeyRepeatInterval(KeyboardSpeedSetting));
  }
}

void TCustomComboQ::KeyDown(ComboKey key, bool alt) {
  if (key == ComboKey::Other) return;
  if (alt) {
    DropDown();
    return;
  }
  if (key == ComboKey::Down)
    goBackward(PressKind::Latched);
  else
    goForward(PressKind::Latched);
}

void TCustomComboQ::KeyUp(ComboKey key) {
  if (!isSpin()) return;
  if (key == ComboKey::Down) releaseButton(2);
  if (key == ComboKey::Up) releaseButton(1);
}

void TCustomComboQ::DropDown() {
  if (m_inDropDown) return;
  m_inDropDown = true;
  if (isOneButton()) {
    m_flags[1] |= pfLatched;
    updateStates();
  }
  struct Finish {
    TCustomComboQ& self;
    ~Finish() {
      if (self.isOneButton()) self.releaseButton(1);
      self.m_inDropDown = false;
    }
  } finish{*this};
  DoDropDown();
}

void TCustomComboQ::goForward(PressKind kind) {
  if (isSpin()) {
    m_flags[1] |= kind == PressKind::Latched ? pfLatched : pfMouseDown;
    updateStates();
  }
  if (m_canForward) DoGoForward();
}

void TCustomComboQ::goBackward(PressKind kind) {
  if (isSpin()) {
    m_flags[2] |= kind == PressKind::Latched ? pfLatched : pfMouseDown;
    updateStates();
  }
  if (m_canBackward) DoGoBackward();
}

void TCustomComboQ::releaseButton(int part) {
  m_flags[part] &= static_cast<uint8_t>(~(pfLatched | pfMouseDown));
  if (contains(m_parts[part], m_mouse.x, m_mouse.y))
    m_flags[part] |= pfHot;
  else
    m_flags[part] &= static_cast<uint8_t>(~pfHot);
  updateStates();
}

void TComboPopup::DoDropDown() {
  if (!Popup) return;
  RECT content = GetPartRect(0);
  int width = ClientWidth();
  int x = PopupAlign == paLeft ? 0 : PopupAlign == paRight ? width : width / 2;
  Popup(POINT{x, content.bottom});
}

TComboEdit::TComboEdit(ComboTimerHost* timers) : TCustomComboQ(timers) {
  ExtendedDropDown = false;
  PaintFocusRect = false;
  SetComboMode(cmSpinVert);
}

void TComboEdit::SetText(std::u16string text) {
  if (text == m_text) return;
  m_text = std::move(text);
  if (OnChange) OnChange();
}

void TComboEdit::SetTextSilently(std::u16string text) { m_text = std::move(text); }

}  // namespace shell
