// Applying a compiled number format to a value.
//
// Formatting picks the section for the value, splits the number into the
// section's digit strings and runs the section's tokens through one renderer.
// Invariants while a section formats:
//  1. integerDigits holds the integer digits most significant first (or the
//     text value of a Text section, or a whole number already written in the
//     section's numbering system); position j of a placeholder names
//     integerDigits[n - j] with n its length. fractionDigits holds the digits
//     after the point; position -i names fractionDigits[i - 1].
//  2. The digit strings are already rounded to what the section shows, so the
//     renderers only ever cut, never round.
//  3. Nothing but the scratch fields and the fill position of the chosen
//     section changes; the tokens stay as compiled.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "foundation/number_format_engine.h"
#include "foundation/number_text_conversion.h"
#include "foundation/numbering_systems.h"
#include "foundation/ole_dates.h"

namespace qjv {
namespace {

constexpr double kLog10Of2 = 0.30102999566398119523;
constexpr int32_t kMaxDigitsAfterPoint = 17;
constexpr char16_t kNumError[] = u"#NUM!";

constexpr const char16_t* kMonthShort[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr const char16_t* kMonthFull[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                            u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr char16_t kMonthInitial[] = u"JFMAMJJASOND";
constexpr const char16_t* kWeekdayShort[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr const char16_t* kWeekdayFull[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                             u"Thursday", u"Friday", u"Saturday"};
constexpr char16_t kChineseWeekday[] = u"日一二三四五六";

double powerOfTen(int32_t exponent) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exponent >= 0 && exponent <= 22) return kPowers[exponent];
  if (exponent < 0 && exponent >= -22) return 1.0 / kPowers[-exponent];
  return std::pow(10.0, exponent);
}

bool isChineseSystem(int32_t system) { return system == 1 || system == 2; }

// ---- Digit strings --------------------------------------------------------------

// A positive value in exponent form: its significant digits with trailing
// zeros stripped (at least one digit) and its decimal exponent.
struct Mantissa {
  char16_t digits[24];
  int32_t count = 0;
  int32_t exponent = 0;
};

// precision: digits after the point, at most 17; a negative one gives one
// significant digit. Uses the section's 50-character digit buffer.
void splitMantissa(FormatSection& section, double magnitude, int32_t precision, Mantissa& mantissa) {
  WCHAR* buffer = section.digitBuffer;
  int32_t length = NumberToText(magnitude, std::min(precision, kMaxDigitsAfterPoint), buffer,
                                static_cast<int32_t>(std::size(section.digitBuffer)), Sign::Forced, Notation::Exponent,
                                Trim::Keep, 0);
  mantissa.count = 0;
  mantissa.exponent = 0;
  int32_t i = 1;  // past the sign
  for (; i < length && buffer[i] != u'e'; ++i) {
    if (buffer[i] >= u'0' && buffer[i] <= u'9' && mantissa.count < static_cast<int32_t>(std::size(mantissa.digits))) {
      mantissa.digits[mantissa.count++] = buffer[i];
    }
  }
  if (i < length) {
    bool negative = buffer[i + 1] == u'-';
    int32_t exponent = 0;
    for (int32_t j = i + 2; j < length; ++j) exponent = exponent * 10 + (buffer[j] - u'0');
    mantissa.exponent = negative ? -exponent : exponent;
  }
  while (mantissa.count > 1 && mantissa.digits[mantissa.count - 1] == u'0') --mantissa.count;
  if (mantissa.count == 0) mantissa.digits[mantissa.count++] = u'0';
  section.digitCount = mantissa.count;
  section.exponent = mantissa.exponent;
}

// Integer and fraction digits of a plain decimal reading of the mantissa.
void layOutDecimal(FormatSection& section, const Mantissa& mantissa) {
  std::u16string& integer = section.integerDigits;
  std::u16string& fraction = section.fractionDigits;
  integer.clear();
  fraction.clear();
  std::u16string_view digits(mantissa.digits, static_cast<size_t>(mantissa.count));
  if (mantissa.exponent >= 0) {
    size_t integerCount = static_cast<size_t>(mantissa.exponent) + 1;
    if (digits.size() >= integerCount) {
      integer.assign(digits.substr(0, integerCount));
      fraction.assign(digits.substr(integerCount));
    } else {
      integer.assign(digits);
      integer.append(integerCount - digits.size(), u'0');
    }
  } else {
    fraction.assign(static_cast<size_t>(-mantissa.exponent - 1), u'0');
    fraction.append(digits);
  }
}

// Splits a non-negative value into digit strings rounded to `decimals` places.
void prepareDigits(FormatSection& section, double magnitude, int32_t decimals) {
  section.integerDigits.clear();
  section.fractionDigits.clear();
  if (magnitude == 0) return;
  int32_t logarithm = static_cast<int32_t>(std::log2(magnitude) * kLog10Of2);
  int32_t precision;
  if (magnitude >= 1 && (logarithm != 0 || decimals != 0)) {
    precision = logarithm + decimals;
  } else {
    // Too small to show: round half away from zero at the last shown place
    // so that one significant digit lands there.
    double unit = powerOfTen(-decimals);
    if (unit > magnitude) magnitude += unit / 2;
    precision = logarithm + decimals - 1;
  }
  Mantissa mantissa;
  splitMantissa(section, magnitude, precision, mantissa);
  layOutDecimal(section, mantissa);
}

// The plain decimal text of a number (sign, digits, point, fraction) with 18
// significant digits, for Chinese numerals.
std::u16string plainDecimal(FormatSection& section, double value, int32_t& pointPosition) {
  std::u16string text;
  pointPosition = -1;
  if (value == 0) return u"0";
  if (value < 0) text += u'-';
  Mantissa mantissa;
  splitMantissa(section, std::fabs(value), kMaxDigitsAfterPoint, mantissa);
  layOutDecimal(section, mantissa);
  text += section.integerDigits.empty() ? u"0" : section.integerDigits;
  if (!section.fractionDigits.empty()) {
    pointPosition = static_cast<int32_t>(text.size());
    text += u'.';
    text += section.fractionDigits;
  }
  return text;
}

// ---- Fractions ----------------------------------------------------------------------

struct Fraction {
  double numerator = 0;
  double denominator = 1;
};

// The closest fraction to f (0 < f < 1) with fewer than `digits` + 1 digits in
// the denominator, narrowing a lower and an upper bound.
Fraction searchFraction(double f, int32_t digits) {
  if (f == 0) return {0, 1};
  double limit = powerOfTen(digits);
  double bestP = 1;
  double bestQ = 1;
  double error = 1 - f;
  double lower = 0;
  double upper = 1;
  double p = 1;
  double q = 2;
  while (q < limit) {
    double r = p / q;
    if (r == f) {
      bestP = p;
      bestQ = q;
      error = 0;
      break;
    }
    if (r > f) {
      if (r - f < error) {
        bestP = p;
        bestQ = q;
        error = r - f;
        upper = r;
      }
      q += 1;
      while (q < limit) {
        if (p / q >= lower) break;
        p += 1;
        q += 1;
        if (p / q <= upper) break;
        q += 1;
      }
    } else {
      if (f - r < error) {
        bestP = p;
        bestQ = q;
        error = f - r;
        lower = r;
      }
      p += 1;
      q += 1;
      while (q < limit) {
        if (p / q <= upper) break;
        q += 1;
        if (p / q >= lower) break;
        p += 1;
        q += 1;
      }
    }
  }
  if (f < error) return {0, 1};
  uint64_t divisor = std::gcd(static_cast<uint64_t>(bestP), static_cast<uint64_t>(bestQ));
  return {bestP / static_cast<double>(divisor), bestQ / static_cast<double>(divisor)};
}

// ---- Rendering ------------------------------------------------------------------------

bool isPlaceholderKind(TokenKind kind) {
  return kind <= TokenKind::Question || kind == TokenKind::Truncating;
}

bool isQuestionKind(TokenKind kind) { return kind == TokenKind::LeadingQuestion || kind == TokenKind::Question; }

// Runs tokens of one section into an output. Holds what the renderers need
// beyond the section's own scratch.
class Renderer {
 public:
  Renderer(FormatSection& section, std::u16string& out)
      : m_section(section),
        m_out(out),
        m_thousands(section.info.thousands != 0),
        m_system(section.info.numberingSystem),
        m_chinese(isChineseSystem(section.info.numberingSystem)) {}

  void setThousands(bool on) { m_thousands = on; }
  void setNegative(bool negative) { m_negative = negative; }
  void setDate(const CalendarFields* fields, double value) {
    m_fields = fields;
    m_dateValue = value;
  }

  // Renders tokens [begin, end).
  void run(size_t begin, size_t end) {
    const std::vector<FormatToken>& tokens = m_section.tokens;
    end = std::min(end, tokens.size());
    for (size_t i = begin; i < end; ++i) render(tokens[i]);
  }

  // Renders tokens [begin, end) of a fraction's denominator: the spaces of
  // '?' placeholders move behind the last placeholder, so that the digits
  // stand left-aligned.
  void runDenominator(size_t begin, size_t end) {
    const std::vector<FormatToken>& tokens = m_section.tokens;
    end = std::min(end, tokens.size());
    size_t pendingSpaces = 0;
    for (size_t i = begin; i < end; ++i) {
      const FormatToken& token = tokens[i];
      if (!isPlaceholderKind(token.kind)) {
        m_out.append(pendingSpaces, u' ');
        pendingSpaces = 0;
        render(token);
        continue;
      }
      size_t before = m_out.size();
      render(token);
      if (isQuestionKind(token.kind)) {
        while (m_out.size() > before && m_out.back() == u' ') {
          m_out.pop_back();
          ++pendingSpaces;
        }
      }
    }
    m_out.append(pendingSpaces, u' ');
  }

  // Renders tokens [begin, end) for a zero numerator: '?' placeholders and
  // the fixed denominator's digits as spaces, other placeholders and the bar
  // not at all.
  void runBlankFraction(size_t begin, size_t end) {
    const std::vector<FormatToken>& tokens = m_section.tokens;
    end = std::min(end, tokens.size());
    for (size_t i = begin; i < end; ++i) {
      const FormatToken& token = tokens[i];
      if (isQuestionKind(token.kind)) {
        m_out += u' ';
      } else if (token.kind == TokenKind::FixedDenominator) {
        m_out.append(token.text.size(), u' ');
      } else if (!isPlaceholderKind(token.kind) && token.kind != TokenKind::Slash) {
        render(token);
      }
    }
  }

  void render(const FormatToken& token);

 private:
  int32_t integerCount() const { return static_cast<int32_t>(m_section.integerDigits.size()); }
  char16_t digitAt(int32_t position) const { return m_section.integerDigits[integerCount() - position]; }
  bool hasFractionDigit(int32_t position) const {
    return position < 0 && static_cast<size_t>(-position) <= m_section.fractionDigits.size();
  }
  char16_t fractionDigit(int32_t position) const { return m_section.fractionDigits[static_cast<size_t>(-position) - 1]; }

  void separator(int32_t position) {
    if (m_thousands && position >= 4 && (position - 1) % 3 == 0) m_out += u',';
  }
  void digitsFrom(int32_t position) {
    for (int32_t j = integerCount(); j >= position; --j) {
      m_out += digitAt(j);
      separator(j);
    }
  }
  // A leading placeholder at position j <= n writes every digit from n down
  // to j: with their group separators, or as one run.
  void leadingRun(int32_t position) {
    if (m_thousands) {
      digitsFrom(position);
    } else {
      m_out.append(m_section.integerDigits, 0, static_cast<size_t>(integerCount() - position + 1));
    }
  }

  void placeholder(TokenKind kind, int32_t j);
  void character(int32_t digit) { m_out += numbering::Digit(m_system, digit); }
  void twoPlaces(int32_t value, bool leadingZero);
  void elapsed(double secondsPerUnit);

  FormatSection& m_section;
  std::u16string& m_out;
  bool m_thousands;
  int32_t m_system;
  bool m_chinese;
  bool m_negative = false;
  const CalendarFields* m_fields = nullptr;
  double m_dateValue = 0;
};

void Renderer::placeholder(TokenKind kind, int32_t j) {
  int32_t n = integerCount();
  switch (kind) {
    case TokenKind::LeadingHash:
      if (j <= n) leadingRun(j);
      return;
    case TokenKind::Hash:
      if (j >= 1) {
        if (j <= n) {
          m_out += digitAt(j);
          separator(j);
        }
      } else if (hasFractionDigit(j)) {
        m_out += fractionDigit(j);
      }
      return;
    case TokenKind::LeadingZero:
      if (n < j) {
        m_out += u'0';
        separator(j);
      } else {
        leadingRun(j);
      }
      return;
    case TokenKind::Zero:
      if (j >= 1) {
        m_out += j <= n ? digitAt(j) : u'0';
        separator(j);
      } else {
        m_out += hasFractionDigit(j) ? fractionDigit(j) : u'0';
      }
      return;
    case TokenKind::LeadingQuestion:
      if (n < j) {
        m_out += u' ';
      } else {
        leadingRun(j);
      }
      return;
    case TokenKind::Question:
      if (j >= 1) {
        if (j <= n) {
          m_out += digitAt(j);
          separator(j);
        } else {
          m_out += u' ';
        }
      } else {
        m_out += hasFractionDigit(j) ? fractionDigit(j) : u' ';
      }
      return;
    case TokenKind::Truncating:
      if (j >= 1) {
        if (j <= n) m_out += digitAt(j);
      } else if (hasFractionDigit(j)) {
        m_out += fractionDigit(j);
      }
      return;
    default:
      return;
  }
}

// A month, day, hour, minute or second of 0 to 69 in the section's
// characters. Chinese systems write ten as a word (十二, 二十) and leave out a
// units zero, except that a value of 0 still writes its zero.
void Renderer::twoPlaces(int32_t value, bool leadingZero) {
  int32_t tens = value / 10;
  int32_t units = value % 10;
  if (tens == 0 && leadingZero) character(0);
  if (tens >= 2) character(tens);
  if (tens >= 1) {
    if (m_chinese) {
      character(10);
    } else if (tens == 1) {
      character(1);
    }
  }
  if (!(m_chinese && units == 0) || (value == 0 && !leadingZero)) character(units);
}

// Elapsed whole units of the stored value, rounded to the second as the
// calendar fields are.
void Renderer::elapsed(double secondsPerUnit) {
  double seconds = std::floor(std::fabs(m_dateValue) * 86400.0 + 0.5);
  double units = std::floor(seconds / secondsPerUnit);
  std::u16string digits;
  if (units < 1.8e19) {
    AppendDecimal(digits, static_cast<uint64_t>(units));
  } else {
    digits = NumberToText(units, 0, Sign::NegativeOnly, Notation::Fixed, Trim::TrailingZeros);
  }
  if (m_chinese) {
    numbering::Chinese(digits, -1, m_system);
  } else if (m_system != 0) {
    for (char16_t& c : digits) c = numbering::Substitute(c, m_system);
  }
  m_out += digits;
}

void Renderer::render(const FormatToken& token) {
  const CalendarFields* f = m_fields;
  switch (token.kind) {
    case TokenKind::LeadingHash:
    case TokenKind::Hash:
    case TokenKind::LeadingZero:
    case TokenKind::Zero:
    case TokenKind::LeadingQuestion:
    case TokenKind::Question:
    case TokenKind::Truncating:
      placeholder(token.kind, token.value);
      return;
    case TokenKind::DecimalPoint: m_out += u'.'; return;
    case TokenKind::Thousands: m_out += u','; return;
    case TokenKind::Percent: m_out += u'%'; return;
    case TokenKind::PerMille: m_out += u'\u2030'; return;
    case TokenKind::Slash: m_out += u'/'; return;
    case TokenKind::Plus: m_out += u'+'; return;
    case TokenKind::Minus: m_out += u'-'; return;
    case TokenKind::Literal: m_out += token.text; return;
    case TokenKind::TextValue: m_out += m_section.integerDigits; return;
    case TokenKind::AutoMinus:
      if (m_negative) m_out += u'-';
      return;
    case TokenKind::FixedDenominator: m_out += token.text; return;
    case TokenKind::Fill:
      m_section.info.fillPosition = static_cast<int32_t>(m_out.size()) - 1;
      return;
    default:
      break;
  }
  if (f == nullptr) return;  // date and time codes outside a date section
  switch (token.kind) {
    case TokenKind::YearTwoDigits:
      character(f->year % 100 / 10);
      character(f->year % 10);
      return;
    case TokenKind::YearFourDigits:
      character(f->year / 1000 % 10);
      character(f->year / 100 % 10);
      character(f->year / 10 % 10);
      character(f->year % 10);
      return;
    case TokenKind::Month: twoPlaces(f->month, false); return;
    case TokenKind::MonthTwoDigits: twoPlaces(f->month, true); return;
    case TokenKind::MonthShortName: m_out += kMonthShort[f->month - 1]; return;
    case TokenKind::MonthFullName: m_out += kMonthFull[f->month - 1]; return;
    case TokenKind::MonthInitial: m_out += kMonthInitial[f->month - 1]; return;
    case TokenKind::Day: twoPlaces(f->day, false); return;
    case TokenKind::DayTwoDigits: twoPlaces(f->day, true); return;
    case TokenKind::WeekdayShortName: m_out += kWeekdayShort[f->weekday]; return;
    case TokenKind::WeekdayFullName: m_out += kWeekdayFull[f->weekday]; return;
    case TokenKind::ChineseWeekday: m_out += kChineseWeekday[f->weekday]; return;
    case TokenKind::ChineseWeekdayZhou:
      m_out += u'周';
      m_out += kChineseWeekday[f->weekday];
      return;
    case TokenKind::ChineseWeekdayXingqi:
      m_out += u"星期";
      m_out += kChineseWeekday[f->weekday];
      return;
    case TokenKind::Hour24: twoPlaces(f->hour, false); return;
    case TokenKind::Hour24TwoDigits: twoPlaces(f->hour, true); return;
    case TokenKind::Hour12:
    case TokenKind::Hour12TwoDigits: {
      int32_t hour = f->hour % 12 == 0 ? 12 : f->hour % 12;
      twoPlaces(hour, token.kind == TokenKind::Hour12TwoDigits);
      return;
    }
    case TokenKind::Minute: twoPlaces(f->minute, false); return;
    case TokenKind::MinuteTwoDigits: twoPlaces(f->minute, true); return;
    case TokenKind::Second: twoPlaces(f->second, false); return;
    case TokenKind::SecondTwoDigits: twoPlaces(f->second, true); return;
    case TokenKind::ElapsedDays: elapsed(86400); return;
    case TokenKind::ElapsedHours: elapsed(3600); return;
    case TokenKind::ElapsedMinutes: elapsed(60); return;
    case TokenKind::ElapsedSeconds: elapsed(1); return;
    case TokenKind::AmPmUpper: m_out += f->hour < 12 ? u"AM" : u"PM"; return;
    case TokenKind::APUpper: m_out += f->hour < 12 ? u'A' : u'P'; return;
    case TokenKind::AmPmLower: m_out += f->hour < 12 ? u"am" : u"pm"; return;
    case TokenKind::APLower: m_out += f->hour < 12 ? u'a' : u'p'; return;
    case TokenKind::ChineseAmPm: m_out += f->hour < 12 ? u"上午" : u"下午"; return;
    default:
      return;
  }
}

size_t indexOf(const FormatSection& section, TokenKind kind, size_t from = 0) {
  for (size_t i = from; i < section.tokens.size(); ++i) {
    if (section.tokens[i].kind == kind) return i;
  }
  return section.tokens.size();
}

// ---- Sections by type -------------------------------------------------------------------

// Whole numbers in the section's numbering system, carried by the placeholders.
HRESULT formatInteger(FormatSection& section, uint32_t value, std::u16string& out) {
  section.integerDigits.clear();
  section.fractionDigits.clear();
  HRESULT hr = numbering::Convert(section.info.numberingSystem, value, section.integerDigits);
  if (FAILED(hr)) return hr;
  Renderer renderer(section, out);
  size_t begin = !section.tokens.empty() && section.tokens[0].kind == TokenKind::AutoMinus ? 1 : 0;
  renderer.run(begin, section.tokens.size());
  return S_OK;
}

HRESULT formatNumberSection(FormatSection& section, double value, std::u16string& out) {
  if (section.type() == SectionTypePercent) value *= 100;
  if (section.type() == SectionTypePerMille) value *= 1000;
  if (!std::isfinite(value)) {
    out = kNumError;
    return S_OK;
  }
  double magnitude = std::fabs(value);
  prepareDigits(section, magnitude, section.decimals);
  Renderer renderer(section, out);
  renderer.setNegative(value < 0 && powerOfTen(section.decimals) * magnitude >= 0.5);
  renderer.run(0, section.tokens.size());
  int32_t system = section.info.numberingSystem;
  if (system != 0) {
    for (char16_t& c : out) c = numbering::Substitute(c, system);
  }
  return S_OK;
}

HRESULT formatScientific(ScientificSection& section, double value, std::u16string& out) {
  int32_t integerPlaces = section.mantissaIntegerDigits;
  section.integerDigits.clear();
  section.fractionDigits.clear();
  int32_t exponent = 0;
  if (value != 0) {
    Mantissa mantissa;
    splitMantissa(section, std::fabs(value), section.decimals + integerPlaces - 1, mantissa);
    std::u16string_view digits(mantissa.digits, static_cast<size_t>(mantissa.count));
    size_t integerCount = static_cast<size_t>(integerPlaces);
    section.integerDigits.assign(digits.substr(0, std::min(integerCount, digits.size())));
    if (digits.size() < integerCount) section.integerDigits.append(integerCount - digits.size(), u'0');
    if (section.decimals > 0 && digits.size() > integerCount) section.fractionDigits.assign(digits.substr(integerCount));
    exponent = mantissa.exponent + 1 - integerPlaces;
  }
  Renderer renderer(section, out);
  renderer.setNegative(value < 0);
  size_t letter = indexOf(section, TokenKind::Exponent);
  renderer.run(0, letter);
  static constexpr const char16_t* kLetters[4][2] = {{u"e", u"e-"}, {u"e+", u"e-"}, {u"E", u"E-"}, {u"E+", u"E-"}};
  out += kLetters[section.exponentStyle & 3][exponent < 0 ? 1 : 0];
  section.integerDigits.clear();
  section.fractionDigits.clear();
  if (exponent != 0) AppendDecimal(section.integerDigits, static_cast<uint64_t>(exponent < 0 ? -exponent : exponent));
  renderer.setThousands(false);
  renderer.run(letter + 1, section.tokens.size());
  return S_OK;
}

HRESULT formatFraction(FractionSection& section, double value, std::u16string& out) {
  double whole = std::trunc(value);
  double f = std::fabs(value - whole);
  bool fixed = section.mode == kFractionIntegerFixed || section.mode == kFractionFixed;
  bool integerPart = section.mode == kFractionIntegerFixed || section.mode == kFractionIntegerSearched;
  Fraction fraction;
  if (fixed) {
    fraction.denominator = section.fixedDenominator;
    fraction.numerator = f == 0 ? 0 : std::floor(f * section.fixedDenominator + 0.5);
  } else {
    fraction = searchFraction(f, section.denominatorDigits);
  }
  Renderer renderer(section, out);
  renderer.setNegative(value < 0);
  size_t next = 0;
  if (integerPart) {
    prepareDigits(section, std::fabs(whole), 0);
    next = indexOf(section, TokenKind::FractionIntegerEnd);
    renderer.run(0, next);
  } else {
    fraction.numerator += fraction.denominator * std::fabs(whole);
  }
  // Group separators belong to the integer part only.
  renderer.setThousands(false);
  if (fraction.numerator == 0) {
    renderer.runBlankFraction(next, section.tokens.size());
    return S_OK;
  }
  size_t slash = indexOf(section, TokenKind::Slash, next);
  prepareDigits(section, fraction.numerator, 0);
  renderer.run(next, slash + 1);
  prepareDigits(section, fraction.denominator, 0);
  renderer.runDenominator(slash + 1, section.tokens.size());
  return S_OK;
}

HRESULT formatDateTime(DateTimeSection& section, double value, std::u16string& out) {
  section.value = value;
  CalendarFields fields{};
  HRESULT hr = _XTmFromDate(value, &fields);
  if (FAILED(hr)) return hr;
  Renderer renderer(section, out);
  renderer.setDate(&fields, value);
  renderer.run(0, section.tokens.size());
  return S_OK;
}

void appendGeneralNumber(FormatSection& section, double value, std::u16string& out) {
  int32_t system = section.info.numberingSystem;
  if (isChineseSystem(system)) {
    int32_t point = -1;
    std::u16string digits = plainDecimal(section, value, point);
    numbering::Chinese(digits, point, system);
    out += digits;
    return;
  }
  WCHAR buffer[32];
  int32_t length = NumberToText(value, 6, buffer, 32, Sign::NegativeOnly, Notation::General, Trim::TrailingZeros, 0);
  out.append(buffer, static_cast<size_t>(std::clamp(length, 0, 31)));
}

HRESULT formatGeneral(FormatSection& section, double value, std::u16string& out) {
  Renderer renderer(section, out);
  for (const FormatToken& token : section.tokens) {
    if (token.kind == TokenKind::General) {
      appendGeneralNumber(section, value, out);
    } else if (token.kind == TokenKind::Literal || token.kind == TokenKind::Fill) {
      renderer.render(token);
    }
  }
  return S_OK;
}

HRESULT formatText(FormatSection& section, const FormatInput& value, std::u16string& out) {
  section.fractionDigits.clear();
  if (value.kind == ValueKind::Text || value.kind == ValueKind::ReferencedText) {
    section.integerDigits.assign(value.text);
  } else if (value.hasNumber()) {
    section.integerDigits = NumberToText(value.number, 6, Sign::NegativeOnly, Notation::General, Trim::TrailingZeros);
  } else {
    return E_FAIL;
  }
  Renderer renderer(section, out);
  renderer.run(0, section.tokens.size());
  return S_OK;
}

// The Format operation of one section: out receives the text; info, when
// given, is marked as text when a text value was shown unchanged.
HRESULT formatSection(FormatSection& section, const FormatInput& value, std::u16string& out, SectionInfo* info) {
  out.clear();
  SectionType type = section.type();
  if (value.hasNumber() && !std::isfinite(value.number)) {
    out = kNumError;
    return S_OK;
  }
  if (type == SectionTypeText) return formatText(section, value, out);
  if (!value.hasNumber()) {
    if (value.kind != ValueKind::Text) return E_FAIL;
    out.assign(value.text);
    if (info != nullptr) info->isText = 1;
    return S_OK;
  }
  bool unsignedValue = value.kind == ValueKind::Unsigned;
  switch (type) {
    case SectionTypeNumber:
      if (unsignedValue) return formatInteger(section, value.unsignedValue, out);
      return formatNumberSection(section, value.number, out);
    case SectionTypePercent:
    case SectionTypePerMille:
      return formatNumberSection(section, value.number, out);
    case SectionTypeScientific:
      return formatScientific(static_cast<ScientificSection&>(section), value.number, out);
    case SectionTypeFraction:
      return formatFraction(static_cast<FractionSection&>(section), value.number, out);
    case SectionTypeDateTime:
      return formatDateTime(static_cast<DateTimeSection&>(section), value.number, out);
    default:
      if (unsignedValue) return formatInteger(section, value.unsignedValue, out);
      return formatGeneral(section, value.number, out);
  }
}

FormatSection* chooseSection(NumberFormat& format, const FormatInput& value) {
  if (!value.hasNumber()) return format.sections[3];
  double v = value.number;
  if (v > 0) return format.sections[0];
  if (v == 0) return format.sections[2];
  return format.sections[1];  // negative, and NaN
}

// ---- Fitted General ---------------------------------------------------------------------

// Writes a converted number into out without a leading '+'. Every text of
// fitted General is short: at most 11 places and an exponent.
void assignConverted(std::u16string& out, double v, int32_t precision, Notation notation, int32_t flags = 0) {
  WCHAR buffer[64];
  int32_t length = NumberToText(v, precision, buffer, 64, Sign::Forced, notation, Trim::TrailingZeros, flags);
  length = std::clamp(length, 0, 63);
  size_t skip = length > 0 && buffer[0] == u'+' ? 1 : 0;
  out.assign(buffer + skip, static_cast<size_t>(length) - skip);
}

void fitGeneral(double v, int32_t width, std::u16string& out) {
  if (!std::isfinite(v)) {
    out = kNumError;
    return;
  }
  if (v == 0) {
    out = u"0";
    return;
  }
  int32_t available = width > 11 ? 11 : (v < 0 ? width - 1 : width);
  int32_t exponent = static_cast<int32_t>(std::trunc(std::log10(std::fabs(v))));
  int32_t integerPlaces = exponent >= 1 ? exponent + 1 : 1;
  bool fixedGaveZero = false;
  if (integerPlaces <= available) {
    assignConverted(out, v, available - integerPlaces - 1, Notation::Fixed);
    // "0" or "-0": the number vanishes at these places.
    fixedGaveZero = out == u"0" || out == u"-0";
    if (!fixedGaveZero) return;
  }
  bool wideExponent = std::abs(exponent) >= 100;
  if (available > (wideExponent ? 5 : 4)) {
    assignConverted(out, v, available - (wideExponent ? 7 : 6), Notation::Exponent,
                    kExponentUpperCase | kExponentTwoDigits);
    return;
  }
  if (fixedGaveZero && !(v < 0 && available < 2)) {
    assignConverted(out, v, 0, Notation::Fixed);
    return;
  }
  out.assign(static_cast<size_t>(std::max(width, 0)), u'#');
}

// The start both forms share: the section chosen for value with its fill
// position reset, or null when that entry is empty, the outs then holding an
// empty text and the default info.
FormatSection* beginFormatting(NumberFormat& format, const FormatInput& value, FormattedText* text, SectionInfo* info) {
  FormatSection* section = chooseSection(format, value);
  if (section == nullptr) {
    if (text != nullptr) {
      text->text.clear();
      text->isNull = false;
    }
    if (info != nullptr) *info = SectionInfo{};
    return nullptr;
  }
  section->info.fillPosition = -2;
  return section;
}

}  // namespace

HRESULT FormatNumber(NumberFormat* format, const FormatInput& value, FormattedText* text, SectionInfo* info) {
  if (format == nullptr) return E_INVALIDARG;
  if (text == nullptr && info == nullptr) return S_OK;
  FormatSection* section = beginFormatting(*format, value, text, info);
  if (section == nullptr) return S_OK;
  HRESULT hr = S_OK;
  if (text != nullptr) {
    text->isNull = section->tokens.empty();
    if (text->isNull) {
      text->text.clear();
    } else {
      hr = formatSection(*section, value, text->text, nullptr);
      if (FAILED(hr)) {
        text->text.clear();
        text->isNull = true;
      }
    }
  }
  if (info != nullptr) *info = section->info;
  return hr;
}

HRESULT FormatNumberFitted(NumberFormat* format, const FormatInput& value, FormattedText* text, SectionInfo* info,
                           int32_t width) {
  if (width == -1) return FormatNumber(format, value, text, info);
  if (format == nullptr) return E_INVALIDARG;
  if (text == nullptr && info == nullptr) return S_OK;
  FormatSection* section = beginFormatting(*format, value, text, info);
  if (section == nullptr) return S_OK;
  if (info != nullptr) *info = section->info;
  bool loneGeneral = section->type() == SectionTypeGeneral && section->tokens.size() == 1 &&
                     section->tokens[0].kind == TokenKind::General && section->info.numberingSystem == 0;
  if (!loneGeneral) {
    if (width == 0) {
      if (text != nullptr) {
        text->text.clear();
        text->isNull = false;
      }
      return S_OK;
    }
    std::u16string scratch;
    std::u16string& out = text != nullptr ? text->text : scratch;
    HRESULT hr = formatSection(*section, value, out, info);
    if (text != nullptr) text->isNull = FAILED(hr);
    if (FAILED(hr)) out.clear();
    if (info != nullptr) info->fillPosition = section->info.fillPosition;
    return hr;
  }
  if (info != nullptr) info->sectionType = SectionTypeGeneralFitted;
  if (text == nullptr) return S_OK;
  text->text.clear();
  text->isNull = width == 0;
  if (width == 0) return S_OK;
  if (!value.hasNumber()) {
    if (value.kind != ValueKind::Text) {
      text->isNull = true;
      return E_FAIL;
    }
    text->text.assign(value.text);
    return S_OK;
  }
  fitGeneral(value.number, width, text->text);
  return S_OK;
}

}  // namespace qjv
