#pragma once

// The module's own entry into the double-to-text conversion behind _ftot,
// _ftoe and _ftog. The number engine calls it directly for every digit string
// it shows; see include/foundation/number_text.h for the meaning of the
// arguments.

#include <cstdint>
#include <string>

#include "platform/base/types.h"

namespace qjv {

enum class Notation : int32_t { Exponent = 0, Fixed = 1, General = 2 };

enum class Sign : uint8_t { NegativeOnly, Forced };
enum class Trim : uint8_t { Keep, TrailingZeros };

// Exponent flags.
constexpr int32_t kExponentUpperCase = 1;
constexpr int32_t kExponentTwoDigits = 4;
constexpr int32_t kExponentThreeDigits = 6;
constexpr int32_t kExponentNoPlus = 8;

// Writes the text into out (always terminated when capacity > 0) and returns
// the length of the complete text, or -1 for infinities, NaNs, a null out and
// a capacity of 0 or less. Never allocates.
int32_t NumberToText(double value, int32_t precision, WCHAR* out, int32_t capacity, Sign sign, Notation notation,
                     Trim trim, int32_t flags);

// The same conversion into a string (the complete text, never cut).
std::u16string NumberToText(double value, int32_t precision, Sign sign, Notation notation, Trim trim,
                            int32_t flags = 0);

// Appends the ASCII decimal digits of a whole number.
void AppendDecimal(std::u16string& out, uint64_t value);

}  // namespace qjv
