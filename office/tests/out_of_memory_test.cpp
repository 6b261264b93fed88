// Every operation that allocates is run with the module's heap failing at
// each of its allocations in turn: it must report E_OUTOFMEMORY and leave
// everything as it was, and succeed once the heap works again.

#include <gtest/gtest.h>

#include "office/module_memory.h"
#include "office/tests/layer_fixture.h"

namespace qmx_test {
namespace {

// Runs operation with the heap failing after 0, 1, 2 ... allocations until it
// succeeds; prepare runs before each attempt with a working heap, check after
// each failure. Returns the failures seen.
template <typename Prepare, typename Operation, typename Check>
int sweepFailures(Prepare prepare, Operation operation, Check check) {
  int failures = 0;
  for (long allowed = 0; allowed < 64; ++allowed) {
    prepare();
    qmx::failAllocationsAfter(allowed);
    HRESULT hr = operation();
    qmx::stopFailingAllocations();
    if (SUCCEEDED(hr)) return failures;
    if (hr != E_OUTOFMEMORY) ADD_FAILURE() << "unexpected result " << hr;
    check();
    ++failures;
  }
  ADD_FAILURE() << "never succeeded";
  return failures;
}

template <typename Operation, typename Check>
int sweepFailures(Operation operation, Check check) {
  return sweepFailures([] {}, operation, check);
}

using OutOfMemoryTest = LayerFixture;

TEST_F(OutOfMemoryTest, CreatingALayerReportsTheFailure) {
  IQDataLayer* created = nullptr;
  int failures = sweepFailures([&] { return _qmx_CreateDataLayer(&created); }, [&] {
    EXPECT_EQ(created, nullptr);
    EXPECT_EQ(qmx::liveObjectCount(), 1);  // the fixture's layer only
  });
  EXPECT_EQ(failures, 2);  // the first chunk, then the object
  ASSERT_NE(created, nullptr);
  created->Release();
}

TEST_F(OutOfMemoryTest, AllocatingAnAtomChangesNothingOnFailure) {
  // Fill the first chunk so that the next atom needs a new one.
  for (int i = 0; i < 62; ++i) newAtom(i);
  void* atom = nullptr;
  int failures = sweepFailures([&] { return _qmx_AllocAtom(40, layer, &atom); }, [&] {
    EXPECT_EQ(atom, nullptr);
    EXPECT_EQ(layer->newAtomCount(), 62u);
  });
  EXPECT_EQ(failures, 2);  // the chunk, then the block
  EXPECT_EQ(layer->newAtomCount(), 63u);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_ROLLBACK), S_OK);
  _qmx_FreeAtom(atom);
}

TEST_F(OutOfMemoryTest, BackupFailureLeavesTheAtomUncopied) {
  TestAtom* atom = newAtom(1);
  ASSERT_EQ(atom->setText("kept"), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  int failures = sweepFailures([&] { return _qmx_ForceModifyAtom(atom); }, [&] {
    EXPECT_TRUE(QmxAtomNeedsBackup(atom));
    EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 1);
    EXPECT_EQ(layer->openLogSize(), 0u);
    EXPECT_EQ(g_liveAtoms, 1);
  });
  EXPECT_EQ(failures, 2);  // the log's array, then the backup block
  EXPECT_EQ(layer->openLogSize(), 1u);
  // The write that the protocol guards is refused while the heap fails.
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  qmx::failAllocationsAfter(0);
  EXPECT_EQ(atom->setValue(2), E_ACCESSDENIED);
  qmx::stopFailingAllocations();
  EXPECT_EQ(atom->value(), 1);
}

TEST_F(OutOfMemoryTest, CommitAndJoinChangeNothingOnFailure) {
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (DWORD flags : {QMX_COMMIT, QMX_COMMIT_JOIN, QMX_COMMIT}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(atom->setValue(static_cast<int>(layer->recordCount()) + 10), S_OK);
    std::size_t records = layer->recordCount();
    int failures = sweepFailures([&] { return layer->CommitStep(flags); }, [&] {
      EXPECT_EQ(layer->recordCount(), records);
      EXPECT_EQ(layer->openLogSize(), 1u);
      EXPECT_FALSE(QmxAtomNeedsBackup(atom));
    });
    EXPECT_GE(failures, 1);
    EXPECT_EQ(layer->openLogSize(), 0u);
  }
  EXPECT_EQ(layer->recordCount(), 3u);
  ASSERT_EQ(layer->Step(-3), S_OK);
  EXPECT_EQ(atom->value(), 0);
}

TEST_F(OutOfMemoryTest, EndTransactionKeepsStepsAndRecordsPaired) {
  IQTransactionTool* tool = nullptr;
  ASSERT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
  TestAtom* atom = newAtom(0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  std::vector<std::string> log;
  for (DWORD mode : {QMX_END_NEW_STEP, QMX_END_NEW_STEP, QMX_END_JOIN, QMX_END_NEW_STEP}) {
    SCOPED_TRACE(mode);
    std::size_t steps = tool->GetUndoCount();
    int before = atom->value();
    int failures = sweepFailures(
        [&] {
          EXPECT_EQ(tool->BeginTransaction(), S_OK);
          EXPECT_EQ(atom->setValue(before + 1), S_OK);
          auto* item = new LoggingItem("item", &log);
          EXPECT_EQ(tool->AddUndoItem(item), S_OK);
          item->Release();
        },
        [&] { return tool->EndTransaction(u"step", mode); },
        [&] {
          EXPECT_EQ(tool->GetDepth(), 0);
          EXPECT_EQ(tool->GetUndoCount(), steps);
          EXPECT_EQ(layer->recordCount(), steps);
          EXPECT_EQ(layer->openLogSize(), 1u);
          // Abandon the attempt the way an editor would.
          EXPECT_EQ(tool->BeginTransaction(), S_OK);
          EXPECT_EQ(tool->CancelTransaction(), S_OK);
          EXPECT_EQ(atom->value(), before);
        });
    EXPECT_GE(failures, 1);
    EXPECT_EQ(tool->GetUndoCount(), layer->recordCount());
  }
  EXPECT_EQ(tool->GetUndoCount(), 3u);
  ASSERT_EQ(tool->Undo(3), S_OK);
  EXPECT_EQ(atom->value(), 0);
  EXPECT_EQ(tool->Release(), 0u);
}

TEST_F(OutOfMemoryTest, CreatingAToolReportsTheFailure) {
  IQTransactionTool* tool = nullptr;
  int failures = sweepFailures([&] { return _qmx_CreateTransactionTool(&tool, layer, nullptr); }, [&] {
    EXPECT_EQ(tool, nullptr);
    EXPECT_EQ(qmx::liveObjectCount(), 1);
  });
  EXPECT_GE(failures, 2);  // the list, then the tool and its containers
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Release(), 0u);
}

}  // namespace
}  // namespace qmx_test
