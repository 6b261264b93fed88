// QApiListFormat: the list formatting of the paragraphs that a range
// touches. It keeps no list state: every member takes a snapshot of the
// range's paragraphs and reads or writes paragraph attributes 36 (the
// document list) and 37 (the 0-based level). A changed paragraph gets a
// changed copy of its bag through a text selection, which records the
// change for undo; commands run inside named undo steps.

#include <algorithm>
#include <functional>

#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"

VYN_DISPATCH_ARG(ListTemplate)
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_walk.h"
#include "writer/paragraph_format.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr LONG kUndefined = 9999999;
constexpr LONG kIndentStep = 420;
constexpr LONG kCustomLimit = 7;

TypeInfoHolder g_listFormatType{&IID_ListFormat};

bool sameList(IQVynListTemplate* a, IQVynListTemplate* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  IUnknown* ia = nullptr;
  IUnknown* ib = nullptr;
  bool same = SUCCEEDED(a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ia))) &&
              SUCCEEDED(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ib))) && ia == ib;
  if (ia != nullptr) ia->Release();
  if (ib != nullptr) ib->Release();
  return same;
}

// A private copy of a paragraph's bag to change and write back.
class BagCopy {
 public:
  explicit BagCopy(QAttrBag* bag) : m_bag(bag) {
    m_bag->AddRef();
    m_status = AttrBagMakeUnique(&m_bag);
  }
  ~BagCopy() {
    if (m_bag != nullptr) m_bag->Release();
  }
  BagCopy(const BagCopy&) = delete;
  BagCopy& operator=(const BagCopy&) = delete;
  QAttrBag** holder() { return &m_bag; }
  QAttrBag* get() const { return m_bag; }
  HRESULT status() const { return m_status; }

 private:
  QAttrBag* m_bag;
  HRESULT m_status;
};

LONG listTypeOf(IQVynListTemplate* list) {
  LONG type = vynListSimpleNumbering;
  GetListType(list, &type);
  return type;
}

