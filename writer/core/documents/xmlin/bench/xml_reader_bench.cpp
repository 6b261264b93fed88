// Reading a long document back: paragraphs with properties, spans and text
// runs, pushed into an acceptor that takes everything.

#include <benchmark/benchmark.h>

#include <string>

#include "writer/core/documents/xmlin/xml_reader.h"

namespace {

class Sink final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD) override {
    ++elements;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    attributes += list->GetCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
  size_t elements = 0, attributes = 0;
};

std::string longDocument(int paragraphs) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
      "xmlns:office=\"http://schemas.velmarin.com/schema/2004/office\" "
      "xmlns:text=\"http://schemas.velmarin.com/schema/2004/text\"><office:body>";
  for (int i = 0; i < paragraphs; ++i) {
    text += "<text:p text:style=\"P0\"><text:p-prop><text:keep-next>true</text:keep-next>"
            "<text:align text:type=\"justify\"/></text:p-prop><text:span text:style=\"S1\"><text:span-prop>"
            "<text:bold>true</text:bold><text:font text:font-size=\"10.5\"/></text:span-prop>"
            "<text:text>A line of text in paragraph ";
    text += std::to_string(i);
    text += "</text:text><text:tab/><text:text>and more.</text:text></text:span></text:p>";
  }
  text += "</office:body></office:document>";
  return text;
}

void BM_ReadParagraphs(benchmark::State& state) {
  const std::string text = longDocument(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    IQSource* source = nullptr;
    QXmlInReader::create(DocumentEntry(), &source);
    static_cast<QXmlInReader*>(source)->setText(text);
    Sink sink;
    benchmark::DoNotOptimize(source->Transfer(&sink));
    benchmark::DoNotOptimize(sink.elements);
    source->Release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadParagraphs)->Arg(1000)->Arg(10000);

}  // namespace
