// Speed of edit tracking: every insertion reaches every range of the
// document, so typing costs grow with the number of live ranges.

#include <benchmark/benchmark.h>

#include <vector>

#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

// Types one character at a time in front of n Range objects spread over
// the main text.
void BM_TypingPastRanges(benchmark::State& state) {
  const LONG count = static_cast<LONG>(state.range(0));
  testing::TestDoc doc;
  testing::TestApp app;
  std::vector<Range*> ranges;
  ranges.reserve(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    Range* r = nullptr;
    if (FAILED(CreateApiRange(nullptr, &app, &doc, 6 + i % 6, 8 + i % 4, &r))) {
      state.SkipWithError("range creation failed");
      return;
    }
    ranges.push_back(r);
  }
  const WCHAR ch = u'x';
  LONG typed = 0;
  for (auto _ : state) {
    if (FAILED(doc.stream->ReplaceText(2, 0, &ch, 1, nullptr))) {
      state.SkipWithError("typing failed");
      break;
    }
    ++typed;
  }
  state.SetItemsProcessed(static_cast<int64_t>(typed) * count);
  for (Range* r : ranges) r->Release();
}
BENCHMARK(BM_TypingPastRanges)->Arg(1)->Arg(100)->Arg(1000);

// The notification alone: an insertion behind n ranges reaches each of them
// (caches dropped, ends checked, change reported) without moving them.
void BM_NotifyRanges(benchmark::State& state) {
  const LONG count = static_cast<LONG>(state.range(0));
  testing::TestDoc doc;
  testing::TestApp app;
  std::vector<Range*> ranges;
  for (LONG i = 0; i < count; ++i) {
    Range* r = nullptr;
    if (FAILED(CreateApiRange(nullptr, &app, &doc, 6 + i % 6, 8 + i % 4, &r))) {
      state.SkipWithError("range creation failed");
      return;
    }
    ranges.push_back(r);
  }
  const TxChangeRecord record{20, 1, 0};
  for (auto _ : state) doc.hub.FireInsert(&record);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  for (Range* r : ranges) r->Release();
}
BENCHMARK(BM_NotifyRanges)->Arg(1)->Arg(1000);

// Replaces a word through the text range: deletion, insertion and both
// notifications.
void BM_ReplaceTextThroughRange(benchmark::State& state) {
  testing::TestDoc doc;
  IQVynRange* range = nullptr;
  if (FAILED(_TxCreateTextSelection(&doc, 0, 1, &range))) {
    state.SkipWithError("selection failed");
    return;
  }
  for (auto _ : state) {
    range->SetEnd(0, FALSE);
    range->SetEnd(5, TRUE);
    range->ReplaceText(u"Hello", 5, nullptr);
  }
  range->Release();
}
BENCHMARK(BM_ReplaceTextThroughRange);

}  // namespace
}  // namespace vyn
