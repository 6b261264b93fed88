#include <gtest/gtest.h>

#include "office/tests/layer_fixture.h"

namespace qmx_test {
namespace {

using DataLayerTest = LayerFixture;

TEST_F(DataLayerTest, BeforeModifyCopiesOncePerTransaction) {
  TestAtom* atom = newAtom(5);
  // Born in the open transaction: no earlier state to keep.
  EXPECT_EQ(_qmx_BeforeModifyAtom(atom), S_FALSE);
  EXPECT_EQ(layer->openLogSize(), 0u);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);

  for (int transaction = 0; transaction < 2; ++transaction) {
    EXPECT_EQ(_qmx_BeforeModifyAtom(atom), S_OK);
    EXPECT_EQ(layer->openLogSize(), 1u);
    // Ours, the log's, and one for each earlier record that copied it.
    EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 2 + transaction);
    EXPECT_EQ(_qmx_BeforeModifyAtom(atom), S_FALSE);
    EXPECT_EQ(layer->openLogSize(), 1u);
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
    EXPECT_TRUE(QmxAtomNeedsBackup(atom));
  }
  EXPECT_EQ(layer->recordCount(), 3u);
}

TEST_F(DataLayerTest, ForcedCopiesRollBackToTheFirstState) {
  TestAtom* atom = newAtom(1);
  ASSERT_EQ(atom->setText("first"), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);

  ASSERT_EQ(_qmx_ForceModifyAtom(atom), S_OK);
  ASSERT_EQ(atom->setValue(2), S_OK);
  ASSERT_EQ(_qmx_ForceModifyAtom(atom), S_OK);
  ASSERT_EQ(atom->setText("second"), S_OK);
  EXPECT_EQ(layer->openLogSize(), 2u);
  EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 3);
  EXPECT_EQ(g_liveAtoms, 3);

  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_ROLLBACK), S_OK);
  EXPECT_EQ(atom->value(), 1);
  EXPECT_EQ(atom->text(), "first");
  EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 1);
  EXPECT_TRUE(QmxAtomNeedsBackup(atom));
  EXPECT_EQ(layer->openLogSize(), 0u);
  EXPECT_EQ(layer->recordCount(), 1u);
  EXPECT_EQ(g_liveAtoms, 1);
  EXPECT_EQ(g_liveBuffers, 1);
}

TEST_F(DataLayerTest, EmptyCommitAppendsAnEmptyRecord) {
  for (std::size_t i = 1; i <= 3; ++i) {
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
    EXPECT_EQ(layer->recordCount(), i);
    EXPECT_EQ(layer->position(), i);
    EXPECT_EQ(layer->recordSize(i - 1), 0u);
  }
}

TEST_F(DataLayerTest, CommitAfterUndoDropsTheRedoRecords) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (int v = 1; v <= 3; ++v) commitValue(atom, v);
  ASSERT_EQ(layer->Step(-2), S_OK);
  EXPECT_EQ(atom->value(), 1);
  commitValue(atom, 9);
  EXPECT_EQ(layer->recordCount(), 3u);
  EXPECT_EQ(layer->position(), 3u);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(atom->value(), 1);
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(atom->value(), 9);
}

