// Double-to-text conversion in fixed, exponent and general notation.
//
// The digits come from the exact value of the double, never from the C
// library's formatting, so the text is the same under every locale:
//  1. The exact decimal expansion of the double is computed with a small
//     base-10^9 big integer (m x 2^k is m x 5^-k x 10^k for negative k), and
//     rounded half-up to 15 significant digits. That is the precision the
//     engine promises; positions beyond it are written as 0.
//  2. Those 15 digits are rounded half-up once more at the requested position,
//     so 0.15 at one decimal is 0.2 and 2.5 at no decimals is 3, as a person
//     reading the 15-digit value would round it.
//  3. The text is written straight into the caller's buffer, cut at its
//     capacity while the full length is still counted; runs of zeros are
//     counted rather than written past the cut, so even a huge precision costs
//     nothing beyond the buffer and never allocates.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/number_text.h"
#include "foundation/number_text_conversion.h"
#include "platform/base/hresult.h"

namespace qjv {
namespace {

constexpr int kSignificantDigits = 15;

constexpr uint64_t kPowersOfTen[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull,
                                     10000000000000000000ull};

// An unsigned integer in base 10^9, big enough for every finite double scaled
// to an integer: 2^1024 has 309 digits, 2^52 x 5^1074 about 767.
class DecimalBigInt {
 public:
  explicit DecimalBigInt(uint64_t value) {
    do {
      m_limbs[m_count++] = static_cast<uint32_t>(value % kBase);
      value /= kBase;
    } while (value != 0);
  }

  // factor must stay below 2^31 so that limb x factor + carry fits 64 bits.
  void multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < m_count; ++i) {
      uint64_t product = static_cast<uint64_t>(m_limbs[i]) * factor + carry;
      m_limbs[i] = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0 && m_count < kMaxLimbs) {
      m_limbs[m_count++] = static_cast<uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  void multiplyByPowerOfTwo(int exponent) {
    for (; exponent >= 30; exponent -= 30) multiply(1u << 30);
    if (exponent > 0) multiply(1u << exponent);
  }

  void multiplyByPowerOfFive(int exponent) {
    constexpr uint32_t kFiveTo13 = 1220703125u;
    for (; exponent >= 13; exponent -= 13) multiply(kFiveTo13);
    uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    if (rest != 1) multiply(rest);
  }

  int digitCount() const { return (m_count - 1) * 9 + decimalWidth(m_limbs[m_count - 1]); }

  // The first n (at most 18) decimal digits as an integer, padded with zeros
  // when the number has fewer.
  uint64_t leadingDigits(int n) const {
    uint64_t result = 0;
    int taken = 0;
    for (int limb = m_count - 1; limb >= 0 && taken < n; --limb) {
      // Spell the limb out with divisions by the constant 10, which compile to
      // multiplications; a division by a table value would not.
      char digits[9];
      uint32_t v = m_limbs[limb];
      for (int j = 8; j >= 0; --j) {
        digits[j] = static_cast<char>(v % 10);
        v /= 10;
      }
      int first = limb == m_count - 1 ? 9 - decimalWidth(m_limbs[limb]) : 0;
      for (int j = first; j < 9 && taken < n; ++j, ++taken) result = result * 10 + static_cast<uint64_t>(digits[j]);
    }
    for (; taken < n; ++taken) result *= 10;
    return result;
  }

 private:
  static constexpr uint32_t kBase = 1000000000u;
  static constexpr int kMaxLimbs = 96;

  static int decimalWidth(uint32_t v) {
    int width = 1;
    while (width < 10 && v >= kPowersOfTen[width]) ++width;
    return width;
  }

  uint32_t m_limbs[kMaxLimbs];
  int m_count = 0;
};

// A positive finite value as significand x 10^(exponent - 14), the significand
// holding exactly 15 digits, rounded half-up from the exact value.
struct Decimal15 {
  uint64_t significand = 0;
  int64_t exponent = 0;
};

__extension__ typedef unsigned __int128 Uint128;

// An unsigned binary integer of up to 1024 bits, enough for m x 5^j with the
// largest scale a double below 1 needs (5^339 x 2^53).
class BinaryBigInt {
 public:
  explicit BinaryBigInt(uint64_t value) { m_limbs[0] = value; }

  void multiply(uint64_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < m_count; ++i) {
      Uint128 product = static_cast<Uint128>(m_limbs[i]) * factor + carry;
      m_limbs[i] = static_cast<uint64_t>(product);
      carry = static_cast<uint64_t>(product >> 64);
    }
    if (carry != 0 && m_count < kMaxLimbs) m_limbs[m_count++] = carry;
  }

