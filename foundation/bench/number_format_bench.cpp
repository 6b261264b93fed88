#include <benchmark/benchmark.h>

#include "foundation/number_format.h"
#include "foundation/number_text.h"

namespace {

const WCHAR* const kFormats[] = {
    u"G/通用格式",
    u"#,##0.00;[红色]-#,##0.00",
    u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* -??_ ;_ @_ ",
    u"[DBNum1]yyyy年m月d日",
    u"yyyy-m-d h:mm AM/PM",
    u"#_ ?\?/??",
    u"0.00E+00",
    u"[h]:mm:ss",
};

void BM_CompileFormats(benchmark::State& state) {
  for (auto _ : state) {
    for (const WCHAR* text : kFormats) {
      NumberFormat* format = nullptr;
      benchmark::DoNotOptimize(_XNFCompile(text, &format));
      _XNFRelease(format);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kFormats)));
}
BENCHMARK(BM_CompileFormats);

void BM_FixedNotation(benchmark::State& state) {
  const double values[] = {1234.5678, 0.006, 123456789012345678.0, 3.14159265358979, 1e-7, 42.0, 9.96, 1e250};
  WCHAR buffer[512];
  INT length = 0;
  for (auto _ : state) {
    for (double value : values) {
      benchmark::DoNotOptimize(_ftot(value, static_cast<INT>(state.range(0)), buffer, 512, 0, 0, 0, &length));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
}
BENCHMARK(BM_FixedNotation)->Arg(2)->Arg(15);

void BM_GeneralNotation(benchmark::State& state) {
  const double values[] = {123456789, 0.0001, 1.0 / 3.0, 2.5e-300, 6.02214076e23};
  WCHAR buffer[64];
  INT length = 0;
  for (auto _ : state) {
    for (double value : values) benchmark::DoNotOptimize(_ftog(value, -1, buffer, 64, 0, 1, 0, &length));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(values)));
}
BENCHMARK(BM_GeneralNotation);

}  // namespace
