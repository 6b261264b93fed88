#include <benchmark/benchmark.h>

#include <vector>

#include "office/tests/test_atoms.h"

namespace {

using qmx_test::TestAtom;

// A document of range(0) atoms; each transaction writes range(1) of them.
struct Document {
  explicit Document(int atoms) {
    _qmx_CreateDataLayer(&layer);
    _qmx_CreateTransactionTool(&tool, layer, nullptr);
    for (int i = 0; i < atoms; ++i) this->atoms.push_back(TestAtom::create(layer, i));
    layer->CommitStep(QMX_COMMIT_FORGET);
  }
  ~Document() {
    tool->Release();
    for (TestAtom* atom : atoms) atom->Release();
    layer->Release();
  }
  IQDataLayer* layer = nullptr;
  IQTransactionTool* tool = nullptr;
  std::vector<TestAtom*> atoms;
};

void BM_ModifyCommit(benchmark::State& state) {
  Document document(static_cast<int>(state.range(0)));
  document.tool->SetUndoLimit(100);
  std::size_t next = 0;
  int writes = static_cast<int>(state.range(1));
  for (auto _ : state) {
    document.tool->BeginTransaction();
    for (int i = 0; i < writes; ++i) {
      TestAtom* atom = document.atoms[next++ % document.atoms.size()];
      atom->setValue(atom->value() + 1);
    }
    document.tool->EndTransaction(u"edit", QMX_END_NEW_STEP);
  }
  state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_ModifyCommit)->Args({1000, 1})->Args({1000, 100})->Args({100000, 1000});

void BM_UndoRedo(benchmark::State& state) {
  Document document(10000);
  int writes = static_cast<int>(state.range(0));
  for (int step = 0; step < 50; ++step) {
    document.tool->BeginTransaction();
    for (int i = 0; i < writes; ++i) document.atoms[(step * writes + i) % 10000]->setValue(step);
    document.tool->EndTransaction(u"edit", QMX_END_NEW_STEP);
  }
  for (auto _ : state) {
    document.tool->Undo(50);
    document.tool->Redo(50);
  }
  state.SetItemsProcessed(state.iterations() * 100 * writes);
}
BENCHMARK(BM_UndoRedo)->Arg(10)->Arg(1000);

void BM_AllocateAndRollBack(benchmark::State& state) {
  Document document(0);
  int atoms = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < atoms; ++i) TestAtom::create(document.layer, i)->Release();
    document.layer->CommitStep(QMX_COMMIT_ROLLBACK);
  }
  state.SetItemsProcessed(state.iterations() * atoms);
}
BENCHMARK(BM_AllocateAndRollBack)->Arg(100)->Arg(10000);

}  // namespace
