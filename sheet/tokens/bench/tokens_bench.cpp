// Token churn through the pools against malloc, and wildcard matching.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "nyxalgo.h"

namespace {

void BM_ExecAllocFree(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  std::vector<void*> blocks(256);
  for (auto _ : state) {
    for (void*& block : blocks) block = ExecAlloc(size);
    for (void* block : blocks) ExecFree(block);
    benchmark::DoNotOptimize(blocks.data());
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_ExecAllocFree)->Arg(8)->Arg(32)->Arg(60);

void BM_MallocFree(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  std::vector<void*> blocks(256);
  for (auto _ : state) {
    for (void*& block : blocks) block = std::malloc(size);
    for (void* block : blocks) std::free(block);
    benchmark::DoNotOptimize(blocks.data());
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_MallocFree)->Arg(8)->Arg(32)->Arg(60);

void BM_DblTokenCreateDestroy(benchmark::State& state) {
  double value = 1.5;
  for (auto _ : state) {
    ExecToken* token = nullptr;
    CreateDblToken(value, &token);
    benchmark::DoNotOptimize(token);
    DestroyExecToken(token);
  }
}
BENCHMARK(BM_DblTokenCreateDestroy);

void BM_StRefClone(benchmark::State& state) {
  ExecToken* token = nullptr;
  CreateStRefToken(0x800000, &token);
  for (auto _ : state) {
    ExecToken* copy = nullptr;
    CloneExecToken(token, &copy);
    benchmark::DoNotOptimize(copy);
    DestroyExecToken(copy);
  }
  DestroyExecToken(token);
}
BENCHMARK(BM_StRefClone);

void BM_FormulaListBuildRelease(benchmark::State& state) {
  for (auto _ : state) {
    IExecTokenVector* list = nullptr;
    CreateExecTokenVector(1, &list);
    for (int i = 0; i < 16; ++i) {
      ExecToken* token = nullptr;
      CreateIntToken(i, &token);
      list->AppendToken(token);
    }
    list->Release();
  }
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_FormulaListBuildRelease);

void BM_WildcardMatch(benchmark::State& state) {
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"lorem ipsum dolor sit amet ";
  text += u"final-report-2024.xls";
  const char16_t* pattern = u"final*20??.xls";
  for (auto _ : state) {
    LONG position = 0, length = 0;
    benchmark::DoNotOptimize(FindWithWildChar(pattern, text.c_str(), 0, &position, &length));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_WildcardMatch);

void BM_WildcardBacktracking(benchmark::State& state) {
  std::u16string text(4000, u'a');
  text += u"b";
  for (auto _ : state) {
    LONG position = 0, length = 0;
    benchmark::DoNotOptimize(FindWithWildChar(u"a*a*a*ab", text.c_str(), 0, &position, &length));
  }
}
BENCHMARK(BM_WildcardBacktracking);

}  // namespace
