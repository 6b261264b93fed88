#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/codepage.h"

// Conversion of a paragraph-sized mixed Chinese and ASCII text.
static std::string sampleGbk() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\xD6\xD0\xCE\xC4 text ";
  return text;
}

static void BM_GbkToWide(benchmark::State& state) {
  std::string text = sampleGbk();
  for (auto _ : state) benchmark::DoNotOptimize(platform::toWide(text, 936));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GbkToWide);

static void BM_WideToGbk(benchmark::State& state) {
  std::u16string wide = platform::toWide(sampleGbk(), 936);
  for (auto _ : state) benchmark::DoNotOptimize(platform::fromWide(wide, 936));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wide.size() * 2));
}
BENCHMARK(BM_WideToGbk);

static void BM_Utf8ToWide(benchmark::State& state) {
  std::string utf8 = platform::toUtf8(platform::toWide(sampleGbk(), 936));
  for (auto _ : state) benchmark::DoNotOptimize(platform::fromUtf8(utf8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_Utf8ToWide);
