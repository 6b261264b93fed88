#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

class VarMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveAtStart = g_liveObjects; }
  void TearDown() override {
    for (CalcVariable* v : held) v->Release();
    delete book;
    EXPECT_EQ(g_liveObjects, m_liveAtStart);
  }
  CalcVariable* hold(CalcVariable* v) {
    v->AddRef();
    held.push_back(v);
    return v;
  }
  BookVarMgr& mgr() { return *book->mgr; }
  static INT occurrences(const LinkVector* list, CalcVariable* v) {
    return static_cast<INT>(std::count(list->begin(), list->end(), v));
  }

  CalcBook* book = new CalcBook(1);
  std::vector<CalcVariable*> held;

 private:
  long m_liveAtStart = 0;
};

TEST_F(VarMgrTest, PositionsWithoutSheetOrRowGiveANewDetachedVariableEachTime) {
  std::vector<CalcVariable*> made;
  for (auto [sheet, row] : {std::pair{-1, 3}, std::pair{0, -1}, std::pair{-1, 3}}) {
    bool created = true;
    CalcVariable* v = mgr().GainCellVar(0, sheet, row, 2, &created);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(created);
    EXPECT_EQ(CalcBook::flags(v), kVarDetached | kVarNotHeld);
    EXPECT_EQ(std::count(made.begin(), made.end(), v), 0);
    made.push_back(v);
    INT book0 = 9, s = 9, r = 9, c = 9;
    mgr().GetCellVarPos(v, &book0, &s, &r, &c);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(r, row);
    EXPECT_EQ(c, 2);
  }
  EXPECT_EQ(mgr().detached().size(), 3);
  EXPECT_EQ(book->grids[0]->rowCount(), 0);  // the cell storage was not touched
  EXPECT_TRUE(book->listener.created.empty());
}

TEST_F(VarMgrTest, GainingACellVariableMakesTheCellOnce) {
  bool created = false;
  CalcVariable* v = mgr().GainCellVar(0, 0, 5, 3, &created);
  EXPECT_TRUE(created);
  EXPECT_NE(book->grids[0]->FindCellRecord(5, 3), nullptr);
  EXPECT_EQ(book->grids[0]->rowCount(), 6);
  EXPECT_EQ(mgr().GainCellVar(0, 0, 5, 3, &created), v);
  EXPECT_FALSE(created);
  EXPECT_EQ(mgr().FindCellVar(0, 0, 5, 3), v);
  EXPECT_EQ(book->listener.created, std::vector<CalcItem>{reinterpret_cast<CalcItem>(v)});
  // A cell of an array formula answers null with the flag.
  mgr().cellStore().SetArrayMark(AreaBounds{0, 0, 5, 5, 3, 3}, true);
  bool array = false;
  EXPECT_EQ(mgr().FindCellVar(0, 0, 5, 3, &array), nullptr);
  EXPECT_TRUE(array);
  EXPECT_EQ(mgr().FindCellVar(1, 0, 5, 3, &array), nullptr);
  EXPECT_FALSE(array);
}

TEST_F(VarMgrTest, VolatileFlagMirrorsTheList) {
  CalcVariable* v = mgr().GainCellVar(0, 0, 0, 0);
  mgr().SetVolatile(v, true);
  mgr().SetVolatile(v, true);
  EXPECT_EQ(mgr().volatileList().size(), 1);
  EXPECT_NE(CalcBook::flags(v) & kVarVolatile, 0u);
  mgr().SetVolatile(v, false);
  EXPECT_EQ(mgr().volatileList().size(), 0);
  EXPECT_EQ(CalcBook::flags(v) & kVarVolatile, 0u);
  // Flag set but missing from the list: turning off just clears the flag.
  v->GetOperator()->SetFlags(v, CalcBook::flags(v) | kVarVolatile);
  mgr().SetVolatile(v, false);
  EXPECT_EQ(CalcBook::flags(v) & kVarVolatile, 0u);
  VarEnum* e = mgr().NewVolatileEnum();
  EXPECT_FALSE(e->HasCurrent());
  e->Delete();
}

