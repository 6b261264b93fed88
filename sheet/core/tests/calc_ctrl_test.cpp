#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

// Records the cells the controller calculates, as "A1", "B1", ...
struct OrderLog final : CalcObserver {
  void Calculating(CalcVariable* variable) override {
    const CellVariable* cell = CellVariable::Of(variable);
    if (cell == nullptr) {
      seen.push_back("region");
      return;
    }
    std::string name(1, static_cast<char>('A' + cell->column()));
    name += std::to_string(cell->row() + 1);
    seen.push_back(name);
  }
  int count(const std::string& name) const { return static_cast<int>(std::count(seen.begin(), seen.end(), name)); }
  std::vector<std::string> seen;
};

class CalcCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_liveAtStart = g_liveObjects;
    m_tokensAtStart = liveResultTokens();
    book = new CalcBook(1);
    book->ctrl().setObserver(&log);
  }
  void TearDown() override {
    delete book;
    EXPECT_EQ(g_liveObjects, m_liveAtStart);
    EXPECT_EQ(liveResultTokens(), m_tokensAtStart);
  }
  BookCalcCtrl& ctrl() { return book->ctrl(); }
  // A1 a number, B1 = A1 + 1, C1 = B1 + 1, in one batch.
  void chain() {
    CalcBatch batch(ctrl());
    book->putNumber(0, 0, 0, 1.0);
    book->putFormula(0, 0, 1, {book->ref(0, 0, 0), CalcBook::num(1), CalcBook::op(0)});
    book->putFormula(0, 0, 2, {book->ref(0, 0, 1), CalcBook::num(1), CalcBook::op(0)});
    ctrl().CellChanged(0, 0, 1);
    ctrl().CellChanged(0, 0, 2);
  }
  bool restingStates(std::initializer_list<CalcVariable*> variables) {
    for (CalcVariable* v : variables)
      if ((CalcBook::state(v) & ~CCM_Invalidated) != 0) return false;
    return true;
  }

  CalcBook* book = nullptr;
  OrderLog log;

 private:
  long m_liveAtStart = 0;
  long m_tokensAtStart = 0;
};

// --- Batches ----------------------------------------------------------------

TEST_F(CalcCtrlTest, NestedBatchesRunOnePassAtTheOutermostEnd) {
  ctrl().params().flags = ccfoDisableQnR;
  chain();
  const std::size_t passes = book->listener.dirty.size();
  ctrl().BeginBatch();
  ctrl().BeginBatch();
  book->putNumber(0, 0, 0, 5.0);
  ctrl().CellChanged(0, 0, 0);
  ctrl().EndBatch();
  EXPECT_EQ(book->listener.dirty.size(), passes);
  EXPECT_EQ(ctrl().status(), CCSTA_Batch);
  EXPECT_EQ(book->storedNumber(0, 0, 2), 3.0);
  ctrl().EndBatch();
  EXPECT_EQ(book->listener.dirty.size(), passes + 1);
  EXPECT_EQ(ctrl().status(), CCSTA_Normal);
  EXPECT_EQ(book->storedNumber(0, 0, 2), 7.0);
}

TEST_F(CalcCtrlTest, EndBatchWithoutBatchIsRefusedAndChangesNothing) {
  EXPECT_EQ(thrownCode([&] { ctrl().EndBatch(); }), static_cast<HRESULT>(0x8FE31408));
  EXPECT_EQ(ctrl().status(), CCSTA_Normal);
  EXPECT_EQ(ctrl().batchLevel(), 0);
  EXPECT_TRUE(book->listener.dirty.empty());
  // A batch level without batch status is refused as well.
  ctrl().BeginBatch();
  EXPECT_EQ(thrownCode([&] { ctrl().BeginBatch(); ctrl().EndBatch(); ctrl().EndBatch(); }), S_OK);
  EXPECT_EQ(thrownCode([&] { ctrl().EndBatch(); }), static_cast<HRESULT>(0x8FE31408));
}

