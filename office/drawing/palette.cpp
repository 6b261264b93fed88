// The global palette, palettes owned by it, automatic colours, and the start
// and stop of the drawing service.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

#include "office/drawing/border_cache.h"
#include "office/drawing.h"
#include "platform/gdi/gdi.h"

namespace {

GdiPalette* g_global = nullptr;

// Palettes made by GdiCreatePalette and not yet deleted.
std::unordered_set<GdiPalette*>& ownedPalettes() {
  static std::unordered_set<GdiPalette*> set;
  return set;
}

// System colour numbers read into the palette.
constexpr int kSysBackground = 1, kSysWindow = 5, kSysWindowText = 8, kSysAppWorkspace = 12, kSysHighlight = 13,
              kSysHighlightText = 14, kSysBtnFace = 15, kSysBtnShadow = 16;
constexpr int kSystemEntries[] = {kSysBackground, kSysWindow,        kSysWindowText, kSysAppWorkspace,
                                  kSysHighlight,  kSysHighlightText, kSysBtnFace,    kSysBtnShadow};

ARGB systemColour(int index) {
  const DWORD c = GetSysColor(index);  // 0x00BBGGRR
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

GdiPalette* allocPalette(UINT count) {
  const size_t size = offsetof(GdiPalette, entries) + sizeof(ARGB) * std::max<size_t>(count, 1);
  auto* p = static_cast<GdiPalette*>(std::calloc(1, size));
  if (p) p->count = count;
  return p;
}

void defaultColours(ARGB (&colours)[32]) {
  for (int i = 0; i < 32; ++i) colours[i] = i < 17 ? 0xFF000000u : 0u;
  colours[3] = 0x00FFFFFF;
  for (int index : kSystemEntries) colours[index] = systemColour(index);
}

}  // namespace

HRESULT GdiInitGlobalPalette(const ARGB* colors, UINT count) {
  if (g_global) return E_ACCESSDENIED;
  if (!colors && count) return E_INVALIDARG;
  if (count > 0x100000) return E_INVALIDARG;
  const UINT n = std::max<UINT>(count, 16);
  GdiPalette* p = allocPalette(n);
  if (!p) return E_OUTOFMEMORY;
  p->owner = p;
  if (count) std::memcpy(p->entries, colors, sizeof(ARGB) * count);
  g_global = p;
  return S_OK;
}

HRESULT GdiGetGlobalPalette(GdiPalette** out) {
  if (!out) return E_POINTER;
  *out = g_global;
  return g_global ? S_OK : E_UNEXPECTED;
}

HRESULT GdiUpdateGlobalPalette() {
  if (!g_global) return E_UNEXPECTED;
  for (int index : kSystemEntries)
    if (static_cast<UINT>(index) < g_global->count) g_global->entries[index] = systemColour(index);
  return S_OK;
}

HRESULT GdiCreatePalette(const ARGB* colors, UINT count, GdiPalette** out) {
  if (!g_global) return E_UNEXPECTED;
  if (!out || (!colors && count) || count > 0x100000) return E_INVALIDARG;
  GdiPalette* p = allocPalette(count);
  if (!p) return E_OUTOFMEMORY;
  try {
    ownedPalettes().insert(p);
  } catch (const std::bad_alloc&) {
    std::free(p);
    return E_OUTOFMEMORY;
  }
  p->owner = g_global;
  if (count) std::memcpy(p->entries, colors, sizeof(ARGB) * count);
  *out = p;
  return S_OK;
}

HRESULT GdiDeletePalette(GdiPalette* palette) {
  if (palette && palette == g_global) return E_ACCESSDENIED;
  auto& owned = ownedPalettes();
  auto it = owned.find(palette);
  if (it == owned.end()) return E_ACCESSDENIED;
  owned.erase(it);
  std::free(palette);
  return S_OK;
}

ARGB GdiDecodeAutoColor(ARGB value) {
  if (g_global && value < g_global->count) return g_global->entries[value];
  if (value < 0x00FFFFFF) return 0xFF000000u;
  return value;
}

HRESULT GdiInitialize(ULONG_PTR startup, ULONG_PTR* token) {
  if (!token) return E_POINTER;
  // A second start while the first is still open changes nothing.
  if (g_global) return E_ACCESSDENIED;
  ULONG_PTR started = 0;
  if (QGpStartup(startup, &started) != Ok) return E_FAIL;
  ARGB colours[32];
  defaultColours(colours);
  HRESULT hr = qmx_draw::createBorderBrushCache();
  if (SUCCEEDED(hr)) hr = GdiInitGlobalPalette(colours, 32);
  if (SUCCEEDED(hr) && QGpSetGlobalPaletteMap(colours, 32) != Ok) hr = E_FAIL;
  if (FAILED(hr)) {
    qmx_draw::freeBorderBrushCache();
    std::free(g_global);
    g_global = nullptr;
    QGpShutdown(started);
    return hr;
  }
  *token = started;
  return S_OK;
}

HRESULT GdiTerminate(ULONG_PTR token) {
  qmx_draw::freeBorderBrushCache();
  // Palettes still held by callers lose their owner with the global one.
  for (GdiPalette* p : ownedPalettes()) p->owner = nullptr;
  std::free(g_global);
  g_global = nullptr;
  return static_cast<HRESULT>(QGpShutdown(token));
}
