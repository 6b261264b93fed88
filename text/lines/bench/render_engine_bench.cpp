#include <benchmark/benchmark.h>

#include <string>

#include "text/lines/line_painter.h"
#include "text/lines/render_engine.h"
#include "text/lines/stream_page.h"
#include "text/lines/tests/engine_doubles.h"
#include "text/lines/tests/formatter_site.h"

namespace {

// A flow of 200 columns (pages) laid out through a render engine; each
// iteration types one character in the middle and asks for the layout at the
// caret. The counters tell how many columns and lines the keystroke laid out
// again (one column of 45 lines).
void BM_TypeInTheMiddle(benchmark::State& state) {
  const std::u16string text = enginetest::Phrases(static_cast<size_t>(state.range(0)));
  enginetest::RecordingHub hub;
  enginetest::Stories stories;
  stories.spans[0] = {0, static_cast<LONG>(text.size())};
  IQRenderEngine* engine = nullptr;
  _TxCreateRenderEngine(&hub, &stories, &engine);
  auto* impl = static_cast<textengine::RenderEngine*>(engine);
  auto* host = new textkit::RenderHost();
  auto* iterator = new textkit::RenderIterator(text, 0);
  host->RegisterService(IID_IQRenderIterator, iterator);
  auto* papx = new textkit::PapxInterpreter();
  host->RegisterService(IID_IQPapxInterpreter, papx);
  papx->Release();
  auto* measurer = new textkit::FixedAdvanceMeasurer();
  host->RegisterService(IID_IQRunAdjuster, measurer);
  measurer->Release();
  auto* grid = new textkit::PlainDocGrid();
  host->RegisterService(IID_IQDocGrid, grid);
  grid->Release();
  auto* site = new enginetest::FlowSite();
  // Lines of one 46-character phrase with room for four more characters.
  site->box.width = 10000;
  site->box.height = 13000;
  host->RegisterService(IID_IQFlowSite, site);
  site->Release();
  LinePainter* first = nullptr;
  engine->AttachSource(host, &first);
  // UpdateAll works in slices of 50 ms: the first layout takes several.
  do {
    engine->UpdateAll();
  } while (!impl->pendingColumns.empty());
  StreamPage* page = first->page;
  // Inside a word near the middle: the line has room for the character, so
  // its breaks stay where they are.
  LONG caret = static_cast<LONG>(text.size() / 2);
  while (text[static_cast<size_t>(caret)] == u' ' || text[static_cast<size_t>(caret)] == u'\r') ++caret;
  long relaid = 0, lines = 0, typed = 0;
  for (auto _ : state) {
    iterator->ReplaceText(caret, 0, u"x");
    stories.spans[0].ccp += 1;
    impl->OnTextInserted(caret, 1, 0);
    const LONG before = impl->columnsRelaid, linesBefore = impl->linesRelaid;
    engine->UpdateLayout(caret, 1);
    relaid += impl->columnsRelaid - before;
    lines += impl->linesRelaid - linesBefore;
    ++typed;
    // Take the character out again so that every keystroke meets the same line.
    iterator->ReplaceText(caret, 1, u"");
    stories.spans[0].ccp -= 1;
    impl->OnTextDeleted(caret, 1, 0);
    engine->UpdateLayout(caret, 1);
  }
  state.counters["columns"] = static_cast<double>(textengine::ColumnCount(page));
  state.counters["relaid_per_key"] = typed ? static_cast<double>(relaid) / static_cast<double>(typed) : 0.0;
  state.counters["lines_per_key"] = typed ? static_cast<double>(lines) / static_cast<double>(typed) : 0.0;
  textengine::CloseStreamPage(page);
  engine->Release();
  iterator->Release();
  host->Release();
}
BENCHMARK(BM_TypeInTheMiddle)->Arg(414000)->Unit(benchmark::kMicrosecond);

}  // namespace
