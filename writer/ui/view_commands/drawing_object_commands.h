#pragma once

// The stacking order (41003 to 41006, 4065, 4066), text wrapping (41121 to
// 41127) and colour commands (41030 to 41067) of the selected drawing
// objects. Each change is one undo step, cancelled (rolled back) when any of
// its automation calls fails.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdBringToFront = 41003;
inline constexpr DWORD kCmdSendToBack = 41004;
inline constexpr DWORD kCmdBringForward = 41005;
inline constexpr DWORD kCmdSendBackward = 41006;
inline constexpr DWORD kCmdBringInFrontOfText = 4065;
inline constexpr DWORD kCmdSendBehindText = 4066;

inline constexpr DWORD kCmdWrapInLine = 41121;
inline constexpr DWORD kCmdWrapSquare = 41122;
inline constexpr DWORD kCmdWrapTight = 41123;
inline constexpr DWORD kCmdWrapBehindText = 41124;
inline constexpr DWORD kCmdWrapInFrontOfText = 41125;
inline constexpr DWORD kCmdWrapTopAndBottom = 41126;
inline constexpr DWORD kCmdWrapThrough = 41127;

inline constexpr DWORD kCmdRecentFillColor = 41030;
inline constexpr DWORD kCmdFillColor = 41031;
inline constexpr DWORD kCmdRecentLineColor = 41033;
inline constexpr DWORD kCmdLineColor = 41034;
inline constexpr DWORD kCmdRecentShadowColor = 41048;
inline constexpr DWORD kCmdShadowColor = 41049;
inline constexpr DWORD kCmdSemitransparentShadow = 41050;
inline constexpr DWORD kCmdRecent3DColor = 41066;
inline constexpr DWORD kCmd3DColor = 41067;

// WrapFormat.Type values.
inline constexpr LONG kWrapSquare = 0;
inline constexpr LONG kWrapNone = 3;
inline constexpr LONG kWrapInLine = 7;

// The colour that stands for no fill or no line.
inline constexpr LONG kNoColor = 0x00FFFFFF;
// The value the palettes hand over for an automatic shadow or 3-D colour.
inline constexpr LONG kPaletteAutomaticColor = 8;

// The ZOrder command of an order command; -1 for another command.
LONG ZOrderOf(DWORD commandId);

ICommandHandler* DrawingOrderCommandHandler();
ICommandHandler* TextWrappingCommandHandler();
// One object for all colour commands: it keeps the recent colours.
ICommandHandler* DrawingColorCommandHandler();
