// SimpleRenderIterator: renders the text of any read iterator (a list
// number, a note reference, a frame's single line) without handlers,
// filters or list numbers. Tabs, paragraph marks and breaks (9, 13, 15, 14,
// 12) reach the sink as pieces of their own.

#include <vector>

#include "writer/layout.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

constexpr DWORD kChpHidden = 0xE0000017;
constexpr DWORD kViewMarks = 0xE0030005;
constexpr AttrValue kShowHidden = 0x10;

bool isSplitCharacter(WCHAR ch) { return ch == 9 || ch == 13 || ch == 15 || ch == 14 || ch == 12; }

class SimpleRenderIterator final : public LayoutObject<IQRenderIterator, IID_IQRenderIterator> {
 public:
  SimpleRenderIterator(IQReadIterator* source, IQAttributeSet* viewAttributes)
      : m_source(source), m_viewAttributes(viewAttributes) {
    m_source->AddRef();
    m_showHidden = viewAttributes && (viewAttributes->GetValue(kViewMarks) & kShowHidden) != 0;
  }
  ~SimpleRenderIterator() override { m_source->Release(); }

  HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink* sink) override {
    if (m_ended) return 1;
    QAttrBag* paragraphBag = nullptr;
    HRESULT hr = m_source->GetProps(&paragraphBag, TX_READ_PARAGRAPH, FALSE);
    if (paragraphBag) paragraphBag->Release();
    if (FAILED(hr)) return 0;
    TxSpan paragraph = {0, 0};
    if (FAILED(m_source->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, TRUE))) return 0;
    const LONG paragraphEnd = paragraph.gcp + paragraph.ccp;
    for (;;) {
      TxSpan run = {0, 0};
      hr = m_source->GetCurrentSpan(&run, TX_READ_RUN, TRUE);
      if (FAILED(hr)) return 0;
      if (run.gcp >= paragraphEnd) {
        m_ended = hr != S_OK;
        return 0;
      }
      QAttrBag* charBag = nullptr;
      if (FAILED(m_source->GetProps(&charBag, TX_READ_RUN, TRUE))) return 0;
      if (readAttr(charBag, kChpHidden) != 0 && !m_showHidden) {
        if (sink) sink->AddSpan(run.ccp);
      } else {
        deliver(run.ccp, charBag, sink);
      }
      if (charBag) charBag->Release();
      hr = m_source->Next(TX_READ_RUN);
      if (hr != S_OK || m_ended) {
        m_ended = hr != S_OK;
        return 0;
      }
    }
  }

  HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int which) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (which != 1) return S_FALSE;
    QAttrBag* source = nullptr;
    HRESULT hr = m_source->GetProps(&source, TX_READ_PARAGRAPH, FALSE);
    if (!source) return hr;
    QAttrBag* copy = nullptr;
    HRESULT made = AttrBagCreate(source->table, &copy);
    if (SUCCEEDED(made)) made = AttrBagCopyInto(source, copy);
    source->Release();
    if (FAILED(made)) {
      if (copy) copy->Release();
      return made;
    }
    *out = copy;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Seek(int position) override {
    HRESULT hr = m_source->Seek(position);
    m_ended = hr != S_OK;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetRange(int range[2]) override {
    if (!range) return E_POINTER;
    TxSpan span = {0, 0};
    HRESULT hr = m_source->GetRange(&span);
    range[0] = span.gcp;
    range[1] = span.ccp;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateSubIterator(int, int, int, IQRenderIterator** out) override {
    return createObject<SimpleRenderIterator>(out, m_source, m_viewAttributes);
  }
  HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reset(int, int, int) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE PlaceListNumber(void*, QAttrBag*) override { return S_FALSE; }

 private:
  // The run's text in pieces: stretches between split characters, and each
  // split character alone.
  void deliver(LONG count, QAttrBag* charBag, IQContentSink* sink) {
    const size_t needed = static_cast<size_t>(count > 0 ? count : 0) + 1;
    if (m_buffer.size() < needed) m_buffer.resize(needed);
    LONG got = 0;
    if (FAILED(m_source->ReadText(m_buffer.data(), count, &got)) || !sink) return;
    LONG from = 0;
    for (LONG n = 0; n < got; ++n) {
      if (!isSplitCharacter(m_buffer[static_cast<size_t>(n)])) continue;
      if (n > from) sink->AddText(m_buffer.data() + from, n - from, charBag);
      sink->AddText(m_buffer.data() + n, 1, charBag);
      from = n + 1;
    }
    if (got > from) sink->AddText(m_buffer.data() + from, got - from, charBag);
  }

  IQReadIterator* m_source;
  IQAttributeSet* m_viewAttributes;
  bool m_showHidden = false;
  bool m_ended = false;
  std::vector<WCHAR> m_buffer;
};

}  // namespace
}  // namespace vynlayout

HRESULT _TxCreateSimpleRenderIterator(IQReadIterator* source, IQAttributeSet* viewAttributes,
                                      IQRenderIterator** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!source) return E_INVALIDARG;
  return vynlayout::createObject<vynlayout::SimpleRenderIterator>(out, source, viewAttributes);
}
