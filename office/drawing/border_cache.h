#pragma once

// The process-wide cache of border band brushes: 32 slots, a last-hit slot
// and a next-replacement slot. It lives from GdiInitialize to GdiTerminate
// and is emptied at the end of every border call.

#include <array>

#include "graphics/qgdi.h"

namespace qmx_draw {

struct BorderBrushSlot {
  QGpBrush* brush = nullptr;
  int style = 0;
  ARGB color = 0;
  int width = 0;
  int band = 0;
  int side = 0;
};

struct BorderBrushCache {
  std::array<BorderBrushSlot, 32> slots{};
  int lastHit = 0;
  int nextReplace = 0;
};

// The cache, or null outside GdiInitialize ... GdiTerminate.
BorderBrushCache* borderBrushCache();
// E_FAIL when the cache cannot be made; S_OK when made or already there.
HRESULT createBorderBrushCache();
void freeBorderBrushCache();
// Deletes every brush held and sets both indices to 0.
void emptyBorderBrushCache(BorderBrushCache& cache);

}  // namespace qmx_draw
