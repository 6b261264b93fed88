// Glyph lookup and kerning over a long text, as a layout measures a
// document: every character's glyph, then the kerning of each pair.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "include/graphics/qfreetype.h"

namespace {

struct Text {
  std::u16string latin;
  std::u16string chinese;
  Text() {
    const std::u16string sentence = u"The quick brown fox jumps over the lazy dog. AVATAR Wave To. ";
    const std::u16string chineseSentence = u"这是一个用于测量字形查找和字距调整速度的中文句子。";
    while (latin.size() < 100000) latin += sentence;
    while (chinese.size() < 100000) chinese += chineseSentence;
  }
};

void measure(benchmark::State& state, const char16_t* family, const std::u16string& text) {
  QFT_Library library = nullptr;
  ::setenv("OFFICE_FONTS_DIR", "/nonexistent", 1);
  QFT_CreateLibrary(&library);
  FontFace face{};
  if (QFT_GetFace(family, 0, &face) != 1) {
    state.SkipWithError("family not installed");
    QFT_DestroyLibrary();
    return;
  }
  for (auto _ : state) {
    int64_t width = 0;
    FontGlyph previous{}, glyph{};
    bool havePrevious = false;
    for (char16_t c : text) {
      if (QFT_GetGlyph(&face, c, &glyph) != 1) {
        havePrevious = false;
        continue;
      }
      width += glyph.advanceWidth;
      if (havePrevious) width += QFT_Kerning(&face, &previous, &glyph);
      previous = glyph;
      havePrevious = true;
    }
    benchmark::DoNotOptimize(width);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  QFT_ReleaseFace(&face);
  QFT_DestroyLibrary();
}

const Text& text() {
  static const Text t;
  return t;
}

void BM_LatinGlyphsAndKerning(benchmark::State& state) { measure(state, u"Liberation Serif", text().latin); }
void BM_ChineseGlyphs(benchmark::State& state) { measure(state, u"Noto Serif CJK SC", text().chinese); }

BENCHMARK(BM_LatinGlyphsAndKerning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChineseGlyphs)->Unit(benchmark::kMillisecond);

}  // namespace
