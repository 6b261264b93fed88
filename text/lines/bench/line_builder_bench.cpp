#include <benchmark/benchmark.h>

#include <string>

#include "text/lines/line_builder.h"
#include "text/lines/line_record.h"
#include "text/lines/tests/kit/render_host_double.h"

namespace {

std::u16string MixedText(size_t n, size_t paragraph) {
  const std::u16string pattern = u"Layout of long documents \u6587\u5B57\u5217\t\u00E0\u00B0 end. ";
  std::u16string text;
  while (text.size() < n) {
    text += pattern;
    if (text.size() % paragraph < pattern.size()) text += u'\r';
  }
  text.resize(n);
  return text;
}

// Pulls the whole flow through the queue and lays its items into lines of
// about 60 positions, as the formatter does with the items it takes.
void BM_QueueAndBuildLines(benchmark::State& state) {
  std::u16string text = MixedText(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  auto* measurer = new textkit::FixedAdvanceMeasurer();
  long lines = 0;
  for (auto _ : state) {
    auto* iterator = new textkit::RenderIterator(text);
    auto* builder = new textengine::LineBuilder();
    builder->AttachSources(iterator, nullptr, measurer, 0, nullptr);
    textengine::LineInit init{};
    init.right = 9000;
    init.alignment = textengine::kAlignJustify;
    auto* line = new textengine::LineRecord(init);
    LONG kind = 0;
    textengine::ItemPayload payload{};
    bool counted = false;
    while (builder->TakeNextItem(&kind, &payload, &counted, nullptr) == 0) {
      if (kind == textengine::kContentText) {
        std::vector<LONG> advances(static_cast<size_t>(payload.count));
        for (LONG i = 0; i < payload.count; ++i) advances[static_cast<size_t>(i)] = payload.metrics[i].advance;
        line->AppendRun(new textengine::TextRun(payload.code, payload.count, payload.count, nullptr, nullptr, 0,
                                                nullptr, payload.text, advances.data()));
      } else if (kind == textengine::kContentSpecial) {
        line->AppendRun(new textengine::SpecialCharRun(payload.code, 1, nullptr, nullptr, 0, payload.width,
                                                       payload.character));
      }
      if (line->positions >= 60) {
        std::vector<LONG> xs(static_cast<size_t>(line->positions) + 1);
        line->PositionXs(0, xs.data(), true);
        benchmark::DoNotOptimize(xs.back());
        line->Clear();
        line->switches = 0;
        ++lines;
      }
      measurer->adjustments.clear();
    }
    delete line;
    builder->Release();
    iterator->Release();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(lines);
  measurer->Release();
}
BENCHMARK(BM_QueueAndBuildLines)->Args({100000, 2000})->Args({100000, 100000});

}  // namespace
