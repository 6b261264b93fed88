#include "shell/views/shell_control.h"

#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/com/error_info.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"
#include "shell/views/interface_helpers.h"

namespace shell {
namespace {

constexpr const char16_t* kViewClass = u"TShellControl";
constexpr const char16_t* kFormProperty = u"ShellFormBaseCtrl";

constexpr DWORD kEventIdle = 769;
constexpr DWORD kEventEnter = 770;
constexpr DWORD kEventExit = 771;
constexpr DWORD kEventEnabled = 772;
constexpr DWORD kEventDisabled = 773;
constexpr DWORD kEventMouseEnter = 774;
constexpr DWORD kEventMouseLeave = 775;
constexpr DWORD kEventResized = 776;
constexpr DWORD kEventTimer = 791;
constexpr DWORD kEventScrollRepeat = 792;
constexpr DWORD kEventWheelDown = 264;
constexpr DWORD kEventWheelUp = 265;

constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_WANTESCAPE = 0x0020;
constexpr UINT DLGC_WANTCHARS = 0x0080;
constexpr UINT DLGC_WANTRETURN = 0x0010;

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

std::mutex& cursorTableLock() {
  static std::mutex lock;
  return lock;
}

std::function<HCURSOR(INT)>& cursorTable() {
  static std::function<HCURSOR(INT)> table;
  return table;
}

LPCWSTR standardCursor(INT number) {
  switch (number) {
    case -3: return IDC_CROSS;
    case -4: return IDC_IBEAM;
    case -6: return IDC_SIZENESW;
    case -7: return IDC_SIZENS;
    case -8: return IDC_SIZENWSE;
    case -9: return IDC_SIZEWE;
    case -10: return IDC_UPARROW;
    case -11: return IDC_WAIT;
    case -18: return IDC_NO;
    case -19: return IDC_APPSTARTING;
    case -20: return IDC_HELP;
    case -21: return IDC_HAND;
    case -22: return IDC_SIZEALL;
    default: return IDC_ARROW;
  }
}

}  // namespace

HCURSOR viewCursor(INT number) {
  if (number > 0) {
    std::function<HCURSOR(INT)> table;
    {
      std::lock_guard<std::mutex> guard(cursorTableLock());
      table = cursorTable();
    }
    if (table) {
      if (HCURSOR cursor = table(number)) return cursor;
    }
    return LoadCursorW(nullptr, IDC_ARROW);
  }
  return LoadCursorW(nullptr, standardCursor(number));
}

void setViewCursorTable(std::function<HCURSOR(INT number)> table) {
  std::lock_guard<std::mutex> guard(cursorTableLock());
  cursorTable() = std::move(table);
}

void setFormBaseCtrl(HWND form, IShellBaseCtrl* control) {
  if (control) {
    SetPropW(form, kFormProperty, reinterpret_cast<HANDLE>(control));
  } else {
    RemovePropW(form, kFormProperty);
  }
}

IShellBaseCtrl* formBaseCtrl(HWND form) {
  return form ? reinterpret_cast<IShellBaseCtrl*>(GetPropW(form, kFormProperty)) : nullptr;
}

TShellControl::TShellControl(HWND parent, std::u16string name)
    : m_name(std::move(name)), m_input(static_cast<IShellControlHost*>(this)),
      m_scrollBars(static_cast<IShellControlHost*>(this)) {
  WNDCLASSW windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.lpszClassName = kViewClass;
  RegisterClassW(&windowClass);
  m_window = CreateWindowExW(0, kViewClass, u"", parent ? WS_CHILD | WS_VISIBLE | WS_TABSTOP : WS_OVERLAPPEDWINDOW,
                             0, 0, 200, 150, parent, nullptr, nullptr, nullptr);
  if (!m_window) throw std::runtime_error("The view's window cannot be made");
  SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  bindNode(m_window);
  m_input.captureHeld = [] { return GetCapture() != nullptr; };
  m_input.setCapture = [this](bool take) {
    if (take) {
      ::SetCapture(m_window);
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
    ::ScreenToClient(m_window, &point);
    return point;
  };
  m_input.systemDragDistance = [] {
    const int x = GetSystemMetrics(SM_CXDRAG), y = GetSystemMetrics(SM_CYDRAG);
    return x == y ? x : static_cast<int>(std::lround(std::sqrt(double(x) * x + double(y) * y)));
  };
  m_caret.apply = [this] { applyCaret(); };
  if (Application* application = currentApplication()) {
    application->loop().idleHandlers().AddAppEventHandler(idlePass, this);
    m_idleSubscribed = true;
  }
}

TShellControl::~TShellControl() {
  SetDropTarget(nullptr);
  if (m_idleSubscribed) {
    if (Application* application = currentApplication()) {
      application->loop().idleHandlers().RemoveAppEventHandler(idlePass, this);
    }
  }
  m_scrollBars.setHorz(nullptr);
  m_scrollBars.setVert(nullptr);
  unbindNode();
  if (m_window && IsWindow(m_window)) {
    if (GetCapture() == m_window) ReleaseCapture();
    DestroyWindow(m_window);
  }
  SetViewEvent(nullptr);
  SetActionTarget(nullptr);
}

void TShellControl::idlePass(void* object, void*, bool& done) {
  auto* view = static_cast<TShellControl*>(object);
  // The core may clear the one-byte Done flag to ask for another pass.
  view->sendEvent(kEventIdle, 0, reinterpret_cast<ULONG_PTR>(&done));
}

LRESULT TShellControl::sendEvent(DWORD id, ULONG_PTR first, ULONG_PTR second) {
  IViewEvent* sink = m_input.sink();
  return sink ? sink->OnEvent(self(), id, first, second) : 0;
}

// ---- IUnknown ----

HRESULT TShellControl::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IShellControlHost || iid == IID_IShellBaseCtrl) {
    *object = static_cast<IShellControlHost*>(this);
  } else if (iid == IID_IShellTimer) {
    *object = static_cast<IShellTimer*>(this);
  } else if (iid == IID_IDropTarget) {
    *object = static_cast<IDropTarget*>(this);
  } else if (iid == IID_IShellMouse) {
    *object = static_cast<IShellMouse*>(this);
  } else if (iid == IID_IShellCaret) {
    *object = static_cast<IShellCaret*>(this);
  } else if (iid == IID_ICanvas) {
    *object = static_cast<ICanvas*>(this);
  } else if (iid == IID_IShellDragDrop) {
    *object = static_cast<IShellDragDrop*>(this);
  } else if (iid == IID_IActionTarget) {
    if (!m_actionTarget) return E_NOINTERFACE;
    m_actionTarget->AddRef();
    *object = m_actionTarget;
    return S_OK;
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

// ---- IShellControlHost ----

HRESULT TShellControl::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return guarded([&] {
    *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT TShellControl::GetActive(VARIANT_BOOL* active) {
  if (!active) return E_POINTER;
  *active = VARIANT_FALSE;
  return guarded([&] {
    *active = isActive() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT TShellControl::GetUserData(INT_PTR* data) { return readValue(m_userData, data); }

HRESULT TShellControl::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TShellControl::GetParentShellCtrl(IShellBaseCtrl** form) {
  if (!form) return E_POINTER;
  *form = nullptr;
  return guarded([&] {
    const HWND root = GetAncestor(m_window, GA_ROOT);
    IShellBaseCtrl* control = root != m_window ? formBaseCtrl(root) : nullptr;
    if (!control) return E_UNEXPECTED;
    control->AddRef();
    *form = control;
    return S_OK;
  });
}

HRESULT TShellControl::GetCanvas(ICanvas** canvas) {
  if (!canvas) return E_POINTER;
  *canvas = static_cast<ICanvas*>(this);
  return S_OK;
}

HRESULT TShellControl::GetCaret(IShellCaret** caret) {
  if (!caret) return E_POINTER;
  *caret = static_cast<IShellCaret*>(this);
  return S_OK;
}

HRESULT TShellControl::GetMouse(IShellMouse** mouse) {
  if (!mouse) return E_POINTER;
  *mouse = static_cast<IShellMouse*>(this);
  return S_OK;
}

HRESULT TShellControl::GetHorzScrollBar(IShellScrollBar** bar) {
  return readReference<IShellScrollBar>(m_scrollBars.horz(), bar);
}

HRESULT TShellControl::GetVertScrollBar(IShellScrollBar** bar) {
  return readReference<IShellScrollBar>(m_scrollBars.vert(), bar);
}

INT TShellControl::GetWidth() {
  RECT client{};
  GetClientRect(m_window, &client);
  return client.right - client.left;
}

INT TShellControl::GetHeight() {
  RECT client{};
  GetClientRect(m_window, &client);
  return client.bottom - client.top;
}

HRESULT TShellControl::GetEnabled(VARIANT_BOOL* enabled) { return readBool(IsWindowEnabled(m_window), enabled); }

HRESULT TShellControl::SetEnabled(VARIANT_BOOL enabled) {
  return guarded([&] {
    EnableWindow(m_window, enabled != VARIANT_FALSE);
    return S_OK;
  });
}

INT TShellControl::GetState() {
  // Invariant 4.
  INT state = m_scrollBars.state & SHELL_VIEW_SCROLLING;
  if (m_input.dragRunning()) state |= SHELL_VIEW_DRAGGING;
  if (m_resizing > 0) state |= SHELL_VIEW_RESIZING;
  return state;
}

bool TShellControl::focused() const { return GetFocus() == m_window; }

HRESULT TShellControl::SetFocus() {
  if (m_noFocus) return E_FAIL;
  return guarded([&]() -> HRESULT {
    SetActive(true);
    const HWND root = GetAncestor(m_window, GA_ROOT);
    if (root == m_window || !GetParent(m_window)) return 1;
    if (!IsWindowVisible(m_window) || !IsWindowEnabled(m_window)) {
      for (HWND window = m_window; window; window = GetParent(window)) {
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) ShowWindow(window, SW_SHOW);
      }
    }
    if (IsWindowEnabled(m_window)) ::SetFocus(m_window);
    return focused() ? 0 : 1;
  });
}

HRESULT TShellControl::Invalidate(const RECT* rect) {
  InvalidateRect(m_window, rect, TRUE);
  return 0;
}

HRESULT TShellControl::Update() {
  UpdateWindow(m_window);
  return 0;
}

HRESULT TShellControl::GetViewEvent(IViewEvent** sink) { return readReference(m_input.sink(), sink); }

HRESULT TShellControl::SetViewEvent(IViewEvent* sink) {
  return guarded([&] {
    m_input.setSink(sink);
    m_scrollBars.sink = sink;
    return S_OK;
  });
}

HRESULT TShellControl::GetActionTarget(IActionTarget** target) { return readReference(m_actionTarget, target); }

HRESULT TShellControl::SetActionTarget(IActionTarget* target) {
  replaceReference(m_actionTarget, target);
  return S_OK;
}

HRESULT TShellControl::SetScrollRepeat(VARIANT_BOOL on) {
  return guarded([&] {
    if (on != VARIANT_FALSE) {
      if (!m_repeatOn) {
        m_repeatStarted = false;
        const UINT delay = ScrollRepeatDelay > 0 ? ScrollRepeatDelay : kDefaultScrollRepeatDelay;
        if (::SetTimer(m_window, kScrollRepeatTimerId, delay, nullptr) == 0) {
          throw std::runtime_error("Not enough timers available");
        }
        m_repeatOn = true;
      }
    } else {
      ::KillTimer(m_window, kScrollRepeatTimerId);
      m_repeatOn = false;
    }
    return S_OK;
  });
}

void TShellControl::scrollRepeatTick() {
  if (!m_repeatStarted) {
    m_repeatStarted = true;
    const UINT speed = ScrollRepeatSpeed > 0 ? ScrollRepeatSpeed : kDefaultScrollRepeatSpeed;
    ::SetTimer(m_window, kScrollRepeatTimerId, speed, nullptr);
  }
  if (OnScrollRepeat) OnScrollRepeat();
  const POINT at = m_input.cursorPosition();
  sendEvent(kEventScrollRepeat, static_cast<ULONG_PTR>(static_cast<LONG_PTR>(at.x)),
            static_cast<ULONG_PTR>(static_cast<LONG_PTR>(at.y)));
}

HRESULT TShellControl::ClientToScreen(const POINT* in, POINT* out) {
  if (!in || !out) return E_POINTER;
  POINT point = *in;
  ::ClientToScreen(m_window, &point);
  *out = point;
  return 0;
}

HRESULT TShellControl::ScreenToClient(const POINT* in, POINT* out) {
  if (!in || !out) return E_POINTER;
  POINT point = *in;
  ::ScreenToClient(m_window, &point);
  *out = point;
  return 0;
}

// ---- IShellTimer ----

HRESULT TShellControl::SetTimer(UINT* timerId, UINT interval) {
  try {
    if (timerId && *timerId != 0) ::KillTimer(m_window, *timerId);
    // Invariant 1: the core's ids stay below the control's own.
    if (m_timerCounter + 1 >= kScrollRepeatTimerId) return 1;
    ++m_timerCounter;
    if (::SetTimer(m_window, m_timerCounter, interval, nullptr) == 0) return 1;
    if (timerId) *timerId = m_timerCounter;
    return 0;
  } catch (...) {
    return 1;
  }
}

HRESULT TShellControl::KillTimer(UINT* timerId) {
  try {
    if (timerId && *timerId != 0) {
      ::KillTimer(m_window, *timerId);
      *timerId = 0;
    }
    return 0;
  } catch (...) {
    return 1;
  }
}

// ---- IDropTarget ----

HRESULT TShellControl::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  if (!m_dropTarget) return E_UNEXPECTED;
  POINT client{point.x, point.y};
  ::ScreenToClient(m_window, &client);
  return m_dropTarget->DragEnter(data, keys, POINTL{client.x, client.y}, effect);
}

HRESULT TShellControl::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  if (!m_dropTarget) return E_UNEXPECTED;
  POINT client{point.x, point.y};
  ::ScreenToClient(m_window, &client);
  return m_dropTarget->DragOver(keys, POINTL{client.x, client.y}, effect);
}

HRESULT TShellControl::DragLeave() { return m_dropTarget ? m_dropTarget->DragLeave() : E_UNEXPECTED; }

HRESULT TShellControl::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  if (!m_dropTarget) return E_UNEXPECTED;
  POINT client{point.x, point.y};
  ::ScreenToClient(m_window, &client);
  return m_dropTarget->Drop(data, keys, POINTL{client.x, client.y}, effect);
}

// ---- IShellMouse ----

HRESULT TShellControl::GetCursorShowing(INT* showing) {
  if (!showing) return E_POINTER;
  *showing = 0;
  return guarded([&] {
    // The show counter is read by a step up and back down.
    const int count = ::ShowCursor(TRUE) - 1;
    ::ShowCursor(FALSE);
    *showing = count >= 0 ? 1 : 0;
    return S_OK;
  });
}

HRESULT TShellControl::ShowCursor(VARIANT_BOOL show) {
  return guarded([&] {
    ::ShowCursor(show != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT TShellControl::GetCursorX(INT* x) { return readValue(m_input.cursorPosition().x, x); }

HRESULT TShellControl::GetCursorY(INT* y) { return readValue(m_input.cursorPosition().y, y); }

HRESULT TShellControl::SetCursorX(INT x) {
  return guarded([&] {
    POINT point = m_input.cursorPosition();
    point.x = x;
    ::ClientToScreen(m_window, &point);
    SetCursorPos(point.x, point.y);
    return S_OK;
  });
}

HRESULT TShellControl::SetCursorY(INT y) {
  return guarded([&] {
    POINT point = m_input.cursorPosition();
    point.y = y;
    ::ClientToScreen(m_window, &point);
    SetCursorPos(point.x, point.y);
    return S_OK;
  });
}

HRESULT TShellControl::GetCursor(INT* cursor) { return readValue(m_cursor, cursor); }

HRESULT TShellControl::SetCursor(INT cursor) {
  return guarded([&] {
    if (cursor != m_cursor) {
      m_cursor = cursor;
      SendMessageW(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    return S_OK;
  });
}

HRESULT TShellControl::GetMouseCapture(VARIANT_BOOL* held) { return readBool(GetCapture() == m_window, held); }

HRESULT TShellControl::SetMouseCapture(VARIANT_BOOL hold) {
  return guarded([&] {
    if (hold != VARIANT_FALSE) {
      ::SetCapture(m_window);
    } else {
      m_input.releaseCaptureByCore();
    }
    return S_OK;
  });
}

// ---- IShellCaret ----

HRESULT TShellControl::GetCaretVisible(VARIANT_BOOL* visible) { return readBool(m_caretVisible, visible); }

HRESULT TShellControl::SetCaretVisible(VARIANT_BOOL visible) {
  return guarded([&] {
    const bool show = visible != VARIANT_FALSE;
    if (show == m_caretVisible) return S_OK;
    m_caretVisible = show;
    if (focused()) {
      if (show) {
        createCaret();
      } else {
        destroyCaret();
      }
    }
    return S_OK;
  });
}

HRESULT TShellControl::GetCaretLeft(INT* value) { return readValue(m_caret.left(), value); }

HRESULT TShellControl::SetCaretLeft(INT value) {
  return guarded([&] {
    if (value == m_caret.left()) {
      placeComposition();
    } else {
      m_caret.setLeft(value);
    }
    return S_OK;
  });
}

HRESULT TShellControl::GetCaretTop(INT* value) { return readValue(m_caret.top(), value); }

HRESULT TShellControl::SetCaretTop(INT value) {
  return guarded([&] {
    if (value == m_caret.top()) {
      placeComposition();
    } else {
      m_caret.setTop(value);
    }
    return S_OK;
  });
}

HRESULT TShellControl::GetCaretWidth(INT* value) { return readValue(m_caret.width(), value); }

HRESULT TShellControl::SetCaretWidth(INT value) {
  return guarded([&] {
    m_caret.setWidth(value);
    return S_OK;
  });
}

HRESULT TShellControl::GetCaretHeight(INT* value) { return readValue(m_caret.height(), value); }

HRESULT TShellControl::SetCaretHeight(INT value) {
  return guarded([&] {
    m_caret.setHeight(value);
    return S_OK;
  });
}

HRESULT TShellControl::GetCaretInterval(INT* value) { return readValue(m_caretInterval, value); }

HRESULT TShellControl::SetCaretInterval(INT value) {
  return guarded([&] {
    if (value >= -1 && value != m_caretInterval) {
      m_caretInterval = value;
      SetCaretBlinkTime(static_cast<UINT>(value));
    }
    return S_OK;
  });
}

void TShellControl::createCaret() {
  if (m_caretShown) return;
  CreateCaret(m_window, nullptr, m_caret.width(), m_caret.height());
  SetCaretPos(m_caret.left(), m_caret.top());
  m_caretShown = true;
  if (m_caretHidden == 0) ShowCaret(m_window);
  placeComposition();
}

void TShellControl::destroyCaret() {
  if (!m_caretShown) return;
  HideCaret(m_window);
  DestroyCaret();
  m_caretShown = false;
}

void TShellControl::applyCaret() {
  // Called after a real change of position or size.
  if (m_caretShown) {
    destroyCaret();
    createCaret();
  } else {
    placeComposition();
  }
}

void TShellControl::placeComposition() {
  HIMC context = ImmGetContext(m_window);
  if (!context) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = {m_caret.left(), m_caret.top()};
  ImmSetCompositionWindow(context, &form);
  ImmReleaseContext(m_window, context);
}

// ---- ICanvas ----

HDC TShellControl::GetDC() {
  try {
    if (m_caretVisible) {
      if (m_caretShown && m_caretHidden == 0) HideCaret(m_window);
      ++m_caretHidden;
    }
    return ::GetDC(m_window);
  } catch (...) {
    return nullptr;
  }
}

INT TShellControl::ReleaseDC(HDC dc) {
  if (::ReleaseDC(m_window, dc) == 0) {
    // The caret stays hidden: the lent context is still out.
    return platform::raiseError(E_FAIL, u"ReleaseDC fail. DC may be not assigned by this ICanvas .");
  }
  if (m_caretVisible && m_caretHidden > 0 && --m_caretHidden == 0 && m_caretShown) ShowCaret(m_window);
  return 1;
}

HRESULT TShellControl::ScrollWindow(INT dx, INT dy, const RECT* scroll, const RECT* clip) {
  return ::ScrollWindow(m_window, dx, dy, scroll, clip) ? 0 : E_FAIL;
}

// ---- IShellDragDrop ----

HRESULT TShellControl::GetDropTarget(IDropTarget** target) { return readReference(m_dropTarget, target); }

HRESULT TShellControl::SetDropTarget(IDropTarget* target) {
  if (target == m_dropTarget) return S_OK;
  return guarded([&] {
    replaceReference(m_dropTarget, target);
    // Invariant 2.
    if (m_registered) {
      RevokeDragDrop(m_window);
      m_registered = false;
    }
    if (m_dropTarget && m_window && GetParent(m_window)) {
      m_registered = SUCCEEDED(RegisterDragDrop(m_window, static_cast<IDropTarget*>(this)));
    }
    return S_OK;
  });
}

HRESULT TShellControl::DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
  return ::DoDragDrop(data, source, allowedEffects, effect);
}

// ---- activation ----

bool TShellControl::isActive() const {
  if (!m_active) return false;
  TViewPage* page = nearestViewPage(m_window);
  return !page || (page->isActive() && page->Default);
}

void TShellControl::SetActive(bool active) {
  if (!active) {
    m_active = false;
    return;
  }
  if (m_noFocus) return;
  if (!m_loading) {
    if (TViewPage* page = nearestViewPage(m_window)) {
      auto notIntoPages = [](ViewNode& node) { return node.nodeKind() != Kind::Page; };
      if (page->noActive()) {
        forEachViewNode(page->nodeWindow(), notIntoPages, [](ViewNode& node) {
          if (node.nodeKind() == Kind::Page) static_cast<TViewPage&>(node).Default = false;
        });
      }
      for (TViewPage* above = page; above; above = nearestViewPage(above->nodeWindow())) above->Default = false;
      forEachViewNode(
          page->nodeWindow(), [](ViewNode& node) { return node.nodeKind() != Kind::Container; },
          [](ViewNode& node) {
            if (node.nodeKind() == Kind::View) static_cast<TShellControl&>(node).clearActiveFlag();
          });
      page->Default = true;
      page->makeActive();
    }
  }
  m_active = true;
}

void TShellControl::SetNoFocus(bool value) {
  if (!m_loading) return;
  m_noFocus = value;
  if (value) m_active = false;
  LONG style = GetWindowLongW(m_window, GWL_STYLE);
  style = value ? (style & ~static_cast<LONG>(WS_TABSTOP)) : (style | static_cast<LONG>(WS_TABSTOP));
  SetWindowLongW(m_window, GWL_STYLE, style);
}

UINT TShellControl::dialogCode() const {
  UINT code = 0;
  if (InputKeys & kInputKeyReturns) code |= DLGC_WANTRETURN;
  if (InputKeys & kInputKeyEsc) code |= DLGC_WANTESCAPE;
  if (InputKeys & kInputKeyAll) code |= DLGC_WANTALLKEYS;
  if (InputKeys & kInputKeyArrows) code |= DLGC_WANTARROWS;
  if (InputKeys & kInputKeyChars) code |= DLGC_WANTCHARS;
  if (InputKeys & kInputKeyTabs) code |= DLGC_WANTTAB;
  (void)DLGC_WANTMESSAGE;
  return code;
}

// ---- window messages ----

LRESULT CALLBACK TShellControl::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<TShellControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  return view->handle(message, wParam, lParam);
}

LRESULT TShellControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_DESTROY:
      ::KillTimer(m_window, kDragHoldTimerId);
      ::KillTimer(m_window, kScrollRepeatTimerId);
      m_repeatOn = false;
      if (m_registered) {
        RevokeDragDrop(m_window);
        m_registered = false;
      }
      return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_GETDLGCODE: return dialogCode();
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      if (!m_noFocus && !focused()) ::SetFocus(m_window);
      const int button = message <= WM_LBUTTONDBLCLK ? 0 : message <= WM_RBUTTONDBLCLK ? 1 : 2;
      const bool doubleClick =
          message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
      // Invariant 5: the second press of a double click is reported once.
      if (!doubleClick && m_doublePress == button && m_doublePoint.x == x && m_doublePoint.y == y) {
        m_doublePress = -1;
        return 0;
      }
      m_doublePress = doubleClick ? button : -1;
      m_doublePoint = {x, y};
      m_input.mouseDown(button, shiftOf(wParam), x, y, doubleClick);
      return 0;
    }
    case WM_MOUSEMOVE:
      m_doublePress = -1;
      if (!m_mouseInside) {
        m_mouseInside = true;
        if (OnMouseEnter) OnMouseEnter();
        sendEvent(kEventMouseEnter);
      }
      m_input.mouseMove(shiftOf(wParam), x, y);
      return 0;
    case WM_MOUSELEAVE:
      if (m_mouseInside) {
        m_mouseInside = false;
        if (OnMouseLeave) OnMouseLeave();
        sendEvent(kEventMouseLeave);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      m_doublePress = -1;
      m_input.mouseUp(message == WM_LBUTTONUP ? 0 : message == WM_RBUTTONUP ? 1 : 2, shiftOf(wParam), x, y);
      return 0;
    case WM_MOUSEWHEEL: {
      // Screen coordinates; the wheel is handled when the core answers 0.
      IViewEvent* sink = m_input.sink();
      if (!sink) return DefWindowProcW(m_window, message, wParam, lParam);
      const DWORD id = GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? kEventWheelDown : kEventWheelUp;
      const HRESULT answer = sink->MouseEvent(self(), id, -1, shiftOf(LOWORD(wParam)), x, y);
      return answer == 0 ? 0 : DefWindowProcW(m_window, message, wParam, lParam);
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_window) {
        ::SetCursor(viewCursor(m_cursor));
        return TRUE;
      }
      return DefWindowProcW(m_window, message, wParam, lParam);
    case WM_KEYDOWN: m_input.keyDown(static_cast<WORD>(wParam), keyboardShift()); return 0;
    case WM_KEYUP: m_input.keyUp(static_cast<WORD>(wParam), keyboardShift()); return 0;
    case WM_CHAR: {
      // The procedure is the wide one: characters come as UTF-16 units.
      const bool ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
      m_input.character16(static_cast<char16_t>(wParam), ctrl, alt);
      return 0;
    }
    case WM_SETFOCUS:
      SetActive(true);
      if (m_caretVisible) createCaret();
      sendEvent(kEventEnter);
      return 0;
    case WM_KILLFOCUS:
      m_input.focusLost();
      destroyCaret();
      sendEvent(kEventExit);
      return 0;
    case WM_ENABLE: sendEvent(wParam ? kEventEnabled : kEventDisabled); return 0;
    case WM_SIZE: {
      ++m_resizing;
      struct Done {
        int& counter;
        ~Done() { --counter; }
      } done{m_resizing};
      if (OnResize) OnResize();
      sendEvent(kEventResized);
      return 0;
    }
    case WM_ERASEBKGND:
      if (NoEraseBkGnd) return 0;
      return DefWindowProcW(m_window, message, wParam, lParam);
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
      if (IViewEvent* sink = m_input.sink()) sink->PaintEvent(self(), dc);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kDragHoldTimerId) {
        m_input.holdTimerFired();
        return 0;
      }
      if (wParam == kScrollRepeatTimerId) {
        scrollRepeatTick();
        return 0;
      }
      // Invariant 1: the id of the timer that fired.
      sendEvent(kEventTimer, wParam, 0);
      return 0;
    default: return DefWindowProcW(m_window, message, wParam, lParam);
  }
}

}  // namespace shell