  void multiplyByPowerOfFive(int64_t exponent) {
    constexpr uint64_t kFiveTo27 = 7450580596923828125ull;
    for (; exponent >= 27; exponent -= 27) multiply(kFiveTo27);
    uint64_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    if (rest != 1) multiply(rest);
  }

  // floor(this / 2^shift) when that fits 128 bits, else the largest value,
  // which callers treat as "too large". The top limb is never 0.
  Uint128 shiftedDown(int64_t shift) const {
    int64_t limb = shift / 64;
    int bit = static_cast<int>(shift % 64);
    if (m_count > limb + 3) return ~Uint128{0};
    auto at = [&](int64_t i) -> uint64_t { return i < m_count ? m_limbs[i] : 0; };
    uint64_t low = at(limb);
    uint64_t middle = at(limb + 1);
    uint64_t high = at(limb + 2);
    if ((high >> bit) != 0) return ~Uint128{0};
    Uint128 result = ((static_cast<Uint128>(middle) << 64) | low) >> bit;
    if (bit != 0) result |= static_cast<Uint128>(high) << (128 - bit);
    return result;
  }

 private:
  static constexpr int kMaxLimbs = 16;
  uint64_t m_limbs[kMaxLimbs] = {};
  int m_count = 1;
};

// The first 16 significant digits of m x 2^k (truncated) and the power of ten
// of the first, exactly, without decimal big numbers: whole numbers below 2^63
// directly, and every value with a fraction as floor(m x 5^j / 2^(-k-j)) for
// the j that brings it to 16 digits. False for whole numbers of 2^63 and more.
bool leadingDigitsFast(uint64_t mantissa, int binaryExponent, uint64_t& sixteen, int64_t& exponent) {
  constexpr int kDigits = kSignificantDigits + 1;
  if (binaryExponent >= 0) {
    if (binaryExponent > 10) return false;
    uint64_t whole = mantissa << binaryExponent;
    int width = 1;
    while (width < 20 && whole >= kPowersOfTen[width]) ++width;
    exponent = width - 1;
    sixteen = width <= kDigits ? whole * kPowersOfTen[kDigits - width] : whole / kPowersOfTen[width - kDigits];
    return true;
  }
  // value x 10^j = m x 5^j x 2^(j + k). The value lies in [2^b, 2^(b+1)), so
  // the estimate of its leading power of ten is exact or one too small.
  int bitLength = 64 - std::countl_zero(mantissa);
  int64_t b = binaryExponent + bitLength - 1;
  int64_t estimate = static_cast<int64_t>(std::floor(static_cast<double>(b) * 0.30102999566398119521));
  for (int attempt = 0; attempt < 3; ++attempt) {
    int64_t scale = kDigits - 1 - estimate;
    if (scale < 0) return false;
    BinaryBigInt product(mantissa);
    product.multiplyByPowerOfFive(scale);
    int64_t shift = scale + binaryExponent;
    Uint128 scaled;
    if (shift >= 0) {
      Uint128 whole = product.shiftedDown(0);
      scaled = shift < 64 && whole < (Uint128{1} << 64) ? whole << shift : ~Uint128{0};
    } else {
      scaled = product.shiftedDown(-shift);
    }
    if (scaled >= kPowersOfTen[kDigits]) {
      ++estimate;
    } else if (scaled < kPowersOfTen[kDigits - 1]) {
      --estimate;
    } else {
      sixteen = static_cast<uint64_t>(scaled);
      exponent = estimate;
      return true;
    }
  }
  return false;
}

Decimal15 roundToSignificantDigits(double magnitude) {
  uint64_t bits = std::bit_cast<uint64_t>(magnitude);
  int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int binaryExponent;
  if (biased == 0) {
    binaryExponent = -1074;
  } else {
    mantissa |= uint64_t{1} << 52;
    binaryExponent = biased - 1075;
  }
  if (binaryExponent < 0) {
    int shift = std::min(std::countr_zero(mantissa), -binaryExponent);
    mantissa >>= shift;
    binaryExponent += shift;
  }
  Decimal15 result;
  uint64_t sixteen = 0;
  if (!leadingDigitsFast(mantissa, binaryExponent, sixteen, result.exponent)) {
    DecimalBigInt number(mantissa);
    int decimalShift = 0;
    if (binaryExponent > 0) {
      number.multiplyByPowerOfTwo(binaryExponent);
    } else if (binaryExponent < 0) {
      number.multiplyByPowerOfFive(-binaryExponent);
      decimalShift = binaryExponent;
    }
    result.exponent = number.digitCount() - 1 + decimalShift;
    sixteen = number.leadingDigits(kSignificantDigits + 1);
  }
  result.significand = sixteen / 10;
  if (sixteen % 10 >= 5) ++result.significand;
  if (result.significand == kPowersOfTen[kSignificantDigits]) {
    result.significand = kPowersOfTen[kSignificantDigits - 1];
    ++result.exponent;
  }
  return result;
}

// The digits that a rounded value shows: digits[0] stands at 10^exponent, the
// following ones at falling powers, every position outside them is 0. The
// digits carry no trailing zeros.
struct ShownDigits {
  char digits[kSignificantDigits + 1] = {};
  int count = 0;
  int64_t exponent = 0;

