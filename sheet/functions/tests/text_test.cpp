// The text search, extraction and conversion functions.

#include <string>
#include <vector>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kFind = 53, kSearch = 114, kMid = 86, kLeft = 74, kRight = 109, kReplace = 107, kSubstitute = 125,
               kRept = 108, kConcatenate = 35, kChar = 30, kCode = 32, kExact = 49, kLen = 75, kLower = 78,
               kUpper = 139, kTrim = 135, kLTrim = 82, kRTrim = 113, kAsc = 23, kValue = 140;

// One call and its expected text, or an error code when error is not 0.
struct TextCase {
  LONG id;
  std::vector<ExecToken*> args;
  std::u16string text;
  DWORD error = 0;
};

class TextFunctions : public FunctionFixture {
 protected:
  void CheckTexts(const std::vector<TextCase>& cases) {
    int index = 0;
    for (const TextCase& c : cases) {
      Args args({});
      for (ExecToken* t : c.args) args.get()->AppendToken(t);
      DestroyExecToken(result);
      result = nullptr;
      ASSERT_EQ(library->Call(c.id, args.get(), &result, &position, &context), S_OK) << "row " << index;
      if (c.error != 0) EXPECT_EQ(ErrorCode(), c.error) << "row " << index << " id " << c.id;
      else EXPECT_TRUE(Text() == c.text) << "row " << index << " id " << c.id << " kind " << Kind();
      ++index;
    }
  }
};

TEST_F(TextFunctions, FindAndSearchPositions) {
  context.Set(0, 5, 5, Str(u"abc"));
  CheckCases({
      {kFind, {Str(u"b"), Str(u"abcb")}, 2},
      {kFind, {Str(u"b"), Str(u"abcb"), Int(3)}, 4},
      {kFind, {Str(u"B"), Str(u"abc")}, 0, kTokenErrorValue},
      {kSearch, {Str(u"B"), Str(u"abc")}, 2},
      {kFind, {Str(u""), Str(u"abc")}, 1},
      {kFind, {Str(u""), Str(u"abc"), Int(4)}, 4},
      {kFind, {Str(u""), Str(u"abc"), Int(5)}, 0, kTokenErrorValue},
      {kSearch, {Str(u""), Str(u"abc")}, 1},
      {kSearch, {Str(u"a"), Str(u"")}, 0, kTokenErrorValue},
      {kSearch, {Str(u"a"), Str(u"abc"), Int(4)}, 0, kTokenErrorValue},
      {kFind, {Str(u"a"), Str(u"abc"), Int(0)}, 0, kTokenErrorValue},
      {kSearch, {Str(u"a"), Str(u"abc"), Int(-1)}, 0, kTokenErrorValue},
      {kFind, {Str(u"a"), Str(u"abc"), Dbl(0.5)}, 0, kTokenErrorValue},
      {kSearch, {Str(u"a"), Str(u"abc"), Dbl(0.5)}, 0, kTokenErrorValue},
      {kFind, {Str(u"a"), Str(u"abc"), Int(32768)}, 0, kTokenErrorValue},
      {kSearch, {Str(u"\xFF41"), Str(u"\xFF21")}, 0, kTokenErrorValue},
      {kSearch, {Str(u"b?d"), Str(u"abcde")}, 2},
      {kSearch, {Str(u"c*"), Str(u"abcde")}, 3},
      {kSearch, {Str(u"~*"), Str(u"a*b")}, 2},
      {kFind, {Str(u"c"), Cell(5, 5)}, 3},
      {kFind, {Str(u"a"), Area(0, 0, 1, 1, 0, 1)}, 0, kTokenErrorRef},
      {kFind, {Err(kTokenErrorDiv0), Err(kTokenErrorNA)}, 0, kTokenErrorDiv0},
  });
}

