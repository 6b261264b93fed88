// References into other books: making and finding CBR variables, binding
// them when the other book opens, following it while it is open, keeping the
// moved position when it closes, and undo.

#include "sheet/core/cbr_variable.h"

#include <gtest/gtest.h>

#include <map>

#include "sheet/core/formula_binding.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

// Book 1 of this book's link table is "other" while it is open.
struct LinksDouble final : LinkedBooks {
  BookVarMgr* LinkedVarMgr(INT book) override {
    auto found = open.find(book);
    return found != open.end() ? found->second : nullptr;
  }
  bool MapNameIndex(INT book, INT name, INT* mapped, void*, UINT_PTR) override {
    auto found = renumbered.find({book, name});
    if (found == renumbered.end()) return false;
    *mapped = found->second;
    return true;
  }
  std::map<INT, BookVarMgr*> open;
  std::map<std::pair<INT, INT>, INT> renumbered;
};

class CBRVariableTest : public ::testing::Test {
 protected:
  CBRVarStore& store() { return book.mgr->cbrStore(); }
  void openOther() {
    links.open[1] = other.mgr;
    book.mgr->DispatchCellChange(1, kLinkedBookOpened, 0, 0);
  }
  void closeOther() {
    book.mgr->DispatchCellChange(1, kLinkedBookClosing, 0, 0);
    links.open.erase(1);
  }
  static std::vector<CalcVariable*> uprivers(CalcVariable* variable) {
    VarEnum* walk = nullptr;
    variable->GetOperator()->EnumUprivers(variable, &walk);
    std::vector<CalcVariable*> out;
    for (; walk->HasCurrent(); walk->MoveNext()) out.push_back(walk->Current());
    walk->Delete();
    return out;
  }

  LinksDouble links;
  CalcBook other{2};
  CalcBook book{1, &links};
};