  char at(int64_t index) const { return index >= 0 && index < count ? digits[index] : '0'; }
  char atPower(int64_t power) const { return at(exponent - power); }

  void assign(uint64_t value, int width) {
    count = width;
    for (int i = width - 1; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    while (count > 0 && digits[count - 1] == '0') --count;
  }
};

// Rounds the 15-digit value to `kept` digits (kept may be 0 or negative, when
// the value lies below the last shown position).
ShownDigits roundToKeptDigits(const Decimal15& value, int64_t kept) {
  ShownDigits shown;
  shown.exponent = value.exponent;
  if (kept >= kSignificantDigits) {
    shown.assign(value.significand, kSignificantDigits);
  } else if (kept >= 0) {
    int drop = kSignificantDigits - static_cast<int>(kept);
    uint64_t quotient = value.significand / kPowersOfTen[drop];
    uint64_t remainder = value.significand % kPowersOfTen[drop];
    if (remainder >= 5 * kPowersOfTen[drop - 1]) ++quotient;
    if (quotient == kPowersOfTen[kept]) {
      ++shown.exponent;
      shown.assign(1, 1);
    } else if (kept > 0) {
      shown.assign(quotient, static_cast<int>(kept));
    }
  }
  return shown;
}

// Writes into the caller's buffer up to its limit and counts every character.
class BoundedWriter {
 public:
  BoundedWriter(WCHAR* out, int64_t limit) : m_out(out), m_limit(limit) {}

  void put(char c) {
    if (m_length < m_limit) m_out[m_length] = static_cast<WCHAR>(c);
    ++m_length;
  }
  void put(const char* text) {
    for (; *text != 0; ++text) put(*text);
  }
  // Writes count characters, the i-th being character(i); only the ones that
  // fit are computed.
  template <typename Character>
  void putRun(int64_t count, Character character) {
    int64_t fits = std::clamp<int64_t>(m_limit - m_length, 0, count);
    for (int64_t i = 0; i < fits; ++i) m_out[m_length + i] = static_cast<WCHAR>(character(i));
    m_length += count;
  }
  int32_t finish() {
    m_out[std::min(m_length, m_limit)] = 0;
    return static_cast<int32_t>(std::min<int64_t>(m_length, std::numeric_limits<int32_t>::max()));
  }

