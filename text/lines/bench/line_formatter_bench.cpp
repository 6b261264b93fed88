#include <benchmark/benchmark.h>

#include <string>

#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"
#include "text/lines/tests/formatter_site.h"

namespace {

// Lays a flow of about 300 pages (45 lines of 45 characters each) out once
// into columns of 9000 by 13000.
void BM_LayOutFlow(benchmark::State& state) {
  const std::u16string text = enginetest::Phrases(static_cast<size_t>(state.range(0)));
  long columns = 0, measured = 0;
  for (auto _ : state) {
    auto* host = new textkit::RenderHost();
    auto* iterator = new textkit::RenderIterator(text, 0);
    host->RegisterService(IID_IQRenderIterator, iterator);
    iterator->Release();
    auto* papx = new textkit::PapxInterpreter();
    host->RegisterService(IID_IQPapxInterpreter, papx);
    papx->Release();
    auto* measurer = new textkit::FixedAdvanceMeasurer();
    host->RegisterService(IID_IQRunAdjuster, measurer);
    auto* grid = new textkit::PlainDocGrid();
    host->RegisterService(IID_IQDocGrid, grid);
    grid->Release();
    auto* site = new enginetest::FlowSite();
    site->box.width = 9000;
    site->box.height = 13000;
    host->RegisterService(IID_IQFlowSite, site);
    site->Release();
    StreamPage* page = textengine::NewStreamPage();
    LinePainter* first = nullptr;
    textengine::OpenStreamPage(page, nullptr, host, nullptr, &first);
    columns = textengine::ColumnCount(page);
    measured = measurer->measured;
    textengine::DestroyStreamPage(page);
    measurer->Release();
    host->Release();
  }
  state.counters["columns"] = static_cast<double>(columns);
  state.counters["measured"] = static_cast<double>(measured);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOutFlow)->Arg(600000)->Unit(benchmark::kMillisecond);

}  // namespace
