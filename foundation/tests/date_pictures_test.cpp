#include <gtest/gtest.h>

#include <string>

#include "foundation/ole_dates.h"
#include "foundation/tests/repeatable_random.h"

namespace {

constexpr DATE kChristmas2005 = 38711;  // Sunday 25 December 2005

std::u16string take(BSTR text) {
  std::u16string result = text != nullptr ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

std::u16string picture(DATE date, const char16_t* text) {
  BSTR out = nullptr;
  EXPECT_EQ(_XWordNF_FormatDateTime(date, text, &out), S_OK);
  return take(out);
}

struct PictureCase {
  DATE date;
  const char16_t* picture;
  const char16_t* expected;
};

TEST(DatePicturesTest, WritesPictures) {
  const double halfPastMidnight = 30.0 / 1440;
  const PictureCase cases[] = {
      {kChristmas2005, u"yyyy'年'M'月'd'日'", u"2005年12月25日"},
      {kChristmas2005, u"E'年'O'月'A'日'", u"二〇〇五年十二月二十五日"},
      {kChristmas2005, u"dddd", u"Sunday"},
      {kChristmas2005, u"ddd", u"Sun"},
      {kChristmas2005, u"W", u"日"},
      {kChristmas2005, u"MMMM MMM", u"December Dec"},
      {kChristmas2005, u"yy/MM/dd", u"05/12/25"},
      {kChristmas2005, u"YYYY-M-D", u"2005-12-25"},
      {kChristmas2005, u"yyyyy", u"200505"},
      {kChristmas2005, u"eeee", u"2005"},
      {kChristmas2005 + halfPastMidnight, u"h:mm", u"0:30"},
      {kChristmas2005 + 0.5 + halfPastMidnight, u"h", u"12"},
      {kChristmas2005 + 13.5 / 24, u"h", u"1"},
      {kChristmas2005 + 13.5 / 24, u"H:m", u"13:30"},
      {kChristmas2005 + (7 + 5.0 / 60) / 24, u"HH:mm", u"07:05"},
      {kChristmas2005 + (7 + 5.0 / 60 + 9.0 / 3600) / 24, u"H:m:s SS", u"7:5:9 09"},
      {kChristmas2005 + 0.5, u"am/pm", u"PM"},
      {kChristmas2005 + 0.25, u"AM/PM a/p", u"AM AM"},
      {kChristmas2005 + 0.75, u"ampm", u"下午"},
      {kChristmas2005, u"a", u""},
      {kChristmas2005, u"\\yy\\%%", u"y05%%"},
      {kChristmas2005, u"'unclosed", u""},
      {kChristmas2005, u"d'x", u"25"},
      {kChristmas2005, u"d\\", u"25"},
      {kChristmas2005, nullptr, u""},
      {2958465.5, u"yyyy", u""},
  };
  for (const PictureCase& c : cases) EXPECT_EQ(picture(c.date, c.picture), c.expected) << c.date;
}

TEST(DatePicturesTest, LongQuotedTextComesOutWhole) {
  for (size_t length : {254u, 255u, 256u, 300u, 511u, 600u}) {
    std::u16string quoted(length, u'字');
    for (size_t i = 0; i < length; i += 7) quoted[i] = u'%';
    std::u16string text = u"yyyy'" + quoted + u"'d";
    EXPECT_EQ(picture(kChristmas2005, text.c_str()), u"2005" + quoted + u"25") << length;
  }
}

struct CodeCase {
  const char16_t* code;
  INT style;
  DATE date;
  const char16_t* expected;
};

std::u16string code(std::initializer_list<char16_t> units) { return std::u16string(units); }

TEST(DatePicturesTest, ReadsDateCodes) {
  auto unit = [](char16_t letter, int count, bool run = false) {
    return static_cast<char16_t>(letter | (run ? 0x80 : 0) | (count << 8));
  };
  std::u16string elapsed = code({u'%', unit(u'h', 127), u':', u'%', unit(u'm', 127), u':', u'%', unit(u's', 127)});
  std::u16string ending = code({u'%', unit(u'd', 1), u'%', unit(u'&', 0), u'%', unit(u'y', 4)});
  std::u16string skipped = code({u'%', unit(u'q', 2, true), u'a', u'b', u'%', unit(u'M', 1)});
  std::u16string styles = code({u'%', unit(u'N', 4), u'%', unit(u'y', 4), u' ', u'%', unit(u'N', 2), u'%', unit(u'd', 1),
                                u' ', u'%', unit(u'N', 3), u'%', unit(u'M', 2), u' ', u'%', unit(u'w', 3), u'%', unit(u'w', 2)});
  std::u16string marks = code({u'%', unit(u'p', 3), u'%', unit(u'p', 4), u'%', unit(u'p', 5), u'%', unit(u'p', 9)});
  std::u16string truncated = code({u'%', unit(u'"', 5, true), u'a', u'b'});
  std::u16string dangling = code({u'x', u'%'});
  std::u16string seconds = code({u'%', unit(u's', 127)});
  const CodeCase cases[] = {
      {elapsed.c_str(), 0, 1.5 + 1.0 / 86400, u"36:2160:129601"},
      {ending.c_str(), 0, kChristmas2005, u"25"},
      {skipped.c_str(), 0, kChristmas2005, u"12"},
      {styles.c_str(), 0, kChristmas2005, u"MMV 贰拾伍 １２ 星期日周日"},
      {marks.c_str(), 0, kChristmas2005 + 0.5, u"pmPpPM"},
      {truncated.c_str(), 0, kChristmas2005, u"ab"},
      {dangling.c_str(), 0, kChristmas2005, u"x"},
      // Elapsed totals beyond 32 bits.
      {seconds.c_str(), 0, 2958465, u"255611376000"},
      {seconds.c_str(), 1, 2958465, u"二千五百五十六亿一千一百三十七万六千"},
      {seconds.c_str(), 2, 1157407.5, u"壹仟亿捌仟"},
  };
  for (const CodeCase& c : cases) {
    BSTR out = nullptr;
    EXPECT_EQ(_XFormatDateTime(c.date, c.code, c.style, &out), S_OK);
    EXPECT_EQ(take(out), c.expected) << c.date;
  }
  EXPECT_EQ(_XFormatDateTime(kChristmas2005, elapsed.c_str(), 0, nullptr), E_INVALIDARG);
}

struct IntCase {
  HRESULT (*format)(UINT, INT, INT, BSTR*);
  UINT value;
  INT width;
  INT style;
  HRESULT result;
  const char16_t* expected;
};

TEST(DatePicturesTest, WritesIntegersInEveryStyle) {
  const std::u16string largestRoman = std::u16string(65, u'M') + u"DXXXV";
  const IntCase cases[] = {
      {_XFormatInt, 0, 0, 0, S_OK, u""},
      {_XFormatInt, 0, 3, 0, S_OK, u"000"},
      {_XFormatInt, 42, 5, 3, S_OK, u"０００４２"},
      {_XFormatInt, 28, 0, 6, S_OK, u"AB"},
      {_XFormatInt, 52, 0, 7, S_OK, u"az"},
      {_XFormatInt, 53, 9, 6, S_OK, u"BA"},
      {_XFormatInt, 0, 0, 6, E_FAIL, u""},
      {_XFormatInt, 2005, 0, 1, S_OK, u"二〇〇五"},
      {_XFormatInt, 2005, 0, 2, S_OK, u"贰零零伍"},
      {_XFormatInt, 14, 0, 5, S_OK, u"xiv"},
      {_XFormatInt, 7, 0, 99, S_OK, u"7"},
      {_XFormatIntGen, 1994, 0, 4, S_OK, u"MCMXCIV"},
      {_XFormatIntGen, 3888, 0, 5, S_OK, u"mmmdccclxxxviii"},
      {_XFormatIntGen, 65535, 0, 4, S_OK, largestRoman.c_str()},
      {_XFormatIntGen, 70000, 0, 4, E_FAIL, u""},
      {_XFormatIntGen, 0, 0, 4, E_FAIL, u""},
      {_XFormatIntGen, 20, 0, 2, S_OK, u"贰拾"},
      {_XFormatIntGen, 0, 0, 1, S_OK, u"〇"},
      {_XFormatIntGen, 10, 0, 1, S_OK, u"十"},
      {_XFormatIntGen, 15, 0, 1, S_OK, u"十五"},
      {_XFormatIntGen, 110, 0, 1, S_OK, u"一百一十"},
      {_XFormatIntGen, 1005, 0, 1, S_OK, u"一千〇五"},
      {_XFormatIntGen, 1050, 0, 1, S_OK, u"一千〇五十"},
      {_XFormatIntGen, 10005, 0, 1, S_OK, u"一万〇五"},
      {_XFormatIntGen, 10015, 0, 1, S_OK, u"一万〇十五"},
      {_XFormatIntGen, 100000005, 0, 1, S_OK, u"一亿〇五"},
      {_XFormatIntGen, 4294967295u, 0, 1, S_OK, u"四十二亿九千四百九十六万七千二百九十五"},
      {_XFormatIntGen, 2005, 6, 0, S_OK, u"002005"},
      {_XFormatIntGen, 28, 0, 6, S_OK, u"AB"},
  };
  for (const IntCase& c : cases) {
    BSTR out = reinterpret_cast<BSTR>(0x1);
    EXPECT_EQ(c.format(c.value, c.width, c.style, &out), c.result) << c.value << " style " << c.style;
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(take(out), c.expected) << c.value << " style " << c.style;
  }
  EXPECT_EQ(_XFormatInt(1, 0, 0, nullptr), E_INVALIDARG);
}

// Random codes and pictures: every one formats, and the text never holds
// more than the code could write (no unit read past the terminator).
TEST(DatePicturesTest, RandomCodesAndPicturesFormat) {
  const std::u16string pictureAlphabet = u"yYMdDHhmsSeEOAaWw/:'\\%pP年月 ";
  qjv::testing::RepeatableRandom random(99);
  auto next = [&] { return random.next(); };
  const DATE dates[] = {0, -1.25, 38711.75, 2958465, -657434, 1e9};
  for (int round = 0; round < 20000; ++round) {
    std::u16string picture;
    std::u16string code;
    size_t length = next() % 24;
    for (size_t i = 0; i < length; ++i) {
      picture += pictureAlphabet[next() % pictureAlphabet.size()];
      // Code units: mostly '%' and code units with random letters, flags and counts.
      uint32_t pick = next();
      code += pick % 3 == 0 ? u'%' : static_cast<char16_t>((pick >> 4) & 0xFFFF ? (pick >> 4) & 0xFFFF : 1);
    }
    DATE date = dates[next() % std::size(dates)];
    BSTR out = nullptr;
    ASSERT_EQ(_XWordNF_FormatDateTime(date, picture.c_str(), &out), S_OK);
    ASSERT_NE(out, nullptr);
    SysFreeString(out);
    ASSERT_EQ(_XFormatDateTime(date, code.c_str(), static_cast<INT>(next() % 10) - 1, &out), S_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_LE(SysStringLen(out), code.size() * 40 + 4);
    SysFreeString(out);
  }
}

}  // namespace
