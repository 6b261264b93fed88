// GoTo for pages and comments, and the search of the next or previous
// comment or bookmark in the main text.

#include <algorithm>
#include <cstdint>

#include "platform/com/variant.h"
#include "writer/model/ranges/selection_range.h"

namespace vyn {

namespace {

constexpr LONG kGoToFirst = 1, kGoToNext = 2, kGoToPrevious = 3, kGoToLast = -1;
constexpr LONG kStory = 6;
constexpr LONG kLocateFlags = 0x1000;

// The decimal number a page name starts with; false when it is out of range.
bool leadingNumber(const OLECHAR* text, LONG* value) {
  const OLECHAR* c = text;
  while (*c == u' ' || *c == u'\t') ++c;
  bool negative = false;
  if (*c == u'+' || *c == u'-') negative = *c++ == u'-';
  int64_t n = 0;
  for (; *c >= u'0' && *c <= u'9'; ++c) {
    n = n * 10 + (*c - u'0');
    if (n > INT32_MAX) return false;
  }
  *value = static_cast<LONG>(negative ? -n : n);
  return true;
}

VARIANT longArg(LONG value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}


}  // namespace

HRESULT QVynRange::collapsedAt(LONG pos, IDispatch** range) {
  QApiRange* made = nullptr;
  HRESULT hr = QApiRange::create(parent(), application(), document(), pos, pos, &made);
  if (SUCCEEDED(hr)) *range = static_cast<Range*>(made);
  return hr;
}

HRESULT QVynRange::documentRange(IDispatch* doc, LONG start, LONG end, IDispatch** range) {
  const VARIANT args[2] = {longArg(start), longArg(end)};
  return dispatchObject(doc, u"Range", args, 2, range);
}

HRESULT QVynRange::goToPage(LONG which, LONG count, const VARIANT& name, IDispatch** range) {
  // Pages never fail: whatever goes wrong answers S_OK without a range.
  IDispatch* doc = nullptr;
  if (FAILED(document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc))) || doc == nullptr) return S_OK;
  HeldObjects take;
  take(doc);
  IDispatch *view = nullptr, *pane = nullptr, *pages = nullptr;
  LONG n = 0;
  if (FAILED(dispatchObject(doc, u"ActiveView", nullptr, 0, &view)) || !take(view) ||
      FAILED(dispatchObject(view, u"Parent", nullptr, 0, &pane)) || !take(pane) ||
      FAILED(dispatchObject(pane, u"Pages", nullptr, 0, &pages)) || !take(pages) ||
      FAILED(dispatchNumber(pages, u"Count", &n)))
    return S_OK;
  LONG page = -1;
  if (name.vt == VT_BSTR && name.bstrVal != nullptr && name.bstrVal[0] != 0) {
    // A page numbered with the name wins (the last such page).
    for (LONG i = 1; i <= n; ++i) {
      const VARIANT index = longArg(i);
      IDispatch* item = nullptr;
      if (FAILED(dispatchObject(pages, u"Item", &index, 1, &item))) continue;
      take(item);
      platform::Variant numberName;
      LONG at = 0;
      if (SUCCEEDED(invokeByName(item, u"NumberName", DISPATCH_PROPERTYGET, nullptr, 0, numberName.get())) &&
          numberName->vt == VT_BSTR && numberName->bstrVal != nullptr &&
          std::u16string_view(numberName->bstrVal) == std::u16string_view(name.bstrVal) &&
          SUCCEEDED(dispatchNumber(item, u"Index", &at)))
        page = at;
    }
    if (!leadingNumber(name.bstrVal, &count) || count == 0) return S_OK;
  }
  // The view's own face: where positions lie and where pages start.
  auto* located = static_cast<SelectionView*>(CastObject(view, u"QVynView"));
  if (located == nullptr) return S_OK;
  if (page < 0) {
    CaretLocation at;
    if (located->locatePosition(m_text.start(), kLocateFlags, -1, &at) != 0) return S_OK;
    const LONG current = at.pageKey;
    switch (which) {
      case kGoToFirst:
        page = std::max(std::min(count - 1, n - 1), LONG{0});
        break;
      case kGoToNext:
        page = std::min(current + count, n - 1);
        break;
      case kGoToPrevious:
        page = std::max(current - count, LONG{0});
        break;
      case kGoToLast:
        page = n - 1;
        break;
      default:
        return S_OK;
    }
  }
  LONG pos = 0;
  if (FAILED(located->getPageStart(page, &pos))) return S_OK;
  collapsedAt(pos, range);
  return S_OK;
}

