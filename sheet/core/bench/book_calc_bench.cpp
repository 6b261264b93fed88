// The calculation benchmark's book entered through a real book: two sheets of
// N rows, A = row number, B = 0.5, C = A*B+1, D = SUM(D of the row above, C)
// (4N formula cells, one chain 2N long), every cell typed as text through the
// book operations inside one transaction. Times the entry, a full at-once
// recalculation by the book's calculate command, and an undo followed by a
// redo of the entry; reports the peak resident memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "platform/base/loader.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_book.h"
#include "sheet/core/tests/calc_settings_double.h"

namespace nyxcore {
namespace {

class Workbook {
 public:
  Workbook() {
    platform::overrideModule("nyxformula", FORMULA_MODULE);
    platform::overrideModule("nyxfuncs", FUNCTIONS_MODULE);
    CreateNYXObject(CLSID_NyxCoreApplication, IID_INYX_CoreApplication, reinterpret_cast<void**>(&app));
    app->Initialize();
    INYX_CoreBook* made = nullptr;
    app->CreateBook(&made);
    book = static_cast<CoreBook*>(made);
    book->Initialize(nullptr);
    book->Register();
    book->GetOperations(&ops);
    const WCHAR* names[] = {u"Sheet1", u"Sheet2"};
    for (INT i = 0; i < 2; ++i) {
      INYX_CoreSheet* sheet = nullptr;
      ops->InsertSheet(i, 0, &sheet);
      sheet->SetName(names[i]);
      sheet->Release();
    }
  }
  ~Workbook() {
    ops->Release();
    book->Close();
    book->Release();
    app->Shutdown();
    app->Release();
    platform::clearModuleOverrides();
  }

  void put(INT sheet, INT row, INT column, const std::u16string& text) {
    CellArea area{};
    area.firstSheet = area.lastSheet = sheet;
    area.firstRow = area.lastRow = row;
    area.firstColumn = area.lastColumn = static_cast<WORD>(column);
    area.kind = kAreaCell;
    ops->SetCellText(&area, text.c_str(), 0);
  }

  void enter(INT rows) {
    Identity step;
    app->BeginTransaction(&step);
    ops->BeginBatch();
    for (INT sheet = 0; sheet < 2; ++sheet)
      for (INT row = 0; row < rows; ++row) {
        const std::u16string r = number(row + 1);
        put(sheet, row, 0, number(row + 1));
        put(sheet, row, 1, u"0.5");
        put(sheet, row, 2, u"=A" + r + u"*B" + r + u"+1");
        if (row == 0 && sheet == 0)
          put(sheet, row, 3, u"=SUM(C1)");
        else if (row == 0)
          put(sheet, row, 3, u"=SUM(Sheet1!D" + number(rows) + u",C1)");
        else
          put(sheet, row, 3, u"=SUM(D" + number(row) + u",C" + r + u")");
      }
    ops->EndBatch();
    app->CommitTransaction(nullptr);
  }

  double end(INT rows) {
    ExecToken* value = nullptr;
    double result = -1.0;
    if (SUCCEEDED(ops->GetCellValue(1, rows - 1, 3, &value)) && value != nullptr) CaseNYXDouble(value, &result);
    return result;
  }

  static std::u16string number(INT n) {
    const std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
  }

  INYX_CoreApplication* app = nullptr;
  CoreBook* book = nullptr;
  INYX_BookOps* ops = nullptr;
};

double expectedEnd(INT rows) {
  const double n = rows;
  return n * (n + 1) / 2 + 2 * n;
}

void finish(benchmark::State& state, Workbook& book, INT rows) {
  if (book.end(rows) != expectedEnd(rows)) {
    char text[128];
    std::snprintf(text, sizeof text, "chain end %.1f, expected %.1f", book.end(rows), expectedEnd(rows));
    state.SkipWithError(text);
  }
  state.counters["per_formula_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4.0 * rows,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BookEnterInOneTransaction(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* book = new Workbook();
    state.ResumeTiming();
    book->enter(rows);
    state.PauseTiming();
    if (book->end(rows) != expectedEnd(rows)) state.SkipWithError("wrong chain end");
    delete book;
    state.ResumeTiming();
  }
  state.counters["per_formula_cell"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4.0 * rows,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BookCalculateNow(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  Workbook book;
  book.enter(rows);
  // Full recalculation at once, as a settings page would ask for it.
  SettingsDouble settings;
  settings.flags = ccfoFullRecalc | ccfoDisableQnR;
  static_cast<CoreApplication*>(book.app)->SetCalcSettings(&settings);
  for (auto _ : state) book.book->Calculate();
  static_cast<CoreApplication*>(book.app)->SetCalcSettings(nullptr);
  finish(state, book, rows);
}

void BM_BookUndoRedo(benchmark::State& state) {
  const INT rows = static_cast<INT>(state.range(0));
  Workbook book;
  book.enter(rows);
  for (auto _ : state) {
    book.app->Undo(nullptr);
    book.app->Redo(nullptr);
    benchmark::DoNotOptimize(book.end(rows));
  }
  finish(state, book, rows);
}

BENCHMARK(BM_BookEnterInOneTransaction)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookCalculateNow)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookUndoRedo)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nyxcore
