#pragma once

// Help (1001), about (1002), options (3018), the macro editor (42035), word
// count (3016 and the hotkey 8002) and track changes (3021).

#include <string>

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdHelp = 1001;
inline constexpr DWORD kCmdAbout = 1002;
inline constexpr DWORD kCmdOptions = 3018;
inline constexpr DWORD kCmdMacroEditor = 42035;
inline constexpr DWORD kCmdWordCount = 3016;
inline constexpr DWORD kCmdWordCountList = 8002;
inline constexpr DWORD kCmdTrackChanges = 3021;

inline constexpr INT kAboutDialog = 20480;
inline constexpr INT kOptionsDialog = 16420;
inline constexpr INT kWordCountDialog = 16418;

// The help pages: the start page of the word processor's folder of HTML
// pages in the installation's help folder (kind 20).
std::u16string HelpStartPage();

// One handler per command; null for another command.
ICommandHandler* HelpToolsCommandHandler(DWORD commandId);
