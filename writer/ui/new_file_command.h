#pragma once

// The new-document commands: 42000 ("New...", which shows the new-document
// task pane) and 42021 (new blank document). Both are always enabled; 42000
// is checked while the shell's query hook answers true and the current task
// pane is the very pane registered under 8192.

#include "writer/ui/handler_undo_step.h"

inline constexpr DWORD kCmdNewFile = 42000;
inline constexpr DWORD kCmdNewBlankFile = 42021;

ICommandHandler* NewFileCommandHandler();
