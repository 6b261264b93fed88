#pragma once

// The hyperlink popup commands: select (41078), edit (41080), open (41081),
// copy (41082) and remove (41083) the one hyperlink at the selection. All
// five are enabled only when the selection touches exactly one hyperlink,
// and stay visible.

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdSelectHyperlink = 41078;
inline constexpr DWORD kCmdEditHyperlink = 41080;
inline constexpr DWORD kCmdOpenHyperlink = 41081;
inline constexpr DWORD kCmdCopyHyperlink = 41082;
inline constexpr DWORD kCmdRemoveHyperlink = 41083;

ICommandHandler* HyperlinkCommandHandler();
