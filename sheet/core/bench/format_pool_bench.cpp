#include <benchmark/benchmark.h>

#include "sheet/core/book_tables.h"

namespace nyxcore {
namespace {

// Tables over a data layer of their own, filled with a description per cell
// look: the way a large workbook reaches the pools.
struct BenchTables {
  BenchTables() {
    _qmx_CreateDataLayer(&layer);
    tables = CreateBookTables(layer);
    CellFormat d;
    BuildFormat(0, 0, d, base, &tables->numberFormats, &tables->fonts);
  }
  ~BenchTables() {
    DestroyBookTables(tables);
    layer->Release();
  }
  IQDataLayer* layer = nullptr;
  BookTables* tables = nullptr;
  CellFormat base;
};

CellFormat distinct(const CellFormat& base, std::size_t i) {
  CellFormat f = base;
  f.rotation = static_cast<BYTE>(i % 181);
  f.borderStyle[0] = static_cast<BYTE>(i / 181);
  f.attributeMask = kAttrRotation | 0x8000 | 0x10000;
  return f;
}

// Fills the format pool to its 4,000 records, then looks every one up again.
void BM_InternFullFormatPool(benchmark::State& state) {
  for (auto _ : state) {
    BenchTables b;
    for (std::size_t i = 0; i < kFormatPoolCapacity; ++i) benchmark::DoNotOptimize(b.tables->formats.InternFormat(distinct(b.base, i)));
    for (std::size_t i = 0; i < kFormatPoolCapacity; ++i) benchmark::DoNotOptimize(b.tables->formats.InternFormat(distinct(b.base, i)));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kFormatPoolCapacity));
}
BENCHMARK(BM_InternFullFormatPool);

// Applies a bold and fill description over every pooled record (font pool and
// format pool lookups per merge).
void BM_ApplyDescriptionOverPool(benchmark::State& state) {
  BenchTables b;
  std::vector<CellFormat*> records;
  for (std::size_t i = 0; i < 1500; ++i) records.push_back(b.tables->formats.InternFormat(distinct(b.base, i)));
  FontFormat bold;
  bold.style = 1;
  CellFormat d;
  d.font = &bold;
  d.fontMask = kFontBold;
  d.pattern = 1;
  d.patternColour = 10;
  d.attributeMask = kAttrPattern | kAttrPatternColour;
  for (auto _ : state)
    for (CellFormat* r : records) benchmark::DoNotOptimize(ApplyFormatDescription(*r, d, *b.tables, 0));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records.size()));
}
BENCHMARK(BM_ApplyDescriptionOverPool);

// Interns 1,000 distinct fonts and finds them again.
void BM_FontPool(benchmark::State& state) {
  for (auto _ : state) {
    BenchTables b;
    FontFormat f = defaultFont();
    for (WORD h = 1; h <= 999; ++h) {
      f.height = h;
      benchmark::DoNotOptimize(b.tables->fonts.InternFont(f));
    }
    for (WORD h = 1; h <= 999; ++h) {
      f.height = h;
      benchmark::DoNotOptimize(b.tables->fonts.InternFont(f));
    }
  }
}
BENCHMARK(BM_FontPool);

// Style and number-format lookups by name in tables of 10,000 entries.
void BM_StyleLookup(benchmark::State& state) {
  BenchTables b;
  FontFormat font = defaultFont();
  CellFormat d = b.base;
  d.font = &font;
  b.tables->styles.SetStyle(u"Normal", kAttrAll & ~kAttrNumberFormat, kFontAll, &d);
  std::vector<std::u16string> names;
  for (int i = 0; i < 10000; ++i) {
    names.push_back(u"Style " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                    std::u16string(1, static_cast<char16_t>(0x4E00 + i)));
    b.tables->styles.add(names.back(), StyleRecord{});
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.tables->styles.find(names[i++ % names.size()].c_str()));
}
BENCHMARK(BM_StyleLookup);

void BM_NumberFormatRegisterKnown(benchmark::State& state) {
  BenchTables b;
  const char16_t* texts[] = {u"0", u"0.00", u"#,##0", u"#,##0.00", u"0%", u"0.00%", u"yyyy-mm-dd"};
  for (const char16_t* t : texts) b.tables->numberFormats.Register(t);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(b.tables->numberFormats.Register(texts[i++ % 7]));
}
BENCHMARK(BM_NumberFormatRegisterKnown);

}  // namespace
}  // namespace nyxcore
