#pragma once

// Where a floating object's alignment puts it inside a float manager's
// page-like geometry. Inside and outside alignments mirror on even pages.

#include "text/lines.h"

namespace textengine {

// The 11 values of a float manager's geometry (no pointers).
struct FloatGeometry {
  LONG pageX, pageY, pageWidth, pageHeight;
  LONG leftMargin, topMargin, textWidth, textHeight;
  LONG pageNumber;
  LONG freePlacement;  // 1: no clamping into the page
  LONG relative;       // 1: positions relative to the column
};

// Distance kept from the page's top or bottom edge by inside and outside
// vertical alignment relative to the page.
inline constexpr LONG kPageEdgeDistance = 660;

// alignment 1 left, 2 centre, 3 right, 4 inside, 5 outside, 6 absolute;
// reference 0 the text area, 1 the page. Anything else gives 0.
LONG HorizontalFloatPosition(const FloatGeometry& g, LONG alignment, LONG reference, LONG offset, LONG width);
LONG VerticalFloatPosition(const FloatGeometry& g, LONG alignment, LONG reference, LONG offset, LONG height);

}  // namespace textengine