TEST_F(CalcCtrlTest, MarkDirtyTwiceInABatchQueuesOnce) {
  chain();
  CalcVariable* a1 = book->var(0, 0, 0);
  ctrl().BeginBatch();
  ctrl().MarkDirty(a1);
  ctrl().MarkDirty(a1);
  EXPECT_EQ(ctrl().queuedCount(), 1);
  EXPECT_NE(CalcBook::state(a1) & CCM_Queued, 0u);
  ctrl().EndBatch();
  EXPECT_EQ(ctrl().queuedCount(), 0);
  EXPECT_TRUE(book->listener.dirty.back() == std::vector<CalcItem>{reinterpret_cast<CalcItem>(a1)});
}

TEST_F(CalcCtrlTest, MarkDirtyOutsideABatchCalculatesAtOnceButOnlyQueuesInManualMode) {
  ctrl().params().flags = ccfoDisableQnR;
  chain();
  CalcVariable* a1 = book->var(0, 0, 0);
  book->putNumber(0, 0, 0, 10.0);
  ctrl().MarkDirty(a1);
  EXPECT_EQ(book->storedNumber(0, 0, 2), 12.0);

  ctrl().params().flags = ccfoDisableQnR | ccfoManual;
  book->putNumber(0, 0, 0, 20.0);
  log.seen.clear();
  ctrl().MarkDirty(a1);
  EXPECT_EQ(ctrl().queuedCount(), 1);
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(book->storedNumber(0, 0, 2), 12.0);
}

TEST_F(CalcCtrlTest, CalculateNowInManualModeCalculatesEverythingAndStaysManual) {
  ctrl().params().flags = ccfoManual;
  chain();
  EXPECT_EQ(book->stored(0, 0, 2), nullptr);
  log.seen.clear();
  ctrl().CalculateNow();
  EXPECT_EQ(book->storedNumber(0, 0, 1), 2.0);
  EXPECT_EQ(book->storedNumber(0, 0, 2), 3.0);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A1", "B1", "C1"}));
  EXPECT_EQ(ctrl().params().flags, ccfoManual);
  EXPECT_EQ(ctrl().queuedCount(), 0);
}

TEST_F(CalcCtrlTest, CalculateNowWithoutFullRecalcStillRunsAPass) {
  chain();
  book->enterFormula(0, 3, 0, {CalcBook::fn(kFnNow, 0)});
  const int nows = book->library.calls[kFnNow];
  const std::size_t passes = book->listener.dirty.size();
  log.seen.clear();
  ctrl().CalculateNow();
  EXPECT_EQ(book->listener.dirty.size(), passes + 1);
  EXPECT_TRUE(book->listener.dirty.back().empty());  // nothing queued
  EXPECT_EQ(book->library.calls[kFnNow], nows + 1);
  EXPECT_EQ(log.seen, std::vector<std::string>{"A4"});
}

TEST_F(CalcCtrlTest, LoadOptionsReadsTheSettings) {
  EXPECT_EQ(thrownCode([&] { ctrl().LoadOptions(nullptr); }), E_INVALIDARG);
  struct Case {
    BOOL iteration;
    DWORD flags;
    DWORD maxIterations;
    double maxChange;
    DWORD loopLimit;
  };
  for (const Case& c : {Case{TRUE, ccfoManual, 50, 0.5, 50}, Case{FALSE, ccfoDisableQnR, 50, 0.001, 0}}) {
    book->settings.iteration = c.iteration;
    book->settings.flags = c.flags;
    book->settings.maxIterations = c.maxIterations;
    book->settings.maxChange = c.maxChange;
    ctrl().LoadOptions(&book->settings);
    EXPECT_EQ(ctrl().params().flags, c.flags);
    EXPECT_EQ(ctrl().params().dwLoopLimit, c.loopLimit);
    EXPECT_EQ(ctrl().params().precision, c.maxChange);
  }
  EXPECT_EQ(book->settings.refs, 1);  // the settings were released
  book->settings.present = false;
  ctrl().LoadOptions(&book->settings);
  EXPECT_EQ(ctrl().params().dwLoopLimit, 0u);
}

