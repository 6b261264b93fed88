// TextReader: walks the runs and paragraphs of a span of a stream.
//
// The reader keeps its current run and paragraph as the GCPs of their last
// characters. Before every use it checks that the stream has not changed
// since it looked (the stream's edit generation and its tables' arrays,
// which undo and redo swap); after a change it seeks its position again,
// clamped to its span and to the text, so it never indexes out of range.

#include <algorithm>

#include "office/style_sheet.h"
#include "platform/base/sync.h"
#include "text/store/text_stream.h"

namespace txstore {

namespace {

LONG g_liveReaders = 0;

constexpr DWORD kEndBit = 1;
constexpr DWORD kStartBit = 2;
constexpr DWORD kToggles[] = {TX_CHP_BOLD, TX_CHP_ITALIC, TX_CHP_UNDERLINE};

struct Snapshot {
  ULONG generation = 0;
  const void* pieces = nullptr;
  const void* chp = nullptr;
  const void* pap = nullptr;
  bool operator==(const Snapshot&) const = default;
};

// Values 128 and 129 of the toggles take the style's value or its negation.
void applyToggles(QAttrBag* bag, QAttrBag* style) {
  for (DWORD id : kToggles) {
    AttrValue* slot = AttrBagLookup(bag, id);
    if (!slot || (*slot != 128 && *slot != 129)) continue;
    AttrValue base = style ? AttrBagGetInherited(style, id, nullptr) : 0;
    setAttr(bag, id, *slot == 128 ? base : (base == 0 ? 1 : 0));
  }
}

// Adds every attribute of from that bag lacks (the based-on attribute aside).
void addMissing(QAttrBag* bag, QAttrBag* from) {
  for (DWORD index = 1; index < from->table->count; ++index) {
    DWORD id = from->table->entries[index].id;
    AttrValue* slot = AttrBagLookup(from, id);
    if (slot && !AttrBagLookup(bag, id)) setAttr(bag, id, *slot);
  }
}

// The flattened properties of a character style chain, with a reference.
QAttrBag* resolveCharStyle(QAttrBag* style, int depth = 0) {
  if (!style) return nullptr;
  if (style->table != _TxCharPropTable()) fail(E_FAIL);
  QAttrBag* parent = depth < kAttrMaxChainDepth ? resolveCharStyle(AttrBagOfHolder(AttrBagGetBase(style)), depth + 1)
                                                : nullptr;
  QAttrBag* result = privateCopy(style);
  try {
    HRESULT hr = AttrBagRemove(result, kAttrBaseId);
    if (FAILED(hr)) fail(hr);
    if (parent) {
      applyToggles(result, parent);
      addMissing(result, parent);
    }
  } catch (...) {
    result->Release();
    if (parent) parent->Release();
    throw;
  }
  if (parent) parent->Release();
  return result;
}

// The character part of a paragraph style (the holder of a paragraph bag's
// based-on attribute), with a reference, or null without one: the bag of the
// character style linked to it, over what its own based-on style gives, with
// toggles resolved against that and no based-on attribute.
QAttrBag* resolveParaStyleChars(IUnknown* holder, int depth = 0) {
  QAttrBag* styleBag = AttrBagOfHolder(holder);
  if (!styleBag) return nullptr;
  if (styleBag->table != _TxParaPropTable()) fail(E_FAIL);
  QAttrBag* parent =
      depth < kAttrMaxChainDepth ? resolveParaStyleChars(AttrBagGetBase(styleBag), depth + 1) : nullptr;
  IQStyle* link = nullptr;
  QAttrBag* result = nullptr;
  try {
    if (FAILED(reinterpret_cast<IQStyle*>(holder)->GetLink(&link))) link = nullptr;
    QAttrBag* part = AttrBagOfHolder(link);
    if (part && part->table != _TxCharPropTable()) fail(E_FAIL);
    result = part ? privateCopy(part) : newCharBag();
    HRESULT hr = AttrBagRemove(result, kAttrBaseId);
    if (FAILED(hr)) fail(hr);
    if (parent) {
      applyToggles(result, parent);
      addMissing(result, parent);
    }
  } catch (...) {
    if (result) result->Release();
    if (link) link->Release();
    if (parent) parent->Release();
    throw;
  }
  if (link) link->Release();
  if (parent) parent->Release();
  return result;
}

class TextReader final : public IQTextReader {
 public:
  TextReader(TextStream* stream, TxSpan span) : m_stream(stream), m_span(span) {
    m_stream->AddRef();
    InterlockedIncrement(&g_liveReaders);
  }
  TextReader(const TextReader& other)
      : IQTextReader(),
        m_stream(other.m_stream),
        m_span(other.m_span),
        m_runEnd(other.m_runEnd),
        m_paraEnd(other.m_paraEnd),
        m_pos(other.m_pos),
        m_backward(other.m_backward),
        m_runFlags(other.m_runFlags),
        m_paraFlags(other.m_paraFlags),
        m_seen(other.m_seen) {
    m_stream->AddRef();
    InterlockedIncrement(&g_liveReaders);
  }
  ~TextReader() {
    m_stream->Release();
    InterlockedDecrement(&g_liveReaders);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQTextReader || iid == IID_IUnknown) {
      *object = static_cast<IQTextReader*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_count);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE Seek(GCP gcp) override {
    return guarded([&] { return seek(gcp); });
  }

