// Formulas back into text: the text source's rewriting and the round trip
// through the real compiler.

#include "sheet/core/formula_text.h"

#include <gtest/gtest.h>

#include "platform/base/loader.h"
#include "sheet/core/formula_compile.h"
#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

class FormulaTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::overrideModule("nyxformula", FORMULA_MODULE); }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }
  void SetUp() override { source = createCounted<FormulaTextSource>(); }
  void TearDown() override { EXPECT_EQ(source->Release(), 0u); }

  DirectoryDouble directory;
  FormulaTextSource* source = nullptr;
};

TEST_F(FormulaTextTest, StaticReferencesByText) {
  source->Bind(&directory, FormulaContext{0, 1, 4, 5});
  struct Case {
    const char* what;
    DWORD flags;
    INT words[7];
    DWORD wantType;
    const WCHAR* book;
    const WCHAR* first;
    const WCHAR* last;
    INT count;  // a call's argument count
  } cases[] = {
      {"$A$1 on its own sheet", kRefKindCell | 0x3, {0, 1, 1, 0, -1, 0, -1}, kTokenTypeFxRef, nullptr, nullptr,
       nullptr, 0},
      {"Sheet2!A1", kRefKindCell | kRefHasSheet, {0, 2, 2, 0, -1, 0, -1}, kTokenTypeFxRef, nullptr, u"Sheet2",
       nullptr, 0},
      {"Book2 with its qualifier", kRefKindCell | kRefHasSheet | kRefOtherBook, {1, 7, 7, 0, -1, 0, -1},
       kTokenTypeFxRef, u"Book2", u"Data", nullptr, 0},
      {"an area over a lost sheet", kRefKindArea | kRefHasSheet, {0, 1, -1, 0, 1, 0, 1}, kTokenTypeFxRef, nullptr,
       u"Sheet1", u"#REF", 0},
      {"a plain name", kRefKindName, {0, -1, 0, -1, -1, -1, -1}, kTokenTypeFxRef, nullptr, nullptr, u"Rate", 0},
      {"a sheet-level name", kRefKindName, {0, -1, 1, -1, -1, -1, -1}, kTokenTypeFxRef, nullptr, u"Sheet2", u"Rate",
       0},
      {"a name called with two", kRefKindName | kRefWholeRows | 2, {0, -1, 2, -1, -1, -1, -1}, kTokenTypeReserved,
       nullptr, nullptr, u"Twice", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExecToken* raw = nullptr;
    ASSERT_EQ(CreateStRefToken(c.flags, &raw), S_OK);
    TokenPtr token(raw);
    for (int i = 0; i < 7; ++i) setTokenWord(raw, kStRefBook + 4 * static_cast<size_t>(i), c.words[i]);
    TokenPtr made(source->TokenForText(raw));
    ASSERT_EQ(tokenType(made.get()), c.wantType);
    auto text = [&](size_t offset) {
      BSTR value = tokenText(made.get(), offset);
      return value != nullptr ? std::u16string(value) : std::u16string(u"(null)");
    };
    auto want = [](const WCHAR* value) { return value != nullptr ? std::u16string(value) : std::u16string(u"(null)"); };
    if (c.wantType == kTokenTypeReserved) {
      EXPECT_EQ(text(kReservedString3), want(c.last));
      EXPECT_EQ(tokenWord(made.get(), kReservedWord), c.count);
      continue;
    }
    EXPECT_EQ(text(kFxRefBookName), want(c.book));
    EXPECT_EQ(text(kFxRefBeginSheet), want(c.first));
    EXPECT_EQ(text(kFxRefEndSheet), want(c.last));
  }
}

TEST_F(FormulaTextTest, FunctionsAndReferenceStyles) {
  source->Bind(&directory, FormulaContext{0, 1, 4, 5});
  ExecToken* raw = nullptr;
  ASSERT_EQ(CreateFunctionToken(kFnSum, 3, &raw), S_OK);
  TokenPtr sum(raw);
  TokenPtr call(source->TokenForText(sum.get()));
  ASSERT_EQ(tokenType(call.get()), kTokenTypeReserved);
  EXPECT_EQ(std::u16string(tokenText(call.get(), kReservedString3)), u"SUM");
  EXPECT_EQ(tokenWord(call.get(), kReservedWord), 3);

  // R1C1 gives offsets, A1 positions.
  IExecTokenVector* list = CalcBook::vector({CalcBook::staticRef(kRefKindCell, 1, 1, 6, -1, 7, -1)});
  source->Bind(&directory, FormulaContext{kCtxR1C1, 1, 4, 5});
  IExecTokenVector* prepared = source->PrepareForText(list);
  ExecToken* token = nullptr;
  ASSERT_EQ(prepared->GetToken(0, &token), S_OK);
  EXPECT_EQ(token->header & kRefRelative, kRefRelative);
  EXPECT_EQ(tokenWord(token, kFxRefFirstRow), 2);
  EXPECT_EQ(tokenWord(token, kFxRefFirstColumn), 2);
  prepared->Release();
  list->Release();
  list = CalcBook::vector({CalcBook::staticRef(kRefKindCell, 1, 1, -1, -1, -1, -1, kRefRelative)});
  source->Bind(&directory, FormulaContext{0, 1, 0, 0});
  prepared = source->PrepareForText(list);
  ASSERT_EQ(prepared->GetToken(0, &token), S_OK);
  EXPECT_EQ(token->header & kRefRelative, 0u);
  EXPECT_EQ(tokenWord(token, kFxRefFirstRow), 65535);
  EXPECT_EQ(tokenWord(token, kFxRefFirstColumn), 255);
  prepared->Release();
  list->Release();

  EXPECT_EQ(source->SetText(nullptr), S_OK);
  EXPECT_EQ(source->text(), u"");
}

TEST_F(FormulaTextTest, TypedFormulasComeBackAsText) {
  FormulaCompiler compiler(&directory, 0);
  const WCHAR* texts[] = {u"=A1*2+Sheet2!B2", u"=SUM($A$1:B3,1,2)", u"=Rate*Sheet2!Rate", u"=Twice(1,2)",
                          u"=[Book2]Data!A1+1"};
  for (const WCHAR* text : texts) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    CompileResult result;
    ASSERT_EQ(compiler.CompileText(text, FormulaContext{0, 1, 4, 5}, &result, nullptr), kCompileOk);
    ASSERT_EQ(result.formula, 1);
    std::u16string back = FormulaText(&directory, result.tokens, FormulaContext{0, 1, 4, 5});
    // Book2's qualifier is written the compiler's way; the rest as typed.
    CompileResult again;
    ASSERT_EQ(compiler.CompileText(back.c_str(), FormulaContext{0, 1, 4, 5}, &again, nullptr), kCompileOk);
    LONG a = 0, b = 0;
    result.tokens->GetCount(&a);
    again.tokens->GetCount(&b);
    ASSERT_EQ(a, b);
    for (LONG i = 0; i < a; ++i) {
      ExecToken *x = nullptr, *y = nullptr;
      result.tokens->GetToken(i, &x);
      again.tokens->GetToken(i, &y);
      EXPECT_EQ(IsExecTokenEqual(x, y), S_OK) << "token " << i;
    }
    if (text[1] != u'[') EXPECT_EQ(back, std::u16string(text));
  }
}

}  // namespace
}  // namespace nyxcore
