#pragma once

// The styles-and-formatting pane's commands (11000 new, 11002 modify, 11003
// delete, 11004 apply a style, 11001 clear formatting), "New Style..." of
// the Format menu (4021) and a new document from a template (1003). The
// pane hands the style an item stands for as the command's Text.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdPaneNewStyle = 11000;
inline constexpr DWORD kCmdPaneClearFormatting = 11001;
inline constexpr DWORD kCmdPaneModifyStyle = 11002;
inline constexpr DWORD kCmdPaneDeleteStyle = 11003;
inline constexpr DWORD kCmdPaneApplyStyle = 11004;
inline constexpr DWORD kCmdFormatNewStyle = 4021;
inline constexpr DWORD kCmdNewFromTemplate = 1003;

inline constexpr INT kNewStyleDialog = 16403;
inline constexpr INT kModifyStyleDialog = 16404;
inline constexpr INT kNewFromTemplateDialog = 20486;

// The question asked before a style is deleted, with the name as given.
std::u16string DeleteStyleQuestion(const std::u16string& styleName);

// One handler per command; null for another command.
ICommandHandler* StyleCommandHandler(DWORD commandId);
