#include <algorithm>
#include <vector>

#include "sheet/core/cell_variable.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

// Hears of new variables.
struct ListenerDouble final : INYX_TransactionRecorder {
  void STDMETHODCALLTYPE RecordCreated(CalcItem item) override { created.push_back(item); }
  void STDMETHODCALLTYPE RecordRemoved(CalcItem) override {}
  void STDMETHODCALLTYPE MarkBookChanged(INYX_CoreBook*) override {}
  INT STDMETHODCALLTYPE RecordDirty(CalcItemEnumerator* items, CalcCtrl*) override { return items->Delete(); }
  std::vector<CalcItem> created;
};

// Detaches and drops as the variable manager does, keeping one reference on
// every variable it touched so tests can read them afterwards.
struct KeeperDouble final : VarKeeper {
  void DetachVar(CalcVariable* v) override {
    op->SetFlags(v, op->GetFlags(v) | kVarDetached);
    keep(v);
    detached.push_back(v);
    op->RemoveFromStore(v);
  }
  void DropVar(CalcVariable* v, bool force) override {
    if (force) {
      keep(v);
      op->RemoveFromStore(v);
      op->SetFlags(v, op->GetFlags(v) | kVarDropped);
      return;
    }
    auto found = std::find(detached.begin(), detached.end(), v);
    if ((op->GetFlags(v) & kVarDetached) == 0 || found == detached.end()) return;
    detached.erase(found);
    op->SetFlags(v, (op->GetFlags(v) & ~kVarDetached) | kVarDropped);
  }
  void keep(CalcVariable* v) {
    v->AddRef();
    held.push_back(v);
  }
  void releaseAll() {
    for (CalcVariable* v : held) v->Release();
    held.clear();
  }
  VarOperator* op = nullptr;
  std::vector<CalcVariable*> detached;
  std::vector<CalcVariable*> held;
};

class CellVariableTest : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    store = new CellVarStore(tables, &spans, &listener);
    op = new CellOperator(store, &keeper);
    store->setCellOperator(op);
    keeper.op = op;
  }
  void TearDown() override {
    delete op;
    delete store;
    keeper.releaseAll();
    GridFixture::TearDown();
  }

  std::vector<CalcVariable*> rivers(CalcVariable* v, bool up) {
    VarEnum* e = nullptr;
    if (up)
      op->EnumUprivers(v, &e);
    else
      op->EnumDownrivers(v, &e);
    std::vector<CalcVariable*> out;
    for (; e->HasCurrent(); e->MoveNext()) out.push_back(e->Current());
    e->Delete();
    return out;
  }
  // Links dependent to precedent the way the variable manager does.
  void link(CalcVariable* dependent, CalcVariable* precedent) {
    op->AddUpriver(dependent, precedent);
    op->AddDownriver(precedent, dependent);
  }
  void unlink(CalcVariable* dependent, CalcVariable* precedent) {
    op->RemoveUpriver(dependent, precedent);
    op->RemoveDownriver(precedent, dependent);
  }

  SheetIndexSpans spans;
  ListenerDouble listener;
  KeeperDouble keeper;
  CellVarStore* store = nullptr;
  CellOperator* op = nullptr;
};

TEST_F(CellVariableTest, GainVarMakesTheCellAndItsVariableOnce) {
  EXPECT_EQ(grid->FindCellRecord(5, 3), nullptr);
  bool created = false;
  CellVariable* v = store->GainVar(0, 5, 3, &created);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(created);
  CellRecord* cell = grid->FindCellRecord(5, 3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->variable(), static_cast<IQmxAtom*>(v));
  EXPECT_EQ(listener.created, (std::vector<CalcItem>{reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(v))}));
  EXPECT_EQ(store->GainVar(0, 5, 3, &created), v);
  EXPECT_FALSE(created);
  EXPECT_EQ(listener.created.size(), 1u);
  EXPECT_EQ(store->FindVar(0, 5, 3), v);
  EXPECT_EQ(store->FindCell(v), cell);

  // The record: position, empty lists, flags 0, state 0, kind 1.
  EXPECT_EQ(v->span(), 0);
  EXPECT_EQ(v->row(), 5);
  EXPECT_EQ(v->column(), 3);
  EXPECT_EQ(v->flags(), 0u);
  EXPECT_EQ(v->m_state, 0u);
  ASSERT_NE(v->uprivers(), nullptr);
  ASSERT_NE(v->downrivers(), nullptr);
  EXPECT_NE(v->uprivers(), v->downrivers());
  CalcVariable* calc = v;
  EXPECT_EQ(calc->GetVarType(), CVT_Cell);
  EXPECT_EQ(calc->GetOperator(), op);
  EXPECT_EQ(calc->GetAtom(), static_cast<IQmxAtom*>(v));
  EXPECT_EQ(reinterpret_cast<char*>(calc) - reinterpret_cast<char*>(static_cast<SlotRecord*>(v)),
            static_cast<std::ptrdiff_t>(2 * sizeof(void*)));
  void* out = nullptr;
  ASSERT_EQ(calc->QueryInterface(IID_IQmxAtom, &out), S_OK);
  EXPECT_EQ(out, static_cast<IQmxAtom*>(v));
  calc->Release();
  AtomClassInfo info{};
  ASSERT_EQ(v->GetAtomClassInfo(&info), S_OK);
  EXPECT_EQ(info.size, sizeof(CellVariable));
  EXPECT_EQ(info.headerWord, 3 * sizeof(void*));
  EXPECT_EQ(op->GainUpriver(v), v->uprivers());
  EXPECT_EQ(op->StateWordPtr(v), &v->m_state);
}

