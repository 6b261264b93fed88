#pragma once

#include "foundation/conversion_text.h"

namespace qjv {

// At most this many digits come from the value; positions beyond are zeros.
constexpr int kMaxGeneratedDigits = 78;

// Decimal digits of a non-negative finite value: digits[0..length) are the
// leading digits (ASCII), every later position is 0, and exponent is the
// position of the decimal point relative to the first digit (1234.5 has 4,
// 0.05 has -1, 0 has 0).
struct DecimalDigits {
  char digits[kMaxGeneratedDigits + 2];
  int length = 0;
  int exponent = 0;

  char at(long long i) const {
    return i < length && i < static_cast<long long>(sizeof digits) ? digits[i] : '0';
  }
};

enum class DigitCount { Total, AfterPoint };

// Generates count digits in all (Total) or count digits after the decimal
// point (AfterPoint), rounded half up on the decimal digits; a carry out of
// the first digit raises the exponent (and, after the point, keeps the count
// after the point). Fewer than zero digits asked for gives no digits.
void generateDigits(double magnitude, long long count, DigitCount kind, DecimalDigits& out);

enum class FloatStyle { Exponent, Fixed, General };

struct FloatFormat {
  FloatStyle style;
  long long precision;  // -1 when none was given
  bool upperCase;
  bool alternate;
};

// Writes the text of value without its sign and answers whether the value
// is negative. Infinities and NaNs write 1.#INF, 1.#QNAN or 1.#SNAN.
bool formatFloat(double value, const FloatFormat& format, ConversionText& text);

}  // namespace qjv
