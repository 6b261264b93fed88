#include "platform/com/variant.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/base/codepage.h"
#include "platform/com/dispatch.h"

// Invariants of this file:
//  1. Conversion goes through one Number: an exact signed or unsigned 64-bit
//     integer when the source is integral, a double otherwise. Integral
//     targets round reals half to even and check their range.
//  2. The destination is written only after the whole conversion succeeded.

namespace {

bool isReference(VARTYPE vt) { return (vt & VT_BYREF) != 0; }

void releaseOwned(VARIANT* v) {
  switch (v->vt) {
    case VT_BSTR: SysFreeString(v->bstrVal); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      if (v->punkVal != nullptr) v->punkVal->Release();
      break;
    default:
      if ((v->vt & VT_ARRAY) && !isReference(v->vt) && v->parray != nullptr) {
        // A locked array stays alive with its owner; it is not ours to free.
        if (v->parray->cLocks == 0) SafeArrayDestroy(v->parray);
      }
      break;
  }
}

bool isValidType(VARTYPE vt) {
  VARTYPE base = vt & VT_TYPEMASK;
  if (vt & VT_ARRAY) return base != VT_EMPTY && base != VT_NULL && base <= VT_UINT;
  if (base > VT_UINT || base == 15) return false;
  if (isReference(vt) && (base == VT_EMPTY || base == VT_NULL)) return false;
  return (vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) == 0;
}

}  // namespace

void VariantInit(VARIANTARG* pvarg) {
  if (pvarg == nullptr) return;
  std::memset(pvarg, 0, sizeof(VARIANT));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  if (!isReference(pvarg->vt) && !isValidType(pvarg->vt) && pvarg->vt != VT_EMPTY) return DISP_E_BADVARTYPE;
  if (!isReference(pvarg->vt)) releaseOwned(pvarg);
  VariantInit(pvarg);
  return S_OK;
}

