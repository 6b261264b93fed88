// Typing, random edits and run reads in a long document.

#include <random>

#include <benchmark/benchmark.h>

#include "text/store/text_stream.h"

namespace txstore {
namespace {

class NullSink final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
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

struct Document {
  NullSink sink;
  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  QAttrBag* bags[2] = {};
  Document() {
    _qmx_CreateDataLayer(&layer);
    layer->SetOption(QMX_OPTION_UNDO_LIMIT, 0);
    _TxCreateTextStream(layer, &sink, &stream);
    bags[0] = newCharBag();
    bags[1] = newCharBag();
    AttrBagSet(bags[1], TX_CHP_BOLD, 1);
  }
  ~Document() {
    bags[0]->Release();
    bags[1]->Release();
    stream->Release();
    layer->Release();
  }
  // A million characters in runs of 10 to 40 with alternating bags.
  void fill(LONG total) {
    std::mt19937 random(7);
    std::u16string chunk(40, u'a');
    int k = 0;
    for (LONG done = 0; done < total; ++k) {
      LONG n = std::min<LONG>(total - done, 10 + static_cast<LONG>(random() % 31));
      stream->ReplaceText(done, 0, chunk.data(), n, bags[k & 1]);
      done += n;
    }
  }
};

void BM_TypeAtEnd(benchmark::State& state) {
  for (auto _ : state) {
    Document doc;
    for (LONG i = 0; i < 100000; ++i) doc.stream->ReplaceText(i, 0, u"x", 1, doc.bags[0]);
    if (streamOf(doc.stream)->pieces().size() != 3) state.SkipWithError("typing added pieces");
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_TypeAtEnd)->Unit(benchmark::kMillisecond);

void BM_RandomInsertDelete(benchmark::State& state) {
  Document doc;
  doc.fill(1000000);
  std::mt19937 random(11);
  for (auto _ : state) {
    LONG length = doc.stream->GetLength();
    GCP at = static_cast<GCP>(random() % static_cast<unsigned>(length - 10));
    if (random() & 1) {
      doc.stream->ReplaceText(at, 0, u"hello", 5, doc.bags[random() & 1]);
    } else {
      TxSpan span{at, 5};
      doc.stream->DeleteSpans(&span, 1);
    }
  }
  state.counters["pieces"] = streamOf(doc.stream)->pieces().size();
}
BENCHMARK(BM_RandomInsertDelete);

void BM_ReadRuns(benchmark::State& state) {
  Document doc;
  doc.fill(1000000);
  TextStream& ts = *streamOf(doc.stream);
  for (auto _ : state) {
    LONG count = 0;
    for (RunEnd r = ts.endAtOrAfter(ts.chpTable(), 0); r.gcp >= 0; r = ts.endAtOrAfter(ts.chpTable(), r.gcp + 1))
      ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_ReadRuns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace txstore
