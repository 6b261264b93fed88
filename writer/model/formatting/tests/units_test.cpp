#include <gtest/gtest.h>

#include "writer/formatting.h"
#include "writer/model/formatting/units.h"

namespace vyn {
namespace {

TEST(Units, Colours) {
  struct Case {
    LONG automation;
    DWORD stored;
    LONG readBack;
  };
  const Case cases[] = {
      {0x000000FF, 0xFFFF0000, 0x000000FF},            // red
      {0x00FF0000, 0xFF0000FF, 0x00FF0000},            // blue
      {0x12345678, 0xFF785634, 0x00345678},            // the top byte is ignored
      {vynColorAutomatic, 8, vynColorAutomatic},       // automatic
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colorToStored(c.automation), c.stored) << std::hex << c.automation;
    EXPECT_EQ(colorFromStored(c.stored), c.readBack) << std::hex << c.stored;
  }
  for (DWORD reference : {0x00000000u, 0x00000008u, 0x00123456u, 0x00FFFFFFu})
    EXPECT_EQ(colorFromStored(reference), vynColorAutomatic) << std::hex << reference;
  EXPECT_EQ(colorToStored(vynColorAutomatic, 0), 0u);
}

TEST(Units, LineWidths) {
  struct Case {
    LONG automation;
    DWORD stored;
    LONG readBack;
  };
  const Case cases[] = {{2, 5, 2},     {4, 10, 4},    {6, 15, 6},    {8, 20, 8},   {12, 30, 12},
                        {18, 45, 18},  {24, 60, 24},  {36, 90, 36},  {48, 120, 48}, {7, 20, 8},
                        {0, 20, 8},    {100, 20, 8}};
  for (const Case& c : cases) {
    EXPECT_EQ(lineWidthToStored(c.automation), c.stored) << c.automation;
    EXPECT_EQ(lineWidthFromStored(lineWidthToStored(c.automation)), c.readBack) << c.automation;
  }
  EXPECT_EQ(lineWidthFromStored(7), VYN_UNDEFINED);
}

TEST(Units, LengthsAndMeasures) {
  struct Case {
    float points;
    LONG twips;
    float readBack;
  };
  const Case lengths[] = {{-1.5f, -30, -1.5f}, {1.5f, 30, 1.5f}, {0.0f, 0, 0.0f}, {72.0f, 1440, 72.0f},
                          {10.04f, 200, 10.0f}, {-0.04f, 0, 0.0f}};
  for (const Case& c : lengths) {
    EXPECT_EQ(pointsToTwips(c.points), c.twips) << c.points;
    EXPECT_FLOAT_EQ(twipsToPoints(c.twips), c.readBack) << c.points;
  }

  struct Measure {
    const char* what;
    DWORD stored;
    DWORD expected;
  };
  const Measure measures[] = {
      {"0.004 points", measureFromPoints(0.004f), 0x80000000},
      {"12 points", measureFromPoints(12.0f), 0x80000000 | 240},
      {"-12 points", measureFromPoints(-12.0f), 0x80000000 | (static_cast<DWORD>(-240) & 0x3FFFFFFF)},
      {"2 characters", measureFromCharacters(2.0f), 200},
      {"0.005 characters", measureFromCharacters(0.005f), 0x80000000},
      {"-1.5 characters", measureFromCharacters(-1.5f), static_cast<DWORD>(-150) & 0x3FFFFFFF},
      {"1.5 lines spacing multiple", lineSpacingMultiple(1.5f), 1205},
      {"single", lineSpacingMultiple(1.0f), 805},
      {"double", lineSpacingMultiple(2.0f), 1605},
      {"3 lines", lineSpacingMultiple(3.0f), 300 * 8 + 5},
  };
  for (const Measure& m : measures) EXPECT_EQ(m.stored, m.expected) << m.what;

  struct Back {
    DWORD stored;
    float points;
    float units;
  };
  const Back backs[] = {{0x80000000, 0.0f, 0.0f}, {0, 0.0f, 0.0f}, {0x80000000 | 240, 12.0f, 2.4f},
                        {200, 10.0f, 2.0f},        {0x3FFFFF6A, -7.5f, -1.5f}};
  for (const Back& b : backs) {
    EXPECT_FLOAT_EQ(measureToPoints(b.stored), b.points) << std::hex << b.stored;
    EXPECT_FLOAT_EQ(measureToUnits(b.stored), b.units) << std::hex << b.stored;
  }
  EXPECT_EQ(measureAmount(measureFromPoints(-12.0f)), -240);
  EXPECT_EQ(measureAmount(measureFromCharacters(-1.5f)), -150);
  EXPECT_TRUE(measureIsTwips(measureFromPoints(3.0f)));
  EXPECT_FALSE(measureIsTwips(measureFromCharacters(3.0f)));
  EXPECT_TRUE(measureIsAutomatic(0xC0000000));
}

TEST(Units, Booleans) {
  struct Case {
    LONG automation;
    DWORD stored;
    LONG readBack;
  };
  const Case cases[] = {{-1, 1, -1}, {1, 1, -1}, {0, 0, 0}, {0x10000, 0, 0}, {0x12340001, 1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(boolToStored(c.automation), c.stored) << c.automation;
    EXPECT_EQ(boolFromStored(static_cast<LONG>(boolToStored(c.automation))), c.readBack) << c.automation;
  }
  EXPECT_EQ(boolFromStored(VYN_UNDEFINED), VYN_UNDEFINED);
}

}  // namespace
}  // namespace vyn
