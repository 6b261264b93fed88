#pragma once

// The character-format commands of the formatting toolbar and the Format
// menu: bold, italic, underline with its style and colour palettes, font
// colour, character border, shading and scaling, emphasis mark, double
// strikethrough and the two "More..." entries that open the font dialog on a
// page. Each change is one undo step named after the command; a failing read
// or write cancels it.
//
// The recent underline style and colour, character scaling and font colour
// are remembered for the whole process; only their palettes change them.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdBold = 42025;
inline constexpr DWORD kCmdItalic = 42026;
inline constexpr DWORD kCmdUnderline = 42027;
inline constexpr DWORD kCmdUnderlinePalette = 4068;
inline constexpr DWORD kCmdMoreUnderlines = 4069;
inline constexpr DWORD kCmdUnderlineColor = 4070;
inline constexpr DWORD kCmdRecentFontColor = 42031;
inline constexpr DWORD kCmdFontColor = 42032;
inline constexpr DWORD kCmdCharacterBorder = 4025;
inline constexpr DWORD kCmdCharacterShading = 4026;
inline constexpr DWORD kCmdCharacterScaling = 4027;
inline constexpr DWORD kCmdCharacterScalingPalette = 4028;
inline constexpr DWORD kCmdCharacterScalingMore = 4029;
inline constexpr DWORD kCmdEmphasisMark = 4051;
inline constexpr DWORD kCmdDoubleStrikethrough = 4052;

// The font dialog of the front end.
inline constexpr INT kFontDialog = 16384;

ICommandHandler* CharacterFormatCommandHandler();

// The remembered values, and their start values back (single underline,
// automatic underline colour, 200 % scaling, red).
struct RecentCharacterFormat {
  LONG underlineStyle;
  LONG underlineColor;
  LONG scaling;
  LONG fontColor;
};
RecentCharacterFormat& RecentCharacterFormatValues();
void ResetRecentCharacterFormat();

// Whether the selection holds text: not a pure drawing-object selection, or
// drawing objects of which one has text.
bool SelectionHoldsText(IUnknown* application);
