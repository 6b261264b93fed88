// Calculation speed over two sheets of N rows: A = row number, B = 0.5,
// C = A*B+1, D = SUM(D of the row above, C) with D1 = SUM(C1) on sheet 1 and
// sheet 2's D1 continuing sheet 1's last D: 4N formula cells, one chain 2N
// long. Times binding, an at-once full recalculation, a lazy full
// recalculation followed by reading the chain's end, and a change of
// Sheet1!A1; counts heap allocations (malloc, which operator new also takes)
// and, apart, token-pool takes (ExecAlloc) during the full recalculation, and
// reports the peak resident memory.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstdio>

#include "sheet/core/tests/calc_book.h"

namespace {
bool g_counting = false;
long g_mallocs = 0;
long g_tokenTakes = 0;
}  // namespace

// Token blocks: counted here, served by the token library's pools.
extern "C" void* ExecAlloc(SIZE_T size) {
  using Next = void* (*)(SIZE_T);
  static const Next next = reinterpret_cast<Next>(dlsym(RTLD_NEXT, "ExecAlloc"));
  if (g_counting) ++g_tokenTakes;
  return next(size);
}

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);

extern "C" void* malloc(std::size_t size) {
  if (g_counting) ++g_mallocs;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (g_counting) ++g_mallocs;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) {
  if (g_counting) ++g_mallocs;
  return __libc_realloc(block, size);
}

namespace nyxcore {
namespace {

constexpr INT kA = 0, kB = 1, kC = 2, kD = 3;

void bindSheets(CalcBook& book, INT rows) {
  for (INT sheet = 0; sheet < 2; ++sheet)
    for (INT row = 0; row < rows; ++row) {
      book.putNumber(sheet, row, kA, row + 1.0);
      book.putNumber(sheet, row, kB, 0.5);
      book.putFormula(sheet, row, kC,
                      {book.ref(sheet, row, kA), book.ref(sheet, row, kB), CalcBook::op(2), CalcBook::num(1),
                       CalcBook::op(0)});
      if (row == 0 && sheet == 0)
        book.putFormula(sheet, row, kD, {book.ref(sheet, row, kC), CalcBook::fn(kFnSum, 1)});
      else if (row == 0)
        book.putFormula(sheet, row, kD, {book.ref(0, rows - 1, kD), book.ref(sheet, row, kC), CalcBook::fn(kFnSum, 2)});
      else
        book.putFormula(sheet, row, kD,
                        {book.ref(sheet, row - 1, kD), book.ref(sheet, row, kC), CalcBook::fn(kFnSum, 2)});
    }
}

// A bound book, made outside the timing.
CalcBook* boundBook(INT rows) {
  auto* book = new CalcBook(2);
  book->mgr->DispatchCellChange(0, kBulkBegin, 0, 0);
  bindSheets(*book, rows);
  book->mgr->DispatchCellChange(0, kBulkEnd, 0, 0);
  return book;
}

double expectedEnd(INT rows) {
  const double n = rows;
  return n * (n + 1) / 2 + 2 * n;
}

void checkEnd(benchmark::State& state, CalcBook& book, INT rows, double offset = 0.0) {
  const double end = book.value(1, rows - 1, kD);
  if (end != expectedEnd(rows) + offset) {
    char text[128];
    std::snprintf(text, sizeof text, "chain end %.1f, expected %.1f", end, expectedEnd(rows) + offset);
    state.SkipWithError(text);
  }
}

void reportMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void perFormulaCell(benchmark::State& state, INT rows) {
  state.counters["per_formula_cell"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 4.0 * rows,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Bind(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* book = new CalcBook(2);
    book->mgr->DispatchCellChange(0, kBulkBegin, 0, 0);
    state.ResumeTiming();
    bindSheets(*book, rows);
    state.PauseTiming();
    book->mgr->DispatchCellChange(0, kBulkEnd, 0, 0);
    delete book;
    state.ResumeTiming();
  }
  perFormulaCell(state, rows);
  reportMemory(state);
}

void BM_FullRecalcAtOnce(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  CalcBook* book = boundBook(rows);
  book->ctrl().params().flags = ccfoFullRecalc | ccfoDisableQnR;
  for (auto _ : state) book->ctrl().CalculateNow();
  perFormulaCell(state, rows);
  g_mallocs = 0;
  g_tokenTakes = 0;
  g_counting = true;
  book->ctrl().CalculateNow();
  g_counting = false;
  state.counters["mallocs_per_cell"] = static_cast<double>(g_mallocs) / (4.0 * rows);
  state.counters["token_takes_per_cell"] = static_cast<double>(g_tokenTakes) / (4.0 * rows);
  book->ctrl().params().flags = 0;
  checkEnd(state, *book, rows);
  reportMemory(state);
  delete book;
}

void BM_LazyRecalcThenReadEnd(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  CalcBook* book = boundBook(rows);
  book->ctrl().params().flags = ccfoFullRecalc;
  double end = 0.0;
  for (auto _ : state) {
    book->ctrl().CalculateNow();
    end = book->value(1, rows - 1, kD);
  }
  perFormulaCell(state, rows);
  if (end != expectedEnd(rows)) state.SkipWithError("wrong chain end");
  reportMemory(state);
  delete book;
}

void BM_ChangeSheet1A1(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  CalcBook* book = boundBook(rows);
  book->ctrl().params().flags = ccfoFullRecalc | ccfoDisableQnR;
  book->ctrl().CalculateNow();
  book->ctrl().params().flags = ccfoDisableQnR;
  double a1 = 1.0;
  for (auto _ : state) {
    a1 = a1 == 1.0 ? 2.0 : 1.0;
    book->enterNumber(0, 0, kA, a1);
  }
  perFormulaCell(state, rows);
  // A1 = 2 adds 0.5 to C1 and so to every D after it.
  checkEnd(state, *book, rows, a1 == 2.0 ? 0.5 : 0.0);
  reportMemory(state);
  delete book;
}

BENCHMARK(BM_Bind)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalcAtOnce)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LazyRecalcThenReadEnd)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeSheet1A1)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
