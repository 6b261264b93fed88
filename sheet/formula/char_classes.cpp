#include "sheet/formula/char_classes.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "foundation/text_conversion.h"

namespace nyxformula {
namespace {

// The full-width twin of a printable ASCII character.
constexpr char16_t wide(char ascii) { return static_cast<char16_t>(ascii + 0xFEE0); }

constexpr bool either(char16_t c, char ascii) { return c == static_cast<char16_t>(ascii) || c == wide(ascii); }

struct BlockRow {
  char16_t first;
  char16_t last;
  int32_t blockClass;
};

// The blocks of the character set, sorted by code point, with their classes
// (kLetterClass, kLookUpClass, or one of the classes that are no letter).
constexpr BlockRow kBlockRows[] = {
    {0x0000, 0x007F, 0}, {0x00A0, 0x00FF, 4}, {0x0100, 0x017F, 4}, {0x0180, 0x024F, 4},
    {0x0250, 0x02AF, 4}, {0x02B0, 0x02FF, 3}, {0x0300, 0x036F, 3}, {0x0370, 0x03CF, 3},
    {0x03D0, 0x03FF, 2}, {0x0400, 0x04FF, 3}, {0x0500, 0x052F, 2}, {0x0530, 0x058F, 2},
    {0x0590, 0x05CF, 2}, {0x05D0, 0x05FF, 2}, {0x0600, 0x0652, 2}, {0x0653, 0x06FF, 2},
    {0x0700, 0x074F, 2}, {0x0780, 0x07BF, 2}, {0x0900, 0x097F, 2}, {0x0980, 0x09FF, 2},
    {0x0A00, 0x0A7F, 2}, {0x0A80, 0x0AFF, 2}, {0x0B00, 0x0B7F, 2}, {0x0B80, 0x0BFF, 2},
    {0x0C00, 0x0C7F, 2}, {0x0C80, 0x0CFF, 2}, {0x0D00, 0x0D7F, 2}, {0x0E00, 0x0E7F, 2},
    {0x0E80, 0x0EFF, 2}, {0x0F00, 0x0FFF, 2}, {0x1000, 0x109F, 2}, {0x10A0, 0x10CF, 2},
    {0x10D0, 0x10FF, 2}, {0x1100, 0x11FF, 2}, {0x1200, 0x137F, 2}, {0x13A0, 0x13FF, 2},
    {0x1400, 0x167F, 2}, {0x1680, 0x169F, 2}, {0x16A0, 0x16FF, 2}, {0x1700, 0x171F, 2},
    {0x1720, 0x173F, 2}, {0x1740, 0x175F, 2}, {0x1760, 0x177F, 2}, {0x1780, 0x17FF, 2},
    {0x1800, 0x18AF, 2}, {0x1E00, 0x1EFF, 3}, {0x1F00, 0x1FFF, 2}, {0x2000, 0x206F, 3},
    {0x2070, 0x209F, 3}, {0x20A0, 0x20CF, 3}, {0x20D0, 0x20FF, 3}, {0x2100, 0x214F, 3},
    {0x2150, 0x218F, 3}, {0x2190, 0x21FF, 3}, {0x2200, 0x22FF, 3}, {0x2300, 0x23FF, 3},
    {0x2400, 0x243F, 3}, {0x2440, 0x245F, 3}, {0x2460, 0x24FF, 3}, {0x2500, 0x257F, 3},
    {0x2580, 0x259F, 3}, {0x25A0, 0x25FF, 3}, {0x2600, 0x26FF, 3}, {0x2700, 0x27BF, 3},
    {0x27C0, 0x27EF, 5}, {0x27F0, 0x27FF, 5}, {0x2800, 0x28FF, 5}, {0x2900, 0x297F, 5},
    {0x2980, 0x29FF, 5}, {0x2A00, 0x2AFF, 5}, {0x2E80, 0x2EFF, 5}, {0x2F00, 0x2FDF, 5},
    {0x2FF0, 0x2FFF, 5}, {0x3000, 0x303F, 1}, {0x3040, 0x309F, 1}, {0x30A0, 0x30FF, 1},
    {0x3100, 0x312F, 1}, {0x3130, 0x318F, 1}, {0x3190, 0x319F, 1}, {0x31A0, 0x31BF, 5},
    {0x31F0, 0x31FF, 5}, {0x3200, 0x32FF, 1}, {0x3300, 0x33FF, 1}, {0x3400, 0x4DBF, 1},
    {0x4E00, 0x9FFF, 1}, {0xA000, 0xA48F, 5}, {0xA490, 0xA4CF, 5}, {0xAC00, 0xD7A3, 1},
    {0xD800, 0xDB7F, 5}, {0xDB80, 0xDBFF, 5}, {0xDC00, 0xDFFF, 5}, {0xE000, 0xF8FF, 3},
    {0xF900, 0xFAFF, 1}, {0xFB00, 0xFB4F, 3}, {0xFB50, 0xFDFF, 3}, {0xFE00, 0xFE0F, 5},
    {0xFE20, 0xFE2F, 1}, {0xFE30, 0xFE4F, 1}, {0xFE50, 0xFE6F, 1}, {0xFE70, 0xFEFE, 3},
    {0xFF00, 0xFFEF, 1}, {0xFFF0, 0xFFFD, 2},
};
static_assert(std::size(kBlockRows) == 102);

constexpr char16_t kFirstLookedUp = 0x00A0;
constexpr char16_t kLastLookedUp = 0x02AF;

struct CharRange {
  char16_t first;
  char16_t last;
};

// The characters of U+00A0-U+02AF classed 3; every other one there is 2.
constexpr CharRange kClassThree[] = {
    {0x00A1, 0x00A1}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00AA, 0x00AA}, {0x00AD, 0x00AD}, {0x00AF, 0x00B4}, {0x00B6, 0x00BA}, {0x00BC, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x0100, 0x0101}, {0x0113, 0x0113}, {0x011B, 0x011B}, {0x012B, 0x012B}, {0x0144, 0x0144}, {0x0148, 0x0148}, {0x014D, 0x014D}, {0x016B, 0x016B}, {0x0192, 0x0192}, {0x01FA, 0x01FF}, {0x0251, 0x0251}, {0x0261, 0x0261}
};

constexpr std::array<int32_t, kLastLookedUp - kFirstLookedUp + 1> buildCharTable() {
  std::array<int32_t, kLastLookedUp - kFirstLookedUp + 1> table{};
  for (int32_t& entry : table) entry = 2;
  for (const CharRange& range : kClassThree) {
    for (char16_t c = range.first; c <= range.last; ++c) table[c - kFirstLookedUp] = 3;
  }
  return table;
}

constexpr auto kCharTable = buildCharTable();
static_assert(kCharTable.size() == 528);

bool isLatinLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}