 private:
  WCHAR* m_out;
  int64_t m_limit;
  int64_t m_length = 0;
};

void writeFixed(BoundedWriter& writer, const ShownDigits& shown, int64_t decimals, bool trim) {
  int64_t integerDigits = shown.exponent >= 0 ? shown.exponent + 1 : 1;
  writer.putRun(integerDigits, [&](int64_t i) { return shown.atPower(integerDigits - 1 - i); });
  int64_t fraction = decimals;
  if (trim) {
    int64_t lastPower = shown.count > 0 ? shown.exponent - (shown.count - 1) : 0;
    fraction = lastPower < 0 ? std::min(decimals, -lastPower) : 0;
  }
  if (fraction > 0) {
    writer.put('.');
    writer.putRun(fraction, [&](int64_t i) { return shown.atPower(-1 - i); });
  }
}

void writeExponent(BoundedWriter& writer, const ShownDigits& shown, int64_t decimals, bool trim, int32_t flags) {
  writer.put(shown.at(0));
  int64_t fraction = trim ? std::min<int64_t>(decimals, std::max(shown.count - 1, 0)) : decimals;
  if (fraction > 0) {
    writer.put('.');
    writer.putRun(fraction, [&](int64_t i) { return shown.at(1 + i); });
  }
  writer.put((flags & kExponentUpperCase) != 0 ? 'E' : 'e');
  int64_t exponent = shown.count > 0 ? shown.exponent : 0;
  if (exponent < 0) {
    writer.put('-');
    exponent = -exponent;
  } else if ((flags & kExponentNoPlus) == 0) {
    writer.put('+');
  }
  if (exponent >= 100) {
    writer.put(static_cast<char>('0' + exponent / 100));
    writer.put(static_cast<char>('0' + exponent / 10 % 10));
  } else {
    if ((flags & kExponentThreeDigits) == kExponentThreeDigits) writer.put('0');
    if (exponent >= 10 || (flags & kExponentTwoDigits) != 0) writer.put(static_cast<char>('0' + exponent / 10));
  }
  writer.put(static_cast<char>('0' + exponent % 10));
}

const char* nonFiniteText(uint64_t bits) {
  if ((bits & ((uint64_t{1} << 52) - 1)) == 0) return "1.#INF";
  return (bits & (uint64_t{1} << 51)) != 0 ? "1.#QNAN" : "1.#SNAN";
}

HRESULT exportConversion(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                         INT* length, Notation notation) {
  int32_t result = NumberToText(value, precision, out, capacity, forceSign != 0 ? Sign::Forced : Sign::NegativeOnly,
                                notation, trim != 0 ? Trim::TrailingZeros : Trim::Keep, flags);
  if (length != nullptr) *length = result;
  return result >= 0 ? S_OK : E_FAIL;
}

}  // namespace

int32_t NumberToText(double value, int32_t precision, WCHAR* out, int32_t capacity, Sign sign, Notation notation,
                     Trim trim, int32_t flags) {
  if (out == nullptr || capacity <= 0) return -1;
  uint64_t bits = std::bit_cast<uint64_t>(value);
  bool finite = std::isfinite(value);
  if (finite && capacity == 1) {
    out[0] = 0;
    return 0;
  }
  BoundedWriter writer(out, capacity - 1);
  // -0.0 counts as positive.
  if ((bits >> 63) != 0 && value != 0.0) {
    writer.put('-');
  } else if (sign == Sign::Forced) {
    writer.put('+');
  }
  if (!finite) {
    writer.put(nonFiniteText(bits));
    writer.finish();
    return -1;
  }

  Decimal15 decimal;
  if (value != 0.0) decimal = roundToSignificantDigits(std::fabs(value));
  int64_t decimals = precision;
  bool trimZeros = trim == Trim::TrailingZeros;
  if (notation == Notation::General) {
    if (decimals < 0) decimals = 6;
    if (decimal.exponent < -4 || decimal.exponent >= decimals) {
      notation = Notation::Exponent;
      decimals = std::max<int64_t>(decimals - 1, 0);
    } else {
      notation = Notation::Fixed;
      decimals -= decimal.exponent + 1;
    }
    trimZeros = true;
  } else if (decimals < 0) {
    decimals = 0;
  }

  ShownDigits shown;
  if (value != 0.0) {
    int64_t kept = decimals + 1 + (notation == Notation::Fixed ? decimal.exponent : 0);
    shown = roundToKeptDigits(decimal, kept);
  }
  if (shown.count == 0) shown.exponent = 0;
  if (notation == Notation::Fixed) {
    writeFixed(writer, shown, decimals, trimZeros);
  } else {
    writeExponent(writer, shown, decimals, trimZeros, flags);
  }
  return writer.finish();
}

std::u16string NumberToText(double value, int32_t precision, Sign sign, Notation notation, Trim trim, int32_t flags) {
  WCHAR buffer[64];
  int32_t length = NumberToText(value, precision, buffer, 64, sign, notation, trim, flags);
  if (length < 0) return std::u16string(buffer);
  if (length < 64) return std::u16string(buffer, static_cast<size_t>(length));
  std::u16string text(static_cast<size_t>(length), u'\0');
  NumberToText(value, precision, text.data(), length + 1, sign, notation, trim, flags);
  return text;
}

void AppendDecimal(std::u16string& out, uint64_t value) {
  char16_t digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

}  // namespace qjv

QZ_EXPORT HRESULT _ftot(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length) {
  return qjv::exportConversion(value, precision, out, capacity, forceSign, trim, flags, length,
                               qjv::Notation::Fixed);
}

QZ_EXPORT HRESULT _ftoe(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length) {
  return qjv::exportConversion(value, precision, out, capacity, forceSign, trim, flags, length,
                               qjv::Notation::Exponent);
}

QZ_EXPORT HRESULT _ftog(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length) {
  return qjv::exportConversion(value, precision, out, capacity, forceSign, trim, flags, length,
                               qjv::Notation::General);
}
