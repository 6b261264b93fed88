#include "shell/toolbars/bar_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace shell::toolbars {
namespace {

TEST(BarNames, DisplayNamesOfComponentNames) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"tbStandard", u"Standard"},
      {u"tbTablesAndBorders", u"Tables And Borders"},
      {u"tbSlideMasterView", u"Slide Master View"},
      {u"tb3DSettings", u"3D Settings"},
      {u"tbABC", u"ABC"},
      {u"tbWordABC", u"Word ABC"},
      {u"tb12Rows", u"12 Rows"},
      {u"tbTable2Rows", u"Table2 Rows"},
      {u"toolbar", u""},
      {u"", u""},
      {u"Standard", u"Standard"},
      {u"tbTwo\rLines", u"Two \rLines"},
      {u"tbEnd\r", u"End \r"},
  };
  for (const auto& c : cases) EXPECT_EQ(BarDisplayName(c.in), c.out);
}

TEST(BarNames, PositionsZeroToThreeDockEverythingElseFloats) {
  const char* expected[] = {nullptr, "tdLeft", "tdTop", "tdRight", "tdBottom", nullptr, nullptr, nullptr};
  const long positions[] = {-1, 0, 1, 2, 3, 4, 5, 6};
  for (int k = 0; k < 8; ++k) {
    const char* got = DockNameForPosition(positions[k]);
    if (!expected[k])
      EXPECT_EQ(got, nullptr) << positions[k];
    else
      EXPECT_STREQ(got, expected[k]) << positions[k];
  }
}

}  // namespace
}  // namespace shell::toolbars