// The second blank: the first unit of the bytes A3 BF converted from the
// system code page (U+FF1F under code page 936), 0x20 when they convert to
// nothing. Built once; a function-local static makes the first use safe.
char16_t codePageBlank() {
  static const char16_t blank = [] {
    int length = 0;
    WCHAR* text = _Xu2_allocFromMBS("\xA3\xBF", 2, &length);
    char16_t first = (text != nullptr && length > 0) ? text[0] : u' ';
    _Xu2_free(text);
    return first;
  }();
  return blank;
}

}  // namespace

int32_t CharBlockClass(char16_t c) {
  if (c < 0x80) return 0;
  const BlockRow* row = std::lower_bound(std::begin(kBlockRows), std::end(kBlockRows), c,
                                         [](const BlockRow& r, char16_t ch) { return r.last < ch; });
  // A character between two blocks belongs to neither and is no letter.
  if (row == std::end(kBlockRows) || c < row->first) return 0;
  if (row->blockClass == kLookUpClass) return kCharTable[c - kFirstLookedUp];
  return row->blockClass;
}

bool IsLetterChar(char16_t c) { return isLatinLetter(c) || CharBlockClass(c) == kLetterClass; }

bool Digit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= 0xFF10 && c <= 0xFF19); }
bool DecimalPoint(char16_t c) { return either(c, '.'); }
bool ExponentMark(char16_t c) { return c == u'e' || c == u'E' || c == 0xFF45; }
bool Blank(char16_t c) { return c == u' ' || c == codePageBlank(); }
bool Sign(char16_t c) { return either(c, '+') || either(c, '-'); }
bool Currency(char16_t c) { return c == u'$' || c == 0xFFE5; }
bool Percent(char16_t c) { return either(c, '%'); }
bool Comma(char16_t c) { return either(c, ','); }

