#include "sheet/formula/constant_value.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "nyxalgo.h"
#include "sheet/formula/constant_recognizer.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/tests/recording_sink.h"

namespace nyxformula {
namespace {

using testing::RecordingSink;

constexpr double kSecond = 1.0 / 86400;

std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\u" + std::to_string(static_cast<int>(c));
    }
  }
  return out;
}

double dateOf(LONG year, LONG month, LONG day) {
  double serial = 0;
  EXPECT_EQ(VDS_BuildDate(year, month, day, &serial), S_OK);
  return serial;
}

LONG thisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// A value of the table: the text goes to the sink as a number of the kind,
// or (kind 1 with asText) as the text itself.
struct ValueCase {
  std::u16string text;
  LONG kind;
  double value;
  bool asText = false;
};

void checkCases(const ValueCase* begin, const ValueCase* end) {
  for (const ValueCase* c = begin; c != end; ++c) {
    RecordingSink sink;
    const std::string label = narrow(c->text);
    const HRESULT hr = RecogniseConstant(c->text, &sink);
    if (c->asText && hr == E_FAIL && sink.calls.empty()) continue;  // no constant: the caller keeps the text
    ASSERT_EQ(sink.calls.size(), 1u) << label;
    const auto& call = sink.calls.front();
    if (c->asText) {
      EXPECT_EQ(call.method, "SetString") << label;
      EXPECT_EQ(call.hint, 1) << label;
      EXPECT_EQ(call.text, c->text) << label;
      continue;
    }
    EXPECT_EQ(call.method, "SetDouble") << label;
    EXPECT_EQ(call.hint, c->kind) << label;
    EXPECT_NEAR(call.number, c->value, std::abs(c->value) * 1e-15 + 1e-12) << label;
  }
}

ValueCase text(std::u16string t) { return {std::move(t), 1, 0, true}; }

TEST(ConstantValue, AmountsCarryTheirKinds) {
  const ValueCase cases[] = {
      {u"12%", 4, 0.12},        {u"(12)", 1, -12},        {u"(12)%", 4, -0.12},     {u"(12%)", 4, -0.12},
      {u"$12", 6, 12},          {u"$ 12", 6, 12},         {u"-$12", 6, -12},        {u"$-12", 6, -12},
      {u"- $12", 6, -12},       {u"12.5 %", 4, 0.125},    {u"(5.5 )", 1, -5.5},     {u"1.5e3%", 7, 15},
      {u"(1e2)", 7, -100},      {u"0 3/4", 5, 0.75},      {u"-0 1/2", 5, -0.5},     text(u"12 %"),
      text(u"(5 )"),            text(u"1 3/4"),           text(u"2 1/2"),           text(u"0 1/0"),
  };
  checkCases(std::begin(cases), std::end(cases));

  RecordingSink sink;
  RecogniseConstant(u"'123", &sink);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].method, "SetString");
  EXPECT_EQ(sink.calls[0].hint, 2);
  EXPECT_EQ(sink.calls[0].text, u"123");
}

TEST(ConstantValue, NumbersKeepFifteenSignificantDigits) {
  const ValueCase cases[] = {
      {u".5", 1, 0.5},
      {u"5.", 1, 5},
      {u"12345678901234567", 1, 12345678901234500.0},
      {u"-12345678901234567", 1, -12345678901234500.0},
      {u"0.1234567890123456789", 1, 0.123456789012345},
      {u"-0.000123456789012345678", 1, -0.000123456789012345},
      {u"123456789012.3456789", 1, 123456789012.345},
      {u"1e-309", 7, 1e-309},
      text(u"1e-310"),
      text(u"1e-400"),
      {u"1,234,567.89", 1, 1234567.89},
      {u"1,2345", 1, 12345},
      text(u"12,34"),
  };
  checkCases(std::begin(cases), std::end(cases));
}

TEST(ConstantValue, LimitSignificantDigitsCutsWithoutRounding) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"12345678901234567", u"12345678901234500"},
      {u"-12345678901234567", u"-12345678901234500"},
      {u"0.1234567890123456789", u"0.123456789012345"},
      {u"0.000123456789012345678", u"0.000123456789012345"},
      {u"123456789012.3456789", u"123456789012.345"},
      {u"1234567890123456789.5", u"1234567890123450000"},
      {u"0.0000000000000000", u"0.0000000000000000"},
      {u"+00012345678901234567", u"+00012345678901234500"},
  };
  for (const auto& c : cases) {
    std::u16string mantissa = c.in;
    LimitSignificantDigits(mantissa);
    EXPECT_EQ(mantissa, c.out) << narrow(c.in);
  }
}