// Record i of these histories changes the value from i to i + 1.
TEST_F(DataLayerTest, UndoLimitTrimsAroundThePosition) {
  struct Case {
    std::size_t records;
    std::size_t position;
    DWORD limit;
    std::size_t recordsAfter;
    std::size_t positionAfter;
    int oldestKeptRecord;
  };
  const Case cases[] = {
      {5, 3, 4, 4, 2, 1},
      {5, 1, 3, 3, 0, 1},
      {5, 5, 2, 2, 2, 3},
      {5, 0, 2, 2, 0, 0},
      {5, 3, 5, 5, 3, 0},
      {5, 3, QMX_NO_UNDO_LIMIT, 5, 3, 0},
      {5, 2, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records at " << c.position << ", limit " << c.limit);
    IQDataLayer* fresh = nullptr;
    ASSERT_EQ(_qmx_CreateDataLayer(&fresh), S_OK);
    TestAtom* atom = TestAtom::create(fresh, 0);
    ASSERT_EQ(fresh->CommitStep(QMX_COMMIT_FORGET), S_OK);
    for (std::size_t v = 1; v <= c.records; ++v) {
      ASSERT_EQ(atom->setValue(static_cast<int>(v)), S_OK);
      ASSERT_EQ(fresh->CommitStep(QMX_COMMIT), S_OK);
    }
    ASSERT_EQ(fresh->Step(static_cast<LONG>(c.position) - static_cast<LONG>(c.records)), S_OK);
    ASSERT_EQ(fresh->SetOption(QMX_OPTION_UNDO_LIMIT, c.limit), S_OK);
    auto* impl = static_cast<qmx::DataLayer*>(fresh);
    EXPECT_EQ(impl->recordCount(), c.recordsAfter);
    EXPECT_EQ(impl->position(), c.positionAfter);
    EXPECT_EQ(atom->value(), static_cast<int>(c.position));
    if (c.recordsAfter > 0) {
      ASSERT_EQ(fresh->Step(-static_cast<LONG>(c.positionAfter)), S_OK);
      EXPECT_EQ(atom->value(), c.oldestKeptRecord);
    }
    atom->Release();
    fresh->Release();
  }
}

TEST_F(DataLayerTest, CommitTrimsToTheLimit) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->SetOption(QMX_OPTION_UNDO_LIMIT, 3), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (int v = 1; v <= 3; ++v) commitValue(atom, v);
  EXPECT_EQ(layer->recordCount(), 3u);
  EXPECT_EQ(layer->position(), 3u);
  EXPECT_EQ(layer->Step(-3), S_OK);
  EXPECT_EQ(atom->value(), 0);
}

TEST_F(DataLayerTest, LimitZeroKeepsNoHistory) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(layer->SetOption(QMX_OPTION_UNDO_LIMIT, 0), S_OK);
  EXPECT_EQ(layer->recordCount(), 0u);
  EXPECT_EQ(_qmx_ForceModifyAtom(atom), S_OK);
  EXPECT_EQ(layer->openLogSize(), 0u);
  EXPECT_TRUE(QmxAtomNeedsBackup(atom));
  EXPECT_EQ(g_liveAtoms, 1);
  ASSERT_EQ(atom->setValue(4), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(layer->recordCount(), 0u);
  EXPECT_EQ(layer->position(), 0u);
  EXPECT_EQ(atom->value(), 4);
}

TEST_F(DataLayerTest, StepRefusesToLeaveTheHistory) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  commitValue(atom, 1);
  struct Case {
    LONG count;
    HRESULT result;
    std::size_t positionAfter;
  };
  // Position 2 of 2 records at the start.
  const Case cases[] = {
      {1, E_INVALIDARG, 2}, {-3, E_INVALIDARG, 2}, {-2, S_OK, 0}, {-1, E_INVALIDARG, 0},
      {3, E_INVALIDARG, 0}, {0, S_OK, 0},          {2, S_OK, 2},  {0x7FFFFFFF, E_INVALIDARG, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(layer->CanStep(c.count), c.result == S_OK ? 1 : 0);
    EXPECT_EQ(layer->Step(c.count), c.result);
    EXPECT_EQ(layer->position(), c.positionAfter);
  }
}

TEST_F(DataLayerTest, StepZeroIsAcceptedInEveryState) {
  EXPECT_EQ(layer->CanStep(0), 1);  // fresh
  TestAtom* atom = newAtom(0);
  EXPECT_EQ(layer->CanStep(0), 1);  // transaction open
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  commitValue(atom, 1);
  EXPECT_EQ(layer->CanStep(0), 1);  // at the newest record
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(layer->CanStep(0), 1);  // inside the history

  // Step(0) leaves an open transaction alone.
  ASSERT_EQ(atom->setValue(7), S_OK);
  EXPECT_EQ(layer->Step(0), S_OK);
  EXPECT_EQ(atom->value(), 7);
  EXPECT_EQ(layer->openLogSize(), 1u);
  EXPECT_TRUE(layer->HasPendingChanges());
}

