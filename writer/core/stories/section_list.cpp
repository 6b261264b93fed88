// The section list: the sections of a document's main story, their spans and
// properties, section breaks, and the headers and footers of a section whose
// break goes away.
//
// Invariants:
//  1. Each section is one range of class 1 over the one character that ends
//     it: its break U+000C or, for the last section, the main story's end
//     mark. The range carries a BagBox with the section's property bag.
//  2. A property bag on a range is never written in place: a change makes a
//     private copy and puts a new box on the range, so the backups that undo
//     keeps still see the old bag.
//  3. The cache is null while dropped; otherwise it lists the class's ranges
//     in position order without holding references, and belongs to exactly
//     one payload (a backup gets its own copy). Every change of the sections
//     takes write access to the list and drops the cache.
//  4. The class of headers and footers is made before the sections class, so
//     the range-class manager moves headers and footers before it tells the
//     list of a removed section; spans read then are those after the deletion.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "writer/core/server/ref_object.h"
#include "writer/core/stories/sections.h"

namespace vynstories {
namespace {

constexpr WCHAR kSectionBreak = 0x000C;
constexpr DWORD kFlagWholeMainStory = 1;
constexpr DWORD kFlagFromHere = 4;

// The payload of a section range: its property bag (invariant 1).
class BagBox final : public comserver::RefObject<IUnknown, IID_IUnknown> {
 public:
  explicit BagBox(QAttrBag* bag) : m_bag(bag) {
    m_bag->AddRef();
    ++liveObjects();
  }
  QAttrBag* bag() const { return m_bag; }

 private:
  ~BagBox() override {
    m_bag->Release();
    --liveObjects();
  }
  QAttrBag* m_bag;
};

IUnknown* newBox(QAttrBag* bag) {
  auto* box = new (std::nothrow) BagBox(bag);
  if (!box) fail(E_OUTOFMEMORY);
  return box;
}

// Two bags of one definition: values are held by the same kinds.
bool sectionKind(const QAttrBag* bag) {
  const AttrDefTable* table = sectionTable();
  if (bag->table == table) return true;
  if (bag->table->count != table->count) return false;
  for (DWORD i = 0; i < table->count; ++i)
    if (bag->table->entries[i].id != table->entries[i].id) return false;
  return true;
}

AttrValue inheritedValue(QAttrBag* bag, DWORD index) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, sectionId(index), &inherited);
}

// A one-column record as wide as the text area the bag describes.
void* newColumnRecord(QAttrBag* bag) {
  LONG width = static_cast<LONG>(inheritedValue(bag, kSectPageWidth)) -
               static_cast<LONG>(inheritedValue(bag, kSectLeftMargin)) -
               static_cast<LONG>(inheritedValue(bag, kSectRightMargin));
  auto* record = static_cast<BYTE*>(QCountedBufferAlloc(kColumnRecordSize));
  if (!record) fail(E_OUTOFMEMORY);
  std::memset(record, 0, kColumnRecordSize);
  record[0] = 1;
  auto field = static_cast<WORD>(width);
  record[kColumnWidthOffset] = static_cast<BYTE>(field & 0xFF);
  record[kColumnWidthOffset + 1] = static_cast<BYTE>(field >> 8);
  return record;
}

bool handedOver(LONG kind, QAttrBag* target) {
  switch (kind) {
    case 0:
    case 3:
      return true;
    case 1:
    case 4:
      return inheritedValue(target, kSectOddEvenSwitch) != 0;
    default:
      return inheritedValue(target, kSectFirstPageSwitch) != 0;
  }
}

}  // namespace

HRESULT sectionBag(IQRangeClass* range, QAttrBag** bag) {
  *bag = nullptr;
  IUnknown* data = nullptr;
  HRESULT hr = range->GetData(&data);
  if (FAILED(hr)) return hr;
  if (!data) return E_FAIL;
  // Invariant 1: only this list puts payloads on section ranges.
  *bag = static_cast<BagBox*>(data)->bag();
  (*bag)->AddRef();
  data->Release();
  return S_OK;
}

