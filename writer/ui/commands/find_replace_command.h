#pragma once

// Find (42015), Replace (42016) and Go To (3001) open the one modeless find
// and replace dialog of the application on the command's tab (0 find,
// 1 replace, 2 go to). While the dialog is open a further command only
// switches its tab and shows it; the dialog's sink drops it from the map when
// it closes, and the next command opens a new one.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdFind = 42015;
inline constexpr DWORD kCmdReplace = 42016;
inline constexpr DWORD kCmdGoTo = 3001;

// The front end's find and replace dialog.
inline constexpr INT kFindReplaceDialog = 16392;

ICommandHandler* FindReplaceCommandHandler();
