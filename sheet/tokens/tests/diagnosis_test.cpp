#include <gtest/gtest.h>

#include <limits>

#include "sheet/tokens/tests/token_holder.h"
#include "sheet/tokens/token_layout.h"

using nyxalgo::writeField;

namespace {

struct Counts {
  LONG errors, warnings;
};

Counts check(const ExecToken* token, const NYXTokenCheckOptions* options = nullptr) {
  _diagnose_begin();
  _diagnose_token(token, options);
  Counts counts{};
  _diagnose_result(&counts.errors, &counts.warnings);
  _diagnose_end();
  return counts;
}

TokenPtr stref(DWORD flags, std::initializer_list<LONG> words) {
  TokenPtr token = makeStRef(flags);
  size_t offset = kStRefBook;
  for (LONG word : words) {
    writeField(token.get(), offset, word);
    offset += 4;
  }
  return token;
}

}  // namespace

TEST(DiagnosisTest, NestedReportsKeepTheirCounts) {
  EXPECT_EQ(_diagnose_begin(), 0);
  _diagnose_begin();
  EXPECT_EQ(_diagnose_report(0, __FILE__, __LINE__, 4, "failed"), 0);
  EXPECT_EQ(_diagnose_report(1, __FILE__, __LINE__, 4, "passed"), 1);
  EXPECT_EQ(_diagnose_report(0x100, __FILE__, __LINE__, 2, "low byte 0"), 0x100);
  _diagnose_end();
  _diagnose_begin();
  LONG errors = -1, warnings = -1;
  _diagnose_result(&errors, &warnings);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
  _diagnose_result(nullptr, nullptr);
  _diagnose_end();
  _diagnose_end();
  _diagnose_begin();
  _diagnose_result(&errors, &warnings);
  EXPECT_EQ(errors, 0);
  _diagnose_end();
}

TEST(DiagnosisTest, TokenRules) {
  ExecToken *boolToken = nullptr, *badBool = nullptr, *nullStr = nullptr;
  CreateBoolToken(1, &boolToken);
  CreateBoolToken(0, &badBool);
  badBool->header |= 2;
  CreateStrToken(nullptr, &nullStr);
  TokenPtr holders[] = {TokenPtr(boolToken), TokenPtr(badBool), TokenPtr(nullStr)};
  NYXTokenCheckOptions intIsError{};
  intIsError.intIsError = 1;
  NYXTokenCheckOptions nullIsError{};
  nullIsError.nullIsError = 1;
  struct Case {
    const ExecToken* token;
    const NYXTokenCheckOptions* options;
    Counts expected;
    const char* what;
  };
  TokenPtr nan = makeDbl(std::numeric_limits<double>::quiet_NaN());
  TokenPtr big = makeInt(600000000);
  TokenPtr fine = makeInt(5);
  TokenPtr text = makeStr(u"a");
  const Case cases[] = {
      {nan.get(), nullptr, {1, 0}, "NaN Dbl"},
      {big.get(), nullptr, {0, 1}, "large Int"},
      {fine.get(), nullptr, {0, 0}, "Int"},
      {fine.get(), &intIsError, {1, 0}, "Int refused"},
      {nullptr, nullptr, {0, 0}, "null allowed"},
      {nullptr, &nullIsError, {1, 0}, "null refused"},
      {boolToken, nullptr, {0, 0}, "Bool"},
      {badBool, nullptr, {1, 0}, "Bool with stray bits"},
      {text.get(), nullptr, {0, 0}, "Str"},
      {nullStr, nullptr, {1, 0}, "Str without a string"},
  };
  for (const Case& c : cases) {
    Counts got = check(c.token, c.options);
    EXPECT_EQ(got.errors, c.expected.errors) << c.what;
    EXPECT_EQ(got.warnings, c.expected.warnings) << c.what;
  }
}

