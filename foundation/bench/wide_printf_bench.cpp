#include <benchmark/benchmark.h>

#include "foundation/text_conversion.h"
#include "foundation/wide_printf.h"

namespace {

void BM_SprintfIntegers(benchmark::State& state) {
  WCHAR buffer[128];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(_Xu2_sprintf(buffer, 128, u"R%dC%d: %08x %-6u|", i, i * 7, i * 31, i));
    ++i;
  }
}
BENCHMARK(BM_SprintfIntegers);

void BM_SprintfFloats(benchmark::State& state) {
  WCHAR buffer[128];
  double value = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(_Xu2_sprintf(buffer, 128, u"%.2f %e %g", value, value, value));
    value += 0.001;
  }
}
BENCHMARK(BM_SprintfFloats);

void BM_SprintfHugeFixed(benchmark::State& state) {
  WCHAR buffer[512];
  for (auto _ : state) benchmark::DoNotOptimize(_Xu2_sprintf(buffer, 512, u"%.0f", 1e300));
}
BENCHMARK(BM_SprintfHugeFixed);

void BM_ConvertToWide(benchmark::State& state) {
  const char text[] = "\xD6\xD0\xCE\xC4 text of a typical entry-point or file name";
  for (auto _ : state) {
    int length = 0;
    WCHAR* wide = _Xu2_allocFromMBS(text, -1, &length);
    benchmark::DoNotOptimize(wide);
    _Xu2_free(wide);
  }
}
BENCHMARK(BM_ConvertToWide);

}  // namespace
