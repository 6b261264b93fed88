#include <benchmark/benchmark.h>

#include <string>

#include "text/lines/tests/recording_segment_sink.h"
#include "text/lines/text_itemizer.h"

namespace {

// A paragraph of mixed Latin, East Asian, spaces and tabs.
std::u16string MixedText(size_t n) {
  const std::u16string pattern = u"Layout of long documents \u6587\u5B57\u5217\t\u00E0\u00B0 end. ";
  std::u16string text;
  while (text.size() < n) text += pattern;
  text.resize(n);
  return text;
}

class CountingSink final : public textkit::KitObject<IQSegmentSink> {
 public:
  CountingSink() : KitObject(IID_IQSegmentSink) {}
  HRESULT STDMETHODCALLTYPE AddTextSegment(WCHAR* text, LONG, QAttrBag*, LONG, LONG*, CharMetrics* metrics,
                                           LONG) override {
    ++items;
    std::free(text);
    std::free(metrics);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpecialChar(WCHAR, QAttrBag*, LONG, LONG*, LONG) override { return ++items, S_OK; }
  HRESULT STDMETHODCALLTYPE AddOtherSpecialChar(LONG, QAttrBag*, LONG*, CharMetrics*, LONG) override {
    return ++items, S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpanSegment(LONG, QAttrBag*, LONG) override { return ++items, S_OK; }
  long items = 0;
};

void BM_ItemizeMixedParagraph(benchmark::State& state) {
  std::u16string text = MixedText(static_cast<size_t>(state.range(0)));
  auto* sink = new CountingSink();
  auto* measurer = new textkit::FixedAdvanceMeasurer();
  ParagraphFormat format{};
  for (auto _ : state) {
    textengine::TextItemizer itemizer;
    itemizer.SetItemTargets(sink, measurer, &format);
    // Delivered in stretches as a render iterator would.
    for (size_t at = 0; at < text.size(); at += 1000)
      itemizer.AddText(reinterpret_cast<const WCHAR*>(text.data()) + at,
                       static_cast<LONG>(std::min<size_t>(1000, text.size() - at)), nullptr);
    itemizer.FlushItems(true);
    measurer->adjustments.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  benchmark::DoNotOptimize(sink->items);
  sink->Release();
  measurer->Release();
}
BENCHMARK(BM_ItemizeMixedParagraph)->Arg(100000);

}  // namespace
