#pragma once

// Where the shell's forms appear in the main window: a document window as a
// child of the main window's MDI area, a task pane in the task-pane dock's
// stack. The forms stay platform windows; their widgets are the Qt
// binding's (shell/qtbinding/bound_widget.h).

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>

#include "platform/user/window.h"

namespace shell {

// Shows a shell dialog as a top-level dialog window of its own above
// `owner`. The dialog keeps running through the shell's modal run (never a
// nested Qt loop); whenever that run shows it, the window is application
// modal, and a dialog shown without the run is modeless. Answers the
// dialog's window, which lives as long as the dialog's platform window.
QWidget* showAsDialog(QWidget* owner, HWND dialog);

// Lets view hosts hear the pointer leave them: Qt's leave events on a view's
// widget become WM_MOUSELEAVE for its window (event 775). Installed once on
// the application; later calls do nothing.
void installViewLeaveNotices();

// Shows the form's window in the MDI area; answers its sub-window.
QMdiSubWindow* showInMdiArea(QMdiArea* area, HWND form);
// Adds the pane's window to the stack and makes it the current page.
QWidget* showInPaneStack(QStackedWidget* stack, HWND pane);

}  // namespace shell
