// Reading every cell of a closed workbook file: numbers and shared strings
// through INDEX and DBCELL.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "sheet/core/tests/biff_workbook_builder.h"
#include "sheet/core/workbook_file_reader.h"

namespace nyxcore {
namespace {

using namespace testing;

void ReadEveryCell(benchmark::State& state) {
  const unsigned rows = static_cast<unsigned>(state.range(0));
  WorkbookSpec spec;
  SheetSpec sheet{"Sheet1"};
  for (unsigned r = 0; r < rows; ++r) {
    spec.strings.push_back("text " + std::to_string(r));
    Bytes cells = labelSst(r, 0, r);
    append(cells, number(r, 1, r * 0.5));
    sheet.rows[r] = cells;
  }
  spec.sheets = {sheet};
  char pattern[] = "/tmp/nyxcore-bench-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const std::string path = folder + "/bench.xls";
  writeCompoundFile(path, {{u"Workbook", buildWorkbook(spec)}});
  INYX_ExternalBook* reader = nullptr;
  OpenWorkbookFileReader(platform::fromUtf8(path).c_str(), &reader);
  for (auto _ : state) {
    for (INT r = 0; r < static_cast<INT>(rows); ++r)
      for (INT c = 0; c < 2; ++c) {
        ExecToken* value = nullptr;
        reader->GetCellValue(0, r, c, &value);
        benchmark::DoNotOptimize(value);
      }
  }
  state.SetItemsProcessed(state.iterations() * rows * 2);
  if (reader != nullptr) reader->Release();
  std::filesystem::remove_all(folder);
}
BENCHMARK(ReadEveryCell)->Arg(1000)->Arg(4000);

}  // namespace
}  // namespace nyxcore
