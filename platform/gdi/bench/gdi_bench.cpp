#include <benchmark/benchmark.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

namespace {

struct Canvas {
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  Canvas() {
    GdipCreateBitmapFromScan0(512, 512, 0, PixelFormat32bppPARGB, nullptr, &bitmap);
    GdipGetImageGraphicsContext(bitmap, &graphics);
  }
  ~Canvas() {
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);
  }
};

void BM_FillRectangle(benchmark::State& state) {
  Canvas c;
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF336699, &brush);
  for (auto _ : state) benchmark::DoNotOptimize(GdipFillRectangleI(c.graphics, brush, 10, 10, 20, 20));
  GdipDeleteBrush(brush);
}
BENCHMARK(BM_FillRectangle);

void BM_DrawLineAntialiased(benchmark::State& state) {
  Canvas c;
  GdipSetSmoothingMode(c.graphics, SmoothingModeAntiAlias);
  GpPen* pen = nullptr;
  GdipCreatePen1(0xFF000000, 1.5f, UnitWorld, &pen);
  for (auto _ : state) benchmark::DoNotOptimize(GdipDrawLine(c.graphics, pen, 0, 0, 300, 200));
  GdipDeletePen(pen);
}
BENCHMARK(BM_DrawLineAntialiased);

void BM_HandleLookup(benchmark::State& state) {
  // Many live handles; a lookup stays an index and a compare.
  std::vector<HPEN> pens;
  for (int i = 0; i < 100000; ++i) pens.push_back(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(i)));
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GetObjectType(pens[i++ % pens.size()]));
  for (HPEN p : pens) DeleteObject(p);
}
BENCHMARK(BM_HandleLookup);

void BM_MeasureString(benchmark::State& state) {
  Canvas c;
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 12, FontStyleRegular, UnitPoint, &font);
  GpRectF layout{0, 0, 300, 0}, box;
  for (auto _ : state)
    benchmark::DoNotOptimize(GdipMeasureString(c.graphics, u"The quick brown fox jumps over the lazy dog", -1, font, &layout,
                                               nullptr, &box, nullptr, nullptr));
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}
BENCHMARK(BM_MeasureString);

void BM_DrawString(benchmark::State& state) {
  Canvas c;
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 12, FontStyleRegular, UnitPoint, &font);
  GpSolidFill* brush = nullptr;
  GdipCreateSolidFill(0xFF000000, &brush);
  GpRectF layout{0, 0, 300, 0};
  for (auto _ : state)
    benchmark::DoNotOptimize(GdipDrawString(c.graphics, u"The quick brown fox \u4e2d\u6587", -1, font, &layout, nullptr, brush));
  GdipDeleteBrush(brush);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}
BENCHMARK(BM_DrawString);

}  // namespace
