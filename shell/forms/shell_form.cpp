#include "shell/forms/shell_form.h"

#include <vector>

#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"
#include "shell/views/shell_control.h"
#include "shell/views/view_pages.h"

namespace shell {
namespace {

constexpr const char16_t* kFormClassName = u"TShellForm";

}  // namespace

ShellForm::~ShellForm() {
  if (m_handle && IsWindow(m_handle)) {
    SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
    DestroyWindow(m_handle);
  }
}

void ShellForm::Construct() {
  registerShellWindowClass(kFormClassName, windowProcedure);
  m_handle = CreateWindowExW(0, kFormClassName, u"", windowStyle(), 0, 0, 320, 240, nullptr, nullptr, nullptr,
                             nullptr);
  if (!m_handle) throw std::runtime_error("Error creating window");
  SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  takeBounds(WM_SIZE);
  takeBounds(WM_MOVE);
  m_modal.window = m_handle;
  m_modal.onCloseQuery = [this] { return CloseQuery(); };
  m_modal.onClose = [this](CloseAction& action) { DoClose(action); };
  m_modal.release = [this] { ReleaseForm(); };
  m_constructed = true;
  // Views on the form find it through its window.
  void* control = nullptr;
  if (queryFormInterface(IID_IShellBaseCtrl, &control) == S_OK && control) {
    setFormBaseCtrl(m_handle, static_cast<IShellBaseCtrl*>(control));
    static_cast<IShellBaseCtrl*>(control)->Release();
  }
  FormCreate();
  // The views the creation handler made are loaded now: their activation
  // rules apply from here on.
  loadViews(m_handle, nullptr, nullptr);
  AfterConstruction();
}

ShellForm* ShellForm::fromHandle(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  char16_t className[32] = {};
  if (GetClassNameW(window, className, 32) <= 0 || std::u16string_view(className) != kFormClassName) return nullptr;
  return reinterpret_cast<ShellForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void ShellForm::Free() {
  if (m_destroying) return;
  m_destroying = true;
  if (m_constructed) {
    try {
      BeforeDestruction();
    } catch (...) {
      m_destroying = false;
      throw;
    }
  }
  delete this;
}

void ShellForm::ReleaseForm() {
  if (m_handle) PostMessageW(m_handle, kFormReleaseMessage, 0, 0);
}

std::u16string ShellForm::caption() const {
  if (!m_handle) return {};
  std::vector<char16_t> buffer(GetWindowTextLengthW(m_handle) + 1);
  const int length = GetWindowTextW(m_handle, buffer.data(), static_cast<int>(buffer.size()));
  return std::u16string(buffer.data(), length > 0 ? length : 0);
}

void ShellForm::setCaption(std::u16string_view caption) {
  const std::u16string text(caption);
  SetWindowTextW(m_handle, text.c_str());
}

RECT ShellForm::bounds() const {
  RECT rect{};
  GetWindowRect(m_handle, &rect);
  return rect;
}

void ShellForm::setBounds(int left, int top, int width, int height) {
  SetWindowPos(m_handle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool ShellForm::visible() const { return IsWindowVisible(m_handle) != FALSE; }

void ShellForm::setVisible(bool visible) { ShowWindow(m_handle, visible ? SW_SHOW : SW_HIDE); }

bool ShellForm::enabled() const { return IsWindowEnabled(m_handle) != FALSE; }

void ShellForm::setEnabled(bool enabled) { EnableWindow(m_handle, enabled ? TRUE : FALSE); }

int ShellForm::windowState() const {
  if (IsIconic(m_handle)) return 1;
  if (IsZoomed(m_handle)) return 2;
  return 0;
}

void ShellForm::setWindowState(int state) {
  static constexpr int kCommands[] = {SW_RESTORE, SW_MINIMIZE, SW_MAXIMIZE};
  if (state < 0 || state > 2) return;
  ShowWindow(m_handle, kCommands[state]);
}

bool ShellForm::focused() const {
  const HWND focus = GetFocus();
  return focus && (focus == m_handle || IsChild(m_handle, focus));
}

bool ShellForm::activateForm() {
  if (!visible() || !enabled()) return false;
  BringWindowToTop(m_handle);
  SetActiveWindow(m_handle);
  SetFocus(m_handle);
  return focused();
}

void ShellForm::Close() {
  if (m_modal.modal) {
    m_modal.modalResult = kModalResultCancel;
    // The modal run looks at the result after each message; one that
    // waits for input (the close came from outside a message) wakes up.
    PostMessageW(m_handle, WM_NULL, 0, 0);
    return;
  }
  if (!CloseQuery()) return;
  CloseAction action = defaultCloseAction();
  DoClose(action);
  switch (action) {
    case CloseAction::None: break;
    case CloseAction::Hide: setVisible(false); break;
    case CloseAction::Minimize: setWindowState(1); break;
    case CloseAction::Free: ReleaseForm(); break;
  }
}

void ShellForm::takeBounds(UINT message) {
  if (message != WM_SIZE && message != WM_MOVE) return;
  RECT rect{};
  GetWindowRect(m_handle, &rect);
  if (message == WM_SIZE) {
    m_previousSize = {rect.right - rect.left, rect.bottom - rect.top};
  } else {
    m_previousOrigin = {rect.left, rect.top};
  }
}

HRESULT ShellForm::startTimer(UINT* timerId, UINT interval) {
  try {
    if (timerId && *timerId != 0) ::KillTimer(m_handle, *timerId);
    ++m_timerCounter;
    if (::SetTimer(m_handle, m_timerCounter, interval, nullptr) == 0) return 1;
    if (timerId) *timerId = m_timerCounter;
    return 0;
  } catch (...) {
    return 1;
  }
}

HRESULT ShellForm::stopTimer(UINT* timerId) {
  try {
    if (timerId && *timerId != 0) {
      ::KillTimer(m_handle, *timerId);
      *timerId = 0;
    }
    return 0;
  } catch (...) {
    return 1;
  }
}

LRESULT ShellForm::formMessage(UINT, WPARAM, LPARAM, bool&) { return 0; }

LRESULT CALLBACK ShellForm::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<ShellForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, message, wParam, lParam);
  if (message == kFormReleaseMessage) {
    form->Free();
    return 0;
  }
  bool handled = false;
  LRESULT result = form->formMessage(message, wParam, lParam, handled);
  form->takeBounds(message);
  if (handled) return result;
  if (message == WM_CLOSE) {
    form->Close();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace shell
