#pragma once

// Translation of the attribute lists of table, row and cell elements into
// table bags. Each list is walked with a constant handler map: an entry
// pairs an element attribute id with a bag id and a handler, and a nested
// list is walked with the entry's nested map.
//
// The bags are written copy-on-write: *bag may be replaced by an unshared
// copy, so callers pass the variable that holds their reference.

#include "office/attr_bag.h"
#include "transfer/element_stream.h"

namespace vyntables {

// A handler's answers besides S_OK and failures: try the next entry with the
// same element id, or skip the value.
inline constexpr HRESULT kAttrUnhandled = 102;
inline constexpr HRESULT kAttrIgnored = 1;

// Applies the cell map and the diagonal lines; *width gets the cell's
// (inherited) width. E_INVALIDARG for a missing argument.
HRESULT ImportCellProps(IQAttrList* list, QAttrBag** cellBag, LONG* width);
// Applies the row map; *leftIndent gets element 0x29 when the list has it
// (it is left alone otherwise).
HRESULT ImportRowProps(IQAttrList* list, QAttrBag** rowBag, LONG* leftIndent);
// Applies the table map (the position of a floating table).
HRESULT ImportTableProps(IQAttrList* list, QAttrBag** rowBag);

// The line style of a border type (types beyond the table give 1), and the
// pattern of a shading type (types beyond the table give 14).
WORD borderStyleOfType(LONG type);
LONG shadingPatternOfType(LONG type);

// A diagonal end point: side code and offset (0 to 99) of an encoded value.
struct DiagonalPoint {
  LONG side;
  LONG offset;
};
DiagonalPoint decodeDiagonalPoint(LONG value);

}  // namespace vyntables
