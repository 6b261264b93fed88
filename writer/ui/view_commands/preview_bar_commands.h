#pragma once

// The print-preview toolbar (5001 one page, 5002 two pages, 5003 ruler, 5004
// close), enabled only in print preview, and the state of the toolbar group
// (42038), which shows the context toolbars that fit the selection: "Print
// Preview", "Header and Footer", "Text Box" and "Word Art". None of these
// makes an undo step.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdOnePage = 5001;
inline constexpr DWORD kCmdDoublePages = 5002;
inline constexpr DWORD kCmdPreviewRuler = 5003;
inline constexpr DWORD kCmdClosePreview = 5004;
inline constexpr DWORD kCmdToolbarGroup = 42038;

// Shape types of the drawing-object model.
inline constexpr LONG kShapeTypeGroup = 6;
inline constexpr LONG kShapeTypeLine = 9;
inline constexpr LONG kShapeTypeTextEffect = 15;

// The preview bar's commands, one handler per command; null for another.
ICommandHandler* PreviewBarCommandHandler(DWORD commandId);
ICommandHandler* ToolbarGroupCommandHandler();
