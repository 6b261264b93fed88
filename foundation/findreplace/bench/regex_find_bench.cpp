#include <benchmark/benchmark.h>

#include <string>

#include "foundation/findreplace/tests/text_stream.h"
#include "foundation/regex_find.h"

namespace {

using qjv::testing::StreamCounters;
using qjv::testing::TextStream;

// A find over a long text, all matches: the cost of reading through the
// caller's stream one virtual call per step.
void BM_RegexFindLongText(benchmark::State& state) {
  std::u16string text;
  while (text.size() < static_cast<size_t>(state.range(0))) text += u"The quick brown fox 跳过 the lazy dog. ";
  auto counters = std::make_shared<StreamCounters>();
  auto* stream = TextStream<char16_t>::make(text, counters);
  IQRegexFind* find = nullptr;
  _XCreateRegexFind(&find);
  for (auto _ : state) {
    find->Init(u"l[a-z]+y", stream, -1, 0);
    RegexFindResult result{};
    int matches = 0;
    while (find->Next(&result) == S_OK) ++matches;
    benchmark::DoNotOptimize(matches);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
  find->Release();
  stream->Release();
}
BENCHMARK(BM_RegexFindLongText)->Arg(10000)->Arg(100000);

}  // namespace
