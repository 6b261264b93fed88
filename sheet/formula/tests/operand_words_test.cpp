#include "sheet/formula/operand_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/operand_tokens.h"

namespace nyxformula {
namespace {

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

const MachineArray& machines() { return FormulaCompiler::Instance().Machines(); }

constexpr DWORD kA1 = 0;
constexpr DWORD kR1C1 = kFormulaFlagR1C1;
constexpr DWORD kRefused = 0xFFFFFFFF;  // RecognizeOperandWord answers E_FAIL

struct WordCase {
  DWORD mode;
  std::u16string word;
  DWORD kind;  // kRefused for no operand
  DWORD flags = 0;
  LONG remainder = 0;  // 0: no split
  LONG firstRow = -1, firstColumn = -1, lastRow = -1, lastColumn = -1;
  std::u16string name = {};
};

TEST(OperandWords, WhatEachWordIs) {
  const WordCase cases[] = {
      {kA1, u"A1", kRefKindCell, 0, 0, 0, 0},
      {kA1, u"$A$1", kRefKindCell, kRefFirstColumnAbsolute | kRefFirstRowAbsolute, 0, 0, 0},
      {kA1, u"1:3", kRefKindArea, kRefWholeRows, 0, 0, 0, 2, -1},
      {kA1, u"$A:$C", kRefKindArea, kRefWholeColumns | kRefFirstColumnAbsolute | kRefLastColumnAbsolute, 0, 0, 0,
       -1, 2},
      {kA1, u"A1:B2", kRefKindArea, 0, 0, 0, 0, 1, 1},
      {kA1, u"R", kRefused},
      {kA1, u"A0", kRefKindName, 0, 0, -1, -1, -1, -1, u"A0"},
      {kA1, u"A65537", kRefKindName, 0, 0, -1, -1, -1, -1, u"A65537"},
      {kA1, u"IW1", kRefKindName, 0, 0, -1, -1, -1, -1, u"IW1"},
      {kR1C1, u"R1C1", kRefKindCell, kRefRelative | kRefFirstRowAbsolute | kRefFirstColumnAbsolute, 0, 0, 0, 0, 0},
      {kR1C1, u"RC", kRefKindCell, kRefRelative, 0, 0, 0, 0, 0},
      {kR1C1, u"R[-1]C[2]", kRefKindCell, kRefRelative, 0, -1, 2, -1, 2},
      {kR1C1, u"R", kRefKindArea, kRefRelative | kRefWholeRows, 0, 0, 0, 0, -1},
      {kR1C1, u"C3", kRefKindArea, kRefRelative | kRefWholeColumns | kRefFirstColumnAbsolute | kRefLastColumnAbsolute,
       0, 0, 2, -1, 2},
      {kR1C1, u"R1:R4", kRefKindArea, kRefRelative | kRefWholeRows | kRefFirstRowAbsolute | kRefLastRowAbsolute, 0,
       0, 0, 3, -1},
      {kR1C1, u"R1:C2", kRefused},
      {kR1C1, u"R0C1", kRefKindName, 0, 0, -1, -1, -1, -1, u"R0C1"},
      {kR1C1, u"R65537C1", kRefKindName, 0, 0, -1, -1, -1, -1, u"R65537C1"},
      {kR1C1, u"R1C[-300]", kRefused},
      {kA1, u"1+2", kOperandInt, 0, 2},
      {kA1, u"A1:B2:C3", kRefKindArea, 0, 3, 0, 0, 1, 1},
      {kA1, u"SUM+1", kRefKindName, 0, 2, -1, -1, -1, -1, u"SUM"},
      {kA1, u"1.5e", kOperandReserved, kMantissaFlag, 0, -1, -1, -1, -1, u"1.5e"},
      {kA1, u"e", kRefKindName, 0, 0, -1, -1, -1, -1, u"e"},
      {kA1, u"12345678901", kOperandDbl},
      {kA1, u"1e400", kRefused},
      {kA1, u"TRUE", kOperandBool},
      {kA1, u"true", kOperandBool},
      {kR1C1, u"True", kOperandBool},
  };
  for (const WordCase& c : cases) {
    const std::string label = narrow(c.word) + (c.mode == kR1C1 ? " (R1C1)" : " (A1)");
    OperandDesc desc;
    WordSplit split;
    const HRESULT hr = RecognizeOperandWord(machines(), c.mode, split, c.word, desc);
    if (c.kind == kRefused) {
      EXPECT_EQ(hr, E_FAIL) << label;
      continue;
    }
    ASSERT_EQ(hr, S_OK) << label;
    EXPECT_EQ(desc.kind, c.kind) << label;
    EXPECT_EQ(split.split, c.remainder != 0) << label;
    if (c.remainder != 0) EXPECT_EQ(split.remainder, c.remainder) << label;
    if ((c.kind & 0xF0000000) == 0 && c.kind != kRefKindName) {
      EXPECT_EQ(desc.flags, c.flags) << label;
      EXPECT_EQ(desc.firstRow, c.firstRow) << label;
      EXPECT_EQ(desc.firstColumn, c.firstColumn) << label;
      EXPECT_EQ(desc.lastRow, c.lastRow) << label;
      EXPECT_EQ(desc.lastColumn, c.lastColumn) << label;
    }
    if (!c.name.empty()) EXPECT_EQ(desc.name, c.name) << label;
    if (c.kind == kOperandReserved) EXPECT_EQ(desc.flags, kMantissaFlag) << label;
    if (c.kind == kOperandInt) EXPECT_EQ(desc.integer, 1) << label;
    if (c.kind == kOperandDbl) EXPECT_EQ(desc.number, 12345678901.0) << label;
    if (c.kind == kOperandBool) EXPECT_EQ(desc.logical, 1) << label;
  }
}

TEST(OperandWords, SingleRecognisers) {
  DWORD kind = 0;
  LONG logical = 7;
  EXPECT_TRUE(RecognizeBooleanWord(u"\uFF26\uFF41\uFF4C\uFF53\uFF45", kind, logical));  // full-width "False"
  EXPECT_EQ(logical, 0);
  EXPECT_FALSE(RecognizeBooleanWord(u"truth", kind, logical));
  OperandDesc desc;
  EXPECT_FALSE(RecognizeMantissaWord(u"e", desc));
  EXPECT_FALSE(RecognizeMantissaWord(u"Ae", desc));
  EXPECT_TRUE(IsDefinedNameWord(machines(), u"Rate"));
  EXPECT_FALSE(IsDefinedNameWord(machines(), u"RC"));
  EXPECT_FALSE(IsDefinedNameWord(machines(), u"FALSE"));
  EXPECT_FALSE(IsDefinedNameWord(machines(), u"B2"));
}

// The token of a description: kinds and the qualifier rules.
TEST(OperandTokens, BuildOperandTokenChecksTheQualifier) {
  const struct {
    DWORD kind;
    DWORD flags;
    std::u16string first, last;
    HRESULT result;
    DWORD header;  // kind and flags of the token made
  } cases[] = {
      {kOperandInt, 0, u"", u"", S_OK, kTokenTypeInt},
      {kOperandInt, kRefHasSheet, u"S", u"S", E_FAIL, 0},
      {kOperandDbl, kRefOtherBook, u"", u"", E_FAIL, 0},
      {kOperandBool, kRefOtherBook, u"", u"", S_OK, kTokenTypeBool},
      {kOperandBool, kRefHasSheet, u"S", u"S", E_FAIL, 0},
      {kOperandError, kRefOtherBook, u"", u"", S_OK, kTokenTypeError},
      {kOperandError, kRefHasSheet, u"S", u"S", E_FAIL, 0},
      {kOperandReserved, 0, u"", u"", E_FAIL, 0},
      {kRefKindCell, kRefOtherBook, u"", u"", E_FAIL, 0},
      {kRefKindArea, kRefOtherBook, u"", u"", E_FAIL, 0},
      {kRefKindCell, kRefHasSheet, u"Sheet1", u"Sheet3", S_OK, kTokenTypeFxRef | kRefKindArea | kRefSingleCell |
                                                                  kRefHasSheet},
      {kRefKindCell, kRefHasSheet, u"Sheet1", u"sheet1", S_OK, kTokenTypeFxRef | kRefKindCell | kRefHasSheet},
      {kRefKindName, kRefOtherBook, u"", u"", S_OK, kTokenTypeFxRef | kRefKindName | kRefOtherBook},
      {0x5, 0, u"", u"", E_FAIL, 0},
  };
  for (const auto& c : cases) {
    OperandDesc desc;
    desc.kind = c.kind;
    desc.flags = c.flags;
    desc.firstSheet = c.first;
    desc.lastSheet = c.last;
    desc.firstRow = 1;
    desc.firstColumn = 1;
    desc.name = u"Total";
    ExecToken* token = nullptr;
    desc.out = &token;
    EXPECT_EQ(BuildOperandToken(desc), c.result) << std::hex << c.kind << " " << c.flags;
    if (FAILED(c.result)) {
      EXPECT_EQ(token, nullptr);
      continue;
    }
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->header & 0xF0FFFFFF, c.header) << std::hex << c.kind << " " << c.flags;
    if ((c.header & kRefSingleCell) != 0) {
      LONG words[4];
      std::memcpy(words, reinterpret_cast<const char*>(token) + kFxRefFirstRow, sizeof words);
      EXPECT_EQ(words[0], 1);
      EXPECT_EQ(words[1], 1);
      EXPECT_EQ(words[2], 1);
      EXPECT_EQ(words[3], 1);
    }
    DestroyExecToken(token);
  }
}

TEST(OperandTokens, OneWordConstants) {
  const struct {
    std::u16string text;
    HRESULT result;
    DWORD kind;
    double value;
  } cases[] = {
      {u"-5", S_OK, kTokenTypeInt, -5},       {u"+2.5", S_OK, kTokenTypeDbl, 2.5},
      {u"\uFF0D3", S_OK, kTokenTypeInt, -3},  {u"TRUE", S_OK, kTokenTypeBool, 1},
      {u"#n/a", S_OK, kTokenTypeError, 7},    {u"A1", E_FAIL, 0, 0},
      {u"--1", E_FAIL, 0, 0},                 {u"", E_FAIL, 0, 0},
  };
  for (const auto& c : cases) {
    ExecToken* token = nullptr;
    EXPECT_EQ(CompileArrayElement(machines(), c.text, &token), c.result) << narrow(c.text);
    if (FAILED(c.result)) {
      EXPECT_EQ(token, nullptr);
      continue;
    }
    EXPECT_EQ(token->header & kTokenTypeMask, c.kind) << narrow(c.text);
    double value = 0;
    if (c.kind == kTokenTypeError)
      value = token->header & 0xFFFF;
    else
      VDS_ToDouble(token, &value);
    EXPECT_EQ(value, c.value) << narrow(c.text);
    DestroyExecToken(token);
  }
  const std::pair<std::u16string, std::u16string> strings[] = {
      {u"\"a\"\"b\"", u"a\"b"}, {u"\"\"\"\"", u"\""}, {u"\"\"", u""}, {u"\"x\"", u"x"}};
  for (const auto& [lexeme, text] : strings) {
    ExecToken* token = nullptr;
    ASSERT_EQ(CompileStringConstant(lexeme, &token), S_OK);
    BSTR value = nullptr;
    GetStrTokenValue(token, &value);
    EXPECT_EQ(std::u16string(value != nullptr ? value : u""), text) << narrow(lexeme);  // borrowed
    DestroyExecToken(token);
  }
}

}  // namespace
}  // namespace nyxformula
