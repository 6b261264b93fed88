#pragma once

// The external book table of a book and its entries: a live link to an open
// book, the two links to a book's file, and a plain list of sheet names; and
// the upkeep that keeps the tables of open books linked to each other.
//
// Invariants:
//  1. The table holds exactly one reference to each entry in its vector.
//  2. A live link keeps no reference to its book: the book's Close clears its
//     own table (entry 0) and the application unlinks every other table's
//     live entry for it before the book's tables go.
//  3. A file link owns its opened file and every cached value; its lock count
//     counts the users that need the file open.

#include <cstddef>

#include "sheet/core.h"

namespace nyxcore {

class CoreBook;

// A new empty table (count 1) owned by owner; a null owner raises
// E_INVALIDARG.
INYX_ExternalBookList* CreateExternalBookList(INYX_CoreBook* owner);

// Decides the link state of a path and opens the file when it can be read.
// A missing file gives state 1; a file that no reader of this library opens
// gives state 2. Success either way, no file.
HRESULT ProbeLinkedFile(const WCHAR* path, INYX_ExternalBook** file, INT* state);

// Upkeep between open books. a and b are initialised books.
// b was opened: a's file entry naming b becomes a live link to b.
void LinkOpenedBook(CoreBook* a, CoreBook* b);
// b is closing: a's live entry for b becomes a cached file link with b's path
// and sheet names.
void UnlinkClosedBook(CoreBook* a, CoreBook* b);
// Tells book's calculation that table entry index was replaced.
void NotifyEntryReplaced(CoreBook* book, INT index, INYX_ExternalBook* oldEntry, INYX_ExternalBook* newEntry);
// Entries 1 onwards whose path names a book open in book's application
// become live links to it.
void RelinkOpenBooks(CoreBook* book);

// The number of cell slots a cached file link holds (0 for other entries).
std::size_t CachedCellCount(INYX_ExternalBook* entry);

// Codes sent to a book's calculation when its table changes.
inline constexpr DWORD kEntryReplaced = 2;
inline constexpr DWORD kEntryBookClosing = 4;
inline constexpr DWORD kEntryBookOpened = 11;

}  // namespace nyxcore
