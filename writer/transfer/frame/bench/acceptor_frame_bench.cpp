// The cost of relaying a document through the acceptor frame: paragraphs
// with spans, each with a small attribute list and one text value, as an
// import sends them.

#include <benchmark/benchmark.h>

#include "writer/transfer/frame/acceptor_frame.h"

namespace {

// A static handler that takes every child itself and does nothing.
class SinkHandler final : public IQElementHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOTIMPL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList* list) override {
    m_seen += list->GetCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override {
    ++m_seen;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE End(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetChild(DWORD, IQElementHandler** child) override {
    *child = this;
    return S_OK;
  }
  size_t m_seen = 0;
};

class SinkAcceptor final : public QAcceptorFrame {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
  using QAcceptorFrame::setRoot;
};

void BM_RelayParagraphs(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  SinkHandler handler;
  SinkAcceptor acceptor;
  acceptor.setRoot(0x01000000, &handler);
  QPlainAttrList* list = QPlainAttrList::create();
  for (DWORD id = 0x03040001; id < 0x03040006; ++id) list->addLong(id, 1);
  VARIANT text = platform::makeBstr(u"The quick brown fox");
  for (auto _ : state) {
    acceptor.BeginElement(0x01000000);
    for (int p = 0; p < paragraphs; ++p) {
      acceptor.BeginElement(0x02000009);
      acceptor.SetAttributes(list);
      for (int s = 0; s < 4; ++s) {
        acceptor.BeginElement(0x0200000E);
        acceptor.SetAttributes(list);
        acceptor.AddValue(&text);
        acceptor.EndElement(0x0200000E);
      }
      acceptor.EndElement(0x02000009);
    }
    acceptor.EndElement(0x01000000);
  }
  benchmark::DoNotOptimize(handler.m_seen);
  state.SetItemsProcessed(state.iterations() * paragraphs * 5);
  VariantClear(&text);
  list->Release();
}
BENCHMARK(BM_RelayParagraphs)->Arg(1000)->Arg(100000);

}  // namespace
