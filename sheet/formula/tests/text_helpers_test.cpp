#include "sheet/formula/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace nyxformula {
namespace {

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(TextHelpers, ErrorLiteralsBothWays) {
  const struct {
    std::u16string text;
    bool found;
    DWORD code;
  } cases[] = {
      {u"#n/a", true, 7},     {u"#Div/0!", true, 2},  {u"#NULL!", true, 1}, {u"#name?", true, 5},
      {u"#N/A ", false, 99},  {u"#N/", false, 99},    {u"", false, 99},     {u"#\uFF2E/A", false, 99},
  };
  for (const auto& c : cases) {
    DWORD code = 99;
    EXPECT_EQ(ErrorTextToCode(c.text, code), c.found) << narrow(c.text);
    EXPECT_EQ(code, c.code) << narrow(c.text);
  }
  for (DWORD code = 1; code <= 7; ++code) {
    std::u16string text = u"x";
    ASSERT_TRUE(ErrorCodeToText(code, text)) << code;
    DWORD back = 0;
    EXPECT_TRUE(ErrorTextToCode(text, back));
    EXPECT_EQ(back, code);
  }
  for (DWORD code : {0u, 8u}) {
    std::u16string text = u"keep";
    EXPECT_FALSE(ErrorCodeToText(code, text)) << code;
    EXPECT_EQ(text, u"keep");
  }
}

TEST(TextHelpers, TrimBlanksRemovesOnlyOuterSpaces) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"  a b  ", u"a b"}, {u"   ", u""},      {u"", u""},
      {u"\u3000a\u3000", u"\u3000a\u3000"}, {u"\ta ", u"\ta"}, {u" a  b ", u"a  b"},
  };
  for (auto [text, trimmed] : cases) {
    TrimBlanks(text);
    EXPECT_EQ(text, trimmed);
  }
}

TEST(TextHelpers, UndoubleApostrophesInOnePass) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"It''s", u"It's"}, {u"''''", u"''"}, {u"'''", u"''"}, {u"O''Brien''s", u"O'Brien's"},
      {u"'", u"'"},        {u"", u""},       {u"abc", u"abc"}, {u"a''''b", u"a''b"},
  };
  for (auto [text, undoubled] : cases) {
    UndoubleApostrophes(text);
    EXPECT_EQ(text, undoubled) << narrow(text);
  }
}

TEST(TextHelpers, ColumnLetters) {
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"A", 0}, {u"a", 0}, {u"Z", 25}, {u"AA", 26}, {u"az", 51}, {u"IV", 255}, {u"", -2},
  };
  for (const auto& [letters, index] : cases) EXPECT_EQ(ColumnLettersToIndex(letters), index) << narrow(letters);
}

TEST(TextHelpers, GroupedNumbers) {
  const std::pair<std::u16string, bool> cases[] = {
      {u"1,234", true},  {u"1,234,567.89", true}, {u"1,2345", true}, {u"1,,234", true},
      {u"12,34", false}, {u"1.5,3", false},       {u"1234", false},  {u"1\uFF0C234", true},
      {u"1,23", false},  {u"1,234,56", false},    {u"$1,000", true}, {u",", false},
  };
  for (const auto& [text, grouped] : cases) EXPECT_EQ(IsGroupedNumberText(text), grouped) << narrow(text);
}

}  // namespace
}  // namespace nyxformula