  HRESULT STDMETHODCALLTYPE Next(DWORD kind) override {
    if (kind > TX_READ_PARAGRAPH) return E_FAIL;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (hr != S_OK) return hr;
      return kind == TX_READ_RUN ? nextRun() : nextParagraph();
    });
  }

  HRESULT STDMETHODCALLTYPE Prev(DWORD kind) override {
    if (kind > TX_READ_PARAGRAPH) return E_FAIL;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (hr != S_OK) return hr;
      return kind == TX_READ_RUN ? prevRun() : prevParagraph();
    });
  }

  HRESULT STDMETHODCALLTYPE GetCurrentSpan(TxSpan* span, DWORD kind, BOOL clip) override {
    if (!span) return E_POINTER;
    *span = {0, 0};
    if (kind > TX_READ_PARAGRAPH) return E_FAIL;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (hr != S_OK) return hr;
      if (flags(kind) & kEndBit) return S_FALSE;
      if (kind == TX_READ_RUN) {
        *span = clip ? clippedRun() : runSpan();
      } else {
        *span = clip ? cut(paraSpan()) : paraSpan();
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetProps(QAttrBag** bag, DWORD kind, BOOL resolve) override {
    if (!bag) return E_POINTER;
    *bag = nullptr;
    if (kind > TX_READ_PARAGRAPH) return E_FAIL;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (hr != S_OK) return hr;
      if (m_runFlags == 3 && m_paraFlags == 3) return S_FALSE;
      const PropTable& table = kind == TX_READ_RUN ? m_stream->chpTable() : m_stream->papTable();
      RunEnd end = m_stream->endAtOrAfter(table, kind == TX_READ_RUN ? m_runEnd : m_paraEnd);
      if (end.entry < 0) return E_FAIL;
      QAttrBag* own = table[end.entry].bag;
      if (kind == TX_READ_PARAGRAPH || !resolve) {
        own->AddRef();
        *bag = own;
        return S_OK;
      }
      RunEnd para = m_stream->endAtOrAfter(m_stream->papTable(), m_paraEnd);
      *bag = effectiveCharProps(own, para.entry >= 0 ? m_stream->papTable()[para.entry].bag : nullptr);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE ReadText(WCHAR* buffer, LONG count, LONG* copied) override {
    if (copied) *copied = 0;
    if (count < 0 || (count && !buffer)) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (hr != S_OK) return hr;
      TxSpan run = runSpan();
      GCP from = (!m_backward && m_pos > run.gcp && m_pos < run.gcp + run.ccp) ? m_pos : run.gcp;
      from = std::max(from, m_span.gcp);
      LONG available = std::max<LONG>(0, m_stream->length() + 1 - from);
      LONG n = m_stream->readText(from, std::min(count, available), buffer);
      if (copied) *copied = n;
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetRange(TxSpan* span) override {
    if (!span) return E_POINTER;
    *span = m_span;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQTextReader** reader) override {
    if (!reader) return E_POINTER;
    *reader = nullptr;
    try {
      *reader = new TextReader(*this);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }

  LONG STDMETHODCALLTYPE IsAtStart(DWORD kind) override {
    return kind > TX_READ_PARAGRAPH ? 1 : (flags(kind) & kStartBit) != 0;
  }
  LONG STDMETHODCALLTYPE IsAtEnd(DWORD kind) override {
    return kind > TX_READ_PARAGRAPH ? 1 : (flags(kind) & kEndBit) != 0;
  }

  HRESULT STDMETHODCALLTYPE SetRange(const TxSpan* span) override {
    if (!span || span->gcp < 0 || span->ccp < 0 || span->gcp > m_stream->length() + 1 - span->ccp)
      return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      HRESULT hr = refresh();
      if (FAILED(hr)) return hr;
      TxSpan old = m_span;
      bool contains = span->gcp <= old.gcp && span->gcp + span->ccp >= old.gcp + old.ccp;
      if (!contains) {
        bool atParagraphEnd = hr == S_OK && span->gcp == m_paraEnd + 1;
        m_span = *span;
        if (atParagraphEnd) {
          m_runFlags = m_paraFlags = 0;
          return nextParagraph();
        }
        return seek(span->gcp);
      }
      m_span = *span;
      if (hr != S_OK) return seek(span->gcp);
      TxSpan run = runSpan();
      TxSpan para = paraSpan();
      GCP end = span->gcp + span->ccp;
      if (end != run.gcp + run.ccp) m_runFlags &= ~kEndBit;
      if (span->gcp != run.gcp) m_runFlags &= ~kStartBit;
      if (end != para.gcp + para.ccp) m_paraFlags &= ~kEndBit;
      if (span->gcp != para.gcp) m_paraFlags &= ~kStartBit;
      return S_OK;
    });
  }

 private:
  DWORD flags(DWORD kind) const { return kind == TX_READ_RUN ? m_runFlags : m_paraFlags; }

  Snapshot snapshot() const {
    return {m_stream->generation(), m_stream->pieces().begin(), m_stream->chpTable().begin(),
            m_stream->papTable().begin()};
  }

  // Seeks again after the stream changed; S_FALSE when the reader stands
  // outside its span (both flag words 3).
  HRESULT refresh() {
    if (m_seen == snapshot()) return m_runFlags == 3 && m_paraFlags == 3 ? S_FALSE : S_OK;
    LONG limit = m_stream->length() + 1;
    m_span.gcp = std::min(m_span.gcp, limit);
    m_span.ccp = std::min(m_span.ccp, limit - m_span.gcp);
    if (m_runFlags == 3 && m_paraFlags == 3) {
      m_seen = snapshot();
      return S_FALSE;
    }
    GCP last = std::max(m_span.gcp, std::min(m_span.gcp + m_span.ccp, limit) - 1);
    GCP pos = std::clamp(m_pos, m_span.gcp, last);
    bool backward = m_backward;
    HRESULT hr = seek(pos);
    m_backward = backward && hr == S_OK;
    return hr;
  }

  HRESULT seek(GCP gcp) {
    m_seen = snapshot();
    if (gcp != m_span.gcp && (gcp < m_span.gcp || gcp >= m_span.gcp + m_span.ccp)) {
      m_runFlags = m_paraFlags = 3;
      return S_FALSE;
    }
    RunEnd run = m_stream->endAtOrAfter(m_stream->chpTable(), gcp);
    RunEnd para = m_stream->endAtOrAfter(m_stream->papTable(), gcp);
    if (run.gcp < 0 || para.gcp < 0) {
      m_runFlags = m_paraFlags = 3;
      return E_FAIL;
    }
    m_runEnd = run.gcp;
    m_paraEnd = para.gcp;
    m_pos = gcp;
    m_backward = false;
    m_runFlags = m_paraFlags = 0;
    return S_OK;
  }

  TxSpan spanEndingAt(const PropTable& table, GCP end) const {
    GCP start = m_stream->endBefore(table, end).gcp + 1;
    return {start, end + 1 - start};
  }
  TxSpan runSpan() const { return spanEndingAt(m_stream->chpTable(), m_runEnd); }
  TxSpan paraSpan() const { return spanEndingAt(m_stream->papTable(), m_paraEnd); }

  TxSpan cut(TxSpan s) const {
    GCP start = std::max(s.gcp, m_span.gcp);
    GCP end = std::min(s.gcp + s.ccp, m_span.gcp + m_span.ccp);
    return {start, std::max<LONG>(0, end - start)};
  }
  TxSpan clippedRun() const {
    TxSpan run = runSpan();
    GCP end = run.gcp + run.ccp;
    if (m_pos > run.gcp && m_pos < end) run = m_backward ? TxSpan{run.gcp, m_pos - run.gcp} : TxSpan{m_pos, end - m_pos};
    return cut(run);
  }

  HRESULT nextRun() {
    TxSpan clip = clippedRun();
    GCP clipEnd = clip.gcp + clip.ccp;
    if (clipEnd < m_span.gcp + m_span.ccp) {
      if (m_backward && m_pos == clipEnd) {
        m_backward = false;
        return S_OK;
      }
      RunEnd next = m_stream->endAtOrAfter(m_stream->chpTable(), m_runEnd + 1);
      if (next.gcp >= 0) {
        if (m_paraEnd == m_runEnd) {
          RunEnd para = m_stream->endAtOrAfter(m_stream->papTable(), m_runEnd + 1);
          if (para.gcp >= 0) m_paraEnd = para.gcp;
        }
        m_pos = m_runEnd + 1;
        m_runEnd = next.gcp;
        m_backward = false;
        m_runFlags &= ~kStartBit;
        return S_OK;
      }
    }
    m_runFlags |= kEndBit;
    return S_FALSE;
  }

  HRESULT prevRun() {
    TxSpan clip = clippedRun();
    TxSpan run = runSpan();
    if (clip.gcp > m_span.gcp) {
      if (!m_backward && m_pos == clip.gcp && clip.gcp != run.gcp) {
        m_backward = true;
        return S_OK;
      }
      RunEnd prev = m_stream->endBefore(m_stream->chpTable(), run.gcp);
      if (prev.gcp >= 0) {
        if (paraSpan().gcp == run.gcp) m_paraEnd = m_stream->endAtOrAfter(m_stream->papTable(), prev.gcp).gcp;
        m_runEnd = prev.gcp;
        m_pos = runSpan().gcp;
        m_backward = false;
        m_runFlags &= ~kEndBit;
        return S_OK;
      }
    }
    m_runFlags |= kStartBit;
    return S_FALSE;
  }

  HRESULT nextParagraph() {
    if (m_paraEnd + 1 < m_span.gcp + m_span.ccp) {
      RunEnd para = m_stream->endAtOrAfter(m_stream->papTable(), m_paraEnd + 1);
      RunEnd run = m_stream->endAtOrAfter(m_stream->chpTable(), m_paraEnd + 1);
      if (para.gcp >= 0 && run.gcp >= 0) {
        m_pos = m_paraEnd + 1;
        m_paraEnd = para.gcp;
        m_runEnd = run.gcp;
        m_backward = false;
        m_paraFlags &= ~kStartBit;
        m_runFlags = 0;
        return S_OK;
      }
    }
    m_paraFlags |= kEndBit;
    return S_FALSE;
  }

  HRESULT prevParagraph() {
    TxSpan para = paraSpan();
    if (para.gcp > m_span.gcp) {
      RunEnd prev = m_stream->endBefore(m_stream->papTable(), para.gcp);
      if (prev.gcp >= 0) {
        m_paraEnd = prev.gcp;
        m_runEnd = m_stream->endAtOrAfter(m_stream->chpTable(), prev.gcp).gcp;
        m_pos = runSpan().gcp;
        m_backward = false;
        m_paraFlags &= ~kEndBit;
        m_runFlags = 0;
        return S_OK;
      }
    }
    m_paraFlags |= kStartBit;
    return S_FALSE;
  }

  // The run's bag with its style resolved (toggles included), then with the
  // character part of its paragraph's style.
  static QAttrBag* effectiveCharProps(QAttrBag* own, QAttrBag* para) {
    IUnknown* holder = AttrBagGetBase(own);
    QAttrBag* holderBag = AttrBagOfHolder(holder);
    QAttrBag* style = holderBag && holderBag->table == _TxParaPropTable() ? resolveParaStyleChars(holder)
                                                                          : resolveCharStyle(holderBag);
    QAttrBag* paraChars = nullptr;
    QAttrBag* result = nullptr;
    try {
      paraChars = para ? resolveParaStyleChars(AttrBagGetBase(para)) : nullptr;
      result = privateCopy(own);
      HRESULT hr = AttrBagRemove(result, kAttrBaseId);
      if (FAILED(hr)) fail(hr);
      applyToggles(result, style);
      if (style) addMissing(result, style);
      if (paraChars) {
        applyToggles(result, paraChars);
        addMissing(result, paraChars);
      }
    } catch (...) {
      if (result) result->Release();
      if (style) style->Release();
      if (paraChars) paraChars->Release();
      throw;
    }
    if (style) style->Release();
    if (paraChars) paraChars->Release();
    return result;
  }

  LONG m_count = 1;
  TextStream* m_stream;
  TxSpan m_span;
  GCP m_runEnd = 0;
  GCP m_paraEnd = 0;
  GCP m_pos = 0;
  bool m_backward = false;
  DWORD m_runFlags = 3;
  DWORD m_paraFlags = 3;
  Snapshot m_seen;
};

}  // namespace

HRESULT createTextReader(TextStream* stream, TxSpan span, IQTextReader** reader) {
  TextReader* created = nullptr;
  try {
    created = new TextReader(stream, span);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  HRESULT hr = created->Seek(span.gcp);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *reader = created;
  return hr;
}

LONG liveTextReaders() { return g_liveReaders; }

}  // namespace txstore
