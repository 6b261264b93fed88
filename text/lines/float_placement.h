#pragma once

// The questions a line formatter asks before it opens a line band and when it
// places anchored objects: the space above a paragraph's first line, the free
// intervals of a band beside the column's floating objects, where an anchored
// object goes relative to its paragraph, line or character, and the next
// vertical gap free of floating objects.

#include <vector>

#include "line_painter.h"
#include "line_record.h"
#include "wrap_bands.h"

namespace textengine {

class FloatManager;

// ParagraphFormat indices of paragraph spacing.
inline constexpr size_t kFormatSpaceBefore = 4;
inline constexpr size_t kFormatSpaceAfter = 5;
inline constexpr size_t kFormatRoomAbove = 6;
inline constexpr size_t kFormatRoomBelow = 7;
inline constexpr size_t kFormatSpaceBeforeAuto = 18;

// What LineTopSpacing needs of the formatter.
struct TopSpacingSite {
  virtual bool AtParagraphStart() = 0;
  virtual const ParagraphFormat& Format() = 0;
  virtual LONG PendingSpaceAbove() = 0;
  virtual LONG PendingSpaceBelow() = 0;
  virtual LinePainter* CurrentColumn() = 0;
  // Moves on to the next column; 1 when the formatter did.
  virtual LONG MoveToNextColumn() = 0;

 protected:
  ~TopSpacingSite() = default;
};

struct TopSpacing {
  LONG lineTop;
  LONG spaceAbove;
  LONG spaceBelow;
};

// 0, or 1 when the formatter moved to the next column.
LONG LineTopSpacing(TopSpacingSite* site, LONG fillHeight, LONG extra, TopSpacing* out);

// The object at `index` of the manager as the band layout sees it, in the
// column's coordinates. 1 when it can shape text (and, with a probe, overlaps it).
LONG GetWrappingFloat(FloatManager* manager, size_t index, LinePainter* column, const WrapRect* probe,
                      BandFloat* out, IQFloatingObject** object);

// The free intervals of `band` in the column beside its floating objects.
void FreeSegmentsInBand(LinePainter* column, const WrapRect& band, std::vector<Interval>* out);

// 1 when there is no room below `y` between `left` and `right`; 0 with the
// usable gap (top, bottom).
LONG FindFreeVerticalGap(LinePainter* column, LONG left, LONG right, LONG y, LONG* outTop, LONG* outBottom);

// Words of a placement record (19 values).
inline constexpr size_t kPlaceFirstWord = 0;
inline constexpr size_t kPlaceHorizontalReference = 2;
inline constexpr size_t kPlaceHorizontalOffset = 3;
inline constexpr size_t kPlaceVerticalReference = 4;
inline constexpr size_t kPlaceVerticalOffset = 5;
inline constexpr size_t kPlaceHorizontalAlignment = 8;
inline constexpr size_t kPlaceVerticalAlignment = 9;

struct AnchorContext {
  LinePainter* column;
  bool pendingLineStartsParagraph;
  LONG pendingSpaceAbove;
  bool addColumnOrigin;  // positions are wanted in the page's coordinates
};

// Where an anchored object goes in a column with horizontal text.
LONG PlaceAnchoredObject(const AnchorContext& context, LONG objectType, const LONG placement[19], LONG width,
                         LONG height, LineRecord* anchorLine, LONG anchorIndex, LONG* outX, LONG* outY);
// The top of the band the line belongs to.
LONG ParagraphTopOfLine(LinePainter* column, const LineRecord* line);
LONG CharacterAnchorX(const LONG placement[19], LONG width, LineRecord* anchorLine, LONG anchorIndex);

}  // namespace textengine
