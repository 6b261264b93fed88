#include "office/drawing/border_cache.h"

#include <new>

namespace qmx_draw {

namespace {
BorderBrushCache* g_cache = nullptr;
}

BorderBrushCache* borderBrushCache() { return g_cache; }

HRESULT createBorderBrushCache() {
  if (g_cache) return S_OK;
  g_cache = new (std::nothrow) BorderBrushCache();
  return g_cache ? S_OK : E_FAIL;
}

void emptyBorderBrushCache(BorderBrushCache& cache) {
  for (BorderBrushSlot& slot : cache.slots) {
    if (slot.brush) QGpDeleteBrush(slot.brush);
    slot = BorderBrushSlot{};
  }
  cache.lastHit = 0;
  cache.nextReplace = 0;
}

void freeBorderBrushCache() {
  if (!g_cache) return;
  emptyBorderBrushCache(*g_cache);
  delete g_cache;
  g_cache = nullptr;
}

}  // namespace qmx_draw
