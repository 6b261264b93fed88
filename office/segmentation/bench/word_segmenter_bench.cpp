#include <benchmark/benchmark.h>

#include "office/segmentation.h"
#include "platform/base/unknown.h"

namespace {

// A window of the size the page layout asks for (100 characters), and a long
// paragraph, against the staged lexicon.
void segmentText(benchmark::State& state) {
  IQSegmentation* segmenter = nullptr;
  if (FAILED(_TxCreateSegmentation(&segmenter))) {
    state.SkipWithError("no segmenter");
    return;
  }
  std::u16string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += u"我们是中国人，今天天气很好。Office 2007 文字处理";
  text.resize(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    LONG count = 0;
    LONG* lengths = nullptr;
    segmenter->Segment(text.data(), static_cast<LONG>(text.size()), &count, &lengths);
    benchmark::DoNotOptimize(count);
    CoTaskMemFree(lengths);
  }
  segmenter->Release();
}
BENCHMARK(segmentText)->Arg(100)->Arg(3000);

}  // namespace
