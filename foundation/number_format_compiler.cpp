// The number-format compiler: code text in, four compiled sections out.
//
// Compilation runs in four passes over each section of the text:
//  1. split the text at ';' (quotes, escapes and [!...] runs protect it);
//  2. tokenize a section into brackets, literals and codes;
//  3. classify: brackets become colours, numbering systems, elapsed-time codes
//     or nothing, and the codes decide the section's type, refusing mixtures;
//  4. build the section of that type: digit positions, leading placeholders,
//     exponent style, fraction parts, minutes versus months.
// Any refusal makes the whole code invalid; nothing is kept of a failed run.
// The compiler keeps no state between calls and reads only constant tables.

#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/number_format_model.h"
#include "foundation/numbering_systems.h"

namespace qjv {
namespace {

constexpr int kMaxSections = 4;
constexpr int kMaxFixedDenominatorDigits = 7;
constexpr int kMaxDenominatorPlaceholders = 6;

struct ColourName {
  std::u16string_view english;
  std::u16string_view chinese;
  DWORD value;
};

constexpr ColourName kColours[] = {
    {u"BLACK", u"黑色", 0xFF000000}, {u"BLUE", u"蓝色", 0xFF0000FF},   {u"CYAN", u"青色", 0xFF00FFFF},
    {u"GREEN", u"绿色", 0xFF008000}, {u"MAGENTA", u"洋红", 0xFFFF00FF}, {u"RED", u"红色", 0xFFFF0000},
    {u"YELLOW", u"黄色", 0xFFFFFF00}, {u"WHITE", u"白色", 0xFFFFFFFF},
};

char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

bool startsWithNoCase(std::u16string_view text, size_t at, std::u16string_view prefix) {
  return text.size() - at >= prefix.size() && equalsNoCase(text.substr(at, prefix.size()), prefix);
}

std::optional<DWORD> findColour(std::u16string_view name) {
  for (const ColourName& colour : kColours) {
    if (equalsNoCase(name, colour.english) || name == colour.chinese) return colour.value;
  }
  return std::nullopt;
}

// ---- Pass 1: sections -------------------------------------------------------

bool splitSections(std::u16string_view text, std::vector<std::u16string_view>& sections) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'!' || c == u'\\' || c == u'_' || c == u'*') {
      if (i + 1 >= text.size()) return false;
      ++i;
    } else if (c == u'"') {
      size_t close = text.find(u'"', i + 1);
      if (close == std::u16string_view::npos) return false;
      i = close;
    } else if (c == u'[' && i + 1 < text.size() && text[i + 1] == u'!') {
      size_t close = text.find(u']', i + 2);
      if (close == std::u16string_view::npos) return false;
      i = close;
    } else if (c == u';') {
      if (sections.size() == kMaxSections - 1) return false;
      sections.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(text.substr(start));
  return true;
}

// ---- Pass 2: tokens ---------------------------------------------------------

enum class RawClass { Bracket, Literal, Code, Ignored };

struct RawToken {
  RawClass rawClass;
  int32_t code = 0;  // a TokenKind value for codes
  std::u16string text;
  char16_t spacing = 0;  // "_c" literals: c
};

int32_t kindCode(TokenKind kind) { return static_cast<int32_t>(kind); }

size_t runLength(std::u16string_view text, size_t at, char16_t lower, size_t maximum) {
  size_t length = 1;
  while (length < maximum && at + length < text.size() && (text[at + length] | 0x20) == lower) ++length;
  return length;
}

bool tokenize(std::u16string_view text, std::vector<RawToken>& tokens) {
  bool generalSeen = false;
  auto code = [&](TokenKind kind, std::u16string tokenText = {}) {
    tokens.push_back({RawClass::Code, kindCode(kind), std::move(tokenText)});
  };
  auto literal = [&](std::u16string_view literalText) {
    if (!literalText.empty()) tokens.push_back({RawClass::Literal, kindCode(TokenKind::Literal), std::u16string(literalText)});
  };
  for (size_t i = 0; i < text.size();) {
    char16_t c = text[i];
    bool hasNext = i + 1 < text.size();
    switch (c) {
      case u'!':
      case u'\\':
        if (!hasNext) return false;
        literal(text.substr(i + 1, 1));
        i += 2;
        continue;
      case u'_':
        if (!hasNext) return false;
        // "_ " is a plain space; any other "_c" keeps c to be written back.
        tokens.push_back({RawClass::Literal, kindCode(TokenKind::Literal), u" ",
                          text[i + 1] == u' ' ? char16_t{0} : text[i + 1]});
        i += 2;
        continue;
      case u'*':
        if (!hasNext) return false;
        code(TokenKind::Fill, std::u16string(1, text[i + 1]));
        i += 2;
        continue;
      case u'"': {
        size_t close = text.find(u'"', i + 1);
        if (close == std::u16string_view::npos) return false;
        literal(text.substr(i + 1, close - i - 1));
        i = close + 1;
        continue;
      }
      case u'[': {
        size_t close = text.find(u']', i + 1);
        if (close == std::u16string_view::npos) return false;
        tokens.push_back({RawClass::Bracket, 0, std::u16string(text.substr(i + 1, close - i - 1))});
        i = close + 1;
        continue;
      }
      case u'#': code(TokenKind::Hash); break;
      case u'0': code(TokenKind::Zero); break;
      case u'?': code(TokenKind::Question); break;
      case u'.': code(TokenKind::DecimalPoint); break;
      case u',': code(TokenKind::Thousands); break;
      case u'%': code(TokenKind::Percent); break;
      case u'/': code(TokenKind::Slash); break;
      case u'+': code(TokenKind::Plus); break;
      case u'-': code(TokenKind::Minus); break;
      case u'@': code(TokenKind::TextValue); break;
      case u'\u2030': code(TokenKind::PerMille); break;
      case u'E':
      case u'e': code(TokenKind::Exponent, std::u16string(1, c)); break;
      case u'X':
      case u'x': code(TokenKind::Truncating); break;
      case u'y':
      case u'Y': {
        size_t length = runLength(text, i, u'y', 4);
        code(length <= 2 ? TokenKind::YearTwoDigits : TokenKind::YearFourDigits);
        i += length;
        continue;
      }
      case u'm':
      case u'M': {
        size_t length = runLength(text, i, u'm', 5);
        code(static_cast<TokenKind>(kindCode(TokenKind::Month) + static_cast<int32_t>(length) - 1));
        i += length;
        continue;
      }
      case u'd':
      case u'D': {
        size_t length = runLength(text, i, u'd', 4);
        code(static_cast<TokenKind>(kindCode(TokenKind::Day) + static_cast<int32_t>(length) - 1));
        i += length;
        continue;
      }
      case u'w':
      case u'W': {
        size_t length = runLength(text, i, u'w', 3);
        code(static_cast<TokenKind>(kindCode(TokenKind::ChineseWeekday) + static_cast<int32_t>(length) - 1));
        i += length;
        continue;
      }
      case u'H':
      case u'h': {
        bool pair = hasNext && text[i + 1] == c;
        if (c == u'H') {
          code(pair ? TokenKind::Hour24TwoDigits : TokenKind::Hour24);
        } else {
          code(pair ? TokenKind::Hour12TwoDigits : TokenKind::Hour12);
        }
        i += pair ? 2 : 1;
        continue;
      }
      case u's':
      case u'S': {
        bool pair = hasNext && (text[i + 1] | 0x20) == u's';
        code(pair ? TokenKind::SecondTwoDigits : TokenKind::Second);
        i += pair ? 2 : 1;
        continue;
      }
      case u'a':
      case u'A': {
        bool lower = c == u'a';
        if (startsWithNoCase(text, i, u"a/p")) {
          code(lower ? TokenKind::APLower : TokenKind::APUpper);
          i += 3;
        } else if (startsWithNoCase(text, i, u"aaa")) {
          bool four = i + 3 < text.size() && (text[i + 3] | 0x20) == u'a';
          code(four ? TokenKind::ChineseWeekdayXingqi : TokenKind::ChineseWeekday);
          i += four ? 4 : 3;
        } else if (startsWithNoCase(text, i, u"am/pm")) {
          code(lower ? TokenKind::AmPmLower : TokenKind::AmPmUpper);
          i += 5;
        } else {
          literal(text.substr(i, 1));
          ++i;
        }
        continue;
      }
      case u'G':
      case u'g': {
        size_t length = startsWithNoCase(text, i, u"G/通用格式") ? 6 : startsWithNoCase(text, i, u"General") ? 7 : 1;
        if (!generalSeen) code(TokenKind::General);
        generalSeen = true;
        i += length;
        continue;
      }
      case u'上':
        if (text.substr(i, 5) == u"上午/下午") {
          code(TokenKind::ChineseAmPm);
          i += 5;
          continue;
        }
        literal(text.substr(i, 1));
        break;
      default:
        literal(text.substr(i, 1));
        break;
    }
    ++i;
  }
  return true;
}

// ---- Pass 3: classification ---------------------------------------------------

constexpr SectionType kNeutral = SectionTypeNone;

SectionType typeOfCode(int32_t code) {
  switch (static_cast<TokenKind>(code)) {
    case TokenKind::General:
      return SectionTypeGeneral;
    case TokenKind::Hash:
    case TokenKind::Zero:
    case TokenKind::Question:
    case TokenKind::DecimalPoint:
    case TokenKind::Thousands:
    case TokenKind::Truncating:
      return SectionTypeNumber;
    case TokenKind::Exponent:
      return SectionTypeScientific;
    case TokenKind::Percent:
      return SectionTypePercent;
    case TokenKind::PerMille:
      return SectionTypePerMille;
    case TokenKind::Slash:
      return SectionTypeFraction;
    case TokenKind::Plus:
    case TokenKind::Minus:
      return kNeutral;
    case TokenKind::TextValue:
      return SectionTypeText;
    default:
      return SectionTypeDateTime;
  }
}

std::optional<TokenKind> elapsedCode(char16_t c) {
  switch (c | 0x20) {
    case u'd': return TokenKind::ElapsedDays;
    case u'h': return TokenKind::ElapsedHours;
    case u'm': return TokenKind::ElapsedMinutes;
    case u's': return TokenKind::ElapsedSeconds;
    default: return std::nullopt;
  }
}

// Decides the section's type and fills colour and numbering system into info.
// Marks brackets and codes without effect as ignored. Returns None on refusal.
std::optional<SectionType> classify(std::vector<RawToken>& tokens, SectionInfo& info) {
  SectionType state = SectionTypeNone;
  bool colourSet = false;
  bool systemSet = false;
  for (RawToken& token : tokens) {
    if (token.rawClass == RawClass::Bracket) {
      token.rawClass = RawClass::Ignored;
      const std::u16string& name = token.text;
      if (name.empty() || name[0] == u'!') continue;
      if (name.size() == 1) {
        std::optional<TokenKind> elapsed = elapsedCode(name[0]);
        if (!elapsed) continue;
        if (state != SectionTypeNone && state != SectionTypeDateTime) return std::nullopt;
        state = SectionTypeDateTime;
        token.rawClass = RawClass::Code;
        token.code = kindCode(*elapsed);
        continue;
      }
      if (std::optional<DWORD> colour = findColour(name)) {
        if (colourSet) return std::nullopt;
        info.colour = *colour;
        colourSet = true;
      } else if (int32_t system = FindNumberingSystem(name); system >= 0) {
        if (systemSet) return std::nullopt;
        info.numberingSystem = system % kNumberingSystemCount;
        systemSet = true;
      }
      continue;
    }
    if (token.rawClass != RawClass::Code || token.code == kindCode(TokenKind::Fill)) continue;
    SectionType type = token.code == kindCode(TokenKind::Slash) && state == SectionTypeDateTime
                           ? SectionTypeDateTime
                           : typeOfCode(token.code);
    if (type == kNeutral) continue;
    if (state == SectionTypeDateTime && type == SectionTypeNumber) {
      token.rawClass = RawClass::Ignored;
      continue;
    }
    switch (state) {
      case SectionTypeNone:
        state = type;
        break;
      case SectionTypeNumber:
        if (type == SectionTypeGeneral || type == SectionTypeText) return std::nullopt;
        state = type;
        break;
      case SectionTypeGeneral:
        if (type != SectionTypeGeneral) return std::nullopt;
        break;
      case SectionTypeScientific:
      case SectionTypePercent:
      case SectionTypePerMille:
      case SectionTypeFraction:
        if (type != SectionTypeNumber) return std::nullopt;
        break;
      case SectionTypeDateTime:
        if (type != SectionTypeDateTime) return std::nullopt;
        break;
      default:  // Text takes nothing further.
        return std::nullopt;
    }
  }
  if (state == SectionTypeNone) state = colourSet || systemSet ? SectionTypeGeneral : SectionTypeNumber;
  return state;
}

// ---- Pass 4: building -----------------------------------------------------------

enum class TruncatingX { IsPlaceholder, IsNot };

bool isPlaceholder(int32_t code, TruncatingX x) {
  return code == kindCode(TokenKind::Hash) || code == kindCode(TokenKind::Zero) ||
         code == kindCode(TokenKind::Question) ||
         (x == TruncatingX::IsPlaceholder && code == kindCode(TokenKind::Truncating));
}

int32_t leadingOf(int32_t code) { return code - 1; }

bool isCode(const FormatToken& token, TokenKind kind) { return token.kind == kind; }

enum class Commas { SetThousands, Drop };
enum class XRole { MayLead, BecomesHash };

struct RunResult {
  int32_t integerPlaceholders = 0;
  int32_t decimals = 0;
};

// Digit positions and leading placeholders of a run of number tokens: integer
// places count down to 1, places after the first '.' (or 'E') from -1 down.
RunResult buildNumberRun(const std::vector<FormatToken>& items, size_t begin, size_t end, Commas commas, XRole xRole,
                         SectionInfo& info, std::vector<FormatToken>& out) {
  RunResult result;
  for (size_t i = begin; i < end; ++i) {
    const FormatToken& item = items[i];
    if (isCode(item, TokenKind::DecimalPoint) || isCode(item, TokenKind::Exponent)) break;
    if (isPlaceholder(kindCode(item.kind), TruncatingX::IsPlaceholder)) ++result.integerPlaceholders;
  }
  int32_t position = result.integerPlaceholders;
  bool afterPoint = false;
  bool leadingTaken = false;
  for (size_t i = begin; i < end; ++i) {
    FormatToken token = items[i];
    int32_t code = kindCode(token.kind);
    if (isPlaceholder(code, TruncatingX::IsPlaceholder)) {
      if (code == kindCode(TokenKind::Truncating) && xRole == XRole::BecomesHash) code = kindCode(TokenKind::Hash);
      if (afterPoint) {
        if (code == kindCode(TokenKind::Truncating)) code = kindCode(TokenKind::Hash);
        token.value = -(++result.decimals);
      } else {
        if (!leadingTaken) {
          if (code != kindCode(TokenKind::Truncating)) code = leadingOf(code);
          leadingTaken = true;
        } else if (code == kindCode(TokenKind::Truncating)) {
          code = kindCode(TokenKind::Hash);
        }
        token.value = position--;
      }
      token.kind = static_cast<TokenKind>(code);
      out.push_back(std::move(token));
      continue;
    }
    if (isCode(token, TokenKind::Thousands)) {
      if (commas == Commas::SetThousands) info.thousands = 1;
      continue;
    }
    if (isCode(token, TokenKind::DecimalPoint) || isCode(token, TokenKind::Exponent)) afterPoint = true;
    token.value = 0;
    out.push_back(std::move(token));
  }
  return result;
}

std::unique_ptr<FormatSection> buildNumber(const std::vector<FormatToken>& items, SectionInfo info) {
  auto section = std::make_unique<FormatSection>();
  section->tokens.reserve(items.size() + 1);
  RunResult run = buildNumberRun(items, 0, items.size(), Commas::SetThousands, XRole::MayLead, info, section->tokens);
  section->decimals = run.decimals;
  section->info = info;
  return section;
}

std::unique_ptr<FormatSection> buildScientific(const std::vector<FormatToken>& items, SectionInfo info) {
  auto exponentAt = std::find_if(items.begin(), items.end(),
                                 [](const FormatToken& t) { return isCode(t, TokenKind::Exponent); });
  size_t letter = static_cast<size_t>(exponentAt - items.begin());
  bool placeholderAfter = std::any_of(exponentAt, items.end(),
                                      [](const FormatToken& t) { return isPlaceholder(kindCode(t.kind), TruncatingX::IsPlaceholder); });
  if (!placeholderAfter) return nullptr;

  auto section = std::make_unique<ScientificSection>();
  section->tokens.reserve(items.size() + 1);
  RunResult mantissa = buildNumberRun(items, 0, letter, Commas::SetThousands, XRole::MayLead, info, section->tokens);
  section->decimals = mantissa.decimals;
  section->mantissaIntegerDigits = std::max(mantissa.integerPlaceholders, 1);

  const FormatToken& letterToken = items[letter];
  int32_t style = letterToken.text == u"E" ? 2 : 0;
  size_t next = letter + 1;
  if (next < items.size() && isCode(items[next], TokenKind::Plus)) {
    ++style;
    ++next;
  }
  if (next < items.size() && isCode(items[next], TokenKind::Minus)) ++next;
  section->exponentStyle = style;
  section->tokens.push_back({TokenKind::Exponent, 0, letterToken.text});
  buildNumberRun(items, next, items.size(), Commas::Drop, XRole::BecomesHash, info, section->tokens);
  section->info = info;
  return section;
}

std::unique_ptr<FormatSection> buildFraction(std::vector<FormatToken> items, SectionInfo info) {
  // Commas switch the group separators on and leave no token.
  size_t before = items.size();
  std::erase_if(items, [](const FormatToken& t) { return isCode(t, TokenKind::Thousands); });
  if (items.size() != before) info.thousands = 1;

  auto slashAt = std::find_if(items.begin(), items.end(), [](const FormatToken& t) { return isCode(t, TokenKind::Slash); });
  if (slashAt == items.end()) return nullptr;
  size_t slash = static_cast<size_t>(slashAt - items.begin());
  auto placeholder = [&](size_t i) { return isPlaceholder(kindCode(items[i].kind), TruncatingX::IsNot); };

  // The numerator: the placeholders right before the bar, reached by walking
  // back over other tokens to the nearest placeholder.
  size_t numeratorEnd = slash;  // one past the last numerator placeholder
  while (numeratorEnd > 0 && !placeholder(numeratorEnd - 1)) --numeratorEnd;
  size_t numeratorBegin = numeratorEnd;
  while (numeratorBegin > 0 && placeholder(numeratorBegin - 1)) --numeratorBegin;

  // The denominator: the first placeholder run after the bar, or a literal
  // digit 1 to 9 that starts a fixed denominator.
  size_t denominatorBegin = items.size();
  size_t denominatorEnd = items.size();
  size_t fixedAt = items.size();
  for (size_t i = slash + 1; i < items.size(); ++i) {
    if (placeholder(i)) {
      denominatorBegin = i;
      denominatorEnd = i;
      while (denominatorEnd < items.size() && placeholder(denominatorEnd)) ++denominatorEnd;
      break;
    }
    const FormatToken& t = items[i];
    if (isCode(t, TokenKind::Literal) && t.text.size() == 1 && t.text[0] >= u'1' && t.text[0] <= u'9') {
      fixedAt = i;
      break;
    }
  }

  auto section = std::make_unique<FractionSection>();
  section->tokens.reserve(items.size() + 2);
  if (fixedAt < items.size()) {
    std::u16string digits = items[fixedAt].text;
    size_t i = fixedAt + 1;
    while (i < items.size() && digits.size() < kMaxFixedDenominatorDigits) {
      const FormatToken& t = items[i];
      if (isCode(t, TokenKind::Zero)) {
        digits += u'0';
      } else if (isCode(t, TokenKind::Literal) && t.text.size() == 1 && t.text[0] >= u'0' && t.text[0] <= u'9') {
        digits += t.text[0];
      } else {
        break;
      }
      ++i;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(fixedAt) + 1, items.begin() + static_cast<std::ptrdiff_t>(i));
    double value = 0;
    for (char16_t d : digits) value = value * 10 + (d - u'0');
    items[fixedAt] = {TokenKind::FixedDenominator, 0, digits};
    section->fixedDenominator = value;
    section->denominatorText = digits;
  }

  int32_t integerCount = 0;
  for (size_t i = 0; i < numeratorBegin; ++i) integerCount += placeholder(i) ? 1 : 0;
  int32_t denominatorCount = static_cast<int32_t>(denominatorEnd - denominatorBegin);
  bool hasInteger = integerCount > 0;
  bool fixed = fixedAt < items.size();
  section->mode = hasInteger ? (fixed ? kFractionIntegerFixed : kFractionIntegerSearched)
                             : (fixed ? kFractionFixed : kFractionSearched);
  section->integerPlaceholders = integerCount;
  section->denominatorDigits = std::min(denominatorCount, kMaxDenominatorPlaceholders);
  if (!hasInteger) info.thousands = 0;

  bool leadingTaken = false;
  int32_t integerPosition = integerCount;
  for (size_t i = 0; i < items.size(); ++i) {
    FormatToken token = items[i];
    token.value = 0;
    if (placeholder(i)) {
      int32_t code = kindCode(token.kind);
      bool leading = !leadingTaken;
      if (i < numeratorBegin) {
        token.value = integerPosition--;
      } else if (i < numeratorEnd) {
        token.value = static_cast<int32_t>(numeratorEnd - i);
        if (i == numeratorBegin && hasInteger) {
          leading = true;
          section->tokens.push_back({TokenKind::FractionIntegerEnd, 0, {}});
        }
      } else if (i >= denominatorBegin && i < denominatorEnd) {
        token.value = static_cast<int32_t>(denominatorEnd - i);
        leading = leading || i == denominatorBegin;
      }
      leadingTaken = true;
      if (leading) token.kind = static_cast<TokenKind>(leadingOf(code));
    }
    section->tokens.push_back(std::move(token));
  }
  section->info = info;
  return section;
}

bool isDateOrTimeCode(const FormatToken& token) {
  int32_t code = kindCode(token.kind);
  return code >= kindCode(TokenKind::YearTwoDigits) && code <= kindCode(TokenKind::ElapsedSeconds);
}

std::unique_ptr<FormatSection> buildDateTime(std::vector<FormatToken> items, SectionInfo info) {
  auto section = std::make_unique<DateTimeSection>();
  for (size_t i = 0; i < items.size(); ++i) {
    FormatToken& token = items[i];
    if (!isCode(token, TokenKind::Month) && !isCode(token, TokenKind::MonthTwoDigits)) continue;
    bool minute = false;
    for (size_t j = i; j-- > 0;) {
      if (!isDateOrTimeCode(items[j])) continue;
      int32_t code = kindCode(items[j].kind);
      minute = (code >= kindCode(TokenKind::Hour24) && code <= kindCode(TokenKind::Hour12TwoDigits)) ||
               code == kindCode(TokenKind::ElapsedHours);
      break;
    }
    if (!minute) {
      for (size_t j = i + 1; j < items.size(); ++j) {
        if (!isDateOrTimeCode(items[j])) continue;
        minute = isCode(items[j], TokenKind::Second) || isCode(items[j], TokenKind::SecondTwoDigits);
        break;
      }
    }
    if (minute) token.kind = isCode(token, TokenKind::Month) ? TokenKind::Minute : TokenKind::MinuteTwoDigits;
  }
  bool hasDate = false;
  bool hasTime = false;
  for (FormatToken& token : items) {
    int32_t code = kindCode(token.kind);
    hasDate = hasDate || (code >= kindCode(TokenKind::YearTwoDigits) && code <= kindCode(TokenKind::ChineseWeekdayXingqi));
    hasTime = hasTime || (code >= kindCode(TokenKind::Hour24) && code <= kindCode(TokenKind::SecondTwoDigits));
    token.value = 0;
  }
  info.dateParts = hasTime ? (hasDate ? 3 : 2) : 1;
  section->tokens = std::move(items);
  section->info = info;
  return section;
}

std::unique_ptr<FormatSection> buildPlain(std::vector<FormatToken> items, SectionInfo info) {
  auto section = std::make_unique<FormatSection>();
  for (FormatToken& token : items) {
    token.value = 0;
    if (isCode(token, TokenKind::General)) info.hasGeneral = 1;
  }
  if (info.sectionType == SectionTypeText) info.isText = 1;
  section->tokens = std::move(items);
  section->info = info;
  return section;
}

// Compiles section `index` of `count`; null when the section is refused.
std::unique_ptr<FormatSection> compileSection(std::u16string_view text, int index, int count) {
  std::vector<RawToken> raw;
  raw.reserve(text.size());
  if (!tokenize(text, raw)) return nullptr;
  SectionInfo info;
  std::optional<SectionType> classified = classify(raw, info);
  if (!classified) return nullptr;
  SectionType type = *classified;
  if (index == kMaxSections - 1 && type != SectionTypeGeneral) type = SectionTypeText;
  info.sectionType = type;

  std::vector<FormatToken> items;
  items.reserve(raw.size() + 1);
  for (RawToken& token : raw) {
    if (token.rawClass == RawClass::Ignored) continue;
    if (token.code == kindCode(TokenKind::Fill)) info.fillCharacter = token.text[0];
    items.push_back({static_cast<TokenKind>(token.code), 0, std::move(token.text), token.spacing});
  }

  std::unique_ptr<FormatSection> section;
  switch (type) {
    case SectionTypeNumber:
    case SectionTypePercent:
    case SectionTypePerMille:
      section = buildNumber(items, info);
      break;
    case SectionTypeScientific:
      section = buildScientific(items, info);
      break;
    case SectionTypeFraction:
      section = buildFraction(std::move(items), info);
      break;
    case SectionTypeDateTime:
      section = buildDateTime(std::move(items), info);
      break;
    default:
      section = buildPlain(std::move(items), info);
      break;
  }
  if (!section) return nullptr;

  bool automaticMinus = index == 0 && ((count == 1 && type == SectionTypeNumber) || type == SectionTypeScientific ||
                                       type == SectionTypePercent || type == SectionTypePerMille ||
                                       type == SectionTypeFraction);
  if (automaticMinus) section->tokens.insert(section->tokens.begin(), FormatToken{TokenKind::AutoMinus, 0, {}});
  return section;
}

std::unique_ptr<FormatSection> makeGeneralSection() {
  auto section = std::make_unique<FormatSection>();
  section->info.sectionType = SectionTypeGeneral;
  return section;
}

}  // namespace