bool KindI(char16_t c) { return c == 0x49; }
bool KindD(char16_t c) { return c == 0x44; }
bool KindS(char16_t c) { return c == 0x53; }
bool KindO(char16_t c) { return c == 0x4F; }
bool KindN(char16_t c) { return c == 0x4E; }
bool KindID(char16_t c) { return c == 0x49 || c == 0x44; }
bool KindABCE(char16_t c) { return c == 0x41 || c == 0x42 || c == 0x43 || c == 0x45; }
bool KindNO(char16_t c) { return c == 0x4E || c == 0x4F; }
bool KindPQ(char16_t c) { return c == 0x50 || c == 0x51; }
bool KindKLM(char16_t c) { return c == 0x4B || c == 0x4C || c == 0x4D; }
bool KindFGHJ(char16_t c) { return c == 0x46 || c == 0x47 || c == 0x48 || c == 0x4A; }

bool AnyChar(char16_t) { return true; }
bool Letter(char16_t c) { return IsLetterChar(c); }
bool LatinLetter(char16_t c) { return isLatinLetter(c); }
bool LetterOrDigit(char16_t c) { return IsLetterChar(c) || Digit(c); }
bool Slash(char16_t c) { return either(c, '/'); }
bool Colon(char16_t c) { return either(c, ':'); }
bool DateSeparator(char16_t c) { return either(c, '/') || either(c, '-'); }
bool DateContinuation(char16_t c) {
  return MonthMark(c) || YearMark(c) || DateSeparator(c) || (c != 0x65F6 && IsLetterChar(c));
}
bool OpenParen(char16_t c) { return either(c, '('); }
bool CloseParen(char16_t c) { return either(c, ')'); }
bool AmPmMark(char16_t c) { return c == 0x4E0A || c == 0x4E0B; }
bool NoonMark(char16_t c) { return c == 0x5348; }
bool TimeStart(char16_t c) { return Digit(c) || AmPmMark(c); }
bool YearMark(char16_t c) { return c == 0x5E74; }
bool MonthMark(char16_t c) { return c == 0x6708; }
bool DayMark(char16_t c) { return c == 0x65E5; }
bool HourMark(char16_t c) { return c == 0x65F6; }
bool MinuteMark(char16_t c) { return c == 0x5206; }
bool SecondMark(char16_t c) { return c == 0x79D2; }
bool NumberStart(char16_t c) { return Digit(c) || DecimalPoint(c); }
bool Plus(char16_t c) { return either(c, '+'); }
bool Minus(char16_t c) { return either(c, '-'); }
bool Star(char16_t c) { return either(c, '*'); }
bool Caret(char16_t c) { return c == u'^'; }
bool Ampersand(char16_t c) { return c == u'&'; }
bool Equals(char16_t c) { return either(c, '='); }
bool Greater(char16_t c) { return either(c, '>'); }
bool Less(char16_t c) { return either(c, '<'); }
bool Exclamation(char16_t c) { return either(c, '!'); }
bool Hash(char16_t c) { return either(c, '#'); }
bool Quote(char16_t c) { return either(c, '"'); }
bool NotQuote(char16_t c) { return !Quote(c); }
bool Apostrophe(char16_t c) { return c == 0x0027 || c == 0x2018 || c == 0x2019; }
bool NotApostrophe(char16_t c) { return !Apostrophe(c); }
bool OpenBracket(char16_t c) { return either(c, '['); }
bool CloseBracket(char16_t c) { return either(c, ']'); }
bool NotOpenBracket(char16_t c) { return !OpenBracket(c); }
bool NotCloseBracket(char16_t c) { return !CloseBracket(c); }
bool NotBracket(char16_t c) { return !OpenBracket(c) && !CloseBracket(c); }
bool OpenBrace(char16_t c) { return either(c, '{'); }
bool CloseBrace(char16_t c) { return either(c, '}'); }
bool NotCloseBrace(char16_t c) { return !CloseBrace(c); }
bool NotColon(char16_t c) { return !Colon(c); }
bool Dollar(char16_t c) { return c == u'$'; }
bool LetterR(char16_t c) { return c == u'R' || c == u'r' || c == 0xFF52; }
bool LetterC(char16_t c) { return c == u'C' || c == u'c' || c == 0xFF43; }

