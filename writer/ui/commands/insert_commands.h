#pragma once

// The Insert menu: breaks (4009 to 4015), date and time (4016), field
// (4017), page numbers (3008), symbol (3009), footnotes (3011), caption
// (3012), table of contents (3013), bookmark (3014), hyperlink (41077),
// object (42022) and the blank-field hotkey (8004). Each is one undo step; a
// dialog closed without OK leaves neither a change nor an entry, except the
// symbol dialog, whose inserted symbols stay.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdInsertPageBreak = 4009;
inline constexpr DWORD kCmdInsertColumnBreak = 4010;
inline constexpr DWORD kCmdInsertTextWrappingBreak = 4011;
inline constexpr DWORD kCmdInsertNextPageSectionBreak = 4012;
inline constexpr DWORD kCmdInsertContinuousSectionBreak = 4013;
inline constexpr DWORD kCmdInsertEvenPageSectionBreak = 4014;
inline constexpr DWORD kCmdInsertOddPageSectionBreak = 4015;
inline constexpr DWORD kCmdInsertDateTime = 4016;
inline constexpr DWORD kCmdInsertField = 4017;
inline constexpr DWORD kCmdInsertPageNumbers = 3008;
inline constexpr DWORD kCmdInsertSymbol = 3009;
inline constexpr DWORD kCmdInsertFootnote = 3011;
inline constexpr DWORD kCmdInsertCaption = 3012;
inline constexpr DWORD kCmdInsertIndexTables = 3013;
inline constexpr DWORD kCmdInsertBookmark = 3014;
inline constexpr DWORD kCmdInsertHyperlink = 41077;
inline constexpr DWORD kCmdInsertObject = 42022;
inline constexpr DWORD kCmdInsertBlankField = 8004;

inline constexpr INT kInsertSymbolDialog = 20483;
inline constexpr INT kInsertObjectDialog = 20489;
inline constexpr INT kHyperlinkDialog = 20484;

// {000209A5-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_VynView = {0x000209A5, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// The ids under which the hyperlink dialog finds the document's objects.
inline constexpr IID IID_VynBookmarks = {0x00020967, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_VynParagraphs = {0x00020958, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// The break type Selection.InsertBreak gets for a break command; -1 for
// another command.
LONG BreakTypeOf(DWORD commandId);

ICommandHandler* BreakCommandHandler();
ICommandHandler* BlankFieldCommandHandler();
ICommandHandler* InsertObjectCommandHandler();
// The dialog commands, one handler per command; null for another command.
ICommandHandler* InsertDialogCommandHandler(DWORD commandId);
