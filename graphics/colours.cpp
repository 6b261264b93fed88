// Palette colours: the global palette, the palettes of graphics, colour
// resolution and its write-back into pens and brushes.

#include <cstring>

#include "graphics/handle.h"

namespace {

std::unique_ptr<QGpPalette>& globalPalette() {
  static std::unique_ptr<QGpPalette> palette;
  return palette;
}

constexpr ARGB kOpaqueBlack = 0xFF000000u;

bool isReference(ARGB v) { return (v & 0xFF000000u) == 0 && v != 0x00FFFFFFu; }
int indexOf(ARGB v) { return static_cast<int16_t>(v & 0xFFFFu); }

ARGB systemColor(int index) {
  const DWORD c = GetSysColor(index);  // 0x00BBGGRR
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}

ARGB entryOr(const QGpPalette* p, int i, ARGB fallback) {
  if (!p || i < 0 || i >= static_cast<int>(p->entries.size())) return fallback;
  return p->entries[i];
}

// A palette from a block of flags, count and entries; null for a missing or
// empty block.
std::unique_ptr<QGpPalette> copyBlock(const ColorPalette* block) {
  if (!block || block->Count == 0) return nullptr;
  auto p = std::make_unique<QGpPalette>();
  p->flags = block->Flags;
  p->entries.resize(block->Count);
  std::memcpy(p->entries.data(), reinterpret_cast<const BYTE*>(block) + 8, block->Count * sizeof(ARGB));
  return p;
}

std::unique_ptr<QGpPalette> fromColors(const ARGB* colors, INT n) {
  if (!colors || n <= 0) return nullptr;
  auto p = std::make_unique<QGpPalette>();
  p->entries.assign(colors, colors + n);
  return p;
}

GpStatus paletteSize(const QGpPalette* p, INT* size) {
  if (!p) return PropertyNotFound;
  if (!size) return InvalidParameter;
  *size = static_cast<INT>(p->entries.size() * 4 + 8);
  return Ok;
}

// Writes the first (size - 8) / 4 entries; a buffer for more entries than the
// palette holds is refused.
GpStatus readPalette(const QGpPalette* p, ColorPalette* buffer, INT size) {
  if (!buffer || size <= 0) return InvalidParameter;
  if (!p) return PropertyNotFound;
  const UINT n = (static_cast<UINT>(size) - 8u) / 4u;
  if (p->entries.size() < n) return OutOfMemory;
  buffer->Flags = p->flags;
  buffer->Count = n;
  std::memcpy(reinterpret_cast<BYTE*>(buffer) + 8, p->entries.data(), n * sizeof(ARGB));
  return Ok;
}

GpStatus setGraphicsPalette(QGpObject* graphics, std::unique_ptr<QGpPalette> palette) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) return InvalidParameter;
  if (!palette) return InvalidParameter;  // the earlier palette stays
  g->palette = std::move(palette);
  return Ok;
}

}  // namespace

namespace qgdi {

void freeGlobalPalette() { globalPalette().reset(); }

ARGB resolveColor(QGpObject* graphics, ARGB v) {
  const QGpPalette* global = globalPalette().get();
  QGpGraphicsHandle* g = graphicsOf(graphics);
  if (!g) {
    if (!isReference(v)) return v;
    if (!global) return systemColor(indexOf(v));
    const ARGB e = entryOr(global, indexOf(v), kOpaqueBlack);
    return isReference(e) ? systemColor(indexOf(e)) : e;
  }
  const QGpPalette* own = g->palette.get();
  const size_t limit = own ? own->entries.size() : 0;
  // A chain through the graphics palette visits each entry at most once; a
  // longer one is a cycle and ends in opaque black.
  for (size_t step = 0; isReference(v); ++step) {
    const int i = indexOf(v);
    if ((v >> 16 & 0xFFu) == 0) {
      if (!global) return systemColor(i);
      return entryOr(global, i, kOpaqueBlack);
    }
    if (step >= limit) return kOpaqueBlack;
    v = entryOr(own, i, kOpaqueBlack);
  }
  return v;
}

void resolvePen(QGpObject* graphics, QGpObject* pen) {
  GpPen* p = nativeOf<GpPen>(pen);
  if (!p) return;
  GpPenType type = PenTypeUnknown;
  if (GdipGetPenFillType(p, &type) != Ok || type != PenTypeSolidColor) return;
  ARGB c = 0;
  if (GdipGetPenColor(p, &c) != Ok) return;
  const ARGB r = resolveColor(graphics, c);
  if (r != c) GdipSetPenColor(p, r);
}

void resolveBrush(QGpObject* graphics, QGpObject* brush) {
  GpBrush* b = nativeOf<GpBrush>(brush);
  if (!b) return;
  GpBrushType type;
  if (GdipGetBrushType(b, &type) != Ok) return;
  switch (type) {
    case BrushTypeSolidColor: {
      ARGB c = 0;
      if (GdipGetSolidFillColor(b, &c) != Ok) return;
      const ARGB r = resolveColor(graphics, c);
      if (r != c) GdipSetSolidFillColor(b, r);
      break;
    }
    case BrushTypeHatchFill: {
      INT style = 0;
      ARGB fore = 0, back = 0;
      GdipGetHatchStyle(b, &style);
      GdipGetHatchForegroundColor(b, &fore);
      GdipGetHatchBackgroundColor(b, &back);
      const ARGB rf = resolveColor(graphics, fore);
      const ARGB rb = resolveColor(graphics, back);
      if (rf == fore && rb == back) return;
      GpBrush* made = nullptr;
      GdipCreateHatchBrush(style, rf, rb, &made);
      GdipDeleteBrush(b);
      brush->native = made;
      break;
    }
    case BrushTypeLinearGradient: {
      ARGB colors[2] = {kOpaqueBlack, kOpaqueBlack};
      if (GdipGetLineColors(b, colors) != Ok) colors[0] = colors[1] = kOpaqueBlack;
      GdipSetLineColors(b, resolveColor(graphics, colors[0]), resolveColor(graphics, colors[1]));
      break;
    }
    default:
      break;
  }
}

}  // namespace qgdi

GpStatus QGpSetGlobalPalette(const ColorPalette* palette) {
  globalPalette() = copyBlock(palette);
  return Ok;
}

GpStatus QGpSetGlobalPaletteMap(const ARGB* colors, INT count) {
  globalPalette() = fromColors(colors, count);
  return Ok;
}

GpStatus QGpGetGlobalPaletteSize(INT* size) { return paletteSize(globalPalette().get(), size); }

GpStatus QGpGetGlobalPalette(ColorPalette* palette, INT size) { return readPalette(globalPalette().get(), palette, size); }

GpStatus QGpSetGraphicsPalette(QGpGraphics* graphics, const ColorPalette* palette) {
  return setGraphicsPalette(graphics, copyBlock(palette));
}

GpStatus QGpSetGraphicsPaletteMap(QGpGraphics* graphics, const ARGB* colors, INT count) {
  return setGraphicsPalette(graphics, fromColors(colors, count));
}

GpStatus QGpGetGraphicsPaletteSize(QGpGraphics* graphics, INT* size) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) return InvalidParameter;
  return paletteSize(g->palette.get(), size);
}

GpStatus QGpGetGraphicsPalette(QGpGraphics* graphics, ColorPalette* palette, INT size) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) return InvalidParameter;
  return readPalette(g->palette.get(), palette, size);
}

GpStatus QGpColorDeCode(QGpGraphics* graphics, ARGB* color) {
  if (!color) return InvalidParameter;
  *color = qgdi::resolveColor(graphics, *color);
  return Ok;
}