HRESULT QVynRange::pickItem(IDispatch* doc, const OLECHAR* collection, LONG which, LONG count, LONG from,
                            IDispatch** item) {
  *item = nullptr;
  const bool comments = std::u16string_view(collection) == u"Comments";
  const bool backward = which == kGoToLast || which == kGoToPrevious;
  HeldObjects take;
  IDispatch* content = nullptr;
  HRESULT hr = dispatchObject(doc, u"Content", nullptr, 0, &content);
  if (FAILED(hr)) return hr;
  take(content);
  LONG cs = 0, ce = 0;
  hr = readRangeEnds(content, &cs, &ce);
  if (FAILED(hr)) return hr;
  // The search range: the whole main text, or from its start to the
  // reference position, or from there to its end.
  const bool whole = which == kGoToFirst || which == kGoToLast;
  const LONG a = whole || which == kGoToPrevious ? cs : from;
  const LONG b = which == kGoToPrevious ? from : ce;
  const LONG p0 = whole || which == kGoToPrevious ? a : from;
  IDispatch* search = nullptr;
  hr = documentRange(doc, a, std::max(a, b), &search);
  if (FAILED(hr)) return hr;
  take(search);
  IDispatch* items = nullptr;
  LONG q = 0;
  hr = dispatchObject(search, collection, nullptr, 0, &items);
  if (SUCCEEDED(hr)) take(items), hr = dispatchNumber(items, u"Count", &q);
  if (FAILED(hr)) return hr;
  if (q > 0) {
    // Step over the item at the reference position.
    const VARIANT edgeIndex = longArg(backward ? q : 1);
    IDispatch *edge = nullptr, *edgeSpan = nullptr, *point = nullptr, *pointItems = nullptr;
    LONG f = 0, g = 0, m = 0, ss = 0, se = 0;
    hr = dispatchObject(items, u"Item", &edgeIndex, 1, &edge);
    if (SUCCEEDED(hr)) take(edge), hr = dispatchObject(edge, comments ? u"Scope" : u"Range", nullptr, 0, &edgeSpan);
    if (SUCCEEDED(hr)) take(edgeSpan), hr = readRangeEnds(edgeSpan, &f, &g);
    // Comments: how many the search range holds at its start; bookmarks:
    // how many it holds.
    if (SUCCEEDED(hr) && comments) hr = documentRange(doc, a, a, &point);
    if (SUCCEEDED(hr) && comments) take(point), hr = dispatchObject(point, collection, nullptr, 0, &pointItems);
    if (SUCCEEDED(hr) && comments) take(pointItems), hr = dispatchNumber(pointItems, u"Count", &m);
    if (!comments) m = q;
    if (SUCCEEDED(hr)) hr = GetUnitSpan(m_text.start(), kStory, &ss, &se);
    if (FAILED(hr)) return hr;
    LONG newStart = a, newEnd = std::max(a, b);
    if (comments) {
      if (!backward && ((f <= p0 && p0 < g) || m > 1)) newStart = std::min(g + 1, se);
      if (backward && ((f < p0 && p0 <= g) || m > 1)) newEnd = std::max(f - 1, ss);
      if (q == 1) newStart = newEnd = f;
    } else {
      if (!backward && f <= p0 && p0 < g) newStart = g;
      if (backward && f < p0 && p0 <= g) newEnd = f;
      if (m == 1) newStart = newEnd = f;
    }
    const VARIANT ends[2] = {longArg(newStart), longArg(std::max(newStart, newEnd))};
    platform::Variant ignored;
    hr = invokeByName(search, u"SetRange", DISPATCH_METHOD, ends, 2, ignored.get());
    if (FAILED(hr)) return hr;
    hr = dispatchObject(search, collection, nullptr, 0, &items);
    if (SUCCEEDED(hr)) take(items), hr = dispatchNumber(items, u"Count", &q);
    if (FAILED(hr)) return hr;
  }
  if (q <= 0) return S_OK;
  const LONG j = whole ? 1 : count;
  const LONG index = backward ? q - j + 1 : std::min(j, q);
  if (index < 1) return S_OK;
  const VARIANT chosen = longArg(index);
  return dispatchObject(items, u"Item", &chosen, 1, item);
}

