// The Find and Replacement objects: the application's one set of search
// settings and the search that runs over the active view's selection,
// selects what it finds, replaces it on request and tells the user where the
// search ended.
//
// Invariants:
//  1. The text set through Text or FindText is kept as given; every search
//     folds a copy of it, so a later case-sensitive search looks for the
//     text as typed.
//  2. The document, view and selection are looked up again by every Execute
//     and SelectionMatch and held only for that call.
//  3. All ranges of the matches are made before any text changes; they
//     follow the edits, so each replacement lands on its own match.
//  4. A replacing Execute changes the text inside one transaction that is
//     cancelled when any replacement fails.

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/invoker.h"
#include "writer/application.h"
#include "writer/find.h"
#include "writer/model/find/search_matcher.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/ranges/api_range.h"
#include "writer/selection.h"
#include "writer/view.h"

namespace vyn {
namespace {

using platform::ComPtr;
using find::SearchDirection;
using find::SearchMatcher;
using find::SearchRequest;
using find::SearchText;

constexpr const OLECHAR* kSearchDone = u"VYN已完成对文档的搜索，";
constexpr const OLECHAR* kReachedEnd = u"VYN已到达文档的结尾部分，";
constexpr const OLECHAR* kReachedStart = u"VYN已到达文档的开始处，";
constexpr const OLECHAR* kNotFound = u"未找到搜索项。";
constexpr const OLECHAR* kReplacedCount = u"并完成 %i 处替换。";
constexpr const OLECHAR* kContinueFromStart = u"是否继续从开始处搜索？";
constexpr const OLECHAR* kContinueFromEnd = u"是否继续从结尾处搜索？";
constexpr const OLECHAR* kReplaceStep = u"VBA-Replace.replace";

constexpr UINT kInformation = 0x40;
constexpr UINT kOkCancelQuestion = 0x21;

// The sub-document a story scope searches (scopes 2 to 8; any other: 0).
LONG scopeStory(LONG scope) {
  switch (scope) {
    case 3: return 2;
    case 4: return 1;
    case 5: return 5;
    case 6: return 6;
    case 7: return 7;
    case 8: return 4;
    default: return 0;
  }
}

TypeInfoHolder g_findType{&IID_Find};
TypeInfoHolder g_replacementType{&IID_Replacement};

std::u16string fromBstr(BSTR text) { return text != nullptr ? std::u16string(text) : std::u16string(); }

BSTR toBstr(const std::u16string& text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// An Execute argument that was given: not null, not empty, not missing. A
// by-reference variant stands for the one it points at.
const VARIANT* given(const VARIANT* argument) {
  if (argument != nullptr && argument->vt == (VT_BYREF | VT_VARIANT)) argument = argument->pvarVal;
  if (argument == nullptr || argument->vt == VT_EMPTY || argument->vt == VT_ERROR) return nullptr;
  return argument;
}

class QApiReplacement final : public ApiObject<Replacement> {
 public:
  QApiReplacement(IDispatch* parent, IQVynApp* application)
      : ApiObject(g_replacementType, parent, nullptr, nullptr, nullptr), m_app(application) {}

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    return m_app != nullptr ? m_app->QueryAppAutomation(application) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override {
    if (text == nullptr) return E_INVALIDARG;
    *text = toBstr(m_text);
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override {
    m_text = fromBstr(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearFormatting() override {
    m_text.clear();
    return S_OK;
  }

 private:
  IQVynApp* m_app;
  std::u16string m_text;
};

// What one Execute or SelectionMatch works on (invariant 2).
struct SearchContext {
  ComPtr<IQVynDocument> document;
  ComPtr<IQView> view;
  ComPtr<IDispatch> selectionObject;
  ComPtr<IQTextSelectionSet> set;
  ComPtr<IQTransactionTool> tool;
  ComPtr<IQTextStream> store;
  ComPtr<IQVynSubDocuments> stories;
  ComPtr<IQRangeClassMgr> classes;
  std::shared_ptr<const SearchText> text;  // the story last read
};

struct StoryBounds {
  LONG start = 0;
  LONG end = 0;
};

class QApiFind final : public ApiObject<Find> {
 public:
  QApiFind(IDispatch* parent, IQVynApp* application)
      : ApiObject(g_findType, parent, nullptr, nullptr, nullptr), m_app(application) {}

  HRESULT init() {
    ClearFormatting();
    return CreateApiReplacement(parent(), m_app, &m_replacement);
  }

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    return m_app != nullptr ? m_app->QueryAppAutomation(application) : E_FAIL;
  }

#define VYN_FIND_FLAG(Name, field)                                          \
  HRESULT STDMETHODCALLTYPE get_##Name(VARIANT_BOOL* value) override {      \
    if (value == nullptr) return E_INVALIDARG;                              \
    *value = field;                                                         \
    return S_OK;                                                            \
  }                                                                         \
  HRESULT STDMETHODCALLTYPE put_##Name(VARIANT_BOOL value) override {       \
    field = value;                                                          \
    return S_OK;                                                            \
  }
  VYN_FIND_FLAG(Forward, m_forward)
  VYN_FIND_FLAG(MatchAllWordForms, m_matchAllWordForms)
  VYN_FIND_FLAG(MatchCase, m_matchCase)
  VYN_FIND_FLAG(MatchWildcards, m_matchWildcards)
  VYN_FIND_FLAG(MatchWholeWord, m_matchWholeWord)
  VYN_FIND_FLAG(MatchByte, m_matchByte)
  VYN_FIND_FLAG(Format, m_format)
  VYN_FIND_FLAG(MatchControl, m_matchControl)
#undef VYN_FIND_FLAG

  HRESULT STDMETHODCALLTYPE get_Found(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = m_found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override { return getHeld(m_font, font); }
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override { return putHeld(m_font, font); }
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) override { return getHeld(m_paragraphFormat, format); }
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) override { return putHeld(m_paragraphFormat, format); }
  HRESULT STDMETHODCALLTYPE get_Frame(IDispatch** frame) override { return getHeld(m_frame, frame); }
  HRESULT STDMETHODCALLTYPE get_Style(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Style(VARIANT) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override {
    if (text == nullptr) return E_INVALIDARG;
    *text = toBstr(m_text);
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override {
    m_search = fromBstr(text);
    m_text = m_search;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Highlight(LONG* value) override { return getLong(m_highlight, value); }
  HRESULT STDMETHODCALLTYPE put_Highlight(LONG value) override { return putLong(m_highlight, value); }
  HRESULT STDMETHODCALLTYPE get_Wrap(LONG* value) override { return getLong(m_wrap, value); }
  HRESULT STDMETHODCALLTYPE put_Wrap(LONG value) override { return putLong(m_wrap, value); }
  HRESULT STDMETHODCALLTYPE get_Scope(LONG* value) override { return getLong(m_scope, value); }
  HRESULT STDMETHODCALLTYPE put_Scope(LONG value) override { return putLong(m_scope, value); }
  HRESULT STDMETHODCALLTYPE get_Replacement(IDispatch** replacement) override {
    if (replacement == nullptr) return E_INVALIDARG;
    *replacement = m_replacement;
    if (m_replacement != nullptr) m_replacement->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE ClearFormatting() override {
    m_matchAllWordForms = m_matchCase = m_matchWholeWord = m_matchByte = VARIANT_FALSE;
    m_search.clear();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Execute(VARIANT* findText, VARIANT* matchCase, VARIANT* matchWholeWord,
                                    VARIANT* matchWildcards, VARIANT*, VARIANT* matchAllWordForms, VARIANT* forward,
                                    VARIANT* wrap, VARIANT* format, VARIANT* replaceWith, VARIANT* replace,
                                    VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT_BOOL* found) override {
    if (found == nullptr) return E_INVALIDARG;
    *found = VARIANT_FALSE;
    try {
      if (const VARIANT* v = given(findText)) m_search = v->vt == VT_BSTR ? fromBstr(v->bstrVal) : std::u16string();
      if (const VARIANT* v = given(matchCase)) m_matchCase = v->boolVal;
      if (const VARIANT* v = given(matchWholeWord)) m_matchWholeWord = v->boolVal;
      if (const VARIANT* v = given(matchWildcards)) m_matchWildcards = v->boolVal;
      if (const VARIANT* v = given(matchAllWordForms)) m_matchAllWordForms = v->boolVal;
      if (const VARIANT* v = given(forward)) m_forward = v->boolVal;
      if (const VARIANT* v = given(format)) m_format = v->boolVal;
      if (const VARIANT* v = given(wrap)) m_wrap = v->lVal;
      m_replaceWithGiven = false;
      if (const VARIANT* v = given(replaceWith)) {
        m_replaceWith = v->vt == VT_BSTR ? fromBstr(v->bstrVal) : u"";
        m_replaceWithGiven = true;
      }
      const VARIANT* mode = given(replace);
      m_replace = mode != nullptr ? mode->lVal : vynReplaceNone;
      return execute(found);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
  }

  HRESULT STDMETHODCALLTYPE get_SelectionMatch(VARIANT_BOOL* value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = VARIANT_FALSE;
    try {
      SearchContext context;
      HRESULT hr = refresh(&context);
      if (hr != S_OK) return hr;
      SearchMatcher matcher(request());
      *value = selectionMatches(context, matcher) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    } catch (...) {
      return E_FAIL;
    }
  }

 private:
  ~QApiFind() override {
    if (m_replacement != nullptr) m_replacement->Release();
    for (IDispatch* held : {m_font, m_paragraphFormat, m_frame})
      if (held != nullptr) held->Release();
  }

  static HRESULT getHeld(IDispatch* held, IDispatch** out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = held;
    if (held != nullptr) held->AddRef();
    return S_OK;
  }
  static HRESULT putHeld(IDispatch*& held, IDispatch* value) {
    if (value != nullptr) value->AddRef();
    if (held != nullptr) held->Release();
    held = value;
    return S_OK;
  }
  static HRESULT getLong(LONG field, LONG* value) {
    if (value == nullptr) return E_INVALIDARG;
    *value = field;
    return S_OK;
  }
  static HRESULT putLong(LONG& field, LONG value) {
    field = value;
    return S_OK;
  }

  bool storyScope() const { return m_scope != 0 && m_scope != 1; }
  bool replaceAll() const { return m_replace == vynReplaceAll; }
  // A search runs backward only when asked to, inside the selection's
  // story, and not while replacing everything.
  bool searchesForward() const { return m_forward != 0 || storyScope() || replaceAll(); }

  SearchRequest request() const {
    SearchRequest r;
    r.folds = find::FoldList::forSettings(m_matchCase != 0, m_matchByte != 0);
    r.text = m_search;  // a copy: the setting itself stays as typed (invariant 1)
    r.folds.apply(r.text.data(), r.text.size());
    r.direction = searchesForward() ? SearchDirection::Forward : SearchDirection::Backward;
    r.wildcards = m_matchWildcards == VARIANT_TRUE;
    r.wholeWord = m_matchWholeWord == VARIANT_TRUE;
    return r;
  }

  HRESULT refresh(SearchContext* context) {
    if (m_app == nullptr) return E_FAIL;
    HRESULT hr = m_app->GetActiveDocument(context->document.put());
    if (FAILED(hr) || !context->document) return FAILED(hr) ? hr : S_FALSE;
    ComPtr<IUnknown> view;
    hr = m_app->GetActiveView(view.put());
    if (FAILED(hr) || !view) return FAILED(hr) ? hr : E_FAIL;
    hr = view->QueryInterface(IID_IQView, context->view.putVoid());
    if (FAILED(hr)) return hr;
    ComPtr<IUnknown> selection;
    hr = m_app->GetActiveViewSelection(selection.put());
    if (FAILED(hr) || !selection) return FAILED(hr) ? hr : E_FAIL;
    ComPtr<IQVynSelection> internal;
    hr = selection->QueryInterface(IID_IQVynSelection, internal.putVoid());
    if (FAILED(hr)) return hr;
    internal->GetAutomation(context->selectionObject.put());
    hr = internal->GetSelectionSet(context->set.put());
    if (FAILED(hr) || !context->set) return FAILED(hr) ? hr : S_FALSE;
    context->document->GetTransactionTool(context->tool.put());
    context->document->QueryDocumentService(IID_IQTextStream, context->store.putVoid());
    context->document->QueryDocumentService(IID_IQVynSubDocuments, context->stories.putVoid());
    context->document->QueryDocumentService(IID_IQRangeClassMgr, context->classes.putVoid());
    return S_OK;
  }

  // The story that holds a position (both ends included), or false.
  static bool storyOf(const SearchContext& context, LONG position, StoryBounds* bounds) {
    if (!context.stories) return false;
    LONG index = VYN_STORY_NONE;
    if (FAILED(context.stories->FindSubDoc(position, &index)) || index < 0 || index >= VYN_STORY_NONE) return false;
    return storyAt(context, index, bounds);
  }
  static bool storyAt(const SearchContext& context, LONG index, StoryBounds* bounds) {
    TxSpan span{-1, 0};
    if (!context.stories || context.stories->GetSubDocInfo(index, &span) != S_OK || span.gcp < 0) return false;
    *bounds = {span.gcp, span.gcp + span.ccp};
    return true;
  }

  // The document text covering [from, to): the story read last when it
  // covers it, else the story of from (or just the window) read now.
  std::shared_ptr<const SearchText> textFor(SearchContext& context, LONG from, LONG to) {
    if (context.text && context.text->covers(from, to)) return context.text;
    StoryBounds story;
    LONG start = from, end = to;
    if (storyOf(context, from, &story) && story.start <= from && to <= story.end) {
      start = story.start;
      end = story.end;
    }
    std::shared_ptr<const SearchText> text;
    if (FAILED(SearchText::read(context.store.get(), start, end - start, &text))) return nullptr;
    context.text = text;
    return text;
  }

  bool searchSpan(SearchContext& context, SearchMatcher& matcher, LONG* windowStart, LONG* windowEnd,
                  LONG startPoint) {
    if (*windowStart > *windowEnd || startPoint < *windowStart || startPoint > *windowEnd) return false;
    auto text = textFor(context, *windowStart, *windowEnd);
    if (!text) return false;
    return matcher.searchSpan(text, context.classes.get(), windowStart, windowEnd, startPoint);
  }

  bool selectionMatches(SearchContext& context, SearchMatcher& matcher) {
    if (context.set->GetCount() != 1) return false;
    IQTextSelectionList* list = context.set->GetFirst();
    if (list == nullptr) return false;
    const LONG start = list->GetStart(), end = list->GetEnd();
    if (start >= end) return false;
    StoryBounds story;
    if (!storyOf(context, start, &story)) return false;
    LONG ws = story.start, we = story.end;
    const bool forward = matcher.request().direction == SearchDirection::Forward;
    if (!searchSpan(context, matcher, &ws, &we, forward ? start : end)) return false;
    return ws == start && we == end;
  }

  HRESULT execute(VARIANT_BOOL* found) {
    SearchContext context;
    HRESULT hr = refresh(&context);
    if (hr != S_OK) return hr;
    SearchMatcher matcher(request());
    std::vector<TxSpan> spans;
    const LONG lists = context.set->GetCount();
    for (LONG i = 0; i < lists; ++i) {
      ComPtr<IQTextSelectionList> list;
      if (FAILED(context.set->GetAt(i, list.put())) || !list) break;
      ComPtr<Range> range;
      hr = list->GetUnionRange(range.put());
      if (FAILED(hr)) return hr;
      LONG start = 0, end = 0;
      if (!range || FAILED(range->get_Start(&start)) || FAILED(range->get_End(&end))) return E_FAIL;
      searchRange(context, matcher, start, end, &spans);
      if (m_scope == 1) continue;
      if (m_scope == 0 && (spans.empty() || replaceAll())) continue;
      break;
    }
    bool askedAndFound = false;
    hr = finish(context, matcher, spans, &askedAndFound);
    m_found = !spans.empty() || askedAndFound ? VARIANT_TRUE : VARIANT_FALSE;
    *found = m_found;
    return hr;
  }

  // Collects the matches of one list of the selection.
  void searchRange(SearchContext& context, SearchMatcher& matcher, LONG start, LONG end, std::vector<TxSpan>* spans) {
    const bool forward = matcher.request().direction == SearchDirection::Forward;
    const bool empty = start == end;
    LONG windowStart = start, windowEnd = end;
    LONG point = forward ? start : end;
    if (storyScope()) {
      StoryBounds story;
      if (!storyAt(context, scopeStory(m_scope), &story) || story.end - story.start <= 1) return;
      windowStart = point = story.start;
      windowEnd = story.end;
    } else if (empty) {
      StoryBounds story;
      if (!storyOf(context, start, &story)) return;
      windowStart = story.start;
      windowEnd = story.end;
      if (replaceAll()) point = story.start;
    } else if (m_scope == 0 && selectionMatches(context, matcher)) {
      StoryBounds story;
      if (!storyOf(context, start, &story)) return;
      windowStart = story.start;
      windowEnd = story.end;
      point = forward ? end : start;
      if (replaceAll()) {
        point = story.start;
      } else if (point == (forward ? story.end : story.start)) {
        if (m_wrap != vynFindContinue) return;
        point = forward ? story.start : story.end;
      }
    }

    bool firstPass = true;
    for (;;) {
      LONG ms = windowStart, me = windowEnd;
      if (searchSpan(context, matcher, &ms, &me, point)) {
        spans->push_back({ms, me - ms});
        if (!storyScope() && (!replaceAll() || !empty)) {
          if (m_scope == 0 && !replaceAll()) return;
          // Scope 1, or everything inside a selected stretch: go on past
          // the match, in the search's direction.
          firstPass = false;
          if (forward) {
            if (me <= point) return;
            windowStart = point = me;
          } else {
            if (ms >= point) return;
            windowEnd = point = ms;
          }
          continue;
        }
        // A story, or everything from a caret: the window stays.
        if (me <= point) return;
        point = me;
        continue;
      }
      if (!firstPass || m_wrap != vynFindContinue || m_scope != 0) return;
      if (replaceAll() && (empty || !spans->empty())) return;
      firstPass = false;
      StoryBounds story;
      if (!storyOf(context, windowStart, &story)) return;
      windowStart = story.start;
      windowEnd = story.end;
      point = forward ? story.start : story.end;
    }
  }

  HRESULT showMessage(const std::u16string& text, UINT flags, HRESULT* answer) {
    if (answer != nullptr) *answer = 0;
    ComPtr<IUnknown> shell;
    if (m_app == nullptr || FAILED(m_app->GetShell(shell.put())) || !shell) return E_FAIL;
    ComPtr<IShellApplication> application;
    if (FAILED(shell->QueryInterface(IID_IShellApplication, application.putVoid()))) return E_NOINTERFACE;
    const HRESULT result = application->ShowMessageBox(text.c_str(), nullptr, flags);
    if (answer != nullptr) *answer = result;
    return S_OK;
  }

  HRESULT finish(SearchContext& context, SearchMatcher& matcher, const std::vector<TxSpan>& spans,
                 bool* askedAndFound) {
    if (spans.empty()) return finishEmpty(context, matcher, askedAndFound);
    HRESULT hr = S_OK;
    if (m_replace != vynReplaceNone) {
      if (context.tool) context.tool->BeginTransaction();
      hr = applySpans(context, spans);
      if (FAILED(hr)) {
        if (context.tool) context.tool->CancelTransaction();
        return hr;
      }
      if (replaceAll()) {
        std::u16string count = kReplacedCount;
        const std::string number = std::to_string(spans.size());
        count.replace(count.find(u"%i"), 2, std::u16string(number.begin(), number.end()));
        showMessage(std::u16string(kSearchDone) + count, kInformation, nullptr);
      }
      if (context.tool) context.tool->EndTransaction(kReplaceStep, QMX_END_NEW_STEP);
    } else {
      hr = applySpans(context, spans);
      if (FAILED(hr)) return hr;
    }
    scrollIntoView(context);
    return hr;
  }

  HRESULT finishEmpty(SearchContext& context, SearchMatcher& matcher, bool* askedAndFound) {
    IQTextSelectionList* first = context.set->GetFirst();
    if (m_scope != 0) {
      if (first == nullptr) return S_OK;
      StoryBounds story;
      if (!storyOf(context, first->GetStart(), &story)) return S_OK;
      while (context.set->GetCount() > 1) {
        ComPtr<IQTextSelectionList> last;
        if (FAILED(context.set->GetAt(context.set->GetCount() - 1, last.put())) || !last) break;
        if (last.get() == first || FAILED(context.set->Remove(last.get()))) break;
      }
      first->SetSingle(story.start, story.start);
      return S_OK;
    }
    const std::u16string notFound = std::u16string(kSearchDone) + kNotFound;
    if (m_wrap == vynFindContinue) {
      showMessage(notFound, kInformation, nullptr);
      return S_OK;
    }
    if (m_wrap != vynFindAsk) return S_OK;
    const bool forwardFlag = m_forward != 0;
    const std::u16string question = forwardFlag ? std::u16string(kReachedEnd) + kContinueFromStart
                                                : std::u16string(kReachedStart) + kContinueFromEnd;
    HRESULT answer = 0;
    showMessage(question, kOkCancelQuestion, &answer);
    if (answer != 1 || first == nullptr) return S_OK;
    StoryBounds story;
    if (!storyOf(context, first->GetStart(), &story)) return S_OK;
    LONG ws = story.start, we = story.end;
    const bool forward = matcher.request().direction == SearchDirection::Forward;
    if (!searchSpan(context, matcher, &ws, &we, forward ? story.start : story.end)) {
      showMessage(notFound, kInformation, nullptr);
      return S_OK;
    }
    *askedAndFound = true;
    const std::vector<TxSpan> one{{ws, we - ws}};
    if (m_replace == vynReplaceNone) return applySpans(context, one);
    if (context.tool) context.tool->BeginTransaction();
    HRESULT hr = applySpans(context, one);
    if (context.tool) {
      if (FAILED(hr)) context.tool->CancelTransaction();
      else context.tool->EndTransaction(kReplaceStep, QMX_END_NEW_STEP);
    }
    return hr;
  }

  HRESULT applySpans(SearchContext& context, std::vector<TxSpan> spans) {
    // A ReplaceWith given to this Execute is what replaces the matches;
    // without one the Replacement's text does.
    std::u16string replacement = m_replaceWith;
    if (!m_replaceWithGiven) {
      BSTR text = nullptr;
      if (m_replacement != nullptr && SUCCEEDED(m_replacement->get_Text(&text))) replacement = fromBstr(text);
      SysFreeString(text);
    }
    if (spans.size() == 1 && m_replace == vynReplaceNone && context.set->GetCount() == 1) {
      IQTextSelectionList* list = context.set->GetFirst();
      if (list != nullptr && list->GetStart() == spans[0].gcp && list->GetEnd() == spans[0].gcp + spans[0].ccp) {
        // The search came back to what is selected already.
        showMessage(kSearchDone, kInformation, nullptr);
        return S_OK;
      }
    }
    std::sort(spans.begin(), spans.end(), [](const TxSpan& a, const TxSpan& b) {
      return a.gcp != b.gcp ? a.gcp < b.gcp : a.ccp < b.ccp;
    });
    ComPtr<IQVynApplication> application;
    if (m_app != nullptr) m_app->QueryInterface(IID_IQVynApplication, application.putVoid());
    ComPtr<IDispatch> documentObject;
    context.document->GetAutomationDocument(documentObject.put());
    // Every range first, then the edits (invariant 3).
    std::vector<ComPtr<Range>> ranges;
    ranges.reserve(spans.size());
    for (const TxSpan& span : spans) {
      ComPtr<Range> range;
      HRESULT hr = CreateApiRange(documentObject.get(), application.get(), context.document.get(), span.gcp,
                                  span.gcp + span.ccp, range.put());
      if (FAILED(hr)) return hr;
      if (!range) return E_FAIL;
      ranges.push_back(std::move(range));
    }
    if (m_replace != vynReplaceNone) {
      BSTR text = toBstr(replacement);
      for (auto& range : ranges) {
        const HRESULT hr = range->put_Text(text);
        if (FAILED(hr)) {
          SysFreeString(text);
          return hr;
        }
      }
      SysFreeString(text);
    }
    HRESULT hr = ranges.back()->Select();
    if (FAILED(hr)) return hr;
    for (size_t i = 0; i + 1 < ranges.size(); ++i) {
      LONG start = 0, end = 0;
      ranges[i]->get_Start(&start);
      ranges[i]->get_End(&end);
      ComPtr<IQTextSelectionList> list;
      hr = context.set->CreateList(start, list.put());
      if (FAILED(hr) || !list) return FAILED(hr) ? hr : E_FAIL;
      list->SetSingle(start, end);
      hr = context.set->Add(list.get());
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  void scrollIntoView(SearchContext& context) {
    if (!context.view || !context.selectionObject) return;
    ComPtr<IDispatch> view;
    if (FAILED(context.view->GetAutomationView(view.put())) || !view) return;
    VARIANT args[2];
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = context.selectionObject.get();
    args[1].vt = VT_BOOL;
    args[1].boolVal = VARIANT_FALSE;
    invokeByName(view.get(), u"ScrollIntoView", DISPATCH_METHOD, args, 2, nullptr);
  }

  IQVynApp* m_app;
  Replacement* m_replacement = nullptr;
  IDispatch* m_font = nullptr;
  IDispatch* m_paragraphFormat = nullptr;
  IDispatch* m_frame = nullptr;
  VARIANT_BOOL m_forward = VARIANT_TRUE;
  VARIANT_BOOL m_matchAllWordForms = VARIANT_FALSE;
  VARIANT_BOOL m_matchCase = VARIANT_FALSE;
  VARIANT_BOOL m_matchWholeWord = VARIANT_FALSE;
  VARIANT_BOOL m_matchByte = VARIANT_FALSE;
  VARIANT_BOOL m_format = VARIANT_FALSE;
  VARIANT_BOOL m_matchWildcards = VARIANT_FALSE;
  VARIANT_BOOL m_matchControl = VARIANT_FALSE;
  VARIANT_BOOL m_found = VARIANT_FALSE;
  LONG m_highlight = 0;
  LONG m_wrap = vynFindStop;
  LONG m_scope = 0;
  LONG m_replace = vynReplaceNone;
  std::u16string m_search;  // what the next search looks for, as set
  std::u16string m_text;    // what Text answers
  std::u16string m_replaceWith;
  bool m_replaceWithGiven = false;  // by the Execute that runs
};

}  // namespace
}  // namespace vyn

HRESULT CreateApiReplacement(IDispatch* parent, IQVynApp* application, Replacement** replacement) {
  if (replacement == nullptr) return E_INVALIDARG;
  *replacement = new vyn::QApiReplacement(parent, application);
  return *replacement != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateApiFind(IDispatch* parent, IQVynApp* application, Find** find) {
  if (find == nullptr) return E_INVALIDARG;
  *find = nullptr;
  auto* object = new vyn::QApiFind(parent, application);
  if (object == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = object->init();
  if (FAILED(hr)) {
    object->Release();
    return hr;
  }
  *find = object;
  return S_OK;
}
