#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "foundation/number_format.h"
#include "foundation/number_format_engine.h"
#include "foundation/tests/number_format_test_support.h"

namespace {

using qjv::FormatInput;
using qjv::FormattedText;

using qjv::testing::FormatPtr;

FormatPtr compile(const char16_t* text) { return qjv::testing::CompileOrFail(text); }

std::u16string format(const char16_t* code, const FormatInput& value, HRESULT expected = S_OK) {
  FormatPtr compiled = compile(code);
  if (!compiled) return u"<invalid>";
  FormattedText text;
  EXPECT_EQ(qjv::FormatNumber(compiled.get(), value, &text, nullptr), expected);
  return text.isNull ? u"<null>" : text.text;
}

struct Case {
  const char16_t* code;
  double value;
  const char16_t* expected;
};

void expectAll(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    std::u16string got = format(c->code, FormatInput::fromNumber(c->value));
    EXPECT_EQ(got, c->expected) << "value " << c->value << " case " << (c - begin);
  }
}

TEST(NumberFormatApplyTest, Numbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {u"0.00", -0.001, u"0.00"},
      {u"0.00", -0.006, u"-0.01"},
      {u"#,##0", 1234567, u"1,234,567"},
      {u"#,##0", 12, u"12"},
      {u"#,###,##0", 12, u"12"},
      {u"#,##0.00", -1234.567, u"-1,234.57"},
      {u"0", 0.5, u"1"},
      {u"0", 0.4, u"0"},
      {u"0", 9.6, u"10"},
      {u"0", 5, u"5"},
      {u"#.##", 0.5, u".5"},
      {u"0.00", 1e-20, u"0.00"},
      {u"0.00", 0.005, u"0.01"},
      {u"0.00", 0.0149, u"0.01"},
      {u"0.00", 0.9999, u"1.00"},
      {u"0.00", 0.123, u"0.12"},
      {u"000", 5, u"005"},
      {u"??0.0", 5.25, u"  5.3"},
      {u"#", 0, u""},
      {u"0", 1e20, u"100000000000000000000"},
      {u"XX", 12345, u"45"},
      {u"0%", 0.125, u"13%"},
      {u"0.0\u2030", 0.0125, u"12.5\u2030"},
      {u"0.0E+00", 12345, u"1.2E+04"},
      {u"0.0E+00", 1, u"1.0E+00"},
      {u"0.0E+00", 0, u"0.0E+00"},
      {u"0.0E+00", -0.00012345, u"-1.2E-04"},
      {u"00.0E+0", 12345, u"12.3E+3"},
      {u"0.0e0", 0.5, u"5.0e-1"},
      {u"0.0E+00", 1.5e300, u"1.5E+300"},
      {u"#,##0.0E+0", 12345.678, u"1,234.6E+1"},
      {u"0.00E+00", -0.5, u"-5.00E-01"},
      {u"#,##0.00_);(#,##0.00)", -1234.5, u"(1,234.50)"},
      {u"0.0%;-0.0%", -0.0004, u"-0.0%"},
      {u"0%", -0.004, u"0%"},
      {u"0.00", inf, u"#NUM!"},
      {u"0.00", -inf, u"#NUM!"},
      {u"0.00", std::nan(""), u"#NUM!"},
      {u"G/通用格式", inf, u"#NUM!"},
      {u"0;(0)", -5, u"(5)"},
      {u"0;-0;\"zero\"", 0, u"zero"},
      {u"\"$\"#,##0_);(\"$\"#,##0)", 1234, u"$1,234 "},
      {u"[Red]0.00", 2.5, u"2.50"},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormatApplyTest, Fractions) {
  const Case cases[] = {
      {u"# ?/8", 2.5, u"2 4/8"},
      {u"# ?/?", 3.5, u"3 1/2"},
      {u"# ?/?", 12.5, u"12 1/2"},
      {u"# ?/?", 3.0, u"3   "},
      {u"?/?", 0.75, u"3/4"},
      {u"?/?", 1.0 / 3, u"1/3"},
      {u"# ?/100", 0.333, u" 33/100"},
      {u"# ?\?/??", 0.3125, u"  5/16"},
      {u"# ?\?/??", 2.5, u"2  1/2 "},
      {u"# ??\?/???", 3.14159265, u"3  16/113"},
      {u"# ?/?", -2.25, u"-2 1/4"},
      {u"?/?", 1.5, u"3/2"},
      {u"# ?/8", 3.0, u"3   "},
      {u"#,### ?/?", 12345.5, u"12,345 1/2"},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormatApplyTest, FixedDenominatorStaysAsCompiled) {
  FormatPtr compiled = compile(u"?/8");
  FormattedText text;
  ASSERT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromNumber(3.0), &text, nullptr), S_OK);
  EXPECT_EQ(text.text, u"24/8");
  ASSERT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromNumber(0.5), &text, nullptr), S_OK);
  EXPECT_EQ(text.text, u"4/8");
}

