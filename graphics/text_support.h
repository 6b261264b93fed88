#pragma once

// What the text functions share: the layer's default string format and the
// GDI font that stands in for a font without a native font.

#include "graphics/handle.h"

namespace qgdi {

// The default string format (generic typographic, measuring trailing
// spaces), made at first use and freed by QGpShutdown; null when it cannot
// be made.
GpStringFormat* defaultStringFormat();

inline const GpStringFormat* formatOr(QGpObject* format) {
  return format ? nativeOf<GpStringFormat>(format) : defaultStringFormat();
}

inline QGpFontHandle* fontOf(QGpObject* h) {
  return h && h->kind == QGpKind::Font ? static_cast<QGpFontHandle*>(h) : nullptr;
}

// The font's size in points: its stored size converted from its unit with
// the graphics' unit transform tool.
float fontPoints(const QGpFontHandle& font, QGpGraphicsHandle& graphics);

// A GDI font for the font's logical font at its size on the device context
// (height -MulDiv(points, LOGPIXELSY, 72)); the caller deletes it.
HFONT createFallbackFont(const QGpFontHandle& font, float points, HDC hdc);

// Length in units: -1 counts up to the terminating zero.
INT textLength(const WCHAR* text, INT length);

}  // namespace qgdi
