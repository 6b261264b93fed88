#pragma once

// The popup commands of notes and comments: go to the reference of a
// footnote (9003) or endnote (9004), convert footnotes to endnotes (9005)
// and back (9006), and edit the comment at the selection (9011).

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdGoToFootnote = 9003;
inline constexpr DWORD kCmdGoToEndnote = 9004;
inline constexpr DWORD kCmdConvertToEndnote = 9005;
inline constexpr DWORD kCmdConvertToFootnote = 9006;
inline constexpr DWORD kCmdEditComment = 9011;

// One handler per command; null for another command.
ICommandHandler* NoteCommandHandler(DWORD commandId);
ICommandHandler* EditCommentCommandHandler();
