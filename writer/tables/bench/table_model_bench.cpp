// Building table models over a long document: many tables of several rows,
// each model read from the paragraphs and row bags as the layout does.

#include <benchmark/benchmark.h>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_model.h"
#include "writer/tables/table_row_ops.h"
#include "writer/tables/tests/document_fakes.h"
#include "writer/tables/tests/table_text.h"

namespace vyntables {
namespace {

void BuildModels(benchmark::State& state) {
  const int tables = static_cast<int>(state.range(0));
  fakes::Document document;
  testing::TableText text(document.stream.get());
  std::vector<LONG> starts;
  const std::vector<std::int32_t> edges{0, 1000, 2000, 3000, 4000, 5000};
  for (int t = 0; t < tables; ++t) {
    text.paragraph(u"between the tables");
    starts.push_back(text.position());
    for (int r = 0; r < 10; ++r) text.row(1, {{u"one"}, {u"two"}, {u"three"}, {u"four"}, {u"five"}}, edges);
  }
  for (auto _ : state) {
    LONG rows = 0;
    for (LONG start : starts) {
      auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(document.stream.get(), start));
      platform::ComPtr<QTableModel> table;
      CreateTableModel(cursor.get(), 1, nullptr, nullptr, table.put());
      rows += static_cast<LONG>(table->rows.size());
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * tables * 10);
}
BENCHMARK(BuildModels)->Arg(10)->Arg(100);

void DistributeWideRow(benchmark::State& state) {
  const int cells = static_cast<int>(state.range(0));
  std::vector<std::int32_t> edges;
  for (int i = 0; i <= cells; ++i) edges.push_back(100 * i + (i % 3) * 7);
  for (auto _ : state) {
    state.PauseTiming();
    QAttrBag* row = testing::bagOf(rowAttrDefs(), {{row::kPreferredWidth, edges.back()}});
    testing::setBuffer(row, row::kEdges, testing::edgesBuffer(edges));
    QTableCellList* list = QTableCellList::create(nullptr);
    for (int i = 0; i < cells; ++i) {
      QAttrBag* c = testing::bagOf(cellAttrDefs(), {{cell::kWidth, edges[i + 1] - edges[i]}});
      list->setCell(static_cast<std::size_t>(i), c);
      AttrBagRelease(c);
    }
    AttrBagSet(row, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(list))));
    list->Release();
    state.ResumeTiming();
    DistributeCellWidths(&row, 0, -1, nullptr, nullptr, nullptr);
    AttrBagRelease(row);
  }
}
BENCHMARK(DistributeWideRow)->Arg(8)->Arg(63);

}  // namespace
}  // namespace vyntables

