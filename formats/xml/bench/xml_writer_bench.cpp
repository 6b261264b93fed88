// Writes documents of many small elements with attributes to a memory
// stream: the writer's bytes per second and its allocations per element.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "formats/xml/tests/test_vocabulary.h"
#include "formats/xml/xml_writer.h"
#include "platform/com/bstr.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

using namespace xmltest;

void WriteElements(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  QPlainAttrList* attributes = QPlainAttrList::create();
  attributes->addLong(kStyle, 7);
  attributes->addString(kName, u"paragraph <name> & more");
  attributes->addLong(kIndent, 720);
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"Some text of a paragraph\twith a tab.");
  size_t bytes = 0;
  long allocations = 0;
  for (auto _ : state) {
    IQAcceptor* writer = nullptr;
    QXmlOutWriter::create(TestRoot(), &writer);
    RecordingStream* stream = RecordingStream::create();
    stream->bytes.reserve(size_t(elements) * 200);
    IQOutputStream* output = nullptr;
    writer->QueryInterface(IID_IQOutputStream, reinterpret_cast<void**>(&output));
    output->SetStream(stream);
    output->Release();
    const long before = g_allocations.load();
    writer->BeginDocument(0);
    writer->BeginElement(QELEMENT_DOCUMENT);
    for (int i = 0; i < elements; ++i) {
      writer->BeginElement(kPara);
      writer->SetAttributes(attributes);
      writer->BeginElement(kSpan);
      writer->AddValue(&text);
      writer->EndElement(kSpan);
      writer->EndElement(kPara);
    }
    writer->EndElement(QELEMENT_DOCUMENT);
    writer->EndDocument(0);
    allocations += g_allocations.load() - before;
    bytes += stream->bytes.size();
    writer->Release();
    stream->Release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["allocations/element"] =
      static_cast<double>(allocations) / (static_cast<double>(elements) * static_cast<double>(state.iterations()));
  VariantClear(&text);
  attributes->Release();
}
BENCHMARK(WriteElements)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
