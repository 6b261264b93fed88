// Painting a page of mixed Chinese and Latin text through the core drawer and
// the device context: 45 lines of 40 characters in six runs each.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "office/drawing.h"
#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"
#include "writer/core_drawer.h"
#include "writer/layout/tests/drawer_doubles.h"

namespace {

using vynlayout::test::ListedRun;
using vynlayout::test::ListedRuns;

// Paints the page once per iteration on an A4 image at 96 dpi.
void PaintPages(benchmark::State& state, IQFontTable* fonts) {
  vynlayout::test::TwipsCanvas canvas(794, 1123);
  QGpGraphics* g = canvas.graphics();
  vynlayout::test::OneColumnPage page(ColumnBox{1800, 1440, 8300, 13000, 0, 0, nullptr, nullptr, 0});
  LinePainter* column = page.column();
  QAttrBag* chinese = nullptr;
  AttrBagCreate(vynlayout::test::drawerBagTable(), &chinese);
  AttrBagSet(chinese, 0xE0000009, 1);
  AttrBagSet(chinese, 0xE000000B, 210);
  AttrBagSet(chinese, 0xE000000C, 0xFF000000);
  AttrBagSet(chinese, 0xE0000028, 0x00FFFFFF);
  QAttrBag* latin = nullptr;
  AttrBagCreate(vynlayout::test::drawerBagTable(), &latin);
  AttrBagSet(latin, 0xE000000B, 210);
  AttrBagSet(latin, 0xE000000C, 0xFF000000);
  AttrBagSet(latin, 0xE0000028, 0x00FFFFFF);
  std::vector<ListedRun> runs;
  for (int i = 0; i < 3; ++i) {
    runs.push_back({kRunEastAsian, u"排版引擎绘制文字", chinese});
    runs.push_back({kRunAscii, u"layout text", latin});
  }
  std::vector<LONG> xs{0};
  LONG n = 0;
  for (const ListedRun& r : runs)
    for (char16_t c : r.text) {
      xs.push_back(xs.back() + (c >= 0x3000 ? 210 : 105));
      ++n;
    }
  IQCoreDrawer* drawer = nullptr;
  _TxCreateCoreDrawer(nullptr, nullptr, fonts, &drawer);
  PaintContext context{};
  ColumnPaintRecord record{column, nullptr, &context};
  for (auto _ : state) {
    drawer->BeginColumn(g, 1800, 1440, &record);
    for (LONG line = 0; line < 45; ++line) {
      ListedRuns list(&runs, nullptr);
      LineDrawRecord draw{&list, n, 0, 0, 0, line * 290, 8300, 290, xs.data(), 0, 0, 8300, &context};
      drawer->DrawLine(g, &draw);
    }
    drawer->EndColumn(g);
  }
  state.counters["glyphs"] = benchmark::Counter(static_cast<double>(n) * 45 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
  drawer->Release();
  AttrBagRelease(chinese);
  AttrBagRelease(latin);
}

void BM_PaintMixedPage(benchmark::State& state) {
  ULONG_PTR token = 0;
  GdiInitialize(0, &token);
  IQFontTable* fonts = vynlayout::test::newTwoFaceFontTable();
  if (fonts != nullptr) {
    PaintPages(state, fonts);
    fonts->Release();
  }
  GdiTerminate(token);
}
BENCHMARK(BM_PaintMixedPage)->Unit(benchmark::kMillisecond);

}  // namespace
