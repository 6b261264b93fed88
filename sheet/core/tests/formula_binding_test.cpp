// Binding formulas to calculation variables and evaluating them, and the
// main road: text typed into a cell compiled through the real compiler,
// bound, attached and calculated.

#include "sheet/core/formula_binding.h"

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
struct VectorRelease {
  void operator()(IExecTokenVector* v) const { v->Release(); }
};
using VectorPtr = std::unique_ptr<IExecTokenVector, VectorRelease>;

class FormulaBindingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform::overrideModule("nyxformula", FORMULA_MODULE); }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  void SetUp() override {
    // The calculation book's sheets are numbered from 0.
    directory.books[0].sheets = {{u"Sheet1", 0}, {u"Sheet2", 1}};
  }

  // Compiles the text at the cell, binds it, stores it and reports the
  // change, as the book does when a formula is typed.
  CalcVariable* type(INT sheet, INT row, INT column, const WCHAR* text) {
    CompileResult result;
    EXPECT_EQ(compiler.CompileText(text, FormulaContext{0, sheet, row, column}, &result, nullptr), kCompileOk);
    EXPECT_EQ(result.formula, 1);
    if (result.formula != 1) return nullptr;
    CalcBatch batch(book.ctrl());
    VectorPtr bound(binder.BindVector(result.tokens, nullptr));
    CalcVariable* variable = book.mgr->GainCellVar(0, sheet, row, column);
    binder.DetachFormula(variable, nullptr);
    BoundFormula* content = createCounted<BoundFormula>(bound.get());
    book.grids[static_cast<size_t>(sheet)]->SetCellFormula(row, column, content);
    content->Release();
    binder.AttachFormula(variable, bound.get());
    book.ctrl().CellChanged(sheet, row, column);
    return variable;
  }

  DirectoryDouble directory;
  FormulaCompiler compiler{&directory, 0};
  CalcBook book{2};
  FormulaBinder binder{*book.mgr, &book.library, &book.context};
};

TEST_F(FormulaBindingTest, TypedFormulaCalculatesAndFollowsChanges) {
  book.enterNumber(0, 0, 0, 3.0);   // A1
  book.enterNumber(1, 1, 1, 10.0);  // Sheet2!B2
  type(0, 0, 1, u"=A1*2+Sheet2!B2");
  EXPECT_DOUBLE_EQ(book.value(0, 0, 1), 16.0);
  book.enterNumber(0, 0, 0, 5.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 1), 20.0);
  book.enterNumber(1, 1, 1, 1.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 1), 11.0);
  // A chain through a second typed formula.
  type(0, 1, 1, u"=B1+1");
  book.enterNumber(0, 0, 0, 0.0);
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 2.0);
}

TEST_F(FormulaBindingTest, ASumOverARangeFollowsEveryCellInside) {
  for (INT row = 0; row < 100; ++row) book.enterNumber(0, row, 0, 1.0);  // A1:A100
  CalcVariable* total = type(0, 0, 2, u"=SUM(A1:A100)");
  ASSERT_NE(total, nullptr);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 2), 100.0);
  // A50 has no variable of its own: the region is found from the index.
  ASSERT_EQ(book.var(0, 49, 0), nullptr);
  book.enterNumber(0, 49, 0, 11.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 2), 110.0);
  // Reads that never bring the cell up to date see the stored result too.
  EXPECT_DOUBLE_EQ(book.storedNumber(0, 0, 2), 110.0);
  // A formula inside the range takes part in the chain.
  type(0, 99, 0, u"=B1*3");
  book.enterNumber(0, 0, 1, 4.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 2), 99.0 + 10.0 + 12.0);
  // The same range typed again shares its region; a running total and a
  // whole-column reference follow too.
  type(0, 1, 2, u"=SUM($A$1:A100)*2");
  type(0, 2, 2, u"=SUM(A:A)");
  book.enterNumber(0, 9, 0, 0.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 2), 120.0);
  EXPECT_DOUBLE_EQ(book.value(0, 1, 2), 240.0);
  EXPECT_DOUBLE_EQ(book.value(0, 2, 2), 120.0);
  // A cell below row 100 only moves the whole-column total.
  book.enterNumber(0, 500, 0, 5.0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 2), 120.0);
  EXPECT_DOUBLE_EQ(book.value(0, 2, 2), 125.0);
}

