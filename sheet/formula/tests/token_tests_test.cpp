#include "sheet/formula/token_tests.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/token_rewriting.h"
#include "sheet/formula/tests/recording_sink.h"

namespace nyxformula {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

TokenPtr op(DWORD code) {
  ExecToken* t = nullptr;
  CreateOptToken(code, &t);
  return TokenPtr(t);
}
TokenPtr prop(DWORD code) {
  ExecToken* t = nullptr;
  CreatePropToken(code, &t);
  return TokenPtr(t);
}
TokenPtr reserved(DWORD code) {
  ExecToken* t = nullptr;
  CreateReservedToken(code, &t);
  return TokenPtr(t);
}
TokenPtr integer(LONG value) {
  ExecToken* t = nullptr;
  CreateIntToken(value, &t);
  return TokenPtr(t);
}

// The relations as the table lists them, one row of 25 per top class.
constexpr const char* kExpectedRows[] = {
    "2 2 1 1 1 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 1 1 1 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 2 2 1 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 2 2 1 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 2 2 2 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 2 2 2 2 2 2 2 -1 -1 -1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 2 2 2 -1 2 2 2 2 2 2 2 2 1 -1 -1 2 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 1 1 1 1 1 1 1 2 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 2 1 2 -1 2 2 2 2 2 2 2 2 2 -1 -1 -1 2 1 2 2 -1 -1 1",
    "2 2 1 1 1 2 2 2 2 2 2 2 1 1 1 1 1 1 2 1 2 2 -1 -1 1",
    "2 2 1 1 1 2 2 2 2 2 2 2 1 1 1 1 1 2 2 1 2 2 -1 -1 1",
    "2 2 2 2 2 2 2 2 2 2 2 2 -1 -1 -1 -1 -1 1 2 1 2 2 -1 -1 1",
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 -1 1 -1 -1 -1 -1 1",
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 -1 1 0 1 -1 -1 1",
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1",
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1",
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1",
    "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1",
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 -1 1 0 1 -1 -1 1",
};

TEST(PrecedenceTable, HoldsTheTwentyFiveRows) {
  const RelationMatrix& table = FormulaCompiler::Instance().Relations();
  for (int r = 0; r < kPrecedenceClasses; ++r) {
    std::ostringstream row;
    for (int c = 0; c < kPrecedenceClasses; ++c) row << (c ? " " : "") << int(table[size_t(r)][size_t(c)]);
    EXPECT_EQ(row.str(), kExpectedRows[r]) << "row " << r;
  }
  // With the range operator on top an incoming "/" shifts while "*" reduces.
  EXPECT_EQ(table[14][3], kRelationShift);
  EXPECT_EQ(table[14][2], kRelationReduce);
  // Classes of real tokens index the table as the parser reads it.
  EXPECT_EQ(RelationIndex(op(0x100E).get()), 14);
  EXPECT_EQ(RelationIndex(op(0x0002).get()), 17);
  EXPECT_EQ(RelationIndex(prop(kPropSeparator).get()), 21);
  EXPECT_EQ(RelationIndex(reserved(kReservedCall).get()), 24);
  for (int r = 20; r <= 23; ++r)
    for (int c = 0; c < kPrecedenceClasses; ++c) EXPECT_EQ(table[size_t(r)][size_t(c)], kRelationFail);
}

TEST(TokenTests, EachTestAcceptsItsCodes) {
  EXPECT_TRUE(IsOperandToken(prop(kPropMissingArgument).get()));
  EXPECT_TRUE(IsOperandToken(prop(kPropCallResult).get()));
  EXPECT_FALSE(IsOperandToken(prop(kPropParentheses).get()));
  EXPECT_FALSE(IsOperandToken(reserved(kReservedMantissa).get()));
  EXPECT_TRUE(IsOperandToken(integer(1).get()));
  EXPECT_TRUE(IsPercentToken(op(2).get()));
  EXPECT_FALSE(IsPercentToken(op(0x1002).get()));
  EXPECT_TRUE(IsPlusOpToken(op(0x1000).get()));
  EXPECT_TRUE(IsPlusOpToken(op(0).get()));
  EXPECT_TRUE(IsMinusOpToken(op(1).get()));
  EXPECT_TRUE(IsUnionOpToken(op(0x100D).get()));
  EXPECT_TRUE(IsBinaryOpToken(op(0x1006).get()));
  EXPECT_FALSE(IsBinaryOpToken(op(0x0001).get()));
  DWORD kind = 0;
  EXPECT_TRUE(IsNumberToken(integer(3).get(), &kind));
  EXPECT_EQ(kind, kTokenTypeInt);
  EXPECT_FALSE(IsNumberToken(op(0).get(), &kind));
  EXPECT_EQ(kind, kTokenTypeOpt);
  for (auto test : {IsOperandToken, IsCallToken, IsBlankToken, IsOpenParenToken, IsPercentToken, IsMatrixToken})
    EXPECT_FALSE(test(nullptr));
}

TEST(TokenTests, AdjacencyCheck) {
  const struct {
    TokenPtr previous, current;
    HRESULT result;
    LONG status;  // after the check, from 0
  } cases[] = {
      {integer(1), prop(kPropOpenParen), E_FAIL, kCompileOperandParen},
      {integer(1), prop(4), E_FAIL, kCompileOperandParen},
      {integer(1), reserved(kReservedCall), E_FAIL, 0},
      {reserved(kReservedCall), op(2), E_FAIL, 0},
      {op(1), op(2), E_FAIL, 0},
      {op(2), op(2), S_OK, 0},
      {prop(kPropCloseParen), op(2), S_OK, 0},
      {op(0x1000), prop(kPropSeparator), E_FAIL, kCompileAdjacency},
      {prop(kPropSeparator), op(0x1002), E_FAIL, kCompileAdjacency},
      {op(0x1000), prop(kPropCloseParen), E_FAIL, kCompileAdjacency},
      {integer(1), op(0x1000), S_OK, 0},
      {integer(1), nullptr, E_FAIL, 0},
  };
  for (const auto& c : cases) {
    LONG status = 0;
    EXPECT_EQ(CheckTokenAdjacency(c.previous.get(), c.current.get(), status), c.result);
    EXPECT_EQ(status, c.status);
  }
}

// The sign pass negates an Int through unsigned arithmetic: the lowest Int
// stays itself instead of overflowing.
TEST(RewritingPasses, FoldingASignIntoTheLowestInt) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  compiler.ClearTokens();
  ASSERT_EQ(compiler.Push(0, 1, op(1).release()), S_OK);
  ASSERT_EQ(compiler.Push(1, 1, integer(INT_MIN).release()), S_OK);
  ASSERT_EQ(compiler.Push(2, 1, op(0).release()), S_OK);
  ASSERT_EQ(compiler.Push(3, 1, integer(5).release()), S_OK);
  EXPECT_EQ(FoldUnarySigns(compiler), S_OK);
  ASSERT_EQ(compiler.Tokens().size(), 2u);
  EXPECT_EQ(compiler.Spans().size(), 2u);
  LONG value = 0;
  GetIntTokenValue(compiler.Tokens()[0], &value);
  EXPECT_EQ(value, INT_MIN);
  GetIntTokenValue(compiler.Tokens()[1], &value);
  EXPECT_EQ(value, 5);
  compiler.ClearTokens();
}

