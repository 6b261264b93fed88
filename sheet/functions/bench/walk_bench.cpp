// The aggregate walk and the operators over large ranges.

#include <benchmark/benchmark.h>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

void BM_OrOverArea(benchmark::State& state) {
  CellContext context;
  const LONG rows = static_cast<LONG>(state.range(0));
  for (LONG r = 0; r < rows; ++r) context.Set(0, r, 0, Bool(false));
  INYX_FunctionLibrary* library = nullptr;
  CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library));
  Args args({Area(0, 0, rows - 1, 0)});
  NYXHostPosition position{0, 0, 0, 1, 0, 1};
  for (auto _ : state) {
    ExecToken* out = nullptr;
    library->Call(100, args.get(), &out, &position, &context);
    benchmark::DoNotOptimize(out);
    DestroyExecToken(out);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  library->Release();
}
BENCHMARK(BM_OrOverArea)->Arg(1000)->Arg(100000);

void BM_AddCall(benchmark::State& state) {
  CellContext context;
  INYX_FunctionLibrary* library = nullptr;
  CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library));
  Args args({Dbl(1.5), Int(2)});
  NYXHostPosition position{0, 0, 0, 0, 0, 0};
  for (auto _ : state) {
    ExecToken* out = nullptr;
    library->Call(3, args.get(), &out, &position, &context);
    benchmark::DoNotOptimize(out);
    DestroyExecToken(out);
  }
  library->Release();
}
BENCHMARK(BM_AddCall);

}  // namespace
}  // namespace nyxfuncs::testing
