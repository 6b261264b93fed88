// Speed of a find-all over a long story: every match of the story is
// collected the way a story-wide search or a replace-all collects them, one
// window search after another from the previous match's end.

#include <benchmark/benchmark.h>

#include <string>

#include "writer/model/find/search_matcher.h"

namespace vyn::find {
namespace {

// About n characters of prose with "needle" every 997 characters.
std::shared_ptr<const SearchText> story(LONG n) {
  static const std::u16string filler = u"The quick brown fox jumps over the lazy dog. ";
  std::u16string text;
  text.reserve(static_cast<size_t>(n) + 64);
  while (static_cast<LONG>(text.size()) < n) {
    text += filler;
    if (text.size() % 997 < filler.size()) text += u"Needle ";
  }
  return SearchText::fromString(0, std::move(text));
}

void findAll(benchmark::State& state, const std::u16string& search, bool wildcards, bool matchCase) {
  const auto text = story(static_cast<LONG>(state.range(0)));
  LONG matches = 0;
  for (auto _ : state) {
    SearchRequest request;
    request.folds = FoldList::forSettings(matchCase, false);
    request.text = search;
    request.folds.apply(request.text.data(), request.text.size());
    request.wildcards = wildcards;
    request.wholeWord = true;
    SearchMatcher matcher(std::move(request));
    matches = 0;
    LONG point = text->start();
    for (;;) {
      LONG start = text->start(), end = text->end();
      if (!matcher.searchSpan(text, nullptr, &start, &end, point) || end <= point) break;
      ++matches;
      point = end;
    }
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text->length() * 2);
}

void BM_FindAllLiteral(benchmark::State& state) { findAll(state, u"needle", false, false); }
void BM_FindAllRegex(benchmark::State& state) { findAll(state, u"ne?dle", true, false); }
void BM_FindAllCaretCode(benchmark::State& state) { findAll(state, u"Needle^?", false, true); }

BENCHMARK(BM_FindAllLiteral)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_FindAllRegex)->Arg(1 << 16)->Arg(1 << 20);
BENCHMARK(BM_FindAllCaretCode)->Arg(1 << 16)->Arg(1 << 20);

}  // namespace
}  // namespace vyn::find
