#pragma once

// Conversions of argument tokens to numbers, booleans and text, and the text
// comparisons (wildcards, collation) that the functions share. Each
// conversion reports a status: 0 converted, 1 to 7 an error code, -1 where
// stated; the HRESULT reports only missing arguments and context failures.

#include <string>

#include "sheet/functions/token_access.h"

namespace nyxfuncs {

// Options of TextToNumber.
inline constexpr DWORD kTextPlainNumber = 1;
inline constexpr DWORD kTextRecognised = 2;
inline constexpr DWORD kTextLogicalWords = 4;
inline constexpr DWORD kTextRecognisedNumber = 8;
inline constexpr DWORD kTextFunctionOptions = 11;

// U+FF01..U+FF5E to ASCII and U+3000 to a space.
char16_t FoldFullWidthChar(char16_t c);
std::u16string FoldFullWidth(const char16_t* text);
// Whether text equals word (upper-case ASCII) after folding, a to z ignored.
bool EqualsWordFolded(const char16_t* text, const char16_t* word);
// Reads a decimal number that fills the text up to trailing spaces; false
// when none. An overflow gives an infinity.
bool ReadWholeNumber(const char16_t* text, double* value);

HRESULT TokenToNumber(const ExecToken* token, double* value, int* status);
HRESULT TextToNumber(const ExecToken* text, double* value, DWORD options, INYX_BookCalcContext* context, int* status);
HRESULT ArgumentToNumber(const ExecToken* token, INYX_BookCalcContext* context, double* value, int* status);
HRESULT TokenToBoolean(const ExecToken* token, bool* value, int* status);
// Appends the text of a value: numbers as the token library writes them,
// booleans as TRUE and FALSE, errors by name.
HRESULT ValueToTextGeneral(const ExecToken* token, std::u16string* text, int* status);
const char16_t* ErrorName(DWORD code);

LONG TolerantFloor(double x);
LONG TruncateToInt(double x);

// 0 when the text matches the pattern ("*" any run, "?" one unit, a to z
// without case).
int WildcardMatch(const char16_t* text, const char16_t* pattern);
// As WildcardMatch, with "~*" and "~?" literal before the first star.
int WildcardMatchEscaped(const char16_t* text, const char16_t* pattern);
// Negative, 0 or positive: a to z without case, apostrophes and hyphens
// weighed last, punctuation before digits before letters before the rest,
// characters from U+0100 up in Chinese (pinyin) order.
int CollateText(const char16_t* first, const char16_t* second);

}  // namespace nyxfuncs
