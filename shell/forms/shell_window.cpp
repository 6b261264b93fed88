#include "shell/forms/shell_window.h"

#include <stdexcept>

#include "platform/com/bstr.h"
#include "platform/user/file_drop.h"
#include "shell/app/string_list.h"
#include "shell/forms/form_interface.h"

namespace shell {
namespace {

using forms_detail::guarded;
using forms_detail::readBool;
using forms_detail::readReference;
using forms_detail::replaceReference;

constexpr WPARAM kSysMinimize = 0xF020;
constexpr WPARAM kSysMaximize = 0xF030;
constexpr WPARAM kSysRestore = 0xF120;

std::atomic<IShellApplication*> g_application{nullptr};

}  // namespace

DWORD closeActionCode(CloseAction action) {
  switch (action) {
    case CloseAction::Free: return 0;
    case CloseAction::None: return 1;
    case CloseAction::Hide: return 2;
    case CloseAction::Minimize: return 3;
  }
  return 1;
}

bool closeActionFromAnswer(LONG answer, CloseAction& action) {
  switch (answer) {
    case 1: action = CloseAction::None; return true;
    case 2: action = CloseAction::Hide; return true;
    case 3: action = CloseAction::Minimize; return true;
    default: return false;
  }
}

void setShellFormsApplication(IShellApplication* application) { g_application = application; }
IShellApplication* shellFormsApplication() { return g_application; }

TShellWindowRefLess::~TShellWindowRefLess() { clearCoreLinks(); }

void TShellWindowRefLess::clearCoreLinks() {
  replaceReference<IUnknown>(m_source, nullptr);
  replaceReference<IGeneralEvent>(m_sink, nullptr);
  m_manager = nullptr;
  m_userData = 0;
}

HRESULT TShellWindowRefLess::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IShellTimer) {
    *object = static_cast<IShellTimer*>(this);
  } else if (iid == IID_IShellWindowInit) {
    *object = static_cast<IShellWindowInit*>(this);
  } else if (iid == IID_IShellWindow || iid == IID_IShellBaseCtrl || iid == IID_IUnknown) {
    *object = static_cast<IShellWindow*>(this);
  } else if (iid == IID_IActionTarget) {
    return m_source ? m_source->QueryInterface(iid, object) : E_NOINTERFACE;
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT TShellWindowRefLess::Init(IUnknown* source, IGeneralEvent* sink, INT_PTR userData, _ShellWindowMgr* manager) {
  replaceReference(m_source, source);
  replaceReference(m_sink, sink);
  m_userData = userData;
  m_manager = manager;
  return S_OK;
}

LONG TShellWindowRefLess::sendEvent(DWORD id, ULONG_PTR argument1, ULONG_PTR argument2) {
  if (!m_sink) return 0;
  IGeneralEvent* sink = m_sink;
  sink->AddRef();
  const HRESULT answer = sink->OnEvent(static_cast<IUnknown*>(self()), id, argument1, argument2);
  sink->Release();
  return answer;
}

void TShellWindowRefLess::AfterConstruction() {
  DragAcceptFiles(handle(), TRUE);
  if (m_manager) m_manager->AddWindow(self());
  sendEvent(kEventShellConstructed);
}

void TShellWindowRefLess::BeforeDestruction() {
  if (m_manager) m_manager->RemoveWindow(self());
  sendEvent(kEventShellDestroying);
  DragAcceptFiles(handle(), FALSE);
  clearCoreLinks();
}

bool TShellWindowRefLess::CloseQuery() {
  bool mayClose = ShellForm::CloseQuery();
  const LONG answer = sendEvent(kEventShellCloseQuery, mayClose ? 2 : 1);
  if (answer == 1) mayClose = false;
  if (answer == 2) mayClose = true;
  return mayClose;
}

void TShellWindowRefLess::DoClose(CloseAction& action) {
  ShellForm::DoClose(action);
  closeActionFromAnswer(sendEvent(kEventShellClose, closeActionCode(action)), action);
}

LRESULT TShellWindowRefLess::formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        if (m_manager && FAILED(m_manager->SetActiveWindow(self()))) {
          throw std::runtime_error("The window list refused the active window");
        }
        sendEvent(kEventShellActivated);
      } else {
        sendEvent(kEventShellDeactivated);
      }
      break;
    case WM_ENABLE: sendEvent(wParam ? kEventShellEnabled : kEventShellDisabled); break;
    case WM_SHOWWINDOW: sendEvent(wParam ? kEventShellShown : kEventShellHidden); break;
    case WM_SIZE: {
      const SIZE before = previousSize();
      const RECT now = bounds();
      if (before.cx != now.right - now.left || before.cy != now.bottom - now.top) {
        sendEvent(kEventShellResized, static_cast<ULONG_PTR>(before.cx), static_cast<ULONG_PTR>(before.cy));
      }
      break;
    }
    case WM_MOVE: {
      const POINT before = previousOrigin();
      const RECT now = bounds();
      if (before.x != now.left || before.y != now.top) {
        sendEvent(kEventShellMoved, static_cast<ULONG_PTR>(static_cast<LONG_PTR>(before.x)),
                  static_cast<ULONG_PTR>(static_cast<LONG_PTR>(before.y)));
      }
      break;
    }
    case WM_SYSCOMMAND: {
      const WPARAM command = wParam & 0xFFF0;
      int state = -1;
      if (command == kSysMinimize) state = 1;
      if (command == kSysMaximize) state = 2;
      if (command == kSysRestore) state = 0;
      if (state >= 0) {
        setWindowState(state);
        sendEvent(kEventShellSysCommand, static_cast<ULONG_PTR>(state == 0 ? 0 : state));
        handled = true;
      }
      break;
    }
    case WM_TIMER:
      // The id of the timer that fired, so that two timers of one form
      // are told apart.
      sendEvent(kEventShellTimer, wParam, 0);
      handled = true;
      break;
    case WM_DROPFILES:
      dropFiles(reinterpret_cast<HANDLE>(wParam));
      handled = true;
      break;
    default: break;
  }
  (void)lParam;
  return 0;
}

