#pragma once

// The new-document commands: 42000 ("New...", which shows the new-document
// task pane) and 42021 (new blank document). Both are always enabled; 42000
// is checked while the shell's query hook answers true and the current task
// pane is the very pane registered under 8192. Executing 42021 adds a
// document from the default template, shown at once; 42000 fetches the
// documents collection, shows the new-document pane unless it is current and
// then shows the task-pane area through the shell's hooks.

#include "writer/ui/handler_undo_step.h"

inline constexpr DWORD kCmdNewFile = 42000;
inline constexpr DWORD kCmdNewBlankFile = 42021;

ICommandHandler* NewFileCommandHandler();
