#pragma once

// The View menu: ruler (3002), paragraph marks (3003), gridlines (3004),
// header and footer (3005), footnotes (3006), markup (3007), the task pane
// (42018), the zoom dialog (42019) and the styles-and-formatting pane
// (3015). The check items flip one view setting (a true boolean reads -1;
// a flip writes 0 for -1 and -1 for anything else). Only header and footer
// makes an undo step.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdRuler = 3002;
inline constexpr DWORD kCmdShowParagraphMarks = 3003;
inline constexpr DWORD kCmdGridlines = 3004;
inline constexpr DWORD kCmdHeaderFooter = 3005;
inline constexpr DWORD kCmdFootnotes = 3006;
inline constexpr DWORD kCmdMarkup = 3007;
inline constexpr DWORD kCmdTaskPane = 42018;
inline constexpr DWORD kCmdZoomDialog = 42019;
inline constexpr DWORD kCmdStylesAndFormatting = 3015;

inline constexpr INT kZoomDialog = 16395;
inline constexpr INT kViewFootnotesDialog = 16423;
inline constexpr INT kStylesAndFormattingPane = 8194;

// View.SeekView values.
inline constexpr LONG kSeekMainDocument = 0;
inline constexpr LONG kSeekFootnotes = 7;
inline constexpr LONG kSeekEndnotes = 8;
inline constexpr LONG kSeekCurrentPageHeader = 9;
inline constexpr LONG kSeekCurrentPageFooter = 10;

// Story types 6 to 11 are headers and footers.
inline bool IsHeaderFooterStory(LONG story) { return story >= 6 && story <= 11; }

// Flips a boolean property: -1 becomes 0, anything else -1. The read's
// failure is answered and nothing is written then.
HRESULT FlipAutomationFlag(IDispatch* object, const OLECHAR* name);

// The view toggles, one handler per command; null for another command.
ICommandHandler* ViewToggleCommandHandler(DWORD commandId);
