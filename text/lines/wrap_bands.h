#pragma once

// Free room of a line band beside floating objects: which horizontal
// intervals of a band no object blocks, by each object's wrap type (square,
// tight, through, top and bottom) and side mode. Interval lists grow as
// needed, so any number of objects or polygon edges fits.

#include <vector>

#include "text/lines.h"

namespace textengine {

struct WrapRect {
  LONG x, y, width, height;
  LONG Right() const { return x + width; }
  LONG Bottom() const { return y + height; }
};

// (left, right), non-empty when left < right.
struct Interval {
  LONG left, right;
  bool Empty() const { return left >= right; }
  bool operator==(const Interval&) const = default;
};

// The layout record a floating object fills, as the band layout reads it.
using WrapRecord = FloatLayoutRecord;

enum WrapType : LONG { kWrapSquare = 0, kWrapTight = 1, kWrapThrough = 2, kWrapNone = 3, kWrapTopBottom = 4,
                       kWrapKeepPosition = 7 };

// A floating object as the band layout sees it, in column coordinates.
struct BandFloat {
  WrapRect rect;
  WrapRecord record;
  std::vector<WrapPoint> polygon;  // tight and through wrap, relative to rect's origin
};

// Crossings of the polygon's edges (consecutive points, not closed) with the
// lines y = top and y = bottom, each list sorted ascending.
void ScanPolygon(const std::vector<WrapPoint>& points, LONG top, LONG bottom, std::vector<LONG>* topCrossings,
                 std::vector<LONG>* bottomCrossings);

// The free intervals of probe `probe` beside one object; 1 when the object
// leaves the probe untouched (the whole probe is the one interval). `blocked`
// is the part of `open` that the side mode closes (empty for mode 0).
LONG WrapFreeIntervals(const BandFloat& object, Interval open, const WrapRect& probe, std::vector<Interval>* out,
                       Interval* blocked);

// `first` becomes its intersection with `second` (both ordered by left end).
void IntersectSegments(std::vector<Interval>* first, const std::vector<Interval>& second);

// The free intervals of `band` beside `floats` (in the manager's order);
// empty when the band has no room at all. With `ignoreFloats` the whole band.
void FreeSegmentsInBand(const std::vector<BandFloat>& floats, bool ignoreFloats, const WrapRect& band,
                        std::vector<Interval>* out);

}  // namespace textengine
