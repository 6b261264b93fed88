#pragma once

// The relayout of a changed column: its snapshot before the relayout and the
// rectangle that changed.

#include <array>
#include <vector>

#include "change_list.h"

struct LinePainter;
struct StreamPage;

namespace textengine {

class LineRecord;

// Sixteen values of a line: box (left, top, available width, height),
// alignment, line kind, baseline, three layout offsets, space above and
// below, used width, largest run height, counted characters, positions.
using RunGeometry = std::array<LONG, 16>;
RunGeometry GeometryOf(LineRecord* line);

struct ColumnSnapshot {
  LONG start = 0, end = 0;  // absolute
  std::vector<RunGeometry> lines;
  bool hasObjects = false;
  ObjectRectSnapshot objects;
};

ColumnSnapshot TakeColumnSnapshot(LinePainter* column);
// The rectangle of the lines that changed, for a change at q shifting the
// text by shift; grown by the floating objects that moved.
ObjectRect ComputeChangedRect(ColumnSnapshot& snapshot, LinePainter* column, LONG q, LONG shift);
// 0x02 width, 0x04 height, 0x10 x or y differs from the column's extent.
LONG CompareColumnBox(LONG x, LONG y, LONG w, LONG h, LinePainter* column);
// One start per column index, gaps filled with the value before.
void RebuildColumnStarts(StreamPage* page);

}  // namespace textengine
