// FetchParagraph over a 1,000-paragraph document of the text store, three
// runs a paragraph. The counter "news" is the number of operator new calls
// per pass after the first: the run buffer only grows, so the iterator makes
// none once it holds the longest run.

// The counting operator new below is paired with free(); the compiler's
// pairing check cannot see that both sides are replaced here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "office/data_layer.h"
#include "writer/layout.h"

namespace {
std::atomic<long> g_news{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_news;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class CountingSink final : public IQContentSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, LONG count, QAttrBag*) override {
    characters += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddSpan(LONG count) override {
    characters += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag*, IUnknown*, const LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag*, IUnknown*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddNestedContent(LONG, LONG, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFormatter(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PushStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PopStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  long characters = 0;
};

class QuietSink final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
};

// A handler table with no handlers.
template <typename Table>
class EmptyTable final : public Table {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetHandler(LONG, IQLayoutHandler*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetHandler(LONG, IQLayoutHandler** out) override {
    *out = nullptr;
    return E_FAIL;
  }
};

void BM_FetchParagraphs(benchmark::State& state) {
  QuietSink quiet;
  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  if (_qmx_CreateDataLayer(&layer) != S_OK || _TxCreateTextStream(layer, &quiet, &stream) != S_OK) {
    state.SkipWithError("no stream");
    return;
  }
  QAttrBag* plain = nullptr;
  QAttrBag* bold = nullptr;
  AttrBagCreate(_TxCharPropTable(), &plain);
  AttrBagCreate(_TxCharPropTable(), &bold);
  AttrBagSet(bold, 0xE000000D, 1);
  const std::u16string words = u"The quick brown fox jumps over the lazy dog. ";
  const auto* text = reinterpret_cast<const WCHAR*>(words.data());
  const LONG n = static_cast<LONG>(words.size());
  for (int p = 0; p < 1000; ++p) {
    stream->ReplaceText(stream->GetLength(), 0, text, n, plain);
    stream->ReplaceText(stream->GetLength(), 0, text, n / 2, bold);
    stream->ReplaceText(stream->GetLength(), 0, text, n, plain);
    stream->InsertParagraphEnd(stream->GetLength(), 13, nullptr, nullptr, FALSE);
  }
  EmptyTable<IQLayoutSlotTable> chars;
  EmptyTable<IQLayoutSlotTable2> paras;
  IQRenderIterator* iterator = nullptr;
  _TxCreateRenderIterator(stream, nullptr, 0, stream->GetLength(), 0, nullptr, &chars, &paras, nullptr, &iterator);
  CountingSink sink;
  auto pass = [&] {
    iterator->Seek(0);
    int paragraphs = 0;
    while (iterator->FetchParagraph(&sink) == 0) ++paragraphs;
    return paragraphs;
  };
  pass();  // the buffer grows to the longest run
  long news = 0;
  int paragraphs = 0;
  for (auto _ : state) {
    const long before = g_news.load();
    paragraphs = pass();
    news += g_news.load() - before;
  }
  state.counters["paragraphs"] = paragraphs;
  state.counters["news"] = benchmark::Counter(static_cast<double>(news), benchmark::Counter::kAvgIterations);
  iterator->Release();
  plain->Release();
  bold->Release();
  stream->Release();
  layer->Release();
}
BENCHMARK(BM_FetchParagraphs)->Unit(benchmark::kMillisecond);

}  // namespace