namespace {

HRESULT copyValue(VARIANT* dest, const VARIANT* src) {
  VARIANT copy = *src;
  if (!isReference(src->vt)) {
    if (src->vt & VT_ARRAY) {
      if (src->parray != nullptr) {
        HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (src->vt == VT_BSTR) {
      if (src->bstrVal != nullptr) {
        copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal), SysStringByteLen(src->bstrVal));
        if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
      }
    } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) {
      if (src->punkVal != nullptr) src->punkVal->AddRef();
    }
  }
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

// The value a reference points to, as a non-reference VARIANT that borrows it.
HRESULT dereference(const VARIANT* src, VARIANT* out) {
  VariantInit(out);
  if (!isReference(src->vt)) {
    *out = *src;
    return S_OK;
  }
  VARTYPE base = src->vt & ~VT_BYREF;
  if (src->byref == nullptr) return E_INVALIDARG;
  if (base == VT_VARIANT) {
    const VARIANT* inner = src->pvarVal;
    if (isReference(inner->vt)) return E_INVALIDARG;  // one level only
    *out = *inner;
    return S_OK;
  }
  if (base & VT_ARRAY) {
    out->vt = base;
    out->parray = *src->pparray;
    return S_OK;
  }
  out->vt = base;
  switch (base) {
    case VT_DECIMAL: {
      out->decVal = *src->pdecVal;
      out->vt = VT_DECIMAL;
      return S_OK;
    }
    case VT_I1:
    case VT_UI1: std::memcpy(&out->llVal, src->byref, 1); return S_OK;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: std::memcpy(&out->llVal, src->byref, 2); return S_OK;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: std::memcpy(&out->llVal, src->byref, 4); return S_OK;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: std::memcpy(&out->llVal, src->byref, 8); return S_OK;
    default: return DISP_E_BADVARTYPE;
  }
}

}  // namespace

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (pvargSrc->vt != VT_EMPTY && !isValidType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  return copyValue(pvargDest, pvargSrc);
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (pvarDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  VARIANT value;
  HRESULT hr = dereference(pvargSrc, &value);
  if (FAILED(hr)) return hr;
  if (pvarDest == pvargSrc) {
    VARIANT copy;
    VariantInit(&copy);
    hr = copyValue(&copy, &value);
    if (FAILED(hr)) return hr;
    if (!isReference(pvarDest->vt)) VariantClear(pvarDest);
    *pvarDest = copy;
    return S_OK;
  }
  return copyValue(pvarDest, &value);
}

// ---- Conversion -------------------------------------------------------------

namespace {

struct Number {
  enum Kind { Signed, Unsigned, Real } kind = Signed;
  LONGLONG i = 0;
  ULONGLONG u = 0;
  double d = 0;

  double asDouble() const { return kind == Signed ? static_cast<double>(i) : kind == Unsigned ? static_cast<double>(u) : d; }
};

Number signedNumber(LONGLONG v) { return {Number::Signed, v, 0, 0}; }
Number unsignedNumber(ULONGLONG v) { return {Number::Unsigned, 0, v, 0}; }
Number realNumber(double v) { return {Number::Real, 0, 0, v}; }

double decimalToDouble(const DECIMAL& d) {
  long double magnitude = static_cast<long double>(d.Hi32) * 18446744073709551616.0L + d.Lo64;
  for (int i = 0; i < d.scale; ++i) magnitude /= 10;
  double value = static_cast<double>(magnitude);
  return (d.sign & DECIMAL_NEG) ? -value : value;
}

// Parses the locale-free form: blanks, sign, digits, '.', digits, exponent, blanks.
bool parseText(std::u16string_view text, Number* out) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return false;
    ascii.push_back(static_cast<char>(c));
  }
  size_t first = ascii.find_first_not_of(" \t");
  size_t last = ascii.find_last_not_of(" \t");
  if (first == std::string::npos) return false;
  ascii = ascii.substr(first, last - first + 1);
  size_t pos = 0;
  if (pos < ascii.size() && (ascii[pos] == '+' || ascii[pos] == '-')) ++pos;
  size_t digits = 0;
  bool integral = true;
  while (pos < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[pos]))) ++pos, ++digits;
  if (pos < ascii.size() && ascii[pos] == '.') {
    integral = false;
    ++pos;
    while (pos < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[pos]))) ++pos, ++digits;
  }
  if (digits == 0) return false;
  if (pos < ascii.size() && (ascii[pos] == 'e' || ascii[pos] == 'E')) {
    integral = false;
    ++pos;
    if (pos < ascii.size() && (ascii[pos] == '+' || ascii[pos] == '-')) ++pos;
    size_t exponentDigits = 0;
    while (pos < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[pos]))) ++pos, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (pos != ascii.size()) return false;
  if (integral) {
    errno = 0;
    char* end = nullptr;
    if (ascii[0] == '-') {
      long long v = std::strtoll(ascii.c_str(), &end, 10);
      if (errno == 0) {
        *out = signedNumber(v);
        return true;
      }
    } else {
      unsigned long long v = std::strtoull(ascii.c_str(), &end, 10);
      if (errno == 0) {
        *out = unsignedNumber(v);
        return true;
      }
    }
  }
  *out = realNumber(std::strtod(ascii.c_str(), nullptr));
  return true;
}

