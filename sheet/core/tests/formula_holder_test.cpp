// The formula holder: compiled, read as text, evaluated, compared and built.

#include "sheet/core/formula_holder.h"

#include <gtest/gtest.h>

#include "platform/base/loader.h"
#include "sheet/core/tests/reference_directory_double.h"

namespace nyxcore {
namespace {

class FormulaHolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::overrideModule("nyxformula", FORMULA_MODULE); }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }
  void SetUp() override {
    directory.books[0].sheets = {{u"Sheet1", 0}, {u"Sheet2", 1}};
    holder = CreateHolder(services, nullptr);
  }
  void TearDown() override { EXPECT_EQ(holder->Release(), 0u); }

  DirectoryDouble directory;
  FormulaCompiler compiler{&directory, 0};
  CalcBook book{2};
  FormulaBinder binder{*book.mgr, &book.library, &book.context};
  HolderServices services{&directory, &compiler, &binder};
  CoreRefService* holder = nullptr;
  const INT context[4] = {0, 0, 4, 5};
};

TEST_F(FormulaHolderTest, CompileTextAndContent) {
  LONG pair[2] = {0, 0};
  EXPECT_EQ(holder->Compile(u"=1+", context, pair), S_FALSE);
  EXPECT_NE(pair[0], 0);
  INT flag = 9;
  IExecTokenVector* tokens = reinterpret_cast<IExecTokenVector*>(1);
  ExecToken* constant = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(holder->GetContent(&flag, &tokens, &constant), S_OK);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(tokens, nullptr);
  EXPECT_EQ(constant, nullptr);

  EXPECT_EQ(holder->Compile(u"42", context, pair), S_OK);
  EXPECT_EQ(pair[1], 1);
  BSTR text = nullptr;
  EXPECT_EQ(holder->GetText(context, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"42");
  SysFreeString(text);

  EXPECT_EQ(holder->Compile(u"=SUM(A1:B2)+Sheet2!C3", context, pair), S_OK);
  EXPECT_EQ(pair[1], -1);
  EXPECT_EQ(holder->GetText(context, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"=SUM(A1:B2)+Sheet2!C3");
  SysFreeString(text);
  BYTE calls = 9;
  EXPECT_EQ(holder->CallsFunction(kFnSum, &calls), S_OK);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(holder->CallsFunction(kFnNow, &calls), S_OK);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(holder->Compile(nullptr, context, pair), E_INVALIDARG);
}

TEST_F(FormulaHolderTest, ValuesAndEquality) {
  book.enterNumber(0, 0, 0, 4.0);
  ASSERT_EQ(holder->Compile(u"=A1*2", context, nullptr), S_OK);
  ExecToken* value = nullptr;
  ASSERT_EQ(holder->GetValue(context, &value), S_OK);
  double number = 0;
  EXPECT_EQ(GetDblTokenValue(value, &number), S_OK);
  EXPECT_EQ(number, 8.0);
  DestroyExecToken(value);

  EXPECT_EQ(holder->IsEqual(holder), S_OK);
  CoreRefService* other = CreateHolder(services, nullptr);
  ASSERT_EQ(other->Compile(u"8", context, nullptr), S_OK);
  EXPECT_EQ(holder->IsEqual(other), S_FALSE);
  ASSERT_EQ(other->Compile(u"=A1*2", context, nullptr), S_OK);
  EXPECT_EQ(holder->IsEqual(other), S_OK);
  ASSERT_EQ(other->Compile(u"=A1*3", context, nullptr), S_OK);
  EXPECT_EQ(holder->IsEqual(other), S_FALSE);
  EXPECT_EQ(holder->IsEqual(nullptr), E_INVALIDARG);
  other->Release();

  ExecToken* truth = nullptr;
  EXPECT_EQ(holder->TruthValue(nullptr, &truth), S_OK);
  BYTE flag = 9;
  EXPECT_EQ(GetBoolTokenValue(truth, &flag), S_OK);
  EXPECT_EQ(flag, 0);
  DestroyExecToken(truth);
}

TEST_F(FormulaHolderTest, BuildingFormulas) {
  EXPECT_EQ(holder->AppendFunction(kFnSum), E_INVALIDARG);  // no formula vector yet
  ASSERT_EQ(holder->NewFormula(), S_OK);
  CellArea first{0, 0, 0, 0, 0, 0, 1, 1, 0, 4};
  CellArea second{0, 1, 1, 2, 2, 0, 5, 3, 0, 5};
  ASSERT_EQ(holder->AppendArea(&first), S_OK);
  ASSERT_EQ(holder->AppendArea(&second), S_OK);
  ASSERT_EQ(holder->AppendFunction(kFnSum), S_OK);
  IExecTokenVector* tokens = nullptr;
  INT flag = 0;
  ASSERT_EQ(holder->GetContent(&flag, &tokens, nullptr), S_OK);
  EXPECT_EQ(flag, 1);
  ExecToken* call = nullptr;
  ASSERT_EQ(tokens->GetToken(2, &call), S_OK);
  EXPECT_EQ(tokenType(call), kTokenTypeFunction);
  EXPECT_EQ(call->header & 0xFF, 2u);
  BSTR text = nullptr;
  ASSERT_EQ(holder->GetText(context, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"=SUM(A1:B2,C3)");
  SysFreeString(text);

  // A builder releases the vector it replaces.
  tokens->AddRef();
  EXPECT_EQ(tokens->Release(), 2u);
  ASSERT_EQ(holder->NewFormula(), S_OK);
  EXPECT_EQ(tokens->Release(), 0u);
  ExecToken* one = CalcBook::num(1.0);
  ASSERT_EQ(holder->SetSingleToken(one), S_OK);
  DestroyExecToken(one);
  EXPECT_EQ(holder->Clear(), S_OK);
  ASSERT_EQ(holder->GetContent(&flag, nullptr, nullptr), S_OK);
  EXPECT_EQ(flag, 0);
}

TEST_F(FormulaHolderTest, CollectAreasAroundTheHost) {
  // A1 in offset form (-1, -2) and $A$1:$B$2 hosted at (Sheet1, 4, 5).
  IExecTokenVector* tokens = CalcBook::vector(
      {CalcBook::staticRef(kRefKindCell, 0, 0, -1, -1, -2, -1, kRefRelative),
       CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 1, 0xF), CalcBook::num(1.0)});
  ASSERT_EQ(holder->SetFormula(tokens), S_OK);
  tokens->Release();
  CellArea host{0, 0, 0, 4, 5, 0, 4, 5, 0, 5};
  INYX_CoreUtility* list = nullptr;
  ASSERT_EQ(holder->CollectAreas(&list, &host), S_OK);
  INT count = 0;
  ASSERT_EQ(list->GetCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  CellArea* item = nullptr;
  ASSERT_EQ(list->GetItem(0, &item), S_OK);
  EXPECT_EQ(item->firstRow, 3);
  EXPECT_EQ(item->firstColumn, 3);
  ASSERT_EQ(list->GetItem(1, &item), S_OK);
  EXPECT_EQ(item->lastRow, 1);
  EXPECT_EQ(item->lastColumn, 1);
  list->Release();
  // A constant holder collects nothing.
  ASSERT_EQ(holder->SetConstant(CalcBook::num(2.0)), S_OK);
  ASSERT_EQ(holder->CollectAreas(&list, &host), S_OK);
  EXPECT_EQ(list, nullptr);
  BYTE calls = 9;
  EXPECT_EQ(holder->CallsFunction(kFnSum, &calls), S_OK);
  EXPECT_EQ(calls, 0);
}

TEST_F(FormulaHolderTest, ContentBindsAndHoldsVariables) {
  book.enterNumber(0, 0, 0, 2.0);
  ASSERT_EQ(holder->Compile(u"=A1+Sheet2!B2", context, nullptr), S_OK);
  CalcVariable* a1 = nullptr;
  auto countOf = [](CalcVariable* variable) {
    variable->AddRef();
    return variable->Release();
  };
  ULONG before = 0;
  {
    FormulaContent content(services);
    content.LoadFromHolder(holder);
    ASSERT_EQ(content.formula(), 1);
    ExecToken* first = nullptr;
    ASSERT_EQ(content.tokens()->GetToken(0, &first), S_OK);
    ASSERT_EQ(tokenType(first), kTokenTypeRtRef);
    a1 = boundVariable(first);
    EXPECT_EQ(a1, book.var(0, 0, 0));
    before = countOf(a1);
    ExecToken* value = content.Value(FormulaContext{0, 0, 4, 5});
    double number = 0;
    EXPECT_EQ(GetDblTokenValue(value, &number), S_OK);
    EXPECT_EQ(number, 2.0);
    DestroyExecToken(value);
    // Back to a holder: the same text.
    CoreRefService* back = content.ToHolder();
    BSTR text = nullptr;
    ASSERT_EQ(back->GetText(context, &text), S_OK);
    EXPECT_EQ(std::u16string(text), u"=A1+Sheet2!B2");
    SysFreeString(text);
    EXPECT_EQ(back->IsEqual(holder), S_OK);
    back->Release();
    FormulaContent same(services);
    same.LoadFromHolder(holder);
    EXPECT_TRUE(content.Equals(same));
    EXPECT_EQ(countOf(a1), before + 1);
  }
  // Both contents gave their counts back.
  EXPECT_EQ(countOf(a1) + 1, before);

  FormulaContent constant(services);
  ASSERT_EQ(holder->Compile(u"7", context, nullptr), S_OK);
  constant.LoadFromHolder(holder);
  EXPECT_EQ(constant.formula(), 0);
  ASSERT_NE(constant.constant(), nullptr);
}

}  // namespace
}  // namespace nyxcore
