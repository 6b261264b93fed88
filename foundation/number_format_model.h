#pragma once

// The in-memory form of a compiled number format, shared by the compiler and
// by the code that applies formats and writes them back as text.
//
// Invariants of a compiled format:
//  1. sections holds exactly four entries: [0] positive, [1] negative, [2]
//     zero, [3] text values. Entries may share one section, and an entry may
//     be null (an empty section of the code text).
//  2. Every section object is owned exactly once, by `owned`; entries only
//     point into it.
//  3. After compilation nothing changes but the sections' scratch fields,
//     which formatting rewrites on every call.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/number_format.h"

namespace qjv {

enum class TokenKind : int32_t {
  LeadingHash = 0,
  Hash = 1,
  LeadingZero = 2,
  Zero = 3,
  LeadingQuestion = 4,
  Question = 5,
  DecimalPoint = 6,
  Thousands = 7,
  General = 8,
  Truncating = 9,  // X
  Exponent = 10,
  Percent = 11,
  PerMille = 12,
  Slash = 13,
  YearTwoDigits = 14,
  YearFourDigits = 15,
  Month = 16,
  MonthTwoDigits = 17,
  MonthShortName = 18,
  MonthFullName = 19,
  MonthInitial = 20,
  Day = 21,
  DayTwoDigits = 22,
  WeekdayShortName = 23,
  WeekdayFullName = 24,
  ChineseWeekday = 25,
  ChineseWeekdayZhou = 26,
  ChineseWeekdayXingqi = 27,
  Hour24 = 28,
  Hour24TwoDigits = 29,
  Hour12 = 30,
  Hour12TwoDigits = 31,
  Minute = 32,
  MinuteTwoDigits = 33,
  Second = 34,
  SecondTwoDigits = 35,
  ElapsedDays = 36,
  ElapsedHours = 37,
  ElapsedMinutes = 38,
  ElapsedSeconds = 39,
  AmPmUpper = 40,  // AM/PM
  APUpper = 41,    // A/P
  AmPmLower = 42,  // am/pm
  APLower = 43,    // a/p
  ChineseAmPm = 44,
  Plus = 45,
  Minus = 46,
  Literal = 47,
  TextValue = 48,
  AutoMinus = 49,
  FixedDenominator = 50,
  Fill = 51,
  FractionIntegerEnd = 52,
};

// value: the digit position of a placeholder (integer places count down to 1,
// fraction places from -1 down), else 0. text: literal text, the fill
// character, the exponent letter or a fixed denominator's digits. spacing:
// for a literal written "_c" (a space as wide as c), the character c, so that
// the code is written back as it was read; 0 for every other token.
struct FormatToken {
  TokenKind kind = TokenKind::Literal;
  int32_t value = 0;
  std::u16string text;
  char16_t spacing = 0;
};

// One compiled section. The subclasses add what their type needs.
struct FormatSection {
  virtual ~FormatSection() = default;

  SectionType type() const { return static_cast<SectionType>(info.sectionType); }

  std::vector<FormatToken> tokens;
  SectionInfo info;
  int32_t decimals = 0;  // placeholders after the decimal point

  // Scratch rewritten while formatting.
  std::u16string integerDigits;
  std::u16string fractionDigits;
  WCHAR digitBuffer[50] = {};
  int32_t digitCount = 0;
  int32_t exponent = 0;
};

struct ScientificSection : FormatSection {
  int32_t mantissaIntegerDigits = 1;  // at least 1
  int32_t exponentStyle = 0;          // 0 e, 1 e+, 2 E, 3 E+
};

// Fraction modes.
constexpr int32_t kFractionIntegerFixed = 0;
constexpr int32_t kFractionIntegerSearched = 1;
constexpr int32_t kFractionFixed = 2;
constexpr int32_t kFractionSearched = 3;

struct FractionSection : FormatSection {
  int32_t mode = kFractionSearched;
  double fixedDenominator = 0;
  int32_t denominatorDigits = 0;  // at most 6
  int32_t integerPlaceholders = 0;
  std::u16string denominatorText;  // at most 16 characters
};

struct DateTimeSection : FormatSection {
  double value = 0;  // scratch: the value being formatted
};

}  // namespace qjv

struct NumberFormat {
  std::array<qjv::FormatSection*, 4> sections{};
  int32_t sectionCount = 1;  // 1..4, as many as the code text gave
  int32_t referenceCount = 1;
  std::vector<std::unique_ptr<qjv::FormatSection>> owned;
};

namespace qjv {

// Fills a freshly made format from the code text (null or empty for the
// General format). Returns false, leaving the format to be discarded, when the
// text is not a valid format code. Throws std::bad_alloc.
bool CompileNumberFormat(const WCHAR* text, NumberFormat& format);

// The Chinese name of one of the eight named colours ("红色" for 0xFFFF0000);
// empty for any other value.
std::u16string_view ChineseColourName(DWORD colour);

}  // namespace qjv
