#include "graphics/tests/qgdi_test_support.h"

#include <algorithm>

#include "graphics/handle.h"

namespace qgdi_test {

namespace {

class Engine : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(QGpStartup(0, &m_token), Ok); }
  void TearDown() override { QGpShutdown(m_token); }

 private:
  ULONG_PTR m_token = 0;
};

const auto* const kEngine = ::testing::AddGlobalTestEnvironment(new Engine);

}  // namespace

QGpImage* newBitmap(int width, int height) {
  QGpImage* bitmap = nullptr;
  EXPECT_EQ(QGpCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
  return bitmap;
}

QGpGraphics* graphicsOn(QGpImage* bitmap) {
  QGpGraphics* g = nullptr;
  EXPECT_EQ(QGpGetImageGraphicsContext(bitmap, &g), Ok);
  return g;
}

ARGB pixel(QGpImage* bitmap, int x, int y) {
  ARGB c = 0;
  EXPECT_EQ(QGpBitmapGetPixel(bitmap, x, y, &c), Ok);
  return c;
}

MemoryDC::MemoryDC(int width, int height) {
  m_hdc = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  m_bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  m_old = SelectObject(m_hdc, m_bitmap);
}

MemoryDC::~MemoryDC() {
  SelectObject(m_hdc, m_old);
  DeleteObject(m_bitmap);
  DeleteDC(m_hdc);
}

Canvas::Canvas(int width, int height, ARGB background) : m_width(width), m_height(height) {
  m_bitmap = newBitmap(width, height);
  m_graphics = graphicsOn(m_bitmap);
  QGpGraphicsClear(m_graphics, background);
}

Canvas::~Canvas() {
  QGpDeleteGraphics(m_graphics);
  QGpDisposeImage(m_bitmap);
}

std::vector<ARGB> Canvas::pixels() const {
  std::vector<ARGB> out(static_cast<size_t>(m_width) * m_height);
  GpRect all{0, 0, m_width, m_height};
  BitmapData data{};
  if (GdipBitmapLockBits(static_cast<GpBitmap*>(m_bitmap->native), &all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok)
    return out;
  for (int y = 0; y < m_height; ++y) {
    const auto* row = reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
    std::copy(row, row + m_width, out.begin() + static_cast<std::ptrdiff_t>(y) * m_width);
  }
  GdipBitmapUnlockBits(static_cast<GpBitmap*>(m_bitmap->native), &data);
  return out;
}

void Canvas::fillRandom(unsigned seed) {
  unsigned state = seed;
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      state = state * 1664525u + 1013904223u;
      QGpBitmapSetPixel(m_bitmap, x, y, 0xFF000000u | (state >> 8));
    }
}

IStream* streamOf(const std::vector<BYTE>& bytes) {
  IStream* s = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ULONG written = 0;
  if (!bytes.empty()) s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  return s;
}

}  // namespace qgdi_test