class QVynSectionList final : public AtomObject<QVynSectionList>, public IQVynSections, public IQRangeClassListener {
 public:
  static HRESULT create(IQVynDocument* document, IQVynSections** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQVynSections) {
      *object = static_cast<IQVynSections*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addAtomRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return releaseAtom(); }

  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (!m_alive) return S_OK;
    m_alive = false;
    std::free(m_cache);
    m_cache = nullptr;
    m_cacheCount = 0;
    --liveObjects();
    return S_OK;
  }

  // IQVynSections
  LONG STDMETHODCALLTYPE GetCount() override {
    LONG count = 0;
    guarded([&] {
      ensureCache();
      count = m_cacheCount;
      return S_OK;
    });
    return count;
  }
  HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP position, QAttrBag* chpx, QAttrBag* papx, QAttrBag* sepx,
                                               LONG* index) override {
    if (index) *index = 0;
    if (sepx && !sectionKind(sepx)) return E_INVALIDARG;
    return guarded([&] { return insertBreak(position, chpx, papx, sepx, index); });
  }
  HRESULT STDMETHODCALLTYPE FindSectionAt(GCP position, LONG* index) override {
    if (!index) return E_POINTER;
    *index = 0;
    return guarded([&] { return findSection(position, index); });
  }
  HRESULT STDMETHODCALLTYPE GetSectionRange(LONG index, TxSpan* span) override {
    if (!span) return E_POINTER;
    *span = {0, 0};
    return guarded([&] {
      sectionSpan(index, span);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetSectionBag(LONG index, QAttrBag** bag) override {
    if (!bag) return E_POINTER;
    *bag = nullptr;
    return guarded([&] { return sectionBag(rangeAt(index), bag); });
  }
  HRESULT STDMETHODCALLTYPE SetSectionBag(LONG index, QAttrBag* bag, LONG mode) override {
    if (!bag || !sectionKind(bag)) return E_INVALIDARG;
    return guarded([&] { return setProperties(index, bag, mode); });
  }
  HRESULT STDMETHODCALLTYPE GetSection(LONG index, IUnknown** section) override {
    if (!section) return E_POINTER;
    *section = nullptr;
    return guarded([&] {
      rangeAt(index);
      IQVynHeaderFooterSet* item = nullptr;
      check(createSectionItem(this, services(), index, &item));
      *section = item;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP position, LONG* section, LONG* kind) override {
    if (section) *section = 0;
    if (kind) *kind = 0;
    if (!section || !kind) return E_POINTER;
    return guarded([&] { return findHeaderFooter(position, section, kind); });
  }

  // IQRangeClassListener: a section break is being deleted.
  HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) override {
    if (!range) return E_INVALIDARG;
    return guarded([&] { return sectionRemoved(range); });
  }

 private:
  friend class AtomObject<QVynSectionList>;
  QVynSectionList() { ++liveObjects(); }

  SectionServices services() const { return {m_stream, m_headers, m_stories, m_styles}; }

  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<QVynSectionList*>(source);
    IQRangeClass** cache = nullptr;
    if (from->m_cache) {
      cache = static_cast<IQRangeClass**>(std::malloc(sizeof(IQRangeClass*) * from->m_cacheCount));
      if (!cache) return E_OUTOFMEMORY;
      std::copy_n(from->m_cache, from->m_cacheCount, cache);
    }
    auto* to = new (destination) QVynSectionList();
    to->m_stream = from->m_stream;
    to->m_dispatcher = from->m_dispatcher;
    to->m_sections = from->m_sections;
    to->m_cache = cache;
    to->m_cacheCount = cache ? from->m_cacheCount : 0;
    to->m_stories = from->m_stories;
    to->m_headers = from->m_headers;
    to->m_styles = from->m_styles;
    return S_OK;
  }

  // ---- cache (invariant 3) ----

  void ensureCache() {
    if (m_cache) return;
    LONG count = m_sections->GetCount();
    if (count <= 0) return;
    auto* cache = static_cast<IQRangeClass**>(std::malloc(sizeof(IQRangeClass*) * count));
    if (!cache) fail(E_OUTOFMEMORY);
    IQRangeClass* first = nullptr;
    HRESULT hr = m_sections->GetFirst(&first);
    LONG filled = 0;
    if (SUCCEEDED(hr) && first) {
      cache[0] = first;
      hr = count > 1 ? first->GetNextRanges(count - 1, cache + 1, &filled) : S_OK;
      // The cache holds no references.
      for (LONG i = 0; i <= filled; ++i) cache[i]->Release();
    }
    if (FAILED(hr) || !first || filled != count - 1) {
      std::free(cache);
      fail(FAILED(hr) ? hr : E_FAIL);
    }
    m_cache = cache;
    m_cacheCount = count;
  }
  void dropCache() {
    requestWrite(atom());
    std::free(m_cache);
    m_cache = nullptr;
    m_cacheCount = 0;
  }
  IQRangeClass* rangeAt(LONG index) {
    ensureCache();
    if (index < 0 || index >= m_cacheCount) fail(E_INVALIDARG);
    return m_cache[index];
  }
  static TxSpan spanOf(IQRangeClass* range) {
    TxSpan span{};
    check(range->GetSpan(&span));
    return span;
  }

  // ---- reading ----

  HRESULT findSection(GCP position, LONG* index) {
    TxSpan main{};
    HRESULT hr = m_stories->GetSubDocInfo(VYN_STORY_MAIN, &main);
    if (FAILED(hr)) return hr;
    if (hr == S_FALSE || position < main.gcp || position > main.gcp + main.ccp) return S_FALSE;
    ensureCache();
    if (m_cacheCount == 0) return S_FALSE;
    // The first section whose range ends behind the position.
    LONG low = 0, high = m_cacheCount - 1;
    while (low < high) {
      LONG middle = (low + high) / 2;
      TxSpan span = spanOf(m_cache[middle]);
      if (span.gcp + span.ccp > position) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    *index = low;
    return S_OK;
  }
  void sectionSpan(LONG index, TxSpan* out) {
    IQRangeClass* range = rangeAt(index);
    GCP start = 0;
    if (index > 0) {
      TxSpan previous = spanOf(m_cache[index - 1]);
      start = previous.gcp + previous.ccp;
    }
    TxSpan own = spanOf(range);
    CCP length = own.gcp + own.ccp - start;
    if (index == m_cacheCount - 1) --length;  // the main story's end mark
    *out = {start, length};
  }
  HRESULT findHeaderFooter(GCP position, LONG* section, LONG* kind) {
    ensureCache();
    for (LONG s = 0; s < m_cacheCount; ++s) {
      BagHolder bag;
      check(sectionBag(m_cache[s], bag.put()));
      for (LONG k = 0; k < 6; ++k) {
        DWORD id = 0;
        storyAttribute(k, &id);
        IQVynStory* story = storyInBag(bag.get(), id);
        if (!story) continue;
        TxSpan span{};
        if (FAILED(storySpan(story, &span))) continue;
        if (span.gcp <= position && position < span.gcp + span.ccp) {
          *section = s;
          *kind = k;
          return S_OK;
        }
      }
    }
    return E_FAIL;
  }

  // ---- changing ----

  HRESULT insertBreak(GCP position, QAttrBag* chpx, QAttrBag* papx, QAttrBag* sepx, LONG* index) {
    LONG m = 0;
    HRESULT hr = findSection(position, &m);
    if (FAILED(hr)) return hr;
    // A break outside the main story would make a section there.
    if (hr == S_FALSE) return E_INVALIDARG;
    BagHolder properties;
    if (sepx) {
      QAttrBag* copy = privateCopy(sepx);
      properties.reset(copy);
      for (LONG k = 0; k < 6; ++k) {
        DWORD id = 0;
        storyAttribute(k, &id);
        DWORD inherited = 0;
        if (AttrBagGetInherited(copy, id, &inherited) == 0) check(AttrBagSet(copy, id, 0));
      }
      DWORD columns = sectionId(kSectColumns);
      if (!AttrBagLookup(copy, columns)) {
        void* record = newColumnRecord(copy);
        hr = AttrBagSet(copy, columns, reinterpret_cast<AttrValue>(record));
        QCountedBufferRelease(record);
        check(hr);
      }
    } else {
      check(sectionBag(rangeAt(m), properties.put()));
    }
    BagHolder chars(chpx ? (chpx->AddRef(), chpx) : newBag(_TxCharPropTable()));
    BagHolder paragraph(papx ? (papx->AddRef(), papx) : newBag(_TxParaPropTable()));
    check(insertMark(m_stream, position, kSectionBreak, chars.get(), paragraph.get(), FALSE));
    IQRangeClass* added = nullptr;
    hr = guarded([&] {
      requestWrite(atom());
      Held<IUnknown> box(newBox(properties.get()));
      return m_sections->AddRange(position, 1, box.get(), &added);
    });
    if (FAILED(hr)) {
      // No section came of it: the break goes again.
      TxSpan mark{position, 1};
      m_stream->DeleteSpans(&mark, 1);
      return hr;
    }
    added->Release();  // the class keeps it
    dropCache();
    if (index) *index = m + 1;
    if (sepx) return S_OK;
    // The part behind the break starts without headers and footers.
    BagHolder current;
    check(sectionBag(rangeAt(m), current.put()));
    BagHolder behind(privateCopy(current.get()));
    QAttrBag* copy = behind.get();
    for (LONG k = 0; k < 6; ++k) {
      DWORD id = 0;
      storyAttribute(k, &id);
      check(AttrBagSet(copy, id, 0));
    }
    return setProperties(m + 1, copy, 0);
  }

  HRESULT setProperties(LONG index, QAttrBag* given, LONG mode) {
    IQRangeClass* range = rangeAt(index);
    BagHolder old;
    check(sectionBag(range, old.put()));
    BagHolder result;
    if (mode != 0 && mode != 1) {
      old->AddRef();
      result.reset(old.get());
    } else {
      QAttrBag* copy = privateCopy(old.get());
      result.reset(copy);
      if (mode == 0) {
        check(AttrBagCopyInto(given, copy));
      } else {
        // Every attribute the given bag holds, by its own id with kind bits.
        const AttrDefTable* table = given->table;
        for (DWORD g = 0; g < given->groupCount(); ++g) {
          const AttrGroup* group = given->groups[g];
          if (!group) continue;
          for (DWORD s = 0; s < 8; ++s) {
            DWORD n = g * 8 + s;
            if (!(group->flags & (1u << s)) || n >= table->count) continue;
            check(AttrBagRemove(copy, table->entries[n].id));
          }
        }
      }
    }
    Held<IUnknown> box(newBox(result.get()));
    check(range->SetData(box.get()));
    TxSpan span{};
    sectionSpan(index, &span);
    if (!m_dispatcher) return S_OK;
    return m_dispatcher->OnPropsReplaced(span.gcp, span.ccp, kFlagFromHere, old.get(), result.get());
  }

  // The walk of a deleted break: the headers and footers of the section that
  // goes away pass to the section that takes in its text, or go with it.
  HRESULT sectionRemoved(IQRangeClass* removed) {
    requestWrite(atom());
    TxSpan gone = spanOf(removed);
    std::free(m_cache);
    m_cache = nullptr;
    m_cacheCount = 0;
    ensureCache();
    // The removed range's index among the sections before it left; the
    // same index now names the section behind it (0 when it was the last).
    LONG m = 0;
    while (m < m_cacheCount && spanOf(m_cache[m]).gcp < gone.gcp) ++m;
    LONG n = m < m_cacheCount ? m : 0;
    BagHolder leaving;
    check(sectionBag(removed, leaving.put()));
    for (LONG k = 0; k < 6; ++k) {
      DWORD id = 0;
      storyAttribute(k, &id);
      IQVynStory* story = storyInBag(leaving.get(), id);
      if (!story) continue;
      bool kept = false;
      if (m_cacheCount > 0) {
        BagHolder target;
        check(sectionBag(m_cache[n], target.put()));
        IQVynStory* theirs = storyInBag(target.get(), id);
        // A story the next section already shares stays with it.
        if (theirs == story) continue;
        if (!theirs && handedOver(k, target.get())) {
          BagHolder with(bagWith(id, reinterpret_cast<AttrValue>(story)));
          HRESULT hr = setProperties(n, with.get(), 0);
          if (FAILED(hr)) return hr;
          kept = true;
        }
      }
      if (!kept) {
        TxSpan span{};
        check(storySpan(story, &span));
        HRESULT hr = deleteText(m_stream, span);
        if (FAILED(hr)) return hr;
      }
    }
    dropCache();
    if (!m_dispatcher) return S_OK;
    return m_dispatcher->OnEditState(kFlagWholeMainStory);
  }

  bool m_alive = true;
  IQTextStream* m_stream = nullptr;            // not owned (all fields: atoms or parts of one document)
  IQVynTextEditSink* m_dispatcher = nullptr;   // not owned
  IQRangeSet* m_sections = nullptr;            // not owned; holds the list as its listener
  IQRangeClass** m_cache = nullptr;            // invariant 3
  LONG m_cacheCount = 0;
  IQVynSubDocuments* m_stories = nullptr;      // not owned
  IQRangeSet* m_headers = nullptr;             // not owned
  IQStyleSheet* m_styles = nullptr;            // not owned
};

HRESULT QVynSectionList::create(IQVynDocument* document, IQVynSections** out) {
  Held<IQDataLayer> layer;
  HRESULT hr = document->QueryDocumentService(IID_IQDataLayer, reinterpret_cast<void**>(layer.put()));
  if (FAILED(hr)) return hr;
  if (!layer.get()) return E_FAIL;
  void* payload = nullptr;
  hr = _qmx_AllocAtom(sizeof(QVynSectionList), layer.get(), &payload);
  if (FAILED(hr)) return hr;
  auto* list = new (payload) QVynSectionList();
  Held<IQVynSections> owner(list);
  return guarded([&] {
    Held<IQRangeClassMgr> classes;
    check(document->QueryDocumentService(IID_IQRangeClassMgr, reinterpret_cast<void**>(classes.put())));
    if (!classes.get()) fail(E_FAIL);
    // Invariant 4: headers and footers first.
    Held<IQRangeSet> headers, sections;
    check(classes->GetOrCreateClass(VYN_RANGE_CLASS_HEADERS, nullptr, headers.put()));
    check(classes->GetOrCreateClass(VYN_RANGE_CLASS_SECTIONS, static_cast<IQRangeClassListener*>(list),
                                    sections.put()));
    Held<IQVynSubDocuments> stories;
    check(document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(stories.put())));
    Held<IQTextStream> stream;
    Held<IQVynTextEditSink> dispatcher;
    Held<IQStyleSheet> styles;
    check(document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(stream.put())));
    check(document->QueryDocumentService(IID_IQVynTextEditSink, reinterpret_cast<void**>(dispatcher.put())));
    check(document->QueryDocumentService(IID_IQDocStyleSheet, reinterpret_cast<void**>(styles.put())));
    if (!headers.get() || !sections.get() || !stories.get() || !stream.get() || !dispatcher.get() || !styles.get())
      fail(E_FAIL);
    list->m_headers = headers.get();
    list->m_sections = sections.get();
    list->m_stories = stories.get();
    list->m_stream = stream.get();
    list->m_dispatcher = dispatcher.get();
    list->m_styles = styles.get();
    // The first section over the main story's end mark.
    TxSpan main{};
    check(stories->GetSubDocInfo(VYN_STORY_MAIN, &main));
    if (main.gcp < 0) fail(E_FAIL);
    BagHolder defaults(newBag(sectionTable()));
    Held<IUnknown> box(newBox(defaults.get()));
    IQRangeClass* first = nullptr;
    check(sections->AddRange(main.gcp + main.ccp, 1, box.get(), &first));
    first->Release();
    list->dropCache();
    *out = owner.detach();
    return S_OK;
  });
}

}  // namespace vynstories

HRESULT CreateDocumentSections(IQVynDocument* document, IQVynSections** sections) {
  if (!sections) return E_POINTER;
  *sections = nullptr;
  if (!document) return E_INVALIDARG;
  return vynstories::QVynSectionList::create(document, sections);
}
