#include "office/drawing/tests/drawing_test_support.h"

#include <algorithm>

namespace drawing_test {

Canvas::Canvas(int width, int height, float pageScale) : m_width(width), m_height(height) {
  EXPECT_EQ(QGpCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &m_bitmap), Ok);
  EXPECT_EQ(QGpGetImageGraphicsContext(m_bitmap, &m_graphics), Ok);
  QGpGraphicsClear(m_graphics, 0xFFFFFFFF);
  QGpSetPageUnit(m_graphics, UnitPoint);
  QGpSetPageScale(m_graphics, pageScale);
}

Canvas::~Canvas() {
  QGpDeleteGraphics(m_graphics);
  QGpDisposeImage(m_bitmap);
}

ARGB Canvas::at(int x, int y) const {
  ARGB c = 0;
  EXPECT_EQ(QGpBitmapGetPixel(m_bitmap, x, y, &c), Ok);
  return c;
}

std::vector<ARGB> Canvas::pixels() const {
  std::vector<ARGB> out;
  out.reserve(static_cast<size_t>(m_width) * m_height);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) out.push_back(at(x, y));
  return out;
}

std::vector<std::vector<double>> Recorder::of(const std::string& op) const {
  std::vector<std::vector<double>> out;
  for (const auto& c : m_calls)
    if (c.op == op) out.push_back(c.args);
  return out;
}

}  // namespace drawing_test
