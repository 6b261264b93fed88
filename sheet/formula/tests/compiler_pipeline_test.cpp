#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/formula.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/tests/recording_sink.h"

// Typed formulas through CompileFormula: the postfix tokens the sink
// receives, and the statuses of the refused ones.

namespace nyxformula {
namespace {

using testing::RecordingSink;

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Answers SUM, IF, F and MyName for up to 30 arguments of any class.
void knowFunctions(RecordingSink& sink) {
  static const DWORD kAny[] = {0x7FFFF};
  const NYXCallDescription anyCount{0x1 | 0x8, 1, kAny, 0, 30};
  for (const char16_t* name : {u"SUM", u"IF", u"F", u"MyName", u"true", u"false", u"MYNAME"})
    sink.functions[name] = anyCount;
}

struct Compiled {
  LONG status = -1;
  std::vector<std::string> tokens;
};

Compiled compile(std::u16string_view text, DWORD flags = 0) {
  RecordingSink sink;
  knowFunctions(sink);
  const std::u16string copy(text);
  EXPECT_EQ(CompileFormula(copy.c_str(), flags, &sink), S_OK) << narrow(text);
  EXPECT_TRUE(FormulaCompiler::Instance().Tokens().empty());
  return {sink.lastStatus, sink.tokens};
}

TEST(CompilerPipeline, PostfixOutputOfTypedFormulas) {
  const struct {
    std::u16string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {u"=1+2*3", {"1", "2", "3", "op:4098", "op:4096"}},
      {u"=2^3^2", {"2", "3", "op:4100", "2", "op:4100"}},
      {u"=-2^2", {"-2", "2", "op:4100"}},
      {u"=--5", {"-5", "op:1"}},
      {u"=+2.5", {"2.5"}},
      {u"=1.5E+3", {"1500"}},
      {u"=A1 -1", {"ref", "1", "op:4097"}},
      {u"=A1%-1", {"ref", "op:2", "1", "op:4097"}},
      {u"=A1<>B1", {"ref", "ref", "op:4107"}},
      {u"=A1:B2 C1:D4", {"ref", "ref", "op:4108"}},
      {u"=SUM(A1 B1)", {"ref", "ref", "op:4108", "call:SUM/1"}},
      {u"=A1,B1", {"ref", "ref", "op:4109"}},
      {u"=(A1,B1)", {"ref", "ref", "op:4109", "prop:8"}},
      {u"=SUM(A1,B1)", {"ref", "ref", "call:SUM/2"}},
      {u"=SUM((A1,B1))", {"ref", "ref", "op:4109", "prop:8", "call:SUM/1"}},
      {u"=SUM(1, ,2)", {"1", "prop:6", "2", "call:SUM/3"}},
      {u"=SUM( ,2)", {"prop:6", "2", "call:SUM/2"}},
      {u"=SUM(1, )", {"1", "prop:6", "call:SUM/2"}},
      {u"=SUM(A1, B1)", {"ref", "ref", "call:SUM/2"}},
      {u"=TRUE()", {"call:true/0"}},
      {u"=MyName(1)", {"1", "call:MyName/1"}},
      {u"=5%%", {"5", "op:2", "op:2"}},
      {u"=1E-309", {"1e-309"}},
      {u"=-2147483646", {"-2147483646"}},
      {u"=-2147483648", {"-2.14748e+09"}},  // beyond an Int before the sign folds in
  };
  for (const auto& c : cases) {
    const Compiled compiled = compile(c.text);
    EXPECT_EQ(compiled.status, kCompileOk) << narrow(c.text);
    EXPECT_EQ(compiled.tokens, c.tokens) << narrow(c.text);
  }
}

TEST(CompilerPipeline, RefusalsCarryTheirStatus) {
  const struct {
    std::u16string text;
    LONG status;
  } cases[] = {
      {u"=(1", kCompileParentheses},  {u"=1)", kCompileParentheses}, {u"=1(2)", kCompileOperandParen},
      {u"=1+)", kCompileAdjacency},   {u"=SUM(1,*2)", kCompileAdjacency}, {u"=-%", kCompileSyntax},
      {u"=A1:TRUE", kCompileSyntax},  {u"=2E-310", kCompileSyntax},
  };
  for (const auto& c : cases) EXPECT_EQ(compile(c.text).status, c.status) << narrow(c.text);
}

}  // namespace
}  // namespace nyxformula
