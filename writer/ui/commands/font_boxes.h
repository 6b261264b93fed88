#pragma once

// The three boxes of the formatting toolbar: the font name (42023), the
// font size in twentieths of a point (42024, 20 to 32760 accepted) and the
// paragraph style (4053) with its list of styles. A typed size outside the
// range and an unknown font the user does not confirm change nothing and
// leave no undo entry.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdFontName = 42023;
inline constexpr DWORD kCmdFontSize = 42024;
inline constexpr DWORD kCmdStyle = 4053;

inline constexpr LONG kSmallestFontSize = 20;
inline constexpr LONG kLargestFontSize = 32760;

// {0002092C-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_VynStyle = {0x0002092C, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

ICommandHandler* FontNameCommandHandler();
ICommandHandler* FontSizeCommandHandler();
ICommandHandler* StyleBoxCommandHandler();
