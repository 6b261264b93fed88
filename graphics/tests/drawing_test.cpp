// Drawing and filling on 32bppARGB bitmaps: palette colours, angles,
// image opacity, cached bitmaps and Windows metafiles.

#include <cstdlib>

#include "graphics/tests/qgdi_test_support.h"

using namespace qgdi_test;

namespace {

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    m_bitmap = newBitmap(100, 100);
    m_graphics = graphicsOn(m_bitmap);
  }
  void TearDown() override {
    QGpSetGlobalPaletteMap(nullptr, 0);
    QGpDeleteGraphics(m_graphics);
    QGpDisposeImage(m_bitmap);
  }
  ARGB at(int x, int y) { return pixel(m_bitmap, x, y); }

  QGpImage* m_bitmap = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

std::vector<ARGB> globalPalette() {
  std::vector<ARGB> colors(32);
  for (int i = 0; i < 32; ++i) colors[i] = 0xFF000000u | static_cast<ARGB>(0x400000 * (i % 4) + 0x1000 * i + 3 * i);
  return colors;
}

TEST_F(Canvas, FillWithPaletteBrushUsesTheEntry) {
  const std::vector<ARGB> palette = globalPalette();
  ASSERT_EQ(QGpSetGlobalPaletteMap(palette.data(), 32), Ok);
  QGpBrush* brush = nullptr;
  ASSERT_EQ(QGpCreateSolidFill(0x00000004, &brush), Ok);
  EXPECT_EQ(QGpFillRectangle(m_graphics, brush, 10, 10, 20, 20), Ok);
  EXPECT_EQ(at(15, 15), palette[4]);
  EXPECT_EQ(at(5, 5), 0u);
  ARGB color = 0;
  QGpGetSolidFillColor(brush, &color);
  EXPECT_EQ(color, palette[4]);
  QGpDeleteBrush(brush);
}

TEST_F(Canvas, ClearTakesTheValueAsItStands) {
  const std::vector<ARGB> palette = globalPalette();
  ASSERT_EQ(QGpSetGlobalPaletteMap(palette.data(), 32), Ok);
  EXPECT_EQ(QGpGraphicsClear(m_graphics, 0xFF00FF00), Ok);
  EXPECT_EQ(at(50, 50), 0xFF00FF00u);
  EXPECT_EQ(QGpGraphicsClear(m_graphics, 0x00000004), Ok);
  EXPECT_EQ(at(50, 50) >> 24, 0u);
}

TEST_F(Canvas, PenColourIsResolvedOnceUsed) {
  const std::vector<ARGB> palette = globalPalette();
  ASSERT_EQ(QGpSetGlobalPaletteMap(palette.data(), 32), Ok);
  QGpPen* pen = nullptr;
  ASSERT_EQ(QGpCreatePen1(0x00000003, 1, UnitWorld, &pen), Ok);
  EXPECT_EQ(QGpDrawLine(m_graphics, pen, 0, 40, 99, 40), Ok);
  ARGB color = 0;
  EXPECT_EQ(QGpGetPenColor(pen, &color), Ok);
  EXPECT_EQ(color, palette[3]);
  EXPECT_EQ(at(50, 40), palette[3]);
  QGpDeletePen(pen);
}

TEST_F(Canvas, PieAnglesRunCounterClockwise) {
  QGpBrush* brush = nullptr;
  QGpCreateSolidFill(0xFFFF0000, &brush);
  EXPECT_EQ(QGpFillPie(m_graphics, brush, 0, 0, 100, 100, 0, 90), Ok);
  EXPECT_EQ(at(75, 25), 0xFFFF0000u);  // upper right
  EXPECT_EQ(at(25, 25), 0u);
  EXPECT_EQ(at(25, 75), 0u);
  EXPECT_EQ(at(75, 75), 0u);
  QGpDeleteBrush(brush);

  QGpPen* pen = nullptr;
  QGpCreatePen1(0xFF0000FF, 3, UnitWorld, &pen);
  EXPECT_EQ(QGpDrawArc(m_graphics, pen, 0, 0, 100, 100, 90, 90), Ok);  // upper left quarter
  EXPECT_EQ(at(15, 15) & 0xFF, 0xFFu);
  EXPECT_EQ(at(85, 85), 0u);
  QGpDeletePen(pen);
}

