#include "shell/views/view_host_window.h"

#include <cmath>

#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"

namespace shell {
namespace {

constexpr const char16_t* kViewClass = u"TShellControl";
constexpr DWORD kEventViewTimer = 791;
constexpr DWORD kEventViewEnter = 770;
constexpr DWORD kEventViewExit = 771;

BYTE shiftOf(WPARAM keys) {
  BYTE shift = 0;
  if (keys & MK_SHIFT) shift |= kShiftShift;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  if (keys & MK_CONTROL) shift |= kShiftCtrl;
  if (keys & MK_LBUTTON) shift |= kShiftLeft;
  if (keys & MK_RBUTTON) shift |= kShiftRight;
  if (keys & MK_MBUTTON) shift |= kShiftMiddle;
  return shift;
}

BYTE keyboardShift() {
  BYTE shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftShift;
  if (GetKeyState(VK_MENU) < 0) shift |= kShiftAlt;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kShiftCtrl;
  return shift;
}

}  // namespace

ViewHostWindow::ViewHostWindow(HWND parent, IUnknown* sender)
    : m_sender(sender), m_input(sender), m_scrollBars(sender) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.lpszClassName = kViewClass;
  RegisterClassW(&windowClass);
  m_window = CreateWindowExW(0, kViewClass, u"", parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW, 0, 0, 200,
                             150, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_input.captureHeld = [] { return GetCapture() != nullptr; };
  m_input.setCapture = [this](bool take) {
    if (take) {
      SetCapture(m_window);
    } else if (GetCapture() == m_window) {
      ReleaseCapture();
    }
  };
  m_input.startHoldTimer = [this](UINT interval) {
    if (::SetTimer(m_window, kDragHoldTimerId, interval, nullptr) == 0) {
      throw std::runtime_error("Not enough timers available");
    }
  };
  m_input.stopHoldTimer = [this] { ::KillTimer(m_window, kDragHoldTimerId); };
  m_input.cursorPosition = [this] {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_window, &point);
    return point;
  };
  m_input.systemDragDistance = [] {
    const int x = GetSystemMetrics(SM_CXDRAG), y = GetSystemMetrics(SM_CYDRAG);
    return x == y ? x : static_cast<int>(std::lround(std::sqrt(double(x) * x + double(y) * y)));
  };
}

ViewHostWindow::~ViewHostWindow() {
  if (m_window && IsWindow(m_window)) {
    ::KillTimer(m_window, kDragHoldTimerId);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
  }
}

void ViewHostWindow::SetViewEvent(IViewEvent* sink) {
  m_input.setSink(sink);
  m_scrollBars.sink = sink;
}

HRESULT ViewHostWindow::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IShellTimer) return E_NOINTERFACE;
  *object = static_cast<IShellTimer*>(this);
  return S_OK;
}

HRESULT ViewHostWindow::SetTimer(UINT* timerId, UINT interval) {
  if (timerId && *timerId != 0) ::KillTimer(m_window, *timerId);
  // The core's ids stay below the hold timer's.
  if (m_timerCounter + 1 >= kDragHoldTimerId) return 1;
  ++m_timerCounter;
  if (::SetTimer(m_window, m_timerCounter, interval, nullptr) == 0) return 1;
  if (timerId) *timerId = m_timerCounter;
  return 0;
}

HRESULT ViewHostWindow::KillTimer(UINT* timerId) {
  if (timerId && *timerId != 0) {
    ::KillTimer(m_window, *timerId);
    *timerId = 0;
  }
  return 0;
}

LRESULT CALLBACK ViewHostWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<ViewHostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  return view->handle(message, wParam, lParam);
}

LRESULT ViewHostWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      if (GetFocus() != m_window) SetFocus(m_window);
      const int button = message <= WM_LBUTTONDBLCLK ? 0 : message <= WM_RBUTTONDBLCLK ? 1 : 2;
      const bool doubleClick =
          message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
      m_input.mouseDown(button, shiftOf(wParam), x, y, doubleClick);
      return 0;
    }
    case WM_MOUSEMOVE: m_input.mouseMove(shiftOf(wParam), x, y); return 0;
    case WM_LBUTTONUP: m_input.mouseUp(0, shiftOf(wParam), x, y); return 0;
    case WM_RBUTTONUP: m_input.mouseUp(1, shiftOf(wParam), x, y); return 0;
    case WM_MBUTTONUP: m_input.mouseUp(2, shiftOf(wParam), x, y); return 0;
    case WM_KEYDOWN: m_input.keyDown(static_cast<WORD>(wParam), keyboardShift()); return 0;
    case WM_KEYUP: m_input.keyUp(static_cast<WORD>(wParam), keyboardShift()); return 0;
    case WM_CHAR: {
      // The window's procedure is the wide one: characters come as UTF-16
      // units and need no pairing.
      const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
      m_input.character16(static_cast<char16_t>(wParam), ctrl, alt);
      return 0;
    }
    case WM_SETFOCUS:
      if (IViewEvent* sink = m_input.sink()) sink->OnEvent(m_sender, kEventViewEnter, 0, 0);
      return 0;
    case WM_KILLFOCUS:
      m_input.focusLost();
      if (IViewEvent* sink = m_input.sink()) sink->OnEvent(m_sender, kEventViewExit, 0, 0);
      return 0;
    case WM_PAINT: {
      // The core paints into the window's surface, which the widget shows.
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(m_window, &paint);
      struct End {
        HWND window;
        PAINTSTRUCT& paint;
        ~End() { EndPaint(window, &paint); }
      } end{m_window, paint};
      if (OnPaint) OnPaint(dc);
      if (IViewEvent* sink = m_input.sink()) sink->PaintEvent(m_sender, dc);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kDragHoldTimerId) {
        m_input.holdTimerFired();
        return 0;
      }
      if (IViewEvent* sink = m_input.sink()) sink->OnEvent(m_sender, kEventViewTimer, wParam, 0);
      return 0;
    default: return DefWindowProcW(m_window, message, wParam, lParam);
  }
}

}  // namespace shell
