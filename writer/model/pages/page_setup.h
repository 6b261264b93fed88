#pragma once

// The page setup object's private pieces that tests and the other page
// objects reach: the paper table, the mapping of stored codes, the text-flow
// restriction of the current selection and the document grid arithmetic.

#include "writer/pages.h"

namespace vyn {

struct PaperSizeRow {
  double width;   // points
  double height;  // points
};
inline constexpr int kPaperSizeRows = 39;
extern const PaperSizeRow kPaperSizeTable[kPaperSizeRows];

// The first row whose width and height both lie within 12 points of the
// page's (width against width only), else vynPaperCustom.
LONG paperSizeOf(double widthPoints, double heightPoints);

// Stored gutter position, layout mode and text flow to automation values and
// back. A value with no mapping gives false from the *ToStored functions.
LONG gutterPosFromStored(LONG stored);
bool gutterPosToStored(LONG position, LONG* stored);
LONG layoutModeFromStored(LONG stored);
bool layoutModeToStored(LONG mode, LONG* stored);
LONG textOrientationFromStored(LONG stored);
LONG textOrientationToStored(LONG orientation);
// Codes 0, 2, 8 and 10 lay lines horizontally.
bool textFlowIsHorizontal(LONG stored);

// What the document's current selection says about vertical text flow: the
// selection kind (0 when it cannot be had) and whether a frame or a shape
// sits at its active end. The selection library installs the provider;
// without one every selection counts as restricted.
struct SelectionFacts {
  bool known = false;
  LONG kind = 0;
  bool frameOrShapeAtCaret = false;
};
using SelectionFactsProvider = SelectionFacts (*)(IQVynDocument* document);
void setSelectionFactsProvider(SelectionFactsProvider provider);
SelectionFacts selectionFactsOf(IQVynDocument* document);
// Only horizontal and far-east orientations are allowed for this selection.
bool textFlowRestricted(const SelectionFacts& facts);

// The divisors of the grid maxima; a zero divisor counts as 1.
LONG maxCharsLine(float textWidthPoints, LONG baseTwips);
LONG maxLinesPage(float textHeightPoints, LONG baseTwips);

}  // namespace vyn
