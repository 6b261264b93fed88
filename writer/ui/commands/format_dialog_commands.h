#pragma once

// The Format menu's dialogs (font 4000, paragraph 4001, bullets and
// numbering 4002, borders and shading 4003, columns 4004, tabs 4005, drop
// cap 4006, text direction 4007, change case 4008), each one undo step that
// a cancelled dialog rolls back, and the toolbar's columns palette (4048),
// which gives the selected text its own section when it lies inside one.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdFontDialog = 4000;
inline constexpr DWORD kCmdParagraphDialog = 4001;
inline constexpr DWORD kCmdBulletsNumberingDialog = 4002;
inline constexpr DWORD kCmdBordersShadingDialog = 4003;
inline constexpr DWORD kCmdColumnsDialog = 4004;
inline constexpr DWORD kCmdTabsDialog = 4005;
inline constexpr DWORD kCmdDropCapDialog = 4006;
inline constexpr DWORD kCmdTextDirectionDialog = 4007;
inline constexpr DWORD kCmdChangeCaseDialog = 4008;
inline constexpr DWORD kCmdColumnsPalette = 4048;

// Creates the handler objects of the format dialogs, one per command.
ICommandHandler* FormatDialogCommandHandler(DWORD commandId);
ICommandHandler* ColumnsPaletteCommandHandler();

// Whether a paragraph range can start a drop cap: not empty, not led by a
// space, a tab, an in-line object or a field showing its codes.
bool CanStartDropCap(IDispatch* range);
