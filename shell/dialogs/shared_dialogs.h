// One start-up call for the shared dialogs: the common dialogs run by id,
// the shell dialogs 20480 to 20497 and, given the task-pane list, the
// clip-art pane. Shutdown removes them again.
#pragma once

#include "shell/forms/task_panes.h"

namespace shell::dialogs {

void RegisterSharedDialogs(TROShellTaskPanes* panes);
void UnregisterSharedDialogs(TROShellTaskPanes* panes);

}  // namespace shell::dialogs
