#include "foundation/float_conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qjv {
namespace {

// A double below 2^1024 has at most 309 integer digits.
constexpr int kMaxIntegerDigits = 310;

// Writes the exact decimal digits of an integer-valued magnitude >= 1, most
// significant first, and answers their count.
int integerDigits(double whole, char (&out)[kMaxIntegerDigits]) {
  char reversed[kMaxIntegerDigits];
  int count = 0;
  if (whole < 18446744073709551616.0) {
    auto value = static_cast<std::uint64_t>(whole);
    do {
      reversed[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  } else {
    // whole = mantissa * 2^shift exactly; multiply out in base 10^9 limbs.
    int binaryExponent = 0;
    double fraction = std::frexp(whole, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = binaryExponent - 53;
    constexpr std::uint64_t kBase = 1000000000;
    std::uint32_t limbs[40];
    int used = 0;
    for (; mantissa != 0; mantissa /= kBase) limbs[used++] = static_cast<std::uint32_t>(mantissa % kBase);
    while (shift > 0) {
      int step = std::min(shift, 29);
      shift -= step;
      std::uint64_t carry = 0;
      for (int i = 0; i < used; ++i) {
        std::uint64_t v = (static_cast<std::uint64_t>(limbs[i]) << step) + carry;
        limbs[i] = static_cast<std::uint32_t>(v % kBase);
        carry = v / kBase;
      }
      for (; carry != 0; carry /= kBase) limbs[used++] = static_cast<std::uint32_t>(carry % kBase);
    }
    for (int i = 0; i < used; ++i) {
      std::uint32_t limb = limbs[i];
      bool top = i == used - 1;
      for (int k = 0; k < 9 && (!top || limb != 0); ++k) {
        reversed[count++] = static_cast<char>('0' + limb % 10);
        limb /= 10;
      }
    }
  }
  for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
  return count;
}

// Digits [from, to) of the digit string, zeros beyond the generated ones.
void putDigits(const DecimalDigits& digits, long long from, long long to, ConversionText& text) {
  long long literalEnd = std::min<long long>(to, digits.length);
  for (long long i = from; i < literalEnd; ++i) text.put(static_cast<WCHAR>(digits.digits[i]));
  text.repeat(u'0', static_cast<size_t>(std::max<long long>(0, to - std::max<long long>(from, digits.length))));
}

void putExponent(int exponent, bool upperCase, ConversionText& text) {
  text.put(upperCase ? u'E' : u'e');
  text.put(exponent < 0 ? u'-' : u'+');
  int magnitude = std::abs(exponent);
  text.put(static_cast<WCHAR>('0' + magnitude / 100 % 10));
  text.put(static_cast<WCHAR>('0' + magnitude / 10 % 10));
  text.put(static_cast<WCHAR>('0' + magnitude % 10));
}

void exponentText(double magnitude, const FloatFormat& format, ConversionText& text) {
  DecimalDigits digits;
  generateDigits(magnitude, format.precision + 1, DigitCount::Total, digits);
  text.put(static_cast<WCHAR>(digits.at(0)));
  if (format.precision > 0 || format.alternate) text.put(u'.');
  putDigits(digits, 1, 1 + format.precision, text);
  putExponent(magnitude == 0 ? 0 : digits.exponent - 1, format.upperCase, text);
}

void fixedText(double magnitude, const FloatFormat& format, ConversionText& text) {
  DecimalDigits digits;
  generateDigits(magnitude, format.precision, DigitCount::AfterPoint, digits);
  const bool point = format.precision > 0 || format.alternate;
  if (digits.exponent > 0) {
    putDigits(digits, 0, digits.exponent, text);
    if (point) text.put(u'.');
    putDigits(digits, digits.exponent, digits.exponent + format.precision, text);
  } else {
    text.put(u'0');
    if (point) text.put(u'.');
    long long zeros = std::min<long long>(-static_cast<long long>(digits.exponent), format.precision);
    text.repeat(u'0', static_cast<size_t>(zeros));
    putDigits(digits, 0, format.precision - zeros, text);
  }
}

void generalText(double magnitude, const FloatFormat& format, ConversionText& text) {
  long long precision = format.precision < 0 ? 6 : format.precision == 0 ? 1 : format.precision;
  DecimalDigits digits;
  generateDigits(magnitude, precision, DigitCount::Total, digits);
  int length = digits.length;
  while (length > 1 && digits.digits[length - 1] == '0') --length;
  const int exponent = digits.exponent;
  if (exponent < -3 || (exponent >= 0 && exponent - length > 4)) {
    text.put(static_cast<WCHAR>(digits.digits[0]));
    // Without '#' a point with no digit after it is dropped (1e+010, 1.e+010 with '#').
    if (length > 1 || format.alternate) text.put(u'.');
    putDigits(digits, 1, length, text);
    putExponent(exponent - 1, format.upperCase, text);
  } else if (exponent <= 0) {
    if (magnitude != 0) {
      text.put("0.");
      text.repeat(u'0', static_cast<size_t>(-exponent));
    }
    putDigits(digits, 0, length, text);
  } else {
    putDigits(digits, 0, std::min(exponent, length), text);
    if (exponent > length) {
      text.repeat(u'0', static_cast<size_t>(exponent - length));
    } else if (length > exponent) {
      text.put(u'.');
      putDigits(digits, exponent, length, text);
    }
  }
}

}  // namespace

void generateDigits(double magnitude, long long count, DigitCount kind, DecimalDigits& out) {
  out.length = 0;
  out.exponent = 0;
  double whole = 0;
  double fraction = std::modf(magnitude, &whole);
  char wholeDigits[kMaxIntegerDigits];
  int wholeCount = 0;
  if (whole != 0) {
    wholeCount = integerDigits(whole, wholeDigits);
    out.exponent = wholeCount;
  } else if (fraction > 0) {
    for (double next; (next = fraction * 10) < 1;) {
      fraction = next;
      --out.exponent;
    }
  }
  const long long wanted = kind == DigitCount::Total ? count : count + out.exponent;
  if (wanted < 0) return;
  // Digits past the generator's limit are zeros and need no rounding digit.
  const bool rounds = wanted <= kMaxGeneratedDigits;
  const int produced = rounds ? static_cast<int>(wanted) + 1 : kMaxGeneratedDigits;
  int digit[kMaxGeneratedDigits + 2];
  for (int i = 0; i < produced; ++i) {
    if (i < wholeCount) {
      digit[i] = wholeDigits[i] - '0';
    } else {
      double integral = 0;
      fraction = std::modf(fraction * 10, &integral);
      digit[i] = static_cast<int>(integral);
    }
  }
  int length = produced;
  if (rounds) {
    length = static_cast<int>(wanted);
    int p = length;
    digit[p] += 5;
    while (digit[p] > 9) {
      digit[p] = 0;
      if (p > 0) {
        ++digit[--p];
      } else {
        digit[0] = 1;
        ++out.exponent;
        // After the point the count stays: the old rounding place becomes a 0.
        if (kind == DigitCount::AfterPoint) ++length;
      }
    }
  }
  for (int i = 0; i < length; ++i) out.digits[i] = static_cast<char>('0' + digit[i]);
  out.length = length;
}

bool formatFloat(double value, const FloatFormat& format, ConversionText& text) {
  const bool negative = std::signbit(value) && value != 0;
  if (std::isinf(value)) {
    text.put("1.#INF");
    return negative;
  }
  if (std::isnan(value)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool quiet = (bits & (std::uint64_t{1} << 51)) != 0;
    text.put(quiet ? "1.#QNAN" : "1.#SNAN");
    return negative;
  }
  const double magnitude = std::fabs(value);
  switch (format.style) {
    case FloatStyle::Exponent: exponentText(magnitude, format, text); break;
    case FloatStyle::Fixed: fixedText(magnitude, format, text); break;
    case FloatStyle::General: generalText(magnitude, format, text); break;
  }
  return negative;
}

}  // namespace qjv
