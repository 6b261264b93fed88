#include <benchmark/benchmark.h>

#include <vector>

#include "office/drawing.h"

namespace {

// A table of range(0) rows and 8 columns in one line style, drawn on a
// 1000 x 1000 image at 15 units a pixel: joins, the brush cache and fills.
void BM_DrawTable(benchmark::State& state) {
  ULONG_PTR token = 0;
  GdiInitialize(0, &token);
  QGpImage* image = nullptr;
  QGpGraphics* g = nullptr;
  QGpCreateBitmapFromScan0(1000, 1000, 0, PixelFormat32bppARGB, nullptr, &image);
  QGpGetImageGraphicsContext(image, &g);
  QGpSetPageUnit(g, UnitPoint);
  QGpSetPageScale(g, 0.05f);
  const int rows = static_cast<int>(state.range(0)), columns = 8;
  const int style = static_cast<int>(state.range(1));
  const GdiBorderLine line{style, 0xFF203040, 30};
  std::vector<GdiBorderLine> verticals(static_cast<size_t>(rows) * (columns + 1), line);
  std::vector<GdiBorderLine> horizontals(static_cast<size_t>(rows + 1) * columns, line);
  std::vector<INT> widths(columns, 1500), heights(rows, 14000 / rows);
  for (auto _ : state)
    benchmark::DoNotOptimize(GdiDrawTableI(g, 150, 150, rows, columns, verticals.data(), horizontals.data(), widths.data(),
                                           heights.data()));
  state.SetItemsProcessed(state.iterations() * (verticals.size() + horizontals.size()));
  QGpDeleteGraphics(g);
  QGpDisposeImage(image);
  GdiTerminate(token);
}
BENCHMARK(BM_DrawTable)->Args({10, 1})->Args({100, 1})->Args({100, 8})->Args({100, 3})->Unit(benchmark::kMicrosecond);

}  // namespace
