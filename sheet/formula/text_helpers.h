#pragma once

// Small text services of the compiler: the error literals, trimming, the
// undoubling of apostrophes, column letters and the check of a number's
// thousands separators.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace nyxformula {

// The literal of an error code 1 to 7 ("#NULL!" ... "#N/A"); false and text
// unchanged for any other code.
bool ErrorCodeToText(DWORD code, std::u16string& text);
// The code of an error literal in any letter case; false and code unchanged
// when the text is no literal.
bool ErrorTextToCode(std::u16string_view text, DWORD& code);
// Removes every leading and trailing U+0020 in place; tabs, U+3000 and the
// other blanks stay.
void TrimBlanks(std::u16string& text);
// Turns each doubled apostrophe into one, in one left-to-right pass: "It''s"
// gives "It's" and four apostrophes give two.
void UndoubleApostrophes(std::u16string& text);
// Column letters (A-Z in either case) as a 0-based column; -2 for "".
int32_t ColumnLettersToIndex(std::u16string_view letters);
// True when the commas of a number text stand where thousands separators may:
// none after the point, multiples of three characters between two, at least
// three after the last.
bool IsGroupedNumberText(std::u16string_view text);

}  // namespace nyxformula
