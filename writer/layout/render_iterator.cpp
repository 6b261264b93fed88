// RenderIterator: walks a range of a text stream paragraph by paragraph and
// feeds the line engine's sink with runs, special characters (through the
// layout object's special-character handlers) and whole paragraphs of other
// kinds (through its paragraph-kind handlers). It hands out paragraph
// properties after the host's paragraph filters and follows the edits the
// document's change hub reports.
//
// Invariants:
//   1. The cursor, when there is one, reads the stored range as it was when
//      the cursor was made; every edit drops it and the next use makes it
//      again over the shifted range (Reset changes only the cursor).
//   2. The run buffer only grows: no allocation per run once it holds the
//      longest run.
//   3. The listener face is registered with the hub from creation to
//      destruction when a hub was given.

#include <vector>

#include "writer/layout.h"
#include "writer/layout/document_link.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/list_number_placement.h"

namespace vynlayout {
namespace {

constexpr DWORD kChpSpecial = 0xE0000007;
constexpr DWORD kChpHidden = 0xE0000017;
constexpr DWORD kPapStandalone = 0xE0000006;  // lends no properties to neighbours
constexpr DWORD kPapNesting = 0xE0000007;
constexpr DWORD kViewMarks = 0xE0030005;
constexpr AttrValue kShowHidden = 0x10;
constexpr DWORD kListenMask = 7;  // deletions, insertions, changes


// A bag over the same table with every value of bag and of its based-on
// chain (nearest first), and no based-on object.
HRESULT flatCopy(QAttrBag* bag, QAttrBag** out) {
  QAttrBag* flat = nullptr;
  HRESULT hr = AttrBagCreate(bag->table, &flat);
  if (FAILED(hr)) return hr;
  QAttrBag* level = bag;
  for (int depth = 0; level && depth < kAttrMaxChainDepth; ++depth) {
    for (DWORD index = 0; index < level->table->count; ++index) {
      const DWORD id = level->table->entries[index].id;
      if (id == kAttrBaseId) continue;
      AttrValue* slot = AttrBagLookup(level, id);
      if (slot && !AttrBagLookup(flat, id)) AttrBagSet(flat, id, *slot);
    }
    level = AttrBagOfHolder(AttrBagGetBase(level));
  }
  *out = flat;
  return S_OK;
}

// The lowest set bit of a kind word among bits 0 to 14, or -1.
int lowestKindBit(DWORD kinds) {
  for (int bit = 0; bit < 15; ++bit)
    if (kinds & (1u << bit)) return bit;
  return -1;
}

struct Borrowed {
  IQTextStream* stream;
  IQVynSections* sections;
  IQVynDocEventHub* hub;
  IQLayoutSlotTable* charHandlers;
  IQLayoutSlotTable2* paraHandlers;
  IQAttributeSet* viewAttributes;
};

class RenderIterator final : public LayoutObject<IQRenderIterator, IID_IQRenderIterator>, private EditFollower {
 public:
  RenderIterator(const Borrowed& with, LONG start, LONG length, LONG contextMask)
      : m_with(with), m_contextMask(static_cast<DWORD>(contextMask)), m_start(start), m_length(length) {
    m_face = createListenerFace(static_cast<IQRenderIterator*>(this), this);
  }
  ~RenderIterator() override {
    if (m_registered) removeChangeListener(m_with.hub, m_face);
    destroyListenerFace(m_face);
    if (m_cursor) m_cursor->Release();
    if (m_filters) m_filters->Release();
  }

  // Makes the cursor and registers with the hub: the creation's result.
  HRESULT start(IQParaFilterList* filters) {
    HRESULT hr = ensureCursor();
    if (FAILED(hr)) return hr;
    setFilters(filters);
    if (!m_with.hub) return S_OK;
    hr = addChangeListener(m_with.hub, kListenMask, m_face);
    m_registered = SUCCEEDED(hr);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object && iid == changeListenerId()) {
      *object = listenerInterface(m_face);
      AddRef();
      return S_OK;
    }
    return LayoutObject::QueryInterface(iid, object);
  }

  HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int which) override;