TEST_F(CalcCtrlTest, QuietBatchEndLeavesNothingQueuedAndCalculatesNothing) {
  chain();
  log.seen.clear();
  book->mgr->DispatchCellChange(0, kBulkBegin, 0, 0);
  EXPECT_TRUE(book->mgr->bulkMode());
  book->putNumber(0, 0, 0, 9.0);
  ctrl().CellChanged(0, 0, 0);
  ctrl().CellChanged(0, 0, 1);
  EXPECT_EQ(ctrl().queuedCount(), 2);
  book->mgr->DispatchCellChange(0, kBulkEnd, 0, 0);
  EXPECT_FALSE(book->mgr->bulkMode());
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(ctrl().queuedCount(), 0);
  EXPECT_EQ(ctrl().status(), CCSTA_Normal);
  EXPECT_EQ(ctrl().batchLevel(), 0);
  for (INT column = 0; column < 3; ++column) EXPECT_EQ(CalcBook::state(book->var(0, 0, column)) & CCM_Queued, 0u);
}

TEST_F(CalcCtrlTest, MarkingDuringAnEvaluationIsRefused) {
  ctrl().params().flags = ccfoDisableQnR;
  chain();
  CalcVariable* a1 = book->var(0, 0, 0);
  std::vector<HRESULT> codes;
  book->library.hook = [&] {
    codes.push_back(thrownCode([&] { ctrl().MarkDirty(a1); }));
    codes.push_back(thrownCode([&] { ctrl().BeginBatch(); }));
    codes.push_back(thrownCode([&] { ctrl().CellChanged(0, 0, 0); }));
  };
  book->enterFormula(0, 1, 0, {CalcBook::fn(kFnHook, 0)});
  EXPECT_EQ(codes, (std::vector<HRESULT>(3, static_cast<HRESULT>(0x8FE31408))));
  EXPECT_EQ(ctrl().status(), CCSTA_Normal);
  EXPECT_EQ(ctrl().queuedCount(), 0);
}

// --- Recovery ---------------------------------------------------------------

TEST_F(CalcCtrlTest, AFailingCalculationLeavesTheControllerAtRest) {
  for (DWORD flags : {ccfoDisableQnR, DWORD{0}}) {
    SCOPED_TRACE(flags);
    ctrl().params().flags = flags;
    chain();
    book->enterFormula(0, 2, 0, {CalcBook::fn(kFnNow, 0)});  // a volatile list in play
    // B1 asks for more arguments than there are: the executor raises.
    HRESULT failed = thrownCode([&] {
      CalcBatch batch(ctrl());
      book->putFormula(0, 0, 1, {book->ref(0, 0, 0), CalcBook::fn(kFnSum, 3)});
      ctrl().CellChanged(0, 0, 1);
    });
    if (flags == 0) {  // the pass only invalidated: the read calculates and fails
      EXPECT_EQ(failed, S_OK);
      book->value(0, 0, 2);
      failed = book->lastReadCode;
    }
    EXPECT_EQ(failed, NYX_E_OUTOFRANGE);
    EXPECT_EQ(ctrl().status(), CCSTA_Normal);
    EXPECT_EQ(ctrl().batchLevel(), 0);
    EXPECT_TRUE(ctrl().workListsEmpty());
    EXPECT_EQ(ctrl().calculatingWord(), 0);
    EXPECT_TRUE(restingStates({book->var(0, 0, 0), book->var(0, 0, 1), book->var(0, 0, 2), book->var(0, 2, 0)}));
    // The next batch works.
    book->enterFormula(0, 0, 1, {book->ref(0, 0, 0), CalcBook::num(2), CalcBook::op(0)});
    EXPECT_EQ(book->value(0, 0, 2), 4.0);
    EXPECT_EQ(book->lastReadCode, S_OK);
  }
}

// --- Order ------------------------------------------------------------------

TEST_F(CalcCtrlTest, AtOnceThePassCalculatesInDependencyOrder) {
  ctrl().params().flags = ccfoDisableQnR;
  chain();
  log.seen.clear();
  book->enterNumber(0, 0, 0, 4.0);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A1", "B1", "C1"}));
  EXPECT_EQ(book->storedNumber(0, 0, 2), 6.0);
}

TEST_F(CalcCtrlTest, LazilyThePassInvalidatesAndAReadCalculatesInOrder) {
  chain();
  log.seen.clear();
  book->enterNumber(0, 0, 0, 4.0);
  EXPECT_TRUE(log.seen.empty());
  for (INT column = 0; column < 3; ++column)
    EXPECT_EQ(CalcBook::state(book->var(0, 0, column)), CCM_Invalidated) << column;
  EXPECT_EQ(book->value(0, 0, 2), 6.0);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A1", "B1", "C1"}));
  for (INT column = 0; column < 3; ++column) EXPECT_EQ(CalcBook::state(book->var(0, 0, column)), 0u);
  log.seen.clear();
  EXPECT_EQ(book->value(0, 0, 2), 6.0);
  EXPECT_TRUE(log.seen.empty());
}

