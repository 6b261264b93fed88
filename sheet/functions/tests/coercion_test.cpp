// Conversions, collation and wildcard matches.

#include <cmath>
#include <limits>

#include "sheet/functions/coercion.h"
#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

TEST(Coercion, TextToNumber) {
  CellContext context;
  const struct {
    const char16_t* text;
    DWORD options;
    int status;
    double value;
  } rows[] = {
      {u" 12 ", 11, 0, 12},     {u"１２", 11, 0, 12},   {u"TRUE", 11, 3, 0}, {u"1e999", 11, 6, 0},
      {u"0x10", 11, 3, 0},      {u"inf", 11, 3, 0},     {u"nan", 11, 3, 0},  {u"12abc", 11, 3, 0},
      {u"1,5", 11, 3, 0},       {u"true", 4, 0, 1},     {u"ＦＡＬＳＥ", 4, 0, 0}, {u"-2.5E+2", 1, 0, -250},
      {u"12", 0, 3, 0},
  };
  for (const auto& row : rows) {
    ExecToken* text = Str(row.text);
    double value = -1;
    int status = -9;
    EXPECT_EQ(TextToNumber(text, &value, row.options, &context, &status), S_OK);
    EXPECT_EQ(status, row.status) << std::string(row.text, row.text + std::char_traits<char16_t>::length(row.text));
    if (row.status == 0) {
      EXPECT_EQ(value, row.value);
    }
    DestroyExecToken(text);
  }
}

TEST(Coercion, TokenAndArgumentToNumber) {
  CellContext context;
  context.Set(0, 0, 0, Int(5));
  double value = 0;
  int status = 0;
  ExecToken* inf = Dbl(std::numeric_limits<double>::infinity());
  TokenToNumber(inf, &value, &status);
  EXPECT_EQ(status, 6);
  ExecToken* yes = Bool(true);
  TokenToNumber(yes, &value, &status);
  EXPECT_EQ(value, 1.0);
  ExecToken* text = Str(u"1");
  TokenToNumber(text, &value, &status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(TokenToNumber(nullptr, &value, &status), E_INVALIDARG);
  ExecToken* blank = Cell(3, 3);
  ExecToken* five = Cell(0, 0);
  ExecToken* two = Area(0, 0, 1, 0);
  ExecToken* sheets = Area(0, 0, 1, 0, 0, 1);
  const struct {
    ExecToken* token;
    int status;
    double value;
  } rows[] = {{blank, 0, 0}, {five, 0, 5}, {two, 3, 0}, {sheets, 4, 0}};
  for (const auto& row : rows) {
    ASSERT_EQ(ArgumentToNumber(row.token, &context, &value, &status), S_OK);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(value, row.value);
  }
  for (ExecToken* t : {inf, yes, text, blank, five, two, sheets}) DestroyExecToken(t);
}

TEST(Coercion, FloorAndTruncate) {
  const struct {
    double x;
    LONG floor;
  } floors[] = {{2.9999999, 3}, {2.5, 2}, {-2.5, -3}, {-1.00000005, -1}, {1E10, 2147483647}, {-1E10, -2147483647 - 1}};
  for (const auto& row : floors) EXPECT_EQ(TolerantFloor(row.x), row.floor) << row.x;
  const struct {
    double x;
    LONG value;
  } truncs[] = {{-2.7, -2}, {2.7, 2}, {std::nan(""), -2147483647 - 1}, {3e9, 2147483647}};
  for (const auto& row : truncs) EXPECT_EQ(TruncateToInt(row.x), row.value) << row.x;
}

TEST(Coercion, CollateText) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    int sign;
  } rows[] = {{u"abc", u"ABC", 0},        {u"co-op", u"coop", 1}, {u"a1", u"aa", -1},
              {u"a b", u"a1", -1},        {u"阿", u"八", -1},     {u"八", u"中", -1},
              {u"", u"a", -1},            {u"b", u"a", 1}};
  for (const auto& row : rows) {
    int order = CollateText(row.a, row.b);
    EXPECT_EQ((order > 0) - (order < 0), row.sign);
  }
}

TEST(Coercion, Wildcards) {
  const struct {
    const char16_t* text;
    const char16_t* pattern;
    bool match;
  } rows[] = {{u"abc", u"A*", true}, {u"abc", u"a?c", true}, {u"abc", u"*c", true}, {u"abc", u"*", true},
              {u"ab", u"a?c", false}, {u"", u"*", true},     {u"", u"", true},       {u"", u"?", false},
              {u"abxbc", u"a*bc", true}, {u"a", u"", false}};
  for (const auto& row : rows) EXPECT_EQ(WildcardMatch(row.text, row.pattern) == 0, row.match);
  EXPECT_EQ(WildcardMatchEscaped(u"a*c", u"a~*c"), 0);
  EXPECT_NE(WildcardMatchEscaped(u"abc", u"a~*c"), 0);
  EXPECT_EQ(WildcardMatchEscaped(u"a?c", u"a~?c"), 0);
  EXPECT_NE(WildcardMatchEscaped(u"abc", u"a~?c"), 0);
}

}  // namespace
}  // namespace nyxfuncs::testing
