#include "writer/transfer/export/list_number_format.h"

#include <array>

#include <gtest/gtest.h>

namespace {

TEST(ListLevelNumberFormat, ReplacesEachLevelsPosition) {
  struct Case {
    const char16_t* text;
    std::array<BYTE, 9> positions;
    std::u16string expected;
  } cases[] = {
      {u"1.", {1}, u"%1."},
      {u"1.1", {1, 3}, u"%1.%2"},
      {u"(a)", {0, 2}, u"(%2)"},
      {u"1.", {5}, u"1."},
      {nullptr, {1}, u""},
      {u"\u7B2C1\u7AE0", {2}, u"\u7B2C%1\u7AE0"},
      {u"1.2.3.4.5.6.7.8.9", {1, 3, 5, 7, 9, 11, 13, 15, 17}, u"%1.%2.%3.%4.%5.%6.%7.%8.%9"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListLevelNumberFormat(c.text, c.positions.data()), c.expected);
}

}  // namespace