class QApiListFormat final : public ApiObject<ListFormat> {
 public:
  QApiListFormat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, IDispatch* range)
      : ApiObject(g_listFormatType, parent, application, document, nullptr), m_document(document), m_range(range) {
    m_document->AddRef();
    m_range->AddRef();
  }
  ~QApiListFormat() override {
    m_range->Release();
    m_document->Release();
  }

  HRESULT STDMETHODCALLTYPE get_ListLevelNumber(LONG* level) override {
    if (level == nullptr) return E_INVALIDARG;
    *level = kUndefined;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    for (const WalkedParagraph& p : paragraphs.items()) {
      if (p.list == nullptr || (*level != kUndefined && *level != p.level + 1)) {
        *level = kUndefined;
        break;
      }
      *level = p.level + 1;
    }
    return S_OK;
  }
  // Levels outside 1 to 9 are refused: the lists hold levels 0 to 8.
  HRESULT STDMETHODCALLTYPE put_ListLevelNumber(LONG value) override {
    if (value < 1 || value > kListLevelCount) return E_INVALIDARG;
    return command(u"VBA-ListFormat.put_ListLevelNumber", [&](ParagraphSnapshot& paragraphs) {
      for (WalkedParagraph& p : paragraphs.items()) {
        if (p.list == nullptr) continue;
        BagCopy bag(p.bag);
        HRESULT hr = bag.status();
        if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), para::kListLevel, static_cast<DWORD>(value - 1));
        if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag.get());
        if (FAILED(hr)) return hr;
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_List(IDispatch** list) override {
    if (list == nullptr) return E_INVALIDARG;
    *list = nullptr;
    IQVynListTemplate* common = nullptr;
    HRESULT hr = commonList(&common);
    if (FAILED(hr) || common == nullptr) return FAILED(hr) ? hr : S_FALSE;
    List* made = nullptr;
    hr = CreateApiList(static_cast<ListFormat*>(this), application(), m_document, m_range, common, &made);
    *list = made;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE get_ListTemplate(ListTemplate** listTemplate) override {
    if (listTemplate == nullptr) return E_INVALIDARG;
    *listTemplate = nullptr;
    IQVynListTemplate* common = nullptr;
    HRESULT hr = commonList(&common);
    if (FAILED(hr) || common == nullptr) return FAILED(hr) ? hr : S_FALSE;
    return CreateTemplateFromList(static_cast<ListFormat*>(this), application(), nullptr, common, listTemplate);
  }
  HRESULT STDMETHODCALLTYPE get_ListValue(LONG* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = kUndefined;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    if (paragraphs.items().empty()) return S_OK;
    const WalkedParagraph& first = paragraphs.items().front();
    if (first.list == nullptr) {
      *value = 0;
      return S_OK;
    }
    if (first.level < 0 || first.level >= kListLevelCount) return E_FAIL;
    ListNumberInfo info{};
    hr = first.list->GetEntryNumber(first.mark(), &info);
    if (hr == S_OK) *value = info.counters[first.level];
    return FAILED(hr) ? hr : S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_SingleList(VARIANT_BOOL* single) override { return singleList(single); }
  HRESULT STDMETHODCALLTYPE get_SingleListTemplate(VARIANT_BOOL* single) override { return singleList(single); }
  HRESULT STDMETHODCALLTYPE get_ListType(LONG* type) override {
    if (type == nullptr) return E_INVALIDARG;
    *type = vynListNoNumbering;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    *type = typeOf(paragraphs);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ListString(BSTR* text) override {
    if (text == nullptr) return E_INVALIDARG;
    *text = nullptr;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    if (!paragraphs.items().empty() && paragraphs.items().front().list != nullptr) {
      const WalkedParagraph& first = paragraphs.items().front();
      hr = paragraphNumberText(first.list, first.mark(), text);
      if (FAILED(hr)) return hr;
    }
    if (*text == nullptr) *text = SysAllocString(u"");
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE CanContinuePreviousList(ListTemplate* listTemplate, LONG* result) override {
    if (result == nullptr) return E_INVALIDARG;
    *result = vynContinueDisabled;
    TxSpan span{};
    HRESULT hr = rangeSpan(m_range, &span);
    if (FAILED(hr)) return hr;
    IQVynListTemplate* previous = nullptr;
    bool firstItem = false;
    hr = previousList(span.gcp, &previous, &firstItem);
    if (FAILED(hr) || previous == nullptr) return FAILED(hr) ? hr : S_OK;
    ListLevels* levels = nullptr;
    if (listTemplate != nullptr) listTemplate->get_ListLevels(&levels);
    if (levels != nullptr && TemplateMatchesList(levels, previous)) {
      *result = firstItem ? vynResetList : vynContinueList;
    }
    if (levels != nullptr) levels->Release();
    previous->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveNumbers(LONG) override {
    return command(u"VBA-ListFormat.RemoveNumbers", [&](ParagraphSnapshot& paragraphs) {
      for (WalkedParagraph& p : paragraphs.items()) {
        if (p.list == nullptr) continue;
        BagCopy bag(p.bag);
        HRESULT hr = bag.status();
        if (SUCCEEDED(hr)) hr = RemoveParagraphList(bag.holder(), p.list, FALSE);
        if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag.get());
        if (FAILED(hr)) return hr;
      }
      return S_OK;
    });
  }
  // From the last paragraph back: a paragraph's conversion neither moves
  // the earlier paragraphs nor changes their numbers.
  HRESULT STDMETHODCALLTYPE ConvertNumbersToText(LONG) override {
    return command(u"VBA-ListFormat.ConvertNumbersToText", [&](ParagraphSnapshot& paragraphs) {
      auto& items = paragraphs.items();
      for (auto p = items.rbegin(); p != items.rend(); ++p) {
        if (p->list == nullptr) continue;
        BagCopy bag(p->bag);
        HRESULT hr = bag.status();
        if (SUCCEEDED(hr)) hr = ConvertParagraphNumberToText(m_document, p->span, bag.holder(), p->list);
        if (FAILED(hr)) return hr;
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE CountNumberedItems(LONG numberType, LONG level, LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = kUndefined;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    LONG counted = 0;
    bool numbers = numberType == vynNumberParagraph || numberType == vynNumberAllNumbers;
    for (const WalkedParagraph& p : paragraphs.items()) {
      if (p.list == nullptr || !numbers) continue;
      if (level - 1 < 0 || level - 1 >= kListLevelCount || p.level == level - 1) ++counted;
    }
    *count = counted;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyBulletDefaultOld() override {
    return applyDefault(vynBulletGallery, u"VBA-ListFormat.ApplyBulletDefaultOld");
  }
  HRESULT STDMETHODCALLTYPE ApplyNumberDefaultOld() override {
    return applyDefault(vynNumberGallery, u"VBA-ListFormat.ApplyNumberDefaultOld");
  }
  HRESULT STDMETHODCALLTYPE ApplyOutlineNumberDefaultOld() override {
    return applyDefault(vynOutlineNumberGallery, u"VBA-ListFormat.ApplyOutlineNumberDefaultOld");
  }
  HRESULT STDMETHODCALLTYPE ListOutdent() override { return indent(-1, u"VBA-ListFormat.ListOutdent"); }
  HRESULT STDMETHODCALLTYPE ListIndent() override { return indent(1, u"VBA-ListFormat.ListIndent"); }
  HRESULT STDMETHODCALLTYPE ApplyListTemplate(ListTemplate* listTemplate, LONG continuePrevious, LONG applyTo,
                                              LONG behavior) override {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, u"VBA-ListFormat.ApplyListTemplate");
    hr = applyTemplate(listTemplate, continuePrevious, applyTo, behavior);
    return hr;
  }

 private:
  HRESULT snapshot(ParagraphSnapshot& paragraphs) {
    TxSpan span{};
    HRESULT hr = rangeSpan(m_range, &span);
    if (FAILED(hr)) return hr;
    return paragraphs.take(m_document, span);
  }

  // Runs change over the range's paragraphs inside the named undo step; a
  // failure cancels the step, so nothing of a partial change remains.
  HRESULT command(const OLECHAR* step, const std::function<HRESULT(ParagraphSnapshot&)>& change) {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, step);
    ParagraphSnapshot paragraphs;
    hr = snapshot(paragraphs);
    if (SUCCEEDED(hr)) hr = change(paragraphs);
    return hr;
  }

  HRESULT commonList(IQVynListTemplate** common) {
    *common = nullptr;
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    IQVynListTemplate* found = nullptr;
    for (const WalkedParagraph& p : paragraphs.items()) {
      if (p.list == nullptr || (found != nullptr && !sameList(found, p.list))) return S_OK;
      found = p.list;
    }
    *common = found;
    return S_OK;
  }

  HRESULT singleList(VARIANT_BOOL* single) {
    if (single == nullptr) return E_INVALIDARG;
    *single = VARIANT_FALSE;
    IQVynListTemplate* common = nullptr;
    HRESULT hr = commonList(&common);
    if (SUCCEEDED(hr) && common != nullptr) *single = VARIANT_TRUE;
    return FAILED(hr) ? hr : S_OK;
  }

  static LONG typeOf(ParagraphSnapshot& paragraphs) {
    bool sawUnlisted = false;
    LONG kind = -1;
    for (const WalkedParagraph& p : paragraphs.items()) {
      if (p.list == nullptr) {
        if (kind >= 0) return vynListMixedNumbering;
        sawUnlisted = true;
        continue;
      }
      if (sawUnlisted) return vynListMixedNumbering;
      LONG type = p.list->GetLevelCount() > 1 ? vynListOutlineNumbering : listTypeOf(p.list);
      if (kind >= 0 && kind != type) return vynListMixedNumbering;
      kind = type;
    }
    return kind < 0 ? vynListNoNumbering : kind;
  }

  // The list of the nearest listed paragraph before the one at position,
  // within its story, and whether the paragraph at position is the first
  // item of its own list.
  HRESULT previousList(GCP position, IQVynListTemplate** list, bool* firstItem) {
    *list = nullptr;
    *firstItem = false;
    TxSpan story{};
    HRESULT hr = GetStorySpanAt(m_document, position, &story);
    if (FAILED(hr)) return hr;
    ParagraphSnapshot paragraphs;
    hr = paragraphs.take(m_document, {story.gcp, std::max<LONG>(position - story.gcp, 0) + 1});
    if (FAILED(hr) || paragraphs.items().empty()) return hr;
    auto& items = paragraphs.items();
    const WalkedParagraph& at = items.back();
    for (size_t i = items.size() - 1; i-- > 0;) {
      if (items[i].list != nullptr) {
        *list = items[i].list;
        (*list)->AddRef();
        break;
      }
    }
    if (at.list != nullptr && at.level == 0) {
      *firstItem = std::none_of(items.begin(), items.end() - 1,
                                [&](const WalkedParagraph& p) { return sameList(p.list, at.list); });
    }
    return S_OK;
  }

  HRESULT applyDefault(LONG galleryType, const OLECHAR* step) {
    return command(step, [&](ParagraphSnapshot& paragraphs) {
      ListGalleries* galleries = nullptr;
      HRESULT hr = GetApplicationListGalleries(application(), &galleries);
      if (FAILED(hr)) return hr;
      IQVynListTemplate* list = nullptr;
      hr = CreateListFromTemplate(m_document, galleries, galleryType, nullptr, &list);
      galleries->Release();
      if (FAILED(hr) || list == nullptr) return FAILED(hr) ? hr : E_FAIL;
      for (WalkedParagraph& p : paragraphs.items()) {
        BagCopy bag(p.bag);
        hr = bag.status();
        if (SUCCEEDED(hr)) {
          hr = p.list != nullptr ? RemoveParagraphList(bag.holder(), p.list, FALSE)
                                 : ApplyListToParagraph(m_document, bag.holder(), list, TRUE);
        }
        if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag.get());
        if (FAILED(hr)) break;
      }
      list->Release();
      return hr;
    });
  }

  HRESULT indent(LONG direction, const OLECHAR* step) {
    HRESULT hr = S_OK;
    UndoStepGuard guard(undo(), &hr, step);
    ParagraphSnapshot paragraphs;
    hr = snapshot(paragraphs);
    if (FAILED(hr) || paragraphs.items().empty()) return hr;
    TxSpan span{};
    rangeSpan(m_range, &span);
    IQVynListTemplate* previous = nullptr;
    bool firstItem = false;
    hr = previousList(span.gcp, &previous, &firstItem);
    if (previous != nullptr) previous->Release();
    if (FAILED(hr)) return hr;
    bool several = paragraphs.items().size() > 1;
    if (!firstItem || several) {
      LONG type = typeOf(paragraphs);
      bool levelMode = type != vynListNoNumbering && type != vynListMixedNumbering && !firstItem;
      hr = levelMode ? shiftLevels(paragraphs, direction) : indentParagraphs(paragraphs, direction);
      return hr;
    }
    hr = moveWholeList(paragraphs.items().front(), direction);
    return hr;
  }

  HRESULT shiftLevels(ParagraphSnapshot& paragraphs, LONG direction) {
    for (WalkedParagraph& p : paragraphs.items()) {
      if (p.list == nullptr) continue;
      LONG level = std::clamp<LONG>(p.level + direction, 0, kListLevelCount - 1);
      if (level == p.level) continue;
      HRESULT hr = S_OK;
      if (p.list->GetLevelCount() == 1) hr = widenList(p.list);
      BagCopy bag(p.bag);
      if (SUCCEEDED(hr)) hr = bag.status();
      if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), para::kListLevel, static_cast<DWORD>(level));
      if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag.get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  // A one-level list gets the nine levels its template converts to.
  HRESULT widenList(IQVynListTemplate* list) {
    ListTemplate* single = nullptr;
    HRESULT hr = CreateTemplateFromList(static_cast<ListFormat*>(this), application(), nullptr, list, &single);
    if (FAILED(hr) || single == nullptr) return FAILED(hr) ? hr : E_FAIL;
    ListTemplate* nine = nullptr;
    hr = single->Convert(1, &nine);
    single->Release();
    if (FAILED(hr)) return hr;
    ListLevels* levels = nullptr;
    LevelBuffer buffer;
    LONG count = 0;
    hr = nine->get_ListLevels(&levels);
    if (SUCCEEDED(hr)) hr = copyLevels(levels, buffer.records, nullptr, &count);
    if (levels != nullptr) levels->Release();
    nine->Release();
    if (SUCCEEDED(hr)) hr = list->SetLevels(0, static_cast<UINT>(count), buffer.records);
    return FAILED(hr) ? hr : S_OK;
  }

  // Each paragraph's own indent moves by one tab step.
  HRESULT indentParagraphs(ParagraphSnapshot& paragraphs, LONG direction) {
    for (WalkedParagraph& p : paragraphs.items()) {
      Range* range = nullptr;
      HRESULT hr = CreateApiRange(static_cast<ListFormat*>(this), application(), m_document, p.span.gcp,
                                  p.span.gcp + p.span.ccp, &range);
      IDispatch* format = nullptr;
      if (SUCCEEDED(hr)) hr = range->get_ParagraphFormat(&format);
      _ParagraphFormat* typed = nullptr;
      if (SUCCEEDED(hr) && format != nullptr) {
        hr = format->QueryInterface(IID__ParagraphFormat, reinterpret_cast<void**>(&typed));
      }
      if (SUCCEEDED(hr) && typed != nullptr) hr = typed->TabIndent(static_cast<SHORT>(direction));
      if (typed != nullptr) typed->Release();
      if (format != nullptr) format->Release();
      if (range != nullptr) range->Release();
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  // The first item of a list moves the whole list: the level indents shift
  // by one step and every paragraph of the list takes them again.
  HRESULT moveWholeList(const WalkedParagraph& first, LONG direction) {
    if (first.list == nullptr) return S_FALSE;
    DWORD inherited = 0;
    LONG left = measureTwips(static_cast<DWORD>(AttrBagGetInherited(first.bag, para::kLeftIndent, &inherited)));
    if (direction < 0 && left <= 0) return S_FALSE;
    HRESULT hr = ShiftListIndents(first.list, direction * kIndentStep, nullptr);
    if (FAILED(hr)) return hr;
    std::vector<GCP> marks;
    hr = listParagraphMarks(first.list, -1, &marks);
    ParagraphSnapshot members;
    if (SUCCEEDED(hr)) hr = members.takeAt(m_document, marks);
    for (WalkedParagraph& p : members.items()) {
      if (FAILED(hr)) break;
      BagCopy bag(p.bag);
      hr = bag.status();
      if (SUCCEEDED(hr)) hr = ApplyListToParagraph(m_document, bag.holder(), first.list, TRUE);
      if (SUCCEEDED(hr)) hr = writeParagraphBag(m_document, p.span, bag.get());
    }
    return FAILED(hr) ? hr : S_OK;
  }

  static LONG measureTwips(DWORD value) {
    LONG amount = static_cast<LONG>(value & 0x3FFFFFFFu);
    if (amount & 0x20000000) amount -= 0x40000000;
    return (value & 0x80000000u) ? amount : amount * 210 / 100;
  }

  HRESULT applyTemplate(ListTemplate* listTemplate, LONG continuePrevious, LONG applyTo, LONG behavior) {
    ParagraphSnapshot paragraphs;
    HRESULT hr = snapshot(paragraphs);
    if (FAILED(hr)) return hr;
    LONG type = typeOf(paragraphs);
    bool listed = type != vynListNoNumbering && type != vynListMixedNumbering;
    if (applyTo == vynListApplyToWholeList) {
      if (!listed) return applyTemplate(listTemplate, continuePrevious, vynListApplyToSelection, behavior);
      IDispatch* object = nullptr;
      hr = get_List(&object);
      if (FAILED(hr) || object == nullptr) return FAILED(hr) ? hr : E_FAIL;
      List* list = nullptr;
      hr = object->QueryInterface(IID_List, reinterpret_cast<void**>(&list));
      object->Release();
      if (SUCCEEDED(hr)) hr = list->ApplyListTemplate(listTemplate, continuePrevious, behavior);
      if (list != nullptr) list->Release();
      return hr;
    }
    TxSpan span{};
    hr = rangeSpan(m_range, &span);
    if (FAILED(hr)) return hr;
    IQVynListTemplate* matchList = nullptr;
    LONG matchLevel = -1;
    if (applyTo == vynListApplyToThisPointForward) {
      if (!listed) return applyTemplate(listTemplate, continuePrevious, vynListApplyToSelection, behavior);
      matchList = paragraphs.items().front().list;
      matchLevel = paragraphs.items().front().level;
      TxSpan story{};
      hr = GetStorySpanAt(m_document, span.gcp, &story);
      if (FAILED(hr)) return hr;
      span = {span.gcp, story.gcp + story.ccp - span.gcp};
      if (span.ccp <= 0) return S_FALSE;
    }
    ParagraphSnapshot targets;
    hr = targets.take(m_document, span);
    if (FAILED(hr)) return hr;
    IQVynListTemplate* chosen = nullptr;
    if (continuePrevious == vynContinueList) {
      bool firstItem = false;
      previousList(span.gcp, &chosen, &firstItem);
      ListLevels* levels = nullptr;
      if (listTemplate != nullptr) listTemplate->get_ListLevels(&levels);
      if (chosen != nullptr && !CanContinueList(levels, chosen)) {
        chosen->Release();
        chosen = nullptr;
      }
      if (levels != nullptr) levels->Release();
    }
    if (chosen == nullptr) {
      ListGalleries* galleries = nullptr;
      GetApplicationListGalleries(application(), &galleries);
      hr = CreateListFromTemplate(m_document, galleries, vynBulletGallery, listTemplate, &chosen);
      if (galleries != nullptr) galleries->Release();
      if (FAILED(hr) || chosen == nullptr) return FAILED(hr) ? hr : E_FAIL;
    }
    for (WalkedParagraph& p : targets.items()) {
      if (matchList != nullptr && (!sameList(p.list, matchList) || p.level != matchLevel)) continue;
      BagCopy bag(p.bag);
      HRESULT step = bag.status();
      if (SUCCEEDED(step)) step = ApplyListToParagraph(m_document, bag.holder(), chosen, TRUE);
      if (SUCCEEDED(step)) step = writeParagraphBag(m_document, p.span, bag.get());
      if (FAILED(step)) break;
    }
    if (listTemplate != nullptr && (behavior & 1) != 0) {
      RememberCustomTemplate(application(), listTemplate, kCustomLimit, FALSE);
    }
    hr = LinkLevelStyles(m_document, chosen);
    chosen->Release();
    return hr;
  }

  IQVynDocument* m_document;
  IDispatch* m_range;
};

platform::TypeDesc listFormatType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListFormat;
  type.name = u"ListFormat";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
  type.members = {
      platform::propertyGet<&ListFormat::get_ListLevelNumber>(u"ListLevelNumber", 68),
      platform::propertyPut<&ListFormat::put_ListLevelNumber>(u"ListLevelNumber", 68, prop()),
      platform::propertyGet<&ListFormat::get_List>(u"List", 69),
      platform::propertyGet<&ListFormat::get_ListTemplate>(u"ListTemplate", 70),
      platform::propertyGet<&ListFormat::get_ListValue>(u"ListValue", 71),
      platform::propertyGet<&ListFormat::get_SingleList>(u"SingleList", 72),
      platform::propertyGet<&ListFormat::get_SingleListTemplate>(u"SingleListTemplate", 73),
      platform::propertyGet<&ListFormat::get_ListType>(u"ListType", 74),
      platform::propertyGet<&ListFormat::get_ListString>(u"ListString", 75),
      platform::method<&ListFormat::CanContinuePreviousList>(u"CanContinuePreviousList", 184,
                                                             {platform::param(u"ListTemplate")}),
      platform::method<&ListFormat::RemoveNumbers>(u"RemoveNumbers", 185, {platform::param(u"NumberType")}),
      platform::method<&ListFormat::ConvertNumbersToText>(u"ConvertNumbersToText", 186,
                                                          {platform::param(u"NumberType")}),
      platform::method<&ListFormat::CountNumberedItems>(u"CountNumberedItems", 187,
                                                        {platform::param(u"NumberType"), platform::param(u"Level")}),
      platform::method<&ListFormat::ApplyBulletDefaultOld>(u"ApplyBulletDefaultOld", 188),
      platform::method<&ListFormat::ApplyNumberDefaultOld>(u"ApplyNumberDefaultOld", 189),
      platform::method<&ListFormat::ApplyOutlineNumberDefaultOld>(u"ApplyOutlineNumberDefaultOld", 190),
      platform::method<&ListFormat::ListOutdent>(u"ListOutdent", 210),
      platform::method<&ListFormat::ListIndent>(u"ListIndent", 211),
      platform::method<&ListFormat::ApplyListTemplate>(
          u"ApplyListTemplate", 212,
          {platform::param(u"ListTemplate"), platform::param(u"ContinuePreviousList"), platform::param(u"ApplyTo"),
           platform::param(u"DefaultListBehavior")}),
  };
  return type;
}

const TypeRegistration g_registerListFormat(&listFormatType);

}  // namespace

HRESULT CreateApiListFormat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IDispatch* range, IDispatch** format) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  if (parent == nullptr || application == nullptr || document == nullptr || range == nullptr) return E_INVALIDARG;
  auto* made = new QApiListFormat(parent, application, document, range);
  if (made == nullptr) return E_OUTOFMEMORY;
  *format = static_cast<ListFormat*>(made);
  return S_OK;
}

}  // namespace vyn
