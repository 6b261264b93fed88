// Speed of typing under the undo manager and of undoing long histories:
// every typed character makes a change note and an accumulator that merge
// into the step's, and undoing many steps gathers all their items into one
// list that merges them again.

#include <benchmark/benchmark.h>

#include <string>

#include "writer/core/undo/tests/undo_host.h"

namespace vyn::undotest {
namespace {

// Types n characters as one implicit step, commits it and undoes it.
void BM_TypeOneStepAndUndo(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  UndoHost host;
  const std::u16string text(n, u'x');
  for (auto _ : state) {
    host.type(0, text);
    if (FAILED(CommitPendingImplicitStep(host.tool)) || FAILED(host.tool->Undo(1))) {
      state.SkipWithError("undo failed");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_TypeOneStepAndUndo)->Arg(100)->Arg(10000);

// Makes n one-character steps, then undoes and redoes all of them at once.
void BM_UndoRedoManySteps(benchmark::State& state) {
  const auto n = static_cast<LONG>(state.range(0));
  UndoHost host;
  for (LONG i = 0; i < n; ++i) host.insertStep(i, u"x", u"Step");
  for (auto _ : state) {
    if (FAILED(host.tool->Undo(n)) || FAILED(host.tool->Redo(n))) {
      state.SkipWithError("undo failed");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_UndoRedoManySteps)->Arg(100)->Arg(5000);

}  // namespace
}  // namespace vyn::undotest