HRESULT QVynRange::goToComment(LONG which, LONG count, IDispatch** range) {
  const LONG story = m_text.story();
  // Comments are searched from the main text and from the comments.
  if (story != VYN_STORY_MAIN && story != VYN_STORY_COMMENTS) return collapsedAt(m_text.start(), range);
  IDispatch* doc = nullptr;
  HRESULT hr = document()->QueryInterface(IID__Document, reinterpret_cast<void**>(&doc));
  if (FAILED(hr)) return hr;
  if (doc == nullptr) return E_FAIL;
  HeldObjects take;
  take(doc);
  LONG from = m_text.start();
  if (story == VYN_STORY_COMMENTS) {
    // From the comment being edited.
    IDispatch *comments = nullptr, *current = nullptr, *text = nullptr;
    LONG total = 0, s = 0, e = 0;
    const VARIANT first = longArg(1);
    hr = get_Comments(&comments);
    if (SUCCEEDED(hr)) take(comments), hr = dispatchObject(comments, u"Item", &first, 1, &current);
    if (SUCCEEDED(hr)) take(current), hr = dispatchNumber(comments, u"Count", &total);
    if (SUCCEEDED(hr)) hr = dispatchObject(current, u"Range", nullptr, 0, &text);
    if (SUCCEEDED(hr)) take(text), hr = readRangeEnds(text, &s, &e);
    if (FAILED(hr)) return hr;
    if (which == kGoToPrevious || which == kGoToFirst) {
      if (s != m_text.start()) return collapsedAt(s, range);
      // At the start of the comment's text: from the text it comments on.
      IDispatch* scope = nullptr;
      hr = dispatchObject(current, u"Scope", nullptr, 0, &scope);
      if (SUCCEEDED(hr)) take(scope), hr = readRangeEnds(scope, &s, &e);
      if (FAILED(hr)) return hr;
      if (which == kGoToPrevious) return collapsedAt(s, range);
      from = s;
    } else {
      LONG index = 0;
      hr = dispatchNumber(current, u"Index", &index);
      if (FAILED(hr)) return hr;
      LONG j = std::min(index + count, total);
      if (j < 0) j = 1;
      const VARIANT target = longArg(j);
      IDispatch *other = nullptr, *otherText = nullptr;
      hr = dispatchObject(comments, u"Item", &target, 1, &other);
      if (SUCCEEDED(hr)) take(other), hr = dispatchObject(other, u"Range", nullptr, 0, &otherText);
      if (SUCCEEDED(hr)) take(otherText), hr = readRangeEnds(otherText, &s, &e);
      if (FAILED(hr)) return hr;
      return collapsedAt(s, range);
    }
  }
  IDispatch* found = nullptr;
  hr = pickItem(doc, u"Comments", which, count, from, &found);
  if (FAILED(hr)) return hr;
  if (found == nullptr) return collapsedAt(m_text.start(), range);
  take(found);
  IDispatch* scope = nullptr;
  LONG s = 0, e = 0;
  hr = dispatchObject(found, u"Scope", nullptr, 0, &scope);
  if (SUCCEEDED(hr)) take(scope), hr = readRangeEnds(scope, &s, &e);
  if (FAILED(hr)) return hr;
  return collapsedAt(s, range);
}

}  // namespace vyn
