// The sub-document manager: where each of a document's eight stories lies in
// the one text stream.
//
// Invariants:
//  1. Entry i holds one reference on the range of story i in the stories
//     class, or is null while story i does not exist; the text store keeps
//     the spans up to date, the manager never moves them.
//  2. Story i occupies its span and the end mark U+00FE right behind it; the
//     next existing story starts one character after that mark.
//  3. Every change of an entry takes write access first, so undo and redo
//     of the document bring entries back with the text (the payload holds
//     only pointers, which survive a byte-wise swap).

#include <new>

#include "writer/core.h"
#include "writer/core/stories/story_atoms.h"

namespace vynstories {
namespace {

constexpr WCHAR kStoryEndMark = 0x00FE;

bool validStory(LONG index) { return index >= 0 && index < VYN_STORY_COUNT; }

class QVynSubdocMgr final : public AtomObject<QVynSubdocMgr>, public IQVynSubDocuments, public IQRangeClassListener {
 public:
  static HRESULT create(IQVynDocument* document, IQVynSubDocuments** out);

  // IUnknown, shared by the three faces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQVynSubDocuments) {
      *object = static_cast<IQVynSubDocuments*>(this);
    } else if (iid == IID_IQRangeClassListener) {
      *object = static_cast<IQRangeClassListener*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addAtomRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return releaseAtom(); }

  // IQmxAtom
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (!m_alive) return S_OK;
    m_alive = false;
    for (IQRangeClass*& story : m_stories) {
      if (story) story->Release();
      story = nullptr;
    }
    --liveObjects();
    return S_OK;
  }

  // IQVynSubDocuments
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    if (!span) return E_POINTER;
    *span = {-1, 0};
    if (!validStory(index)) return E_INVALIDARG;
    if (!m_stories[index]) return S_FALSE;
    return m_stories[index]->GetSpan(span);
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP position, LONG* index) override {
    if (!index) return E_POINTER;
    *index = VYN_STORY_NONE;
    for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
      if (!m_stories[i]) continue;
      TxSpan span{};
      HRESULT hr = m_stories[i]->GetSpan(&span);
      if (FAILED(hr)) return hr;
      // The end mark behind the span belongs to the story (invariant 2).
      if (span.gcp <= position && position <= span.gcp + span.ccp) {
        *index = i;
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG index, TxSpan* span) override {
    if (span) *span = {-1, 0};
    if (!validStory(index)) return E_INVALIDARG;
    return guarded([&] { return ensure(index, span); });
  }

  // IQRangeClassListener
  HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) override {
    return guarded([&] {
      for (IQRangeClass*& story : m_stories) {
        if (story != range || !story) continue;
        requestWrite(atom());
        story = nullptr;
        range->Release();
      }
      return S_OK;
    });
  }

 private:
  friend class AtomObject<QVynSubdocMgr>;
  QVynSubdocMgr() { ++liveObjects(); }


  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<QVynSubdocMgr*>(source);
    auto* to = new (destination) QVynSubdocMgr();
    to->m_stream = from->m_stream;
    to->m_class = from->m_class;
    for (LONG i = 0; i < VYN_STORY_COUNT; ++i) {
      to->m_stories[i] = from->m_stories[i];
      if (to->m_stories[i]) to->m_stories[i]->AddRef();
    }
    return S_OK;
  }

  HRESULT ensure(LONG index, TxSpan* out) {
    if (m_stories[index]) {
      TxSpan span{};
      check(m_stories[index]->GetSpan(&span));
      if (out) *out = span;
      return S_FALSE;
    }
    requestWrite(atom());
    // Invariant 2: one character behind the end mark of the nearest story
    // below, or the start of the stream.
    GCP start = 0;
    for (LONG below = index - 1; below >= 0; --below) {
      if (!m_stories[below]) continue;
      TxSpan span{};
      check(m_stories[below]->GetSpan(&span));
      start = span.gcp + span.ccp + 1;
      break;
    }
    BagHolder chars(newBag(_TxCharPropTable()));
    BagHolder paragraph(newBag(_TxParaPropTable()));
    check(insertMark(m_stream, start, kStoryEndMark, chars.get(), paragraph.get(), TRUE));
    HRESULT hr = keepNextStoryBehind(index, start);
    IQRangeClass* range = nullptr;
    if (SUCCEEDED(hr)) hr = m_class->AddRange(start, 0, nullptr, &range);
    if (FAILED(hr)) {
      // Take the mark out again, so that no end mark is left without its story.
      TxSpan mark{start, 1};
      m_stream->DeleteSpans(&mark, 1);
      return hr;
    }
    m_stories[index] = range;
    if (out) *out = {start, 0};
    return S_OK;
  }

  // Stories grow at their start, so the next existing story took the new
  // end mark in; it gets a range that begins behind the mark instead.
  HRESULT keepNextStoryBehind(LONG index, GCP mark) {
    for (LONG next = index + 1; next < VYN_STORY_COUNT; ++next) {
      IQRangeClass* old = m_stories[next];
      if (!old) continue;
      TxSpan span{};
      HRESULT hr = old->GetSpan(&span);
      if (FAILED(hr) || span.gcp != mark) return hr;
      IQRangeClass* moved = nullptr;
      hr = m_class->AddRange(mark + 1, span.ccp - 1, nullptr, &moved);
      if (FAILED(hr)) return hr;
      hr = m_class->RemoveRange(old);
      if (FAILED(hr)) {
        m_class->RemoveRange(moved);
        moved->Release();
        return hr;
      }
      m_stories[next] = moved;
      old->Release();
      return S_OK;
    }
    return S_OK;
  }

  bool m_alive = true;
  IQTextStream* m_stream = nullptr;  // not owned: an atom of the same document
  IQRangeSet* m_class = nullptr;     // not owned: holds this manager as its listener
  IQRangeClass* m_stories[VYN_STORY_COUNT] = {};
};

