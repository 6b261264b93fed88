// ParaBorderSpanHandler: widens a span whose paragraph properties changed
// backwards, so that the views lay out again what the change affects:
//  - a border change: over the unbroken run of paragraphs before the span
//    that carry the border group of the paragraph just before it (the
//    layout draws such a run as one bordered block);
//  - a page-break-before change: over the one paragraph before the span.
// The span is written only at the very end: any failure leaves it as it was.

#include <atomic>
#include <optional>

#include "writer/core.h"
#include "writer/core/para_border_span_handler.h"
#include "writer/paragraph_borders.h"

namespace {

constexpr DWORD kPapTableMark = 0xE0000006;
constexpr DWORD kPapPageBreakBefore = 0xE0000018;
constexpr LONG kRowEndMark = 2;
constexpr LONG kNoStory = 8;

// Private id through which BindDocument recognises its own handlers.
constexpr IID kIidParaBorderSpanHandler = {
    0x3F0C7A51, 0x1B8E, 0x4D2A, {0x9E, 0x44, 0x6C, 0x17, 0xB2, 0x05, 0xD8, 0x93}};

std::atomic<LONG> g_liveHandlers{0};

AttrValue readValue(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

template <typename T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { reset(); }
  void reset() {
    if (p) p->Release();
    p = nullptr;
  }
  T** put() {
    reset();
    return &p;
  }
};

// The border group of a bag, with absent attributes as zeros; whether any
// of the five was found.
struct Borders {
  writercommon::BorderGroup group{};
  bool found = false;
};
Borders bordersOf(QAttrBag* bag) {
  Borders borders;
  if (const auto group = writercommon::borderGroupOf(bag)) {
    borders.group = *group;
    borders.found = true;
  }
  return borders;
}

class ParaBorderSpanHandler final : public IQParaChangeHandler {
 public:
  ParaBorderSpanHandler() { ++g_liveHandlers; }
  ~ParaBorderSpanHandler() { --g_liveHandlers; }
  ParaBorderSpanHandler(const ParaBorderSpanHandler&) = delete;
  ParaBorderSpanHandler& operator=(const ParaBorderSpanHandler&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQParaChangeHandler || iid == kIidParaBorderSpanHandler) {
      *out = static_cast<IQParaChangeHandler*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Reserved3(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved4(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved8(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9(LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11(LONG, LONG, LONG, LONG, LONG) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE WidenChangedSpan(int* start, int* length, int* extra, QAttrBag* first,
                                             QAttrBag* second) override {
    if (!start || !length || !extra || !first || !second) return S_OK;
    if (static_cast<LONG>(readValue(first, kPapTableMark)) == kRowEndMark) return S_OK;
    const Borders f = bordersOf(first);
    const Borders s = bordersOf(second);
    if ((f.found || s.found) && !(f.group == s.group)) {
      widenOverBorders(start, length, f.group, s.group);
      return S_OK;
    }
    if (readValue(first, kPapPageBreakBefore) != readValue(second, kPapPageBreakBefore))
      widenOverPrevious(start, length);
    return S_OK;
  }

  void bind(IQVynDocument* document) { m_document = document; }

 private:
  // A paragraph cursor confined to the story that holds position.
  HRESULT makeParagraphCursor(LONG position, IQTextReader** cursor) {
    if (!m_document) return E_UNEXPECTED;
    Ref<IQVynSubDocuments> stories;
    HRESULT hr = m_document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(stories.put()));
    if (FAILED(hr)) return hr;
    if (!stories.p) return E_NOINTERFACE;
    LONG index = kNoStory;
    hr = stories.p->FindSubDoc(position, &index);
    if (FAILED(hr)) return hr;
    TxSpan story = {0, 0};
    hr = stories.p->GetSubDocInfo(index, &story);
    if (FAILED(hr)) return hr;
    Ref<IQTextStream> stream;
    hr = m_document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(stream.put()));
    if (FAILED(hr)) return hr;
    if (!stream.p) return E_NOINTERFACE;
    hr = stream.p->CreateReader(&story, cursor);
    if (SUCCEEDED(hr) && !*cursor) hr = E_FAIL;
    return hr;
  }

  // Moves *start back to the start of the cursor's current paragraph.
  static bool moveStartTo(IQTextReader* cursor, int* start, int* length) {
    TxSpan paragraph = {0, 0};
    if (FAILED(cursor->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, TRUE))) return false;
    *length += *start - paragraph.gcp;
    *start = paragraph.gcp;
    return true;
  }

  void widenOverBorders(int* start, int* length, const writercommon::BorderGroup& f,
                        const writercommon::BorderGroup& s) {
    Ref<IQTextReader> cursor;
    if (FAILED(makeParagraphCursor(*start, cursor.put()))) return;
    if (FAILED(cursor.p->Seek(*start))) return;
    if (cursor.p->Prev(TX_READ_PARAGRAPH) != S_OK) return;  // the story's first paragraph
    Ref<QAttrBag> bag;
    if (FAILED(cursor.p->GetProps(bag.put(), TX_READ_PARAGRAPH, TRUE))) return;
    const Borders previous = bordersOf(bag.p);
    if (!previous.found) return;
    const writercommon::BorderGroup& g = previous.group;
    if (!(g == f) && !(g == s)) return;
    if (cursor.p->Prev(TX_READ_PARAGRAPH) == S_OK) {
      for (;;) {
        if (FAILED(cursor.p->GetProps(bag.put(), TX_READ_PARAGRAPH, TRUE))) return;
        const Borders h = bordersOf(bag.p);
        if (!h.found || !(h.group == g)) {
          cursor.p->Next(TX_READ_PARAGRAPH);
          break;
        }
        if (cursor.p->Prev(TX_READ_PARAGRAPH) != S_OK) break;  // the run reaches the story's start
      }
    }
    moveStartTo(cursor.p, start, length);
  }

  void widenOverPrevious(int* start, int* length) {
    Ref<IQTextReader> cursor;
    if (FAILED(makeParagraphCursor(*start, cursor.put()))) return;
    if (FAILED(cursor.p->Seek(*start))) return;
    if (cursor.p->Prev(TX_READ_PARAGRAPH) == S_OK) moveStartTo(cursor.p, start, length);
  }

  std::atomic<ULONG> m_references{1};
  IQVynDocument* m_document = nullptr;
};

}  // namespace

namespace vyncore {
LONG liveParaBorderSpanHandlers() { return g_liveHandlers.load(); }
}  // namespace vyncore

IQParaChangeHandler* CreateParaBorderSpanHandler() {
  try {
    return new ParaBorderSpanHandler();
  } catch (...) {
    return nullptr;
  }
}

HRESULT BindDocument(IQParaChangeHandler* handler, IQVynDocument* document) {
  if (!handler) return E_INVALIDARG;
  IQParaChangeHandler* own = nullptr;
  if (FAILED(handler->QueryInterface(kIidParaBorderSpanHandler, reinterpret_cast<void**>(&own))) || !own)
    return E_INVALIDARG;
  static_cast<ParaBorderSpanHandler*>(own)->bind(document);
  own->Release();
  return S_OK;
}
