#pragma once

// Applying compiled number formats to plain values, and writing formats back
// as text. The exported entry points read VARIANTs and hand out BSTRs; they
// turn both into the plain forms below and call these functions.
//
// Formatting rewrites the chosen section's scratch fields, so one compiled
// format is used for formatting by one thread at a time.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/number_format_model.h"

namespace qjv {

// The value being formatted. Unsigned values carry their number too; they
// take the integer path in Number and General sections. Referenced text is
// the by-reference string that only Text sections accept.
enum class ValueKind : uint8_t { Empty, Number, Unsigned, Text, ReferencedText };

struct FormatInput {
  ValueKind kind = ValueKind::Empty;
  double number = 0;
  uint32_t unsignedValue = 0;
  std::u16string_view text;

  bool hasNumber() const { return kind == ValueKind::Number || kind == ValueKind::Unsigned; }

  static FormatInput fromNumber(double value) { return {ValueKind::Number, value, 0, {}}; }
  static FormatInput fromUnsigned(uint32_t value) { return {ValueKind::Unsigned, static_cast<double>(value), value, {}}; }
  static FormatInput fromText(std::u16string_view text) { return {ValueKind::Text, 0, 0, text}; }
  static FormatInput fromReferencedText(std::u16string_view text) { return {ValueKind::ReferencedText, 0, 0, text}; }
};

// A formatted text; isNull tells a null text (handed out as a null BSTR)
// from an empty one.
struct FormattedText {
  std::u16string text;
  bool isNull = false;
};

// Formats value with format. E_INVALIDARG for a null format; S_OK without
// work when both outs are null; E_FAIL for a value that has neither a number
// nor a text the section can show; E_INVALIDARG for dates out of range. The
// info is written also after a failure.
HRESULT FormatNumber(NumberFormat* format, const FormatInput& value, FormattedText* text, SectionInfo* info);

// The spreadsheet's form: a lone General code is fitted into width characters
// (the info's type becomes GeneralFitted); width -1 is FormatNumber.
HRESULT FormatNumberFitted(NumberFormat* format, const FormatInput& value, FormattedText* text, SectionInfo* info,
                           int32_t width);

// Format dialects: they differ only in the General keyword.
enum class Dialect : int32_t { Excel = 0, Word = 1, Own = 3 };

// The code text of a compiled format (a null format gives an empty text).
std::u16string WriteNumberFormat(const NumberFormat* format, Dialect dialect);

}  // namespace qjv
