#pragma once

// The edit menu's clipboard commands (cut 43000, copy 43001, paste 43002,
// paste special 42014, copy format 8000, paste format 8001), clearing
// formats (3000) or contents (43004), and select all (43003). Cut, paste,
// paste format and paste special are one undo step each; the others make no
// step of their own.
//
// Paste special ends its step only when the dialog answered OK (1) and
// cancels it otherwise, so a cancelled dialog leaves no empty entry. Copy
// format and paste format are enabled while there is a selection, as clear
// is, so their menu items can be used.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdCut = 43000;
inline constexpr DWORD kCmdCopy = 43001;
inline constexpr DWORD kCmdPaste = 43002;
inline constexpr DWORD kCmdPasteSpecial = 42014;
inline constexpr DWORD kCmdCopyFormat = 8000;
inline constexpr DWORD kCmdPasteFormat = 8001;
inline constexpr DWORD kCmdClearFormats = 3000;
inline constexpr DWORD kCmdClearContents = 43004;
inline constexpr DWORD kCmdSelectAll = 43003;

// The shared paste-special dialog.
inline constexpr INT kPasteSpecialDialog = 20496;

ICommandHandler* ClipboardCommandHandler();
ICommandHandler* ClearCommandHandler();
ICommandHandler* SelectAllCommandHandler();