TEST_F(DataLayerTest, StepRollsAnOpenTransactionBackFirst) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  commitValue(atom, 1);
  ASSERT_EQ(atom->setValue(2), S_OK);
  TestAtom* born = TestAtom::create(layer, 3);
  born->Release();  // only the new-atom list holds it now
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(atom->value(), 0);
  EXPECT_FALSE(layer->HasPendingChanges());
  EXPECT_EQ(g_liveAtoms, 2);  // the atom and the backup in its record
  // A refused step does not touch the open transaction.
  ASSERT_EQ(atom->setValue(5), S_OK);
  EXPECT_EQ(layer->Step(-2), E_INVALIDARG);
  EXPECT_EQ(atom->value(), 5);
  EXPECT_EQ(layer->openLogSize(), 1u);
}

TEST_F(DataLayerTest, JoinMergesWithTheNewestRecord) {
  TestAtom* first = newAtom(0);
  TestAtom* second = newAtom(0);
  // At position 0 a join acts as a commit.
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_JOIN), S_OK);
  EXPECT_EQ(layer->recordCount(), 1u);
  EXPECT_EQ(layer->position(), 1u);

  commitValue(first, 1);  // record 1
  ASSERT_EQ(first->setValue(2), S_OK);
  ASSERT_EQ(second->setValue(20), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_JOIN), S_OK);
  EXPECT_EQ(layer->recordCount(), 2u);
  EXPECT_EQ(layer->position(), 2u);
  EXPECT_EQ(layer->recordSize(1), 3u);

  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(first->value(), 0);
  EXPECT_EQ(second->value(), 0);
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(first->value(), 2);
  EXPECT_EQ(second->value(), 20);
}

TEST_F(DataLayerTest, JoinDropsTheRedoRecords) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (int v = 1; v <= 3; ++v) commitValue(atom, v);
  ASSERT_EQ(layer->Step(-2), S_OK);  // position 2, value 1
  ASSERT_EQ(atom->setValue(8), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_JOIN), S_OK);
  EXPECT_EQ(layer->recordCount(), 2u);
  EXPECT_EQ(layer->position(), 2u);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(atom->value(), 0);
}

TEST_F(DataLayerTest, CommitAndForgetKeepsTheStateAndDropsHistory) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  commitValue(atom, 1);
  ASSERT_EQ(atom->setText("kept"), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(layer->recordCount(), 0u);
  EXPECT_EQ(layer->position(), 0u);
  EXPECT_EQ(atom->text(), "kept");
  EXPECT_TRUE(QmxAtomNeedsBackup(atom));
  EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 1);
  EXPECT_EQ(g_liveAtoms, 1);
}

TEST_F(DataLayerTest, CommitFlagsChooseTheOperation) {
  struct Case {
    DWORD flags;
    std::size_t recordsAfter;
    int valueAfter;
  };
  // Starts from one record and an open change from 1 to 2.
  const Case cases[] = {
      {0, 2, 2}, {8, 2, 2}, {QMX_COMMIT_JOIN, 1, 2}, {QMX_COMMIT_JOIN | QMX_COMMIT_ROLLBACK, 1, 2},
      {QMX_COMMIT_FORGET, 0, 2}, {QMX_COMMIT_FORGET | QMX_COMMIT_ROLLBACK, 0, 2}, {QMX_COMMIT_ROLLBACK, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    IQDataLayer* fresh = nullptr;
    ASSERT_EQ(_qmx_CreateDataLayer(&fresh), S_OK);
    TestAtom* atom = TestAtom::create(fresh, 1);
    ASSERT_EQ(fresh->CommitStep(QMX_COMMIT), S_OK);
    ASSERT_EQ(atom->setValue(2), S_OK);
    EXPECT_EQ(fresh->CommitStep(c.flags), S_OK);
    EXPECT_EQ(static_cast<qmx::DataLayer*>(fresh)->recordCount(), c.recordsAfter);
    EXPECT_EQ(atom->value(), c.valueAfter);
    EXPECT_FALSE(fresh->HasPendingChanges());
    atom->Release();
    fresh->Release();
  }
}

TEST_F(DataLayerTest, OnlyTheUndoLimitOptionExists) {
  EXPECT_EQ(layer->SetOption(2, 0), E_NOTIMPL);
  EXPECT_EQ(layer->SetOption(0, 0), E_NOTIMPL);
  EXPECT_EQ(layer->undoLimit(), QMX_NO_UNDO_LIMIT);
  EXPECT_EQ(layer->SetOption(QMX_OPTION_UNDO_LIMIT, 12), S_OK);
  EXPECT_EQ(layer->undoLimit(), 12u);
}

TEST_F(DataLayerTest, QueryInterfaceAnswersTheLayerAndIUnknown) {
  struct Case {
    IID iid;
    HRESULT result;
  };
  const Case cases[] = {{IID_IQDataLayer, S_OK}, {IID_IUnknown, S_OK}, {IID_IQmxAtom, E_NOINTERFACE}};
  for (const Case& c : cases) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(layer->QueryInterface(c.iid, &object), c.result);
    if (c.result == S_OK) {
      EXPECT_EQ(object, static_cast<IQDataLayer*>(layer));
      EXPECT_EQ(layer->Release(), 1u);
    } else {
      EXPECT_EQ(object, nullptr);
    }
  }
}

