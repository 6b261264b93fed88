#include <gtest/gtest.h>

#include "text/lines/float_alignment.h"

using namespace textengine;

namespace {

FloatGeometry Page(LONG number) {
  // A4-like page in twips: 11900 x 16840, margins 1800 / 1440.
  return {0, 0, 11900, 16840, 1800, 1440, 9000, 13960, number, 0, 0};
}

TEST(FloatAlignmentTest, HorizontalTable) {
  struct Case {
    LONG page, alignment, reference, offset, width, expected;
  };
  const Case cases[] = {
      {1, 2, 0, 0, 3000, 4800},          // centred in the text area
      {1, 1, 0, 0, 3000, 1800},
      {1, 3, 0, 0, 3000, 7800},
      {3, 4, 0, 0, 3000, 1800},          // inside: left on odd pages
      {4, 4, 0, 0, 3000, 7800},          // right on even pages
      {4, 5, 0, 0, 3000, 1800},
      {1, 6, 0, 250, 3000, 2050},
      {1, 1, 1, 0, 1000, 800},           // fits in the left margin
      {1, 1, 1, 0, 3000, 0},             // does not
      {1, 3, 1, 0, 1000, 10800},         // fits in the right margin
      {1, 3, 1, 0, 3000, 8900},
      {1, 2, 1, 0, 3000, 4450},
      {1, 7, 0, 0, 3000, 0},
      {1, 1, 2, 0, 3000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HorizontalFloatPosition(Page(c.page), c.alignment, c.reference, c.offset, c.width), c.expected)
        << c.alignment << "/" << c.reference << " page " << c.page;
  }
}

TEST(FloatAlignmentTest, VerticalTable) {
  struct Case {
    LONG page, alignment, reference, offset, height, expected;
  };
  const Case cases[] = {
      {1, 4, 1, 0, 2000, 660},
      {2, 4, 1, 0, 2000, 16840 - 2000 - 660},
      {2, 5, 1, 0, 2000, 660},
      {1, 2, 0, 0, 2000, 1440 + (13960 - 2000) / 2},
      {1, 3, 0, 0, 2000, 13960 + 1440 - 2000},
      {1, 6, 0, 100, 2000, 1540},
      {1, 1, 1, 0, 2000, 0},
      {1, 0, 1, 0, 2000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VerticalFloatPosition(Page(c.page), c.alignment, c.reference, c.offset, c.height), c.expected)
        << c.alignment << "/" << c.reference << " page " << c.page;
  }
}

}  // namespace
