#include "sheet/formula/char_classes.h"

#include <gtest/gtest.h>

namespace nyxformula {
namespace {

struct ClassCase {
  char16_t ch;
  CharPredicate predicate;
  const char* className;
  bool expected;
};

TEST(CharClasses, EdgeCharactersAnswerAsTheTableSays) {
  const ClassCase cases[] = {
      {0xFF25, ExponentMark, "ExponentMark", false},
      {0xFF45, ExponentMark, "ExponentMark", true},
      {u'E', ExponentMark, "ExponentMark", true},
      {0xFF32, LetterR, "LetterR", false},
      {0xFF23, LetterC, "LetterC", false},
      {0xFF52, LetterR, "LetterR", true},
      {0xFF43, LetterC, "LetterC", true},
      {u'r', LetterR, "LetterR", true},
      {0xFF3E, Caret, "Caret", false},
      {0xFF06, Ampersand, "Ampersand", false},
      {0xFF04, Dollar, "Dollar", false},
      {0xFF3E, Letter, "Letter", true},
      {0xFF06, Letter, "Letter", true},
      {0xFF04, Letter, "Letter", true},
      {u'^', Caret, "Caret", true},
      {u'&', Ampersand, "Ampersand", true},
      {u'$', Dollar, "Dollar", true},
      {0x3000, Letter, "Letter", true},
      {0x3000, Blank, "Blank", false},
      {0xFF1F, Blank, "Blank", true},
      {u' ', Blank, "Blank", true},
      {u'\t', Blank, "Blank", false},
      {0x00E9, Letter, "Letter", false},
      {0x0101, Letter, "Letter", false},
      {0xA500, Letter, "Letter", false},
      {0x4E00, Letter, "Letter", true},
      {0xAC00, Letter, "Letter", true},
      {0xD7A4, Letter, "Letter", false},
      {0xFFF0, Letter, "Letter", false},
      {u':', WordChar, "WordChar", true},
      {u'#', WordChar, "WordChar", true},
      {u':', WordStart, "WordStart", false},
      {u'#', WordStart, "WordStart", false},
      {u'[', WordChar, "WordChar", false},
      {u']', WordChar, "WordChar", true},
      {u']', QualifiedWordChar, "QualifiedWordChar", false},
      {u' ', ArrayItemChar, "ArrayItemChar", true},
      {u';', ArrayItemChar, "ArrayItemChar", false},
      {0xFFE5, ArrayItemChar, "ArrayItemChar", false},
      {0xFFE5, Currency, "Currency", true},
      {0x65F6, DateContinuation, "DateContinuation", false},
      {0x6708, DateContinuation, "DateContinuation", true},
      {u'-', DateContinuation, "DateContinuation", true},
      {u'M', DateContinuation, "DateContinuation", true},
      {0x4E0B, TimeStart, "TimeStart", true},
      {0xFF0E, NumberStart, "NumberStart", true},
      {0x2019, Apostrophe, "Apostrophe", true},
      {0xFF3C, SheetNameChar, "SheetNameChar", false},
      {u'\'', SheetNameCharNoApostrophe, "SheetNameCharNoApostrophe", false},
      {u'?', NameChar, "NameChar", true},
      {u'?', NameStart, "NameStart", false},
      {u'_', NameStart, "NameStart", true},
      {u'/', ErrorNameChar, "ErrorNameChar", true},
      {0xFF02, Quote, "Quote", true},
      {0xFF3D, NotBracket, "NotBracket", false},
  };
  for (const ClassCase& c : cases)
    EXPECT_EQ(c.predicate(c.ch), c.expected) << c.className << " of U+" << std::hex << static_cast<int>(c.ch);
}

TEST(CharClasses, FullWidthOperatorsMatchTheirAsciiClasses) {
  const ClassCase cases[] = {
      {0xFF0B, Plus, "Plus", true},       {0xFF0D, Minus, "Minus", true},   {0xFF0A, Star, "Star", true},
      {0xFF0F, Slash, "Slash", true},     {0xFF1D, Equals, "Equals", true}, {0xFF1E, Greater, "Greater", true},
      {0xFF1C, Less, "Less", true},       {0xFF05, Percent, "Percent", true}, {0xFF08, OpenParen, "OpenParen", true},
      {0xFF09, CloseParen, "CloseParen", true}, {0xFF0C, Comma, "Comma", true}, {0xFF01, Exclamation, "Exclamation", true},
      {0xFF03, Hash, "Hash", true},       {0xFF1A, Colon, "Colon", true},   {0xFF10, Digit, "Digit", true},
  };
  for (const ClassCase& c : cases) {
    EXPECT_EQ(c.predicate(c.ch), c.expected) << c.className;
    EXPECT_FALSE(WordStart(c.ch) && WordChar(c.ch) && c.predicate != Digit && c.predicate != Colon &&
                 c.predicate != Hash)
        << c.className << " must end a word";
  }
}

}  // namespace
}  // namespace nyxformula