bool equalsNoCase(std::u16string_view a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char16_t c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
    if (c != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

// Reads a non-reference, non-array source as a number (invariant 1).
HRESULT toNumber(const VARIANT& v, Number* out) {
  switch (v.vt) {
    case VT_EMPTY: *out = signedNumber(0); return S_OK;
    case VT_I1: *out = signedNumber(v.cVal); return S_OK;
    case VT_I2: *out = signedNumber(v.iVal); return S_OK;
    case VT_I4:
    case VT_INT: *out = signedNumber(v.lVal); return S_OK;
    case VT_I8: *out = signedNumber(v.llVal); return S_OK;
    case VT_UI1: *out = unsignedNumber(v.bVal); return S_OK;
    case VT_UI2: *out = unsignedNumber(v.uiVal); return S_OK;
    case VT_UI4:
    case VT_UINT: *out = unsignedNumber(v.ulVal); return S_OK;
    case VT_UI8: *out = unsignedNumber(v.ullVal); return S_OK;
    case VT_BOOL: *out = signedNumber(v.boolVal ? -1 : 0); return S_OK;
    case VT_R4: *out = realNumber(v.fltVal); return S_OK;
    case VT_R8:
    case VT_DATE: *out = realNumber(v.dblVal); return S_OK;
    case VT_CY:
      if (v.cyVal.int64 % 10000 == 0)
        *out = signedNumber(v.cyVal.int64 / 10000);
      else
        *out = realNumber(static_cast<double>(v.cyVal.int64) / 10000.0);
      return S_OK;
    case VT_DECIMAL:
      if (v.decVal.scale == 0 && v.decVal.Hi32 == 0) {
        if (v.decVal.sign & DECIMAL_NEG) {
          if (v.decVal.Lo64 > static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max()) + 1) {
            *out = realNumber(decimalToDouble(v.decVal));
          } else {
            *out = signedNumber(static_cast<LONGLONG>(0 - v.decVal.Lo64));
          }
        } else {
          *out = unsignedNumber(v.decVal.Lo64);
        }
      } else {
        *out = realNumber(decimalToDouble(v.decVal));
      }
      return S_OK;
    case VT_BSTR: {
      std::u16string_view text(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal));
      if (equalsNoCase(text, "true") || equalsNoCase(text, "#true#")) {
        *out = signedNumber(-1);
        return S_OK;
      }
      if (equalsNoCase(text, "false") || equalsNoCase(text, "#false#")) {
        *out = signedNumber(0);
        return S_OK;
      }
      if (!parseText(text, out)) return DISP_E_TYPEMISMATCH;
      return out->kind == Number::Real && !std::isfinite(out->d) ? DISP_E_OVERFLOW : S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Rounds half to even whatever the caller's rounding mode.
double roundHalfEven(double value) {
  double floorValue = std::floor(value);
  double diff = value - floorValue;
  if (diff > 0.5) return floorValue + 1;
  if (diff < 0.5) return floorValue;
  return std::fmod(floorValue, 2.0) == 0 ? floorValue : floorValue + 1;
}

HRESULT toSigned(const Number& n, LONGLONG low, LONGLONG high, LONGLONG* out) {
  switch (n.kind) {
    case Number::Signed:
      if (n.i < low || n.i > high) return DISP_E_OVERFLOW;
      *out = n.i;
      return S_OK;
    case Number::Unsigned:
      if (n.u > static_cast<ULONGLONG>(high)) return DISP_E_OVERFLOW;
      *out = static_cast<LONGLONG>(n.u);
      return S_OK;
    case Number::Real: {
      if (!std::isfinite(n.d)) return DISP_E_OVERFLOW;
      double r = roundHalfEven(n.d);
      // 2^63 is exactly representable; anything at or past it overflows LONGLONG.
      if (r < static_cast<double>(low) || r >= 9223372036854775808.0 || r > static_cast<double>(high))
        return DISP_E_OVERFLOW;
      *out = static_cast<LONGLONG>(r);
      if (*out < low || *out > high) return DISP_E_OVERFLOW;
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT toUnsigned(const Number& n, ULONGLONG high, ULONGLONG* out) {
  switch (n.kind) {
    case Number::Signed:
      if (n.i < 0 || static_cast<ULONGLONG>(n.i) > high) return DISP_E_OVERFLOW;
      *out = static_cast<ULONGLONG>(n.i);
      return S_OK;
    case Number::Unsigned:
      if (n.u > high) return DISP_E_OVERFLOW;
      *out = n.u;
      return S_OK;
    case Number::Real: {
      if (!std::isfinite(n.d)) return DISP_E_OVERFLOW;
      double r = roundHalfEven(n.d);
      if (r < 0 || r >= 18446744073709551616.0 || r > static_cast<double>(high)) return DISP_E_OVERFLOW;
      *out = static_cast<ULONGLONG>(r);
      if (*out > high) return DISP_E_OVERFLOW;
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT toDecimal(const Number& n, DECIMAL* out) {
  DECIMAL d{};
  switch (n.kind) {
    case Number::Signed:
      d.sign = n.i < 0 ? DECIMAL_NEG : 0;
      d.Lo64 = n.i < 0 ? 0 - static_cast<ULONGLONG>(n.i) : static_cast<ULONGLONG>(n.i);
      break;
    case Number::Unsigned: d.Lo64 = n.u; break;
    case Number::Real: {
      if (!std::isfinite(n.d) || std::fabs(n.d) >= 7.9228162514264337593543950335e28) return DISP_E_OVERFLOW;
      long double magnitude = std::fabs(static_cast<long double>(n.d));
      // Scale up while the value has a fraction and 15 significant digits allow it.
      int scale = 0;
      while (scale < 28 && magnitude != std::floor(magnitude) && magnitude < 1e15L) {
        magnitude *= 10;
        ++scale;
      }
      magnitude = std::nearbyint(magnitude);
      d.sign = n.d < 0 ? DECIMAL_NEG : 0;
      d.scale = static_cast<BYTE>(scale);
      long double high = std::floor(magnitude / 18446744073709551616.0L);
      d.Hi32 = static_cast<ULONG>(high);
      d.Lo64 = static_cast<ULONGLONG>(magnitude - high * 18446744073709551616.0L);
      break;
    }
  }
  *out = d;
  return S_OK;
}

std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string formatReal(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  return buffer;
}

std::string formatCurrency(LONGLONG value) {
  bool negative = value < 0;
  ULONGLONG magnitude = negative ? 0 - static_cast<ULONGLONG>(value) : static_cast<ULONGLONG>(value);
  std::string text = std::to_string(magnitude / 10000);
  ULONGLONG fraction = magnitude % 10000;
  if (fraction != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%04llu", static_cast<unsigned long long>(fraction));
    std::string f = buffer;
    while (f.back() == '0') f.pop_back();
    text += f;
  }
  return negative ? "-" + text : text;
}

std::string formatDecimal(const DECIMAL& d) {
  // 96-bit magnitude to decimal digits by repeated division.
  ULONG parts[3] = {static_cast<ULONG>(d.Lo64), static_cast<ULONG>(d.Lo64 >> 32), d.Hi32};
  std::string reversed;  // least significant digit first
  while (parts[0] != 0 || parts[1] != 0 || parts[2] != 0) {
    ULONGLONG remainder = 0;
    for (int i = 2; i >= 0; --i) {
      ULONGLONG current = (remainder << 32) | parts[i];
      parts[i] = static_cast<ULONG>(current / 10);
      remainder = current % 10;
    }
    reversed.push_back(static_cast<char>('0' + remainder));
  }
  while (reversed.size() <= d.scale) reversed.push_back('0');
  std::string digits;
  for (size_t i = reversed.size(); i-- > 0;) {
    digits.push_back(reversed[i]);
    if (i == d.scale && d.scale > 0) digits.push_back('.');
  }
  if (d.scale > 0) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return (d.sign & DECIMAL_NEG) && digits != "0" ? "-" + digits : digits;
}

// ---- Dates: days since 30 December 1899, the fraction the time of day (for
// days before that, the time counts backwards from the day's number). ----

constexpr LONGLONG kDaysTo1970 = 25569;  // 1899-12-30 to 1970-01-01

LONGLONG daysFromCivil(LONGLONG y, unsigned m, unsigned d) {
  y -= m <= 2;
  const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void civilFromDays(LONGLONG z, LONGLONG* y, unsigned* m, unsigned* d) {
  z += 719468;
  const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<LONGLONG>(yoe) + era * 400 + (*m <= 2);
}

unsigned daysInMonth(LONGLONG y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// "YYYY-MM-DD", "YYYY/M/D", either followed by " HH:MM[:SS]" or "THH:MM[:SS]",
// or a time alone.
bool parseDate(std::u16string_view text, double* out) {
  std::string s;
  for (char16_t c : text) {
    if (c > 0x7F) return false;
    s.push_back(static_cast<char>(c));
  }
  size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  size_t pos = 0;
  auto number = [&](int maxDigits, int* value) {
    size_t start = pos;
    *value = 0;
    while (pos < s.size() && pos - start < static_cast<size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s[pos])))
      *value = *value * 10 + (s[pos++] - '0');
    return pos > start;
  };
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  bool hasDate = false, hasTime = false;
  if (s.size() >= 8 && s.find_first_of("-/") != std::string::npos && s.find_first_of("-/") < s.find(':')) {
    char separator = 0;
    if (!number(4, &year) || pos >= s.size() || (s[pos] != '-' && s[pos] != '/')) return false;
    separator = s[pos++];
    if (!number(2, &month) || pos >= s.size() || s[pos++] != separator || !number(2, &day)) return false;
    if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
        static_cast<unsigned>(day) > daysInMonth(year, static_cast<unsigned>(month)))
      return false;
    hasDate = true;
    if (pos < s.size()) {
      if (s[pos] != ' ' && s[pos] != 'T') return false;
      ++pos;
    }
  }
  if (pos < s.size()) {
    if (!number(2, &hour) || pos >= s.size() || s[pos++] != ':' || !number(2, &minute)) return false;
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!number(2, &second)) return false;
    }
    if (pos != s.size() || hour > 23 || minute > 59 || second > 59) return false;
    hasTime = true;
  }
  if (!hasDate && !hasTime) return false;
  double whole = static_cast<double>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970);
  double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  *out = whole < 0 ? whole - time : whole + time;
  return true;
}

std::string formatDate(double date) {
  double whole = std::trunc(date);
  long long seconds = std::llround(std::fabs(date - whole) * 86400.0);
  if (seconds >= 86400) {
    seconds -= 86400;
    whole += date < 0 ? -1 : 1;
  }
  LONGLONG y;
  unsigned m, d;
  civilFromDays(static_cast<LONGLONG>(whole) - kDaysTo1970, &y, &m, &d);
  char buffer[128];
  if (whole == 0 && seconds != 0) {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else if (seconds == 0) {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  return buffer;
}

// Text of a non-reference, non-array source.
HRESULT toText(const VARIANT& v, USHORT flags, std::u16string* out) {
  switch (v.vt) {
    case VT_EMPTY: out->clear(); return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL)
        *out = v.boolVal ? u"True" : u"False";
      else
        *out = v.boolVal ? u"-1" : u"0";
      return S_OK;
    case VT_R4: *out = ascii(formatReal(v.fltVal, 7)); return S_OK;
    case VT_R8: *out = ascii(formatReal(v.dblVal, 15)); return S_OK;
    case VT_DATE: *out = ascii(formatDate(v.date)); return S_OK;
    case VT_CY: *out = ascii(formatCurrency(v.cyVal.int64)); return S_OK;
    case VT_DECIMAL: *out = ascii(formatDecimal(v.decVal)); return S_OK;
    default: {
      Number n;
      HRESULT hr = toNumber(v, &n);
      if (FAILED(hr)) return hr;
      *out = ascii(n.kind == Number::Signed ? std::to_string(n.i) : std::to_string(n.u));
      return S_OK;
    }
  }
}

HRESULT convertScalar(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  if (src.vt == VT_NULL) return vt == VT_NULL ? S_OK : DISP_E_TYPEMISMATCH;
  if (src.vt == VT_ERROR) {
    if (vt != VT_ERROR) return DISP_E_TYPEMISMATCH;
    *out = src;
    return S_OK;
  }
  if (vt == VT_BSTR) {
    if (src.vt == VT_BSTR) return copyValue(out, &src);
    std::u16string text;
    HRESULT hr = toText(src, flags, &text);
    if (FAILED(hr)) return hr;
    out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (out->bstrVal == nullptr) return E_OUTOFMEMORY;
    out->vt = VT_BSTR;
    return S_OK;
  }
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_NULL) {
    out->vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (vt == VT_DATE && src.vt == VT_BSTR) {
    double date = 0;
    if (parseDate(std::u16string_view(src.bstrVal ? src.bstrVal : u"", SysStringLen(src.bstrVal)), &date)) {
      out->vt = VT_DATE;
      out->date = date;
      return S_OK;
    }
  }
  Number n;
  HRESULT hr = toNumber(src, &n);
  if (FAILED(hr)) return hr;
  LONGLONG s = 0;
  ULONGLONG u = 0;
  switch (vt) {
    case VT_I1: hr = toSigned(n, -128, 127, &s); out->cVal = static_cast<CHAR>(s); break;
    case VT_I2: hr = toSigned(n, -32768, 32767, &s); out->iVal = static_cast<SHORT>(s); break;
    case VT_I4:
    case VT_INT:
      hr = toSigned(n, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), &s);
      out->lVal = static_cast<LONG>(s);
      break;
    case VT_I8:
      hr = toSigned(n, std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max(), &s);
      out->llVal = s;
      break;
    case VT_UI1: hr = toUnsigned(n, 0xFF, &u); out->bVal = static_cast<BYTE>(u); break;
    case VT_UI2: hr = toUnsigned(n, 0xFFFF, &u); out->uiVal = static_cast<USHORT>(u); break;
    case VT_UI4:
    case VT_UINT: hr = toUnsigned(n, 0xFFFFFFFFu, &u); out->ulVal = static_cast<ULONG>(u); break;
    case VT_UI8: hr = toUnsigned(n, std::numeric_limits<ULONGLONG>::max(), &u); out->ullVal = u; break;
    case VT_BOOL: out->boolVal = n.asDouble() != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_R4: {
      double d = n.asDouble();
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8: out->dblVal = n.asDouble(); break;
    case VT_DATE: {
      double d = n.asDouble();
      // Days from 30 December 1899; the automation range is the years 100 to 9999.
      if (!(d >= -657434.0 && d < 2958466.0)) return DISP_E_OVERFLOW;
      out->date = d;
      break;
    }
    case VT_CY: {
      if (n.kind == Number::Real) {
        double scaled = roundHalfEven(n.d * 10000.0);
        if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) return DISP_E_OVERFLOW;
        out->cyVal.int64 = static_cast<LONGLONG>(scaled);
      } else {
        constexpr LONGLONG kLimit = std::numeric_limits<LONGLONG>::max() / 10000;
        hr = toSigned(n, -kLimit, kLimit, &s);
        out->cyVal.int64 = s * 10000;
      }
      break;
    }
    case VT_DECIMAL: {
      DECIMAL d;
      hr = toDecimal(n, &d);
      if (FAILED(hr)) return hr;
      out->decVal = d;
      break;
    }
    default: return DISP_E_BADVARTYPE;
  }
  if (FAILED(hr)) {
    VariantInit(out);
    return hr;
  }
  out->vt = vt;
  return S_OK;
}

HRESULT convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT* out) {
  VariantInit(out);
  if (src.vt == vt) return copyValue(out, &src);
  if ((src.vt & VT_ARRAY) || (vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
  if (vt == VT_VARIANT) return copyValue(out, &src);
  bool sourceIsObject = src.vt == VT_DISPATCH || src.vt == VT_UNKNOWN;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (!sourceIsObject) return src.vt == VT_EMPTY ? (out->vt = vt, S_OK) : DISP_E_TYPEMISMATCH;
    if (src.punkVal == nullptr) {
      out->vt = vt;
      return S_OK;
    }
    void* object = nullptr;
    HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &object);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    out->vt = vt;
    out->punkVal = static_cast<IUnknown*>(object);
    return S_OK;
  }
  if (sourceIsObject) {
    // An object converts through its default (value) property.
    if (src.vt != VT_DISPATCH || src.pdispVal == nullptr || (flags & VARIANT_NOVALUEPROP)) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    VariantInit(&value);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT hr = src.pdispVal->Invoke(DISPID_VALUE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
      VariantClear(&value);
      return DISP_E_TYPEMISMATCH;
    }
    hr = convertScalar(value, flags, vt, out);
    VariantClear(&value);
    return hr;
  }
  return convertScalar(src, flags, vt, out);
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
  if (vt != VT_EMPTY && !isValidType(vt)) return DISP_E_BADVARTYPE;
  if (isReference(vt)) return DISP_E_BADVARTYPE;
  VARIANT source;
  HRESULT hr = dereference(pvarSrc, &source);
  if (FAILED(hr)) return hr;
  VARIANT result;
  hr = convert(source, wFlags, vt, &result);
  if (FAILED(hr)) return hr;
  // Invariant 2: only now is the destination (which may be the source) replaced.
  if (pvargDest != pvarSrc || !isReference(pvargDest->vt)) VariantClear(pvargDest);
  *pvargDest = result;
  return S_OK;
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags, VARTYPE vt) {
  return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}
