// Numbering a long list document: the layout asks for the number of every
// numbered paragraph on each pass, so the cost of a pass after a change at
// the top and of a pass over numbers already kept both matter.

#include <benchmark/benchmark.h>

#include <memory>

#include "writer/core/lists/tests/lists_host.h"

namespace {

using liststest::ListHost;

// Paragraph i sits at level i % 3, so every level restarts many times.
struct NumberedDocument {
  explicit NumberedDocument(int paragraphs) : host(paragraphs), levels(3) {
    host.layer->SetOption(QMX_OPTION_UNDO_LIMIT, 20);
    list = host.create(levels);
    for (int i = 0; i < paragraphs; ++i) host.number(i, list.get(), i % 3);
    host.commit();
  }
  LONG numberAll(int paragraphs) {
    LONG sum = 0;
    ListNumberInfo info{};
    for (int i = 0; i < paragraphs; ++i) {
      list->GetEntryNumber(liststest::markOf(i), &info);
      sum += info.counters[info.level];
    }
    return sum;
  }
  ListHost host;
  liststest::Levels levels;
  platform::ComPtr<IQVynListTemplate> list;
};

void BM_NumberListAfterChangeAtTop(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  NumberedDocument document(paragraphs);
  LONG start = 1;
  for (auto _ : state) {
    // A new start value on the first paragraph invalidates every number.
    document.list->AddEntry(liststest::markOf(0), 0, VYN_LIST_START_AT, ++start % 50);
    benchmark::DoNotOptimize(document.numberAll(paragraphs));
    document.host.commit();
  }
  state.SetItemsProcessed(state.iterations() * paragraphs);
}
BENCHMARK(BM_NumberListAfterChangeAtTop)->Arg(1000)->Arg(10000);

void BM_NumberListAfterChangeInMiddle(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  NumberedDocument document(paragraphs);
  const int middle = paragraphs / 2 - (paragraphs / 2) % 3;
  for (auto _ : state) {
    // The counters before the change are stepped through once, the numbers
    // behind it computed again.
    document.list->AddEntry(liststest::markOf(middle), 0, VYN_LIST_CONTINUE, 0);
    benchmark::DoNotOptimize(document.numberAll(paragraphs));
    document.host.commit();
  }
  state.SetItemsProcessed(state.iterations() * paragraphs);
}
BENCHMARK(BM_NumberListAfterChangeInMiddle)->Arg(10000);

void BM_NumberListUnchanged(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  NumberedDocument document(paragraphs);
  document.numberAll(paragraphs);
  document.host.commit();
  for (auto _ : state) benchmark::DoNotOptimize(document.numberAll(paragraphs));
  state.SetItemsProcessed(state.iterations() * paragraphs);
}
BENCHMARK(BM_NumberListUnchanged)->Arg(1000)->Arg(10000);

void BM_BuildList(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<ListHost>(paragraphs);
    liststest::Levels levels(3);
    auto list = host->create(levels);
    state.ResumeTiming();
    for (int i = 0; i < paragraphs; ++i) host->number(i, list.get(), i % 3);
    state.PauseTiming();
    list = nullptr;
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * paragraphs);
}
BENCHMARK(BM_BuildList)->Arg(10000);

}  // namespace
