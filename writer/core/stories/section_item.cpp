// The section object: the header and footer stories of one section and its
// two header and footer switches.
//
// It holds its list (one reference) and its index; every operation checks the
// index against the list's count first, so an object that outlived its
// section answers E_INVALIDARG. Stories are created at the end of the
// headers-and-footers story, one paragraph mark each, and stored through the
// list's property change (mode 0), so every change is reported and undone
// with the document.

#include "writer/core/server/ref_object.h"
#include "writer/core/stories/sections.h"

namespace vynstories {
namespace {

class QVynSectionItem final : public comserver::RefObject<IQVynHeaderFooterSet, IID_IQVynHeaderFooterSet> {
 public:
  QVynSectionItem(IQVynSections* list, const SectionServices& services, LONG index)
      : m_list(list), m_services(services), m_index(index) {
    m_list->AddRef();
    ++liveObjects();
  }

  HRESULT STDMETHODCALLTYPE AttachStory(LONG kind, IQVynStory* story) override {
    DWORD id = 0;
    if (!story || !storyAttribute(kind, &id)) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      BagHolder bag(ownBag());
      if (storyInBag(bag.get(), id)) return S_FALSE;
      BagHolder with(bagWith(id, reinterpret_cast<AttrValue>(story)));
      return m_list->SetSectionBag(m_index, with.get(), 0);
    });
  }

  HRESULT STDMETHODCALLTYPE CreateStory(LONG kind, IQVynStory** story) override {
    if (story) *story = nullptr;
    DWORD id = 0;
    if (!storyAttribute(kind, &id)) return E_INVALIDARG;
    return guarded([&] { return create(kind, id, story); });
  }

  HRESULT STDMETHODCALLTYPE RemoveStory(LONG kind) override {
    DWORD id = 0;
    if (!storyAttribute(kind, &id)) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      BagHolder bag(ownBag());
      IQVynStory* story = storyInBag(bag.get(), id);
      if (!story) return S_OK;
      TxSpan span{};
      check(storySpan(story, &span));
      // The bag's reference keeps the story while the attribute is cleared.
      BagHolder cleared(bagWith(id, 0));
      check(m_list->SetSectionBag(m_index, cleared.get(), 0));
      return deleteText(m_services.stream, span);
    });
  }

  HRESULT STDMETHODCALLTYPE FindStory(LONG kind, IQVynStory** story) override {
    if (!story) return E_POINTER;
    *story = nullptr;
    DWORD id = 0;
    if (!storyAttribute(kind, &id)) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      BagHolder bag(ownBag());
      IQVynStory* found = storyInBag(bag.get(), id);
      if (!found) return S_FALSE;
      found->AddRef();
      *story = found;
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetSwitchA(LONG* value) override { return readSwitch(kSectFirstPageSwitch, value); }
  HRESULT STDMETHODCALLTYPE GetSwitchB(LONG* value) override { return readSwitch(kSectOddEvenSwitch, value); }

 private:
  ~QVynSectionItem() override {
    m_list->Release();
    --liveObjects();
  }

  // The section's bag with a reference; E_INVALIDARG once the index is gone.
  QAttrBag* ownBag() {
    QAttrBag* bag = nullptr;
    check(m_list->GetSectionBag(m_index, &bag));
    if (!bag) fail(E_FAIL);
    return bag;
  }

  HRESULT readSwitch(DWORD index, LONG* value) {
    if (!value) return E_POINTER;
    *value = 0;
    return guarded([&] {
      BagHolder bag(ownBag());
      DWORD inherited = 0;
      *value = static_cast<LONG>(AttrBagGetInherited(bag.get(), sectionId(index), &inherited));
      return S_OK;
    });
  }

  HRESULT create(LONG kind, DWORD id, IQVynStory** out) {
    {
      BagHolder bag(ownBag());
      if (IQVynStory* existing = storyInBag(bag.get(), id)) {
        if (out) {
          existing->AddRef();
          *out = existing;
        }
        return S_FALSE;
      }
    }
    // New stories go at the end of the headers-and-footers story.
    TxSpan headers{};
    HRESULT hr = m_services.stories->GetSubDocInfo(VYN_STORY_HEADERS, &headers);
    if (hr == S_FALSE) hr = m_services.stories->EnsureSubDoc(VYN_STORY_HEADERS, &headers);
    check(hr);
    GCP at = headers.gcp + headers.ccp;
    BagHolder chars(newBag(_TxCharPropTable()));
    BagHolder paragraph(newBag(_TxParaPropTable()));
    Held<IQStyle> style;
    if (m_services.styles && SUCCEEDED(m_services.styles->GetStyleById(storyStyle(kind), style.put())) &&
        style.get()) {
      QSheetStyleLayout* layout = QSheetStyleLayoutOf(style.get());
      if (!(layout->flags & QMX_STYLE_FORWARDING) && !(layout->flags & kStyleInUse)) {
        requestWrite(style.get());
        layout->flags |= kStyleInUse;
      }
      check(AttrBagSet(paragraph.get(), kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(style.get()))));
    }
    check(insertMark(m_services.stream, at, 13, chars.get(), paragraph.get(), FALSE));
    // From here on a failure takes the paragraph mark out again.
    IQRangeClass* range = nullptr;
    Held<IQVynStory> story;
    hr = m_services.headers->AddRange(at, 1, nullptr, &range);
    if (SUCCEEDED(hr)) {
      hr = createHeaderStory(range, m_services.headers, story.put());
      range->Release();
    }
    if (SUCCEEDED(hr)) {
      hr = guarded([&] {
        BagHolder with(bagWith(id, reinterpret_cast<AttrValue>(story.get())));
        return m_list->SetSectionBag(m_index, with.get(), 0);
      });
    }
    if (FAILED(hr)) {
      TxSpan mark{at, 1};
      m_services.stream->DeleteSpans(&mark, 1);
      return hr;
    }
    if (out) *out = story.detach();
    return S_OK;
  }

  IQVynSections* m_list;
  SectionServices m_services;  // parts of the list's document; not owned
  LONG m_index;
};

}  // namespace

HRESULT createSectionItem(IQVynSections* list, const SectionServices& services, LONG index,
                          IQVynHeaderFooterSet** item) {
  *item = new (std::nothrow) QVynSectionItem(list, services, index);
  return *item ? S_OK : E_OUTOFMEMORY;
}

}  // namespace vynstories
