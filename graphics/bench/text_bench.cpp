// Text measuring per call: through the layer against the drawing interface
// called directly, for a native font and for a vertical ('@') font measured
// with its GDI font; Latin and Chinese lines of 40 characters.

#include <benchmark/benchmark.h>

#include "graphics/handle.h"

namespace {

struct Engine {
  ULONG_PTR token = 0;
  Engine() { QGpStartup(0, &token); }
  ~Engine() { QGpShutdown(token); }
};

struct Measuring {
  Engine engine;
  QGpImage* bitmap = nullptr;
  QGpGraphics* graphics = nullptr;
  QGpFont* font = nullptr;
  explicit Measuring(const char16_t* family) {
    QGpCreateBitmapFromScan0(64, 64, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
    QGpGetImageGraphicsContext(bitmap, &graphics);
    QGpCreateFontFromFamilyName(family, 12, 0, UnitPoint, nullptr, &font);
  }
  ~Measuring() {
    QGpDeleteFont(font);
    QGpDeleteGraphics(graphics);
    QGpDisposeImage(bitmap);
  }
};

const char16_t* lineOf(int64_t kind) {
  return kind == 0 ? u"The quick brown fox jumps over a lazy dog"
                   : u"中文文本的测量速度对排版很重要，每一行都要先量后排，所以这里量四十个汉字的一整行文字";
}

void BM_MeasureStringDirect(benchmark::State& state) {
  Measuring m(u"DejaVu Sans");
  GpStringFormat* format = nullptr;
  GdipStringFormatGetGenericTypographic(&format);
  const GpRectF origin{0, 0, 0, 0};
  GpRectF box{};
  const char16_t* text = lineOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(GdipMeasureString(qgdi::nativeOf<GpGraphics>(m.graphics), text, -1,
                                               qgdi::nativeOf<GpFont>(m.font), &origin, format, &box, nullptr, nullptr));
}
BENCHMARK(BM_MeasureStringDirect)->Arg(0)->Arg(1);

void BM_MeasureStringLayer(benchmark::State& state) {
  Measuring m(u"DejaVu Sans");
  const GpRectF origin{0, 0, 0, 0};
  GpRectF box{};
  const char16_t* text = lineOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(QGpMeasureString(m.graphics, text, -1, m.font, &origin, nullptr, &box, nullptr, nullptr));
}
BENCHMARK(BM_MeasureStringLayer)->Arg(0)->Arg(1);

void BM_MeasureStringVertical(benchmark::State& state) {
  Measuring m(u"@DejaVu Sans");
  const GpRectF origin{0, 0, 0, 0};
  GpRectF box{};
  const char16_t* text = lineOf(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(QGpMeasureString(m.graphics, text, -1, m.font, &origin, nullptr, &box, nullptr, nullptr));
}
BENCHMARK(BM_MeasureStringVertical)->Arg(0)->Arg(1);

void BM_DrawStringVertical(benchmark::State& state) {
  Measuring m(u"@DejaVu Sans");
  QGpBrush* brush = nullptr;
  QGpCreateSolidFill(0x80000000, &brush);
  const GpRectF origin{0, 0, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(QGpDrawString(m.graphics, u"中文Ab", 4, m.font, &origin, nullptr, brush));
  QGpDeleteBrush(brush);
}
BENCHMARK(BM_DrawStringVertical);

}  // namespace
