#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "foundation/ole_dates.h"

namespace {

struct SplitCase {
  DATE date;
  CalendarFields expected;  // second, minute, hour, day, month, year, weekday, dayOfYear
};

TEST(OleDatesTest, SplitsDatesIntoCalendarFields) {
  const SplitCase cases[] = {
      {0, {0, 0, 0, 30, 12, 1899, 6, 364}},
      {2958465, {0, 0, 0, 31, 12, 9999, 5, 365}},
      {-1.25, {0, 0, 6, 29, 12, 1899, 5, 363}},
      {60, {0, 0, 0, 28, 2, 1900, 3, 59}},
      {61, {0, 0, 0, 1, 3, 1900, 4, 60}},
      {38711, {0, 0, 0, 25, 12, 2005, 0, 359}},
      {36585, {0, 0, 0, 29, 2, 2000, 2, 60}},
      {36586.75, {0, 0, 18, 1, 3, 2000, 3, 61}},
      {-657434, {0, 0, 0, 1, 1, 100, 5, 1}},
      // Half a second rounds up into the next day.
      {0.99999999, {0, 0, 0, 31, 12, 1899, 0, 365}},
      {38711.5 + 5.0 / 86400 + 30.0 / 1440, {5, 30, 12, 25, 12, 2005, 0, 359}},
  };
  for (const SplitCase& c : cases) {
    CalendarFields fields{};
    ASSERT_EQ(_XTmFromDate(c.date, &fields), S_OK) << c.date;
    EXPECT_EQ(fields.year, c.expected.year) << c.date;
    EXPECT_EQ(fields.month, c.expected.month) << c.date;
    EXPECT_EQ(fields.day, c.expected.day) << c.date;
    EXPECT_EQ(fields.hour, c.expected.hour) << c.date;
    EXPECT_EQ(fields.minute, c.expected.minute) << c.date;
    EXPECT_EQ(fields.second, c.expected.second) << c.date;
    EXPECT_EQ(fields.weekday, c.expected.weekday) << c.date;
    EXPECT_EQ(fields.dayOfYear, c.expected.dayOfYear) << c.date;
  }
}

TEST(OleDatesTest, RefusesDatesOutOfRange) {
  CalendarFields fields{};
  for (double date : {2958465.5, -657435.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(_XTmFromDate(date, &fields), E_INVALIDARG) << date;
  }
  EXPECT_EQ(_XTmFromDate(1, nullptr), E_INVALIDARG);
}

TEST(OleDatesTest, BuildsDatesFromFields) {
  struct Case {
    INT year, month, day, hour, minute, second;
    INT result;
    DATE expected;
  };
  const Case cases[] = {
      {2000, 2, 29, 0, 0, 0, 1, 36585},
      {1900, 2, 29, 0, 0, 0, 0, 0},
      {2000, 1, 1, 0, 0, 60, 0, 0},
      {1899, 12, 30, 0, 0, 0, 1, 0},
      {1899, 12, 29, 6, 0, 0, 1, -1.25},
      {2005, 12, 25, 18, 0, 0, 1, 38711.75},
      {9999, 12, 31, 0, 0, 0, 1, 2958465},
      {10000, 1, 1, 0, 0, 0, 0, 0},
      {-1, 1, 1, 0, 0, 0, 0, 0},
      {2001, 13, 1, 0, 0, 0, 0, 0},
      {2001, 4, 31, 0, 0, 0, 0, 0},
      {2001, 4, 0, 0, 0, 0, 0, 0},
      {2001, 4, 1, 24, 0, 0, 0, 0},
      {2001, 4, 1, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DATE date = 12345;
    EXPECT_EQ(_XDateFromTm(c.year, c.month, c.day, c.hour, c.minute, c.second, &date), c.result) << c.year << "-" << c.month;
    EXPECT_DOUBLE_EQ(date, c.result == 1 ? c.expected : 12345) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(OleDatesTest, SplitAndBuildAgreeOverTheWholeRange) {
  for (double day = -657434; day <= 2958465; day += 997.25) {
    CalendarFields f{};
    ASSERT_EQ(_XTmFromDate(day, &f), S_OK);
    DATE back = 0;
    ASSERT_EQ(_XDateFromTm(f.year, f.month, f.day, f.hour, f.minute, f.second, &back), 1) << day;
    EXPECT_NEAR(back, day, 1e-9) << day;
  }
}

TEST(OleDatesTest, ContinuousDoublesOrderNegativeDates) {
  EXPECT_DOUBLE_EQ(_XDoubleFromDate(-1.25), -0.75);
  EXPECT_DOUBLE_EQ(_XDateFromDouble(-0.75), -1.25);
  EXPECT_DOUBLE_EQ(_XDoubleFromDate(2.5), 2.5);
  for (double date : {-3.75, -1.0, -1.5, 0.0, 0.25, 38711.5, -657434.0}) {
    EXPECT_DOUBLE_EQ(_XDateFromDouble(_XDoubleFromDate(date)), date) << date;
  }
  // 29 December 06:00 (-1.25) comes before 29 December 12:00 (-1.5) only on
  // the continuous line. Between -1 and 0 a date names the same moment as its
  // magnitude, so -0.5 comes back as 0.5.
  EXPECT_DOUBLE_EQ(_XDateFromDouble(_XDoubleFromDate(-0.5)), 0.5);
  EXPECT_LT(_XDoubleFromDate(-1.25), _XDoubleFromDate(-1.5));
}

TEST(OleDatesTest, LocalTimeConversions) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ASSERT_NE(localtime_r(&now, &local), nullptr);
  DATE fromTime = 0;
  EXPECT_EQ(_XDateFromTime(static_cast<INT>(now), &fromTime), 1);
  DATE expected = 0;
  ASSERT_EQ(_XDateFromTm(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec, &expected),
            1);
  EXPECT_NEAR(fromTime, expected, 1e-9);
  DATE current = _XGetCurrentTime();
  EXPECT_NEAR(current, expected, 5.0 / 86400);
}

}  // namespace
