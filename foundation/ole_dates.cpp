// OLE automation dates to and from calendar fields and C runtime time.
//
// Days are counted on the proleptic Gregorian calendar. Internally a date is
// an absolute day number: days since 1 January of year 0, so that DATE 0
// (30 December 1899) is day 693959.

#include "foundation/ole_dates.h"

#include <cmath>
#include <ctime>

namespace {

constexpr double kMinDate = -657434.0;  // 1 January 100
constexpr double kMaxDate = 2958465.0;  // 31 December 9999
constexpr double kHalfSecond = 1.0 / 172800.0;
constexpr int64_t kDayOfDateZero = 693959;
// Days from 1 January of year 0 to 1 January 1970.
constexpr int64_t kDayOfUnixEpoch = 719528;

constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool isLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// Year, month and day of an absolute day (civil-from-days on 400-year eras).
void splitDay(int64_t absoluteDay, CalendarFields& fields) {
  int64_t z = absoluteDay - kDayOfUnixEpoch + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t year = yearOfEra + era * 400;
  int64_t dayOfMarchYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t shiftedMonth = (5 * dayOfMarchYear + 2) / 153;
  int64_t day = dayOfMarchYear - (153 * shiftedMonth + 2) / 5 + 1;
  int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  if (month <= 2) ++year;
  fields.year = static_cast<INT>(year);
  fields.month = static_cast<INT>(month);
  fields.day = static_cast<INT>(day);
  int dayOfYear = kDaysBeforeMonth[month - 1] + static_cast<int>(day);
  if (month > 2 && isLeapYear(year)) ++dayOfYear;
  fields.dayOfYear = dayOfYear;
}

}  // namespace

HRESULT _XTmFromDate(DATE date, CalendarFields* fields) {
  if (fields == nullptr || !(date >= kMinDate && date <= kMaxDate)) return E_INVALIDARG;
  double rounded = date > 0 ? date + kHalfSecond : date - kHalfSecond;
  int64_t wholeDays = static_cast<int64_t>(rounded);
  int64_t absoluteDay = wholeDays + kDayOfDateZero;
  double magnitude = std::fabs(rounded);
  int32_t seconds = static_cast<int32_t>((magnitude - std::floor(magnitude)) * 86400.0);
  if (seconds >= 86400) seconds = 86399;
  splitDay(absoluteDay, *fields);
  fields->weekday = static_cast<INT>((absoluteDay - 1) % 7);
  fields->hour = seconds / 3600;
  fields->minute = seconds / 60 % 60;
  fields->second = seconds % 60;
  return S_OK;
}

INT _XDateFromTm(INT year, INT month, INT day, INT hour, INT minute, INT second, DATE* date) {
  if (date == nullptr) return 0;
  // Negative fields count as too large: compare them as unsigned.
  auto above = [](INT value, unsigned limit) { return static_cast<unsigned>(value) > limit; };
  if (above(year, 9999) || month < 1 || month > 12 || above(hour, 23) || above(minute, 59) || above(second, 59)) {
    return 0;
  }
  bool leap = isLeapYear(year);
  int monthLength = kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > monthLength) return 0;
  int64_t days = static_cast<int64_t>(year) * 365 + year / 4 - year / 100 + year / 400 + kDaysBeforeMonth[month - 1] +
                 day - ((leap && month <= 2) ? 1 : 0) - kDayOfDateZero;
  double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  *date = days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
  return 1;
}

HRESULT _XDateFromTime(INT time, DATE* date) {
  std::time_t seconds = time;
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return E_FAIL;
  return _XDateFromTm(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec > 59 ? 59 : local.tm_sec, date);
}

DATE _XGetCurrentTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return 0;
  DATE date = 0;
  if (_XDateFromTm(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec > 59 ? 59 : local.tm_sec, &date) != 1) {
    return 0;
  }
  return date;
}

double _XDoubleFromDate(DATE date) { return date < 0 ? 2 * std::ceil(date) - date : date; }

DATE _XDateFromDouble(double value) { return value < 0 ? 2 * std::floor(value) - value : value; }
