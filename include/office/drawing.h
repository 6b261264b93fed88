#pragma once

// The office module's drawing service on the caller's graphics handle: start
// and stop of the graphics layer with the global colour palette, automatic
// colours, styled straight lines and pens, text underlines, and the border
// and table lines of the word processor (libqmx10.so). The graphics handle
// belongs to the caller; every call takes its own reference for its time.

#include <cstdint>

#include "graphics/qgdi.h"
#include "platform/base/unknown.h"

// One border line as callers pass it (12 bytes): a line style 0 to 24 (0 no
// line), an ARGB colour or palette reference and a width in world units.
struct GdiBorderLine {
  int32_t style;
  uint32_t color;
  int32_t width;
};
static_assert(sizeof(GdiBorderLine) == 12);

// Four lines in the order left, right, top, bottom (48 bytes).
struct GdiBorder {
  GdiBorderLine left;
  GdiBorderLine right;
  GdiBorderLine top;
  GdiBorderLine bottom;
};
static_assert(sizeof(GdiBorder) == 48);

// A palette block: its owner (the global palette points at itself, palettes
// of GdiCreatePalette at the global one), the entry count and the entries.
struct GdiPalette {
  GdiPalette* owner;
  UINT count;
  ARGB entries[1];
};

// A pen of a line style made by GdiCreatePen. QueryInterface answers
// E_NOTIMPL whatever is asked.
struct GdiPen : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DrawLine(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2) = 0;

 protected:
  ~GdiPen() = default;
};

// Start and stop. The token receives the graphics layer's start-up token.
QZ_EXPORT HRESULT GdiInitialize(ULONG_PTR startup, ULONG_PTR* token);
QZ_EXPORT HRESULT GdiTerminate(ULONG_PTR token);

// The global palette and palettes owned by it.
QZ_EXPORT HRESULT GdiInitGlobalPalette(const ARGB* colors, UINT count);
QZ_EXPORT HRESULT GdiGetGlobalPalette(GdiPalette** out);
QZ_EXPORT HRESULT GdiUpdateGlobalPalette();
QZ_EXPORT HRESULT GdiCreatePalette(const ARGB* colors, UINT count, GdiPalette** out);
QZ_EXPORT HRESULT GdiDeletePalette(GdiPalette* palette);
// Values below the global palette's count are its entries, other values
// below 0x00FFFFFF opaque black, the rest themselves.
QZ_EXPORT ARGB GdiDecodeAutoColor(ARGB value);

// Styled straight lines, pens and underlines.
QZ_EXPORT HRESULT GdiDrawLineI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x1, INT y1, INT x2, INT y2);
QZ_EXPORT HRESULT GdiCreatePen(INT style, ARGB color, INT width, GdiPen** out);
QZ_EXPORT HRESULT GdiDrawUnderLineI(QGpGraphics* graphics, INT style, ARGB color, INT thickness, INT x1, INT x2, INT y);

// Borders and tables. Vertical lines: rows x (columns + 1), the line left of
// column v in row r at r * (columns + 1) + v; horizontal lines:
// (rows + 1) x columns, the line above row h in column c at h * columns + c.
QZ_EXPORT HRESULT GdiDrawTableI(QGpGraphics* graphics, INT x, INT y, INT rows, INT columns, const GdiBorderLine* verticals,
                                const GdiBorderLine* horizontals, const INT* columnWidths, const INT* rowHeights);
QZ_EXPORT HRESULT GdiDrawHoriLineI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x, INT y, INT length);
QZ_EXPORT HRESULT GdiDrawRectangleI(QGpGraphics* graphics, INT style, ARGB color, INT width, INT x, INT y, INT w, INT h);
QZ_EXPORT HRESULT GdiDrawBorderI(QGpGraphics* graphics, const GdiBorder* border, INT x, INT y, INT w, INT h);
