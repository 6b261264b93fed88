#include "sheet/tokens/text_number_parser.h"

#include <locale.h>
#include <stdlib.h>

#include <limits>
#include <string>

namespace nyxalgo {
namespace {

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

locale_t cLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

ParsedInteger parseInteger(const char16_t* text) {
  if (text == nullptr) return {0, 0};
  std::size_t i = 0;
  while (isSpace(text[i])) ++i;
  bool negative = false;
  if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
  std::size_t firstDigit = i;
  // Accumulate the magnitude; past 2^59 it only saturates (far outside the
  // 32-bit range the callers check, and clear of 64-bit overflow).
  constexpr std::uint64_t kCap = std::uint64_t{1} << 59;
  std::uint64_t magnitude = 0;
  while (text[i] >= u'0' && text[i] <= u'9') {
    if (magnitude < kCap) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    ++i;
  }
  if (i == firstDigit) return {0, 0};
  if (magnitude > kCap) magnitude = kCap;
  auto value = static_cast<std::int64_t>(magnitude);
  return {negative ? -value : value, i};
}

ParsedDouble parseDouble(const char16_t* text) {
  if (text == nullptr) return {0.0, 0};
  // Only the decimal form is read: white space, sign, digits, point, digits
  // and an exponent with digits. Hexadecimal, "inf" and "nan" are no numbers.
  std::size_t i = 0;
  while (isSpace(text[i])) ++i;
  const std::size_t start = i;
  if (text[i] == u'+' || text[i] == u'-') ++i;
  std::size_t digits = 0;
  while (text[i] >= u'0' && text[i] <= u'9') ++i, ++digits;
  if (text[i] == u'.') {
    ++i;
    while (text[i] >= u'0' && text[i] <= u'9') ++i, ++digits;
  }
  if (digits == 0) return {0.0, 0};
  if (text[i] == u'e' || text[i] == u'E') {
    std::size_t j = i + 1;
    if (text[j] == u'+' || text[j] == u'-') ++j;
    if (text[j] >= u'0' && text[j] <= u'9') {
      while (text[j] >= u'0' && text[j] <= u'9') ++j;
      i = j;
    }
  }
  std::string narrow(text + start, text + i);
  if (cLocale() == nullptr) return {0.0, 0};
  double value = strtod_l(narrow.c_str(), nullptr, cLocale());
  return {value, i};
}

std::int32_t saturate32(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace nyxalgo
