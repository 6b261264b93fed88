// Dates and times: DATE, DATEVALUE, DAY, HOUR, MINUTE, MONTH, NOW, SECOND,
// TIME, TIMEVALUE, TODAY, YEAR, and the weekday functions WEEKDAY, WEEKNUM
// and NETWORKDAYS.

#include <time.h>

#include <cmath>
#include <string>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

constexpr double kLargestSerial = 2958465.0;

bool BelowZero(double value) {
  const double zero = 0.0;
  return dbl_lt(&value, &zero) != 0;
}

// Truncation toward zero, one less for a negative value that is not whole.
LONG FloorToInt(double value) {
  LONG whole = TruncateToInt(value);
  if (value < 0 && static_cast<double>(whole) != value && whole != LONG(-2147483647 - 1)) --whole;
  return whole;
}

// The local calendar date of the clock as a serial, and the time of day.
HRESULT LocalNow(double* day, double* timeOfDay) {
  time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local) == nullptr) return E_FAIL;
  HRESULT hr = VDS_BuildDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, day);
  if (FAILED(hr)) return hr;
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as the one before
  return VDS_BuildTime(local.tm_hour, local.tm_min, second, timeOfDay);
}

// The field of a serial that YEAR to SECOND return.
enum class Field { Year, Month, Day, Hour, Minute, Second };

HRESULT SerialField(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, Field field) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double serial = 0.0;
  int status = 0;
  HRESULT hr = ReadNumberArgument(arguments, 0, context, &serial, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  if (BelowZero(serial)) return CreateErrorToken(kTokenErrorNum, result);
  LONG parts[6] = {};
  if (FAILED(VDS_ParseTime(&serial, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5])))
    return CreateErrorToken(kTokenErrorNum, result);
  return CreateIntToken(parts[static_cast<int>(field)], result);
}

// The text of argument 0, or an error status.
HRESULT ReadTextArgument(IExecTokenVector* arguments, INYX_BookCalcContext* context, std::u16string* text,
                         int* status) {
  *status = 0;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  if (KindOf(token) == kTokenTypeStRef) {
    if (AreaKindOf(token) != kRefKindCell) {
      *status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
      return S_OK;
    }
    if (context == nullptr) return E_INVALIDARG;
    ExecToken* cell = nullptr;
    HRESULT hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    token = cell;
  }
  switch (KindOf(token)) {
    case kTokenTypeStr: text->assign(TextOf(token)); return S_OK;
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); return S_OK;
    default: *status = kTokenErrorValue; return S_OK;
  }
}

// The serial that DATEVALUE and TIMEVALUE recognise in their text.
HRESULT RecognisedSerial(IExecTokenVector* arguments, INYX_BookCalcContext* context, double* serial, int* status) {
  std::u16string text;
  HRESULT hr = ReadTextArgument(arguments, context, &text, status);
  if (FAILED(hr) || *status != 0) return hr;
  std::size_t first = text.find_first_not_of(u' ');
  std::size_t last = text.find_last_not_of(u' ');
  text = first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
  if (context == nullptr) return E_INVALIDARG;
  LONG kind = 0;
  ExecToken* value = nullptr;
  hr = context->RecogniseConstant(text.c_str(), &kind, &value);
  if (FAILED(hr)) return hr;
  OwnedToken holder(value);
  if (kind < 8 || kind > 30 || KindOf(value) != kTokenTypeDbl) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  *serial = DblOf(value);
  return S_OK;
}

// The weekday of day n for a return type: type 1 Sunday 1 to Saturday 7,
// type 2 Monday 1 to Sunday 7, type 3 Tuesday 1 to Monday 7. Day 1 is a
// Sunday, so n mod 7 names the day (0 Saturday).
LONG WeekdayOf(double day, LONG type) {
  long long k = static_cast<long long>(day) % 7;
  if (k < 0) k += 7;
  long long mondayBased = (k + 5) % 7 + 1;  // Monday 1 to Sunday 7
  long long r = ((mondayBased + 2 - type) % 7 + 7) % 7;
  return static_cast<LONG>(r == 0 ? 7 : r);
}

// The serial rule of the weekday functions: below 0 or above the last day
// #NUM!, else the whole day.
int SerialArgument(double* value) {
  if (BelowZero(*value) || *value > kLargestSerial) return kTokenErrorNum;
  *value = dbl_floor(value);
  return 0;
}

HRESULT ArgumentToken(IExecTokenVector* arguments, LONG index, ExecToken** token) {
  *token = nullptr;
  if (index >= ArgumentCount(arguments)) return S_OK;
  return ArgumentAt(arguments, index, token);
}

