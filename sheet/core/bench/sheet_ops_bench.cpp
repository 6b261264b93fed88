// Sheet operations over a sheet of N rows whose cells in columns A and B
// hold numbers with calculation variables, with N / 10 regions of ten rows
// in column C: times inserting one whole row near the top and deleting it
// again (every variable, region and cell below moves twice), and moving a
// block of 100 rows down by 1000 rows. Each pair is one step of the data
// layer, committed without history.

#include <benchmark/benchmark.h>

#include "sheet/core/tests/sheet_ops_book.h"

namespace nyxcore {
namespace {

void Fill(OpsBook& book, INT rows) {
  for (INT r = 0; r < rows; ++r) {
    book.put(0, r, 0, r);
    book.put(0, r, 1, 0.5);
    book.var(0, r, 0);
    book.var(0, r, 1);
  }
  for (INT r = 0; r + 10 <= rows; r += 10) book.region(0, 0, r, r + 9, 2, 2);
}

void BM_InsertAndDeleteRow(benchmark::State& state) {
  OpsBook book(1);
  const INT rows = static_cast<INT>(state.range(0));
  Fill(book, rows);
  book.layer->CommitStep(QMX_COMMIT_FORGET);
  for (auto _ : state) {
    book.structure->InsertCells(Rows(0, 5, 5), kDirDown);
    book.structure->DeleteCells(Rows(0, 5, 5), kDirUp);
    book.layer->CommitStep(QMX_COMMIT_FORGET);
  }
  state.SetItemsProcessed(state.iterations() * rows * 2);
}
BENCHMARK(BM_InsertAndDeleteRow)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_MoveRowsDown(benchmark::State& state) {
  OpsBook book(1);
  const INT rows = static_cast<INT>(state.range(0));
  Fill(book, rows);
  book.layer->CommitStep(QMX_COMMIT_FORGET);
  for (auto _ : state) {
    book.structure->MoveCells(Rows(0, 100, 199), 1000, 0);
    book.structure->MoveCells(Rows(0, 1100, 1199), -1000, 0);
    book.layer->CommitStep(QMX_COMMIT_FORGET);
  }
  state.SetItemsProcessed(state.iterations() * 2200);
}
BENCHMARK(BM_MoveRowsDown)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