  HRESULT STDMETHODCALLTYPE Seek(int position) override {
    HRESULT hr = ensureCursor();
    if (FAILED(hr)) return hr;
    m_ended = false;
    return m_cursor->Seek(position);
  }
  HRESULT STDMETHODCALLTYPE GetRange(int range[2]) override {
    if (!range) return E_POINTER;
    HRESULT hr = ensureCursor();
    if (FAILED(hr)) return hr;
    TxSpan span = {0, 0};
    hr = m_cursor->GetRange(&span);
    range[0] = span.gcp;
    range[1] = span.ccp;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateSubIterator(int start, int length, int contextMask,
                                              IQRenderIterator** out) override {
    return create(m_with, start, length, contextMask, m_filters, out);
  }
  HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown* list) override {
    IQParaFilterList* filters = nullptr;
    if (list) list->QueryInterface(IID_IQParaFilterList, reinterpret_cast<void**>(&filters));
    setFilters(filters);
    if (filters) filters->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset(int start, int length, int contextMask) override {
    HRESULT hr = ensureCursor();
    if (FAILED(hr)) return hr;
    const TxSpan span = {start, length};
    m_cursor->SetRange(&span);
    m_ended = false;
    m_contextMask = static_cast<DWORD>(contextMask);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PlaceListNumber(void* context, QAttrBag*) override {
    if (!context) return E_POINTER;
    HRESULT hr = ensureCursor();
    if (FAILED(hr)) return hr;
    auto* numberContext = static_cast<ListNumberContext*>(context);
    const LONG position = numberContext->position;
    Held<QAttrBag> paragraphBag;
    TxSpan paragraph = {0, 0};
    IQTextReader* reader = m_cursor;
    Held<IQTextReader> other;
    if (m_cursor->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, FALSE) != S_OK || position < paragraph.gcp ||
        position >= paragraph.gcp + paragraph.ccp) {
      hr = m_cursor->Clone(other.put());
      if (SUCCEEDED(hr)) hr = other.p->Seek(position);
      if (SUCCEEDED(hr) && other.p->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, FALSE) != S_OK) return 1;
      reader = other.p;
    }
    if (SUCCEEDED(hr)) hr = reader->GetProps(paragraphBag.put(), TX_READ_PARAGRAPH, FALSE);
    if (FAILED(hr)) return hr;
    if (!paragraphBag.p || readAttr(paragraphBag.p, kPapList) == 0) return 1;
    return placeListNumber(reader, paragraphBag.p, paragraph.gcp + paragraph.ccp, numberContext);
  }

  static HRESULT create(const Borrowed& with, LONG start, LONG length, LONG contextMask, IQParaFilterList* filters,
                        IQRenderIterator** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    RenderIterator* iterator = nullptr;
    HRESULT hr = createObject<RenderIterator>(&iterator, with, start, length, contextMask);
    if (FAILED(hr)) return hr;
    hr = iterator->start(filters);
    if (FAILED(hr)) {
      iterator->Release();
      return hr;
    }
    *out = iterator;
    return hr;
  }

 private:
  void textInserted(LONG position, LONG count) override {
    LONG start = m_start;
    LONG end = m_start + m_length;
    if (position < start) {
      start += count;
      end += count;
    } else if (position < end) {
      end += count;
    }
    setRange(start, end);
  }
  void textDeleted(LONG position, LONG count) override {
    LONG start = m_start;
    LONG end = m_start + m_length;
    if (position < start) start = position + count > start ? position : start - count;
    if (position < end) end = position + count > end ? position : end - count;
    setRange(start, end);
  }
  void setRange(LONG start, LONG end) {
    m_start = start;
    m_length = end - start;
    if (m_cursor) m_cursor->Release();
    m_cursor = nullptr;
  }

  HRESULT ensureCursor() {
    if (m_cursor) return S_OK;
    const TxSpan span = {m_start, m_length};
    HRESULT hr = m_with.stream->CreateReader(&span, &m_cursor);
    if (SUCCEEDED(hr) && !m_cursor) hr = E_FAIL;
    return hr;
  }

  void setFilters(IQParaFilterList* filters) {
    if (filters) filters->AddRef();
    if (m_filters) m_filters->Release();
    m_filters = filters;
  }

  bool showsHidden() {
    return !m_with.viewAttributes || (m_with.viewAttributes->GetValue(kViewMarks) & kShowHidden) != 0;
  }

  // Moves the cursor to the next run; the ended flag follows its S_FALSE.
  HRESULT nextRun() {
    HRESULT hr = m_cursor->Next(TX_READ_RUN);
    if (hr == S_FALSE) m_ended = true;
    return hr;
  }

