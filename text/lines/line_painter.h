#pragma once

// The column of a stream page as far as the page and the column factory use
// it: its page, its index in the page, its request box and float manager, its
// start and end relative to the flow start and its laid-out mark. Lines,
// painting and hit testing of a column build on this.

#include "text/lines.h"

struct LinePainter {
  LinePainter(StreamPage* page, LONG index) : page(page), index(index) {}
  virtual ~LinePainter() = default;
  LinePainter(const LinePainter&) = delete;
  LinePainter& operator=(const LinePainter&) = delete;

  // Sets the column up again for a new layout with the given request.
  virtual void Reset(const ColumnBox& request, IQFloatManager* floatManager);
  // Empties the column: no lines, no range.
  virtual void Clear();
  // Closes the page that owns this column (the column goes with it).
  HRESULT CloseOwnerPage();

  StreamPage* page;
  LONG index;
  ColumnBox box{};
  IQFloatManager* floats = nullptr;
  LONG start = 0;  // relative to the page's flow start
  LONG end = 0;
  LONG startCopy = 0;
  bool laidOut = false;
};
