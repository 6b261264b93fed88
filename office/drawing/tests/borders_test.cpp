#include <gtest/gtest.h>

#include <cmath>

#include "office/drawing/tests/drawing_test_support.h"

namespace {

using drawing_test::Canvas;
using drawing_test::Recorder;
using drawing_test::Started;

class BordersTest : public Started {};

using Rects = std::vector<std::vector<double>>;

// u is 72 / (0.05f x 96) in single precision, a hair below 15.
::testing::AssertionResult sameRects(const Rects& actual, const Rects& expected) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " rectangles, expected " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    for (size_t k = 0; k < 4; ++k)
      if (std::abs(actual[i][k] - expected[i][k]) > 1e-3)
        return ::testing::AssertionFailure() << "rectangle " << i << " value " << k << ": " << actual[i][k] << " != "
                                             << expected[i][k];
  return ::testing::AssertionSuccess();
}

// u = 15: 96 dpi, page scale 0.05, identity transform.
TEST_F(BordersTest, HorizontalLineBandsBySTyleAndWidth) {
  Canvas canvas(100, 100, 0.05f);
  const struct {
    int style, width;
    Rects fills;  // x, y, w, h of the painted bands
  } cases[] = {
      {1, 15, {{30, 150, 600, 15}}},
      {1, 5, {{30, 150, 600, 15}}},
      {1, 22, {{30, 150, 600, 15}}},
      {1, 23, {{30, 150, 600, 30}}},
      {7, 45, {{30, 150, 600, 15}, {30, 180, 600, 15}}},
      {7, 60, {{30, 150, 600, 15}, {30, 195, 600, 15}}},
      {7, 20, {{30, 150, 600, 15}, {30, 180, 600, 15}}},
      {8, 105, {{30, 150, 600, 15}, {30, 195, 600, 15}, {30, 240, 600, 15}}},
      {9, 90, {{30, 150, 600, 60}, {30, 225, 600, 15}}},
      {21, 45, {{30, 150, 600, 15}, {30, 165, 600, 15}, {30, 180, 600, 15}}},
      {0, 45, {}},
  };
  for (const auto& c : cases) {
    Recorder rec;
    EXPECT_EQ(GdiDrawHoriLineI(canvas.graphics(), c.style, 0xFF000000, c.width, 30, 150, 600), S_OK);
    EXPECT_TRUE(sameRects(rec.of("fill"), c.fills)) << c.style << " " << c.width;
  }
}

// The dot texture is one pixel of ink and one of white, tiled along a row
// one pixel high: the row alternates crisp ink and white pixels.
TEST_F(BordersTest, DottedLineIsATwoPixelTextureOnOneRow) {
  Canvas canvas(60, 30, 0.05f);
  Recorder rec;
  ASSERT_EQ(GdiDrawHoriLineI(canvas.graphics(), 2, 0xFF000000, 15, 0, 150, 15 * 40), S_OK);
  const auto patterns = rec.of("pattern");
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_EQ(patterns[0], (std::vector<double>{2, 0, 2, 1}));
  const ARGB first = canvas.at(0, 10);
  ASSERT_TRUE(first == 0xFF000000u || first == 0xFFFFFFFFu) << std::hex << first;
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(canvas.at(x, 10), x % 2 == 0 ? first : first ^ 0x00FFFFFFu) << x;
    EXPECT_EQ(canvas.at(x, 9), 0xFFFFFFFFu) << x;
    EXPECT_EQ(canvas.at(x, 11), 0xFFFFFFFFu) << x;
  }
  // Vertical lines get the texture turned: 1 x 2.
  rec.clear();
  ASSERT_EQ(GdiDrawRectangleI(canvas.graphics(), 2, 0xFF000000, 15, 150, 150, 150, 150), S_OK);
  const auto frame = rec.of("pattern");
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_EQ(frame[1], (std::vector<double>{2, 1, 1, 2}));
}

TEST_F(BordersTest, SingleTableClosesAllFourCorners) {
  Canvas canvas(100, 100, 0.05f);
  const GdiBorderLine single{1, 0xFF000000, 15};
  const GdiBorderLine verticals[2] = {single, single};
  const GdiBorderLine horizontals[2] = {single, single};
  const INT widths[1] = {600}, heights[1] = {450};
  Recorder rec;
  ASSERT_EQ(GdiDrawTableI(canvas.graphics(), 150, 150, 1, 1, verticals, horizontals, widths, heights), S_OK);
  // Top, bottom, left, right; verticals are centred on x: x' = trunc(x - 7.5)
  const Rects expected = {
      {142.5, 150, 615, 15},
      {142.5, 600, 600, 15},
      {142, 150, 15, 450},
      {742, 150, 15, 465},
  };
  EXPECT_TRUE(sameRects(rec.of("fill"), expected));
  // The same through the border call.
  const GdiBorder border{single, single, single, single};
  rec.clear();
  ASSERT_EQ(GdiDrawBorderI(canvas.graphics(), &border, 150, 150, 600, 450), S_OK);
  EXPECT_TRUE(sameRects(rec.of("fill"), expected));
}

