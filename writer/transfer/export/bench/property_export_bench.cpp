// The cost of turning run and paragraph property sets into pooled attribute
// lists, element after element, as the body walk does; and of writing a long
// text through the plain-text writer.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/storage/storage.h"
#include "writer/transfer/export/property_export.h"
#include "writer/transfer/export/text_writer.h"

namespace {

struct PlainBag {
  explicit PlainBag(DWORD count) : defs(count) {
    for (DWORD i = 0; i < count; ++i) defs[i] = {0x90000000u | i, 0};
    table = {count, defs.data()};
    AttrBagCreate(&table, &bag);
  }
  ~PlainBag() { bag->Release(); }
  std::vector<AttrDef> defs;
  AttrDefTable table{};
  QAttrBag* bag = nullptr;
};

void BM_CollectCharacterAndParagraph(benchmark::State& state) {
  PlainBag run(51), paragraph(56);
  for (DWORD index : {8u, 9u, 11u, 12u, 13u, 15u, 16u, 22u, 49u}) AttrBagSet(run.bag, 0x90000000u | index, 40);
  for (DWORD index : {8u, 9u, 10u, 12u, 21u, 22u}) AttrBagSet(paragraph.bag, 0x90000000u | index, 2);
  ExportNumbering numbering;
  numbering.fonts = {{40, 0}};
  AttrListPool pool;
  for (auto _ : state) {
    ExportAttrList* p = CollectParagraphAttributes(&pool, &numbering, paragraph.bag, nullptr);
    ExportAttrList* s = CollectCharacterAttributes(&pool, &numbering, run.bag, nullptr);
    benchmark::DoNotOptimize(p->GetCount() + s->GetCount());
    pool.reset();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CollectCharacterAndParagraph);

void BM_TextWriterParagraphs(benchmark::State& state) {
  const auto paragraphs = state.range(0);
  for (auto _ : state) {
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    IQAcceptor* writer = nullptr;
    _TxCreateTextWriter(&writer, 1);
    IQFilter* filter = nullptr;
    writer->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&filter));
    QFilterMedium medium{QMEDIUM_STREAM, stream};
    filter->Open(&medium);
    filter->Release();
    writer->BeginDocument(0);
    writer->BeginElement(QELEMENT_DOCUMENT);
    writer->BeginElement(0x0101000B);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"A paragraph of ordinary length, as a document holds many of.\r");
    for (int64_t i = 0; i < paragraphs; ++i) {
      writer->BeginElement(0x02000009);
      writer->BeginElement(0x0200000E);
      writer->AddValue(&text);
      writer->EndElement(0x0200000E);
      writer->EndElement(0x02000009);
    }
    VariantClear(&text);
    writer->EndElement(0x0101000B);
    writer->EndElement(QELEMENT_DOCUMENT);
    writer->EndDocument(0);
    writer->Release();
    stream->Release();
  }
  state.SetItemsProcessed(state.iterations() * paragraphs);
}
BENCHMARK(BM_TextWriterParagraphs)->Arg(10000);

}  // namespace
