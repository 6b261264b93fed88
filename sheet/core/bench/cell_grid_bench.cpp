// Cell storage speed: filling a region, reading it back, row inserts on a
// full-height sheet, undo and redo of a filled region, and the cell-range
// recomputation that follows every structure operation.

#include <benchmark/benchmark.h>

#include "sheet/core/cell_grid.h"

namespace nyxcore {
namespace {

CellFormat* const kFormat = reinterpret_cast<CellFormat*>(static_cast<INT_PTR>(0x1000));

// A data layer and one grid, torn down in order.
struct Sheet {
  Sheet() {
    _qmx_CreateDataLayer(&layer);
    layer->SetOption(QMX_OPTION_UNDO_LIMIT, 4);
    grid = CellGrid::CreateCellGrid(layer, 0);
    // The grid's own atoms belong to a step of their own, so that undo of a
    // fill has backups to go back to.
    layer->CommitStep(QMX_COMMIT);
  }
  ~Sheet() {
    grid->Clear();
    grid->Delete();
    layer->Release();
  }
  void fill(INT rows, INT columns) {
    for (INT r = 0; r < rows; ++r)
      for (INT c = 0; c < columns; ++c) grid->GetOrCreateCell(r, c)->setFormat(kFormat);
    layer->CommitStep(QMX_COMMIT);
  }
  IQDataLayer* layer = nullptr;
  CellGrid* grid = nullptr;
};

void BM_FillRegion(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0)), columns = static_cast<INT>(state.range(1));
  for (auto _ : state) {
    Sheet sheet;
    sheet.fill(rows, columns);
    benchmark::DoNotOptimize(sheet.grid->extents().GetBottom());
  }
  state.SetItemsProcessed(state.iterations() * rows * columns);
}
BENCHMARK(BM_FillRegion)->Args({65536, 4})->Args({4096, 64})->Args({256, 256})->Unit(benchmark::kMillisecond);

void BM_FindCells(benchmark::State& state) {
  Sheet sheet;
  sheet.fill(65536, 8);
  for (auto _ : state) {
    INT found = 0;
    for (INT r = 0; r < 65536; ++r)
      for (INT c = 0; c < 8; ++c) found += sheet.grid->FindCellRecord(r, c) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 65536 * 8);
}
BENCHMARK(BM_FindCells)->Unit(benchmark::kMillisecond);

// One step that inserts a row at the top of a sheet with a cell in every row
// and one that deletes it again.
void BM_InsertRowAtTopOfFullSheet(benchmark::State& state) {
  Sheet sheet;
  sheet.fill(65535, 2);
  for (auto _ : state) {
    sheet.grid->InsertRows(0, 0);
    sheet.layer->CommitStep(QMX_COMMIT);
    sheet.grid->DeleteRows(0, 0);
    sheet.layer->CommitStep(QMX_COMMIT);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_InsertRowAtTopOfFullSheet)->Unit(benchmark::kMillisecond);

// Undo and redo of a step that rewrote every cell of a filled region (a
// backup per cell; cells made in a step need none, so a fill alone undoes
// in a few swaps).
void BM_UndoRedoFilledRegion(benchmark::State& state) {
  Sheet sheet;
  sheet.fill(16384, 16);
  CellFormat* other = reinterpret_cast<CellFormat*>(static_cast<INT_PTR>(0x2000));
  for (INT r = 0; r < 16384; ++r)
    for (INT c = 0; c < 16; ++c) sheet.grid->FindCellRecord(r, c)->setFormat(other);
  sheet.layer->CommitStep(QMX_COMMIT);
  for (auto _ : state) {
    sheet.layer->Step(-1);
    sheet.layer->Step(1);
  }
  state.SetItemsProcessed(state.iterations() * 16384 * 16 * 2);
}
BENCHMARK(BM_UndoRedoFilledRegion)->Unit(benchmark::kMillisecond);

void BM_RecomputeCellExtents(benchmark::State& state) {
  Sheet sheet;
  sheet.fill(65536, 8);
  for (auto _ : state) {
    sheet.grid->RecomputeCellExtents();
    benchmark::DoNotOptimize(sheet.grid->extents().GetRight());
  }
  state.SetItemsProcessed(state.iterations() * 65536 * 8);
}
BENCHMARK(BM_RecomputeCellExtents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
