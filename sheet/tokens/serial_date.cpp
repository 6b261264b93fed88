// Serial dates: a double counting days with day 1 = 1 January 1900 and the
// fraction the time of day. Serial 60 is 29 February 1900, a day the
// calendar does not have, kept so that serials agree with other spreadsheet
// files: serials 1-59 are 1 January to 28 February 1900, serial 61 onward is
// 30 December 1899 plus the serial.

#include <cmath>

#include "nyxalgo.h"

namespace nyxalgo {
namespace {

constexpr LONG kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr double kLargestSerial = 2958465.0;  // 31 December 9999
constexpr double kSecondsPerDay = 86400.0;

// 1900 counts as leap, as the serial numbering requires.
bool isLeap(LONG year) { return year == 1900 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)); }

LONG monthLength(LONG year, LONG month) {
  if (month == 2 && isLeap(year)) return 29;
  return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

// Year, month and day of a count of days since 1 January of year 1 of the
// proleptic Gregorian calendar (0 = that day), by 400-, 100-, 4- and 1-year
// cycles.
void civilFromDays(long days, LONG* year, LONG* month, LONG* day) {
  long y = 1;
  y += 400 * (days / 146097);
  days %= 146097;
  long centuries = days / 36524;
  if (centuries == 4) centuries = 3;  // the last day of a 400-year cycle
  y += 100 * centuries;
  days -= centuries * 36524;
  y += 4 * (days / 1461);
  days %= 1461;
  long years = days / 365;
  if (years == 4) years = 3;  // the last day of a 4-year cycle
  y += years;
  days -= years * 365;
  bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  LONG m = 1;
  while (m < 12) {
    long next = kDaysBeforeMonth[m] + (leap && m >= 2 ? 1 : 0);
    if (days < next) break;
    ++m;
  }
  long before = kDaysBeforeMonth[m - 1] + (leap && m > 2 ? 1 : 0);
  *year = static_cast<LONG>(y);
  *month = m;
  *day = static_cast<LONG>(days - before + 1);
}

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

HRESULT VDS_BuildDate(LONG year, LONG month, LONG day, double* serial) {
  if (serial == nullptr) return E_INVALIDARG;
  *serial = 0.0;
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month))
    return E_INVALIDARG;
  long days = kDaysBeforeMonth[month - 1] + day + 365L * year + year / 4 - year / 100 + year / 400;
  if (month <= 2 && isLeap(year)) --days;
  *serial = static_cast<double>(days - 693959);
  return S_OK;
}

HRESULT VDS_BuildTime(LONG hour, LONG minute, LONG second, double* serial) {
  if (serial == nullptr) return E_INVALIDARG;
  *serial = 0.0;
  if (hour < 0 || hour > 24 || minute < 0 || minute > 60 || second < 0 || second > 60) return E_INVALIDARG;
  *serial = (second + 60.0 * minute + 3600.0 * hour) * (1.0 / kSecondsPerDay);
  return S_OK;
}

HRESULT VDS_BuildDateTime(LONG year, LONG month, LONG day, LONG hour, LONG minute, LONG second, double* serial) {
  HRESULT hr = VDS_BuildDate(year, month, day, serial);
  if (FAILED(hr)) return hr;
  *serial += (second + 60.0 * minute + 3600.0 * hour) * (1.0 / kSecondsPerDay);
  return hr;
}

HRESULT VDS_ParseTime(const double* serial, LONG* year, LONG* month, LONG* day, LONG* hour, LONG* minute,
                      LONG* second) {
  if (serial == nullptr || year == nullptr || month == nullptr || day == nullptr || hour == nullptr ||
      minute == nullptr || second == nullptr)
    return E_INVALIDARG;
  double value = *serial;
  if (!(value >= 0 && value <= kLargestSerial)) {  // NaN too
    *year = *month = *day = *hour = *minute = *second = -1;
    return E_FAIL;
  }
  // Half a second rounds the time to the nearest whole second.
  double halfSecond = 0.5 / kSecondsPerDay;
  double y = std::fabs(value == 0 ? value - halfSecond : value + halfSecond);
  double whole = std::trunc(y);
  long secondsOfDay = static_cast<long>((y - whole) * kSecondsPerDay);
  long days = static_cast<long>(whole);
  if (days == 0) {
    *year = 1900, *month = 1, *day = 0;
  } else if (days == 60) {
    *year = 1900, *month = 2, *day = 29;
  } else {
    // Days since 1 January of year 1: 1 January 1900 is day 693595.
    civilFromDays(days < 60 ? days + 693594 : days + 693593, year, month, day);
  }
  *second = static_cast<LONG>(secondsOfDay % 60);
  *minute = static_cast<LONG>(secondsOfDay / 60 % 60);
  *hour = static_cast<LONG>(secondsOfDay / 3600);
  return S_OK;
}
