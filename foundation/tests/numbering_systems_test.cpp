#include <gtest/gtest.h>

#include <string>

#include "foundation/numbering_systems.h"
#include "platform/base/hresult.h"

namespace {

using qjv::numbering::Chinese;
using qjv::numbering::Convert;
using qjv::numbering::Digit;
using qjv::numbering::Substitute;

TEST(NumberingSystemsTest, ConvertWritesEachSystem) {
  struct Case {
    int32_t system;
    uint32_t value;
    const char16_t* expected;
  };
  const Case cases[] = {
      {0, 0, u"0"},          {0, 4096, u"4096"},     {6, 0, u"A"},        {12, 0, u"0"},
      {4, 0, u""},           {6, 26, u"Z"},          {6, 27, u"AA"},      {6, 52, u"AZ"},
      {6, 53, u"BA"},        {7, 703, u"aaa"},       {11, 255, u"FF"},    {11, 0, u"0"},
      {12, 11, u"11"},       {12, 10, u"癸"},        {13, 3, u"寅"},      {4, 999, u"CMXCIX"},
      {4, 1000, u"M"},       {4, 1999, u"1999"},     {4, 14, u"XIV"},     {5, 444, u"cdxliv"},
      {3, 2024, u"２０２４"}, {1, 0, u"〇"},          {1, 105, u"一百零五"}, {2, 20, u"贰拾"},
      {1, 4294967295u, u"四十二亿九千四百九十六万七千二百九十五"},
      {14, 20, u"\u249B"},   {15, 1, u"\u2474"},     {16, 10, u"\u2469"}, {16, 11, u"11"},
      {17, 1, u"\u3220"},    {18, 24, u"Ω"},         {19, 1, u"α"},       {19, 25, u"25"},
      {8, 5, u""},           {9, 12345, u""},        {10, 0, u""},
  };
  for (const Case& c : cases) {
    std::u16string out = u"<";
    EXPECT_EQ(Convert(c.system, c.value, out), S_OK);
    EXPECT_TRUE(out == std::u16string(u"<") + c.expected) << "system " << c.system << " value " << c.value;
  }
}

TEST(NumberingSystemsTest, ConvertRefusesUnknownSystems) {
  for (int32_t system : {20, 21, -1, 1000}) {
    std::u16string out = u"keep";
    EXPECT_EQ(Convert(system, 1, out), static_cast<HRESULT>(0x80070057)) << system;
    EXPECT_TRUE(out == u"keep");
  }
}

TEST(NumberingSystemsTest, ChineseNumerals) {
  struct Case {
    int32_t system;
    const char16_t* digits;
    const char16_t* expected;
  };
  const Case cases[] = {
      {1, u"10", u"十"},
      {1, u"15", u"十五"},
      {1, u"105", u"一百零五"},
      {1, u"110", u"一百一十"},
      {1, u"1050", u"一千零五十"},
      {1, u"20005", u"二万零五"},
      {1, u"100000", u"十万"},
      {1, u"100000000", u"一亿"},
      {1, u"100010000", u"一亿零一万"},
      {1, u"1000000000000", u"一兆"},
      {1, u"1000000000005", u"一兆零五"},
      {1, u"-3.25", u"负三点二五"},
      {1, u"+7", u"正七"},
      {1, u".5", u"〇点五"},
      {1, u"0", u"〇"},
      {1, u"-0", u"负〇"},
      {1, u"12.50", u"十二点五〇"},
      {1, u"3.", u"三"},
      {2, u"-105", u"负壹佰零伍"},
      {2, u"10", u"拾"},
      {2, u"0.5", u"零点伍"},
      {0, u"105", u"105"},
      {3, u"-1.5", u"-1.5"},
  };
  for (const Case& c : cases) {
    std::u16string text = c.digits;
    int32_t point = static_cast<int32_t>(text.find(u'.'));
    Chinese(text, point, c.system);
    EXPECT_TRUE(text == c.expected) << "system " << c.system << " case " << (&c - cases);
  }
}

TEST(NumberingSystemsTest, ChineseIgnoresAPointPositionThatIsNoPoint) {
  std::u16string text = u"105";
  Chinese(text, 7, 1);
  EXPECT_TRUE(text == u"一百零五");
}

TEST(NumberingSystemsTest, SubstituteAndDigit) {
  std::u16string text = u"12:30";
  for (char16_t& c : text) c = Substitute(c, 3);
  EXPECT_TRUE(text == u"１２:３０");

  struct Case {
    int32_t system;
    int32_t digit;
    char16_t expected;
  };
  const Case cases[] = {
      {0, 7, u'7'},  {1, 0, u'〇'},      {1, 9, u'九'},      {2, 0, u'零'},      {3, 5, u'５'},
      {4, 0, u'\u2160'}, {6, 2, u'C'}, {8, 3, u'3'},      {9, 0, u'0'},      {10, 9, u'9'},
      {11, 9, u'9'}, {12, 0, u'甲'},     {16, 0, u'\u2460'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Digit(c.system, c.digit), c.expected) << c.system;
    EXPECT_EQ(Substitute(static_cast<WCHAR>(u'0' + c.digit), c.system), c.expected) << c.system;
  }
  EXPECT_EQ(Substitute(u'x', 1), u'x');
  EXPECT_EQ(Digit(1, 10), u'十');
  EXPECT_EQ(Digit(2, 10), u'拾');
  EXPECT_EQ(Digit(0, 10), 0);
  EXPECT_EQ(Digit(25, 3), u'3');
}

TEST(NumberingSystemsTest, FindsNamesWithoutRegardToCase) {
  struct Case {
    const char16_t* name;
    int32_t expected;
  };
  const Case cases[] = {
      {u"DBNum0", 0},  {u"dbnum1", 1}, {u"DbNuM19", 19}, {u"DBNum20", -1}, {u"DBNum01", -1},
      {u"DBNum", -1},  {u"DBNum1x", -1}, {u"DBNum123", -1}, {u"Red", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(qjv::FindNumberingSystem(c.name), c.expected);
  EXPECT_TRUE(qjv::NumberingSystemName(12) == u"DBNum12");
}

}  // namespace
