#pragma once

// The paragraph commands of the formatting toolbar and the Format menu:
// alignment (4030), line spacing (4031 button, 4032 palette, 4033 "More..."),
// numbering and bullets (4034 to 4039), increase and decrease indent (4040,
// 4041) and text direction (4049). Each change is one undo step; a failing
// call cancels it. The recent relative line spacing (2.0 lines at start) is
// remembered for the whole process; only the palette changes it.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdAlignment = 4030;
inline constexpr DWORD kCmdLineSpacing = 4031;
inline constexpr DWORD kCmdLineSpacingPalette = 4032;
inline constexpr DWORD kCmdLineSpacingMore = 4033;
inline constexpr DWORD kCmdNumbering = 4034;
inline constexpr DWORD kCmdNumberingPalette = 4035;
inline constexpr DWORD kCmdMoreNumbering = 4036;
inline constexpr DWORD kCmdBullets = 4037;
inline constexpr DWORD kCmdBulletsPalette = 4038;
inline constexpr DWORD kCmdMoreBullets = 4039;
inline constexpr DWORD kCmdIncreaseIndent = 4040;
inline constexpr DWORD kCmdDecreaseIndent = 4041;
inline constexpr DWORD kCmdChangeTextDirection = 4049;

inline constexpr INT kParagraphDialog = 16391;
inline constexpr INT kBulletsNumberingDialog = 16412;

// Alignment values.
enum ParagraphAlignment : LONG { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2, kAlignJustify = 3, kAlignDistribute = 4 };

ICommandHandler* AlignmentCommandHandler();
ICommandHandler* LineSpacingCommandHandler();
ICommandHandler* ListCommandHandler();
ICommandHandler* IndentCommandHandler();
ICommandHandler* TextDirectionToggleHandler();

// The recent relative line spacing in lines, and its start value back.
float& RecentLineSpacing();
void ResetRecentLineSpacing();