TEST_F(VarMgrTest, BookEventsOutsideTheThreeAreRefused) {
  for (DWORD code : {DWORD{0}, DWORD{1}, DWORD{0x80000003}, DWORD{0x7FFFFFFF}}) {
    EXPECT_EQ(thrownCode([&] { mgr().DispatchCellChange(0, code, 0, 0); }), E_UNEXPECTED) << code;
    EXPECT_EQ(book->ctrl().status(), CCSTA_Normal);
    EXPECT_FALSE(mgr().bulkMode());
  }
  EXPECT_EQ(thrownCode([&] { mgr().DispatchCellChange(0, kBookClosing, 0, 0); }), S_OK);
  EXPECT_EQ(thrownCode([&] { mgr().DispatchCellChange(2, 4, 0, 0); }), S_OK);
}

TEST_F(VarMgrTest, CalculatingACellWithoutFormulaReportsNoChange) {
  book->putNumber(0, 1, 1, 8.0);
  CalcVariable* v = mgr().GainCellVar(0, 0, 1, 1);
  const CellRecord* cell = book->grids[0]->FindCellRecord(1, 1);
  IUnknown* content = cell->content();
  double change = 99.0;
  v->GetOperator()->Calculate(v, &change);
  EXPECT_EQ(change, 0.0);
  EXPECT_EQ(cell->content(), content);
  EXPECT_EQ(cell->m_pResValue, nullptr);
  EXPECT_EQ(book->value(0, 1, 1), 8.0);
}

TEST_F(VarMgrTest, LinksKeepOneOccurrencePerLinkOnEachSide) {
  CalcVariable* a = mgr().GainCellVar(0, 0, 0, 0);
  CalcVariable* b = mgr().GainCellVar(0, 0, 0, 1);
  mgr().LinkVars(a, b);
  mgr().LinkVars(a, b);
  mgr().UnlinkVars(a, b);
  EXPECT_EQ(occurrences(CellVariable::Of(a)->uprivers(), b), 1);
  EXPECT_EQ(occurrences(CellVariable::Of(b)->downrivers(), a), 1);
  CalcVariable* c = mgr().GainCellVar(0, 0, 0, 2);
  EXPECT_EQ(thrownCode([&] { mgr().UnlinkVars(a, c); }), NYX_E_NOTFOUND);
  EXPECT_EQ(occurrences(CellVariable::Of(a)->uprivers(), b), 1);
}

TEST_F(VarMgrTest, RetiringDropsOrDetaches) {
  CalcVariable* lone = hold(mgr().GainCellVar(0, 0, 0, 0));
  EXPECT_EQ(lone->GetOperator()->Retire(lone), 2);
  EXPECT_NE(CalcBook::flags(lone) & kVarDropped, 0u);
  EXPECT_EQ(mgr().FindCellVar(0, 0, 0, 0), nullptr);  // the cell let it go

  CalcVariable* linked = hold(mgr().GainCellVar(0, 0, 1, 0));
  CalcVariable* dependent = mgr().GainCellVar(0, 0, 2, 0);
  mgr().LinkVars(dependent, linked);
  EXPECT_EQ(linked->GetOperator()->Retire(linked), 1);
  EXPECT_NE(CalcBook::flags(linked) & kVarDetached, 0u);
  EXPECT_TRUE(mgr().detached().Contains(linked));
  EXPECT_EQ(mgr().FindCellVar(0, 0, 1, 0), nullptr);
  // Losing its last link drops the detached variable ...
  mgr().UnlinkVars(dependent, linked);
  EXPECT_EQ(CalcBook::flags(linked) & (kVarDetached | kVarDropped), kVarDropped);
  EXPECT_FALSE(mgr().detached().Contains(linked));
  // ... while one its cell holds is kept.
  EXPECT_EQ(CalcBook::flags(dependent) & kVarDropped, 0u);
  EXPECT_EQ(mgr().FindCellVar(0, 0, 2, 0), dependent);
}

