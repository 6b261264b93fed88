#pragma once

// The fill brushes of chart shapes: which brush a fill record becomes for a
// bounding box, gradient stops with their variants, and the 48 preset
// gradients.

#include <vector>

#include "office/chart_drawing.h"

namespace qmx_chart {

struct Stops {
  std::vector<ARGB> colors;
  std::vector<REAL> positions;
};

// The stops of preset 0 to 47; false outside the table.
bool presetStops(int preset, Stops* out);
// The stops a gradient fill is made of, before its variant; false when the
// record names no usable stops.
bool gradientStops(const ChartFillStyle& fill, Stops* out);
// Mirrors, reverses and merges the stops by the gradient's style and variant.
void applyVariant(int style, int variant, Stops& stops);
// A new brush for the fill over the box, or null (no fill).
QGpBrush* makeFillBrush(QGpGraphics* graphics, const ChartFillStyle& fill, const GpRectF& box);
// Red, green and blue become 255 less themselves; alpha stays.
inline ARGB invertColour(ARGB c) { return (c & 0xFF000000u) | (~c & 0x00FFFFFFu); }

}  // namespace qmx_chart
