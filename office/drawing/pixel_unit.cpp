#include "office/drawing/pixel_unit.h"

#include <algorithm>
#include <cmath>

#include "office/drawing/draw_trace.h"

namespace qmx_draw {

std::vector<TraceCall>*& traceLog() {
  static std::vector<TraceCall>* log = nullptr;
  return log;
}

bool pixelUnit(QGpGraphics* graphics, PixelUnit* out) {
  if (!graphics) return false;
  REAL m[6] = {1, 0, 0, 1, 0, 0};
  QGpMatrix* matrix = nullptr;
  if (QGpCreateMatrix(&matrix) == Ok && matrix) {
    if (QGpGetWorldTransform(graphics, matrix) == Ok) QGpGetMatrixElements(matrix, m);
    QGpDeleteMatrix(matrix);
  }
  const float sy = std::sqrt(m[1] * m[1] + m[3] * m[3]);
  REAL dpiX = 0, dpiY = 0, scale = 0;
  QGpGetDpiX(graphics, &dpiX);
  QGpGetDpiY(graphics, &dpiY);
  QGpGetPageScale(graphics, &scale);
  const float dpi = std::max(dpiX, dpiY);
  // Worked out in double precision and rounded once, so that 96 dpi at a
  // page scale of 0.05f gives exactly 15.
  const float u = static_cast<float>(72.0 / (static_cast<double>(scale) * dpi) / sy);
  if (!std::isfinite(u) || !(u > 0)) return false;
  out->u = u;
  out->sy = sy;
  return true;
}

}  // namespace qmx_draw
