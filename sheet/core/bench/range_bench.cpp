// Calculation over area references bound to region variables.
//
// Running totals: N rows with C = row number, D = C*2 and E = SUM($C$1:C of
// the row) filled down (2N formula cells, N regions each holding the rows
// above). Times binding, an at-once full recalculation and a change of C1
// (which reaches every region) per formula cell, and reports peak memory.
//
// Cross-book references: 10,000 references into one open book.
//
// Windows and a chain: N rows with A = row number, B = B of the row above +
// A and C = SUM(A of the row : A nine rows below) (2N formula cells, N
// ten-row regions). Times the same three, the change being A of the middle
// row (ten regions and half the chain).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

#include "sheet/core/formula_binding.h"
#include "sheet/core/tests/calc_book.h"

namespace nyxcore {
namespace {

constexpr INT kA = 0, kB = 1, kC = 2, kD = 3, kE = 4;

// A book with its binder; formulas enter as the book enters them.
struct RangeBook {
  CalcBook book{1};
  FormulaBinder binder{*book.mgr, &book.library, &book.context};

  void formula(INT row, INT column, std::initializer_list<ExecToken*> tokens) {
    IExecTokenVector* plain = CalcBook::vector(tokens);
    IExecTokenVector* bound = binder.BindVector(plain, nullptr);
    plain->Release();
    CalcVariable* variable = book.mgr->GainCellVar(0, 0, row, column);
    BoundFormula* content = createCounted<BoundFormula>(bound);
    book.grids[0]->SetCellFormula(row, column, content);
    content->Release();
    binder.AttachFormula(variable, bound);
    bound->Release();
  }
  static ExecToken* cell(INT row, INT column) {
    return CalcBook::staticRef(kRefKindCell, 0, 0, row, row, column, column);
  }
  static ExecToken* area(INT firstRow, INT lastRow, INT column) {
    return CalcBook::staticRef(kRefKindArea, 0, 0, firstRow, lastRow, column, column);
  }
};

void runningTotals(RangeBook& b, INT rows) {
  for (INT row = 0; row < rows; ++row) {
    b.book.putNumber(0, row, kC, row + 1.0);
    b.formula(row, kD, {RangeBook::cell(row, kC), CalcBook::num(2), CalcBook::op(2)});
    b.formula(row, kE, {RangeBook::area(0, row, kC), CalcBook::fn(kFnSum, 1)});
  }
}

void windows(RangeBook& b, INT rows) {
  for (INT row = 0; row < rows; ++row) {
    b.book.putNumber(0, row, kA, row + 1.0);
    if (row == 0)
      b.formula(row, kB, {RangeBook::cell(row, kA), CalcBook::num(0), CalcBook::op(0)});
    else
      b.formula(row, kB, {RangeBook::cell(row - 1, kB), RangeBook::cell(row, kA), CalcBook::op(0)});
    b.formula(row, kC, {RangeBook::area(row, row + 9, kA), CalcBook::fn(kFnSum, 1)});
  }
}

using Shape = void (*)(RangeBook&, INT);

RangeBook* boundBook(Shape shape, INT rows) {
  auto* b = new RangeBook();
  b->book.mgr->DispatchCellChange(0, kBulkBegin, 0, 0);
  shape(*b, rows);
  b->book.mgr->DispatchCellChange(0, kBulkEnd, 0, 0);
  return b;
}

void report(benchmark::State& state, INT rows) {
  state.counters["per_formula_cell"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2.0 * rows,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void check(benchmark::State& state, double got, double expected) {
  if (got != expected) {
    char text[128];
    std::snprintf(text, sizeof text, "got %.1f, expected %.1f", got, expected);
    state.SkipWithError(text);
  }
}

// The last E (running totals) or the last B (windows), checked after a run.
double lastValue(RangeBook& b, Shape shape, INT rows) {
  return shape == &runningTotals ? b.book.value(0, rows - 1, kE) : b.book.value(0, rows - 1, kB);
}

double expectedLast(Shape shape, INT rows, double delta) {
  const double n = rows;
  return n * (n + 1) / 2 + delta;
}

template <Shape shape>
void BM_Bind(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* b = new RangeBook();
    b->book.mgr->DispatchCellChange(0, kBulkBegin, 0, 0);
    state.ResumeTiming();
    shape(*b, rows);
    state.PauseTiming();
    b->book.mgr->DispatchCellChange(0, kBulkEnd, 0, 0);
    delete b;
    state.ResumeTiming();
  }
  report(state, rows);
}

template <Shape shape>
void BM_FullRecalc(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  RangeBook* b = boundBook(shape, rows);
  b->book.ctrl().params().flags = ccfoFullRecalc | ccfoDisableQnR;
  for (auto _ : state) b->book.ctrl().CalculateNow();
  report(state, rows);
  b->book.ctrl().params().flags = 0;
  check(state, lastValue(*b, shape, rows), expectedLast(shape, rows, 0.0));
  delete b;
}

template <Shape shape>
void BM_Change(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  RangeBook* b = boundBook(shape, rows);
  b->book.ctrl().params().flags = ccfoFullRecalc | ccfoDisableQnR;
  b->book.ctrl().CalculateNow();
  b->book.ctrl().params().flags = ccfoDisableQnR;
  const INT row = shape == &runningTotals ? 0 : rows / 2;
  const INT column = shape == &runningTotals ? kC : kA;
  const double base = row + 1.0;
  double value = base;
  for (auto _ : state) {
    value = value == base ? base + 1.0 : base;
    b->book.enterNumber(0, row, column, value);
  }
  report(state, rows);
  check(state, lastValue(*b, shape, rows), expectedLast(shape, rows, value - base));
  delete b;
}

// 10,000 references into one other book, made while it is open (each
// GainVar refreshes and compares every variable made before it), then one
// more looked up.
struct OpenLinks final : LinkedBooks {
  BookVarMgr* LinkedVarMgr(INT book) override { return book == 1 ? other : nullptr; }
  bool MapNameIndex(INT, INT, INT*, void*, UINT_PTR) override { return false; }
  BookVarMgr* other = nullptr;
};

void BM_CrossBookReferences(benchmark::State& state) {
  const INT count = static_cast<INT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* other = new CalcBook(1);
    auto* links = new OpenLinks();
    links->other = other->mgr;
    auto* book = new CalcBook(1, links);
    state.ResumeTiming();
    for (INT i = 0; i < count; ++i) book->mgr->GainCellVar(1, 0, i, 0);
    CalcVariable* found = book->mgr->FindCellVar(1, 0, count / 2, 0);
    state.PauseTiming();
    if (found == nullptr) state.SkipWithError("reference not found");
    delete book;
    delete links;
    delete other;
    state.ResumeTiming();
  }
  state.counters["per_reference"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CrossBookReferences)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bind<runningTotals>)->Arg(16384)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalc<runningTotals>)->Arg(16384)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change<runningTotals>)->Arg(16384)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bind<windows>)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalc<windows>)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change<windows>)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
