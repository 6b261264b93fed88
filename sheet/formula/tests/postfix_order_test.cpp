#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/formula/postfix_order.h"
#include "sheet/formula/tests/recording_sink.h"

namespace nyxformula {
namespace {

using testing::RecordingSink;

constexpr DWORD kNumbers = 0x1;
constexpr DWORD kStrings = 0x2;
constexpr DWORD kCells = 0x10;
const DWORD kOneNumber[] = {kNumbers};
const DWORD kTwoNumbers[] = {kNumbers, kNumbers};
const DWORD kNumberThenOptional[] = {kNumbers, kNumbers | kClassAdmitsMissing};
const DWORD kOneString[] = {kStrings};
const DWORD kOneCell[] = {kCells};
const DWORD kValues[] = {kNumbers | kStrings | kCells | 0x20};

void addFunctions(RecordingSink& sink) {
  sink.functions[u"F"] = {0, 2, kTwoNumbers, 0, 0};
  sink.functions[u"G"] = {0, 2, kNumberThenOptional, 0, 0};
  sink.functions[u"N"] = {0, 1, kOneNumber, 0, 0};
  sink.functions[u"S"] = {0, 1, kOneString, 0, 0};
  sink.functions[u"CELL"] = {0, 1, kOneCell, 0, 0};
  sink.functions[u"SUM"] = {0x1, 1, kValues, 1, 30};
}

struct OrderCase {
  std::u16string formula;
  std::vector<std::string> tokens;  // what AddToken received; empty: not checked
  LONG status;
};

TEST(PostfixOrder, TokensReachTheSinkInPostfixOrder) {
  const OrderCase cases[] = {
      {u"=1+2*3", {"1", "2", "3", "op:4098", "op:4096"}, 0},
      {u"=(1+2)*3", {"1", "2", "op:4096", "prop:8", "3", "op:4098"}, 0},
      {u"=1*2+3", {"1", "2", "op:4098", "3", "op:4096"}, 0},
      {u"=1-2-3", {"1", "2", "op:4097", "3", "op:4097"}, 0},
      {u"=-2^2", {"-2", "2", "op:4100"}, 0},
      {u"=2^3%", {"2", "3", "op:2", "op:4100"}, 0},
      {u"=1&2=3", {"1", "2", "op:4101", "3", "op:4106"}, 0},
      {u"=SUM(1,2)", {"1", "2", "call:SUM/2"}, 0},
      {u"=SUM(1+2,3)*2", {"1", "2", "op:4096", "3", "call:SUM/2", "2", "op:4098"}, 0},
      {u"=G(1,)", {"1", "prop:6", "call:G/2"}, 0},
      {u"=SUM(A1:B2)", {"ref", "call:SUM/1"}, 0},
      {u"=CELL(A1)", {"ref", "call:CELL/1"}, 0},
      {u"=S(\"a\")", {"str:a", "call:S/1"}, 0},
      {u"=N(N(N(N(N(N(N(1)))))))", {"1", "call:N/1", "call:N/1", "call:N/1", "call:N/1", "call:N/1", "call:N/1",
                                    "call:N/1"}, 0},
      // Failures: the call step, unbalanced parentheses, the adjacency check.
      {u"=F(1,)", {}, kCompileCall},
      {u"=F(1)", {}, kCompileCall},
      {u"=F(1,2,3)", {}, kCompileCall},
      {u"=S(1)", {}, kCompileCall},
      {u"=CELL(A1:B2)", {}, kCompileCall},
      {u"=UNKNOWN(1)", {}, kCompileCall},
      {u"=N(N(N(N(N(N(N(N(1))))))))", {}, kCompileParentheses},
      {u"=1)", {}, kCompileParentheses},
      {u"=(1", {}, kCompileParentheses},
      {u"=(1+2", {}, kCompileParentheses},
      {u"=1 2", {"1", "2", "op:4108"}, 0},
      {u"=1(2)", {}, kCompileOperandParen},
      {u"=1+*2", {}, kCompileSyntax},
      {u"=1+)", {}, kCompileAdjacency},
  };
  for (const OrderCase& c : cases) {
    RecordingSink sink;
    addFunctions(sink);
    const std::string label(c.formula.begin(), c.formula.end());
    ASSERT_EQ(CompileFormula(c.formula.c_str(), 0, &sink), S_OK) << label;
    EXPECT_EQ(sink.lastStatus, c.status) << label;
    EXPECT_EQ(sink.statusCalls, 1) << label;
    if (!c.tokens.empty()) {
      EXPECT_EQ(sink.tokens, c.tokens) << label;
    }
  }
}

TEST(PostfixOrder, CallNamesAreFoldedBeforeTheSinkIsAsked) {
  RecordingSink sink;
  addFunctions(sink);
  ASSERT_EQ(CompileFormula(u"=\uFF33\uFF35\uFF2D(1)", 0, &sink), S_OK);
  ASSERT_FALSE(sink.checkedNames.empty());
  EXPECT_EQ(sink.checkedNames.back(), u"SUM");
  EXPECT_EQ(sink.lastStatus, 0);
}

struct CountCase {
  DWORD flags;
  std::vector<DWORD> masks;
  LONG repeatMinimum, repeatMaximum;
  LONG count;
  bool admitted;
};

TEST(PostfixOrder, ArgumentCountRange) {
  const DWORD opt = kNumbers | kClassMayBeLeftOut;
  const CountCase cases[] = {
      {0, {kNumbers, kNumbers}, 0, 0, 2, true},
      {0, {kNumbers, kNumbers}, 0, 0, 1, false},
      {0, {kNumbers, kNumbers}, 0, 0, 3, false},
      {0, {kNumbers, opt, opt}, 0, 0, 1, true},
      {0, {kNumbers, opt, opt}, 0, 0, 0, false},
      {0, {kNumbers, opt, opt}, 0, 0, 3, true},
      {0, {kNumbers, opt, kNumbers}, 0, 0, 2, false},
      {0, {opt}, 0, 0, 0, true},
      {0x1, {kNumbers}, 1, 30, 0, false},
      {0x1, {kNumbers}, 1, 30, 1, true},
      {0x1, {kNumbers}, 1, 30, 30, true},
      {0x1, {kNumbers}, 1, 30, 31, false},
      {0x1, {kNumbers, kNumbers}, 2, 4, 2, false},
      {0x1, {kNumbers, kNumbers}, 2, 4, 3, true},
      {0x1, {kNumbers, kNumbers}, 2, 4, 5, true},
      {0x1, {kNumbers, kNumbers}, 2, 4, 6, false},
      {0x1, {kNumbers, opt}, 0, 5, 0, true},
      {0x1, {kNumbers, opt}, 0, 5, 6, true},
      {0x1, {opt}, 0, 3, 0, true},  // the first class never counts as optional
      {0x1, {opt}, 0, 3, 3, true},
      {0x1 | 0x8, {kNumbers}, 1, 3, 0, true},
      {0x1 | 0x8, {kNumbers}, 1, 3, 4, false},
      {0x8, {kNumbers}, 0, 0, 0, false},
  };
  for (const CountCase& c : cases) {
    const NYXCallDescription description{c.flags, static_cast<LONG>(c.masks.size()), c.masks.data(),
                                         c.repeatMinimum, c.repeatMaximum};
    EXPECT_EQ(ArgumentCountAdmitted(description, c.count), c.admitted)
        << "flags " << c.flags << " classes " << c.masks.size() << " count " << c.count;
  }
}

TEST(PostfixOrder, NoArgumentCallNeedsFlagsOneAndEight) {
  const DWORD masks[] = {kNumbers};
  RecordingSink sink;
  sink.functions[u"NOW"] = {0x1 | 0x8, 1, masks, 1, 1};
  ASSERT_EQ(CompileFormula(u"=NOW()", 0, &sink), S_OK);
  EXPECT_EQ(sink.lastStatus, 0);
  EXPECT_EQ(sink.tokens, std::vector<std::string>{"call:NOW/0"});
  RecordingSink strict;
  strict.functions[u"NOW"] = {0x1, 1, masks, 1, 1};
  ASSERT_EQ(CompileFormula(u"=NOW()", 0, &strict), S_OK);
  EXPECT_EQ(strict.lastStatus, kCompileCall);
}

}  // namespace
}  // namespace nyxformula
