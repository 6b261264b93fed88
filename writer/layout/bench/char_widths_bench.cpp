// Widths of 10,000-character Latin and Chinese runs through the calculators
// over real faces. The Latin run must be served from the width tables after
// the first pass: the counters show the font engine's glyph look-ups and
// kerning look-ups per iteration after that pass (0 glyph calls expected).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "writer/layout/char_size_calcer.h"
#include "writer/layout/layout_attributes.h"

namespace {

using namespace vynlayout;

long g_glyphCalls = 0;
LONG countingGetGlyph(FontFace* face, DWORD code, FontGlyph* glyph) {
  ++g_glyphCalls;
  return QFT_GetGlyph(face, code, glyph);
}
long g_kerningCalls = 0;
LONG countingKerning(FontFace* face, const FontGlyph* left, const FontGlyph* right) {
  ++g_kerningCalls;
  return QFT_Kerning(face, left, right);
}
const GlyphEngine kCountingEngine = {countingGetGlyph, countingKerning, QFT_Is_CJKFont};

AttrDef g_defs[64];
const AttrDefTable* table() {
  for (DWORD n = 0; n < 64; ++n) g_defs[n] = {n == 0 ? kAttrBaseId : 0xE0000000 | n, 0};
  static const AttrDefTable t = {64, g_defs};
  return &t;
}

void measure(benchmark::State& state, const std::u16string& pattern, const char16_t* face, CalcerKind kind,
             LONG kerningThreshold) {
  ULONG_PTR token = 0;
  QGpStartup(0, &token);
  IQFontTable* fonts = nullptr;
  _qmx_CreateFontTable(&fonts);
  FontDescription description = {};
  std::u16string name = face;
  std::copy(name.begin(), name.end(), description.name);
  LONG index = -1;
  fonts->FindFont(&description, &index);
  QAttrBag* bag = nullptr;
  AttrBagCreate(table(), &bag);
  AttrBagSet(bag, kChpFontAscii, static_cast<AttrValue>(index));
  AttrBagSet(bag, kChpFontEastAsian, static_cast<AttrValue>(index));
  AttrBagSet(bag, kChpSize, 210);
  AttrBagSet(bag, kChpKerning, static_cast<AttrValue>(kerningThreshold));
  IQCharSizeCalcer* calcer = nullptr;
  createCharSizeCalcer(kind, fonts, kCountingEngine, &calcer);

  std::u16string text;
  while (text.size() < 10000) text += pattern;
  text.resize(10000);
  std::vector<int> widths(text.size());
  calcer->GetCharWidths(bag, text.data(), static_cast<int>(text.size()), widths.data());  // first pass
  g_glyphCalls = 0;
  g_kerningCalls = 0;
  for (auto _ : state) {
    calcer->GetCharWidths(bag, text.data(), static_cast<int>(text.size()), widths.data());
    benchmark::DoNotOptimize(widths.data());
  }
  state.counters["glyph calls"] = benchmark::Counter(static_cast<double>(g_glyphCalls), benchmark::Counter::kAvgIterations);
  state.counters["kerning calls"] =
      benchmark::Counter(static_cast<double>(g_kerningCalls), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  calcer->Release();
  bag->Release();
  fonts->Release();
  QGpShutdown(token);
}

constexpr char16_t kLatin[] = u"The quick brown fox jumps over the lazy dog. ";
void BM_LatinRun(benchmark::State& state) { measure(state, kLatin, u"DejaVu Sans", CalcerKind::Western, 0); }
// Kerned: pairs whose first character has no kerning row answer 0 and are
// asked again each time.
void BM_LatinRunKerned(benchmark::State& state) { measure(state, kLatin, u"DejaVu Sans", CalcerKind::Western, 1); }
void BM_ChineseRun(benchmark::State& state) {
  measure(state, u"\u4E2D\u6587\u6392\u7248\uFF0C\u6807\u70B9\u3002\u300C\u5F15\u53F7\u300D",
          u"Noto Sans CJK SC", CalcerKind::EastAsian, 0);
}
BENCHMARK(BM_LatinRun);
BENCHMARK(BM_LatinRunKerned);
BENCHMARK(BM_ChineseRun);

}  // namespace