TEST(NumberFormatApplyTest, DatesAndNumerals) {
  const double midnight = 38711;  // 25 December 2005
  const Case cases[] = {
      {u"yyyy-mm-dd", 38353.5, u"2005-01-01"},
      {u"yy/m/d", 38353.5, u"05/1/1"},
      {u"h:mm AM/PM", 0.75, u"6:00 PM"},
      {u"hh:mm:ss a/p", 0.25 + 1.0 / 86400, u"06:00:01 a"},
      {u"h:mm", 0.5 / 24, u"12:30"},
      {u"[h]:mm", 1.5, u"36:00"},
      {u"[h]:mm", 1.0 / 24 - 1e-12, u"1:00"},
      {u"[m]:ss", 0.5, u"720:00"},
      {u"[s]", 1, u"86400"},
      {u"[d] hh", 2.25, u"2 06"},
      {u"dddd", 38353, u"Saturday"},
      {u"aaaa", 38353, u"星期六"},
      {u"ddd mmm mmmmm", 38353, u"Sat Jan J"},
      {u"mmmm ww aaa", midnight, u"December 周日 日"},
      {u"上午/下午h时", midnight + 0.6, u"下午2时"},
      {u"[DBNum1]yyyy年m月d日", 38711 - 5, u"二〇〇五年十二月二十日"},
      {u"[DBNum1]m月d日", 38636, u"十月十一日"},
      {u"[DBNum1]m月d日", 38356, u"一月四日"},
      {u"[DBNum1]d日", 38357, u"五日"},
      {u"[DBNum1]H", midnight, u"〇"},
      {u"[DBNum1]H时m分", midnight + 8.0 / 24, u"八时〇分"},
      {u"[DBNum1]HH:mm", midnight + 8.0 / 24, u"〇八:〇"},
      {u"[DBNum2]h时", midnight + 0.5, u"拾贰时"},
      {u"[DBNum1][h]", 1.5, u"三十六"},
      {u"[DBNum3]yyyy/mm/dd", 38711, u"２００５/１２/２５"},
      {u"[DBNum3][h]", 1.5, u"３６"},
      {u"[DBNum1]G", 12.5, u"十二点五"},
      {u"[DBNum2]G", -105, u"负壹佰零伍"},
      {u"[DBNum1]G", 0, u"〇"},
      {u"[DBNum1]G", 0.25, u"〇点二五"},
      {u"[DBNum1]0.00", 12.5, u"一二.五〇"},
      {u"G/通用格式", 1234567, u"1.23457e+6"},
      {u"G/通用格式", -0.5, u"-0.5"},
      {u"\"Total: \"G", 42, u"Total: 42"},
  };
  expectAll(std::begin(cases), std::end(cases));
}

TEST(NumberFormatApplyTest, DatesOutOfRangeFail) {
  EXPECT_EQ(format(u"yyyy", FormatInput::fromNumber(3e6), E_INVALIDARG), u"<null>");
}