TEST_F(FormulaBindingTest, AreasBindToRegionsAndUnbindToTheirBounds) {
  TokenPtr area(CalcBook::staticRef(kRefKindArea, 1, 1, 2, 4, 1, 3));  // Sheet2!B3:D5
  bool other = false;
  TokenPtr bound(binder.BindToken(area.get(), &other));
  ASSERT_EQ(tokenType(bound.get()), kTokenTypeRtRef);
  CalcVariable* region = boundVariable(bound.get());
  EXPECT_EQ(region->GetVarType(), CVT_Region);
  EXPECT_FALSE(other);
  // The same bounds give the same region; its top-left cell has a variable.
  TokenPtr again(binder.BindToken(area.get(), &other));
  EXPECT_EQ(boundVariable(again.get()), region);
  EXPECT_NE(book.var(1, 2, 1), nullptr);
  TokenPtr back(binder.UnbindToken(bound.get()));
  EXPECT_EQ(IsExecTokenEqual(back.get(), area.get()), S_OK);
  // A relative area in offset form stays static.
  TokenPtr relative(CalcBook::staticRef(kRefKindArea, 0, 0, -1, 1, 0, 2, kRefRelative));
  TokenPtr kept(binder.BindToken(relative.get(), &other));
  EXPECT_EQ(tokenType(kept.get()), kTokenTypeStRef);
}

TEST_F(FormulaBindingTest, TypedNamesBindToNameVariablesAndRecalculate) {
  // Rate for the book (index 0) and Rate on Sheet2 (index 1), as the
  // directory and the name store both know them.
  directory.books[0].names = {{-2, u"Rate", 0, false}, {1, u"Rate", 1, false}};
  NameVarStore& names = book.mgr->nameStore();
  ASSERT_EQ(names.DefineName(kBookScope, u"Rate", 0, 0), 0);
  ASSERT_EQ(names.DefineName(1, u"Rate", 0, 0), 1);
  auto define = [&](INT index, const WCHAR* text) {
    CompileResult result;
    ASSERT_EQ(compiler.CompileText(text, FormulaContext{0, 0, 0, 0}, &result, nullptr), kCompileOk);
    VectorPtr bound(binder.BindVector(result.tokens, nullptr));
    names.SetNameFormula(index, bound.get());
  };
  book.enterNumber(0, 0, 0, 3.0);  // Sheet1!A1
  define(0, u"=Sheet1!$A$1*10");
  define(1, u"=5");
  type(0, 1, 1, u"=Rate+1");
  type(1, 1, 1, u"=Rate+1");
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 31.0);
  EXPECT_DOUBLE_EQ(book.value(1, 1, 1), 6.0);
  // A change behind the book-level definition reaches the formula on
  // Sheet1 only.
  book.enterNumber(0, 0, 0, 4.0);
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 41.0);
  EXPECT_DOUBLE_EQ(book.value(1, 1, 1), 6.0);
  // A new definition of the sheet-level name recalculates Sheet2's formula.
  define(1, u"=Sheet1!$A$1");
  EXPECT_DOUBLE_EQ(book.value(1, 1, 1), 5.0);
  book.enterNumber(0, 0, 0, 1.0);
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 11.0);
  EXPECT_DOUBLE_EQ(book.value(1, 1, 1), 2.0);
  // The bound form turns back into the static name reference.
  CalcVariable* rate = names.FindNameVar(0);
  ExecToken* bound = nullptr;
  ASSERT_EQ(CreateRtRefToken(kRefKindName, rate, &bound), S_OK);
  TokenPtr hold(bound);
  TokenPtr back(binder.UnbindToken(bound));
  EXPECT_EQ(tokenType(back.get()), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(back.get(), kStRefLastSheet), 0);
  EXPECT_EQ(tokenWord(back.get(), kStRefBook), 0);
}