// A date of NETWORKDAYS: the number reading, with a Boolean refused.
HRESULT ReadWorkdayDate(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, double* value,
                        int* status) {
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentToken(arguments, index, &token);
  if (FAILED(hr)) return hr;
  const ExecToken* seen = token;
  if (KindOf(token) == kTokenTypeStRef && AreaKindOf(token) == kRefKindCell && context != nullptr) {
    ExecToken* cell = nullptr;
    hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    seen = cell;
  }
  if (KindOf(seen) == kTokenTypeBool) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  hr = ReadNumberArgument(arguments, index, context, value, status);
  if (FAILED(hr) || *status != 0) return hr;
  *status = SerialArgument(value);
  return S_OK;
}

// Counts the holidays of NETWORKDAYS on working days from lo to hi.
class HolidayCount {
 public:
  HolidayCount(double lo, double hi) : m_lo(lo), m_hi(hi) {}
  double count = 0.0;

  HRESULT Walk(const ExecToken* token, INYX_BookCalcContext* context, int* status) {
    switch (KindOf(token)) {
      case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); return S_OK;
      case kTokenTypeVector: {
        LONG n = 0;
        GetVectorTokenCount(token, &n);
        for (LONG i = 0; i < n && *status == 0; ++i) {
          ExecToken* element = nullptr;
          GetVectorTokenElement(token, i, &element);
          HRESULT hr = Walk(element, context, status);
          if (FAILED(hr)) return hr;
        }
        return S_OK;
      }
      case kTokenTypeMatrix: {
        LONG columns = 0, rows = 0;
        GetMatrixTokenBound(token, &columns, &rows);
        for (LONG r = 0; r < rows && *status == 0; ++r)
          for (LONG c = 0; c < columns && *status == 0; ++c) {
            ExecToken* element = nullptr;
            GetMatrixTokenElement(token, c, r, &element);
            Take(element, Source::Array, context, status);
          }
        return S_OK;
      }
      case kTokenTypeProp:
        if (IsMissingArgument(token)) Take(token, Source::Direct, context, status);
        return S_OK;
      case kTokenTypeStRef: {
        if (context == nullptr) return E_INVALIDARG;
        if (AreaKindOf(token) == kRefKindCell) {
          ExecToken* cell = nullptr;
          HRESULT hr = context->ReferenceValue(token, &cell, 0);
          if (FAILED(hr)) return hr;
          Take(cell, Source::Cell, context, status);
          return S_OK;
        }
        if (AreaKindOf(token) != kRefKindArea) {
          *status = kTokenErrorRef;
          return S_OK;
        }
        IExecTokenVector* values = nullptr;
        HRESULT hr = context->ReferenceValues(token, &values, 1);
        if (FAILED(hr)) return hr;
        if (values == nullptr) {
          *status = kTokenErrorRef;
          return S_OK;
        }
        const LONG n = ArgumentCount(values);
        for (LONG i = 0; i < n && *status == 0 && SUCCEEDED(hr); ++i) {
          ExecToken* value = nullptr;
          hr = ArgumentAt(values, i, &value);
          if (SUCCEEDED(hr)) Take(value, Source::Cell, context, status);
        }
        values->Release();
        return hr;
      }
      case kTokenTypeEmpty:
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeBool:
      case kTokenTypeStr: Take(token, Source::Direct, context, status); return S_OK;
      default: return S_OK;
    }
  }

 private:
  enum class Source { Direct, Array, Cell };

  void Take(const ExecToken* value, Source source, INYX_BookCalcContext* context, int* status) {
    double day = 0.0;
    switch (KindOf(value)) {
      case kTokenTypeEmpty:
        if (source != Source::Cell) *status = kTokenErrorValue;
        break;
      case kTokenTypeInt:
      case kTokenTypeDbl: TokenToNumber(value, &day, status); break;
      case kTokenTypeStr: TextToNumber(value, &day, kTextFunctionOptions, context, status); break;
      case kTokenTypeError: *status = static_cast<int>(ErrorOf(value)); break;
      case kTokenTypeProp:
        if (!IsMissingArgument(value) || source != Source::Direct) *status = kTokenErrorValue;
        break;
      default: *status = kTokenErrorValue; break;
    }
    if (*status != 0) return;
    if (BelowZero(day)) {
      *status = kTokenErrorNum;
      return;
    }
    if (day >= m_lo && day <= m_hi && WeekdayOf(day, 2) < 6) count += 1.0;
  }

  double m_lo, m_hi;
};

