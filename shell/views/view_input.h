#pragma once

// ViewInput: the input half of the view host. It turns presses, moves,
// releases, clicks, keys and characters into the view events of the core's
// IViewEvent, and runs the view's extended drag: a press arms it, and either
// the hold timer or enough travel starts it, unless the core or the
// OnDragQuery handler refuses. The window side (a platform window or a Qt
// widget) calls it and supplies the few platform services it needs.
//
// Invariants:
//   1. Double clicks never arm the extended drag.
//   2. No extended drag starts while any window holds the mouse capture.
//   3. A started drag clears the clicked mark: its release is no click.
//   4. Characters are dropped while Ctrl is held without Alt; Ctrl with Alt
//      (AltGr) types characters.

#include <functional>

#include "include/shell/view_host.h"

namespace shell {

inline constexpr BYTE kShiftShift = 0x01;
inline constexpr BYTE kShiftAlt = 0x02;
inline constexpr BYTE kShiftCtrl = 0x04;
inline constexpr BYTE kShiftLeft = 0x08;
inline constexpr BYTE kShiftRight = 0x10;
inline constexpr BYTE kShiftMiddle = 0x20;
inline constexpr BYTE kShiftDouble = 0x40;

inline constexpr UINT kDefaultDragHoldTime = 3000;
inline constexpr UINT kViewCodePage = 936;

class ViewInput {
 public:
  // `sender` is the view's own interface, passed with every event.
  explicit ViewInput(IUnknown* sender) : m_sender(sender) {}
  ~ViewInput();
  ViewInput(const ViewInput&) = delete;
  ViewInput& operator=(const ViewInput&) = delete;

  void setSink(IViewEvent* sink);
  IViewEvent* sink() const { return m_sink; }

  // 0 means 3000 ms; -1 switches the timed start off.
  int DragExInterval = 0;
  // 0 means the system's drag distance; -1 switches the travel start off.
  int DragExDistance = 0;

  // Services of the window side.
  std::function<bool()> captureHeld;                   // any window holds the mouse capture
  std::function<void(bool capture)> setCapture;        // takes or releases it for the view
  std::function<void(UINT interval)> startHoldTimer;   // raises when no timer can be had
  std::function<void()> stopHoldTimer;
  std::function<POINT()> cursorPosition;               // client coordinates
  std::function<int()> systemDragDistance;

  // Handlers of the control, called before the matching event.
  std::function<void(int button, BYTE shift, int x, int y, bool& cancel)> OnDragQuery;
  std::function<void(int button, BYTE shift, int x, int y)> OnStartDragEx;
  std::function<void(int button, BYTE shift, int x, int y)> OnEndDragEx;
  std::function<void(char16_t character)> OnWideChar;
  std::function<void(BYTE shift, int x, int y)> OnClickEx;
  std::function<void(BYTE shift, int x, int y)> OnDblClickEx;
  // Key handlers may change the key the event then carries.
  std::function<void(WORD& key, BYTE shift)> OnKeyDown;
  std::function<void(WORD& key, BYTE shift)> OnKeyUp;

  void mouseDown(int button, BYTE shift, int x, int y, bool doubleClick);
  void mouseMove(BYTE shift, int x, int y);
  void mouseUp(int button, BYTE shift, int x, int y);
  void holdTimerFired();
  void focusLost();
  // Ends a running drag at the cursor (the core released the capture).
  void releaseCaptureByCore();

  void keyDown(WORD key, BYTE shift);
  void keyUp(WORD key, BYTE shift);
  // A character as 8-bit bytes: a byte of 0x80 or more waits for its second
  // byte and the pair is read in code page 936.
  void character8(BYTE byte, bool ctrl, bool alt);
  // A UTF-16 unit as Qt delivers it.
  void character16(char16_t character, bool ctrl, bool alt);

  bool dragRunning() const { return m_dragging; }
  bool dragPending() const { return m_dragPending; }

 private:
  void startDrag(int button, BYTE shift, int x, int y);
  void endDrag(int button, BYTE shift, int x, int y);
  LONG mouseEvent(DWORD id, int button, BYTE shift, int x, int y);
  void deliver(char16_t character, bool ctrl, bool alt);

  IUnknown* m_sender;
  IViewEvent* m_sink = nullptr;
  bool m_dragPending = false;
  bool m_holdTimer = false;
  bool m_dragging = false;
  bool m_clicked = false;
  POINT m_press{};
  POINT m_clickPoint{};
  int m_pressButton = 0;
  BYTE m_pressShift = 0;
  BYTE m_leadByte = 0;
};

// The caret settings of a view. Width and height ignore negative and equal
// values; every change that is made first fires OnCaretPosChanging.
class ViewCaret {
 public:
  std::function<void()> OnCaretPosChanging;
  std::function<void()> apply;  // moves or re-creates the system caret

  int left() const { return m_left; }
  int top() const { return m_top; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  void setLeft(int value) { setPosition(m_left, value); }
  void setTop(int value) { setPosition(m_top, value); }
  void setWidth(int value) { setSize(m_width, value); }
  void setHeight(int value) { setSize(m_height, value); }

 private:
  void setPosition(int& field, int value);
  void setSize(int& field, int value);
  int m_left = 1;
  int m_top = 1;
  int m_width = 1;
  int m_height = 12;
};

}  // namespace shell
