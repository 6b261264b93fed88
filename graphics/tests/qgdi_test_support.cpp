#include "graphics/tests/qgdi_test_support.h"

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

IStream* streamOf(const std::vector<BYTE>& bytes) {
  IStream* s = nullptr;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &s), S_OK);
  ULONG written = 0;
  if (!bytes.empty()) s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  return s;
}

}  // namespace qgdi_test