TEST_F(FormulaBindingTest, OtherBooksAndDeletedCells) {
  // A name whose definition refers into another book sets the out flag.
  NameVarStore& names = book.mgr->nameStore();
  const INT local = names.DefineName(kBookScope, u"Local", 0, 0);
  const INT remote = names.DefineName(kBookScope, u"Remote", 0, 0);
  IExecTokenVector* plain = CalcBook::vector({CalcBook::num(2)});
  names.SetNameFormula(local, plain);
  plain->Release();
  ExecToken* foreign = CalcBook::staticRef(kRefKindCell, 0, 0, 1, 1, 1, 1);
  setTokenWord(foreign, kStRefBook, 1);
  IExecTokenVector* outside = CalcBook::vector({foreign});
  names.SetNameFormula(remote, outside);
  outside->Release();
  auto nameToken = [](INT index) {
    TokenPtr token(CalcBook::staticRef(kRefKindName, -1, index, -1, -1, -1, -1));
    setTokenWord(token.get(), kStRefBook, 0);
    return token;
  };
  bool other = false;
  TokenPtr a(binder.BindToken(nameToken(local).get(), &other));
  EXPECT_FALSE(other);
  EXPECT_EQ(tokenType(a.get()), kTokenTypeRtRef);
  TokenPtr b(binder.BindToken(nameToken(remote).get(), &other));
  EXPECT_TRUE(other);

  // The variable of a deleted cell unbinds to first sheet -1.
  CalcVariable* gone = book.mgr->GainCellVar(0, -1, 4, 2);
  ExecToken* bound = nullptr;
  ASSERT_EQ(CreateRtRefToken(kRefKindCell | 0x3, gone, &bound), S_OK);
  TokenPtr hold(bound);
  TokenPtr back(binder.UnbindToken(bound));
  EXPECT_EQ(tokenWord(back.get(), kStRefFirstSheet), -1);
  EXPECT_EQ(tokenWord(back.get(), kStRefFirstRow), 4);
  // Evaluated, it gives #REF!.
  VectorPtr formula(CalcBook::vector({CloneToken(bound)}));
  TokenPtr value(binder.Evaluate(formula.get(), FormulaContext{0, 0, 0, 0}));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(tokenType(value.get()), kTokenTypeError);
}

TEST_F(FormulaBindingTest, BindsAndUnbinds) {
  // Relative A1 in offset form stays static; $A$1 in offset form binds.
  TokenPtr relative(CalcBook::staticRef(kRefKindCell, 0, 0, -1, -1, -2, -1, kRefRelative));
  TokenPtr absolute(CalcBook::staticRef(kRefKindCell, 0, 0, 0, -1, 0, -1, kRefRelative | 0x3));
  bool other = false;
  TokenPtr a(binder.BindToken(relative.get(), &other));
  EXPECT_EQ(tokenType(a.get()), kTokenTypeStRef);
  EXPECT_EQ(IsExecTokenEqual(a.get(), relative.get()), S_OK);
  TokenPtr b(binder.BindToken(absolute.get(), &other));
  ASSERT_EQ(tokenType(b.get()), kTokenTypeRtRef);
  EXPECT_EQ(boundVariable(b.get()), book.var(0, 0, 0));
  EXPECT_FALSE(other);
  // Back to the static form: positions of the variable.
  TokenPtr back(binder.UnbindToken(b.get()));
  EXPECT_EQ(tokenType(back.get()), kTokenTypeStRef);
  EXPECT_EQ(tokenWord(back.get(), kStRefFirstSheet), 0);
  EXPECT_EQ(tokenWord(back.get(), kStRefFirstRow), 0);
  EXPECT_EQ(tokenWord(back.get(), kStRefFirstColumn), 0);
  EXPECT_EQ(tokenWord(back.get(), kStRefLastRow), -1);

  // A reference into another book sets the flag (its variable comes with
  // the cross-book store).
  TokenPtr foreign(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 1));
  setTokenWord(foreign.get(), kStRefBook, 1);
  other = false;
  TokenPtr c(binder.BindToken(foreign.get(), &other));
  EXPECT_TRUE(other);
}

TEST_F(FormulaBindingTest, VolatileMarkFollowsTheFormula) {
  CalcVariable* variable = type(0, 2, 2, u"=NOW()+1");
  ASSERT_NE(variable, nullptr);
  auto inVolatileList = [&] {
    int n = 0;
    VarEnum* walk = book.mgr->NewVolatileEnum();
    for (walk->Reset(); walk->HasCurrent(); walk->MoveNext())
      if (walk->Current() == variable) ++n;
    walk->Delete();
    return n;
  };
  EXPECT_EQ(inVolatileList(), 1);
  type(0, 2, 2, u"=NOW()*2");
  EXPECT_EQ(inVolatileList(), 1);
  type(0, 2, 2, u"=1+1");
  EXPECT_EQ(inVolatileList(), 0);
}