  // The kind-handler key of a paragraph with nesting word d, or 0 for an
  // ordinary paragraph.
  DWORD handlerKey(DWORD d) const {
    const DWORD e = m_contextMask;
    if (d <= e) return 0;
    const DWORD dh = d >> 16, dl = d & 0xFFFF, eh = e >> 16, el = e & 0xFFFF;
    DWORD dhCleared = dh;
    if (eh != 0) {
      int top = 15;
      while (!(eh & (1u << top))) --top;
      dhCleared = dh & ~((2u << top) - 1);
    }
    if (dhCleared > eh) return (dhCleared << 16) | dl;
    if (dl > el) return (eh << 16) | dl;
    return 0;
  }

  // Hands a paragraph of another kind to its handler, or skips it. True when
  // the fetch ends with result; false when the paragraph is to be laid out
  // as ordinary text.
  bool handOver(DWORD key, DWORD nesting, IQContentSink* sink, HRESULT* result) {
    const int bit = lowestKindBit(key >> 16);
    if (bit < 0) return false;
    Held<IQLayoutHandler> handler;
    if (SUCCEEDED(m_with.paraHandlers->GetHandler(bit, handler.put())) && handler.p) {
      HRESULT hr = handler.p->Handle((static_cast<LONG>(bit) << 16) | static_cast<LONG>(nesting & 0xFFFF), m_cursor,
                                     sink);
      if (hr != 0) return false;
      *result = 0;
      return true;
    }
    TxSpan paragraph = {0, 0};
    m_cursor->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, TRUE);
    if (m_cursor->Next(TX_READ_PARAGRAPH) == S_FALSE) m_ended = true;
    if (sink) sink->AddSpan(paragraph.ccp);
    *result = 0;
    return true;
  }

  // The section index at the start of the reader's run, when found.
  bool sectionOfRun(IQTextReader* reader, LONG* index) {
    TxSpan run = {0, 0};
    if (reader->GetCurrentSpan(&run, TX_READ_RUN, FALSE) != S_OK) {
      *index = 0;
      return false;
    }
    return sectionAt(m_with.sections, run.gcp, index);
  }

  // A neighbour's bag for GetParagraphProperties: none (1) when it lies in
  // another section; an empty bag for a paragraph that lends nothing.
  HRESULT neighbourBag(IQTextReader* neighbour, QAttrBag** out) {
    LONG here = 0;
    LONG there = 0;
    if (sectionOfRun(m_cursor, &here)) {
      sectionOfRun(neighbour, &there);
      if (here != there) return 1;
    }
    QAttrBag* bag = nullptr;
    HRESULT hr = neighbour->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
    if (FAILED(hr) || !bag) return FAILED(hr) ? hr : 1;
    if (readAttr(bag, kPapStandalone) != 0) {
      QAttrBag* empty = nullptr;
      hr = AttrBagCreate(bag->table, &empty);
      bag->Release();
      if (FAILED(hr)) return hr;
      bag = empty;
    }
    *out = bag;
    return S_OK;
  }

  Borrowed m_with;
  ChangeListenerFace* m_face = nullptr;
  bool m_registered = false;
  IQTextReader* m_cursor = nullptr;
  IQParaFilterList* m_filters = nullptr;
  DWORD m_contextMask;
  bool m_ended = false;
  std::vector<WCHAR> m_buffer;
  LONG m_start;
  LONG m_length;
};

