#pragma once

// Upkeep of a book's external links beyond opening and closing books:
// updating every file link on request, fetching the external values a newly
// stored formula names, and copying a closing book's values into the cached
// link that replaces the live one.

#include "nyxalgo.h"
#include "sheet/core.h"

namespace nyxcore {

class CoreBook;

// Probes every file link again, opens its file (asking the application host
// for a moved file), matches sheets by name (asking the host for the sheet
// that replaces a vanished one), and refreshes the caches. S_FALSE when a
// file link stayed unresolved (file missing or unreadable, or a relink
// declined), else S_OK. Failures of single entries are skipped.
HRESULT UpdateLinks(CoreBook* book);

// A formula naming other books was stored in the cells of area (kind 4):
// the external values its tokens name are fetched into the entries' caches.
void RefreshLinksOfArea(CoreBook* book, IExecTokenVector* tokens, const CellArea& area);

// Shows a's formula walk a visitor that copies b's values of every cell a's
// formulas name through table index into cached, inside b's used range.
void CopyClosingBookValues(CoreBook* a, CoreBook* b, INT index, INYX_ExternalBook* cached);

}  // namespace nyxcore
