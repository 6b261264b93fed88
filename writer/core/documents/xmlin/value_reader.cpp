// Values read back: each of the writer's value writers has its reverse here;
// writers over enumerations and identifiers are reversed by asking the
// writer itself which value gives the text.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "formats/xml/value_text.h"
#include "formats/xml/value_writers.h"
#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "writer/core/documents/xmlin/xml_reader.h"

namespace {

bool parseLong(std::string_view text, LONG* value) {
  if (text.empty()) return false;
  long long parsed = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<LONG>(parsed);
  return true;
}

bool parseDouble(std::string_view text, double* value) {
  if (text.empty()) return false;
  auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(*value);
}

void setLong(VARIANT* value, LONG number) {
  VariantInit(value);
  value->vt = VT_I4;
  value->lVal = number;
}

// A decimal text scaled by factor and rounded to the nearest whole number.
bool scaled(std::string_view text, double factor, VARIANT* value) {
  double number = 0;
  if (!parseDouble(text, &number)) return false;
  const double whole = std::round(number * factor);
  if (whole < INT32_MIN || whole > INT32_MAX) return false;
  setLong(value, static_cast<LONG>(whole));
  return true;
}

bool setText(std::string_view text, VARIANT* value) {
  std::u16string wide = platform::fromUtf8(text);
  VariantInit(value);
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
  return value->bstrVal != nullptr;
}

bool readBoolean(std::string_view text, VARIANT* value) {
  if (text != "true" && text != "false") return false;
  setLong(value, text == "true" ? 1 : 0);
  return true;
}

bool readColour(std::string_view text, VARIANT* value) {
  if (text.size() != 9 || text[0] != '#') return false;
  DWORD word = 0;
  auto result = std::from_chars(text.data() + 1, text.data() + 9, word, 16);
  if (result.ec != std::errc() || result.ptr != text.data() + 9) return false;
  setLong(value, static_cast<LONG>(word));
  return true;
}

// Days from 1899-12-30 (the serial date's day 0) to the civil date.
long long serialDay(long long year, unsigned month, unsigned day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long long fromEpoch = era * 146097 + static_cast<long long>(dayOfEra) - 719468;  // from 1970-01-01
  return fromEpoch + 25569;
}

// "yyyy-mm-ddTHH:MM:SS".
bool readDate(std::string_view text, VARIANT* value) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  LONG parts[6] = {};
  const size_t at[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
  for (int i = 0; i < 6; ++i)
    if (!parseLong(text.substr(at[i][0], at[i][1]), &parts[i])) return false;
  if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] > 23 || parts[4] > 59 ||
      parts[5] > 59)
    return false;
  const double days = static_cast<double>(serialDay(parts[0], static_cast<unsigned>(parts[1]),
                                                    static_cast<unsigned>(parts[2])));
  const double time = (parts[3] * 3600.0 + parts[4] * 60.0 + parts[5]) / 86400.0;
  VariantInit(value);
  value->vt = VT_DATE;
  // Before day 0 the fraction counts away from zero.
  value->date = days < 0 ? days - time : days + time;
  return true;
}

bool readStyleId(std::string_view text, VARIANT* value) {
  if (text == "user") {
    setLong(value, 4094);
    return true;
  }
  for (LONG i = 0; i < 91; ++i) {
    if (text == kBuiltinStyleNames[i]) {
      setLong(value, i);
      return true;
    }
  }
  LONG id = 0;
  if (text.substr(0, 3) != "sti" || !parseLong(text.substr(3), &id)) return false;
  setLong(value, id);
  return true;
}

// Writers whose text is a plain function of a 32-bit value: the value that
// gives the text with S_OK. Identifiers are tried by their number first,
// then a range of small values covers the enumerations.
std::mutex g_probeMutex;
// Misses are kept too, so that a text no value gives is not probed again.
std::map<std::pair<ValueWriter, std::string>, std::optional<LONG>>& probeCache() {
  static std::map<std::pair<ValueWriter, std::string>, std::optional<LONG>> cache;
  return cache;
}