TEST_F(Canvas, NullArgumentsOfDrawing) {
  const GpPointF pts[] = {{0, 0}, {10, 10}};
  EXPECT_EQ(QGpDrawLines(nullptr, nullptr, pts, 2), InvalidParameter);
  EXPECT_EQ(QGpDrawLines(m_graphics, nullptr, pts, 2), InvalidParameter);
  EXPECT_EQ(QGpFillRectangle(m_graphics, nullptr, 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(QGpDrawImage(nullptr, m_bitmap, 0, 0, 255), InvalidParameter);
}

// A 4×4 opaque red picture.
QGpImage* redSquare() {
  QGpImage* image = newBitmap(4, 4);
  QGpGraphics* g = graphicsOn(image);
  QGpGraphicsClear(g, 0xFFFF0000);
  QGpDeleteGraphics(g);
  return image;
}

TEST_F(Canvas, OpaqueImageDrawsAtTruncatedPosition) {
  QGpImage* image = redSquare();
  EXPECT_EQ(QGpDrawImage(m_graphics, image, 10.7f, 3.2f, 255), Ok);
  EXPECT_EQ(at(10, 3), 0xFFFF0000u);
  EXPECT_EQ(at(13, 6), 0xFFFF0000u);
  EXPECT_EQ(at(9, 3), 0u);
  EXPECT_EQ(at(14, 3), 0u);
  EXPECT_EQ(at(10, 7), 0u);
  QGpDisposeImage(image);
}

TEST_F(Canvas, ImageOpacity) {
  QGpImage* image = redSquare();
  EXPECT_EQ(QGpDrawImageRect(m_graphics, image, 0, 0, 8, 8, 128), Ok);
  EXPECT_NEAR(static_cast<int>(at(4, 4) >> 24), 128, 1);
  EXPECT_EQ(QGpDrawImageRectI(m_graphics, image, 20, 0, 8, 8, 0), Ok);
  EXPECT_EQ(at(24, 4), 0u);
  EXPECT_EQ(QGpDrawImageRect(m_graphics, image, 40, 0, 8, 8, 255), Ok);
  EXPECT_EQ(QGpDrawImageRect(m_graphics, image, 60, 0, 8, 8, 0x1FF), Ok);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(at(40 + x, y), at(60 + x, y)) << x << "," << y;
  EXPECT_EQ(at(44, 4), 0xFFFF0000u);
  EXPECT_EQ(QGpDrawImageI(m_graphics, image, 80, 80, 64), Ok);
  EXPECT_NEAR(static_cast<int>(at(81, 81) >> 24), 64, 1);
  QGpDisposeImage(image);
}

TEST_F(Canvas, CachedBitmapDrawsItsCopy) {
  QGpImage* image = redSquare();
  QGpCachedBitmap* cached = nullptr;
  EXPECT_EQ(QGpCreateCachedBitmap(image, m_graphics, &cached), Ok);
  QGpDisposeImage(image);  // the cache keeps its own copy
  EXPECT_EQ(QGpDrawCachedBitmap(m_graphics, cached, 30, 30), Ok);
  EXPECT_EQ(at(30, 30), 0xFFFF0000u);
  EXPECT_EQ(at(33, 33), 0xFFFF0000u);
  EXPECT_EQ(at(34, 34), 0u);
  EXPECT_EQ(QGpDeleteCachedBitmap(cached), Ok);
  QGpCachedBitmap* empty = nullptr;
  EXPECT_EQ(QGpCreateCachedBitmap(nullptr, m_graphics, &empty), Ok);
  EXPECT_NE(QGpDrawCachedBitmap(m_graphics, empty, 0, 0), Ok);
  QGpDeleteCachedBitmap(empty);
}

// A Windows metafile: window 100×100 and a blue rectangle (20,20)-(60,60).
std::vector<BYTE> blueRectangleWmf() {
  std::vector<uint16_t> words;
  auto rec = [&](uint16_t fn, std::vector<uint16_t> params) {
    const uint32_t size = static_cast<uint32_t>(3 + params.size());
    words.push_back(static_cast<uint16_t>(size));
    words.push_back(static_cast<uint16_t>(size >> 16));
    words.push_back(fn);
    words.insert(words.end(), params.begin(), params.end());
  };
  rec(0x020B, {0, 0});                  // window origin
  rec(0x020C, {100, 100});              // window extent
  rec(0x02FC, {0, 0x0000, 0x00FF, 0});  // solid brush, blue
  rec(0x012D, {0});                     // select it
  rec(0x041B, {60, 60, 20, 20});        // rectangle
  rec(0x01F0, {0});                     // delete it
  rec(0x0000, {});
  const uint32_t total = static_cast<uint32_t>(9 + words.size());
  std::vector<uint16_t> header = {1, 9, 0x0300, static_cast<uint16_t>(total), static_cast<uint16_t>(total >> 16), 1, 9, 0, 0};
  header[6] = 7;  // largest record: 7 words
  std::vector<BYTE> out;
  for (const auto* part : {&header, &words})
    for (uint16_t w : *part) out.push_back(static_cast<BYTE>(w)), out.push_back(static_cast<BYTE>(w >> 8));
  return out;
}

std::vector<BYTE> withPlaceableHeader(const std::vector<BYTE>& wmf) {
  std::vector<BYTE> out = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 100, 0, 96, 0, 0, 0, 0, 0};
  uint16_t sum = 0;
  for (size_t i = 0; i < out.size(); i += 2) sum ^= static_cast<uint16_t>(out[i] | out[i + 1] << 8);
  out.push_back(static_cast<BYTE>(sum));
  out.push_back(static_cast<BYTE>(sum >> 8));
  out.insert(out.end(), wmf.begin(), wmf.end());
  return out;
}

std::vector<ARGB> play(const std::vector<BYTE>& bytes, GpStatus expected) {
  QGpImage* bitmap = newBitmap(50, 50);
  QGpGraphics* g = graphicsOn(bitmap);
  IStream* stream = streamOf(bytes);
  const GpRect rect{0, 0, 50, 50};
  EXPECT_EQ(QGpPlayMetafile(g, stream, &rect, 0), expected);
  stream->Release();
  QGpDeleteGraphics(g);
  std::vector<ARGB> pixels;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) pixels.push_back(pixel(bitmap, x, y));
  QGpDisposeImage(bitmap);
  return pixels;
}

