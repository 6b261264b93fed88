#pragma once

// Parsing numbers at the start of UTF-16 text, as the C library's wcstol
// (base 10) and wcstod do in the "C" locale, decimal forms only (no
// hexadecimal, "inf" or "nan"): leading white space, an
// optional sign, then the number; trailing characters are left. Integers are
// read into 64 bits and saturate there, so callers check their own range.

#include <cstddef>
#include <cstdint>

namespace nyxalgo {

// The value and the number of units consumed (0 when no digit was read).
struct ParsedInteger {
  std::int64_t value;
  std::size_t consumed;
};
ParsedInteger parseInteger(const char16_t* text);

struct ParsedDouble {
  double value;
  std::size_t consumed;
};
ParsedDouble parseDouble(const char16_t* text);

// Saturates a 64-bit integer into the 32-bit range.
std::int32_t saturate32(std::int64_t value);

}  // namespace nyxalgo
