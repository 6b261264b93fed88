#pragma once

// The undo and redo commands: 42012 Undo and 42013 Redo with their changing
// captions, 42029 and 42030 the toolbar lists that undo or redo several steps
// at once. One static handler serves all four; the lists share one static
// string list, rebuilt from the document's tool on every request.

#include "writer/ui/handler_undo_step.h"

inline constexpr DWORD kCmdUndo = 42012;
inline constexpr DWORD kCmdRedo = 42013;
inline constexpr DWORD kCmdUndoList = 42029;
inline constexpr DWORD kCmdRedoList = 42030;

// The handler object of the four commands.
ICommandHandler* UndoRedoCommandHandler();
