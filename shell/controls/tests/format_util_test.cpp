#include "shell/controls/format_util.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(FormatUtil, FormatDuration) {
  struct Case {
    double seconds;
    int decimals, minFields;
    bool unit;
    std::u16string expected;
  } cases[] = {
      {59.96, 1, 1, false, u"01:00.0"}, {59.6, 0, 1, false, u"01:00"},  {3605, 0, 1, false, u"1:00:05"},
      {5, 0, 1, false, u"5"},           {65.25, 2, 1, false, u"01:05.25"}, {3600, 0, 1, false, u"1:00:00"},
      {7.5, 1, 2, false, u"00:07.5"},   {45, 0, 1, true, u"45 秒"},       {7, 0, 3, false, u"0:00:07"},
  };
  TQMXFormatUtil util;
  for (const Case& c : cases) {
    std::u16string text;
    util.FormatDuration(c.decimals, c.minFields, text, c.unit, c.seconds);
    EXPECT_EQ(text, c.expected) << c.seconds;
  }
}

TEST(FormatUtil, ParseDuration) {
  struct Case {
    std::u16string text;
    bool ok;
    double seconds;
  } cases[] = {
      {u"90 秒", true, 90},     {u":30", false, 0},     {u"100:00:00", true, 360000}, {u"1000:00:00", false, 0},
      {u"1:02:03.5", true, 3723.5}, {u"2:30", true, 150}, {u"1:2", false, 0},          {u"1:75", false, 0},
      {u"1:00:00:00", false, 0}, {u"12.5", true, 12.5},  {u"1:30.x", false, 0},
  };
  TQMXFormatUtil util;
  for (const Case& c : cases) {
    double seconds = -1;
    EXPECT_EQ(util.ParseDuration(c.text, seconds), c.ok) << std::string(c.text.begin(), c.text.end());
    if (c.ok) {
      EXPECT_DOUBLE_EQ(seconds, c.seconds);
    }
  }
}

TEST(FormatUtil, ParsersAnswerFalseForBadText) {
  TQMXFormatUtil util;
  double v = 0;
  EXPECT_TRUE(util.ParsePercent(u"50 %", v));
  EXPECT_DOUBLE_EQ(v, 50);
  EXPECT_FALSE(util.ParsePercent(u"50%%", v));
  EXPECT_TRUE(util.ParseAngle(u" 45.5° ", v));
  EXPECT_DOUBLE_EQ(v, 45.5);

  struct Case {
    std::u16string text;
    bool ok;
    double value;
  } fixed[] = {{u"1.235", true, 1.24}, {u"1.23x", false, 0}, {u"7", true, 7}, {u"", false, 0},
               {u"1.234", true, 1.23}, {u"2x", false, 0},    {u"0.5", true, 0.5}};
  for (const Case& c : fixed) {
    double value = -1;
    EXPECT_EQ(util.ParseFixedDecimal(c.text, value, 2), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
  EXPECT_EQ(util.StrToIntDef(u"x", 9), 9);
  EXPECT_EQ(util.StrToIntDef(u"-12", 9), -12);
  EXPECT_DOUBLE_EQ(util.StrToFloatDef(u"nan", 3), 3);
}

TEST(FormatUtil, LocaleSeparatorIsReadAndWritten) {
  TQMXFormatUtil util;
  util.LocalDecimal = u',';
  double v = 0;
  ASSERT_TRUE(util.TryTextToFloat(u"2,5", v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  ASSERT_TRUE(util.TryTextToFloat(u"2.5", v));
  EXPECT_EQ(util.FloatToText(2.5), u"2,5");
  EXPECT_EQ(util.FormatPercent(12.5), u"12,5%");
}

TEST(FormatUtil, FormatFloatDigits) {
  struct Case {
    double value;
    std::u16string expected;
  } cases[] = {{3, u"3"}, {1.5, u"1.5"}, {2.25, u"2.25"}, {1.0, u"1"}, {0.1, u"0.1"}};
  for (const Case& c : cases) EXPECT_EQ(FormatUtil().FormatFloatDigits(2, c.value), c.expected) << c.value;
}

TEST(FormatUtil, NumberKeysTakeTheLocaleSeparatorOnly) {
  TQMXFormatUtil util;
  EXPECT_TRUE(util.IsNumberKey(u'7'));
  EXPECT_FALSE(util.IsNumberKey(u'。'));
  EXPECT_FALSE(util.IsNumberKey(u':'));
  EXPECT_TRUE(util.IsTimeKey(u':'));
  util.LocalDecimal = u'。';
  EXPECT_TRUE(util.IsNumberKey(u'。'));
}

TEST(FormatUtil, PaletteAndHelpers) {
  uint32_t color = 0;
  std::u16string name;
  PaletteColorName(7, 2, color, name);
  EXPECT_EQ(name, u"Gray-40%");
  EXPECT_EQ(color, 0x969696u);
  PaletteColorName(8, 0, color, name);
  EXPECT_EQ(color, kPaletteColorNone);
  EXPECT_TRUE(name.empty());
  int x = 0, y = 0;
  UnpackSmallPoint(MakeSmallPoint(-3, 70), x, y);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 70);
  EXPECT_TRUE(IsGB2312Pair(0xB0, 0xA1));
  EXPECT_FALSE(IsGB2312Pair(0xF8, 0xA1));
  EXPECT_EQ(GetAutoShapesHints().Count(TAutoShapeCategory::Lines), 6);
  EXPECT_EQ(GetAutoShapesHints().Hint(TAutoShapeCategory::ActionButtons, 11), u"动作按钮: 影片");
  EXPECT_EQ(GetAutoShapesHints().Hint(TAutoShapeCategory::Lines, 6), u"");
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST(FormatUtil, MinimizePathToWidth) {
  auto width = [](std::u16string_view text) { return static_cast<int>(text.size()); };
  struct Case {
    std::u16string path;
    int max;
    std::u16string expected;
  } cases[] = {
      {u"C:\\a\\b\\file.txt", 40, u"C:\\a\\b\\file.txt"},
      {u"C:\\abcdef\\bbb\\file.txt", 19, u"C:\\...\\bbb\\file.txt"},
      {u"C:\\aaa\\bbb\\file.txt", 17, u"C:\\...\\file.txt"},
      {u"C:\\aaa\\bbb\\file.txt", 15, u"C:\\...\\file.txt"},
      {u"C:\\aaa\\bbb\\file.txt", 12, u"C:\\...le.txt"},
      {u"C:\\aaa\\bbb\\longfilename.txt", 10, u"C:\\....txt"},
      {u"dir\\file.txt", 8, u"file.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MinimizePathToWidth(c.path, width, c.max), c.expected) << std::string(c.path.begin(), c.path.end());
}

}  // namespace
}  // namespace shell
