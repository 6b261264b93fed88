// Palette references and their resolution.

#include <cstring>

#include "graphics/tests/qgdi_test_support.h"

using namespace qgdi_test;

namespace {

std::vector<ARGB> paletteOf(int n) {
  std::vector<ARGB> colors(n);
  for (int i = 0; i < n; ++i) colors[i] = 0xFF000000u | static_cast<ARGB>(i * 0x010203);
  return colors;
}

class Palettes : public ::testing::Test {
 protected:
  void SetUp() override {
    m_bitmap = newBitmap(4, 4);
    m_graphics = graphicsOn(m_bitmap);
  }
  void TearDown() override {
    QGpSetGlobalPalette(nullptr);
    QGpDeleteGraphics(m_graphics);
    QGpDisposeImage(m_bitmap);
  }
  ARGB decode(QGpGraphics* g, ARGB v) {
    EXPECT_EQ(QGpColorDeCode(g, &v), Ok);
    return v;
  }

  QGpImage* m_bitmap = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

TEST_F(Palettes, ReferencesResolve) {
  const std::vector<ARGB> global = paletteOf(32);
  // Without a global palette a reference names a system colour.
  EXPECT_EQ(decode(nullptr, 0x00000005), 0xFFFFFFFFu);  // COLOR_WINDOW, opaque
  EXPECT_EQ(decode(m_graphics, 0x00000005), 0xFFFFFFFFu);

  ASSERT_EQ(QGpSetGlobalPaletteMap(global.data(), 32), Ok);
  const ARGB own[] = {0xFF123456, 0x00010000, 0x00000002, 0x00010004, 0x00010003};
  ASSERT_EQ(QGpSetGraphicsPaletteMap(m_graphics, own, 5), Ok);
  const struct {
    ARGB in;
    ARGB out;
  } rows[] = {
      {0x00000005, global[5]},
      {0x0000FFFF, 0xFF000000u},   // index -1
      {0x00000020, 0xFF000000u},   // past the end
      {0x00FFFFFF, 0x00FFFFFF},    // transparent white is a colour
      {0x80102030, 0x80102030},    // ARGB
      {0x00010003, 0xFF000000u},   // 3 -> 4 -> 3 -> ... a cycle ends in black
      {0x00010002, global[2]},     // a graphics entry naming a global one
      {0x00010001, 0xFF123456},    // through entry 0
      {0x00010009, 0xFF000000u},   // past the graphics palette
  };
  for (const auto& r : rows) EXPECT_EQ(decode(m_graphics, r.in), r.out) << std::hex << r.in;
  EXPECT_EQ(QGpColorDeCode(m_graphics, nullptr), InvalidParameter);
}

TEST_F(Palettes, GraphicsEntryNamingTheGlobalPalette) {
  const std::vector<ARGB> global = paletteOf(32);
  ASSERT_EQ(QGpSetGlobalPaletteMap(global.data(), 32), Ok);
  std::vector<ARGB> own(4, 0xFF00FF00);
  own[3] = 0x00000002;
  ASSERT_EQ(QGpSetGraphicsPaletteMap(m_graphics, own.data(), 4), Ok);
  EXPECT_EQ(decode(m_graphics, 0x00010003), global[2]);
  // A null block leaves the graphics palette as it was.
  EXPECT_EQ(QGpSetGraphicsPalette(m_graphics, nullptr), InvalidParameter);
  EXPECT_EQ(decode(m_graphics, 0x00010003), global[2]);
  EXPECT_EQ(QGpSetGraphicsPalette(nullptr, nullptr), InvalidParameter);
}

TEST_F(Palettes, ReadingPaletteBlocks) {
  INT size = 0;
  EXPECT_EQ(QGpGetGlobalPaletteSize(&size), PropertyNotFound);
  const std::vector<ARGB> global = paletteOf(32);
  ASSERT_EQ(QGpSetGlobalPaletteMap(global.data(), 32), Ok);
  EXPECT_EQ(QGpGetGlobalPaletteSize(&size), Ok);
  EXPECT_EQ(size, 32 * 4 + 8);

  std::vector<BYTE> buffer(8 + 40 * 4, 0xEE);
  auto* block = reinterpret_cast<ColorPalette*>(buffer.data());
  EXPECT_EQ(QGpGetGlobalPalette(block, 8 + 4 * 4), Ok);
  EXPECT_EQ(block->Count, 4u);
  ARGB third = 0;
  std::memcpy(&third, buffer.data() + 8 + 3 * 4, 4);
  EXPECT_EQ(third, global[3]);
  EXPECT_EQ(buffer[8 + 4 * 4], 0xEE);  // nothing past the four entries

  EXPECT_EQ(QGpGetGlobalPalette(block, 8 + 40 * 4), OutOfMemory);
  EXPECT_EQ(QGpGetGlobalPalette(block, 0), InvalidParameter);
  EXPECT_EQ(QGpGetGlobalPalette(nullptr, 24), InvalidParameter);

  // A block round trip through a graphics.
  EXPECT_EQ(QGpGetGlobalPalette(block, 8 + 32 * 4), Ok);
  EXPECT_EQ(QGpSetGraphicsPalette(m_graphics, block), Ok);
  EXPECT_EQ(QGpGetGraphicsPaletteSize(m_graphics, &size), Ok);
  EXPECT_EQ(size, 32 * 4 + 8);
  QGpSetGlobalPaletteMap(nullptr, 0);
  EXPECT_EQ(QGpGetGlobalPalette(block, 24), PropertyNotFound);
}

}  // namespace
