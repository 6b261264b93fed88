#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/lines/break_rules.h"
#include "text/lines/line_break_sets.h"

namespace {

using namespace textengine;

// A line of `n` positions ending in an East Asian opening bracket after a
// Latin word, so that every rule has work to do.
LineRecord* MakeLine(LONG n) {
  LineInit init{};
  init.right = 400 * n;
  init.alignment = kAlignLeft;
  auto* line = new LineRecord(init);
  std::u16string text;
  while (static_cast<LONG>(text.size()) < n - 8) text += u"\u4E2D\u6587\u3001text ";
  text += u"word\uFF08";
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t ch = text[i];
    if (ch == u' ') {
      line->AppendRun(new SpecialCharRun(kRunSpace, 1, nullptr, nullptr, 0, 200, ch));
      continue;
    }
    LONG advance = ch >= 0x2E80 ? 400 : 200;
    line->AppendRun(new TextRun(ch >= 0x2E80 ? kRunEastAsian : kRunAscii, 1, 1, nullptr, nullptr, 0, nullptr,
                                &text[i], &advance));
  }
  return line;
}

struct NoSite final : BreakPassSite {
  void GiveBackPositions(LineRecord*, LONG) override {}
  LinePainter* CurrentColumn() override { return nullptr; }
  LineRecord* LastLineOf(LinePainter*) override { return nullptr; }
  LinePainter* PrecedingColumn(LinePainter*) override { return nullptr; }
};

// The break pass over 10,000 line ends; its cost depends on the moved
// positions, never on the line's length before them.
void BM_ApplyBreakRules(benchmark::State& state) {
  IQLineBreakCharSets* sets = CreateLineBreakCharSets();
  std::vector<LineRecord*> lines;
  for (int i = 0; i < 10000; ++i) lines.push_back(MakeLine(static_cast<LONG>(state.range(0))));
  ParagraphFormat format{};
  format.values[kFormatFarEastLineBreakControl] = 1;
  NoSite site;
  for (auto _ : state) {
    LONG moved = 0;
    for (LineRecord* line : lines) {
      BreakCandidate next{kRunEastAsian, u'\u3002', 400, 0};
      moved += ApplyBreakRules(sets, format, &site, line, &next);
    }
    benchmark::DoNotOptimize(moved);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  for (LineRecord* line : lines) delete line;
  sets->Release();
}
BENCHMARK(BM_ApplyBreakRules)->Arg(40)->Arg(400);

}  // namespace
