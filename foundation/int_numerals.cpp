// The numeral styles of the date and integer formatters.
//
// Each style is a table of 16 characters: the digits 0-9 (A-Z for letters),
// then the units ten, hundred, thousand, ten thousand, hundred million and
// trillion for the Chinese styles, or I, V, X, L, C, D, M behind a placeholder
// for the Roman ones.

#include "foundation/int_numerals.h"

namespace qjv {
namespace {

enum StyleFlags : uint8_t {
  kDigits = 1,
  kWords = 2,
  kLetters = 4,
};

struct NumeralStyle {
  const char16_t* chars;
  uint8_t flags;
  uint32_t radix;
};

constexpr NumeralStyle kStyles[kNumeralStyleCount] = {
    {u"0123456789十百千万亿兆", kDigits, 10},
    {u"〇一二三四五六七八九十百千万亿兆", kDigits | kWords, 10},
    {u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿兆", kDigits | kWords, 10},
    {u"０１２３４５６７８９十百千万亿兆", kDigits, 10},
    {u" IVXLCDM", kWords, 0},
    {u" ivxlcdm", kWords, 0},
    {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", kDigits | kLetters, 26},
    {u"abcdefghijklmnopqrstuvwxyz", kDigits | kLetters, 26},
};

constexpr int kTen = 10;
constexpr int kHundred = 11;
constexpr int kThousand = 12;
constexpr int kTenThousand = 13;
constexpr int kHundredMillion = 14;

// A group below 10000 in Chinese numerals.
void appendChineseGroup(std::u16string& out, uint32_t group, const char16_t* c) {
  if (group <= 10) {
    out += group == 10 ? c[kTen] : c[group];
    return;
  }
  if (group < 20) {
    out += c[kTen];
    out += c[group - 10];
    return;
  }
  const uint32_t places[4] = {group / 1000, group / 100 % 10, group / 10 % 10, group % 10};
  const int units[3] = {kThousand, kHundred, kTen};
  bool written = false;
  bool zeroPending = false;
  for (int place = 0; place < 4; ++place) {
    uint32_t digit = places[place];
    if (digit == 0) {
      zeroPending = written;
      continue;
    }
    if (zeroPending) out += c[0];
    zeroPending = false;
    out += c[digit];
    if (place < 3) out += c[units[place]];
    written = true;
  }
}

void appendChinese(std::u16string& out, uint64_t value, const char16_t* c) {
  if (value == 0) {
    out += c[0];
    return;
  }
  const uint64_t groups[3] = {value / 100000000u, value / 10000u % 10000u, value % 10000u};
  const int units[3] = {kHundredMillion, kTenThousand, -1};
  bool first = true;
  for (int i = 0; i < 3; ++i) {
    if (groups[i] == 0) continue;
    if (!first && groups[i] < 1000) out += c[0];
    if (groups[i] >= 10000) {
      appendChinese(out, groups[i], c);  // ten thousand 亿 and more
    } else {
      appendChineseGroup(out, static_cast<uint32_t>(groups[i]), c);
    }
    if (units[i] >= 0) out += c[units[i]];
    first = false;
  }
}

// I, V, X of the units; X, L, C of the tens; C, D, M of the hundreds.
void appendRomanPlace(std::u16string& out, uint32_t digit, char16_t one, char16_t five, char16_t ten) {
  static constexpr const char* kPatterns[10] = {"", "1", "11", "111", "15", "5", "51", "511", "5111", "1T"};
  for (const char* p = kPatterns[digit]; *p != 0; ++p) out += *p == '1' ? one : *p == '5' ? five : ten;
}

bool appendRoman(std::u16string& out, uint64_t value, const char16_t* c) {
  if (value == 0 || value > 65535) return false;
  for (uint64_t i = 0; i < value / 1000; ++i) out += c[7];
  appendRomanPlace(out, static_cast<uint32_t>(value / 100 % 10), c[5], c[6], c[7]);
  appendRomanPlace(out, static_cast<uint32_t>(value / 10 % 10), c[3], c[4], c[5]);
  appendRomanPlace(out, static_cast<uint32_t>(value % 10), c[1], c[2], c[3]);
  return true;
}

}  // namespace

int32_t NormalizeNumeralStyle(int32_t style) { return style >= 0 && style < kNumeralStyleCount ? style : 0; }

bool NumeralStyleHasDigits(int32_t style) { return (kStyles[NormalizeNumeralStyle(style)].flags & kDigits) != 0; }

bool NumeralStyleHasWords(int32_t style) { return (kStyles[NormalizeNumeralStyle(style)].flags & kWords) != 0; }

bool AppendPositional(std::u16string& out, uint64_t value, int32_t width, int32_t style) {
  const NumeralStyle& table = kStyles[NormalizeNumeralStyle(style)];
  if ((table.flags & kDigits) == 0) return false;
  char16_t digits[32];
  int count = 0;
  if (table.flags & kLetters) {
    if (value == 0) return false;
    while (value != 0) {
      digits[count++] = table.chars[(value - 1) % table.radix];
      value = (value - 1) / table.radix;
    }
  } else {
    while (value != 0) {
      digits[count++] = table.chars[value % table.radix];
      value /= table.radix;
    }
    for (int32_t pad = width - count; pad > 0; --pad) out += table.chars[0];
  }
  while (count > 0) out += digits[--count];
  return true;
}

bool AppendWords(std::u16string& out, uint64_t value, int32_t style) {
  style = NormalizeNumeralStyle(style);
  const NumeralStyle& table = kStyles[style];
  if ((table.flags & kWords) == 0) return false;
  if (table.flags & kDigits) {
    appendChinese(out, value, table.chars);
    return true;
  }
  return appendRoman(out, value, table.chars);
}

}  // namespace qjv