TEST_F(TextFunctions, ExtractionAndReplacement) {
  std::u16string twoUnits = u"ab";
  std::u16string longest;
  for (int i = 0; i < 16383; ++i) longest += twoUnits;
  CheckTexts({
      {kMid, {Str(u"abc"), Int(4), Int(1)}, u""},
      {kMid, {Str(u"abc"), Int(5), Int(1)}, u""},
      {kMid, {Str(u"abc"), Int(2), Int(100)}, u"bc"},
      {kMid, {Str(u"abc"), Int(1), Int(0)}, u"", kTokenErrorValue},
      {kMid, {Str(u"abc"), Dbl(0.5), Int(1)}, u"", kTokenErrorValue},
      {kLeft, {Str(u"abc")}, u"a"},
      {kLeft, {Str(u"abc"), Int(5)}, u"abc"},
      {kLeft, {Str(u"abc"), Int(0)}, u"", kTokenErrorValue},
      {kLeft, {Str(u"abc"), Missing()}, u""},
      {kLeft, {Str(u"abc"), Dbl(0.5)}, u""},
      {kRight, {Str(u"abc"), Int(2)}, u"bc"},
      {kLeft, {Dbl(1234.5), Int(3)}, u"123"},
      {kLeft, {Cell(9, 9)}, u""},
      {kReplace, {Str(u"abcdef"), Int(2), Int(3), Str(u"X")}, u"aXef"},
      {kReplace, {Str(u"abcdef"), Int(10), Int(1), Str(u"X")}, u"abcdefX"},
      {kReplace, {Str(u"abcdef"), Int(2), Int(0), Str(u"X")}, u"", kTokenErrorValue},
      {kReplace, {Str(u"abcdef"), Int(2), Dbl(0.5), Str(u"X")}, u"aXbcdef"},
      {kSubstitute, {Str(u"aaa"), Str(u"aa"), Str(u"b")}, u"ba"},
      {kSubstitute, {Str(u"abab"), Str(u"b"), Str(u"x"), Int(2)}, u"abax"},
      {kSubstitute, {Str(u"abab"), Str(u"b"), Str(u"x"), Int(3)}, u"abab"},
      {kSubstitute, {Str(u"abab"), Str(u"b"), Str(u"x"), Int(0)}, u"", kTokenErrorValue},
      {kSubstitute, {Str(u"abab"), Str(u"b"), Str(u"x"), Dbl(1.9999999)}, u"abax"},
      {kSubstitute, {Str(u"abab"), Str(u"b"), Str(u"x"), Missing()}, u"", kTokenErrorValue},
      {kSubstitute, {Str(u"abab"), Str(u""), Str(u"x")}, u"abab"},
      {kSubstitute, {Str(u"abAB"), Str(u"b"), Str(u"x")}, u"axAB"},
      {kRept, {Str(u"ab"), Int(3)}, u"ababab"},
      {kRept, {Str(u"ab"), Int(16384)}, u"", kTokenErrorValue},
      {kRept, {Str(u"ab"), Int(16383)}, longest},
      {kRept, {Str(u"ab"), Int(0)}, u"", kTokenErrorValue},
      {kRept, {Str(u"ab")}, u""},
  });
}

TEST_F(TextFunctions, ConversionFunctions) {
  context.Set(0, 1, 1, Str(u""));
  CheckTexts({
      {kConcatenate, {Str(u"a"), Cell(9, 9), Int(1), Bool(true)}, u"a1TRUE"},
      {kConcatenate, {Str(u"a"), Err(kTokenErrorNum)}, u"", kTokenErrorNum},
      {kConcatenate, {Str(u"a"), Missing(), Str(u"b")}, u"ab"},
      {kChar, {Int(65)}, u"A"},
      {kChar, {Dbl(65.9)}, u"A"},
      {kChar, {Int(0)}, u"", kTokenErrorValue},
      {kChar, {Int(256)}, u"", kTokenErrorValue},
      {kChar, {Dbl(0.5)}, u"", kTokenErrorValue},
      {kChar, {Int(200)}, u"\x00C8"},
      {kLower, {Str(u"AbC\xFF21")}, u"abc\xFF21"},
      {kUpper, {Str(u"ab\x00E9")}, u"AB\x00E9"},
      {kTrim, {Str(u"  a  b  ")}, u"a  b"},
      {kTrim, {Str(u"\x3000" u"a ")}, u"\x3000" u"a"},
      {kTrim, {Str(u"   ")}, u""},
      {kLTrim, {Str(u"  a  ")}, u"a  "},
      {kRTrim, {Str(u"  a  ")}, u"  a"},
      {kTrim, {Str(u"\ta\x00A0")}, u"\ta\x00A0"},
      {kAsc, {Str(u"\xFF11\xFF12\xFF13")}, u"123"},
      {kAsc, {Str(u"\x30AB")}, u"\xFF76"},
      {kAsc, {Str(u"\x30AC")}, u"\x30AC"},
      {kAsc, {Str(u"\x3000\x30C4\x309C\xFFE5\x3131")}, u" \xFF82\xFF9F\x00A5\xFFA1"},
  });
  CheckCases({
      {kCode, {Str(u"abc")}, 97},
      {kCode, {Int(12)}, 49},
      {kCode, {Str(u"")}, 0, kTokenErrorValue},
      {kCode, {Cell(1, 1)}, 0, kTokenErrorValue},
      {kCode, {Str(u"\xFF21")}, 0xFF21},
      {kLen, {Str(u"")}, 0},
      {kLen, {Cell(9, 9)}, 0},
      {kLen, {Bool(true)}, 4},
      {kLen, {Str(u"\xD83D\xDE00")}, 2},
      {kValue, {Str(u" 12.5 ")}, 12.5},
      {kValue, {Str(u"12.5")}, 12.5},
      {kValue, {Bool(true)}, 0, kTokenErrorValue},
      {kValue, {Str(u"TRUE")}, 0, kTokenErrorValue},
      {kValue, {Str(u"12abc")}, 0, kTokenErrorValue},
      {kValue, {Str(u"0x10")}, 0, kTokenErrorValue},
      {kValue, {Str(u"abc")}, 0, kTokenErrorValue},
      {kValue, {Cell(9, 9)}, 0},
      {kValue, {Int(7)}, 7},
      {kValue, {Err(kTokenErrorNA)}, 0, kTokenErrorNA},
  });
  const struct {
    ExecToken* first;
    ExecToken* second;
    int equal;
  } exact[] = {
      {Str(u"abc"), Str(u"ABC"), 0},
      {Str(u"abc"), Str(u"abc"), 1},
      {Int(1), Str(u"1"), 1},
  };
  for (const auto& row : exact) {
    ASSERT_EQ(Run(kExact, {row.first, row.second}), S_OK);
    EXPECT_EQ(Boolean(), row.equal);
  }
}

}  // namespace
}  // namespace nyxfuncs::testing
