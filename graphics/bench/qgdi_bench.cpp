// Per-call cost of filling and drawing through the layer (handle unwrapping
// and palette resolution) against the drawing interface called directly.

#include <benchmark/benchmark.h>

#include "graphics/handle.h"

namespace {

struct Engine {
  ULONG_PTR token = 0;
  Engine() { QGpStartup(0, &token); }
  ~Engine() { QGpShutdown(token); }
};

struct Canvas {
  Engine engine;
  QGpImage* bitmap = nullptr;
  QGpGraphics* graphics = nullptr;
  Canvas() {
    QGpCreateBitmapFromScan0(512, 512, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
    QGpGetImageGraphicsContext(bitmap, &graphics);
  }
  ~Canvas() {
    QGpDeleteGraphics(graphics);
    QGpDisposeImage(bitmap);
  }
};

template <class T>
T* native(QGpObject* h) {
  return qgdi::nativeOf<T>(h);
}

void BM_FillRectangleDirect(benchmark::State& state) {
  Canvas c;
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF336699, &brush);
  GpGraphics* g = native<GpGraphics>(c.graphics);
  for (auto _ : state) benchmark::DoNotOptimize(GdipFillRectangleI(g, brush, 10, 10, 20, 20));
  GdipDeleteBrush(brush);
}
BENCHMARK(BM_FillRectangleDirect);

void BM_FillRectangleLayer(benchmark::State& state) {
  Canvas c;
  QGpBrush* brush = nullptr;
  QGpCreateSolidFill(0xFF336699, &brush);
  for (auto _ : state) benchmark::DoNotOptimize(QGpFillRectangleI(c.graphics, brush, 10, 10, 20, 20));
  QGpDeleteBrush(brush);
}
BENCHMARK(BM_FillRectangleLayer);

void BM_FillRectanglePaletteColour(benchmark::State& state) {
  Canvas c;
  ARGB palette[32];
  for (int i = 0; i < 32; ++i) palette[i] = 0xFF000000u | static_cast<ARGB>(i * 0x050505);
  QGpSetGlobalPaletteMap(palette, 32);
  QGpBrush* brush = nullptr;
  QGpCreateSolidFill(0xFF336699, &brush);
  for (auto _ : state) {
    QGpSetSolidFillColor(brush, 0x00000007);  // a reference again every time
    benchmark::DoNotOptimize(QGpFillRectangleI(c.graphics, brush, 10, 10, 20, 20));
  }
  QGpDeleteBrush(brush);
  QGpSetGlobalPaletteMap(nullptr, 0);
}
BENCHMARK(BM_FillRectanglePaletteColour);

void BM_DrawLineDirect(benchmark::State& state) {
  Canvas c;
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 1.5f, UnitWorld, &pen);
  GpGraphics* g = native<GpGraphics>(c.graphics);
  for (auto _ : state) benchmark::DoNotOptimize(GdipDrawLine(g, pen, 0, 0, 300, 200));
  GdipDeletePen(pen);
}
BENCHMARK(BM_DrawLineDirect);

void BM_DrawLineLayer(benchmark::State& state) {
  Canvas c;
  QGpPen* pen = nullptr;
  QGpCreatePen1(0xFF000000, 1.5f, UnitWorld, &pen);
  for (auto _ : state) benchmark::DoNotOptimize(QGpDrawLine(c.graphics, pen, 0, 0, 300, 200));
  QGpDeletePen(pen);
}
BENCHMARK(BM_DrawLineLayer);

void BM_CreateDeleteMatrix(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    QGpMatrix* m = nullptr;
    QGpCreateMatrix(&m);
    benchmark::DoNotOptimize(QGpDeleteMatrix(m));
  }
}
BENCHMARK(BM_CreateDeleteMatrix);

}  // namespace
