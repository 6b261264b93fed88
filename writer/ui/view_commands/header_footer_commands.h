#pragma once

// The "Header and Footer" toolbar (7000 to 7010), one handler for all of its
// commands: page and date fields, the page-number format, switching between
// header and footer and between sections, the link to the previous section
// and closing the editing mode. Outside a header or footer story every
// command is disabled.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdInsertAutoText = 7000;
inline constexpr DWORD kCmdInsertPageNumber = 7001;
inline constexpr DWORD kCmdInsertNumberOfPages = 7002;
inline constexpr DWORD kCmdFormatPageNumber = 7003;
inline constexpr DWORD kCmdInsertDate = 7004;
inline constexpr DWORD kCmdInsertTime = 7005;
inline constexpr DWORD kCmdShowHeaderOrFooter = 7006;
inline constexpr DWORD kCmdLinkToPrevious = 7007;
inline constexpr DWORD kCmdPreviousHeader = 7008;
inline constexpr DWORD kCmdNextHeader = 7009;
inline constexpr DWORD kCmdCloseHeaderFooter = 7010;

inline constexpr INT kPageNumberFormatDialog = 16424;

ICommandHandler* HeaderFooterBarCommandHandler();
