// A full sheet through the all-books transaction: one registered book, every
// cell of rows 0 to 65,535 and columns 0 to N - 1 written with one shared
// value holder inside one transaction, the commit, reading every cell back
// through the grid and through the book's cell enumerator, then undo and redo
// of the whole transaction. Each phase is timed on its own and reported as a
// counter; peak resident memory is reported per cell.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "office/data_layer.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_book.h"

namespace nyxcore {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// An identity the history can hold.
struct Identity final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

void BM_FullSheetTransaction(benchmark::State& state) {
  const INT rows = kSheetRows;
  const INT columns = static_cast<INT>(state.range(0));
  const double cells = static_cast<double>(rows) * columns;
  Identity identity;
  for (auto _ : state) {
    INYX_CoreApplication* app = nullptr;
    CreateNYXObject(CLSID_NyxCoreApplication, IID_INYX_CoreApplication, reinterpret_cast<void**>(&app));
    INYX_CoreBook* made = nullptr;
    app->CreateBook(&made);
    auto* book = static_cast<CoreBook*>(made);
    book->Initialize(nullptr);
    CellGrid* grid = CellGrid::CreateCellGrid(book->dataLayer(), 0);
    book->tables()->InsertSheet(grid, -3);
    book->Register();
    IUnknown* holder = nullptr;
    CreateNYXObject(CLSID_NyxValueHolder, IID_IUnknown, reinterpret_cast<void**>(&holder));

    auto start = Clock::now();
    app->BeginTransaction(&identity);
    for (INT r = 0; r < rows; ++r)
      for (INT c = 0; c < columns; ++c) grid->GetOrCreateCell(r, c)->setContent(holder);
    const double write = secondsSince(start);
    start = Clock::now();
    app->CommitTransaction(nullptr);
    const double commit = secondsSince(start);

    start = Clock::now();
    std::size_t found = 0;
    for (INT r = 0; r < rows; ++r)
      for (INT c = 0; c < columns; ++c) found += grid->FindCellRecord(r, c)->content() == holder ? 1 : 0;
    const double read = secondsSince(start);

    start = Clock::now();
    INYX_AreaEnumerator* walk = nullptr;
    book->EnumerateCells(nullptr, &walk);
    INT valid = 0;
    std::size_t walked = 0;
    CellArea area{};
    for (walk->IsValid(&valid); valid != 0; walk->Next(), walk->IsValid(&valid)) {
      walk->Current(&area);
      ++walked;
    }
    walk->Release();
    const double walkTime = secondsSince(start);

    start = Clock::now();
    app->Undo(nullptr);
    const double undo = secondsSince(start);
    start = Clock::now();
    app->Redo(nullptr);
    const double redo = secondsSince(start);

    if (found != static_cast<std::size_t>(cells) || walked != found) state.SkipWithError("cells lost");
    state.counters["write_ns_per_cell"] = write * 1e9 / cells;
    state.counters["read_ns_per_cell"] = read * 1e9 / cells;
    state.counters["walk_ns_per_cell"] = walkTime * 1e9 / cells;
    state.counters["commit_ms"] = commit * 1e3;
    state.counters["undo_ms"] = undo * 1e3;
    state.counters["redo_ms"] = redo * 1e3;

    state.PauseTiming();
    book->Close();
    book->Release();
    holder->Release();
    app->Shutdown();
    app->Release();
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_bytes_per_cell"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / cells;
}
BENCHMARK(BM_FullSheetTransaction)->Arg(16)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