bool writes(ValueWriter writer, LONG candidate, std::string_view text, ValueText* out) {
  VARIANT value;
  setLong(&value, candidate);
  out->clear();
  return writer(nullptr, &value, out) == S_OK && out->view() == text;
}

bool probe(ValueWriter writer, std::string_view text, VARIANT* value) {
  std::lock_guard lock(g_probeMutex);
  auto key = std::make_pair(writer, std::string(text));
  auto found = probeCache().find(key);
  if (found != probeCache().end()) {
    if (!found->second) return false;
    setLong(value, *found->second);
    return true;
  }
  ValueText out;
  bool hit = false;
  LONG result = 0;
  size_t digits = 0;
  while (digits < text.size() && std::isalpha(static_cast<unsigned char>(text[digits]))) ++digits;
  LONG number = 0;
  if (text == "none" && writes(writer, -1, text, &out)) {
    hit = true;
    result = -1;
  } else if (digits < text.size() && parseLong(text.substr(digits), &number) && writes(writer, number, text, &out)) {
    hit = true;
    result = number;
  } else {
    for (LONG candidate = -16; candidate <= 4096 && !hit; ++candidate) {
      if (writes(writer, candidate, text, &out)) {
        hit = true;
        result = candidate;
      }
    }
  }
  // A document full of distinct unknown texts does not grow the cache
  // without bound.
  if (probeCache().size() >= 4096) probeCache().clear();
  probeCache().emplace(std::move(key), hit ? std::optional<LONG>(result) : std::nullopt);
  if (!hit) return false;
  setLong(value, result);
  return true;
}

}  // namespace

bool ReadXmlValue(ValueWriter writer, std::string_view text, IQAttrList* list, VARIANT* value) {
  VariantInit(value);
  if (writer == nullptr || writer == &VariantValue) {
    // Untyped: the narrowest reading that writes the same text.
    LONG number = 0;
    double real = 0;
    if (parseLong(text, &number)) {
      setLong(value, number);
      return true;
    }
    if (text == "true" || text == "false") {
      value->vt = VT_BOOL;
      value->boolVal = text == "true" ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    }
    if (readDate(text, value)) return true;
    if (text.find('.') != std::string_view::npos && parseDouble(text, &real)) {
      value->vt = VT_R8;
      value->dblVal = real;
      return true;
    }
    return setText(text, value);
  }
  if (writer == &IntegerValue) {
    LONG number = 0;
    if (!parseLong(text, &number)) return false;
    setLong(value, number);
    return true;
  }
  if (writer == &NumberValue) {
    double real = 0;
    if (!parseDouble(text, &real)) return false;
    value->vt = VT_R8;
    value->dblVal = real;
    return true;
  }
  if (writer == &BooleanValue || writer == &ToggleValue) return readBoolean(text, value);
  if (writer == &TextValue) return setText(text, value);
  if (writer == &DateTimeValue) return readDate(text, value);
  if (writer == &ColourValue) return readColour(text, value);
  if (writer == &Fixed16Value) return scaled(text, 65536.0, value);
  if (writer == &HundredthsValue) return scaled(text, 100.0, value);
  if (writer == &FontSizeValue) return scaled(text, 20.0, value);
  if (writer == &StyleIdValue) return readStyleId(text, value);
  if (writer == &EmptyValue) {
    if (!text.empty()) return false;
    setLong(value, 0);
    return true;
  }
  if (writer == &LineSpacingAmountValue) {
    VARIANT* rule = nullptr;
    const bool multiple = list != nullptr && list->Find(kAttributeLineSpacingRule, &rule) >= 0 && rule != nullptr &&
                          rule->vt == VT_I4 && rule->lVal == kLineSpacingMultiple;
    if (multiple) return scaled(text, 100.0, value);
    LONG number = 0;
    if (!parseLong(text, &number)) return false;
    setLong(value, number);
    return true;
  }
  // Values carried by pointers (point, segment and stop lists, font
  // signatures, PANOSE bytes) have no owner to read them into.
  if (writer == &PointListValue || writer == &SegmentListValue || writer == &GradientStopListValue ||
      writer == &FontSignatureValue || writer == &PanoseValue)
    return false;
  return probe(writer, text, value);
}
