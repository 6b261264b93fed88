#include "sheet/formula/constant_value.h"

#include <ctime>
#include <optional>

#include "nyxalgo.h"

namespace nyxformula {
namespace {

constexpr int kSignSlot = 0;
constexpr int kWholeSlot = 1;
constexpr int kFractionSlot = 2;
constexpr int kExponentSignSlot = 3;
constexpr int kExponentSlot = 4;
constexpr int kThirdDateSlot = 5;
constexpr int kFirstDateSlot = 6;
constexpr int kSecondDateSlot = 7;
constexpr int kHourSlot = 8;
constexpr int kMinuteSlot = 9;
constexpr int kSecondSlot = 10;
constexpr int kMarkSlot = 11;
constexpr int kNumeratorSlot = 12;
constexpr int kDenominatorSlot = 13;

constexpr size_t kSignificantDigits = 15;
constexpr double kSmallestExponent = -310.0;

// The date after a time keeps its first element in slot 6.
constexpr int32_t kFormTimeThenNumericDate = 20;

std::optional<std::u16string_view> slotText(const ScanCursor& record, int slot) {
  const CounterSlot& entry = record.slots[static_cast<size_t>(slot)];
  if (entry.first < 0) return std::nullopt;
  const size_t first = static_cast<size_t>(entry.first);
  if (first > record.text.size()) return std::nullopt;
  const size_t count = entry.count > 0 ? static_cast<size_t>(entry.count) : 0;
  return record.text.substr(first, count);
}

HRESULT toInt(std::u16string_view text, LONG* value) {
  const std::u16string owned(text);
  return VDS_TextToInt(owned.c_str(), value);
}

HRESULT toDouble(std::u16string_view text, double* value) {
  const std::u16string owned(text);
  return VDS_TextToDbl(owned.c_str(), value);
}

// A required slot read as an integer; E_FAIL when it is absent.
HRESULT slotInt(const ScanCursor& record, int slot, LONG* value) {
  const auto text = slotText(record, slot);
  if (!text) return E_FAIL;
  return toInt(*text, value);
}

LONG expandYear(LONG year) {
  if (year >= 32 && year <= 99) return year + 1900;
  if (year >= 0 && year <= 31) return year + 2000;
  return year;
}

// Raises the form of a date without a year and takes the current year.
HRESULT takeCurrentYear(int32_t* form, LONG* year) {
  ++*form;
  return CurrentYear(year);
}

HRESULT buildDate(LONG year, LONG month, LONG day, double* value) {
  double serial = 0;
  const HRESULT hr = VDS_BuildDate(expandYear(year), month, day, &serial);
  if (SUCCEEDED(hr)) *value = serial;
  return hr;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// value = value op operand, through the tolerant double arithmetic.
double scaled(double value, double (*op)(const double*, const double*), double operand) { return op(&value, &operand); }

}  // namespace

void LimitSignificantDigits(std::u16string& mantissa) {
  std::u16string sign;
  if (!mantissa.empty() && (mantissa[0] == u'-' || mantissa[0] == u'+')) {
    sign = mantissa.substr(0, 1);
    mantissa.erase(0, 1);
  }
  const size_t point = mantissa.find(u'.');
  const bool hasPoint = point != std::u16string::npos;
  const size_t wholeLength = hasPoint ? point : mantissa.size();
  const size_t firstWhole = mantissa.find_first_not_of(u'0');
  size_t cut = 0;
  if (firstWhole == std::u16string::npos || firstWhole >= wholeLength) {
    const size_t firstFraction = hasPoint ? mantissa.find_first_not_of(u'0', point + 1) : std::u16string::npos;
    if (firstFraction == std::u16string::npos) {
      mantissa.insert(0, sign);
      return;
    }
    // The first significant digit, then fourteen more.
    cut = firstFraction + kSignificantDigits;
  } else {
    cut = firstWhole + kSignificantDigits;
    if (hasPoint && cut >= point) ++cut;
  }
  if (cut < mantissa.size()) {
    if (hasPoint && cut >= point) {
      mantissa.resize(cut);
    } else {
      mantissa.resize(wholeLength);
      for (size_t i = cut; i < wholeLength; ++i) mantissa[i] = u'0';
    }
  }
  mantissa.insert(0, sign);
}

HRESULT NumberValue(const ScanCursor& record, double* value) {
  std::u16string exponent;
  if (const auto digits = slotText(record, kExponentSlot)) {
    exponent = std::u16string(slotText(record, kExponentSignSlot).value_or(u""));
    exponent += *digits;
    double power = 0;
    const HRESULT hr = toDouble(exponent, &power);
    if (FAILED(hr)) return hr;
    if (dbl_le(&power, &kSmallestExponent)) return E_FAIL;
  }
  std::u16string mantissa(slotText(record, kSignSlot).value_or(u""));
  mantissa += slotText(record, kWholeSlot).value_or(u"0");
  const std::u16string_view fraction = slotText(record, kFractionSlot).value_or(u"");
  if (!fraction.empty()) {
    mantissa += u'.';
    mantissa += fraction;
  }
  if (mantissa.size() > kSignificantDigits) LimitSignificantDigits(mantissa);
  if (!exponent.empty()) {
    mantissa += u'e';
    mantissa += exponent;
  }
  double result = 0;
  const HRESULT hr = toDouble(mantissa, &result);
  if (SUCCEEDED(hr)) *value = result;
  return hr;
}

HRESULT FractionValue(const ScanCursor& record, double* value) {
  const auto whole = slotText(record, kWholeSlot);
  const auto numeratorDigits = slotText(record, kNumeratorSlot);
  const auto denominatorDigits = slotText(record, kDenominatorSlot);
  if (!whole || !numeratorDigits || !denominatorDigits) return E_FAIL;
  LONG wholeValue = 0;
  HRESULT hr = toInt(*whole, &wholeValue);
  if (FAILED(hr)) return hr;
  if (wholeValue != 0) return E_FAIL;
  double denominator = 0;
  hr = toDouble(*denominatorDigits, &denominator);
  if (FAILED(hr)) return hr;
  const double zero = 0;
  if (dbl_eq(&denominator, &zero)) return E_FAIL;
  std::u16string numeratorText(slotText(record, kSignSlot).value_or(u""));
  numeratorText += *numeratorDigits;
  double numerator = 0;
  hr = toDouble(numeratorText, &numerator);
  if (FAILED(hr)) return hr;
  *value = dbl_div(&numerator, &denominator);
  return S_OK;
}

HRESULT TimeValue(const ScanCursor& record, double* value) {
  auto hoursText = slotText(record, kHourSlot);
  if (!hoursText) hoursText = slotText(record, kWholeSlot);
  if (!hoursText) return E_FAIL;
  LONG hours = 0, minutes = 0, seconds = 0;
  HRESULT hr = toInt(*hoursText, &hours);
  if (FAILED(hr)) return hr;
  if (const auto text = slotText(record, kMinuteSlot); text && FAILED(hr = toInt(*text, &minutes))) return hr;
  if (const auto text = slotText(record, kSecondSlot); text && FAILED(hr = toInt(*text, &seconds))) return hr;
  if (const auto mark = slotText(record, kMarkSlot)) {
    if (hours > 12) return E_FAIL;
    if (*mark == u"\u4E0A\u5348" || equalsIgnoringCase(*mark, u"AM")) {
      if (hours == 12) hours = 0;
    }
    if ((*mark == u"\u4E0B\u5348" || equalsIgnoringCase(*mark, u"PM")) && hours < 12) hours += 12;
  }
  double serial = 0;
  hr = VDS_BuildTime(hours, minutes, seconds, &serial);
  if (SUCCEEDED(hr)) *value = serial;
  return hr;
}

HRESULT NumericDateValue(const ScanCursor& record, int32_t* form, double* value) {
  LONG year = 0, month = 0, day = 1;
  bool hasYear = false;
  HRESULT hr = S_OK;
  const bool hasThird = slotText(record, kThirdDateSlot).has_value();
  if (*form == kFormTimeThenNumericDate) {
    if (hasThird) {
      if (FAILED(hr = slotInt(record, kFirstDateSlot, &year))) return hr;
      if (FAILED(hr = slotInt(record, kSecondDateSlot, &month))) return hr;
      if (FAILED(hr = slotInt(record, kThirdDateSlot, &day))) return hr;
      hasYear = true;
    } else {
      if (FAILED(hr = slotInt(record, kFirstDateSlot, &month))) return hr;
      if (FAILED(hr = slotInt(record, kSecondDateSlot, &day))) return hr;
    }
  } else if (hasThird) {
    if (FAILED(hr = slotInt(record, kWholeSlot, &year))) return hr;
    if (FAILED(hr = slotInt(record, kSecondDateSlot, &month))) return hr;
    if (FAILED(hr = slotInt(record, kThirdDateSlot, &day))) return hr;
    hasYear = true;
  } else {
    LONG first = 0, second = 0;
    if (FAILED(hr = slotInt(record, kWholeSlot, &first))) return hr;
    if (FAILED(hr = slotInt(record, kSecondDateSlot, &second))) return hr;
    if (first > 12) {
      year = first;
      month = second;
      hasYear = true;
    } else {
      month = first;
      day = second;
    }
  }
  if (!hasYear && FAILED(hr = takeCurrentYear(form, &year))) return hr;
  return buildDate(year, month, day, value);
}

HRESULT NamedMonthDateValue(const ScanCursor& record, int32_t* form, double* value) {
  LONG year = 0, month = 0, day = 1;
  bool hasYear = false;
  HRESULT hr = S_OK;
  if (slotText(record, kThirdDateSlot)) {
    if (FAILED(hr = slotInt(record, kThirdDateSlot, &year))) return hr;
    hasYear = true;
  }
  const auto second = slotText(record, kSecondDateSlot);
  if (const auto first = slotText(record, kFirstDateSlot)) {
    if (MonthFromName(*first, &month)) {
      LONG number = 0;
      if (FAILED(hr = slotInt(record, kSecondDateSlot, &number))) return hr;
      if (number <= 31) {
        day = number;
      } else {
        year = number;
        day = 1;
        hasYear = true;
      }
    } else {
      if (FAILED(hr = toInt(*first, &day))) return hr;
      if (!second || !MonthFromName(*second, &month)) return E_FAIL;
    }
  } else {
    if (FAILED(hr = slotInt(record, kWholeSlot, &day))) return hr;
    if (!second) return E_FAIL;
    if (!MonthFromName(*second, &month) && FAILED(hr = toInt(*second, &month))) return hr;
  }
  if (!hasYear && FAILED(hr = takeCurrentYear(form, &year))) return hr;
  return buildDate(year, month, day, value);
}

HRESULT CjkDateValue(const ScanCursor& record, int32_t* form, double* value) {
  LONG year = 0, month = 0, day = 1;
  HRESULT hr = S_OK;
  if (slotText(record, kThirdDateSlot)) {
    if (FAILED(hr = slotInt(record, kWholeSlot, &year))) return hr;
    if (FAILED(hr = slotInt(record, kThirdDateSlot, &month))) return hr;
    if (slotText(record, kSecondDateSlot) && FAILED(hr = slotInt(record, kSecondDateSlot, &day))) return hr;
  } else {
    if (FAILED(hr = slotInt(record, kWholeSlot, &month))) return hr;
    if (FAILED(hr = slotInt(record, kSecondDateSlot, &day))) return hr;
    if (FAILED(hr = takeCurrentYear(form, &year))) return hr;
  }
  return buildDate(year, month, day, value);
}

bool MonthFromName(std::u16string_view name, LONG* month) {
  static constexpr std::u16string_view kMonthWords[][2] = {
      {u"jan", u"January"}, {u"feb", u"February"}, {u"Mar", u"March"},    {u"Apr", u"April"},
      {u"may", u"may"},     {u"jun", u"june"},     {u"jul", u"july"},     {u"aug", u"august"},
      {u"sep", u"September"}, {u"oct", u"october"}, {u"nov", u"November"}, {u"dec", u"December"},
  };
  for (size_t i = 0; i < std::size(kMonthWords); ++i) {
    if (equalsIgnoringCase(name, kMonthWords[i][0]) || equalsIgnoringCase(name, kMonthWords[i][1])) {
      *month = static_cast<LONG>(i + 1);
      return true;
    }
  }
  return false;
}

HRESULT CurrentYear(LONG* year) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return E_FAIL;
  *year = static_cast<LONG>(local.tm_year) + 1900;
  return S_OK;
}

HRESULT ConstantValue(const ScanCursor& record, int32_t* form, double* value) {
  double number = 0;
  HRESULT hr = E_FAIL;
  // A date and a time: the time first, then the date, added.
  const auto withTime = [&](HRESULT (*date)(const ScanCursor&, int32_t*, double*)) {
    double time = 0, day = 0;
    HRESULT result = TimeValue(record, &time);
    if (FAILED(result)) return result;
    result = date(record, form, &day);
    if (SUCCEEDED(result)) *value = dbl_add(&time, &day);
    return result;
  };
  switch (*form) {
    case 1: case 5: case 6: case 9:
      return NumberValue(record, value);
    case 3: case 11: case 12: case 15:
      if (SUCCEEDED(hr = NumberValue(record, &number))) *value = scaled(number, dbl_mul, -1.0);
      return hr;
    case 4: case 8:
      if (SUCCEEDED(hr = NumberValue(record, &number))) *value = scaled(number, dbl_div, 100.0);
      return hr;
    case 10: case 14:
      if (SUCCEEDED(hr = NumberValue(record, &number))) *value = scaled(scaled(number, dbl_div, 100.0), dbl_mul, -1.0);
      return hr;
    case 13:
      if (SUCCEEDED(hr = NumberValue(record, &number))) *value = scaled(scaled(number, dbl_mul, -1.0), dbl_div, 100.0);
      return hr;
    case 7:
      return FractionValue(record, value);
    case 16: case 17: case 30:
      return TimeValue(record, value);
    case 22:
      return NumericDateValue(record, form, value);
    case 24:
      return NamedMonthDateValue(record, form, value);
    case 31:
      return CjkDateValue(record, form, value);
    case 20: case 28:
      return withTime(NumericDateValue);
    case 18: case 26:
      return withTime(NamedMonthDateValue);
    case 33: case 35: case 37:
      return withTime(CjkDateValue);
    default:
      return E_FAIL;
  }
}

void BuildConstantKindMap(FormHintMap& kinds) {
  static constexpr LONG kKinds[] = {1,  2,  1,  4,  7,  6,  5,  7,  7,  7,  7,  7,  7,  4,  6,  8,  9,  10, 11,
                                    12, 13, 18, 19, 20, 21, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  static_assert(std::size(kKinds) == 38);
  for (size_t i = 0; i < std::size(kKinds); ++i) kinds[static_cast<int32_t>(i + 1)] = kKinds[i];
}

}  // namespace nyxformula
