#include "sheet/formula/char_classes.h"

#include "foundation/text_conversion.h"

namespace nyxformula {
namespace {

// The full-width twin of a printable ASCII character.
constexpr char16_t wide(char ascii) { return static_cast<char16_t>(ascii + 0xFEE0); }

constexpr bool either(char16_t c, char ascii) { return c == static_cast<char16_t>(ascii) || c == wide(ascii); }

struct LetterBlock {
  char16_t first;
  char16_t last;
};

// The blocks whose every character is a letter, in ascending order. Every
// other block (the Latin-1 and Latin extended blocks from U+00A0 to U+02AF
// among them, whose characters are classed one by one but never as letters)
// holds no letter, and neither does a character outside every block.
constexpr LetterBlock kLetterBlocks[] = {
    {0x3000, 0x319F}, {0x3200, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE20, 0xFE6F}, {0xFF00, 0xFFEF},
};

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

bool IsLetterChar(char16_t c) {
  if (isLatinLetter(c)) return true;
  for (const LetterBlock& block : kLetterBlocks) {
    if (c < block.first) return false;
    if (c <= block.last) return true;
  }
  return false;
}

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
bool endsWord(char16_t c) {
  return Plus(c) || Minus(c) || Star(c) || Slash(c) || Caret(c) || Ampersand(c) || Less(c) || Greater(c) ||
         Equals(c) || Percent(c) || OpenParen(c) || CloseParen(c) || OpenBrace(c) || CloseBrace(c) ||
         Exclamation(c) || Comma(c) || Blank(c);
}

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
  return !(Quote(c) || Comma(c) || either(c, ';') || Star(c) || Greater(c) || Equals(c) || Less(c) || Colon(c) ||
           Percent(c) || c == u'$' || c == 0xFFE5 || OpenParen(c) || CloseParen(c) || OpenBrace(c) ||
           CloseBrace(c) || OpenBracket(c) || CloseBracket(c) || c == u'&');
}

}  // namespace nyxformula
