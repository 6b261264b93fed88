#pragma once

// The page list a user types into the print dialog: items separated by
// commas (ASCII or full-width), each an optional start, an optional dash and
// an optional end, where a start or end is a page ("3", "p3") with an
// optional section ("s2"), or a section with an optional page. Blanks (ASCII
// space or the ideographic space) may surround every part.

#include <string_view>
#include <vector>

#include "platform/base/types.h"

// One item of the list; -1 marks a part that was not written. Sections count
// from 0 here (the user's "s1" is section 0); pages keep the number written.
struct PageRange {
  LONG startSection = -1;
  LONG endSection = -1;
  LONG startPage = -1;
  LONG endPage = -1;
};

// Parses the list; false when the text is empty or an item does not follow
// the grammar. A trailing separator adds no item; an empty item between two
// separators is an item without parts. Numbers beyond the range of LONG are
// clamped to it. *ranges (when given) receives the items of a valid list.
bool ParsePageRanges(std::u16string_view text, std::vector<PageRange>* ranges);
