#pragma once

// The length of one device pixel in the world units of a graphics handle,
// with the page unit taken as the point: u = 72 / (page scale x dpi) / sy,
// sy being the scale of the world transform's vertical axis.

#include "graphics/qgdi.h"

namespace qmx_draw {

struct PixelUnit {
  float u = 0;
  float sy = 0;
};

// False when the graphics gives no finite, positive unit (a page scale or a
// vertical scale of 0, a resolution of 0, non-finite values).
bool pixelUnit(QGpGraphics* graphics, PixelUnit* out);

// Holds a reference on the caller's graphics handle for one call.
class GraphicsRef {
 public:
  explicit GraphicsRef(QGpGraphics* g) : m_g(g) {
    if (m_g) QGpAddRef(m_g);
  }
  ~GraphicsRef() {
    if (m_g) QGpDeleteGraphics(m_g);
  }
  GraphicsRef(const GraphicsRef&) = delete;
  GraphicsRef& operator=(const GraphicsRef&) = delete;

 private:
  QGpGraphics* m_g;
};

}  // namespace qmx_draw
