#pragma once

// The punctuation classes of East Asian line breaking as a small counted
// object; the line formatter makes one and hands it to its breaker.

#include "text/lines.h"

namespace textengine {

// A new set object with count 1.
IQLineBreakCharSets* CreateLineBreakCharSets();

}  // namespace textengine