void TShellWindowRefLess::dropFiles(HANDLE dropHandle) {
  auto drop = static_cast<HDROP>(dropHandle);
  struct Finish {
    HDROP drop;
    ~Finish() { DragFinish(drop); }
  } finish{drop};
  IShellApplication* application = shellFormsApplication();
  IGeneralEvent* sink = nullptr;
  if (!application || FAILED(application->GetNotifySink(&sink)) || !sink) return;
  TROStringsAdapter* adapter = new TROStringsAdapter;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    char16_t name[261] = {};
    const UINT length = DragQueryFileW(drop, i, name, 261);
    adapter->list().Add(std::u16string_view(name, length));
  }
  IROStrings* strings = adapter;
  sink->OnEvent(static_cast<IUnknown*>(self()), kEventShellOpenFiles, reinterpret_cast<ULONG_PTR>(strings), 0);
  adapter->Release();
  sink->Release();
}

HRESULT TShellWindowRefLess::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return guarded([&] {
    *name = SysAllocStringLen(this->name().data(), static_cast<UINT>(this->name().size()));
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::GetActive(VARIANT_BOOL* active) {
  if (!active) return E_POINTER;
  *active = VARIANT_FALSE;
  return guarded([&] {
    if (m_manager) return m_manager->IsActiveWindow(self(), active);
    return readBool(focused(), active);
  });
}

HRESULT TShellWindowRefLess::GetUserData(INT_PTR* data) {
  if (!data) return E_POINTER;
  *data = m_userData;
  return S_OK;
}

HRESULT TShellWindowRefLess::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TShellWindowRefLess::GetId(INT* id) {
  if (!id) return E_POINTER;
  *id = windowId();
  return S_OK;
}

#define SHELL_WINDOW_BOUND(Getter, Setter, read, write)                             \
  HRESULT TShellWindowRefLess::Getter(INT* value) {                                 \
    if (!value) return E_POINTER;                                                   \
    *value = 0;                                                                     \
    return guarded([&] {                                                            \
      const RECT r = bounds();                                                      \
      *value = (read);                                                              \
      return S_OK;                                                                  \
    });                                                                             \
  }                                                                                 \
  HRESULT TShellWindowRefLess::Setter(INT value) {                                  \
    return guarded([&] {                                                            \
      RECT r = bounds();                                                            \
      write;                                                                        \
      setBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);                 \
      return S_OK;                                                                  \
    });                                                                             \
  }

SHELL_WINDOW_BOUND(GetLeft, SetLeft, r.left, (r.right += value - r.left, r.left = value))
SHELL_WINDOW_BOUND(GetTop, SetTop, r.top, (r.bottom += value - r.top, r.top = value))
SHELL_WINDOW_BOUND(GetWidth, SetWidth, r.right - r.left, r.right = r.left + value)
SHELL_WINDOW_BOUND(GetHeight, SetHeight, r.bottom - r.top, r.bottom = r.top + value)
#undef SHELL_WINDOW_BOUND

HRESULT TShellWindowRefLess::GetCaption(BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  return guarded([&] {
    const std::u16string text = this->caption();
    *caption = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::SetCaption(const OLECHAR* caption) {
  return guarded([&] {
    setCaption(caption ? std::u16string_view(caption) : std::u16string_view());
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::GetVisible(VARIANT_BOOL* visible) { return readBool(this->visible(), visible); }

HRESULT TShellWindowRefLess::SetVisible(VARIANT_BOOL visible) {
  return guarded([&] {
    setVisible(visible != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::GetEnabled(VARIANT_BOOL* enabled) { return readBool(this->enabled(), enabled); }

HRESULT TShellWindowRefLess::SetEnabled(VARIANT_BOOL enabled) {
  return guarded([&] {
    setEnabled(enabled != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::GetWindowState(INT* state) {
  if (!state) return E_POINTER;
  *state = windowState();
  return S_OK;
}

HRESULT TShellWindowRefLess::SetWindowState(INT state) {
  return guarded([&] {
    setWindowState(state);
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::Activate() {
  return guarded([&] { return activateForm() ? S_OK : S_FALSE; });
}

HRESULT TShellWindowRefLess::Close() {
  return guarded([&] {
    ShellForm::Close();
    return S_OK;
  });
}

HRESULT TShellWindowRefLess::GetEventSink(IGeneralEvent** sink) { return readReference(m_sink, sink); }

HRESULT TShellWindowRefLess::SetEventSink(IGeneralEvent* sink) {
  replaceReference(m_sink, sink);
  return S_OK;
}

HRESULT TShellWindowRefLess::GetSource(IUnknown** source) { return readReference(m_source, source); }

HRESULT TShellWindowRefLess::SetSource(IUnknown* source) {
  replaceReference(m_source, source);
  return S_OK;
}

HRESULT TShellWindow::QueryInterface(REFIID iid, void** object) {
  if (object && iid == IID_IShellRefCounted) {
    *object = static_cast<IShellRefCounted*>(this);
    AddRef();
    return S_OK;
  }
  return TShellWindowRefLess::QueryInterface(iid, object);
}

ULONG TShellWindow::ShellAddRef() { return m_count.add(); }

ULONG TShellWindow::ShellRelease() { return m_count.release(*this); }

void TShellWindow::AfterConstruction() {
  TShellWindowRefLess::AfterConstruction();
  m_count.finishConstruction();
}

void TShellWindow::BeforeDestruction() {
  m_count.checkBeforeDestruction();
  TShellWindowRefLess::BeforeDestruction();
}

}  // namespace shell
