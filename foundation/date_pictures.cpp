// The date-code formatter, the word processor's date pictures and the integer
// formatters.
//
// A date code is a zero-terminated sequence of units. A unit other than '%'
// stands for itself; '%' is followed by a code unit whose bits 0-6 are the
// code letter, bit 7 says that a run of n plain units follows it, and bits
// 8-15 are the count n. A picture such as yyyy'年'M'月'd'日' compiles into such
// a code; quoted text longer than the 8-bit count becomes several runs.

#include <string>
#include <string_view>

#include "foundation/int_numerals.h"
#include "foundation/ole_dates.h"
#include "foundation/text_result.h"

namespace qjv {
namespace {

constexpr char16_t kCodeIntro = u'%';
constexpr uint16_t kRunFollows = 0x80;
constexpr int kMaxRun = 255;
constexpr int kElapsed = 127;

constexpr const char16_t* kMonthNames[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                             u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr const char16_t* kWeekdayNames[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                              u"Thursday", u"Friday", u"Saturday"};
constexpr char16_t kChineseWeekdays[] = u"日一二三四五六";

void appendPrefix(std::u16string& out, const char16_t* name, size_t length) {
  out.append(std::u16string_view(name).substr(0, length));
}

// A field number in the current style: words for the styles with words,
// otherwise place by place with at least width digits. A refusal leaves the
// field empty.
void appendNumber(std::u16string& out, uint64_t value, int32_t width, int32_t style) {
  if (NumeralStyleHasWords(style)) {
    AppendWords(out, value, style);
  } else {
    AppendPositional(out, value, width, style);
  }
}

void appendMark(std::u16string& out, int hour, int count) {
  static constexpr const char16_t* kMarks[6][2] = {{u"AM", u"PM"},     {u"上午", u"下午"}, {u"上午", u"下午"},
                                                   {u"am", u"pm"},     {u"A", u"P"},       {u"a", u"p"}};
  out += kMarks[count < 6 ? count : 0][hour >= 12 ? 1 : 0];
}

// Writes one field code; fields come from a successful split of date.
void appendField(std::u16string& out, char16_t letter, int count, const CalendarFields& fields, DATE date,
                 int32_t style) {
  // Whole days of the date rounded to the second, as the fields are.
  double rounded = date > 0 ? date + 1.0 / 172800.0 : date - 1.0 / 172800.0;
  double wholeDays = static_cast<double>(static_cast<int64_t>(rounded < 0 ? -rounded : rounded));
  int32_t timeWidth = count > 1 ? 2 : 1;
  switch (letter) {
    case u'y':
      if (NumeralStyleHasDigits(style)) {
        if (count >= 3) {
          AppendPositional(out, static_cast<uint32_t>(fields.year), 4, style);
        } else {
          AppendPositional(out, static_cast<uint32_t>(fields.year % 100), 2, style);
        }
      } else {
        AppendWords(out, static_cast<uint32_t>(count >= 3 ? fields.year : fields.year % 100), style);
      }
      break;
    case u'M':
      if (count <= 2) {
        appendNumber(out, static_cast<uint32_t>(fields.month), count, style);
      } else {
        appendPrefix(out, kMonthNames[fields.month - 1], count == 4 ? std::u16string_view::npos : 3);
      }
      break;
    case u'd':
      if (count <= 2) {
        appendNumber(out, static_cast<uint32_t>(fields.day), count, style);
      } else if (count <= 4) {
        appendPrefix(out, kWeekdayNames[fields.weekday], count == 4 ? std::u16string_view::npos : 3);
      }
      break;
    case u'H':
    case u'h': {
      if (count == kElapsed) {
        appendNumber(out, static_cast<uint64_t>(fields.hour + 24 * wholeDays), 1, style);
        break;
      }
      int hour = fields.hour;
      if (letter == u'h' && hour > 12) hour -= 12;
      appendNumber(out, static_cast<uint32_t>(hour), timeWidth, style);
      break;
    }
    case u'm':
      if (count == kElapsed) {
        double hours = fields.hour + 24 * wholeDays;
        appendNumber(out, static_cast<uint64_t>(fields.minute + 60 * hours), 1, style);
      } else {
        appendNumber(out, static_cast<uint32_t>(fields.minute), timeWidth, style);
      }
      break;
    case u's':
      if (count == kElapsed) {
        double total = fields.second + 60.0 * fields.minute + 3600.0 * fields.hour + 86400.0 * wholeDays;
        appendNumber(out, static_cast<uint64_t>(total), 1, style);
      } else {
        appendNumber(out, static_cast<uint32_t>(fields.second), timeWidth, style);
      }
      break;
    case u'p':
      appendMark(out, fields.hour, count);
      break;
    case u'w':
      if (count >= 3) {
        out += u"星期";
      } else if (count == 2) {
        out += u'周';
      }
      if (count >= 1) out += kChineseWeekdays[fields.weekday];
      break;
    default:
      break;
  }
}

// ---- The picture compiler ---------------------------------------------------

class CodeWriter {
 public:
  void plain(char16_t c) {
    if (c == kCodeIntro) {
      code(u'%', 0);
    } else {
      m_code += c;
    }
  }
  void code(char16_t letter, int count) {
    m_code += kCodeIntro;
    m_code += static_cast<char16_t>(letter | (count << 8));
  }
  // A field in Chinese numerals (style 1), then back to style 0.
  void chineseCode(char16_t letter, int count) {
    code(u'N', 1);
    code(letter, count);
    code(u'N', 0);
  }
  // Quoted text as runs of at most 255 units: the count field has 8 bits.
  void quoted(std::u16string_view text) {
    while (!text.empty()) {
      size_t length = text.size() < static_cast<size_t>(kMaxRun) ? text.size() : static_cast<size_t>(kMaxRun);
      m_code += kCodeIntro;
      m_code += static_cast<char16_t>(u'"' | kRunFollows | (length << 8));
      m_code.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  const std::u16string& text() const { return m_code; }

 private:
  std::u16string m_code;
};

size_t sameRun(std::u16string_view picture, size_t at, size_t maximum) {
  size_t length = 1;
  while (length < maximum && at + length < picture.size() && picture[at + length] == picture[at]) ++length;
  return length;
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool startsWithNoCase(std::u16string_view text, size_t at, std::u16string_view lowerPrefix) {
  if (text.size() - at < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (asciiLower(text[at + i]) != lowerPrefix[i]) return false;
  }
  return true;
}

std::u16string compilePicture(std::u16string_view picture) {
  CodeWriter writer;
  size_t i = 0;
  while (i < picture.size()) {
    char16_t c = picture[i];
    switch (c) {
      case u'y':
      case u'Y':
      case u'd':
      case u'D':
      case u'M': {
        size_t length = sameRun(picture, i, 4);
        char16_t letter = c == u'M' ? u'M' : asciiLower(c);
        writer.code(letter, static_cast<int>(length));
        i += length;
        continue;
      }
      case u'H':
      case u'h':
      case u'm':
      case u's':
      case u'S': {
        size_t length = sameRun(picture, i, 2);
        writer.code(c == u'S' ? u's' : c, static_cast<int>(length));
        i += length;
        continue;
      }
      case u'e':
        writer.code(u'y', 4);
        i += sameRun(picture, i, 4);
        continue;
      case u'E':
        writer.chineseCode(u'y', 4);
        i += sameRun(picture, i, 4);
        continue;
      case u'O':
        writer.chineseCode(u'M', 1);
        break;
      case u'W':
        writer.code(u'w', 1);
        break;
      case u'a':
      case u'A':
        if (startsWithNoCase(picture, i, u"am/pm")) {
          writer.code(u'p', 0);
          i += 5;
          continue;
        }
        if (startsWithNoCase(picture, i, u"a/p")) {
          writer.code(u'p', 0);
          i += 3;
          continue;
        }
        if (startsWithNoCase(picture, i, u"ampm")) {
          writer.code(u'p', 1);
          i += 4;
          continue;
        }
        if (c == u'A') writer.chineseCode(u'd', 1);
        break;
      case u'\'': {
        size_t close = picture.find(u'\'', i + 1);
        if (close == std::u16string_view::npos) return writer.text();
        writer.quoted(picture.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      case u'\\':
        if (i + 1 < picture.size()) writer.plain(picture[i + 1]);
        i += 2;
        continue;
      default:
        writer.plain(c);
        break;
    }
    ++i;
  }
  return writer.text();
}

// Formats date by a date code into out; empty when the date is out of range.
void formatDateCode(DATE date, const WCHAR* code, int32_t numeralStyle, std::u16string& out) {
  CalendarFields fields{};
  if (code == nullptr || _XTmFromDate(date, &fields) != S_OK) return;
  int32_t style = NormalizeNumeralStyle(numeralStyle);
  for (const WCHAR* p = code; *p != 0;) {
    if (*p != kCodeIntro) {
      out += *p++;
      continue;
    }
    WCHAR unit = p[1];
    if (unit == 0) break;
    p += 2;
    char16_t letter = static_cast<char16_t>(unit & 0x7F);
    int count = unit >> 8;
    bool run = (unit & kRunFollows) != 0;
    if (letter == u'&') break;
    if (letter == u'"' && run) {
      for (int copied = 0; copied < count && *p != 0; ++copied) out += *p++;
      continue;
    }
    if (letter == u'%') {
      out += u'%';
    } else if (letter == u'N') {
      style = NormalizeNumeralStyle(count);
    } else {
      appendField(out, letter, count, fields, date, style);
    }
    // A run after any other code is not read.
    if (run) {
      for (int skipped = 0; skipped < count && *p != 0; ++skipped) ++p;
    }
  }
}

}  // namespace
}  // namespace qjv

HRESULT _XFormatDateTime(DATE date, const WCHAR* code, INT numeralStyle, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  try {
    std::u16string text;
    qjv::formatDateCode(date, code, numeralStyle, text);
    qjv::StoreText(text, out);
  } catch (...) {
    *out = nullptr;
  }
  return S_OK;
}

HRESULT _XWordNF_FormatDateTime(DATE date, const WCHAR* picture, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  try {
    std::u16string code = qjv::compilePicture(picture != nullptr ? std::u16string_view(picture) : std::u16string_view());
    std::u16string text;
    qjv::formatDateCode(date, code.c_str(), 0, text);
    qjv::StoreText(text, out);
  } catch (...) {
    *out = nullptr;
  }
  return S_OK;
}

namespace {

enum class IntegerForm { DigitByDigit, Numerals };

HRESULT formatInt(UINT value, INT width, INT style, BSTR* out, IntegerForm form) {
  if (out == nullptr) return E_INVALIDARG;
  try {
    style = qjv::NormalizeNumeralStyle(style);
    std::u16string text;
    bool written;
    bool roman = !qjv::NumeralStyleHasDigits(style);
    if (roman || (form == IntegerForm::Numerals && qjv::NumeralStyleHasWords(style))) {
      written = qjv::AppendWords(text, value, style);
    } else {
      written = qjv::AppendPositional(text, value, width, style);
    }
    HRESULT stored = qjv::StoreText(text, out);
    if (FAILED(stored)) return stored;
    return written ? S_OK : E_FAIL;
  } catch (...) {
    *out = nullptr;
    return E_OUTOFMEMORY;
  }
}

}  // namespace

HRESULT _XFormatInt(UINT value, INT width, INT numeralStyle, BSTR* out) {
  return formatInt(value, width, numeralStyle, out, IntegerForm::DigitByDigit);
}

HRESULT _XFormatIntGen(UINT value, INT width, INT numeralStyle, BSTR* out) {
  return formatInt(value, width, numeralStyle, out, IntegerForm::Numerals);
}
