// Formulas typed into a cell, compiled by the real formula compiler through
// the core's sinks.

#include "sheet/core/formula_compile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/loader.h"
#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {
namespace {

class FormulaCompileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::overrideModule("nyxformula", FORMULA_MODULE); }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  std::vector<ExecToken*> tokensOf(IExecTokenVector* vector) {
    std::vector<ExecToken*> tokens;
    LONG count = 0;
    EXPECT_EQ(vector->GetCount(&count), S_OK);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      EXPECT_EQ(vector->GetToken(i, &token), S_OK);
      tokens.push_back(token);
    }
    return tokens;
  }

  DirectoryDouble directory;
  FormulaCompiler compiler{&directory, 0};
  const FormulaContext host{0, 1, 4, 5};  // Sheet1, row 4, column 5
};

TEST_F(FormulaCompileTest, FormulaWithReferencesAcrossSheets) {
  CompileResult result;
  LONG pair[2] = {-5, -5};
  EXPECT_EQ(compiler.CompileText(u"=Sheet2!A1+B3", host, &result, pair), kCompileOk);
  EXPECT_EQ(pair[0], kCompileOk);
  EXPECT_EQ(pair[1], -1);
  ASSERT_EQ(result.formula, 1);
  ASSERT_NE(result.tokens, nullptr);
  EXPECT_EQ(result.constant, nullptr);
  auto tokens = tokensOf(result.tokens);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokenType(tokens[0]), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstSheet), 2);
  EXPECT_EQ(tokenWord(tokens[0], kStRefLastSheet), 2);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstRow), 0);
  EXPECT_EQ(tokenType(tokens[1]), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(tokens[1], kStRefFirstSheet), 1);
  EXPECT_EQ(tokenWord(tokens[1], kStRefFirstRow), 2);
  EXPECT_EQ(tokenWord(tokens[1], kStRefFirstColumn), 1);
  EXPECT_EQ(tokenType(tokens[2]), kTokenTypeOpt);
}

TEST_F(FormulaCompileTest, FunctionsAndNames) {
  struct Case {
    const char* what;
    const WCHAR* text;
    LONG status;
    size_t last;  // index of the call token
    DWORD type;
    DWORD payload;
  } cases[] = {
      {"SUM of three", u"=SUM(A1:B2,1,2)", kCompileOk, 3, kTokenTypeFunction, 3},
      {"a callable name with two", u"=Twice(1,2)", kCompileOk, 2, kTokenTypeStRef, 0xC08000 | 2},
      {"a plain name", u"=Rate*2", kCompileOk, 0, kTokenTypeStRef, kRefKindName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompileResult result;
    ASSERT_EQ(compiler.CompileText(c.text, host, &result, nullptr), c.status);
    ASSERT_EQ(result.formula, 1);
    auto tokens = tokensOf(result.tokens);
    ASSERT_GT(tokens.size(), c.last);
    EXPECT_EQ(tokenType(tokens[c.last]), c.type);
    EXPECT_EQ(tokens[c.last]->header & kTokenPayloadMask, c.payload);
  }
}

TEST_F(FormulaCompileTest, RefusalsAndConstants) {
  CompileResult result;
  LONG pair[2] = {0, 0};
  LONG status = compiler.CompileText(u"=1+", host, &result, pair);
  EXPECT_NE(status, kCompileOk);
  EXPECT_EQ(pair[0], status);
  EXPECT_EQ(result.formula, 0);
  EXPECT_EQ(result.tokens, nullptr);
  EXPECT_EQ(result.constant, nullptr);

  // A reference to a sheet that does not exist fails the compile.
  status = compiler.CompileText(u"=Nowhere!A1", host, &result, nullptr);
  EXPECT_NE(status, kCompileOk);
  EXPECT_EQ(result.formula, 0);

  EXPECT_EQ(compiler.CompileText(u"42", host, &result, pair), kCompileOk);
  EXPECT_EQ(result.formula, 0);
  ASSERT_NE(result.constant, nullptr);
  double value = 0;
  EXPECT_EQ(GetDblTokenValue(result.constant, &value), S_OK);
  EXPECT_EQ(value, 42.0);
  EXPECT_EQ(pair[1], 1);

  try {
    compiler.CompileText(nullptr, host, &result, nullptr);
    ADD_FAILURE();
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, E_INVALIDARG);
  }
  std::u16string longText = u"=" + std::u16string(40000, u'1');
  pair[0] = -7;
  try {
    compiler.CompileText(longText.c_str(), host, &result, pair);
    ADD_FAILURE() << "an over-long text compiled";
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, E_FAIL);
  }
}

TEST_F(FormulaCompileTest, NamesInRangesStillCompileFormulas) {
  // A context that admits names in range lists compiles formulas too.
  CompileResult result;
  EXPECT_EQ(compiler.CompileText(u"=A1*2", FormulaContext{kCtxNamesInRanges, 1, 0, 0}, &result, nullptr),
            kCompileOk);
  EXPECT_EQ(result.formula, 1);
}

TEST_F(FormulaCompileTest, OffsetsInR1C1PositionsInA1) {
  CompileResult result;
  ASSERT_EQ(compiler.CompileText(u"=R[1]C[2]", FormulaContext{kCtxR1C1 | kModeByStyle, 1, 4, 5}, &result, nullptr),
            kCompileOk);
  auto tokens = tokensOf(result.tokens);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0]->header & kRefRelative, kRefRelative);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstRow), 1);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstColumn), 2);
  ASSERT_EQ(compiler.CompileText(u"=C3", FormulaContext{kModeByStyle, 1, 4, 5}, &result, nullptr), kCompileOk);
  tokens = tokensOf(result.tokens);
  EXPECT_EQ(tokens[0]->header & kRefRelative, 0u);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstRow), 2);
}

TEST_F(FormulaCompileTest, RangeListsPartsConstantsAndWords) {
  IExecTokenVector* list = compiler.CompileRangeList(u"A1:B2,Sheet3!C3", host);
  auto tokens = tokensOf(list);
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokenType(tokens[0]), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(tokens[0], kStRefFirstSheet), 1);
  EXPECT_EQ(tokenWord(tokens[1], kStRefFirstSheet), 3);
  list->Release();

  IExecTokenVector* part = compiler.CompilePart(u"=A1+1", host);
  tokens = tokensOf(part);
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokenType(tokens[0]), kTokenTypeStRef);
  part->Release();

  LONG hint = -1;
  ExecToken* constant = compiler.RecogniseConstant(u"TRUE", &hint);
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(tokenType(constant), kTokenTypeBool);
  DestroyExecToken(constant);

  INYX_TokenStackView* words = compiler.AnalyseWords(u"=Sheet2!A1+1", host);
  LONG count = 0;
  ASSERT_EQ(words->GetCount(&count), S_OK);
  ASSERT_GE(count, 1);
  // The reference word comes back resolved, with the span of its text.
  int references = 0;
  for (LONG i = 0; i < count; ++i) {
    LONG start = 0, length = 0;
    ExecToken* token = nullptr;
    ASSERT_EQ(words->GetEntry(i, &start, &length, &token), S_OK);
    if (token == nullptr || tokenType(token) != kTokenTypeStRef) continue;
    ++references;
    EXPECT_EQ(tokenWord(token, kStRefFirstSheet), 2);
    EXPECT_EQ(length, 9);
  }
  EXPECT_EQ(references, 1);
  EXPECT_EQ(words->Release(), 0u);
}

}  // namespace
}  // namespace nyxcore
