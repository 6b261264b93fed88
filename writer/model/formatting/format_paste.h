#pragma once

// The format painter's paste: the copied character and paragraph formatting
// pasted onto the text of an attribute source (a range's character or
// paragraph source). Each routine removes what differs from the copy, pins
// what the text only inherits from its style to the set's defaults, and
// applies the copy on top, so the text ends with exactly the copied
// formatting whatever its style gives. Both time themselves: each call with
// a bag writes one line to the module's diagnostics strategy.

#include "foundation/diagnostics.h"
#include "writer/formatting.h"

namespace vyn {

// S_FALSE (1) at once, without a trace line, for a null copied bag;
// E_INVALIDARG for a null source; else S_OK (the source's answers are not
// reported). Writes "---> End paste_chpx, Ellapse %d(0x%.4x) ticks.\n".
HRESULT PasteCharFormat(IQAttrSource* characters, QAttrBag* copied);
// S_OK; E_INVALIDARG for a null source or bag. Writes the paste_papx line.
HRESULT PasteParaFormat(IQAttrSource* paragraphs, QAttrBag* copied);

// The strategy the paste timing writes to: the module's own (from the
// foundation, fetched once) unless one is installed; null restores it.
void SetPasteTraceStrategy(IQDiagStrategy* strategy);

}  // namespace vyn
