#pragma once

// The recent-file list of the file menu (42010): Enabled while the core
// shows recent files, Strings rebuilt from the core's list on every request
// (one display text per file, see recent_file_list.h) and Execute opening
// the entry whose zero-based index the action hands back.

#include "writer/ui/handler_undo_step.h"

inline constexpr DWORD kCmdRecentFiles = 42010;

ICommandHandler* RecentFileListCommandHandler();
