#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "text/lines/line_break_sets.h"
#include "text/lines/line_breaker.h"

namespace {

using namespace textengine;

struct NoSite final : BreakerSite {
  const ParagraphFormat& Format() override { return format; }
  bool PeekItem(size_t, LONG*, ItemPayload*) override { return false; }
  LONG SegmentMinimum(LineRecord*) override { return 0; }
  void ReclaimLine(LineRecord*, LONG) override {}
  LONG ColumnDirection() override { return 0; }
  void GiveBackPositions(LineRecord*, LONG) override {}
  LinePainter* CurrentColumn() override { return nullptr; }
  LineRecord* LastLineOf(LinePainter*) override { return nullptr; }
  LinePainter* PrecedingColumn(LinePainter*) override { return nullptr; }
  ParagraphFormat format{};
};

// A paragraph of alternating East Asian text (with compressible punctuation)
// and Western words, cut into items the way the itemizer cuts it.
struct Item {
  std::u16string text;
  std::vector<CharMetrics> metrics;
  ItemPayload payload{};
};

std::vector<Item> MakeItems() {
  std::vector<Item> items;
  const std::u16string eastAsian = u"\u4E2D\u6587\u6392\u7248\u3001\u6D4B\u8BD5\u3002";
  const std::u16string western = u"layout";
  for (int k = 0; k < 64; ++k) {
    for (const auto* s : {&eastAsian, &western}) {
      Item item;
      item.text = *s;
      for (char16_t ch : item.text) {
        auto w = static_cast<uint16_t>(ch < 0x2E80 ? 200 : 400);
        auto q = static_cast<uint16_t>(ch == 0x3001 || ch == 0x3002 ? w / 2 : w);
        item.metrics.push_back(CharMetrics{w, q, w, w, 0, 0, {}});
      }
      items.push_back(std::move(item));
    }
  }
  for (Item& item : items) {
    item.payload.code = item.text[0] < 0x2E80 ? kRunAscii : kRunEastAsian;
    item.payload.count = static_cast<LONG>(item.text.size());
    item.payload.text = item.text.data();
    item.payload.metrics = item.metrics.data();
  }
  return items;
}

// Breaks the paragraph into lines of 10,500 units until 10,000 lines are full.
void BM_BreakLinesWithSqueezing(benchmark::State& state) {
  IQLineBreakCharSets* sets = CreateLineBreakCharSets();
  NoSite site;
  const LONG switches[6] = {1, 1, 0, 1, 1, 0};
  LineBreaker breaker;
  breaker.StartBreaker(&site, switches, sets, nullptr, nullptr);
  std::vector<Item> items = MakeItems();
  LineInit init{};
  init.right = 10500;
  init.alignment = kAlignLeft;
  for (auto _ : state) {
    size_t item = 0;
    LONG start = 0;
    LONG squeezed = 0;
    for (int lines = 0; lines < 10000; ++lines) {
      auto line = std::make_unique<LineRecord>(init);
      breaker.OpenLine(line.get(), 0, init.right);
      for (;;) {
        const Item& it = items[item];
        LONG result = breaker.BreakItem(kContentText, it.payload, start, true);
        start += breaker.Consumed();
        if (start >= it.payload.count) {
          start = 0;
          item = (item + 1) % items.size();
        }
        if (result != kBreakContinue) break;
      }
      squeezed += (line->switches & kSwitchSqueezing) ? 1 : 0;
    }
    benchmark::DoNotOptimize(squeezed);
    state.counters["squeezed_lines"] = static_cast<double>(squeezed);
  }
  sets->Release();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BreakLinesWithSqueezing)->Unit(benchmark::kMillisecond);

}  // namespace
