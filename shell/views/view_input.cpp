#include "shell/views/view_input.h"

#include "platform/base/codepage.h"

namespace shell {
namespace {

constexpr DWORD kEventMouseDown = 257;
constexpr DWORD kEventMouseUp = 258;
constexpr DWORD kEventMouseMove = 259;
constexpr DWORD kEventClick = 260;
constexpr DWORD kEventDoubleClick = 261;
constexpr DWORD kEventDragStart = 262;
constexpr DWORD kEventDragEnd = 263;
constexpr DWORD kEventDragQuery = 266;
constexpr DWORD kEventKeyDown = 513;
constexpr DWORD kEventKeyUp = 514;

}  // namespace

ViewInput::~ViewInput() { setSink(nullptr); }

void ViewInput::setSink(IViewEvent* sink) {
  if (sink) sink->AddRef();
  IViewEvent* old = m_sink;
  m_sink = sink;
  if (old) old->Release();
}

LONG ViewInput::mouseEvent(DWORD id, int button, BYTE shift, int x, int y) {
  if (!m_sink) return 0;
  return m_sink->MouseEvent(m_sender, id, button, shift, x, y);
}

void ViewInput::mouseDown(int button, BYTE shift, int x, int y, bool doubleClick) {
  if (doubleClick) {
    // Invariant 1: the double click is reported, the drag stays unarmed.
    if (button == 0) {
      m_clickPoint = {x, y};
      if (OnDblClickEx) OnDblClickEx(shift, x, y);
      mouseEvent(kEventDoubleClick, 0, shift, x, y);
    }
  } else {
    if (button == 0) m_clicked = true;
    if (DragExDistance >= 0) {
      m_press = {x, y};
      m_dragPending = true;
    }
    if (DragExInterval >= 0) {
      m_pressButton = button;
      m_pressShift = shift;
      m_press = {x, y};
      if (startHoldTimer) startHoldTimer(DragExInterval == 0 ? kDefaultDragHoldTime : DragExInterval);
      m_holdTimer = true;
    }
    m_pressButton = button;
    m_pressShift = shift;
  }
  mouseEvent(kEventMouseDown, button, static_cast<BYTE>(shift | (doubleClick ? kShiftDouble : 0)), x, y);
}

void ViewInput::mouseMove(BYTE shift, int x, int y) {
  if (m_dragPending) {
    int threshold = DragExDistance;
    if (threshold == 0) threshold = systemDragDistance ? systemDragDistance() : 4;
    const long long dx = x - m_press.x, dy = y - m_press.y;
    if (dx * dx + dy * dy >= static_cast<long long>(threshold) * threshold) {
      m_dragPending = false;
      if (m_holdTimer && stopHoldTimer) stopHoldTimer();
      m_holdTimer = false;
      startDrag(m_pressButton, shift, m_press.x, m_press.y);
    }
  }
  mouseEvent(kEventMouseMove, -1, shift, x, y);
}

void ViewInput::mouseUp(int button, BYTE shift, int x, int y) {
  m_dragPending = false;
  if (m_holdTimer && stopHoldTimer) stopHoldTimer();
  m_holdTimer = false;
  if (m_dragging) endDrag(button, shift, x, y);
  mouseEvent(kEventMouseUp, button, shift, x, y);
  if (button == 0 && m_clicked) {
    m_clicked = false;
    m_clickPoint = {x, y};
    if (OnClickEx) OnClickEx(shift, x, y);
    mouseEvent(kEventClick, 0, shift, x, y);
  }
}

void ViewInput::holdTimerFired() {
  if (m_holdTimer && stopHoldTimer) stopHoldTimer();
  m_holdTimer = false;
  m_dragPending = false;
  const POINT at = cursorPosition ? cursorPosition() : m_press;
  startDrag(m_pressButton, m_pressShift, at.x, at.y);
}

void ViewInput::focusLost() {
  m_dragPending = false;
  if (m_holdTimer && stopHoldTimer) stopHoldTimer();
  m_holdTimer = false;
}

void ViewInput::releaseCaptureByCore() {
  if (!m_dragging) {
    if (setCapture) setCapture(false);
    return;
  }
  const POINT at = cursorPosition ? cursorPosition() : m_press;
  endDrag(m_pressButton, m_pressShift, at.x, at.y);
}

void ViewInput::startDrag(int button, BYTE shift, int x, int y) {
  // Invariant 2.
  if (captureHeld && captureHeld()) return;
  bool cancel = false;
  if (OnDragQuery) OnDragQuery(button, shift, x, y, cancel);
  const LONG answer = mouseEvent(kEventDragQuery, button, shift, x, y);
  if (answer == 1) cancel = true;
  if (answer == 2) cancel = false;
  if (cancel) return;
  m_clicked = false;  // invariant 3
  m_dragging = true;
  if (setCapture) setCapture(true);
  if (OnStartDragEx) OnStartDragEx(button, shift, x, y);
  mouseEvent(kEventDragStart, button, shift, x, y);
}

void ViewInput::endDrag(int button, BYTE shift, int x, int y) {
  if (OnEndDragEx) OnEndDragEx(button, shift, x, y);
  mouseEvent(kEventDragEnd, button, shift, x, y);
  m_dragging = false;
  if (setCapture) setCapture(false);
}

void ViewInput::keyDown(WORD key, BYTE shift) {
  if (OnKeyDown) OnKeyDown(key, shift);
  if (m_sink) m_sink->KeyEvent(m_sender, kEventKeyDown, key, shift);
}

void ViewInput::keyUp(WORD key, BYTE shift) {
  if (OnKeyUp) OnKeyUp(key, shift);
  if (m_sink) m_sink->KeyEvent(m_sender, kEventKeyUp, key, shift);
}

void ViewInput::character8(BYTE byte, bool ctrl, bool alt) {
  if (m_leadByte != 0) {
    const char pair[2] = {static_cast<char>(m_leadByte), static_cast<char>(byte)};
    m_leadByte = 0;
    WCHAR wide[2] = {};
    if (MultiByteToWideChar(kViewCodePage, 0, pair, 2, wide, 2) > 0) deliver(wide[0], ctrl, alt);
    return;
  }
  if (byte >= 0x80) {
    m_leadByte = byte;
    return;
  }
  deliver(byte, ctrl, alt);
}

void ViewInput::character16(char16_t character, bool ctrl, bool alt) { deliver(character, ctrl, alt); }

void ViewInput::deliver(char16_t character, bool ctrl, bool alt) {
  // Invariant 4: AltGr arrives as Ctrl with Alt and types characters.
  if (ctrl && !alt) return;
  if (OnWideChar) OnWideChar(character);
  if (m_sink) m_sink->CharEvent(m_sender, character);
}

void ViewCaret::setPosition(int& field, int value) {
  if (value == field) return;
  if (OnCaretPosChanging) OnCaretPosChanging();
  field = value;
  if (apply) apply();
}

void ViewCaret::setSize(int& field, int value) {
  if (value < 0 || value == field) return;
  if (OnCaretPosChanging) OnCaretPosChanging();
  field = value;
  if (apply) apply();
}

}  // namespace shell