TEST_F(FormulaBindingTest, EvaluateCompareCallAndTruth) {
  book.enterNumber(0, 0, 0, 4.0);
  CompileResult result;
  ASSERT_EQ(compiler.CompileText(u"=A1*3", FormulaContext{0, 0, 5, 5}, &result, nullptr), kCompileOk);
  TokenPtr value(binder.Evaluate(result.tokens, FormulaContext{0, 0, 5, 5}));
  double number = 0;
  ASSERT_EQ(GetDblTokenValue(value.get(), &number), S_OK);
  EXPECT_EQ(number, 12.0);

  struct {
    const WCHAR* text;
    bool want;
  } truths[] = {{u"=\"text\"", false}, {u"=1E-300", true}, {u"=0", false}, {u"=TRUE", true}};
  for (const auto& t : truths) {
    ASSERT_EQ(compiler.CompileText(t.text, FormulaContext{0, 0, 5, 5}, &result, nullptr), kCompileOk);
    TokenPtr truth(binder.Evaluate(result.tokens, FormulaContext{kCtxResultTruth, 0, 5, 5}));
    BYTE flag = 9;
    ASSERT_EQ(GetBoolTokenValue(truth.get(), &flag), S_OK);
    EXPECT_EQ(flag != 0, t.want);
  }

  EXPECT_TRUE(FormulaBinder::CompareFormulas(result.tokens, result.tokens));
  VectorPtr empty1(CalcBook::vector({}));
  VectorPtr empty2(CalcBook::vector({}));
  EXPECT_TRUE(FormulaBinder::CompareFormulas(empty1.get(), empty2.get()));
  EXPECT_FALSE(FormulaBinder::CompareFormulas(result.tokens, empty1.get()));

  // A null argument reaches the function as the omitted-argument mark; the
  // arguments stay the caller's.
  struct ArgumentProbe final : INYX_FunctionLibrary {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Call(LONG id, IExecTokenVector* arguments, ExecToken** result,
                                   const NYXHostPosition* position, INYX_BookCalcContext*) override {
      seenId = id;
      seenRow = position->row;
      LONG count = 0;
      arguments->GetCount(&count);
      for (LONG i = 0; i < count; ++i) {
        ExecToken* token = nullptr;
        if (FAILED(arguments->GetToken(i, &token))) return E_FAIL;
        kinds.push_back(token->header);
      }
      return CreateDblToken(static_cast<double>(count), result);
    }
    HRESULT STDMETHODCALLTYPE FunctionById(LONG, const NYXFunctionDescriptor**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR*, const NYXFunctionDescriptor**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor*, IExecTokenVector*, ExecToken**,
                                             const NYXHostPosition*, INYX_BookCalcContext*) override {
      return E_NOTIMPL;
    }
    LONG seenId = -1;
    INT seenRow = -1;
    std::vector<DWORD> kinds;
  } probe;
  FormulaBinder calling(*book.mgr, &probe, &book.context);
  TokenPtr one(CalcBook::num(1.0));
  ExecToken* arguments[3] = {one.get(), nullptr, one.get()};
  TokenPtr called(calling.CallFunction(77, 3, arguments, FormulaContext{0, 0, 6, 0}));
  ASSERT_EQ(GetDblTokenValue(called.get(), &number), S_OK);
  EXPECT_EQ(number, 3.0);
  EXPECT_EQ(probe.seenId, 77);
  EXPECT_EQ(probe.seenRow, 6);
  ASSERT_EQ(probe.kinds.size(), 3u);
  EXPECT_EQ(probe.kinds[0] & kTokenTypeMask, kTokenTypeDbl);
  EXPECT_EQ(probe.kinds[1], kTokenHeaderProp | kPropMissingArgument);
  double still = 0;
  EXPECT_EQ(GetDblTokenValue(one.get(), &still), S_OK);
  EXPECT_EQ(still, 1.0);
}

}  // namespace
}  // namespace nyxcore