// Atoms made in a transaction that the user undoes stay alive while a backup
// in the history refers to them, and come back with the redo.
TEST_F(DataLayerTest, UndoneChildrenLiveOnInTheHistory) {
  TestAtom* parent = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  TestAtom* child = TestAtom::create(layer, 42);
  ASSERT_EQ(child->setText("child"), S_OK);
  ASSERT_EQ(parent->setChild(child), S_OK);
  ASSERT_EQ(parent->setText("with child"), S_OK);
  child->Release();
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);

  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(layer->Step(-1), S_OK);
    EXPECT_EQ(parent->child(), nullptr);
    EXPECT_EQ(parent->text(), "");
    EXPECT_EQ(g_liveAtoms, 3);  // parent, its backup (holding the child), child
    ASSERT_EQ(layer->Step(1), S_OK);
    ASSERT_NE(parent->child(), nullptr);
    EXPECT_EQ(static_cast<TestAtom*>(static_cast<IQmxAtom*>(parent->child()))->text(), "child");
    EXPECT_EQ(parent->text(), "with child");
  }
  // Undo, then a new commit frees the redo record and with it the child.
  ASSERT_EQ(layer->Step(-1), S_OK);
  commitValue(parent, 1);
  EXPECT_EQ(g_liveAtoms, 2);  // parent and the new record's backup
}

TEST_F(DataLayerTest, RollbackDestroysAtomsMadeInTheTransaction) {
  // More atoms than one chunk of the new-atom list holds.
  for (int i = 0; i < 200; ++i) {
    TestAtom* atom = TestAtom::create(layer, i);
    ASSERT_EQ(atom->setText("temporary"), S_OK);
    atom->Release();
  }
  EXPECT_EQ(layer->newAtomCount(), 200u);
  EXPECT_EQ(g_liveAtoms, 200);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_ROLLBACK), S_OK);
  EXPECT_EQ(layer->newAtomCount(), 0u);
  EXPECT_EQ(g_liveAtoms, 0);
  EXPECT_EQ(g_liveBuffers, 0);
  EXPECT_EQ(layer->recordCount(), 0u);
}

TEST_F(DataLayerTest, ReleaseWithOpenTransactionAndHistoryFreesEverything) {
  TestAtom* atom = TestAtom::create(layer, 0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (int v = 1; v <= 4; ++v) {
    ASSERT_EQ(atom->setText(v % 2 ? "odd" : "even"), S_OK);
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  }
  ASSERT_EQ(layer->Step(-2), S_OK);
  ASSERT_EQ(atom->setValue(9), S_OK);
  TestAtom* born = TestAtom::create(layer, 1);
  born->Release();
  atom->Release();
  layer->Release();
  layer = nullptr;
  EXPECT_EQ(g_liveAtoms, 0);
  EXPECT_EQ(g_liveBuffers, 0);
}

}  // namespace
}  // namespace qmx_test
