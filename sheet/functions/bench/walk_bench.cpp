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

// A function id over one column of numbers: SUM, VAR and MODE (quadratic in
// the distinct values) over distinct numbers, SUMIF with a criterion.
void RunOverColumn(benchmark::State& state, LONG id, bool criterion) {
  CellContext context;
  const LONG rows = static_cast<LONG>(state.range(0));
  for (LONG r = 0; r < rows; ++r) context.Set(0, r, 0, Int(r));
  INYX_FunctionLibrary* library = nullptr;
  CreateNYXObject(CLSID_NyxFunctionLibrary, IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library));
  Args args({Area(0, 0, rows - 1, 0)});
  if (criterion) args.get()->AppendToken(Str(u">10"));
  NYXHostPosition position{0, 0, 0, 1, 0, 1};
  for (auto _ : state) {
    ExecToken* out = nullptr;
    library->Call(id, args.get(), &out, &position, &context);
    benchmark::DoNotOptimize(out);
    DestroyExecToken(out);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  library->Release();
}
void BM_SumOverColumn(benchmark::State& state) { RunOverColumn(state, 126, false); }
void BM_VarOverColumn(benchmark::State& state) { RunOverColumn(state, 141, false); }
void BM_SumIfOverColumn(benchmark::State& state) { RunOverColumn(state, 127, true); }
void BM_ModeOverDistinct(benchmark::State& state) { RunOverColumn(state, 91, false); }
BENCHMARK(BM_SumOverColumn)->Arg(100000);
BENCHMARK(BM_VarOverColumn)->Arg(100000);
BENCHMARK(BM_SumIfOverColumn)->Arg(100000);
BENCHMARK(BM_ModeOverDistinct)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxfuncs::testing
