#pragma once

// The character classes of the compiler's machines: one predicate per class,
// taking one UTF-16 code unit. Most classes take an ASCII character together
// with its full-width form (U+FF01 to U+FF5E); the exceptions are spelled out
// at each predicate. The predicates have no side effect except the one-time
// preparation of Blank's second character.

#include <cstdint>

namespace nyxformula {

using CharPredicate = bool (*)(char16_t);

// The letter test: ASCII and full-width Latin letters, and every character of
// the eight letter blocks (U+3000-U+319F, U+3200-U+33FF, U+3400-U+4DBF,
// U+4E00-U+9FFF, U+AC00-U+D7A3, U+F900-U+FAFF, U+FE20-U+FE6F, U+FF00-U+FFEF).
bool IsLetterChar(char16_t c);

// The class of a character's block: kLetterClass for a letter; the other
// classes (0, 2, 3, 5) are no letter. The Latin-1 and Latin extended blocks
// (U+00A0-U+02AF) are classed character by character, never as letters. A
// character outside every block, ASCII included, has class 0.
inline constexpr int32_t kLetterClass = 1;
inline constexpr int32_t kLookUpClass = 4;
int32_t CharBlockClass(char16_t c);

bool Digit(char16_t c);
bool DecimalPoint(char16_t c);
bool ExponentMark(char16_t c);  // "e", "E", U+FF45; never U+FF25
bool Blank(char16_t c);         // U+0020 and the code page's A3 BF character
bool Sign(char16_t c);
bool Currency(char16_t c);      // "$" and U+FFE5
bool Percent(char16_t c);
bool Comma(char16_t c);

// Code letters that stand for a sub-machine's result.
bool KindI(char16_t c);
bool KindD(char16_t c);
bool KindS(char16_t c);
bool KindO(char16_t c);
bool KindN(char16_t c);
bool KindID(char16_t c);
bool KindABCE(char16_t c);
bool KindNO(char16_t c);
bool KindPQ(char16_t c);
bool KindKLM(char16_t c);
bool KindFGHJ(char16_t c);

bool AnyChar(char16_t c);
bool Letter(char16_t c);
bool LatinLetter(char16_t c);
bool LetterOrDigit(char16_t c);
bool Slash(char16_t c);
bool Colon(char16_t c);
bool DateSeparator(char16_t c);
bool DateContinuation(char16_t c);
bool OpenParen(char16_t c);
bool CloseParen(char16_t c);
bool AmPmMark(char16_t c);
bool NoonMark(char16_t c);
bool TimeStart(char16_t c);
bool YearMark(char16_t c);
bool MonthMark(char16_t c);
bool DayMark(char16_t c);
bool HourMark(char16_t c);
bool MinuteMark(char16_t c);
bool SecondMark(char16_t c);
bool NumberStart(char16_t c);
bool Plus(char16_t c);
bool Minus(char16_t c);
bool Star(char16_t c);
bool Caret(char16_t c);      // "^" only
bool Ampersand(char16_t c);  // "&" only
bool Equals(char16_t c);
bool Greater(char16_t c);
bool Less(char16_t c);
bool Exclamation(char16_t c);
bool Hash(char16_t c);
bool Quote(char16_t c);
bool NotQuote(char16_t c);
bool Apostrophe(char16_t c);  // U+0027, U+2018, U+2019
bool NotApostrophe(char16_t c);
bool OpenBracket(char16_t c);
bool CloseBracket(char16_t c);
bool NotOpenBracket(char16_t c);
bool NotCloseBracket(char16_t c);
bool NotBracket(char16_t c);
bool OpenBrace(char16_t c);
bool CloseBrace(char16_t c);
bool NotCloseBrace(char16_t c);
bool NotColon(char16_t c);
bool Dollar(char16_t c);   // "$" only
bool LetterR(char16_t c);  // "R", "r", U+FF52; never U+FF32
bool LetterC(char16_t c);  // "C", "c", U+FF43; never U+FF23
bool WordStart(char16_t c);
bool WordChar(char16_t c);
bool QualifiedWordChar(char16_t c);
bool NameStart(char16_t c);
bool NameChar(char16_t c);
bool ErrorNameChar(char16_t c);
bool SheetNameChar(char16_t c);
bool SheetNameCharNoApostrophe(char16_t c);
bool ArrayItemChar(char16_t c);

// Classes the machines do not use; the compiler's code calls them directly.
bool NeverMatches(char16_t c);
bool Underscore(char16_t c);
bool Question(char16_t c);
bool Backslash(char16_t c);
bool Semicolon(char16_t c);
bool IsOperatorChar(char16_t c);     // + - * / & < ^ > = % ( ) { } ! , ("&" and "^" without twins)
bool IsNotOperatorChar(char16_t c);
bool IsTextRunChar(char16_t c);      // neither an operator nor a blank
bool IsPunctuationChar(char16_t c);  // * > = < : % currency ( ) { } [ ] &
bool IsNameBodyChar(char16_t c);     // letter, "_", digit, "."
bool IsNotExclamationChar(char16_t c);
bool IsNotColonOrBlankChar(char16_t c);

}  // namespace nyxformula
