#pragma once

// The undoable edits of a row's cells and cell widths. Each takes a variable
// holding a row bag and changes it copy-on-write (the bag is made unshared
// before every store); the cell bags are changed the same way and put back
// into the row's cell list, whose changes the open transaction backs up.
// Writing the changed row bag back to its row-end mark is the caller's.
//
// Invariants kept:
//  1. A row of n cells has n + 1 edges (0x54); cell i spans edge i to i + 1.
//  2. No cell becomes narrower than 90 twips (for a percentage, than the
//     percentage that gives 90 twips of the row).
//  3. A twips preferred width (0xE000004C, bit 31 clear) follows the row's
//     extent; a percentage keeps bit 31.
//
// Results: S_OK, S_FALSE where there is nothing to do, E_FAIL for bad
// arguments or a row that cannot be measured (nothing changed), and
// E_ACCESSDENIED when the cell list refuses write access (what was stored
// in the caller's variable before that stays there, for the caller to drop).

#include "office/attr_bag.h"

namespace vyntables {

enum class RulerStyle : LONG { None = 0, Proportional = 1, FirstColumn = 2, SameWidth = 3 };

HRESULT SetCellWidth(QAttrBag** row, LONG index, LONG width, LONG reference);
// side 0: the cell whose right edge is x; side 1: the cell whose left edge
// is x (never the last cell). S_FALSE when no edge matches.
HRESULT SetCellWidthAtEdge(QAttrBag** row, LONG x, LONG width, LONG reference, LONG side);
HRESULT SetCellWidthRuler(QAttrBag** row, LONG first, LONG width, RulerStyle style, LONG reference, BOOL* changed,
                          LONG* firstChanged, LONG* lastChanged, LONG rangeEnd);
HRESULT DistributeCellWidths(QAttrBag** row, LONG first, LONG count, BOOL* changed, LONG* firstChanged,
                             LONG* lastChanged);
HRESULT SetRowWidth(QAttrBag** row, LONG width);
HRESULT InsertCell(QAttrBag** row, LONG position, QAttrBag* cell);
HRESULT DeleteCell(QAttrBag** row, LONG position);
// Inserts the bag into the row's cell list, making the list when the row
// has none (then only position 0 is allowed).
HRESULT InsertCellBag(QAttrBag** row, LONG position, QAttrBag* cell);
HRESULT SetCellsMergeState(QAttrBag** row, LONG value, LONG first, LONG count);
LONG AllCellsMergeState(QAttrBag* row, LONG value, LONG first, LONG count);
LONG AnyCellMergeState(QAttrBag* row, LONG value, LONG first, LONG count);

}  // namespace vyntables