TEST_F(CellVariableTest, FindVarCreatesNothingAndHidesArrayCells) {
  CellVariable* v = store->GainVar(0, 2, 2);
  struct Case {
    INT sheet, row, column;
  } absent[] = {{0, -1, 2}, {0, 2, 9}, {0, 3, 2}, {0, 70000, 2}, {1, 2, 2}, {-1, 2, 2}};
  for (const Case& c : absent) {
    bool array = true;
    EXPECT_EQ(store->FindVar(c.sheet, c.row, c.column, &array), nullptr) << c.row << "," << c.column;
    EXPECT_FALSE(array);
  }
  EXPECT_EQ(grid->rows().size(), 3);
  EXPECT_EQ(grid->rowCells(2)->size(), 3);

  store->SetArrayMark(AreaBounds{0, 0, 0, 65535, 1, 2}, true);
  bool array = false;
  EXPECT_EQ(store->FindVar(0, 2, 2, &array), nullptr);
  EXPECT_TRUE(array);
  store->SetArrayMark(AreaBounds{0, 0, 2, 2, 2, 2}, false);
  EXPECT_EQ(store->FindVar(0, 2, 2, &array), v);
  EXPECT_FALSE(array);

  EXPECT_EQ(thrownCode([&] { store->GainVar(3, 0, 0); }), NYX_E_NOTFOUND);
}

TEST_F(CellVariableTest, LinksAreKeptOnBothSidesOnePerOccurrence) {
  CellVariable* a = store->GainVar(0, 0, 0);
  CellVariable* b = store->GainVar(0, 0, 1);
  CellVariable* c = store->GainVar(0, 0, 2);
  link(b, a);
  link(b, a);
  unlink(b, a);
  EXPECT_EQ(rivers(b, true), (std::vector<CalcVariable*>{a}));
  EXPECT_EQ(rivers(a, false), (std::vector<CalcVariable*>{b}));
  EXPECT_EQ(op->CountRivers(a), 1);
  EXPECT_EQ(op->CountRivers(b), 1);

  // A pair never linked: refused, both lists as they were.
  EXPECT_EQ(thrownCode([&] { op->RemoveUpriver(c, a); }), NYX_E_NOTFOUND);
  EXPECT_EQ(thrownCode([&] { op->RemoveDownriver(a, c); }), NYX_E_NOTFOUND);
  EXPECT_EQ(rivers(a, false), (std::vector<CalcVariable*>{b}));
  EXPECT_EQ(rivers(c, true), (std::vector<CalcVariable*>{}));

  struct Refusal {
    HRESULT code;
    void (*call)(CellOperator*, CalcVariable*);
  } refusals[] = {
      {NYX_E_NOVARIABLE, [](CellOperator* o, CalcVariable* v) { o->AddUpriver(v, nullptr); }},
      {NYX_E_NOVARIABLE, [](CellOperator* o, CalcVariable*) { o->AddDownriver(nullptr, nullptr); }},
      {NYX_E_NOVARIABLE, [](CellOperator* o, CalcVariable* v) { o->RemoveUpriver(v, nullptr); }},
      {NYX_E_NOVARIABLE, [](CellOperator* o, CalcVariable*) { o->GetFlags(nullptr); }},
      {E_INVALIDARG, [](CellOperator* o, CalcVariable* v) { o->EnumUprivers(v, nullptr); }},
      {E_INVALIDARG, [](CellOperator* o, CalcVariable* v) { o->EnumDownrivers(v, nullptr); }},
  };
  for (const Refusal& r : refusals) EXPECT_EQ(thrownCode([&] { r.call(op, a); }), r.code);
  EXPECT_EQ(op->CountRivers(a), 1);
}