HRESULT NetworkDays(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const LONG count = ArgumentCount(arguments);
  if (count < 2) return CreateErrorToken(kTokenErrorNA, result);
  double start = 0.0, end = 0.0;
  int status = 0;
  HRESULT hr = ReadWorkdayDate(arguments, 0, context, &start, &status);
  if (SUCCEEDED(hr) && status == 0) hr = ReadWorkdayDate(arguments, 1, context, &end, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  const double lo = start < end ? start : end, hi = start < end ? end : start;
  // Weekend days from lo to hi, both ends counted.
  const LONG d = WeekdayOf(lo, 2);
  const bool sunday = d == 7;
  double firstSaturday = d <= 5 ? lo + 6 - d : (d == 6 ? lo : lo + 6);
  double weekend = 0.0;
  if (firstSaturday > hi) {
    weekend = sunday ? 1.0 : 0.0;
  } else {
    double t = hi - firstSaturday + 1;
    double weeks = std::floor(t / 7);
    double r = t - weeks * 7;
    weekend = 2 * weeks + (r >= 2 ? 2 : (r == 1 ? 1 : 0)) + (sunday ? 1 : 0);
  }
  HolidayCount holidays(lo, hi);
  if (count > 2) {
    ExecToken* token = nullptr;
    hr = ArgumentAt(arguments, 2, &token);
    if (SUCCEEDED(hr)) hr = holidays.Walk(token, context, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  }
  const double e = end - start;
  const double days = e >= 0 ? (e + 1) - weekend - holidays.count : (e - 1) + weekend + holidays.count;
  return NumberResult(days, result);
}

}  // namespace

NYXFUNCS_ENTRY(FunctionYear) {
  (void)position;
  return SerialField(arguments, result, context, Field::Year);
}
NYXFUNCS_ENTRY(FunctionMonth) {
  (void)position;
  return SerialField(arguments, result, context, Field::Month);
}
NYXFUNCS_ENTRY(FunctionDay) {
  (void)position;
  return SerialField(arguments, result, context, Field::Day);
}
NYXFUNCS_ENTRY(FunctionHour) {
  (void)position;
  return SerialField(arguments, result, context, Field::Hour);
}
NYXFUNCS_ENTRY(FunctionMinute) {
  (void)position;
  return SerialField(arguments, result, context, Field::Minute);
}
NYXFUNCS_ENTRY(FunctionSecond) {
  (void)position;
  return SerialField(arguments, result, context, Field::Second);
}

NYXFUNCS_ENTRY(FunctionDate) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double values[3] = {};
  for (LONG i = 0; i < 3; ++i) {
    int status = 0;
    HRESULT hr = ReadNumberArgument(arguments, i, context, &values[i], &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  }
  LONG year = FloorToInt(values[0]), month = FloorToInt(values[1]), day = FloorToInt(values[2]);
  // Carry whole years out of the month so that it lies in 1 to 12.
  const LONG carry = month >= 1 ? (month - 1) / 12 : month / 12 - 1;
  year += carry;
  month -= 12 * carry;
  if (year < 0) return CreateErrorToken(kTokenErrorNum, result);
  if (year < 1900) year += 1900;
  double first = 0.0;
  if (FAILED(VDS_BuildDate(year, month, 1, &first))) return CreateErrorToken(kTokenErrorNum, result);
  const double offset = static_cast<double>(day) - 1.0;
  double serial = dbl_add(&first, &offset);
  if (serial < 0) return CreateErrorToken(kTokenErrorNum, result);
  LONG y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  if (FAILED(VDS_ParseTime(&serial, &y, &m, &d, &hh, &mm, &ss))) return CreateErrorToken(kTokenErrorNum, result);
  double built = 0.0;
  if (FAILED(VDS_BuildDate(y, m, d, &built))) return CreateErrorToken(kTokenErrorNum, result);
  return NumberResult(built, result);
}

NYXFUNCS_ENTRY(FunctionTime) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  LONG parts[3] = {};
  for (LONG i = 0; i < 3; ++i) {
    double value = 0.0;
    int status = 0;
    HRESULT hr = ReadNumberArgument(arguments, i, context, &value, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    if (BelowZero(value)) return CreateErrorToken(kTokenErrorNum, result);
    parts[i] = TruncateToInt(value);
  }
  double fraction = 0.0;
  if (FAILED(VDS_BuildTime(parts[0], parts[1], parts[2], &fraction))) return CreateErrorToken(kTokenErrorNum, result);
  // Divided rather than scaled, so 12:30 is the double nearest to 0.5208333...
  fraction = (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
  const double one = 1.0;
  return NumberResult(dbl_mod(&fraction, &one), result);
}

NYXFUNCS_ENTRY(FunctionDateValue) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double serial = 0.0;
  int status = 0;
  HRESULT hr = RecognisedSerial(arguments, context, &serial, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return CreateIntToken(TruncateToInt(dbl_floor(&serial)), result);
}

NYXFUNCS_ENTRY(FunctionTimeValue) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double serial = 0.0;
  int status = 0;
  HRESULT hr = RecognisedSerial(arguments, context, &serial, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  const double day = dbl_floor(&serial);
  return NumberResult(dbl_sub(&serial, &day), result);
}

NYXFUNCS_ENTRY(FunctionToday) {
  (void)arguments, (void)context, (void)position;
  if (result == nullptr) return E_INVALIDARG;
  double day = 0.0, timeOfDay = 0.0;
  HRESULT hr = LocalNow(&day, &timeOfDay);
  if (FAILED(hr)) return hr;
  return CreateDblToken(day, result);
}

NYXFUNCS_ENTRY(FunctionNow) {
  (void)arguments, (void)context, (void)position;
  if (result == nullptr) return E_INVALIDARG;
  double day = 0.0, timeOfDay = 0.0;
  HRESULT hr = LocalNow(&day, &timeOfDay);
  if (FAILED(hr)) return hr;
  return NumberResult(dbl_add(&day, &timeOfDay), result);
}

NYXFUNCS_ENTRY(FunctionWeekday) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double serial = 0.0;
  int status = 0;
  HRESULT hr = ReadNumberArgument(arguments, 0, context, &serial, &status);
  if (FAILED(hr)) return hr;
  if (status == 0) status = SerialArgument(&serial);
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  LONG type = 1;
  if (ArgumentCount(arguments) > 1) {
    ExecToken* token = nullptr;
    hr = ArgumentAt(arguments, 1, &token);
    if (FAILED(hr)) return hr;
    if (IsMissingArgument(token)) return CreateErrorToken(kTokenErrorNum, result);
    double value = 0.0;
    hr = ReadNumberArgument(arguments, 1, context, &value, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    type = TolerantFloor(value);
    if (type < 1 || type > 3) return CreateErrorToken(kTokenErrorNum, result);
  }
  return CreateDblToken(WeekdayOf(serial, type), result);
}

NYXFUNCS_ENTRY(FunctionWeekNum) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentToken(arguments, 0, &token);
  if (FAILED(hr)) return hr;
  if (IsMissingArgument(token)) return CreateErrorToken(kTokenErrorNA, result);
  if (KindOf(token) == kTokenTypeStRef && AreaKindOf(token) != kRefKindCell)
    return CreateErrorToken(kTokenErrorValue, result);
  double serial = 0.0;
  int status = 0;
  hr = ReadNumberArgument(arguments, 0, context, &serial, &status);
  if (FAILED(hr)) return hr;
  if (status == 0) status = SerialArgument(&serial);
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  LONG type = 1;
  if (ArgumentCount(arguments) > 1) {
    hr = ArgumentAt(arguments, 1, &token);
    if (FAILED(hr)) return hr;
    if (!IsMissingArgument(token)) {
      double value = 0.0;
      hr = ReadNumberArgument(arguments, 1, context, &value, &status);
      if (FAILED(hr)) return hr;
      if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
      type = TruncateToInt(value);
    }
  }
  if (type != 1 && type != 2) return CreateErrorToken(kTokenErrorNum, result);
  LONG y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  hr = VDS_ParseTime(&serial, &y, &m, &d, &hh, &mm, &ss);
  double january = 0.0;
  if (SUCCEEDED(hr)) hr = VDS_BuildDate(y, 1, 1, &january);
  if (FAILED(hr)) return hr;
  const double w = WeekdayOf(january, type);
  const double seven = 7.0;
  double span = dbl_sub(&serial, &january);
  span = dbl_add(&span, &w);
  double weeks = dbl_div(&span, &seven);
  const double whole = dbl_floor(&weeks);
  if (dbl_ne(&weeks, &whole) != 0) weeks = whole + 1;
  return NumberResult(weeks, result);
}

NYXFUNCS_ENTRY(FunctionNetworkDays) {
  (void)position;
  return NetworkDays(arguments, result, context);
}

}  // namespace nyxfuncs
