#pragma once

// The arithmetic of measuring turned chart text, apart from the measuring.

#include "platform/base/types.h"

namespace qmx_chart {

struct TextSize {
  INT width = 0;
  INT height = 0;
};

// The size a measured box of boxWidth x boxHeight needs when turned by the
// angle (degrees), with one point (20 units) of margin; never negative.
TextSize textSizeFromBox(float angle, float boxWidth, float boxHeight);
// The layout width for text turned by an angle other than 0 and 90 in a
// width x height box, given the text's unbounded one-line height; never
// negative and finite, also for a width of 0.
float turnedLayoutWidth(float angle, INT width, INT height, float unboundedHeight);

}  // namespace qmx_chart