HRESULT RenderIterator::FetchParagraph(IQContentSink* sink) {
  HRESULT hr = ensureCursor();
  if (FAILED(hr)) return hr;
  if (m_ended || m_cursor->IsAtEnd(TX_READ_PARAGRAPH)) return 1;

  Held<QAttrBag> paragraphBag;
  if (FAILED(m_cursor->GetProps(paragraphBag.put(), TX_READ_PARAGRAPH, FALSE)) || !paragraphBag.p) return 0;
  const DWORD nesting = readDword(paragraphBag.p, kPapNesting);
  if (const DWORD key = handlerKey(nesting)) {
    HRESULT result = 0;
    if (handOver(key, nesting, sink, &result)) return result;
  }

  TxSpan paragraph = {0, 0};
  if (m_cursor->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, TRUE) != S_OK || paragraph.ccp == 0) return 1;
  const LONG paragraphEnd = paragraph.gcp + paragraph.ccp;

  HRESULT step = S_OK;
  while (!m_cursor->IsAtEnd(TX_READ_PARAGRAPH)) {
    if (step != S_OK) return 0;
    TxSpan run = {0, 0};
    if (m_cursor->GetCurrentSpan(&run, TX_READ_RUN, TRUE) != S_OK) {
      m_ended = true;
      return 1;
    }
    if (run.gcp >= paragraphEnd) return 0;
    Held<QAttrBag> charBag;
    if (FAILED(m_cursor->GetProps(charBag.put(), TX_READ_RUN, TRUE))) return 0;

    if (readAttr(charBag.p, kChpHidden) != 0 && !showsHidden()) {
      if (sink) sink->AddSpan(run.ccp);
      step = nextRun();
    } else if (readAttr(charBag.p, kChpSpecial) != 0) {
      WCHAR code = 0;
      LONG got = 0;
      m_cursor->ReadText(&code, 1, &got);
      Held<IQLayoutHandler> handler;
      if (code < kLayoutSlotCount && SUCCEEDED(m_with.charHandlers->GetHandler(code, handler.put())) &&
          handler.p) {
        handler.p->Handle(code, m_cursor, sink);
        step = S_OK;
      } else {
        if (sink) sink->AddText(&code, 1, charBag.p);
        step = nextRun();
      }
    } else {
      const size_t needed = static_cast<size_t>(run.ccp) + 1;
      if (m_buffer.size() < needed) m_buffer.resize(needed);
      LONG got = 0;
      m_cursor->ReadText(m_buffer.data(), run.ccp, &got);
      if (sink) sink->AddText(m_buffer.data(), got, charBag.p);
      step = nextRun();
    }
  }
  return 1;
}

HRESULT RenderIterator::GetParagraphProperties(QAttrBag** out, int which) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (which < 0 || which > 2) return E_FAIL;
  HRESULT hr = ensureCursor();
  if (FAILED(hr)) return hr;

  if (which == 1) {
    Held<QAttrBag> bag;
    hr = m_cursor->GetProps(bag.put(), TX_READ_PARAGRAPH, FALSE);
    if (FAILED(hr)) return hr;
    if (!bag.p) return 1;
    QAttrBag* flat = nullptr;
    hr = flatCopy(bag.p, &flat);
    if (FAILED(hr)) return hr;
    const LONG count = m_filters ? m_filters->GetCount(kParaFilterKindParagraph) : 0;
    for (LONG n = 0; n < count; ++n) {
      Held<IUnknown> item;
      if (FAILED(m_filters->GetItem(kParaFilterKindParagraph, static_cast<unsigned>(n), item.put()))) continue;
      Held<IQParaFilter> filter;
      if (FAILED(item.p->QueryInterface(IID_IQParaFilter, reinterpret_cast<void**>(filter.put())))) continue;
      filter.p->Apply(&flat, this);
    }
    *out = flat;
    return S_OK;
  }

  Held<IQTextReader> neighbour;
  hr = m_cursor->Clone(neighbour.put());
  if (FAILED(hr)) return hr;
  if (which == 0) {
    TxSpan paragraph = {0, 0};
    TxSpan range = {0, 0};
    if (m_cursor->GetCurrentSpan(&paragraph, TX_READ_PARAGRAPH, FALSE) != S_OK) return 1;
    m_cursor->GetRange(&range);
    auto inRange = [&range](LONG position) { return position >= range.gcp && position < range.gcp + range.ccp; };
    const LONG before = paragraph.gcp - 1;
    const LONG last = paragraph.gcp + paragraph.ccp - 1;
    if (paragraph.gcp == 0 || !inRange(before) || !inRange(last)) return 1;
    if (neighbour.p->Seek(before) != S_OK) return 1;
  } else if (neighbour.p->Next(TX_READ_PARAGRAPH) != S_OK) {
    return 1;
  }
  return neighbourBag(neighbour.p, out);
}

}  // namespace
}  // namespace vynlayout

HRESULT _TxCreateRenderIterator(IQTextStream* stream, IQVynSections* sections, int start, int length,
                                int contextMask, IQVynDocEventHub* hub, IQLayoutSlotTable* charHandlers,
                                IQLayoutSlotTable2* paraHandlers, IQAttributeSet* viewAttributes,
                                IQRenderIterator** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!stream || !charHandlers || !paraHandlers) return E_INVALIDARG;
  const vynlayout::Borrowed with = {stream, sections, hub, charHandlers, paraHandlers, viewAttributes};
  try {
    return vynlayout::RenderIterator::create(with, start, length, contextMask, nullptr, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
