// Speed of the section lookups: the layout and the ranges ask for the section
// of a position and for section spans all the time, so a lookup in a document
// of many sections must stay logarithmic once the cache is built.

#include <benchmark/benchmark.h>

#include "office/style_sheet.h"
#include "writer/core.h"

namespace {

// A document with the parts the section list takes; its stream's edits move
// the range classes.
class BenchDocument final : public IQVynDocument, public IQTextEditListener {
 public:
  BenchDocument() {
    _qmx_CreateDataLayer(&m_layer);
    _TxCreateTextStream(m_layer, static_cast<IQTextEditListener*>(this), &m_stream);
    _TxCreateRangeClassMgr(m_layer, &m_classes, &m_classListener);
    _TxCreateSubdocMgr(this, &m_stories);
    for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
      TxSpan span{};
      m_stories->EnsureSubDoc(i, &span);
    }
    _qmx_CreateStyleSheet(m_layer, &m_sheet);
    CreateDocumentSections(this, &sections);
  }
  ~BenchDocument() {
    sections->Release();
    m_stories->Release();
    m_sheet->Release();
    m_classListener->Release();
    m_classes->Release();
    m_stream->Release();
    m_layer->CommitStep(QMX_COMMIT_FORGET);
    m_layer->Release();
  }
  // count paragraphs of ten letters, each closed by a section break.
  void fill(LONG count) {
    const std::u16string text(10, u'x');
    for (LONG i = 0; i < count; ++i) {
      GCP at = i * 11;
      m_stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(text.data()), 10, nullptr);
      sections->InsertSectionBreak(at + 10, nullptr, nullptr, nullptr, nullptr);
    }
    m_layer->CommitStep(QMX_COMMIT_FORGET);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    IUnknown* found = nullptr;
    if (iid == IID_IQTextStream) found = m_stream;
    if (iid == IID_IQRangeClassMgr) found = m_classes;
    if (iid == IID_IQDataLayer) found = m_layer;
    if (iid == IID_IQVynSubDocuments) found = m_stories;
    if (iid == IID_IQDocStyleSheet) found = m_sheet;
    if (iid == IID_IQVynTextEditSink) found = &m_dispatcher;
    *service = found;
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override {
    *tool = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override {
    return m_classListener->OnTextInserted(g, c, f);
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override {
    return m_classListener->OnTextDeleted(g, c, f);
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

  IQVynSections* sections = nullptr;

 private:
  class QuietDispatcher final : public IQVynTextEditSink {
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
    HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  };

  IQDataLayer* m_layer = nullptr;
  IQTextStream* m_stream = nullptr;
  IQRangeClassMgr* m_classes = nullptr;
  IQTextEditListener* m_classListener = nullptr;
  IQVynSubDocuments* m_stories = nullptr;
  IQStyleSheet* m_sheet = nullptr;
  QuietDispatcher m_dispatcher;
};

void BM_FindSectionAt(benchmark::State& state) {
  BenchDocument document;
  const auto count = static_cast<LONG>(state.range(0));
  document.fill(count);
  const LONG end = count * 11;
  LONG position = 0;
  for (auto _ : state) {
    LONG index = 0;
    document.sections->FindSectionAt(position, &index);
    benchmark::DoNotOptimize(index);
    position = (position + 7919) % end;
  }
}
BENCHMARK(BM_FindSectionAt)->Arg(10)->Arg(1000)->Arg(10000);

void BM_GetSectionRange(benchmark::State& state) {
  BenchDocument document;
  const auto count = static_cast<LONG>(state.range(0));
  document.fill(count);
  LONG index = 0;
  for (auto _ : state) {
    TxSpan span{};
    document.sections->GetSectionRange(index, &span);
    benchmark::DoNotOptimize(span);
    index = (index + 31) % count;
  }
}
BENCHMARK(BM_GetSectionRange)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
