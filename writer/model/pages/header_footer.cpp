// HeadersFooters and HeaderFooter: the header and footer stories of a
// section through the document's section list.
//
// Invariants:
//  1. A HeaderFooter reads its section's index from the Section object at
//     every call, so it follows sections inserted before it.
//  2. A story is found through the section bag's story attribute (own value,
//     base bags, default); stories are created and removed only through the
//     section's header/footer set, inside a named step.

#include "writer/model/pages/header_footer.h"
#include "writer/model/pages/automation_calls.h"
#include "writer/model/pages/page_numbers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/invoker.h"
#include "text/store.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"

namespace platform::invoker_detail {
template <>
struct Arg<HeaderFooter*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(HeaderFooter* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {

IQVynStory* storyOfValue(AttrValue value) {
  auto* story = reinterpret_cast<IQVynStory*>(value);
  if (story == nullptr) return nullptr;
  LONG start = 0, length = 0;
  return SUCCEEDED(story->GetSpan(&start, &length)) ? story : nullptr;
}

namespace {

struct KindInfo {
  DWORD attribute;  // the section attribute holding the story
  LONG index;       // VynHeaderFooterIndex
  LONG isHeader;
};
constexpr KindInfo kKinds[] = {
    {24, vynHeaderFooterPrimary, -1}, {26, vynHeaderFooterEvenPages, -1}, {22, vynHeaderFooterFirstPage, -1},
    {25, vynHeaderFooterPrimary, 0},  {27, vynHeaderFooterEvenPages, 0},  {23, vynHeaderFooterFirstPage, 0},
};
constexpr DWORD kDifferentFirst = plainId(48), kOddAndEven = plainId(49);

bool validKind(LONG kind) { return kind >= 0 && kind <= 5; }
LONG partnerOf(LONG kind) { return kind > 2 ? kind - 3 : kind + 3; }
bool isFirstPage(LONG kind) { return kind == 2 || kind == 5; }
bool isEvenPage(LONG kind) { return kind == 1 || kind == 4; }

TypeInfoHolder g_headersFootersType{&IID_HeadersFooters};
TypeInfoHolder g_headerFooterType{&IID_HeaderFooter};

// The Section object's 1-based Index, by name.
HRESULT sectionIndex(IDispatch* section, LONG* index) {
  if (section == nullptr) return E_FAIL;
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Index")};
  HRESULT hr = section->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  hr = section->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  VARIANT converted;
  VariantInit(&converted);
  hr = VariantChangeType(&converted, &result, 0, VT_I4);
  VariantClear(&result);
  if (FAILED(hr)) return hr;
  *index = converted.lVal;
  return S_OK;
}

// One property run of a span: its clipped span and its own (unresolved) bag.
struct PropRun {
  TxSpan span;
  QAttrBag* bag;
};

void releaseRuns(std::vector<PropRun>& runs) {
  for (PropRun& run : runs)
    if (run.bag != nullptr) run.bag->Release();
  runs.clear();
}

// The runs (kind TX_READ_RUN) or paragraphs (TX_READ_PARAGRAPH) of span, each
// with a reference to its bag.
HRESULT collectRuns(IQTextStream* stream, TxSpan span, DWORD kind, std::vector<PropRun>* runs) {
  IQTextReader* reader = nullptr;
  HRESULT hr = stream->CreateReader(&span, &reader);
  if (FAILED(hr)) return hr;
  hr = reader->Seek(span.gcp);
  while (SUCCEEDED(hr)) {
    TxSpan part{};
    hr = reader->GetCurrentSpan(&part, kind, TRUE);
    if (hr != S_OK) break;
    QAttrBag* bag = nullptr;
    hr = reader->GetProps(&bag, kind, FALSE);
    if (FAILED(hr)) break;
    if (bag != nullptr && part.ccp > 0) {
      try {
        runs->push_back({part, bag});
      } catch (const std::bad_alloc&) {
        bag->Release();
        hr = E_OUTOFMEMORY;
        break;
      }
    } else if (bag != nullptr) {
      bag->Release();
    }
    hr = reader->Next(kind);
    if (hr != S_OK) break;
  }
  reader->Release();
  return FAILED(hr) ? hr : S_OK;
}

// Gives the copy at target the character runs and paragraph properties the
// source span had (runs read before the copy was made).
HRESULT applyCopiedProps(IQTextStream* stream, const std::vector<PropRun>& chars,
                         const std::vector<PropRun>& paragraphs, LONG shift) {
  HRESULT hr = S_OK;
  for (const PropRun& run : chars) {
    TxSpan span{run.span.gcp + shift, run.span.ccp};
    hr = stream->ApplyCharProps(&span, 1, run.bag, TX_PROPS_REPLACE);
    if (FAILED(hr)) return hr;
  }
  for (const PropRun& paragraph : paragraphs) {
    TxSpan span{paragraph.span.gcp + paragraph.span.ccp - 1 + shift, 1};
    hr = stream->ApplyParaProps(&span, 1, paragraph.bag, TX_PROPS_REPLACE);
    if (FAILED(hr)) return hr;
  }
  return hr;
}

// Copies the text of one story to the start of another (a new story of one
// paragraph mark) with its character runs and paragraph properties; the mark
// the new story had is dropped afterwards, so the copy ends with the source's
// own last mark.
HRESULT copyStoryText(IQVynDocument* document, IQVynStory* from, IQVynStory* to) {
  if (document == nullptr) return E_FAIL;
  LONG source = 0, count = 0, target = 0, targetLength = 0;
  HRESULT hr = from->GetSpan(&source, &count);
  if (SUCCEEDED(hr)) hr = to->GetSpan(&target, &targetLength);
  if (FAILED(hr)) return hr;
  if (count <= 0) return S_OK;
  IQTextStream* stream = nullptr;
  hr = document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&stream));
  if (FAILED(hr)) return hr;
  std::u16string text(static_cast<size_t>(count), u'\0');
  TxSpan span{source, count};
  IQTextReader* reader = nullptr;
  LONG copied = 0;
  hr = stream->CreateReader(&span, &reader);
  if (SUCCEEDED(hr)) hr = reader->Seek(source);
  if (SUCCEEDED(hr)) hr = reader->ReadText(reinterpret_cast<WCHAR*>(text.data()), count, &copied);
  if (reader != nullptr) reader->Release();
  text.resize(static_cast<size_t>(std::max<LONG>(0, std::min(copied, count))));
  // The source's formatting, read before the copy moves anything.
  std::vector<PropRun> chars, paragraphs;
  TxSpan copiedSpan{source, static_cast<LONG>(text.size())};
  if (SUCCEEDED(hr) && copiedSpan.ccp > 0) hr = collectRuns(stream, copiedSpan, TX_READ_RUN, &chars);
  if (SUCCEEDED(hr) && copiedSpan.ccp > 0) hr = collectRuns(stream, copiedSpan, TX_READ_PARAGRAPH, &paragraphs);
  QAttrBag* chp = nullptr;
  QAttrBag* pap = nullptr;
  if (SUCCEEDED(hr)) hr = AttrBagCreate(GetCharAttrDefs(), &chp);
  if (SUCCEEDED(hr)) hr = AttrBagCreate(GetParaAttrDefs(), &pap);
  LONG at = target;
  size_t piece = 0;
  for (size_t i = 0; SUCCEEDED(hr) && i <= text.size(); ++i) {
    if (i < text.size() && text[i] != 13) continue;
    LONG length = static_cast<LONG>(i - piece);
    if (length > 0) hr = stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(text.data() + piece), length, chp);
    at += length;
    if (SUCCEEDED(hr) && i < text.size()) {
      hr = stream->InsertParagraphEnd(at, 13, chp, pap, FALSE);
      ++at;
    }
    piece = i + 1;
  }
  if (chp != nullptr) chp->Release();
  if (pap != nullptr) pap->Release();
  // Character k of the source is character k of the copy.
  if (SUCCEEDED(hr)) hr = applyCopiedProps(stream, chars, paragraphs, target - source);
  releaseRuns(chars);
  releaseRuns(paragraphs);
  // The new story's own mark now follows the copy: drop it.
  if (SUCCEEDED(hr) && at > target && targetLength > 0) {
    TxSpan surplus{at + targetLength - 1, 1};
    hr = stream->DeleteSpans(&surplus, 1);
  }
  stream->Release();
  return hr;
}

class QApiHeaderFooter final : public ApiObject<HeaderFooter> {
 public:
  QApiHeaderFooter(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* section,
                   LONG kind, IQVynSections* sections)
      : ApiObject(g_headerFooterType, parent, application, document, nullptr),
        m_section(section),
        m_sections(sections),
        m_kind(kind) {
    m_section->AddRef();
  }
  ~QApiHeaderFooter() override { m_section->Release(); }

  HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) override {
    if (range == nullptr) return E_INVALIDARG;
    *range = nullptr;
    LONG exists = 0;
    HRESULT hr = get_Exists(&exists);
    if (FAILED(hr)) return hr;
    if (exists != -1) return S_OK;
    LONG section = 0;
    hr = sectionOf(&section);
    if (FAILED(hr)) return hr;
    IQVynStory* story = findStory(section, m_kind);
    if (story == nullptr) {
      UndoStepGuard step(undo(), &hr, u"Create HeaderFooter in HeaderFooter::get_Range");
      hr = createStories(section);
      if (FAILED(hr)) return hr;
      story = findStory(section, m_kind);
    }
    if (story == nullptr) return E_FAIL;
    LONG start = 0, length = 0;
    hr = story->GetSpan(&start, &length);
    if (FAILED(hr)) return hr;
    return makeRange(start, start + length - 1, range);
  }
  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = validKind(m_kind) ? kKinds[m_kind].index : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsHeader(LONG* header) override {
    if (header == nullptr) return E_INVALIDARG;
    *header = validKind(m_kind) ? kKinds[m_kind].isHeader : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Exists(LONG* exists) override {
    if (exists == nullptr) return E_INVALIDARG;
    *exists = -1;
    if (!isFirstPage(m_kind) && !isEvenPage(m_kind)) return S_OK;
    LONG section = 0;
    HRESULT hr = sectionOf(&section);
    if (FAILED(hr)) return hr;
    BagRef bag;
    hr = m_sections->GetSectionBag(section, bag.put());
    if (FAILED(hr)) return hr;
    if (bag.get() == nullptr) return E_FAIL;
    DWORD inherited = 0;
    AttrValue value = AttrBagGetInherited(bag.get(), isFirstPage(m_kind) ? kDifferentFirst : kOddAndEven, &inherited);
    *exists = value != 0 ? -1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Exists(LONG exists) override {
    LONG section = 0;
    HRESULT hr = sectionOf(&section);
    if (FAILED(hr)) return hr;
    UndoStepGuard step(undo(), &hr, u"HeaderFooter::put_Exists");
    BagRef bag;
    hr = AttrBagCreate(GetSectAttrDefs(), bag.put());
    if (FAILED(hr)) return hr;
    if (isFirstPage(m_kind) || isEvenPage(m_kind)) {
      hr = AttrBagSet(bag.get(), isFirstPage(m_kind) ? kDifferentFirst : kOddAndEven, exists == -1 ? 1 : 0);
      if (FAILED(hr)) return hr;
    }
    hr = m_sections->SetSectionBag(section, bag.get(), 0);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_PageNumbers(IDispatch** numbers) override {
    if (numbers == nullptr) return E_INVALIDARG;
    *numbers = nullptr;
    IDispatch* range = nullptr;
    HRESULT hr = get_Range(&range);
    if (FAILED(hr)) return hr;
    hr = CreateApiPageNumbers(static_cast<HeaderFooter*>(this), application(), document(), range, m_section,
                              numbers);
    if (range != nullptr) range->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_LinkToPrevious(LONG* linked) override {
    if (linked == nullptr) return E_INVALIDARG;
    *linked = -1;
    LONG section = 0;
    HRESULT hr = sectionOf(&section);
    if (FAILED(hr)) return hr;
    *linked = ownStory(section) != nullptr ? 0 : -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_LinkToPrevious(LONG linked) override {
    LONG section = 0;
    HRESULT hr = sectionOf(&section);
    if (FAILED(hr)) return hr;
    bool linkedNow = ownStory(section) == nullptr;
    if ((linked == -1) == linkedNow) return S_OK;
    // The nearest earlier section with a story of this kind; in the first
    // section there is none and nothing changes.
    IQVynStory* earlier = nullptr;
    for (LONG s = section - 1; s >= 0 && earlier == nullptr; --s) earlier = setStory(s);
    if (earlier == nullptr) return S_OK;
    UndoStepGuard step(undo(), &hr, u"VBA-HeaderFooter.put_LinkToPrevious");
    IQVynHeaderFooterSet* set = nullptr;
    hr = headerFooterSet(section, &set);
    if (FAILED(hr)) return hr;
    if (linked == -1) {
      LONG start = 0, length = 0;
      if (SUCCEEDED(earlier->GetSpan(&start, &length))) collapseSelections(start);
      hr = set->RemoveStory(m_kind);
    } else {
      IQVynStory* created = nullptr;
      hr = set->CreateStory(m_kind, &created);
      if (SUCCEEDED(hr) && created != nullptr) hr = copyStoryText(document(), earlier, created);
      LONG start = 0, length = 0;
      if (SUCCEEDED(hr) && created != nullptr && SUCCEEDED(created->GetSpan(&start, &length)))
        collapseSelections(start);
      if (created != nullptr) created->Release();
    }
    set->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) override {
    if (shapes != nullptr) *shapes = nullptr;
    return E_NOTIMPL;
  }

 private:
  // Every window's insertion point goes to position.
  void collapseSelections(LONG position) {
    IDispatch* automation = nullptr;
    if (document() == nullptr || FAILED(document()->GetAutomationDocument(&automation)) || automation == nullptr)
      return;
    IDispatch* windows = nullptr;
    LONG count = 0;
    if (SUCCEEDED(autoGetObject(automation, u"Windows", &windows)) &&
        SUCCEEDED(autoGetLong(windows, u"Count", &count))) {
      for (LONG i = 1; i <= count; ++i) {
        IDispatch* window = nullptr;
        IDispatch* selection = nullptr;
        if (SUCCEEDED(autoGetObject(windows, u"Item", &window, {longArg(i)})) &&
            SUCCEEDED(autoGetObject(window, u"Selection", &selection)))
          autoGet(selection, u"SetRange", nullptr, {longArg(position), longArg(position)});
        if (selection != nullptr) selection->Release();
        if (window != nullptr) window->Release();
      }
    }
    if (windows != nullptr) windows->Release();
    automation->Release();
  }

  HRESULT sectionOf(LONG* section) {
    if (m_sections == nullptr) return E_FAIL;
    LONG index = 0;
    HRESULT hr = sectionIndex(m_section, &index);
    if (FAILED(hr)) return hr;
    *section = index - 1;
    return S_OK;
  }
  // The story the section's bag refers to for kind (invariant 2).
  IQVynStory* findStory(LONG section, LONG kind) {
    if (!validKind(kind)) return nullptr;
    BagRef bag;
    if (FAILED(m_sections->GetSectionBag(section, bag.put())) || bag.get() == nullptr) return nullptr;
    DWORD inherited = 0;
    AttrValue value = AttrBagGetInherited(bag.get(), kKindInterface | kKinds[kind].attribute, &inherited);
    return storyOfValue(value);
  }
  IQVynStory* ownStory(LONG section) { return findStory(section, m_kind); }
  // The story the section's set gives for this kind, without a reference.
  IQVynStory* setStory(LONG section) {
    IQVynHeaderFooterSet* set = nullptr;
    if (FAILED(headerFooterSet(section, &set))) return nullptr;
    IQVynStory* story = nullptr;
    set->FindStory(m_kind, &story);
    set->Release();
    if (story != nullptr) story->Release();  // the section keeps it alive
    return story;
  }
  HRESULT headerFooterSet(LONG section, IQVynHeaderFooterSet** set) {
    IUnknown* object = nullptr;
    HRESULT hr = m_sections->GetSection(section, &object);
    if (FAILED(hr)) return hr;
    if (object == nullptr) return E_FAIL;
    *set = static_cast<IQVynHeaderFooterSet*>(object);
    return S_OK;
  }
  HRESULT createStories(LONG section) {
    IQVynHeaderFooterSet* set = nullptr;
    HRESULT hr = headerFooterSet(section, &set);
    if (FAILED(hr)) return hr;
    for (LONG kind : {m_kind, partnerOf(m_kind)}) {
      IQVynStory* story = nullptr;
      hr = set->CreateStory(kind, &story);
      if (story != nullptr) story->Release();
      if (FAILED(hr)) break;
    }
    set->Release();
    return hr;
  }
  HRESULT makeRange(LONG start, LONG end, IDispatch** range) {
    return createRangeThroughFactory(application(), parent(), document(), start, end, range);
  }

  IDispatch* m_section;
  IQVynSections* m_sections;  // not referenced: the list lives as long as the document
  LONG m_kind;
};

class QApiHeadersFooters final : public ApiObject<HeadersFooters> {
 public:
  QApiHeadersFooters(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* section,
                     bool headers)
      : ApiObject(g_headersFootersType, parent, application, document, nullptr),
        m_section(section),
        m_headers(headers) {}

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 3;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, HeaderFooter** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    static constexpr LONG kHeaderKinds[] = {0, 2, 1};
    if (index < 1 || index > 3) return E_INVALIDARG;
    LONG kind = kHeaderKinds[index - 1] + (m_headers ? 0 : 3);
    return CreateApiHeaderFooter(parent(), application(), document(), m_section, kind, item);
  }

 private:
  IDispatch* m_section;
  bool m_headers;
};

platform::TypeDesc headersFootersType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_HeadersFooters;
  type.name = u"HeadersFooters";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&HeadersFooters::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                            FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&HeadersFooters::get_Count>(u"Count", 2),
      platform::method<&HeadersFooters::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

platform::TypeDesc headerFooterType() {
  using platform::param;
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_HeaderFooter;
  type.name = u"HeaderFooter";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&HeaderFooter::get_Range>(u"Range", 0),
      platform::propertyGet<&HeaderFooter::get_Index>(u"Index", 2),
      platform::propertyGet<&HeaderFooter::get_IsHeader>(u"IsHeader", 3),
      platform::propertyGet<&HeaderFooter::get_Exists>(u"Exists", 4),
      platform::propertyPut<&HeaderFooter::put_Exists>(u"Exists", 4, {param(u"prop")}),
      platform::propertyGet<&HeaderFooter::get_PageNumbers>(u"PageNumbers", 5),
      platform::propertyGet<&HeaderFooter::get_LinkToPrevious>(u"LinkToPrevious", 6),
      platform::propertyPut<&HeaderFooter::put_LinkToPrevious>(u"LinkToPrevious", 6, {param(u"prop")}),
      platform::propertyGet<&HeaderFooter::get_Shapes>(u"Shapes", 7),
  };
  return type;
}

const TypeRegistration g_registerHeadersFooters(&headersFootersType);
const TypeRegistration g_registerHeaderFooter(&headerFooterType);

HRESULT createCollection(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQVynHeaderFooterSet* set, IDispatch* section, bool headers, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document == nullptr || application == nullptr || set == nullptr) return E_FAIL;
  auto* object = new QApiHeadersFooters(parent, application, document, section, headers);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<HeadersFooters*>(object);
  return S_OK;
}

}  // namespace

HRESULT CreateApiHeaders(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQVynHeaderFooterSet* set, IDispatch* section, IDispatch** out) {
  return createCollection(parent, application, document, set, section, true, out);
}

HRESULT CreateApiFooters(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQVynHeaderFooterSet* set, IDispatch* section, IDispatch** out) {
  return createCollection(parent, application, document, set, section, false, out);
}

HRESULT CreateApiHeaderFooter(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                              IDispatch* section, LONG kind, HeaderFooter** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document == nullptr || section == nullptr) return E_INVALIDARG;
  IQVynSections* sections = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections));
  if (FAILED(hr)) return hr;
  if (sections == nullptr) return E_FAIL;
  sections->Release();  // kept without a reference: it lives as long as the document
  auto* object = new QApiHeaderFooter(parent, application, document, section, kind, sections);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace vyn