TEST(QGpMetafiles, PlaceableAndPlainPlayTheSamePicture) {
  const std::vector<BYTE> wmf = blueRectangleWmf();
  const std::vector<ARGB> plain = play(wmf, Ok);
  const std::vector<ARGB> placeable = play(withPlaceableHeader(wmf), Ok);
  EXPECT_EQ(plain, placeable);
  EXPECT_EQ(plain[20 * 50 + 20] & 0xFFFFFFu, 0x0000FFu);  // (20, 20) scaled to half
  EXPECT_EQ(plain[5 * 50 + 5], 0u);
}

TEST(QGpMetafiles, JunkAndShortKeysPlayNothing) {
  const std::vector<ARGB> blank(50 * 50, 0u);
  const std::vector<BYTE> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  EXPECT_EQ(play(junk, GenericError), blank);
  const std::vector<BYTE> shortKey = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(play(shortKey, GenericError), blank);
  EXPECT_EQ(play({}, GenericError), blank);
  const std::vector<BYTE> wmf = blueRectangleWmf();
  const std::vector<BYTE> cut(wmf.begin(), wmf.begin() + 30);
  EXPECT_EQ(play(cut, GenericError), blank);
  EXPECT_EQ(QGpPlayMetafile(nullptr, nullptr, nullptr, 0), InvalidParameter);
}

}  // namespace

namespace {

// A clip rectangle covers exactly its pixels: its first and last rows and
// columns are drawn whole, the pixels around it not at all, whatever the
// smoothing and however the rectangle was reached.
TEST_F(Canvas, ClipRectangleCoversItsFirstAndLastRowsWhole) {
  struct Case {
    const char* name;
    GpSmoothingMode smoothing;
    REAL dx, dy;              // world translation
    GpRect second;            // intersected after the first, {0,0,0,0} for none
    INT left, top, right, bottom;  // covered device pixels, inclusive
  };
  const Case cases[] = {
      {"plain", SmoothingModeNone, 0, 0, {0, 0, 0, 0}, 10, 10, 29, 29},
      {"smoothed", SmoothingModeAntiAlias, 0, 0, {0, 0, 0, 0}, 10, 10, 29, 29},
      {"translated", SmoothingModeAntiAlias, 5, 7, {0, 0, 0, 0}, 15, 17, 34, 36},
      {"intersected", SmoothingModeNone, 0, 0, {20, 0, 40, 25}, 20, 10, 29, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QGpGraphicsClear(m_graphics, 0);
    QGpResetWorldTransform(m_graphics);
    QGpSetSmoothingMode(m_graphics, c.smoothing);
    QGpTranslateWorldTransform(m_graphics, c.dx, c.dy, MatrixOrderPrepend);
    ASSERT_EQ(QGpSetClipRectI(m_graphics, 10, 10, 20, 20, CombineModeReplace), Ok);
    if (c.second.Width > 0) {
      ASSERT_EQ(QGpSetClipRectI(m_graphics, c.second.X, c.second.Y, c.second.Width, c.second.Height, CombineModeIntersect),
                Ok);
    }
    QGpBrush* brush = nullptr;
    QGpCreateSolidFill(0xFF000000, &brush);
    QGpFillRectangleI(m_graphics, brush, -10, -10, 120, 120);
    QGpDeleteBrush(brush);
    QGpResetClip(m_graphics);
    for (INT y = c.top - 1; y <= c.bottom + 1; ++y) {
      for (INT x = c.left - 1; x <= c.right + 1; ++x) {
        const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        EXPECT_EQ(at(x, y), inside ? 0xFF000000u : 0u) << x << "," << y;
      }
    }
  }
}

}  // namespace