TEST(NumberFormatApplyTest, TextValues) {
  struct TextCase {
    const char16_t* code;
    FormatInput value;
    HRESULT result;
    const char16_t* expected;
  };
  const TextCase cases[] = {
      {u"0.00;0.00;0.00", FormatInput::fromText(u"abc"), S_OK, u"abc"},
      {u"0;0;0;\"\"", FormatInput::fromText(u"abc"), S_OK, u"<null>"},
      {u"0;0;0;\"<\"@\">\"", FormatInput::fromText(u"abc"), S_OK, u"<abc>"},
      {u"@", FormatInput::fromReferencedText(u"ref"), S_OK, u"ref"},
      {u"@\" kg\"", FormatInput::fromNumber(2.5), S_OK, u"2.5 kg"},
      {u"0.00", FormatInput::fromReferencedText(u"ref"), E_FAIL, u"<null>"},
      {u"0.00", FormatInput{}, E_FAIL, u"<null>"},
      {u"@", FormatInput{}, E_FAIL, u"<null>"},
      {u"", FormatInput::fromNumber(5), S_OK, u"<null>"},
      {u";;", FormatInput::fromNumber(5), S_OK, u""},
      {u"0;;0", FormatInput::fromNumber(-5), S_OK, u""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(format(c.code, c.value, c.result), c.expected) << static_cast<int>(c.value.kind);
}

TEST(NumberFormatApplyTest, UnsignedValuesTakeTheIntegerPath) {
  struct UnsignedCase {
    const char16_t* code;
    uint32_t value;
    const char16_t* expected;
  };
  const UnsignedCase cases[] = {
      {u"[DBNum1]#", 105, u"一百零五"},
      {u"[DBNum6]#\".\"", 28, u"AB."},
      {u"[DBNum4](#)", 14, u"(XIV)"},
      {u"#,##0", 4294967295u, u"4,294,967,295"},
      {u"0.00", 7, u"7.00"},
      {u"G/通用格式", 7, u""},
  };
  for (const UnsignedCase& c : cases) {
    EXPECT_EQ(format(c.code, FormatInput::fromUnsigned(c.value)), c.expected) << c.value;
  }
}

TEST(NumberFormatApplyTest, InfoReportsTheSectionUsed) {
  FormatPtr compiled = compile(u"#,##0;[Red]-#,##0;\"-\";@*.");
  SectionInfo info;
  FormattedText text;
  ASSERT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromNumber(-3), &text, &info), S_OK);
  EXPECT_EQ(text.text, u"-3");
  EXPECT_EQ(info.colour, 0xFFFF0000u);
  EXPECT_EQ(info.sectionType, SectionTypeNumber);
  ASSERT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromText(u"ab"), &text, &info), S_OK);
  EXPECT_EQ(text.text, u"ab");
  EXPECT_EQ(info.isText, 1);
  EXPECT_EQ(info.fillPosition, 1);
  EXPECT_EQ(info.fillCharacter, u'.');
  // Only the info asked for: the fill position is reset, not computed.
  ASSERT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromText(u"ab"), nullptr, &info), S_OK);
  EXPECT_EQ(info.fillPosition, -2);
  // A date section reports its parts.
  FormatPtr date = compile(u"yyyy-mm-dd hh:mm");
  ASSERT_EQ(qjv::FormatNumber(date.get(), FormatInput::fromNumber(1), nullptr, &info), S_OK);
  EXPECT_EQ(info.dateParts, 3);
  EXPECT_EQ(info.sectionType, SectionTypeDateTime);
  // An empty section gives an empty text and the default info.
  FormatPtr empty = compile(u"0;;0");
  info.colour = 0;
  ASSERT_EQ(qjv::FormatNumber(empty.get(), FormatInput::fromNumber(-1), &text, &info), S_OK);
  EXPECT_FALSE(text.isNull);
  EXPECT_EQ(info.colour, 0x00FFFFFEu);
  EXPECT_EQ(info.sectionType, 0);
  EXPECT_EQ(qjv::FormatNumber(nullptr, FormatInput::fromNumber(1), &text, &info), E_INVALIDARG);
  EXPECT_EQ(qjv::FormatNumber(compiled.get(), FormatInput::fromNumber(1), nullptr, nullptr), S_OK);
}

struct FittedCase {
  int32_t width;
  FormatInput value;
  const char16_t* expected;
};

