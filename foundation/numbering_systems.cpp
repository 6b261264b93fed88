// The numbering-system table and its conversions.
//
// Zero in Chinese numerals: system 1 lists 〇 as its digit zero, which is what
// digit-by-digit output (Substitute, Digit) and a lone zero write; a zero that
// stands between two places of a Chinese numeral (一百零五) is written 零, as it
// always is in system 2.

#include "foundation/numbering_systems.h"

#include "foundation/number_text_conversion.h"

#include "platform/base/hresult.h"

namespace qjv {
namespace {

constexpr char16_t kPlaceZero = u'零';

constexpr char16_t kRomanUpper[] = u"\u2160\u2161\u2162\u2163\u2164\u2165\u2166\u2167\u2168\u2169";
constexpr char16_t kRomanLower[] = u"\u2170\u2171\u2172\u2173\u2174\u2175\u2176\u2177\u2178\u2179";
constexpr char16_t kNumbersWithStop[] =
    u"\u2488\u2489\u248A\u248B\u248C\u248D\u248E\u248F\u2490\u2491\u2492\u2493\u2494\u2495\u2496\u2497\u2498\u2499"
    u"\u249A\u249B";
constexpr char16_t kParenthesizedNumbers[] =
    u"\u2474\u2475\u2476\u2477\u2478\u2479\u247A\u247B\u247C\u247D\u247E\u247F\u2480\u2481\u2482\u2483\u2484\u2485"
    u"\u2486\u2487";
constexpr char16_t kCircledNumbers[] = u"\u2460\u2461\u2462\u2463\u2464\u2465\u2466\u2467\u2468\u2469";
constexpr char16_t kParenthesizedIdeographs[] = u"\u3220\u3221\u3222\u3223\u3224\u3225\u3226\u3227\u3228\u3229";

constexpr NumberingSystem kSystems[kNumberingSystemCount] = {
    {u"0123456789", 10, NumberingKind::Positional, false},
    {u"〇一二三四五六七八九十百千万亿兆正负点", 19, NumberingKind::Chinese, false},
    {u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆正负点", 19, NumberingKind::Chinese, false},
    {u"０１２３４５６７８９", 10, NumberingKind::Positional, false},
    {kRomanUpper, 10, NumberingKind::Roman, true},
    {kRomanLower, 10, NumberingKind::Roman, false},
    {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, NumberingKind::Letters, false},
    {u"abcdefghijklmnopqrstuvwxyz", 26, NumberingKind::Letters, false},
    {u"", 0, NumberingKind::None, false},
    {u"", 0, NumberingKind::None, false},
    {u"", 0, NumberingKind::None, false},
    {u"0123456789ABCDEF", 16, NumberingKind::Positional, false},
    {u"甲乙丙丁戊己庚辛壬癸", 10, NumberingKind::Symbols, false},
    {u"子丑寅卯辰巳午未申酉戌亥", 12, NumberingKind::Symbols, false},
    {kNumbersWithStop, 20, NumberingKind::Symbols, false},
    {kParenthesizedNumbers, 20, NumberingKind::Symbols, false},
    {kCircledNumbers, 10, NumberingKind::Symbols, false},
    {kParenthesizedIdeographs, 10, NumberingKind::Symbols, false},
    {u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", 24, NumberingKind::Symbols, false},
    {u"αβγδεζηθικλμνξοπρστυφχψω", 24, NumberingKind::Symbols, false},
};

constexpr bool charsMatchCounts() {
  for (const NumberingSystem& system : kSystems) {
    int32_t length = 0;
    while (system.chars[length] != 0) ++length;
    if (length != system.count) return false;
  }
  return true;
}
static_assert(charsMatchCounts(), "every character table holds exactly its count");

// Roman numerals by place: units, tens, hundreds (index digit - 1).
constexpr const char* kRomanPlaces[3][9] = {
    {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
    {"X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
    {"C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
};

void appendAscii(std::u16string& out, const char* text, bool upperCase) {
  for (; *text != 0; ++text) {
    char c = *text;
    out += static_cast<char16_t>(upperCase ? c : c - 'A' + 'a');
  }
}

void appendPositional(std::u16string& out, const NumberingSystem& system, uint32_t value) {
  char16_t digits[32];
  int count = 0;
  uint32_t base = static_cast<uint32_t>(system.count);
  do {
    digits[count++] = system.chars[value % base];
    value /= base;
  } while (value != 0);
  while (count > 0) out += digits[--count];
}

void appendLetters(std::u16string& out, const NumberingSystem& system, uint32_t value) {
  if (value == 0) {
    out += system.chars[0];
    return;
  }
  char16_t letters[8];
  int count = 0;
  while (value != 0) {
    letters[count++] = system.chars[(value - 1) % 26];
    value = (value - 1) / 26;
  }
  while (count > 0) out += letters[--count];
}

void appendRoman(std::u16string& out, const NumberingSystem& system, uint32_t value) {
  if (value > 1000) {
    AppendDecimal(out, value);
    return;
  }
  if (value == 1000) appendAscii(out, "M", system.upperCase);
  uint32_t places[3] = {value % 10, value / 10 % 10, value / 100 % 10};
  for (int place = 2; place >= 0; --place) {
    if (places[place] != 0) appendAscii(out, kRomanPlaces[place][places[place] - 1], system.upperCase);
  }
}

int digitValue(char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

const NumberingSystem& GetNumberingSystem(int32_t index) { return kSystems[index]; }

int32_t FindNumberingSystem(std::u16string_view name) {
  constexpr std::u16string_view kPrefix = u"dbnum";
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 2) return -1;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    if (asciiLower(name[i]) != kPrefix[i]) return -1;
  }
  std::u16string_view number = name.substr(kPrefix.size());
  if (number.size() == 2 && number[0] == u'0') return -1;
  int32_t index = 0;
  for (char16_t c : number) {
    if (c < u'0' || c > u'9') return -1;
    index = index * 10 + (c - u'0');
  }
  return index < kNumberingSystemCount ? index : -1;
}

std::u16string NumberingSystemName(int32_t index) {
  std::u16string name = u"DBNum";
  AppendDecimal(name, static_cast<uint32_t>(index));
  return name;
}

namespace numbering {

HRESULT Convert(int32_t system, uint32_t value, std::u16string& out) {
  if (system < 0 || system >= kNumberingSystemCount) return E_INVALIDARG;
  const NumberingSystem& table = kSystems[system];
  switch (table.kind) {
    case NumberingKind::None:
      break;
    case NumberingKind::Positional:
      appendPositional(out, table, value);
      break;
    case NumberingKind::Letters:
      appendLetters(out, table, value);
      break;
    case NumberingKind::Roman:
      appendRoman(out, table, value);
      break;
    case NumberingKind::Symbols:
      if (value >= 1 && value <= static_cast<uint32_t>(table.count)) {
        out += table.chars[value - 1];
      } else {
        AppendDecimal(out, value);
      }
      break;
    case NumberingKind::Chinese: {
      std::u16string digits;
      AppendDecimal(digits, value);
      Chinese(digits, -1, system);
      out += digits;
      break;
    }
  }
  return S_OK;
}

WCHAR Substitute(WCHAR character, int32_t system) {
  if (character < u'0' || character > u'9') return character;
  return Digit(system, character - u'0');
}

WCHAR Digit(int32_t system, int32_t digit) {
  bool known = system >= 0 && system < kNumberingSystemCount;
  if (known && digit >= 0 && digit < kSystems[system].count) return kSystems[system].chars[digit];
  return digit >= 0 && digit <= 9 ? static_cast<WCHAR>(u'0' + digit) : 0;
}

void Chinese(std::u16string& text, int32_t pointPosition, int32_t system) {
  if (system != 1 && system != 2) return;
  const char16_t* c = kSystems[system].chars;
  std::u16string out;
  size_t start = 0;
  if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
    out += c[text[0] == u'+' ? kChinesePlus : kChineseMinus];
    start = 1;
  }
  // A point position that does not name a '.' after the sign is taken as "no
  // point", so that a careless caller gets numerals rather than a fault.
  bool hasPoint = pointPosition >= static_cast<int32_t>(start) && static_cast<size_t>(pointPosition) < text.size() &&
                  text[static_cast<size_t>(pointPosition)] == u'.';
  size_t integerEnd = hasPoint ? static_cast<size_t>(pointPosition) : text.size();
  size_t signLength = out.size();

  if (integerEnd == start) {
    out += c[0];
  } else {
    size_t remaining = integerEnd - start;
    size_t groupLength = remaining % 12 == 0 ? 12 : remaining % 12;
    size_t index = start;
    while (remaining > 0) {
      bool unitPending = false;
      for (size_t place = groupLength; place >= 1; --place, ++index) {
        int digit = digitValue(text[index]);
        bool nextIsZero = index + 1 >= integerEnd || digitValue(text[index + 1]) == 0;
        switch (place) {
          case 1:
            if (digit != 0) out += c[digit];
            unitPending = false;
            if (remaining > groupLength) out += c[kChineseTrillion];
            break;
          case 5:
          case 9: {
            char16_t unit = c[place == 5 ? kChineseTenThousand : kChineseHundredMillion];
            if (digit != 0) {
              out += c[digit];
              out += unit;
            } else if (unitPending) {
              out += unit;
            }
            unitPending = false;
            break;
          }
          default: {
            if (digit != 0) {
              int unit = (place - 2) % 4 == 0 ? kChineseTen : (place - 3) % 4 == 0 ? kChineseHundred : kChineseThousand;
              out += c[digit];
              out += c[unit];
              unitPending = true;
            } else if (!nextIsZero) {
              out += kPlaceZero;
            }
            break;
          }
        }
      }
      remaining -= groupLength;
      groupLength = 12;
    }
  }
  if (out.size() == signLength) out += c[0];
  if (out.size() >= signLength + 2 && out[signLength] == c[1] && out[signLength + 1] == c[kChineseTen]) {
    out.erase(signLength, 1);
  }
  if (hasPoint && integerEnd + 1 < text.size()) {
    out += c[kChinesePoint];
    for (size_t i = integerEnd + 1; i < text.size(); ++i) out += Substitute(text[i], system);
  }
  text = std::move(out);
}

}  // namespace numbering
}  // namespace qjv