TEST_F(CellVariableTest, RetireDetachesLinkedVariablesAndDropsLoneOnes) {
  CellVariable* lone = store->GainVar(0, 1, 0);
  CellVariable* a = store->GainVar(0, 1, 1);
  CellVariable* b = store->GainVar(0, 1, 2);
  link(b, a);

  EXPECT_EQ(op->Retire(lone), 2);
  EXPECT_EQ(lone->flags(), kVarDropped);
  EXPECT_EQ(grid->FindCellRecord(1, 0)->variable(), nullptr);

  EXPECT_EQ(op->Retire(a), 1);
  EXPECT_EQ(a->flags(), kVarDetached);
  EXPECT_EQ(grid->FindCellRecord(1, 1)->variable(), nullptr);
  EXPECT_EQ(keeper.detached, (std::vector<CalcVariable*>{a}));
  // A detached variable computes nothing and writes no change.
  double change = -1.0;
  op->Calculate(a, &change);
  EXPECT_EQ(change, -1.0);

  // b is still held by its cell: losing its link keeps it. a is detached:
  // losing its last link drops it.
  unlink(b, a);
  EXPECT_EQ(b->flags(), 0u);
  EXPECT_EQ(store->FindVar(0, 1, 2), b);
  EXPECT_EQ(a->flags(), kVarDropped);
  EXPECT_TRUE(keeper.detached.empty());
}

TEST_F(CellVariableTest, UndoRestoresListsFlagsAndCellButNotStateOrResult) {
  CellVariable* a = store->GainVar(0, 0, 0);
  CellVariable* b = store->GainVar(0, 1, 0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);

  link(b, a);
  op->SetFlags(a, kVarVolatile);
  a->m_state = 0x11;
  b->m_state = 0x22;
  CellRecord* cell = grid->FindCellRecord(1, 0);
  cell->setFlags(frCell_HasFormula);
  cell->setContent(&contents[0]);
  ExecToken* result = nullptr;
  ASSERT_EQ(CreateDblToken(4.0, &result), S_OK);
  cell->SetResultToken(result);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  a->m_state = 0x33;

  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(rivers(b, true), (std::vector<CalcVariable*>{}));
  EXPECT_EQ(rivers(a, false), (std::vector<CalcVariable*>{}));
  EXPECT_EQ(a->flags(), 0u);
  EXPECT_EQ(cell->flags(), 0u);
  EXPECT_EQ(cell->content(), nullptr);
  EXPECT_EQ(cell->m_pResValue, result);
  EXPECT_EQ(a->m_state, 0x33u);
  EXPECT_EQ(b->m_state, 0x22u);
  EXPECT_EQ(a->GetOperator(), op);

  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(rivers(b, true), (std::vector<CalcVariable*>{a}));
  EXPECT_EQ(rivers(a, false), (std::vector<CalcVariable*>{b}));
  EXPECT_EQ(a->flags(), kVarVolatile);
  EXPECT_EQ(cell->content(), &contents[0]);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

TEST_F(CellVariableTest, CalculatingACellWithoutFormulaReportsNoChange) {
  CellVariable* v = store->GainVar(0, 0, 0);
  grid->SetCellValue(0, 0, &contents[1]);
  struct Case {
    DWORD flags;
    IUnknown* content;
  } cases[] = {{0, &contents[1]}, {frCell_HasFormula, nullptr}, {0, nullptr}};
  for (const Case& c : cases) {
    CellRecord* cell = grid->FindCellRecord(0, 0);
    cell->setFlags(c.flags);
    cell->setContent(c.content);
    double change = -1.0;
    op->Calculate(v, &change);
    EXPECT_EQ(change, 0.0);
    EXPECT_EQ(cell->flags(), c.flags);
    EXPECT_EQ(cell->content(), c.content);
    EXPECT_EQ(cell->m_pResValue, nullptr);
    op->Calculate(v, nullptr);
  }
}

}  // namespace
}  // namespace nyxcore