TEST_F(BordersTest, AtACrossingOfEqualWidthsTheHigherStyleWins) {
  Canvas canvas(100, 100, 0.05f);
  const GdiBorderLine none{0, 0xFF000000, 0};
  const GdiBorderLine middle{7, 0xFF000000, 45};
  const INT widths[2] = {300, 300}, heights[1] = {300};
  const GdiBorderLine verticals[3] = {none, middle, none};
  const struct {
    int left, right;
    double leftEnd;  // right edge of the first band of the left segment
  } cases[] = {{9, 1, 150 + 300 + 22.5}, {1, 9, 150 + 300}};
  for (const auto& c : cases) {
    const GdiBorderLine horizontals[4] = {{c.left, 0xFF000000, 45}, {c.right, 0xFF000000, 45}, none, none};
    Recorder rec;
    ASSERT_EQ(GdiDrawTableI(canvas.graphics(), 150, 150, 1, 2, verticals, horizontals, widths, heights), S_OK);
    const Rects fills = rec.of("fill");
    ASSERT_FALSE(fills.empty());
    EXPECT_NEAR(fills[0][0] + fills[0][2], c.leftEnd, 1e-3) << c.left;
  }
}

TEST_F(BordersTest, RectangleFrameIsDrawnOutside) {
  Canvas canvas(100, 100, 0.05f);
  Recorder rec;
  ASSERT_EQ(GdiDrawRectangleI(canvas.graphics(), 1, 0xFF000000, 15, 150, 150, 300, 300), S_OK);
  const Rects expected = {{135, 135, 330, 15}, {135, 450, 330, 15}, {135, 135, 15, 330}, {450, 135, 15, 330}};
  EXPECT_TRUE(sameRects(rec.of("fill"), expected));
  EXPECT_EQ(canvas.at(9, 20), 0xFF000000u);
  EXPECT_EQ(canvas.at(20, 20), 0xFFFFFFFFu);
}

TEST_F(BordersTest, BadArgumentsAreRefused) {
  Canvas canvas(20, 20, 0.05f);
  const GdiBorderLine bad{25, 0xFF000000, 15};
  const GdiBorderLine ok{1, 0xFF000000, 15};
  const INT widths[1] = {100}, heights[1] = {100};
  const GdiBorderLine two[2] = {ok, bad};
  const GdiBorderLine good[2] = {ok, ok};
  EXPECT_EQ(GdiDrawHoriLineI(canvas.graphics(), 25, 0xFF000000, 15, 0, 0, 100), E_INVALIDARG);
  EXPECT_EQ(GdiDrawHoriLineI(canvas.graphics(), -1, 0xFF000000, 15, 0, 0, 100), E_INVALIDARG);
  EXPECT_EQ(GdiDrawRectangleI(canvas.graphics(), 30, 0xFF000000, 15, 0, 0, 10, 10), E_INVALIDARG);
  EXPECT_EQ(GdiDrawHoriLineI(nullptr, 1, 0xFF000000, 15, 0, 0, 100), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, 1, 1, two, good, widths, heights), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, -1, 1, good, good, widths, heights), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, 1, 1, good, good, nullptr, heights), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, 1, 1, nullptr, good, widths, heights), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, 0x10000, 0x10000, good, good, widths, heights), E_INVALIDARG);
  EXPECT_EQ(GdiDrawTableI(canvas.graphics(), 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), S_OK);
  GdiBorder border{ok, ok, ok, bad};
  EXPECT_EQ(GdiDrawBorderI(canvas.graphics(), &border, 0, 0, 10, 10), E_INVALIDARG);
  EXPECT_EQ(GdiDrawBorderI(canvas.graphics(), nullptr, 0, 0, 10, 10), E_INVALIDARG);
}

TEST_F(BordersTest, HugePatternWidthsAreCapped) {
  Canvas canvas(20, 20, 0.05f);
  Recorder rec;
  ASSERT_EQ(GdiDrawHoriLineI(canvas.graphics(), 6, 0xFF000000, 30000, 0, 0, 300), S_OK);
  const auto patterns = rec.of("pattern");
  ASSERT_EQ(patterns.size(), 1u);
  EXPECT_LE(patterns[0][2] * patterns[0][3], 24.0 * 256 * 256);
}

TEST_F(BordersTest, ReliefAndPatternStylesMakeTheirBrushesOncePerCall) {
  Canvas canvas(100, 100, 0.05f);
  const GdiBorderLine dots{2, 0xFF0000FF, 15};
  const GdiBorderLine vs[3] = {dots, dots, dots};
  const GdiBorderLine hs[4] = {dots, dots, dots, dots};
  const INT widths[2] = {300, 300}, heights[1] = {300};
  Recorder rec;
  ASSERT_EQ(GdiDrawTableI(canvas.graphics(), 150, 150, 1, 2, vs, hs, widths, heights), S_OK);
  // Pattern brushes are shared by all lines of one orientation.
  EXPECT_EQ(rec.of("pattern").size(), 2u);
  EXPECT_EQ(rec.of("fill").size(), 7u);
}

TEST(BordersWithoutStart, CallsBeforeInitializeAnswerUnexpected) {
  ULONG_PTR token = 0;
  ASSERT_EQ(QGpStartup(0, &token), Ok);
  {
    Canvas canvas(20, 20, 0.05f);
    EXPECT_EQ(GdiDrawHoriLineI(canvas.graphics(), 1, 0xFF000000, 15, 0, 0, 100), E_UNEXPECTED);
  }
  QGpShutdown(token);
}

}  // namespace