HRESULT QVynSubdocMgr::create(IQVynDocument* document, IQVynSubDocuments** out) {
  Held<IQTextStream> stream;
  Held<IQRangeClassMgr> classes;
  Held<IQDataLayer> layer;
  HRESULT hr = document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(stream.put()));
  if (SUCCEEDED(hr)) hr = document->QueryDocumentService(IID_IQRangeClassMgr, reinterpret_cast<void**>(classes.put()));
  if (SUCCEEDED(hr)) hr = document->QueryDocumentService(IID_IQDataLayer, reinterpret_cast<void**>(layer.put()));
  if (FAILED(hr)) return hr;
  if (!stream.get() || !classes.get() || !layer.get()) return E_FAIL;
  void* payload = nullptr;
  hr = _qmx_AllocAtom(sizeof(QVynSubdocMgr), layer.get(), &payload);
  if (FAILED(hr)) return hr;
  auto* manager = new (payload) QVynSubdocMgr();
  manager->m_stream = stream.get();
  IQRangeSet* set = nullptr;
  hr = classes->GetOrCreateClass(VYN_RANGE_CLASS_STORIES, static_cast<IQRangeClassListener*>(manager), &set);
  if (FAILED(hr) || !set) {
    manager->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  manager->m_class = set;
  set->Release();  // the class lives as long as the document
  *out = static_cast<IQVynSubDocuments*>(manager);
  return S_OK;
}

}  // namespace

std::atomic<LONG>& liveObjects() {
  static std::atomic<LONG> count{0};
  return count;
}

}  // namespace vynstories

HRESULT _TxCreateSubdocMgr(IQVynDocument* document, IQVynSubDocuments** manager) {
  if (!manager) return E_POINTER;
  *manager = nullptr;
  if (!document) return E_INVALIDARG;
  return vynstories::QVynSubdocMgr::create(document, manager);
}