// Word analysis pushes words with their spans; the missing-argument markers
// are no words and go nowhere, so the compiler's own list stays empty.
TEST(RewritingPasses, WordAnalysisMakesNoMissingArguments) {
  class Stack final : public INYX_TokenStack {
   public:
    std::vector<std::pair<NYXTokenSpan, std::string>> pushed;
    std::vector<ExecToken*> owned;
    ~Stack() {
      for (ExecToken* t : owned) DestroyExecToken(t);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override { return *o = nullptr, E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* v) override { return *v = 1, S_OK; }
    HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) override {
      pushed.push_back({{start, length}, testing::describeToken(token)});
      owned.push_back(token);
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan*) override {
      if (owned.empty()) return E_FAIL;
      DestroyExecToken(owned.back());
      owned.pop_back();
      pushed.pop_back();
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTop(ExecToken** t) override { return *t = owned.empty() ? nullptr : owned.back(), S_OK; }
    HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** t) override {
      if (owned.size() >= 2) *t = owned[owned.size() - 2];
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCount(LONG* n) override { return *n = LONG(owned.size()), S_OK; }
  } stack;
  ASSERT_EQ(WordAnaylsis2(u"=SUM(1,,2)", 0, &stack), S_OK);
  // The call keeps the span of its "(" (the name it replaced is gone).
  const std::vector<std::pair<NYXTokenSpan, std::string>> expected = {
      {{0, 1}, "op:4106"}, {{4, 1}, "call:SUM/0"}, {{5, 1}, "1"}, {{6, 1}, "prop:3"},
      {{7, 1}, "prop:3"},  {{8, 1}, "2"},          {{9, 1}, "prop:2"}};
  ASSERT_EQ(stack.pushed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stack.pushed[i].first.start, expected[i].first.start) << i;
    EXPECT_EQ(stack.pushed[i].first.length, expected[i].first.length) << i;
    EXPECT_EQ(stack.pushed[i].second, expected[i].second) << i;
  }
  EXPECT_TRUE(FormulaCompiler::Instance().Tokens().empty());
}

}  // namespace
}  // namespace nyxformula
