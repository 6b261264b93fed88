// The cost of turning a span's and a paragraph's attribute lists into bags,
// as the span and paragraph readers do once per element of an imported file.

#include <benchmark/benchmark.h>

#include "writer/transfer/frame/attr_list.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/transfer_tables.h"

namespace {

QPlainAttrList* nested(std::initializer_list<std::pair<DWORD, LONG>> values) {
  QPlainAttrList* list = QPlainAttrList::create();
  for (const auto& [id, value] : values) list->addLong(id, value);
  return list;
}

void BM_TransferSpanAndParagraph(benchmark::State& state) {
  vynimport::ReaderState reader;
  reader.maps.fonts[1] = 3;
  QPlainAttrList* span = QPlainAttrList::create();
  span->addLong(0x0304008C, 1);
  span->addLong(0x03040097, 100);
  QPlainAttrList* font = nested({{0x0304007C, 1}, {0x0304007F, 240}, {0x03040080, 0xFF}});
  span->addList(0x0304007B, font);
  font->Release();
  QPlainAttrList* paragraph = QPlainAttrList::create();
  paragraph->addLong(0x0303005E, 1);
  QPlainAttrList* spacing = nested({{0x03FF0030, 240}, {0x03FF0031, 120}});
  paragraph->addList(0x03030073, spacing);
  spacing->Release();
  QPlainAttrList* indents = nested({{0x03FF0015, 420}, {0x03FF0019, -210}});
  paragraph->addList(0x03FF001C, indents);
  indents->Release();
  for (auto _ : state) {
    QAttrBag* chars = vynimport::newBag(vynimport::charSet());
    QAttrBag* para = vynimport::newBag(vynimport::paraSet());
    vynimport::TransferCharacter(span, &chars, &reader);
    vynimport::TransferParagraph(paragraph, &para, &reader);
    benchmark::DoNotOptimize(chars);
    benchmark::DoNotOptimize(para);
    chars->Release();
    para->Release();
  }
  span->Release();
  paragraph->Release();
}
BENCHMARK(BM_TransferSpanAndParagraph);

}  // namespace

BENCHMARK_MAIN();