TEST(ConstantValue, DatesFromEveryFamily) {
  const LONG y = thisYear();
  const ValueCase cases[] = {
      {u"2004-3-15", 18, 38061},
      {u"2004/3/15", 18, 38061},
      {u"2004/3-15", 18, 38061},
      {u"04/3/15", 18, 38061},
      {u"35-3-15", 18, 12858},
      {u"2004/3", 18, 38047},
      {u"13/5", 18, 41395},
      {u"3/15", 19, dateOf(y, 3, 15)},
      {u"15-Mar-2004", 20, 38061},
      {u"15-mar-04", 20, 38061},
      {u"Mar-15 2004", 20, 38061},
      {u"MARCH-15 2004", 20, 38061},
      {u"Mar-2004", 20, 38047},
      {u"15-Mar", 21, dateOf(y, 3, 15)},
      {u"15- Mar", 21, dateOf(y, 3, 15)},
      {u"2004\u5E743\u670815\u65E5", 23, 38061},
      {u"2004\u5E743\u6708", 23, 38047},
      {u"3\u670815\u65E5", 24, dateOf(y, 3, 15)},
      text(u"15/3/2004"),
      text(u"3/15/2004"),
      text(u"15-Sept"),
      text(u"1899-12-31"),
      text(u"2004 \u5E743\u670815\u65E5"),
      text(u"2004 -3-15"),
  };
  checkCases(std::begin(cases), std::end(cases));
}

TEST(ConstantValue, TimesAndDatesWithTimes) {
  const LONG y = thisYear();
  const ValueCase cases[] = {
      {u"12:00 AM", 8, 0},
      {u"12:00 PM", 8, 0.5},
      {u"0:30 PM", 8, 0.5208333333333334},
      {u"11:59 pm", 8, 0.9993055555555556},
      {u"13:00", 8, 0.5416666666666666},
      {u"12:60", 8, 0.5416666666666666},
      {u"24:00", 8, 1},
      {u"12:30 AMX", 8, 0.5208333333333334},
      {u"9\u65F630\u5206", 22, 0.3958333333333333},
      {u"\u4E0B\u53483\u65F620\u5206", 22, 0.6388888888888888},
      {u"\u4E0A\u53489\u65F630\u520615\u79D2", 22, 34215 * kSecond},
      {u"2004-3-15 12:30", 16, 38061.520833333336},
      {u"12:30 2004-3-15", 12, 38061.520833333336},
      {u"2004\u5E743\u670815\u65E5 \u4E0B\u53483\u65F620\u5206", 25, 38061.63888888889},
      {u"12:30 3/15", 13, dateOf(y, 3, 15) + 0.5208333333333334},
      // The date keeps its day when the marked time is read after it.
      {u"2004-3-15 \u4E0A\u53489\u65F630\u5206", 16, 38061.395833333336},
      {u" 12", 1, 12},
      text(u"13:00 PM"),
      text(u"25:00"),
      text(u"12:61"),
      text(u"12 :30"),
      text(u" 12:30"),
  };
  checkCases(std::begin(cases), std::end(cases));
}

TEST(ConstantValue, KindMapHoldsThirtyEightPairs) {
  FormHintMap kinds;
  BuildConstantKindMap(kinds);
  const std::pair<int32_t, LONG> pairs[] = {
      {1, 1},   {2, 2},   {3, 1},   {4, 4},   {5, 7},   {6, 6},   {7, 5},   {8, 7},   {9, 7},   {10, 7},
      {11, 7},  {12, 7},  {13, 7},  {14, 4},  {15, 6},  {16, 8},  {17, 9},  {18, 10}, {19, 11}, {20, 12},
      {21, 13}, {22, 18}, {23, 19}, {24, 20}, {25, 21}, {26, 14}, {27, 15}, {28, 16}, {29, 17}, {30, 22},
      {31, 23}, {32, 24}, {33, 25}, {34, 26}, {35, 27}, {36, 28}, {37, 29}, {38, 30},
  };
  EXPECT_EQ(kinds.size(), std::size(pairs));
  for (const auto& [form, kind] : pairs) EXPECT_EQ(kinds.at(form), kind) << form;
  EXPECT_EQ(kinds.count(0), 0u);
  EXPECT_EQ(kinds.count(39), 0u);
}

TEST(ConstantValue, CodesWithoutValueFailAndMonthNamesMatchInAnyCase) {
  ScanCursor record;
  InitCursor(record, u"12");
  for (int32_t form : {2, 19, 21, 23, 25, 27, 29, 32, 34, 36, 0, 39}) {
    int32_t code = form;
    double value = 42;
    EXPECT_EQ(ConstantValue(record, &code, &value), E_FAIL) << form;
    EXPECT_EQ(value, 42) << form;
  }
  const struct {
    std::u16string name;
    LONG month;
  } months[] = {{u"JAN", 1}, {u"february", 2}, {u"mar", 3}, {u"MAY", 5}, {u"Sep", 9}, {u"DECEMBER", 12},
                {u"Sept", 0}, {u"", 0}, {u"Ma", 0}};
  for (const auto& m : months) {
    LONG month = 0;
    EXPECT_EQ(MonthFromName(m.name, &month), m.month != 0) << narrow(m.name);
    EXPECT_EQ(month, m.month) << narrow(m.name);
  }
  LONG year = 0;
  EXPECT_EQ(CurrentYear(&year), S_OK);
  EXPECT_EQ(year, thisYear());
}

}  // namespace
}  // namespace nyxformula
