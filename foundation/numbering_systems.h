#pragma once

// The twenty numbering systems that a number format names with the brackets
// [DBNum0] to [DBNum19]: how a system writes whole numbers (Convert), how it
// replaces the digits of finished text (Substitute, Digit), and how systems 1
// and 2 write a decimal digit string as Chinese numerals (Chinese).
//
// The table is constant data; every operation is free of shared state.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace qjv {

constexpr int32_t kNumberingSystemCount = 20;

enum class NumberingKind : uint8_t {
  None,        // systems 8, 9 and 10: no characters of their own
  Positional,  // base = count
  Chinese,     // Chinese numerals with units
  Roman,
  Letters,     // bijective base 26
  Symbols,     // values 1 to count take chars[value - 1]
};

struct NumberingSystem {
  const char16_t* chars;  // chars[0] .. chars[count - 1]
  int32_t count;
  NumberingKind kind;
  bool upperCase;  // Roman numerals only
};

// Systems 1 and 2: indices of the unit and word characters after the digits.
constexpr int kChineseTen = 10;
constexpr int kChineseHundred = 11;
constexpr int kChineseThousand = 12;
constexpr int kChineseTenThousand = 13;
constexpr int kChineseHundredMillion = 14;
constexpr int kChineseTrillion = 15;
constexpr int kChinesePlus = 16;
constexpr int kChineseMinus = 17;
constexpr int kChinesePoint = 18;

// index must lie in 0..19.
const NumberingSystem& GetNumberingSystem(int32_t index);

// "DBNum0" to "DBNum19", any case, no leading zeros: the index; else -1.
int32_t FindNumberingSystem(std::u16string_view name);

// The name written back for an index 0..19 ("DBNum7").
std::u16string NumberingSystemName(int32_t index);

namespace numbering {

// Appends value written in the system; E_INVALIDARG for an index outside 0..19.
HRESULT Convert(int32_t system, uint32_t value, std::u16string& out);

// chars[d] for an ASCII digit d; any other character, and every character in
// systems without characters, unchanged.
WCHAR Substitute(WCHAR character, int32_t system);

// chars[d] (d = 10 is ten in systems 1 and 2); the ASCII digit for 0..9 in
// systems without characters; 0 for anything else.
WCHAR Digit(int32_t system, int32_t digit);

// Systems 1 and 2: rewrites a decimal digit string (optional leading '+' or
// '-', optional '.', at index pointPosition or -1 when absent) as Chinese
// numerals. Other systems leave the text alone.
void Chinese(std::u16string& text, int32_t pointPosition, int32_t system);

}  // namespace numbering
}  // namespace qjv
