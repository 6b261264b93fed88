#include "shell/controls/colour_model.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/controls/colour_pickers.h"

namespace shell {
namespace {

TEST(ColourModel, PackedFormsSwapTheOuterBytes) {
  EXPECT_EQ(PackedRGBToColor(0x123456), 0x563412u);
  EXPECT_EQ(ColorToPackedRGB(0x563412), 0x123456u);
  EXPECT_EQ(ColorToPackedRGB(clRed), 0xFF0000u);
}

TEST(ColourModel, SystemColoursResolveThroughTheTable) {
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
  EXPECT_EQ(ColorToRGB(clBtnShadow), 0x808080u);
  SetSystemColorResolver([](int index) { return index == 5 ? 0x00123456u : 0u; });
  EXPECT_EQ(ColorToRGB(clWindow), 0x123456u);
  EXPECT_EQ(ColorToRGB(0x00ABCDEF), 0xABCDEFu);  // not a system colour
  SetSystemColorResolver(nullptr);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
}

TEST(ColourModel, HslOfKnownColours) {
  struct Case {
    uint32_t rgb, hsl;
  } cases[] = {
      {0xFF0000, PackTriple(0, 255, 128)},   {0x00FF00, PackTriple(85, 255, 128)},
      {0x0000FF, PackTriple(170, 255, 128)}, {0xFFFFFF, PackTriple(0, 0, 255)},
      {0x000000, PackTriple(0, 0, 0)},       {0x808080, PackTriple(0, 0, 128)},
      {0xFFFF00, PackTriple(42, 255, 128)},  {0x336699, PackTriple(149, 128, 102)},
  };
  for (const Case& c : cases) EXPECT_EQ(RGBToHSL(c.rgb), c.hsl) << std::hex << c.rgb;
}

TEST(ColourModel, RoundTripsStayWithinOneStepOfEachPart) {
  // Every honeycomb colour goes to HSL and back within 3 of each channel
  // (the HSL parts are whole numbers 0..255).
  for (uint32_t rgb : TCustomHexColorPicker::CellRGB()) {
    const uint32_t back = HSLToRGB(RGBToHSL(rgb));
    EXPECT_LE(std::abs(TripleHigh(back) - TripleHigh(rgb)), 3) << std::hex << rgb;
    EXPECT_LE(std::abs(TripleMid(back) - TripleMid(rgb)), 3) << std::hex << rgb;
    EXPECT_LE(std::abs(TripleLow(back) - TripleLow(rgb)), 3) << std::hex << rgb;
  }
  // Greys are exact both ways.
  for (int l = 0; l < 256; l += 5) {
    EXPECT_EQ(HSLToRGB(PackTriple(77, 0, l)), PackTriple(l, l, l));
    EXPECT_EQ(RGBToHSL(PackTriple(l, l, l)), PackTriple(0, 0, l));
  }
}

TEST(ColourModel, RoundingGoesToTheEvenNeighbour) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-0.5), 0);
  EXPECT_EQ(RoundEven(253.53), 254);
}

}  // namespace
}  // namespace shell
