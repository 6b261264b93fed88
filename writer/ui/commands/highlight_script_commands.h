#pragma once

// Highlight button and palette (4042, 4043), grow and shrink font (4044,
// 4045), superscript and subscript (4046, 4047) and the Asian layout entries
// (4071 phonetic guide, always disabled; 4072 enclose and 4073 combine
// characters, which open their dialogs on the selection kept inside its
// first paragraph). The recent highlight colour is remembered for the whole
// process; only the palette changes it.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdHighlight = 4042;
inline constexpr DWORD kCmdHighlightPalette = 4043;
inline constexpr DWORD kCmdGrowFont = 4044;
inline constexpr DWORD kCmdShrinkFont = 4045;
inline constexpr DWORD kCmdSuperscript = 4046;
inline constexpr DWORD kCmdSubscript = 4047;
inline constexpr DWORD kCmdPhoneticGuide = 4071;
inline constexpr DWORD kCmdEncloseCharacters = 4072;
inline constexpr DWORD kCmdCombineCharacters = 4073;

inline constexpr INT kEncloseCharactersDialog = 16421;
inline constexpr INT kCombineCharactersDialog = 16422;

// The palette's "none".
inline constexpr LONG kPaletteNoColor = 0xFFFFFF;

ICommandHandler* HighlightCommandHandler();
ICommandHandler* GrowFontCommandHandler();
ICommandHandler* ShrinkFontCommandHandler();
ICommandHandler* SuperscriptCommandHandler();
ICommandHandler* SubscriptCommandHandler();
ICommandHandler* AsianLayoutCommandHandler();

// The recent highlight colour (yellow at start) and its start value back.
LONG& RecentHighlightColor();
void ResetRecentHighlightColor();