TEST(DiagnosisTest, StaticReferenceStructure) {
  // Words: book, first sheet, last sheet, first row, last row, first column, last column.
  struct Case {
    DWORD flags;
    std::initializer_list<LONG> words;
    LONG errors;
    const char* what;
  };
  const Case cases[] = {
      {0x400003, {0, -1, -1, -1, -1, 0, -1}, 1, "absolute cell with row -1"},
      {0x401000, {0, -1, -1, -1, -1, -1, -1}, 0, "relative cell with offsets -1"},
      {0x400003, {0, 0, -1, 5, -1, 3, -1}, 0, "absolute cell"},
      {0x400003, {0, 0, -1, 70000, -1, 3, -1}, 1, "row out of range"},
      {0x400003, {2, 0, -1, 5, -1, 3, -1}, 1, "other book without its flag"},
      {0x480003, {2, 0, -1, 5, -1, 3, -1}, 0, "other book with its flag"},
      {0x800000, {0, 0, 2, -1, -1, -1, -1}, 1, "sheets differ without 0x040000"},
      {0x840000, {0, 0, 2, -1, -1, -1, -1}, 0, "sheets differ with 0x040000"},
      {0x80000F, {0, 0, 0, 1, 5, 2, 4}, 0, "area"},
      {0x80000F, {0, 0, 0, 5, 1, 2, 4}, 1, "area rows reversed"},
      {0x80400F, {0, 0, 0, 0, -1, 2, 4}, 0, "whole columns"},
      {0x80C00F, {0, 0, 0, 0, -1, 0, -1}, 1, "whole rows and columns"},
      {0x801000, {0, 0, 0, -3, 2, -1, 4}, 0, "relative area"},
      {0x80200F, {0, 0, 0, 1, 1, 2, 2}, 0, "single cell area"},
      {0x80200F, {0, 0, 0, 1, 2, 2, 2}, 1, "single cell area that is not"},
      {0xC00000, {0, -2, 4, -1, -1, -1, -1}, 0, "book-level name"},
      {0xC00000, {0, 3, 4, -1, -1, -1, -1}, 1, "sheet name without 0x040000"},
      {0xC40000, {0, 3, 4, -1, -1, -1, -1}, 0, "sheet name"},
      {0x000000, {0, -1, -1, -1, -1, -1, -1}, 1, "reference kind 0"},
      {0x410000, {0, 0, -1, 1, -1, 1, -1}, 1, "bits that must be clear"},
  };
  for (const Case& c : cases) {
    TokenPtr token = stref(c.flags, c.words);
    EXPECT_EQ(check(token.get()).errors, c.errors) << c.what;
  }
  NYXTokenCheckOptions mustBeRelative{};
  mustBeRelative.stRefMustBeRelative = 1;
  TokenPtr absolute = stref(0x400003, {0, 0, -1, 5, -1, 3, -1});
  EXPECT_EQ(check(absolute.get(), &mustBeRelative).errors, 1);
  NYXTokenCheckOptions stRefIsError{};
  stRefIsError.stRefIsError = 1;
  EXPECT_EQ(check(absolute.get(), &stRefIsError).errors, 1);
}

TEST(DiagnosisTest, TokenListIsCheckedElementByElement) {
  IExecTokenVector* list = nullptr;
  ASSERT_EQ(CreateExecTokenVector(1, &list), S_OK);
  ComHolder<IExecTokenVector> holder(list);
  list->AppendToken(makeDbl(std::numeric_limits<double>::infinity()).release());
  list->AppendToken(makeInt(700000000).release());
  list->AppendToken(makeInt(1).release());
  _diagnose_begin();
  EXPECT_EQ(_diagnose_token_vector(list, nullptr), S_OK);
  LONG errors = 0, warnings = 0;
  _diagnose_result(&errors, &warnings);
  _diagnose_end();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(_diagnose_token_vector(nullptr, nullptr), E_INVALIDARG);
}

TEST(DiagnosisTest, EmptyFacilitiesKeepTheirResults) {
  EXPECT_EQ(_IC_RegisterCounter("x"), -1);
  EXPECT_EQ(_IC_FindCounter("x"), -1);
  EXPECT_EQ(_IC_GetCounter(0), 0);
  EXPECT_EQ(_PC_RegisterCounter("x"), -1);
  EXPECT_EQ(_DBG_VerifyThis(nullptr, 0), E_NOTIMPL);
}