// --- Cycles -----------------------------------------------------------------

TEST_F(CalcCtrlTest, ACycleIsIteratedUpToTheLoopLimit) {
  {
    CalcBatch batch(ctrl());
    book->putFormula(0, 0, 0, {book->ref(0, 0, 1), CalcBook::num(1), CalcBook::op(0)});  // A1 = B1 + 1
    book->putFormula(0, 0, 1, {book->ref(0, 0, 0)});                                    // B1 = A1
    ctrl().CellChanged(0, 0, 0);
    ctrl().CellChanged(0, 0, 1);
  }
  EXPECT_EQ(log.count("A1"), 100);
  EXPECT_EQ(log.count("B1"), 100);
  EXPECT_EQ(book->storedNumber(0, 0, 0), 100.0);
  EXPECT_EQ(book->storedNumber(0, 0, 1), 100.0);
  EXPECT_EQ(ctrl().cyclicCount(), 2);
  EXPECT_NE(CalcBook::flags(book->var(0, 0, 0)) & kVarInCycle, 0u);
  // Reading a cycle cell outside a pass calculates nothing.
  log.seen.clear();
  EXPECT_EQ(book->value(0, 0, 0), 100.0);
  EXPECT_TRUE(log.seen.empty());
  // Every pass iterates it again, 100 times.
  ctrl().CalculateNow();
  EXPECT_EQ(log.count("A1"), 100);
  EXPECT_EQ(book->storedNumber(0, 0, 0), 200.0);
  // Breaking the cycle clears the flags and the count at the next pass.
  book->enterNumber(0, 0, 1, 5.0);
  EXPECT_EQ(ctrl().cyclicCount(), 0);
  EXPECT_EQ(CalcBook::flags(book->var(0, 0, 0)) & kVarInCycle, 0u);
  EXPECT_EQ(CalcBook::flags(book->var(0, 0, 1)) & kVarInCycle, 0u);
  EXPECT_EQ(book->value(0, 0, 0), 6.0);
}

TEST_F(CalcCtrlTest, ACycleStopsOnceNoChangeExceedsThePrecision) {
  {
    CalcBatch batch(ctrl());
    book->putFormula(0, 0, 0, {book->ref(0, 0, 1), CalcBook::num(2), CalcBook::op(3)});  // A1 = B1 / 2
    book->putFormula(0, 0, 1, {book->ref(0, 0, 0), CalcBook::num(1), CalcBook::op(0)});  // B1 = A1 + 1
    ctrl().CellChanged(0, 0, 0);
  }
  // Changes halve from 1: the eighth iteration is the first within 0.01.
  EXPECT_EQ(log.count("A1"), 8);
  EXPECT_EQ(log.count("B1"), 8);
  EXPECT_NEAR(book->storedNumber(0, 0, 0), 1.0, 0.01);
  EXPECT_NEAR(book->storedNumber(0, 0, 1), 2.0, 0.01);
}

TEST_F(CalcCtrlTest, LoopLimitZeroKeepsTheOldValues) {
  ctrl().params().dwLoopLimit = 0;
  {
    CalcBatch batch(ctrl());
    book->putFormula(0, 0, 0, {book->ref(0, 0, 1), CalcBook::num(1), CalcBook::op(0)});
    book->putFormula(0, 0, 1, {book->ref(0, 0, 0)});
    ctrl().CellChanged(0, 0, 0);
  }
  EXPECT_TRUE(log.seen.empty());
  EXPECT_EQ(book->stored(0, 0, 0), nullptr);
  EXPECT_EQ(book->stored(0, 0, 1), nullptr);
  EXPECT_EQ(ctrl().cyclicCount(), 2);
}