TEST(NumberFormatApplyTest, FittedGeneral) {
  FormatPtr general = compile(u"General");
  const FittedCase cases[] = {
      {5, FormatInput::fromNumber(123456), u"1E+05"},
      {3, FormatInput::fromNumber(123456), u"###"},
      {11, FormatInput::fromNumber(1.0 / 3), u"0.333333333"},
      {0, FormatInput::fromNumber(1.0 / 3), u"<null>"},
      {5, FormatInput::fromNumber(12345), u"12345"},
      {5, FormatInput::fromNumber(-123), u"-123"},
      {5, FormatInput::fromNumber(0.5), u"0.5"},
      {20, FormatInput::fromNumber(1234567890123.0), u"1.23457E+12"},
      {11, FormatInput::fromNumber(1e-20), u"1E-20"},
      {11, FormatInput::fromNumber(1.5e-150), u"1.5E-150"},
      {3, FormatInput::fromNumber(0.0001), u"0"},
      {2, FormatInput::fromNumber(-0.0001), u"##"},
      {8, FormatInput::fromNumber(0), u"0"},
      {8, FormatInput::fromNumber(std::numeric_limits<double>::infinity()), u"#NUM!"},
      {8, FormatInput::fromText(u"words"), u"words"},
  };
  for (const FittedCase& c : cases) {
    FormattedText text;
    SectionInfo info;
    EXPECT_EQ(qjv::FormatNumberFitted(general.get(), c.value, &text, &info, c.width), S_OK) << c.width;
    EXPECT_EQ(text.isNull ? u"<null>" : text.text, c.expected) << c.width << " " << c.value.number;
    EXPECT_EQ(info.sectionType, SectionTypeGeneralFitted);
  }
  // Information only, as the spreadsheet asks first.
  SectionInfo info;
  EXPECT_EQ(qjv::FormatNumberFitted(general.get(), FormatInput::fromNumber(1), nullptr, &info, 0), S_OK);
  EXPECT_EQ(info.sectionType, SectionTypeGeneralFitted);
  // Width -1 is plain formatting.
  FormattedText text;
  EXPECT_EQ(qjv::FormatNumberFitted(general.get(), FormatInput::fromNumber(123456789), &text, &info, -1), S_OK);
  EXPECT_EQ(text.text, u"1.23457e+8");
  EXPECT_EQ(info.sectionType, SectionTypeGeneral);
  // Other sections format as usual, except that width 0 gives an empty text.
  FormatPtr number = compile(u"0.00");
  EXPECT_EQ(qjv::FormatNumberFitted(number.get(), FormatInput::fromNumber(2), &text, &info, 3), S_OK);
  EXPECT_EQ(text.text, u"2.00");
  EXPECT_EQ(info.sectionType, SectionTypeNumber);
  EXPECT_EQ(qjv::FormatNumberFitted(number.get(), FormatInput::fromNumber(2), &text, &info, 0), S_OK);
  EXPECT_FALSE(text.isNull);
  EXPECT_EQ(text.text, u"");
  FormatPtr chinese = compile(u"[DBNum1]G");
  EXPECT_EQ(qjv::FormatNumberFitted(chinese.get(), FormatInput::fromNumber(12.5), &text, &info, 3), S_OK);
  EXPECT_EQ(text.text, u"十二点五");
  EXPECT_EQ(info.sectionType, SectionTypeGeneral);
  EXPECT_EQ(qjv::FormatNumberFitted(nullptr, FormatInput::fromNumber(1), &text, &info, 5), E_INVALIDARG);
}

TEST(NumberFormatApplyTest, EveryValueOfAFormatFormatsWithoutFault) {
  const char16_t* codes[] = {u"0.00", u"#,##0.0?", u"0%", u"0.00E+00", u"# ?\?/??", u"?/8", u"yyyy-mm-dd hh:mm:ss",
                             u"[h]:mm", u"[DBNum1]G", u"[DBNum2]0.0", u"G/通用格式", u"@", u"XX.XX", u"##0.0E+0"};
  const double values[] = {0,     -0.0,   1e-308, -1e-308, 0.5,    -0.5,    1,       -1,         123.456,
                           1e15,  -1e15,  1e300,  -1e300,  2958465, -657434, 9.9999, 0.99999999, 4294967296.0};
  for (const char16_t* code : codes) {
    FormatPtr compiled = compile(code);
    for (double value : values) {
      FormattedText text;
      SectionInfo info;
      HRESULT hr = qjv::FormatNumber(compiled.get(), FormatInput::fromNumber(value), &text, &info);
      EXPECT_TRUE(hr == S_OK || hr == E_INVALIDARG) << value;
      hr = qjv::FormatNumberFitted(compiled.get(), FormatInput::fromNumber(value), &text, &info, 7);
      EXPECT_TRUE(hr == S_OK || hr == E_INVALIDARG) << value;
    }
  }
}

}  // namespace
