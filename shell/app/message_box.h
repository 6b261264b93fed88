#pragma once

// The shell's message box and the modal run of its dialog forms.
//
// ShellMessageBox shows a system message box owned by the application
// window, on the monitor where the user works, with the other windows of
// the thread disabled while it is up. The modal run shows a form, disables
// every other visible, enabled window of the thread (keeping the list where
// the caller can reach it), pumps messages until the form has a modal
// result and gives back focus and activation afterwards.

#include <functional>
#include <string_view>

#include "platform/user/window.h"

namespace shell {

// Answers the pressed button's id. An empty caption shows the
// application's title.
int ShellMessageBox(std::u16string_view text, std::u16string_view caption, UINT flags);

// What a form chooses when it closes.
enum class CloseAction { None = 0, Hide = 1, Free = 2, Minimize = 3 };

// A form as the modal run sees it; the dialog form fills in the handlers.
struct ModalForm {
  HWND window = nullptr;
  int modalResult = 0;
  bool modal = false;
  bool mdiChild = false;
  // May the form close now? (default: yes)
  std::function<bool()> onCloseQuery;
  // Chooses the close action (default: Hide).
  std::function<void(CloseAction&)> onClose;
  // Frees the form later (close action Free).
  std::function<void()> release;
};

inline constexpr int kModalResultCancel = 2;
// The component library's activation notifications sent around a modal run.
inline constexpr UINT kFormActivateMessage = 0xB000;
inline constexpr UINT kFormDeactivateMessage = 0xB001;

// The windows a modal run disabled: a singly linked list that the run builds
// and frees.
struct DisabledWindow {
  DisabledWindow* next;
  HWND window;
};

// Runs the form modally; answers its modal result, or E_FAIL when the list
// variable is already set or the form is visible, disabled, modal or an MDI
// child. The list variable holds the disabled windows while the form runs
// and is null again afterwards.
HRESULT RunShellDialogModal(ModalForm& form, DisabledWindow*& disabled);

// Hand the screen back for a moment during a modal run and take it again.
// Both answer false for an empty list and skip windows that are gone;
// DisableModalWindows never disables the application window.
bool EnableModalWindows(const DisabledWindow* list);
bool DisableModalWindows(const DisabledWindow* list);

}  // namespace shell