std::u16string_view ChineseColourName(DWORD colour) {
  for (const ColourName& named : kColours) {
    if (named.value == colour) return named.chinese;
  }
  return {};
}

bool CompileNumberFormat(const WCHAR* text, NumberFormat& format) {
  format.owned.clear();
  format.sections = {};
  if (text == nullptr || text[0] == 0) {
    format.owned.push_back(makeGeneralSection());
    format.sections.fill(format.owned.back().get());
    format.sectionCount = 1;
    return true;
  }
  std::vector<std::u16string_view> parts;
  if (!splitSections(std::u16string_view(text), parts)) return false;
  int count = static_cast<int>(parts.size());

  std::array<FormatSection*, kMaxSections> compiled{};
  for (int i = 0; i < count; ++i) {
    if (parts[i].empty()) continue;
    std::unique_ptr<FormatSection> section = compileSection(parts[i], i, count);
    if (!section) return false;
    // A text section stands first, second or third only when it is the last.
    if (i < kMaxSections - 1 && section->type() == SectionTypeText && i != count - 1) return false;
    compiled[i] = section.get();
    format.owned.push_back(std::move(section));
  }

  static constexpr int kEntries[kMaxSections][kMaxSections] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 2, 0}, {0, 1, 2, 3}};
  for (int entry = 0; entry < kMaxSections; ++entry) format.sections[entry] = compiled[kEntries[count - 1][entry]];
  if (count < kMaxSections && format.sections[3] == nullptr) {
    std::unique_ptr<FormatSection> text = makeGeneralSection();
    text->info.isText = 1;
    format.sections[3] = text.get();
    format.owned.push_back(std::move(text));
  }
  format.sectionCount = count;
  return true;
}

}  // namespace qjv