TEST_F(CBRVariableTest, AClosedBookGivesAnUnboundVariableThatBindsWhenItOpens) {
  CalcVariable* ref = book.mgr->GainCellVar(1, 0, 4, 2);
  ASSERT_EQ(ref->GetVarType(), CVT_CBR);
  auto* cbr = CBRVariable::Of(ref);
  EXPECT_EQ(cbr->m_bound, 0u);
  EXPECT_TRUE(uprivers(ref).empty());
  INT b = 0, sheet = 0, row = 0, column = 0;
  book.mgr->GetCellVarPos(ref, &b, &sheet, &row, &column);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(sheet, 0);
  EXPECT_EQ(row, 4);
  EXPECT_EQ(column, 2);

  openOther();
  EXPECT_EQ(cbr->m_bound, 1u);
  CalcVariable* target = other.var(0, 4, 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(uprivers(ref), (std::vector<CalcVariable*>{target}));
  // Equal references find the same variable: made once, then found.
  CalcVariable* again = nullptr;
  EXPECT_EQ(store().GainVar(store().MakeCellRef(1, 0, 4, 2), false, &again), S_OK);
  EXPECT_EQ(again, ref);
  CalcVariable* fresh = nullptr;
  EXPECT_EQ(store().GainVar(store().MakeCellRef(1, 0, 5, 2), false, &fresh), NYX_S_CREATED);
  EXPECT_EQ(store().GainVar(store().MakeCellRef(1, 0, 5, 2), false, &again), S_OK);
  EXPECT_EQ(again, fresh);
  EXPECT_EQ(CBRVariable::Of(fresh)->m_bound, 1u);  // made while the book is open: bound at once
}

TEST_F(CBRVariableTest, AMovedTargetIsKeptWhenTheBookCloses) {
  openOther();
  CalcVariable* ref = book.mgr->GainCellVar(1, 0, 4, 2);
  CalcVariable* target = other.var(0, 4, 2);
  ASSERT_NE(target, nullptr);
  // Rows inserted above the target move its cell; the sheet operation moves
  // the variable's row with it.
  other.grids[0]->InsertRows(0, 2);
  static_cast<CellVariable*>(target)->writeWord(CellVariable::kRow, 6);
  closeOther();
  auto* cbr = CBRVariable::Of(ref);
  EXPECT_EQ(cbr->m_bound, 0u);
  EXPECT_EQ(cbr->target(), nullptr);
  EXPECT_EQ(cbr->m_ref.row, 6);
  EXPECT_EQ(other.listener.removed.size(), 0u);
  CalcVariable* found = nullptr;
  EXPECT_EQ(store().GainVar(store().MakeCellRef(1, 0, 6, 2), false, &found), S_OK);
  EXPECT_EQ(found, ref);
  // The target lost its dependent in the other book.
  VarEnum* down = nullptr;
  target->GetOperator()->EnumDownrivers(target, &down);
  EXPECT_FALSE(down->HasCurrent());
  down->Delete();
}

TEST_F(CBRVariableTest, EventsOutsideTheRulesChangeNothing) {
  CalcVariable* ref = book.mgr->GainCellVar(1, 0, 1, 1);
  links.open[1] = other.mgr;
  EXPECT_EQ(store().OnBookEvent(1, 0x05, nullptr, 0), E_INVALIDARG);
  EXPECT_EQ(CBRVariable::Of(ref)->m_bound, 0u);
  EXPECT_EQ(thrownCode([&] { book.mgr->DispatchCellChange(1, 0x0C, 0, 0); }), E_INVALIDARG);
  EXPECT_EQ(CBRVariable::Of(ref)->m_bound, 0u);
  // Names: only unbound references are renumbered.
  links.open.clear();
  CalcVariable* name = book.mgr->GainNameVar(1, 3);
  links.renumbered[{1, 3}] = 7;
  EXPECT_EQ(store().OnBookEvent(1, kLinkedBookNames, nullptr, 0), S_OK);
  INT index = -1;
  CBRVariable::Of(name)->GetNameIndex(&index);
  EXPECT_EQ(index, 7);
  EXPECT_EQ(thrownCode([&] { CBRVariable::Of(name)->GetCellPos(&index, &index, &index); }), NYX_E_VARKIND);
  EXPECT_EQ(thrownCode([&] { CBRVariable::Of(ref)->GetNameIndex(nullptr); }), E_INVALIDARG);
}

TEST_F(CBRVariableTest, UndoOfABindingNullsTheTargetAndKeepsTheReference) {
  CalcVariable* ref = book.mgr->GainCellVar(1, 0, 2, 2);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  openOther();
  auto* cbr = CBRVariable::Of(ref);
  ASSERT_NE(cbr->target(), nullptr);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  cbr->m_ref.row = 2;
  ASSERT_EQ(book.layer->Step(-1), S_OK);
  EXPECT_EQ(cbr->target(), nullptr);
  EXPECT_EQ(cbr->m_ref.row, 2);
  EXPECT_EQ(cbr->m_ref.kind, CVT_Cell);
  ASSERT_EQ(book.layer->Step(1), S_OK);
  EXPECT_NE(cbr->target(), nullptr);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

TEST_F(CBRVariableTest, AFormulaFollowsACellOfAnOpenBook) {
  other.enterNumber(0, 0, 0, 3.0);
  openOther();
  FormulaBinder binder{*book.mgr, &book.library, &book.context};
  ExecToken* foreign = CalcBook::staticRef(kRefKindCell, 0, 0, 0, 0, 0, 0);
  SetTokenWord(foreign, kStRefBook, 1);
  IExecTokenVector* plain = CalcBook::vector({foreign, CalcBook::num(2), CalcBook::op(2)});
  bool otherBook = false;
  IExecTokenVector* bound = binder.BindVector(plain, &otherBook);
  plain->Release();
  EXPECT_TRUE(otherBook);
  CalcVariable* cell = nullptr;
  {
    CalcBatch batch(book.ctrl());
    cell = book.mgr->GainCellVar(0, 0, 0, 1);
    BoundFormula* content = createCounted<BoundFormula>(bound);
    book.grids[0]->SetCellFormula(0, 1, content);
    content->Release();
    binder.AttachFormula(cell, bound);
  }
  EXPECT_DOUBLE_EQ(book.value(0, 0, 1), 6.0);
  // The other book's change reaches this book's formula through the
  // reference variable (the values-changed event marks it as well).
  other.enterNumber(0, 0, 0, 5.0);
  book.mgr->DispatchCellChange(1, kLinkedBookValues, 0, 0);
  EXPECT_DOUBLE_EQ(book.value(0, 0, 1), 10.0);
  // Closed, the reference reads #REF!.
  closeOther();
  book.mgr->DispatchCellChange(1, kLinkedBookValues, 0, 0);
  ExecToken* value = nullptr;
  book.context.GetCellValue(0, 0, 0, 1, &value, 0);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->header & kTokenTypeMask, kTokenTypeError);
  // Unbound back to its static form with the book index.
  ExecToken* first = nullptr;
  bound->GetToken(0, &first);
  ExecToken* back = binder.UnbindToken(first);
  EXPECT_EQ(TokenWord(back, kStRefBook), 1);
  EXPECT_EQ(TokenWord(back, kStRefFirstRow), 0);
  DestroyExecToken(back);
  {
    CalcBatch batch(book.ctrl());
    binder.DetachFormula(cell, bound);
  }
  bound->Release();
}

}  // namespace
}  // namespace nyxcore