namespace {

// The characters that end a plain word, shared by WordStart and WordChar.
bool endsWord(char16_t c) { return IsOperatorChar(c) || Blank(c); }

}  // namespace

bool WordStart(char16_t c) { return !(endsWord(c) || Quote(c) || Apostrophe(c) || Colon(c) || Hash(c)); }
bool WordChar(char16_t c) { return !(endsWord(c) || OpenBracket(c)); }
bool QualifiedWordChar(char16_t c) { return WordChar(c) && !CloseBracket(c); }
bool NameStart(char16_t c) { return IsLetterChar(c) || either(c, '_') || either(c, '\\'); }
bool NameChar(char16_t c) {
  return IsLetterChar(c) || either(c, '_') || Digit(c) || DecimalPoint(c) || either(c, '?') || either(c, '\\');
}
bool ErrorNameChar(char16_t c) {
  return IsLetterChar(c) || Digit(c) || either(c, '/') || either(c, '!') || either(c, '?');
}
bool SheetNameChar(char16_t c) {
  return !(either(c, '\\') || either(c, '/') || either(c, '?') || either(c, '*') || either(c, '[') ||
           either(c, ']') || either(c, ':'));
}
bool SheetNameCharNoApostrophe(char16_t c) { return SheetNameChar(c) && !Apostrophe(c); }
bool ArrayItemChar(char16_t c) {
  return !(Quote(c) || Comma(c) || Semicolon(c) || IsPunctuationChar(c));
}

bool NeverMatches(char16_t) { return false; }
bool Underscore(char16_t c) { return either(c, '_'); }
bool Question(char16_t c) { return either(c, '?'); }
bool Backslash(char16_t c) { return either(c, '\\'); }
bool Semicolon(char16_t c) { return either(c, ';'); }
bool IsOperatorChar(char16_t c) {
  return Plus(c) || Minus(c) || Star(c) || Slash(c) || Ampersand(c) || Less(c) || Caret(c) || Greater(c) ||
         Equals(c) || Percent(c) || OpenParen(c) || CloseParen(c) || OpenBrace(c) || CloseBrace(c) ||
         Exclamation(c) || Comma(c);
}
bool IsNotOperatorChar(char16_t c) { return !IsOperatorChar(c); }
bool IsTextRunChar(char16_t c) { return !IsOperatorChar(c) && !Blank(c); }
bool IsPunctuationChar(char16_t c) {
  return Star(c) || Greater(c) || Equals(c) || Less(c) || Colon(c) || Percent(c) || Currency(c) || OpenParen(c) ||
         CloseParen(c) || OpenBrace(c) || CloseBrace(c) || OpenBracket(c) || CloseBracket(c) || Ampersand(c);
}
bool IsNameBodyChar(char16_t c) { return IsLetterChar(c) || Underscore(c) || Digit(c) || DecimalPoint(c); }
bool IsNotExclamationChar(char16_t c) { return !Exclamation(c); }
bool IsNotColonOrBlankChar(char16_t c) { return !Colon(c) && !Blank(c); }

}  // namespace nyxformula
