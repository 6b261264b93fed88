#pragma once

// Whole numbers in the eight numeral styles of the date and integer
// formatters: Arabic, Chinese and Chinese financial numerals, full-width
// digits, Roman numerals and letters in both cases. These styles are a table
// of their own, apart from the DBNum numbering systems of number formats.

#include <cstdint>
#include <string>

#include "platform/base/types.h"

namespace qjv {

constexpr int32_t kNumeralStyleCount = 8;

// Any index outside 0..7 means style 0.
int32_t NormalizeNumeralStyle(int32_t style);

// Styles 0 to 3, 6 and 7 have digits and can write a value place by place.
bool NumeralStyleHasDigits(int32_t style);

// Styles 1, 2 (Chinese) and 4, 5 (Roman) have words.
bool NumeralStyleHasWords(int32_t style);

// Place by place in the style's radix, most significant first; styles with a
// zero digit pad to width in front and write nothing for 0 with width 0.
// Letter styles count without a zero (1 A, 26 Z, 27 AA) and refuse 0. Styles
// without digits refuse every value. Appends nothing on refusal.
bool AppendPositional(std::u16string& out, uint64_t value, int32_t width, int32_t style);

// Chinese numerals with units in styles 1 and 2 (1005 一千〇五, 10015
// 一万〇十五; beyond 亿 the count of 亿 is itself a numeral); Roman numerals
// 1..65535 in styles 4 and 5. Other styles refuse.
bool AppendWords(std::u16string& out, uint64_t value, int32_t style);

}  // namespace qjv
