// Defined names on the calculation side: finding and defining, flags from
// the formula, name variables, their resolution by sheet, dirty marks when a
// name of the same text comes, and evaluation.

#include "sheet/core/name_variable.h"

#include <gtest/gtest.h>

#include "sheet/core/formula_refs.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

class NameVariableTest : public ::testing::Test {
 protected:
  NameVarStore& names() { return book.mgr->nameStore(); }
  // A vector of the tokens (the vector takes them).
  static IExecTokenVector* formula(std::initializer_list<ExecToken*> tokens) { return CalcBook::vector(tokens); }
  void setFormula(INT index, std::initializer_list<ExecToken*> tokens) {
    Held<IExecTokenVector> f{formula(tokens)};  // released when the call throws too
    names().SetNameFormula(index, f.object);
  }
  ExecToken* nameRef(CalcVariable* variable) {
    ExecToken* t = nullptr;
    CreateRtRefToken(kRefKindName, variable, &t);
    return t;
  }
  static DWORD flagsOf(NameVarStore& store, INT index) {
    DWORD flags = 0;
    store.GetNameInfo(index, nullptr, nullptr, nullptr, &flags);
    return flags;
  }

  CalcBook book{3};
};

TEST_F(NameVariableTest, FindsAndDefinesWithoutRegardToCase) {
  const INT rate = names().DefineName(kBookScope, u"Rate", 0, 0x100);
  EXPECT_EQ(names().FindName(kBookScope, u"RATE", 0), rate);
  EXPECT_EQ(names().FindName(1, u"Rate", 0), -1);  // another scope
  EXPECT_EQ(names().FindName(kBookScope, u"Rate", 1), -1);  // another kind
  EXPECT_EQ(names().FindOrAddName(kBookScope, u"Other", 0, false), -1);
  EXPECT_EQ(names().DefineName(kBookScope, u"RATE", 0, 0x200), rate);
  INT sheet = 0, kind = 7;
  const WCHAR* text = nullptr;
  DWORD flags = 0;
  ASSERT_TRUE(names().GetNameInfo(rate, &sheet, &text, &kind, &flags));
  EXPECT_EQ(std::u16string(text), u"RATE");  // the new letter case
  EXPECT_EQ(sheet, kBookScope);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(flags, 0x200u);
  // A free slot answers false and sheet -1; the next name takes it.
  const INT other = names().DefineName(0, u"Other", 0, 0);
  names().names().Remove(other);
  EXPECT_FALSE(names().GetNameInfo(other, &sheet, &text, &kind, &flags));
  EXPECT_EQ(sheet, -1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(names().DefineName(0, u"Third", 0, 0), other);
  EXPECT_EQ(thrownCode([&] { names().GetNameInfo(99, nullptr, nullptr, nullptr, nullptr); }), E_FAIL);
  // Formulas only for existing names of kind 0.
  EXPECT_EQ(thrownCode([&] { setFormula(99, {CalcBook::num(1)}); }), E_FAIL);
  names().names().Remove(other);
  EXPECT_EQ(thrownCode([&] { setFormula(other, {CalcBook::num(1)}); }), static_cast<HRESULT>(0x8FE31403));
  const INT function = names().DefineName(kBookScope, u"Twice", 1, 0);
  EXPECT_EQ(thrownCode([&] { setFormula(function, {CalcBook::num(1)}); }), static_cast<HRESULT>(0x8FE31403));
}

TEST_F(NameVariableTest, TheFormulaSetsTheFlagsAndVolatility) {
  const INT index = names().DefineName(kBookScope, u"Rate", 0, 0x100);
  setFormula(index, {CalcBook::num(5)});
  EXPECT_EQ(flagsOf(names(), index), 0x100u | kNameConstant);
  CalcVariable* variable = names().FindNameVar(index);
  ASSERT_NE(variable, nullptr);  // made with the formula, in the same batch
  CellArea area{};
  MakeCellArea(AreaBounds{0, 0, 0, 1, 0, 1}, 0, &area);
  area.kind = kAreaRect;
  ExecToken* region = nullptr;
  CreateRtRefToken(kRefKindArea, book.mgr->GainRegionVar(area, false), &region);
  setFormula(index, {region});
  EXPECT_EQ(flagsOf(names(), index), 0x100u | kNameReferences);
  EXPECT_EQ(CalcBook::flags(variable) & kVarVolatile, 0u);
  setFormula(index, {CalcBook::staticRef(kRefKindCell, 0, 0, 3, 3, 3, 3), CalcBook::num(1), CalcBook::op(0)});
  EXPECT_EQ(flagsOf(names(), index), 0x100u | kNameStatic);
  EXPECT_NE(CalcBook::flags(variable) & kVarVolatile, 0u);
  setFormula(index, {CalcBook::fn(kFnNow, 0)});
  EXPECT_EQ(flagsOf(names(), index), 0x100u | kNameVolatileCall);
  names().SetNameFormula(index, nullptr);
  EXPECT_EQ(flagsOf(names(), index), 0x100u);
  EXPECT_EQ(CalcBook::flags(variable) & kVarVolatile, 0u);
}

TEST_F(NameVariableTest, SheetLevelNamesShadowTheBookLevelOne) {
  const INT bookRate = names().DefineName(kBookScope, u"Rate", 0, 0);
  setFormula(bookRate, {CalcBook::num(3)});
  CalcVariable* bookVar = names().FindNameVar(bookRate);
  ASSERT_NE(bookVar, nullptr);
  EXPECT_EQ(CalcBook::state(bookVar) & CCM_Queued, 0u);
  // A sheet-level Rate on sheet 2 marks the book-level variable dirty.
  book.ctrl().BeginBatch();
  const INT sheetRate = names().DefineName(2, u"RATE", 0, 0);
  EXPECT_NE(CalcBook::state(bookVar) & CCM_Queued, 0u);
  book.ctrl().EndBatch();
  // Without its own formula the sheet-level variable resolves to nothing,
  // and sheet 2 still reads the book-level definition.
  CalcVariable* sheetVar = names().GainNameVar(sheetRate);
  EXPECT_EQ(names().Resolve(sheetVar, 2), nullptr);
  EXPECT_NE(names().Resolve(bookVar, 2), nullptr);
  setFormula(sheetRate, {CalcBook::num(7)});
  // Formulas on sheet 2 use the sheet-level definition, on sheet 1 the
  // book-level one.
  CalcVariable* onSheet2 = book.enterFormula(2, 0, 0, {nameRef(bookVar), CalcBook::num(2), CalcBook::op(2)});
  CalcVariable* onSheet1 = book.enterFormula(1, 0, 0, {nameRef(bookVar), CalcBook::num(2), CalcBook::op(2)});
  (void)onSheet2, (void)onSheet1;
  EXPECT_DOUBLE_EQ(book.value(2, 0, 0), 14.0);
  EXPECT_DOUBLE_EQ(book.value(1, 0, 0), 6.0);
  // A new sheet-level definition recalculates the formulas that use the
  // book-level name.
  setFormula(sheetRate, {CalcBook::num(8)});
  EXPECT_DOUBLE_EQ(book.value(2, 0, 0), 16.0);
  EXPECT_DOUBLE_EQ(book.value(1, 0, 0), 6.0);
  EXPECT_TRUE(names().IsUserFunctionName(sheetVar) == false);
}

TEST_F(NameVariableTest, ANameFollowsItsPrecedentsAndOneReferringToItselfIsAnError) {
  book.enterNumber(0, 0, 0, 4.0);  // A1
  const INT rate = names().DefineName(kBookScope, u"Rate", 0, 0);
  setFormula(rate, {book.ref(0, 0, 0), CalcBook::num(10), CalcBook::op(2)});
  CalcVariable* variable = names().FindNameVar(rate);
  book.enterFormula(0, 1, 1, {nameRef(variable), CalcBook::num(1), CalcBook::op(0)});
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 41.0);
  book.enterNumber(0, 0, 0, 5.0);
  EXPECT_DOUBLE_EQ(book.value(0, 1, 1), 51.0);

  const INT loop = names().DefineName(kBookScope, u"Loop", 0, 0);
  CalcVariable* loopVar = names().GainNameVar(loop);
  setFormula(loop, {nameRef(loopVar), CalcBook::num(1), CalcBook::op(0)});
  ExecToken* value = book.mgr->EvaluateNameVar(loopVar, NYXHostPosition{0, 0, 0, 0, 0, 0});
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->header & kTokenTypeMask, kTokenTypeError);
  DestroyExecToken(value);
  // A name without definition is #NAME? too.
  const INT empty = names().DefineName(kBookScope, u"Empty", 0, 0);
  value = book.mgr->EvaluateNameVar(names().GainNameVar(empty), NYXHostPosition{0, 0, 0, 0, 0, 0});
  EXPECT_EQ(value->header & kTokenTypeMask, kTokenTypeError);
  DestroyExecToken(value);
}

TEST_F(NameVariableTest, UndoBringsBackFormulaAndFlagsButNotTheText) {
  const INT rate = names().DefineName(kBookScope, u"Rate", 0, 0);
  setFormula(rate, {CalcBook::num(5)});
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  names().DefineName(kBookScope, u"RATE", 0, 0x40);
  setFormula(rate, {CalcBook::staticRef(kRefKindCell, 0, 0, 0, 0, 0, 0)});
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(book.layer->Step(-1), S_OK);
  const WCHAR* text = nullptr;
  DWORD flags = 0;
  names().GetNameInfo(rate, nullptr, &text, nullptr, &flags);
  EXPECT_EQ(std::u16string(text), u"RATE");
  EXPECT_EQ(flags, kNameConstant);
  ASSERT_EQ(book.layer->Step(1), S_OK);
  names().GetNameInfo(rate, nullptr, &text, nullptr, &flags);
  EXPECT_EQ(flags, 0x40u | kNameStatic | kNameReferences);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

}  // namespace
}  // namespace nyxcore