namespace nyxformula {
namespace {

// The catalogue's names map onto the machines' ones: IsNameLetter = Letter,
// IsDateContinuationChar = DateContinuation, IsPlainTextChar = WordStart,
// IsUnquotedSheetNameChar = SheetNameCharNoApostrophe.
TEST(CharClasses, CatalogueClassesAnswerAsListed) {
  const ClassCase cases[] = {
      {0xFF08, Letter, "IsNameLetter", true},
      {0x3000, Letter, "IsNameLetter", true},
      {0x4E00, Letter, "IsNameLetter", true},
      {0x00E9, Letter, "IsNameLetter", false},
      {0x0410, Letter, "IsNameLetter", false},
      {0xD7A4, Letter, "IsNameLetter", false},
      {0x4DC0, Letter, "IsNameLetter", false},
      {0x5E74, DateContinuation, "IsDateContinuationChar", true},
      {0x6708, DateContinuation, "IsDateContinuationChar", true},
      {0x65F6, DateContinuation, "IsDateContinuationChar", false},
      {0xFF1F, WordStart, "IsPlainTextChar", false},
      {u'#', WordStart, "IsPlainTextChar", false},
      {0xFF03, WordStart, "IsPlainTextChar", false},
      {0xFF0B, IsOperatorChar, "IsOperatorChar", true},
      {0xFF3E, IsOperatorChar, "IsOperatorChar", false},
      {u'^', IsOperatorChar, "IsOperatorChar", true},
      {u',', IsOperatorChar, "IsOperatorChar", true},
      {u':', IsOperatorChar, "IsOperatorChar", false},
      {0xFF3E, IsNotOperatorChar, "IsNotOperatorChar", true},
      {0x2019, SheetNameCharNoApostrophe, "IsUnquotedSheetNameChar", false},
      {u'x', SheetNameCharNoApostrophe, "IsUnquotedSheetNameChar", true},
      {u'a', NeverMatches, "NeverMatches", false},
      {0xFF3F, Underscore, "Underscore", true},
      {0xFF1F, Question, "Question", true},
      {0xFF3C, Backslash, "Backslash", true},
      {0xFF1B, Semicolon, "Semicolon", true},
      {u' ', IsTextRunChar, "IsTextRunChar", false},
      {u'a', IsTextRunChar, "IsTextRunChar", true},
      {0xFFE5, IsPunctuationChar, "IsPunctuationChar", true},
      {u'$', IsPunctuationChar, "IsPunctuationChar", true},
      {u',', IsPunctuationChar, "IsPunctuationChar", false},
      {0xFF0E, IsNameBodyChar, "IsNameBodyChar", true},
      {u'?', IsNameBodyChar, "IsNameBodyChar", false},
      {0xFF01, IsNotExclamationChar, "IsNotExclamationChar", false},
      {0xFF1A, IsNotColonOrBlankChar, "IsNotColonOrBlankChar", false},
      {u' ', IsNotColonOrBlankChar, "IsNotColonOrBlankChar", false},
      {u'a', IsNotColonOrBlankChar, "IsNotColonOrBlankChar", true},
  };
  for (const ClassCase& test : cases) {
    EXPECT_EQ(test.predicate(test.ch), test.expected) << test.className << " U+" << std::hex << int(test.ch);
  }
}

TEST(CharClasses, BlockClassFollowsTheBlockAndCharacterTables) {
  struct BlockCase {
    char16_t ch;
    int32_t expected;
  };
  const BlockCase cases[] = {
      {u'+', 0},     {0x0080, 0},   {0x00A0, 2},   {0x00A1, 3},   {0x00A7, 3},   {0x00A8, 3},   {0x00E9, 2},
      {0x00F7, 3},   {0x0101, 3},   {0x0102, 2},   {0x01FF, 3},   {0x0261, 3},   {0x02AF, 2},   {0x02B0, 3},
      {0x03D0, 2},   {0x0410, 3},   {0x0750, 0},   {0x27C0, 5},   {0x3000, 1},   {0x31A0, 5},   {0x31C0, 0},
      {0x4DC0, 0},   {0x4E00, 1},   {0xA4D0, 0},   {0xD7A3, 1},   {0xD7A4, 0},   {0xFE10, 0},   {0xFEFF, 0},
      {0xFF08, 1},   {0xFFEF, 1},   {0xFFF0, 2},   {0xFFFE, 0},   {0xFFFF, 0},
  };
  for (const BlockCase& test : cases) {
    EXPECT_EQ(CharBlockClass(test.ch), test.expected) << "U+" << std::hex << int(test.ch);
    EXPECT_EQ(Letter(test.ch), test.expected == kLetterClass) << "U+" << std::hex << int(test.ch);
  }
}

}  // namespace
}  // namespace nyxformula