TEST_F(CalcCtrlTest, VolatileFormulasAndTheirDependentsAreCalculatedInEveryPass) {
  for (DWORD flags : {DWORD{0}, ccfoManual}) {
    SCOPED_TRACE(flags);
    ctrl().params().flags = 0;
    {
      CalcBatch batch(ctrl());
      book->putFormula(0, 0, 2, {CalcBook::fn(kFnNow, 0)});                               // C1 = NOW()
      book->putFormula(0, 0, 3, {book->ref(0, 0, 2), CalcBook::num(1), CalcBook::op(0)});  // D1 = C1 + 1
      book->putNumber(0, 5, 5, 1.0);
      ctrl().CellChanged(0, 0, 2);
    }
    ctrl().params().flags = flags;
    for (int pass = 0; pass < 2; ++pass) {
      const int nows = book->library.calls[kFnNow];
      log.seen.clear();
      if (flags == ccfoManual)
        ctrl().CalculateNow();
      else
        book->enterNumber(0, 5, 5, pass);  // an unrelated change
      EXPECT_EQ(book->library.calls[kFnNow], nows + 1);
      EXPECT_EQ(log.seen, (std::vector<std::string>{"C1", "D1"}));
      // Calculated at once: the stored results are current without a read.
      EXPECT_EQ(book->storedNumber(0, 0, 3), book->storedNumber(0, 0, 2) + 1.0);
      EXPECT_EQ(CalcBook::state(book->var(0, 0, 3)) & CCM_Invalidated, 0u);
    }
  }
}

TEST_F(CalcCtrlTest, RemovingAnAreaDirtiesItsCellsAndDroppingForgetsQueuedVariables) {
  ctrl().params().flags = ccfoDisableQnR;
  chain();
  CellArea area{};
  MakeCellArea(AreaBounds{0, 0, 0, 0, 0, 0}, 0, &area);
  area.kind = kAreaRect;
  log.seen.clear();
  ctrl().AreaChanged(area);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A1", "B1", "C1"}));
  log.seen.clear();
  ctrl().AreaRemoved(area);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A1", "B1", "C1"}));
  // A detached variable dropped while queued leaves the queue.
  CalcVariable* detached = book->mgr->GainCellVar(0, -1, 3, 3);
  book->mgr->LinkVars(book->var(0, 0, 2), detached);
  ctrl().BeginBatch();
  ctrl().MarkDirty(detached);
  EXPECT_EQ(ctrl().queuedCount(), 1);
  book->mgr->UnlinkVars(book->var(0, 0, 2), detached);  // its last link: dropped
  EXPECT_EQ(ctrl().queuedCount(), 0);
  ctrl().EndBatch();
}

TEST_F(CalcCtrlTest, AChangeInsideARegionQueuesTheRegionFromTheIndex) {
  ctrl().params().flags = ccfoDisableQnR;
  CellArea a1a3{};
  MakeCellArea(AreaBounds{0, 0, 0, 2, 0, 0}, 0, &a1a3);
  a1a3.kind = kAreaRect;
  CalcVariable* region = book->mgr->GainRegionVar(a1a3, false);
  ASSERT_EQ(region->GetVarType(), CVT_Region);
  CalcVariable* d1 = book->enterFormula(0, 0, 3, {CalcBook::num(5)});  // stands for =SUM(A1:A3)
  book->mgr->LinkVars(d1, region);
  log.seen.clear();
  ASSERT_EQ(book->var(0, 1, 0), nullptr);
  book->enterNumber(0, 1, 0, 7.0);  // A2: no variable of its own
  EXPECT_EQ(log.seen, (std::vector<std::string>{"region", "D1"}));
  EXPECT_EQ(CalcBook::state(region), 0u);
  // A cell with a variable reaches the region through the index too.
  book->mgr->GainCellVar(0, 0, 2, 0);
  log.seen.clear();
  book->enterNumber(0, 2, 0, 3.0);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"A3", "region", "D1"}));
  // Outside the region nothing is queued.
  log.seen.clear();
  book->enterNumber(0, 5, 0, 1.0);
  EXPECT_TRUE(log.seen.empty());
  // An area meeting it queues it too: outside a batch its cell A3 and then
  // the region each settle on their own, so the region is calculated twice.
  CellArea area{};
  MakeCellArea(AreaBounds{0, 0, 2, 9, 0, 1}, 0, &area);
  area.kind = kAreaRect;
  log.seen.clear();
  ctrl().AreaChanged(area);
  EXPECT_EQ(log.count("region"), 2);
  book->mgr->UnlinkVars(d1, region);
}

}  // namespace
}  // namespace nyxcore
