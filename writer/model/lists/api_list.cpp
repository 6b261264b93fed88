// QApiList and QApiLists: one document list as an automation object, and
// the lists of a document. A List works on the paragraphs that its document
// list records, not on a range; Lists is a snapshot taken at creation.

#include <algorithm>
#include <vector>

#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListTemplate)
VYN_DISPATCH_ARG(ListParagraphs)
VYN_DISPATCH_ARG(List)
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/list_walk.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

TypeInfoHolder g_listType{&IID_List};
TypeInfoHolder g_listsType{&IID_Lists};

class QApiList final : public ApiObject<List> {
 public:
  QApiList(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
           IQVynListTemplate* list)
      : ApiObject(g_listType, parent, application, document, nullptr),
        m_document(document),
        m_list(list),
        m_range(range) {
    m_document->AddRef();
    m_list->AddRef();
    if (m_range != nullptr) m_range->AddRef();
  }
  ~QApiList() override {
    if (m_range != nullptr) m_range->Release();
    m_list->Release();
    m_document->Release();
  }

  // Without a range the list works over the whole main text.
  HRESULT init() {
    if (m_range != nullptr) return S_OK;
    IQTextStream* stream = documentStream(m_document);
    LONG length = stream != nullptr ? stream->GetLength() : 0;
    if (stream != nullptr) stream->Release();
    Range* range = nullptr;
    HRESULT hr = CreateApiRange(static_cast<List*>(this), application(), m_document, 0, std::max<LONG>(length - 1, 0),
                                &range);
    m_range = range;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) override {
    if (range == nullptr) return E_INVALIDARG;
    *range = nullptr;
    ParagraphSnapshot paragraphs;
    HRESULT hr = members(paragraphs);
    if (FAILED(hr)) return hr;
    if (paragraphs.items().empty()) return E_FAIL;
    GCP start = paragraphs.items().front().span.gcp, end = start;
    for (const WalkedParagraph& p : paragraphs.items()) {
      start = std::min(start, p.span.gcp);
      end = std::max(end, p.span.gcp + p.span.ccp);
    }
    Range* made = nullptr;
    hr = CreateApiRange(static_cast<List*>(this), application(), m_document, start, end, &made);
    *range = made;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_ListParagraphs(ListParagraphs** paragraphs) override {
    if (paragraphs == nullptr) return E_INVALIDARG;
    *paragraphs = nullptr;
    ParagraphSnapshot items;
    HRESULT hr = members(items);
    if (FAILED(hr)) return hr;
    std::vector<IDispatch*> ranges;
    for (const WalkedParagraph& p : items.items()) {
      Range* made = nullptr;
      hr = CreateApiRange(static_cast<List*>(this), application(), m_document, p.span.gcp, p.span.gcp + p.span.ccp,
                          &made);
      if (FAILED(hr)) break;
      ranges.push_back(made);
    }
    IDispatch* made = nullptr;
    if (SUCCEEDED(hr)) {
      hr = CreateApiListParagraphs(static_cast<List*>(this), application(), m_document,
                                   static_cast<LONG>(ranges.size()), ranges.data(), &made);
    }
    for (IDispatch* range : ranges) range->Release();
    if (made != nullptr) {
      hr = made->QueryInterface(IID_ListParagraphs, reinterpret_cast<void**>(paragraphs));
      made->Release();
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_SingleListTemplate(VARIANT_BOOL* single) override {
    if (single == nullptr) return E_INVALIDARG;
    *single = VARIANT_TRUE;
    return S_OK;
  }
  // From the last paragraph back, so that earlier numbers stay as shown.
  HRESULT STDMETHODCALLTYPE ConvertNumbersToText(LONG) override {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-List.ConvertNumbersToText");
    ParagraphSnapshot paragraphs;
    hr = members(paragraphs);
    auto& items = paragraphs.items();
    for (auto p = items.rbegin(); p != items.rend() && SUCCEEDED(hr); ++p) {
      if (p->list == nullptr) continue;
      QAttrBag* bag = p->bag;
      bag->AddRef();
      hr = AttrBagMakeUnique(&bag);
      if (SUCCEEDED(hr)) hr = ConvertParagraphNumberToText(m_document, p->span, &bag, m_list);
      bag->Release();
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE RemoveNumbers(LONG) override {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-List.RemoveNumbers");
    ParagraphSnapshot paragraphs;
    hr = members(paragraphs);
    for (WalkedParagraph& p : paragraphs.items()) {
      if (FAILED(hr)) break;
      if (p.list == nullptr) continue;
      QAttrBag* bag = p.bag;
      bag->AddRef();
      hr = AttrBagMakeUnique(&bag);
      if (SUCCEEDED(hr)) hr = RemoveParagraphList(&bag, p.list, FALSE);
      if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag);
      bag->Release();
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CountNumberedItems(LONG, LONG level, LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    if (level <= 0) {
      std::vector<GCP> marks;
      HRESULT hr = listParagraphMarks(m_list, -1, &marks);
      *count = static_cast<LONG>(marks.size());
      return hr;
    }
    ParagraphSnapshot paragraphs;
    HRESULT hr = members(paragraphs);
    if (FAILED(hr)) return hr;
    *count = static_cast<LONG>(std::count_if(paragraphs.items().begin(), paragraphs.items().end(),
                                             [&](const WalkedParagraph& p) { return p.level == level - 1; }));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CanContinuePreviousList(ListTemplate*, LONG* result) override {
    if (result == nullptr) return E_INVALIDARG;
    *result = vynContinueDisabled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyListTemplate(ListTemplate* listTemplate, LONG continuePrevious, LONG) override {
    if (listTemplate == nullptr) return S_OK;
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-List.ApplyListTemplate");
    IQVynListTemplate* chosen = nullptr;
    if (continuePrevious == vynContinueList) chosen = previousList(listTemplate);
    if (chosen == nullptr) {
      hr = CreateListFromTemplate(m_document, nullptr, vynCustomGallery, listTemplate, &chosen);
      if (FAILED(hr) || chosen == nullptr) return hr = FAILED(hr) ? hr : E_FAIL;
    }
    ParagraphSnapshot paragraphs;
    HRESULT walk = members(paragraphs);
    for (WalkedParagraph& p : paragraphs.items()) {
      if (FAILED(walk)) break;
      QAttrBag* bag = p.bag;
      bag->AddRef();
      walk = AttrBagMakeUnique(&bag);
      if (SUCCEEDED(walk)) walk = ApplyListToParagraph(m_document, &bag, chosen, TRUE);
      if (SUCCEEDED(walk)) walk = writeParagraphBag(m_document, p.span, bag);
      bag->Release();
    }
    hr = LinkLevelStyles(m_document, chosen);
    chosen->Release();
    return hr;
  }
  // The first linked style name among the list's levels.
  HRESULT STDMETHODCALLTYPE get_StyleName(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    UINT count = std::min<UINT>(m_list->GetLevelCount(), kListLevelCount);
    ListLevelRecord levels[kListLevelCount] = {};
    if (count > 0 && m_list->GetLevels(0, count, levels) == S_OK) {
      for (UINT i = 0; i < count && *name == nullptr; ++i) {
        if (levels[i].linkedStyle != nullptr && SysStringLen(levels[i].linkedStyle) > 0) {
          *name = SysAllocStringLen(levels[i].linkedStyle, SysStringLen(levels[i].linkedStyle));
        }
      }
    }
    VynFreeListLevelRecords(levels, kListLevelCount);
    return S_OK;
  }

 private:
  HRESULT members(ParagraphSnapshot& paragraphs) {
    std::vector<GCP> marks;
    HRESULT hr = listParagraphMarks(m_list, -1, &marks);
    if (FAILED(hr)) return hr;
    return paragraphs.takeAt(m_document, marks);
  }

  // The list of the nearest listed paragraph before the range's start in
  // its story, when the template may continue it.
  IQVynListTemplate* previousList(ListTemplate* listTemplate) {
    TxSpan span{}, story{};
    if (FAILED(rangeSpan(m_range, &span)) || FAILED(GetStorySpanAt(m_document, span.gcp, &story))) return nullptr;
    ParagraphSnapshot paragraphs;
    if (FAILED(paragraphs.take(m_document, {story.gcp, std::max<LONG>(span.gcp - story.gcp, 0) + 1}))) return nullptr;
    auto& items = paragraphs.items();
    IQVynListTemplate* found = nullptr;
    for (size_t i = items.size() > 0 ? items.size() - 1 : 0; i-- > 0;) {
      if (items[i].list != nullptr) {
        found = items[i].list;
        break;
      }
    }
    ListLevels* levels = nullptr;
    listTemplate->get_ListLevels(&levels);
    bool usable = found != nullptr && CanContinueList(levels, found);
    if (levels != nullptr) levels->Release();
    if (!usable) return nullptr;
    found->AddRef();
    return found;
  }

  IQVynDocument* m_document;
  IQVynListTemplate* m_list;
  IDispatch* m_range;
};

class QApiLists final : public ApiObject<Lists> {
 public:
  QApiLists(IDispatch* parent, IQVynApplication* application, IQVynDocument* document)
      : ApiObject(g_listsType, parent, application, document, nullptr) {}
  ~QApiLists() override {
    for (List* list : m_lists) list->Release();
  }
  void add(List* list) { m_lists.push_back(list); }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_FAIL;
    *count = static_cast<LONG>(m_lists.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, List** list) override {
    if (list == nullptr) return E_FAIL;
    *list = nullptr;
    if (index < 1 || index > static_cast<LONG>(m_lists.size())) return E_FAIL;
    *list = m_lists[static_cast<size_t>(index - 1)];
    (*list)->AddRef();
    return S_OK;
  }

 private:
  std::vector<List*> m_lists;
};

// Gathers the document lists that the list service reports.
class ListCollector final : public IQVynListCollector {
 public:
  HRESULT STDMETHODCALLTYPE Clear() override {
    lists.clear();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(lists.size()); }
  HRESULT STDMETHODCALLTYPE Collect(IUnknown* item) override {
    IQVynListTemplate* list = nullptr;
    if (item != nullptr &&
        SUCCEEDED(item->QueryInterface(IID_IQVynListTemplate, reinterpret_cast<void**>(&list))) && list != nullptr) {
      list->Release();
      if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
    }
    return S_OK;
  }
  std::vector<IQVynListTemplate*> lists;  // borrowed while the service lives
};

platform::TypeDesc listType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_List;
  type.name = u"List";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&List::get_Range>(u"Range", 1),
      platform::propertyGet<&List::get_ListParagraphs>(u"ListParagraphs", 2),
      platform::propertyGet<&List::get_SingleListTemplate>(u"SingleListTemplate", 3),
      platform::method<&List::ConvertNumbersToText>(u"ConvertNumbersToText", 101, {platform::param(u"NumberType")}),
      platform::method<&List::RemoveNumbers>(u"RemoveNumbers", 102, {platform::param(u"NumberType")}),
      platform::method<&List::CountNumberedItems>(u"CountNumberedItems", 103,
                                                  {platform::param(u"NumberType"), platform::param(u"Level")}),
      platform::method<&List::CanContinuePreviousList>(u"CanContinuePreviousList", 104,
                                                       {platform::param(u"ListTemplate")}),
      platform::method<&List::ApplyListTemplate>(
          u"ApplyListTemplate", 105,
          {platform::param(u"ListTemplate"), platform::param(u"ContinuePreviousList"),
           platform::param(u"DefaultListBehavior")}),
      platform::propertyGet<&List::get_StyleName>(u"StyleName", 4),
  };
  return type;
}

platform::TypeDesc listsType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Lists;
  type.name = u"Lists";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Lists::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                   FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&Lists::get_Count>(u"Count", 2),
      platform::method<&Lists::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

const TypeRegistration g_registerList(&listType);
const TypeRegistration g_registerLists(&listsType);

}  // namespace

HRESULT CreateApiList(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
                      IQVynListTemplate* list, List** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || document == nullptr || list == nullptr) return E_INVALIDARG;
  auto* made = new QApiList(parent, application, document, range, list);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init();
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *out = made;
  return S_OK;
}

HRESULT CreateApiLists(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range,
                       LONG count, IQVynListTemplate* const* lists, Lists** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || (count > 0 && lists == nullptr)) return E_INVALIDARG;
  auto* made = new QApiLists(parent, application, document);
  if (made == nullptr) return E_OUTOFMEMORY;
  for (LONG i = 0; i < count && document != nullptr; ++i) {
    List* list = nullptr;
    if (SUCCEEDED(CreateApiList(static_cast<Lists*>(made), application, document, range, lists[i], &list))) {
      made->add(list);
    }
  }
  *out = made;
  return S_OK;
}

HRESULT CreateDocumentLists(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, Lists** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (document == nullptr) return E_INVALIDARG;
  IQVynListTemplates* service = nullptr;
  ListCollector collector;
  if (SUCCEEDED(document->QueryDocumentService(IID_IQVynListTemplates, reinterpret_cast<void**>(&service))) &&
      service != nullptr) {
    LONG count = 0;
    service->CollectUsedTemplates(&count, &collector);
  }
  IQTextStream* stream = documentStream(document);
  LONG length = stream != nullptr ? stream->GetLength() : 0;
  if (stream != nullptr) stream->Release();
  Range* whole = nullptr;
  HRESULT hr = CreateApiRange(parent, application, document, 0, std::max<LONG>(length - 1, 0), &whole);
  if (SUCCEEDED(hr)) {
    hr = CreateApiLists(parent, application, document, whole, static_cast<LONG>(collector.lists.size()),
                        collector.lists.data(), out);
  }
  if (whole != nullptr) whole->Release();
  if (service != nullptr) service->Release();
  return hr;
}

}  // namespace vyn