TEST_F(VarMgrTest, DetachedVariablesReportNoChangeAndACycleThroughOneSettles) {
  CalcVariable* lost = mgr().GainCellVar(0, -1, 0, 0);
  double change = 99.0;
  lost->GetOperator()->Calculate(lost, &change);
  EXPECT_EQ(change, 99.0);  // the operator writes nothing ...
  // ... and the controller has written 0.0 before every call: a cycle
  // through the detached variable ends once A1 stops changing.
  struct Count final : CalcObserver {
    void Calculating(CalcVariable*) override { ++calls; }
    int calls = 0;
  } count;
  book->ctrl().setObserver(&count);
  {
    CalcBatch batch(book->ctrl());
    CalcVariable* a1 = book->putFormula(0, 0, 0, {CalcBook::num(3)});
    mgr().LinkVars(a1, lost);
    mgr().LinkVars(lost, a1);
    book->ctrl().CellChanged(0, 0, 0);
  }
  EXPECT_EQ(book->ctrl().cyclicCount(), 2);
  EXPECT_EQ(count.calls, 4);  // round 1: A1 0 -> 3; round 2: no change
  EXPECT_EQ(book->storedNumber(0, 0, 0), 3.0);
}

TEST_F(VarMgrTest, UserFunctionsAndStructureChanges) {
  EXPECT_EQ(thrownCode([&] { mgr().GetUserFunctionGate(0, 0, u""); }), E_INVALIDARG);
  EXPECT_EQ(thrownCode([&] { mgr().GetUserFunctionGate(0, 0, nullptr); }), E_INVALIDARG);
  UserFunctionGate* gate = mgr().GetUserFunctionGate(0, 0, u"MYFUNC");
  EXPECT_EQ(gate->function, u"MYFUNC");
  EXPECT_EQ(gate->first, -1);
  EXPECT_EQ(gate->constants[0], 230207u);
  EXPECT_EQ(thrownCode([&] { mgr().GetUserFunctionGate(0, 0, u""); }), E_INVALIDARG);
  EXPECT_EQ(gate->function, u"MYFUNC");
  EXPECT_EQ(thrownCode([&] { mgr().CallUserFunction(u"MYFUNC", nullptr, 0); }), E_INVALIDARG);
  IExecTokenVector* arguments = CalcBook::vector({});
  EXPECT_EQ(thrownCode([&] { mgr().CallUserFunction(u"MYFUNC", arguments, 0); }), static_cast<HRESULT>(0x8FE31403));
  // A defined name is no function; a user-defined function's name without
  // an add-in host gives #NAME?.
  mgr().nameStore().DefineName(kBookScope, u"MyFunc", 0, 0);
  EXPECT_EQ(thrownCode([&] { mgr().CallUserFunction(u"MYFUNC", arguments, 0); }), static_cast<HRESULT>(0x8FE31403));
  mgr().nameStore().DefineName(kBookScope, u"MyFunc", 1, 0);
  ExecToken* result = mgr().CallUserFunction(u"MYFUNC", arguments, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->header & kTokenTypeMask, kTokenTypeError);
  DWORD code = 0;
  EXPECT_EQ(GetErrorTokenCode(result, &code), S_OK);
  EXPECT_EQ(code, kTokenErrorName);
  DestroyExecToken(result);
  arguments->Release();

  mgr().MarkStructureChanged(true);
  EXPECT_EQ(book->listener.bookChanged, 0);
  mgr().MarkStructureChanged(false);
  EXPECT_EQ(book->listener.bookChanged, 1);
  EXPECT_TRUE(mgr().structureChanged());
  book->ctrl().CalculateNow();  // every pass starts with the rebuild
  EXPECT_FALSE(mgr().structureChanged());
}

}  // namespace
}  // namespace nyxcore
