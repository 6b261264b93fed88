#pragma once

#include "platform/base/types.h"

namespace vynlayout {

// The twips that a character border of a line type takes on one side beyond
// its width: 9 and 10 give 30; 11 and 17 give 60; 12 and 13 the width
// rounded down to even; 14 twice that; 15, 16 and 18 give 45; 19 gives 90;
// 21 and 22 give 15 below a width of 60, else 30; every other type 0.
LONG BorderTypeExtent(LONG type, LONG width);

}  // namespace vynlayout
