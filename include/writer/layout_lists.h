#pragma once

// List number text: the level records of a list, the number-style table and
// the pictures that the foundation's number formatter renders each level's
// counter with (Chinese counting numerals, Roman numerals, letters and the
// rest all come from the one formatter).

#include <cstdint>

#include "office/attr_bag.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "writer/lists.h"

// The number style code of a level, legal numbering applied.
inline LONG ListLevelStyle(const ListLevelRecord& level) {
  const LONG code = static_cast<LONG>((level.styleWord >> 16) & 0x7FFF);
  if ((level.styleWord & 0x80000000u) && code != 22) return 0;
  return code;
}

// Number style flags: bits 0-9 the dialect after "[dbnum", bit 10 no number
// text, bits 11-13 the count of '0' after '#'; exactly 0xC000 writes "- "
// before and " -" after. 0 for a code outside the table.
WORD GetNumberStyleFlags(int styleCode);

// The formatter's picture for the flags, as a new BSTR. E_POINTER for a
// null out; E_OUTOFMEMORY.
HRESULT BuildDbNumFormat(WORD flags, BSTR* picture);

// The number text of a paragraph at level: the level's text with each
// placeholder replaced by that level's counter (or, for a bullet style, the
// first character of that level's text). E_FAIL for a null argument;
// E_INVALIDARG for a level not below levelCount or 9. Placeholders beyond
// the text's length + 1 are skipped. A formatter failure is returned as it
// is with *out null.
HRESULT BuildListNumberText(const ListLevelRecord* levels, int levelCount, const unsigned* counters, unsigned level,
                            BSTR* out);
