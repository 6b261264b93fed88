#include "shell/app/message_box.h"

#include "platform/base/sync.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"

namespace shell {
namespace {

POINT centreOf(const RECT& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Moves a window (without sizing) so that its centre lies on the point.
void centreWindowOn(HWND window, POINT centre) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  SetWindowPos(window, nullptr, centre.x - width / 2, centre.y - height / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

struct DisableContext {
  HWND except;
  DisabledWindow** list;
};

BOOL CALLBACK disableThreadWindow(HWND window, LPARAM parameter) {
  auto* context = reinterpret_cast<DisableContext*>(parameter);
  if (window != context->except && IsWindowVisible(window) && IsWindowEnabled(window)) {
    *context->list = new DisabledWindow{*context->list, window};
    EnableWindow(window, FALSE);
  }
  return TRUE;
}

// Disables every visible, enabled window of the thread but `except`.
DisabledWindow* disableTaskWindows(HWND except) {
  DisabledWindow* list = nullptr;
  DisableContext context{except, &list};
  EnumThreadWindows(GetCurrentThreadId(), disableThreadWindow, reinterpret_cast<LPARAM>(&context));
  return list;
}

void enableAndFree(DisabledWindow* list) {
  while (list) {
    DisabledWindow* next = list->next;
    if (IsWindow(list->window)) EnableWindow(list->window, TRUE);
    delete list;
    list = next;
  }
}

}  // namespace

int ShellMessageBox(std::u16string_view text, std::u16string_view caption, UINT flags) {
  Application* application = currentApplication();
  HWND owner = application ? application->handle() : nullptr;
  const HWND active = GetActiveWindow();
  const HMONITOR activeMonitor = MonitorFromWindow(active ? active : owner, MONITOR_DEFAULTTONEAREST);
  const HMONITOR ownerMonitor = MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
  RECT ownerRect{};
  const bool moved = owner && activeMonitor != ownerMonitor;
  if (moved) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(activeMonitor, &info);
    GetWindowRect(owner, &ownerRect);
    centreWindowOn(owner, centreOf(info.rcMonitor));
  }
  DisabledWindow* disabled = disableTaskWindows(owner);
  const HWND focus = GetFocus();
  std::u16string shownCaption(caption);
  if (shownCaption.empty() && application) shownCaption = application->title();
  const std::u16string shownText(text);
  struct Restore {
    HWND owner, active, focus;
    bool moved;
    RECT ownerRect;
    DisabledWindow* disabled;
    ~Restore() {
      if (moved) centreWindowOn(owner, centreOf(ownerRect));
      enableAndFree(disabled);
      if (active && IsWindow(active)) SetActiveWindow(active);
      if (focus && IsWindow(focus)) SetFocus(focus);
    }
  } restore{owner, active, focus, moved, ownerRect, disabled};
  return MessageBoxW(owner, shownText.c_str(), shownCaption.c_str(), flags);
}

bool EnableModalWindows(const DisabledWindow* list) {
  if (!list) return false;
  for (; list; list = list->next) {
    if (IsWindow(list->window)) EnableWindow(list->window, TRUE);
  }
  return true;
}

bool DisableModalWindows(const DisabledWindow* list) {
  if (!list) return false;
  Application* application = currentApplication();
  const HWND applicationWindow = application ? application->handle() : nullptr;
  for (; list; list = list->next) {
    if (list->window != applicationWindow && IsWindow(list->window)) EnableWindow(list->window, FALSE);
  }
  return true;
}

HRESULT RunShellDialogModal(ModalForm& form, DisabledWindow*& disabled) {
  if (disabled || !form.window || IsWindowVisible(form.window) || !IsWindowEnabled(form.window) || form.modal ||
      form.mdiChild) {
    return E_FAIL;
  }
  Application* application = currentApplication();
  if (HWND capture = GetCapture()) {
    SendMessageW(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
  }
  form.modal = true;
  const HWND active = GetActiveWindow();
  const HWND focus = GetFocus();
  const int savedCursor = application ? application->screenCursor : kCursorDefault;
  if (application) application->screenCursor = kCursorDefault;

  disabled = disableTaskWindows(form.window);
  HWND restoreActive = active;
  struct Finish {
    ModalForm& form;
    DisabledWindow*& disabled;
    Application* application;
    int savedCursor;
    HWND& active;
    HWND focus;
    ~Finish() {
      ShowWindow(form.window, SW_HIDE);
      if (application && application->screenCursor == kCursorDefault) application->screenCursor = savedCursor;
      enableAndFree(disabled);
      disabled = nullptr;
      if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) SetFocus(focus);
      if (active && IsWindow(active) && IsWindowVisible(active) && IsWindowEnabled(active)) SetActiveWindow(active);
      form.modal = false;
    }
  } finish{form, disabled, application, savedCursor, restoreActive, focus};

  ShowWindow(form.window, SW_SHOW);
  SendMessageW(form.window, kFormActivateMessage, 0, 0);
  form.modalResult = 0;
  bool freed = false;
  while (form.modalResult == 0) {
    if (application) {
      application->loop().HandleShellMessage();
    } else {
      MSG message;
      if (GetMessageW(&message, nullptr, 0, 0) <= 0) break;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (application && application->terminated()) {
      form.modalResult = kModalResultCancel;
      break;
    }
    if (form.modalResult == 0) continue;
    try {
      const bool mayClose = form.onCloseQuery ? form.onCloseQuery() : true;
      CloseAction action = CloseAction::Hide;
      if (mayClose && form.onClose) form.onClose(action);
      if (!mayClose || action == CloseAction::None) {
        form.modalResult = 0;
      } else if (action == CloseAction::Free) {
        freed = true;
      }
    } catch (...) {
      form.modalResult = 0;
      if (application && application->loop().handleException) {
        application->loop().handleException(std::current_exception());
      }
    }
  }
  SendMessageW(form.window, kFormDeactivateMessage, 0, 0);
  if (GetActiveWindow() != form.window) restoreActive = nullptr;
  const int result = form.modalResult;
  if (freed && form.release) form.release();
  return result;
}

}  // namespace shell
