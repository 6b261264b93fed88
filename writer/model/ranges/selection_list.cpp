// The selection's range lists and its set of lists.

#include "writer/model/ranges/selection_list.h"

#include <algorithm>
#include <climits>

#include "platform/com/variant.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/ranges/span_list.h"

namespace vyn {

namespace {

using Kind = RangeAttrSource::Kind;

IQAttrSource* rangeSource(QVynRange* range, Kind kind) {
  switch (kind) {
    case Kind::Characters:
      return &range->charSource();
    case Kind::Paragraphs:
      return &range->paraSource();
    case Kind::Sections:
      break;
  }
  return &range->sectSource();
}

IQAttrSource* listSource(IQTextSelectionList* list, Kind kind) {
  switch (kind) {
    case Kind::Characters:
      return list->GetCharacterSource();
    case Kind::Paragraphs:
      return list->GetParagraphSource();
    case Kind::Sections:
      break;
  }
  return list->GetSectionSource();
}

// Ranges [a.start, a.end] and [b.start, b.end] meet unless one ends before
// the other starts, or ends where it starts while not empty.
bool rangesMeet(LONG as, LONG ae, LONG bs, LONG be) {
  if (ae < bs || (ae == bs && as != ae)) return false;
  if (be < as || (be == as && bs != be)) return false;
  return true;
}

void putLong(std::vector<BYTE>& bytes, LONG value) {
  const auto bits = static_cast<DWORD>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<BYTE>(bits >> shift));
}

bool getLong(SelectionState& state, LONG* value) {
  if (state.bytes.size() < 4 || state.readPos > state.bytes.size() - 4) return false;
  DWORD bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<DWORD>(state.bytes[state.readPos + static_cast<size_t>(i)]) << (8 * i);
  state.readPos += 4;
  *value = static_cast<LONG>(bits);
  return true;
}


}  // namespace

// ---- Attribute faces ----

HRESULT GroupAttrSource::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IQAttrSource) return E_NOINTERFACE;
  *object = static_cast<IQAttrSource*>(this);
  AddRef();
  return S_OK;
}

HRESULT GroupAttrSource::GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) {
  if (bag == nullptr) return E_INVALIDARG;
  if (*bag != nullptr) {
    (*bag)->Release();
    *bag = nullptr;
  }
  QAttrBag* result = nullptr;
  LONG resultPair[2] = {pair != nullptr ? pair[0] : 0, pair != nullptr ? pair[1] : 0};
  HRESULT hr = S_OK;
  for (size_t i = 0; i < m_group->childCount() && SUCCEEDED(hr); ++i) {
    IQAttrSource* child = m_group->childSource(i, m_kind);
    QAttrBag* got = nullptr;
    LONG childPair[2] = {resultPair[0], resultPair[1]};
    if (child == nullptr || FAILED(child->GetAttrs(&got, childPair, mode, difference)) || got == nullptr) {
      if (got != nullptr) got->Release();
      continue;
    }
    if (result == nullptr) {
      result = got;
      resultPair[0] = childPair[0];
      resultPair[1] = childPair[1];
      continue;
    }
    hr = mergeRangeBags(&result, got);
    got->Release();
    if (childPair[1] != resultPair[1]) resultPair[1] = VYN_UNDEFINED;
  }
  if (FAILED(hr)) {
    if (result != nullptr) result->Release();
    return hr;
  }
  if (result == nullptr) return E_FAIL;
  *bag = result;
  if (pair != nullptr) {
    pair[0] = resultPair[0];
    pair[1] = resultPair[1];
  }
  return S_OK;
}

HRESULT GroupAttrSource::ApplyAttrs(QAttrBag* bag, LONG mode) {
  HRESULT hr = S_OK;
  for (size_t i = 0; i < m_group->childCount(); ++i) {
    IQAttrSource* child = m_group->childSource(i, m_kind);
    hr = child != nullptr ? child->ApplyAttrs(bag, mode) : E_FAIL;
  }
  return hr;
}

HRESULT GroupAttrSource::TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG) {
  return transformAttrs(id, steps, callback, nullptr);
}

HRESULT GroupAttrSource::transformAttrs(DWORD id, LONG steps, IUnknown* callback, IQSpanSet* done) {
  IQSpanSet* made = nullptr;
  if (done == nullptr) {
    HRESULT hr = CreateSpanSet(&made);
    if (FAILED(hr)) return hr;
    done = made;
  }
  HRESULT hr = S_OK;
  for (size_t i = 0; i < m_group->childCount(); ++i) hr = m_group->childTransform(i, m_kind, id, steps, callback, done);
  if (made != nullptr) made->Release();
  return hr;
}

// ---- QTextSelectionList ----

HRESULT QTextSelectionList::create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                   SelectionRangeOwner* owner, QTextSelectionList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (owner == nullptr || document == nullptr) return E_INVALIDARG;
  *list = new QTextSelectionList(parent, application, document, owner);
  return *list != nullptr ? S_OK : E_OUTOFMEMORY;
}

void QTextSelectionList::clear() {
  std::vector<QVynSelectionRange*> ranges;
  ranges.swap(m_ranges);
  for (QVynSelectionRange* r : ranges) r->Release();
}

IQAttrSource* QTextSelectionList::childSource(size_t index, Kind kind) { return rangeSource(m_ranges[index], kind); }

HRESULT QTextSelectionList::childTransform(size_t index, Kind kind, DWORD id, LONG steps, IUnknown* callback,
                                           IQSpanSet* done) {
  QVynRange* r = m_ranges[index];
  RangeAttrSource& src = kind == Kind::Characters ? r->charSource() : kind == Kind::Paragraphs ? r->paraSource()
                                                                                               : r->sectSource();
  return src.transformAttrs(id, steps, callback, done);
}

Range* QTextSelectionList::GetAt(LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= m_ranges.size()) return nullptr;
  return m_ranges[static_cast<size_t>(index)];
}

void QTextSelectionList::insertOrdered(QVynSelectionRange* range) {
  const LONG start = range->text().start();
  auto at = std::find_if(m_ranges.begin(), m_ranges.end(), [&](QVynSelectionRange* r) {
    return r->text().start() <= start && start <= r->text().end();
  });
  range->AddRef();
  m_ranges.insert(at, range);
}

HRESULT QTextSelectionList::AddAt(LONG start, LONG end, BOOL replaceAll) {
  if (replaceAll) return SetSingle(start, end);
  QVynSelectionRange* made = nullptr;
  HRESULT hr = QVynSelectionRange::create(m_parent, m_application, m_document, start, end, m_owner, &made);
  if (FAILED(hr)) return hr;
  // The range's own start: the creation may have moved it into a story.
  insertOrdered(made);
  made->Release();
  return hr;
}

HRESULT QTextSelectionList::AddRange(IDispatch* range, BOOL clearFirst) {
  if (range == nullptr) return E_INVALIDARG;
  // Only the selection's own ranges belong in its lists.
  auto* found = static_cast<Range*>(CastObject(range, u"QVynSelectionRange"));
  if (found == nullptr) return E_INVALIDARG;
  auto* selectionRange = static_cast<QVynSelectionRange*>(found);
  selectionRange->AddRef();
  if (clearFirst) clear();
  insertOrdered(selectionRange);
  selectionRange->Release();
  return S_OK;
}

HRESULT QTextSelectionList::SetSingle(LONG start, LONG end) {
  if (m_ranges.empty()) return E_ACCESSDENIED;
  while (m_ranges.size() > 1) {
    m_ranges.back()->Release();
    m_ranges.pop_back();
  }
  return m_ranges.front()->SetRange(start, end);
}

LONG QTextSelectionList::GetStart() {
  LONG start = 0x7FFFFFFF;
  for (QVynSelectionRange* r : m_ranges) start = std::min(start, r->text().start());
  return start;
}

LONG QTextSelectionList::GetEnd() {
  LONG end = 0;
  for (QVynSelectionRange* r : m_ranges) end = std::max(end, r->text().end());
  return end;
}

BOOL QTextSelectionList::GetStartIsActive() {
  if (m_ranges.empty()) return FALSE;
  RangeText& t = m_ranges.front()->text();
  return !t.collapsed() && t.active() == t.start();
}

HRESULT QTextSelectionList::SetStartIsActive(BOOL value) {
  if (m_ranges.empty()) return S_OK;
  RangeText& t = m_ranges.front()->text();
  if (!t.collapsed() && (GetStartIsActive() != FALSE) != (value != FALSE)) t.setEnds(t.anchor(), t.active());
  return S_OK;
}

BOOL QTextSelectionList::Intersects(IQTextSelectionList* other) {
  if (other == nullptr) return FALSE;
  if (other == static_cast<IQTextSelectionList*>(this)) return TRUE;
  const LONG count = other->GetCount();
  for (QVynSelectionRange* a : m_ranges) {
    const LONG as = a->text().start(), ae = a->text().end();
    for (LONG i = 0; i < count; ++i) {
      Range* b = other->GetAt(i);
      LONG bs = 0, be = 0;
      if (b == nullptr || FAILED(b->get_Start(&bs)) || FAILED(b->get_End(&be))) continue;
      if (rangesMeet(as, ae, bs, be)) return TRUE;
    }
  }
  return FALSE;
}

HRESULT QTextSelectionList::GetText(BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  if (m_ranges.empty()) return E_FAIL;
  return m_ranges.front()->get_Text(text);
}

HRESULT QTextSelectionList::PutText(BSTR text) {
  if (m_ranges.empty()) return E_FAIL;
  while (m_ranges.size() > 1) {
    m_ranges.back()->Release();
    m_ranges.pop_back();
  }
  QVynSelectionRange* first = m_ranges.front();
  // Text never replaces the mark that ends a table row.
  TxSpan para{0, 0};
  QAttrBag* bag = nullptr;
  const LONG start = first->text().start(), end = first->text().end();
  if (SUCCEEDED(first->text().paragraphAt(start, &para, &bag)) && bag != nullptr) {
    const bool rowEnd = inheritedAttr(bag, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW;
    bag->Release();
    if (rowEnd) {
      HRESULT hr = first->SetRange(start + 1, std::max(start + 1, end));
      if (FAILED(hr)) return hr;
    }
  }
  return first->put_Text(text);
}

HRESULT QTextSelectionList::GetUnionRange(Range** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  return CreateApiRange(m_parent, m_application, m_document, GetStart(), GetEnd(), range);
}

HRESULT QTextSelectionList::SetRange(IDispatch* range) {
  if (range == nullptr) return E_INVALIDARG;
  return AddRange(range, TRUE);
}

HRESULT QTextSelectionList::Remove(IDispatch* range) {
  auto* found = range != nullptr ? static_cast<Range*>(CastObject(range, u"QVynSelectionRange")) : nullptr;
  auto it = std::find(m_ranges.begin(), m_ranges.end(), static_cast<QVynSelectionRange*>(found));
  if (found == nullptr || it == m_ranges.end()) return E_FAIL;
  QVynSelectionRange* removed = *it;
  m_ranges.erase(it);
  removed->Release();
  return S_OK;
}

void QTextSelectionList::SaveState(SelectionState& state) const {
  putLong(state.bytes, static_cast<LONG>(m_ranges.size()));
  for (QVynSelectionRange* r : m_ranges) r->SaveEnds(state.bytes);
}

HRESULT QTextSelectionList::RestoreState(SelectionState& state) {
  clear();
  LONG count = 0;
  if (!getLong(state, &count) || count < 0 ||
      static_cast<size_t>(count) > (state.bytes.size() - state.readPos) / 8)
    return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (LONG i = 0; i < count; ++i) {
    LONG active = 0, anchor = 0;
    getLong(state, &active);
    getLong(state, &anchor);
    QVynSelectionRange* made = nullptr;
    hr = QVynSelectionRange::create(m_parent, m_application, m_document, anchor, anchor, m_owner, &made);
    if (FAILED(hr)) return hr;
    // The active end goes back where it was; the anchor stays.
    made->text().SetEnd(active, TRUE);
    hr = AddRange(static_cast<Range*>(made), FALSE);
    made->Release();
  }
  return hr;
}

DWORD QTextSelectionList::GetSelectionKind() {
  if (m_ranges.empty()) return VYN_SELECTION_KIND_NONE;
  const LONG s = GetStart(), e = GetEnd();
  RangeText& first = m_ranges.front()->text();
  TxSpan para{0, 0};
  QAttrBag* bag = nullptr;
  if (FAILED(first.paragraphAt(first.start(), &para, &bag)) || bag == nullptr)
    return s == e ? VYN_SELECTION_CARET : VYN_SELECTION_TEXT;
  const auto k0 = static_cast<LONG>(inheritedAttr(bag, VYN_PAP_TABLE_MARK));
  const auto w0 = static_cast<DWORD>(inheritedAttr(bag, VYN_PAP_CONTAINER));
  bag->Release();
  if (s == e) {
    if ((w0 >> 16) == 0x0002) return VYN_SELECTION_CARET_IN_TABLE + (k0 == VYN_PAP_END_OF_ROW ? 1 : 0);
    return VYN_SELECTION_CARET;
  }
  // The paragraph of the last selected character, inside the selection
  // when several ranges make it.
  if (e - 1 < s || FAILED(first.paragraphAt(e - 1, &para, &bag)) || bag == nullptr) return VYN_SELECTION_TEXT;
  const auto k1 = static_cast<LONG>(inheritedAttr(bag, VYN_PAP_TABLE_MARK));
  const auto w1 = static_cast<DWORD>(inheritedAttr(bag, VYN_PAP_CONTAINER));
  bag->Release();
  bool endsWithMark = false;
  if (k1 == 1 || k1 == VYN_PAP_END_OF_ROW) {
    WCHAR ch = 0;
    endsWithMark = SUCCEEDED(first.charAt(e - 1, &ch)) && ch == 13;
  }
  if (k1 == 3 || w0 == 0 || w1 == 0) return VYN_SELECTION_TEXT;
  if (!endsWithMark) return VYN_SELECTION_IN_TABLE_TEXT;
  return tableKind(VYN_SELECTION_TEXT, s, e, k1);
}

DWORD QTextSelectionList::tableKind(DWORD kind, LONG s, LONG e, LONG k1) {
  // The one table the selection lies in, through the automation objects.
  Range* unionRange = nullptr;
  if (FAILED(GetUnionRange(&unionRange))) return kind;
  HeldObjects held;
  held(unionRange);
  IDispatch* tables = nullptr;
  if (FAILED(unionRange->get_Tables(&tables)) || tables == nullptr) return kind;
  held(tables);
  LONG count = 0;
  if (FAILED(dispatchNumber(tables, u"Count", &count)) || count != 1) return kind;
  platform::Variant index;
  index->vt = VT_I4;
  index->lVal = 0;
  IDispatch* table = nullptr;
  if (FAILED(dispatchObject(tables, u"Item", index.get(), 1, &table))) return kind;
  held(table);
  IDispatch* tableRange = nullptr;
  if (FAILED(dispatchObject(table, u"Range", nullptr, 0, &tableRange))) return kind;
  held(tableRange);
  LONG ts = 0, te = 0;
  if (FAILED(dispatchNumber(tableRange, u"Start", &ts)) || FAILED(dispatchNumber(tableRange, u"End", &te))) return kind;
  if (te < e) return kind;
  IDispatch* rows = nullptr;
  if (FAILED(dispatchObject(table, u"Rows", nullptr, 0, &rows))) return kind;
  held(rows);
  const size_t n = m_ranges.size();
  if (n == 1) {
    if (s == ts && e == te) return VYN_SELECTION_WHOLE_TABLE;
    return VYN_SELECTION_PART_OF_TABLE + (k1 == VYN_PAP_END_OF_ROW ? 1 : 0);
  }
  LONG rowCount = 0;
  if (FAILED(dispatchNumber(rows, u"Count", &rowCount))) return kind;
  if (static_cast<size_t>(rowCount) != n) return VYN_SELECTION_PART_OF_TABLE;
  if (s != ts || e != te - 1) return VYN_SELECTION_ROWS_WITH_GAPS;
  // One range per row, each after the row mark that ends the one before.
  for (size_t i = 1; i < n; ++i)
    if (m_ranges[i]->text().start() != m_ranges[i - 1]->text().end() + 1) return VYN_SELECTION_ROWS_WITH_GAPS;
  return VYN_SELECTION_WHOLE_TABLE;
}

// ---- QTextSelectionSet ----

HRESULT QTextSelectionSet::create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                  SelectionRangeOwner* owner, QTextSelectionSet** set) {
  if (set == nullptr) return E_INVALIDARG;
  *set = nullptr;
  if (owner == nullptr || document == nullptr) return E_INVALIDARG;
  auto* made = new QTextSelectionSet(parent, application, document, owner);
  if (made == nullptr) return E_OUTOFMEMORY;
  IQTextSelectionList* list = nullptr;
  HRESULT hr = made->CreateList(0, &list);
  if (SUCCEEDED(hr)) hr = made->Add(list);
  if (list != nullptr) list->Release();
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *set = made;
  return S_OK;
}

void QTextSelectionSet::clear() {
  std::vector<IQTextSelectionList*> lists;
  lists.swap(m_lists);
  for (IQTextSelectionList* l : lists) l->Release();
}

IQAttrSource* QTextSelectionSet::childSource(size_t index, Kind kind) { return listSource(m_lists[index], kind); }

HRESULT QTextSelectionSet::childTransform(size_t index, Kind kind, DWORD id, LONG steps, IUnknown* callback,
                                          IQSpanSet* done) {
  IQAttrSource* src = listSource(m_lists[index], kind);
  if (src == nullptr) return E_FAIL;
  // Our own lists share the done set; another list answers for itself.
  if (auto* group = dynamic_cast<GroupAttrSource*>(src)) return group->transformAttrs(id, steps, callback, done);
  return src->TransformAttrs(id, steps, callback, 0);
}

IQTextSelectionList* QTextSelectionSet::FindList(LONG position) {
  for (IQTextSelectionList* list : m_lists) {
    const LONG count = list->GetCount();
    for (LONG i = 0; i < count; ++i) {
      Range* r = list->GetAt(i);
      LONG s = 0, e = 0;
      if (r != nullptr && SUCCEEDED(r->get_Start(&s)) && SUCCEEDED(r->get_End(&e)) && s <= position &&
          position <= e)
        return list;
    }
  }
  return nullptr;
}

IQTextSelectionList* QTextSelectionSet::GetFirst() { return m_lists.empty() ? nullptr : m_lists.front(); }

HRESULT QTextSelectionSet::MakeFirst(IQTextSelectionList* list) {
  auto it = std::find(m_lists.begin(), m_lists.end(), list);
  if (it == m_lists.end() || it == m_lists.begin()) return E_FAIL;
  std::rotate(m_lists.begin(), it, it + 1);
  if (m_owner != nullptr) m_owner->invalidateSelectionKind();
  return S_OK;
}

HRESULT QTextSelectionSet::GetAt(LONG index, IQTextSelectionList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= m_lists.size()) return E_INVALIDARG;
  *list = m_lists[static_cast<size_t>(index)];
  (*list)->AddRef();
  return S_OK;
}

HRESULT QTextSelectionSet::Add(IQTextSelectionList* list) {
  if (list == nullptr) return E_INVALIDARG;
  list->AddRef();
  // A list from another story replaces every list of the set.
  if (!m_lists.empty()) {
    Range* current = m_lists.front()->GetFirst();
    Range* added = list->GetFirst();
    VARIANT_BOOL same = VARIANT_TRUE;
    if (current != nullptr && added != nullptr && SUCCEEDED(current->InStory(added, &same)) &&
        same == VARIANT_FALSE)
      clear();
  }
  m_lists.push_back(list);
  return S_OK;
}

HRESULT QTextSelectionSet::Remove(IQTextSelectionList* list) {
  auto it = std::find(m_lists.begin(), m_lists.end(), list);
  if (list == nullptr || it == m_lists.end()) return E_FAIL;
  m_lists.erase(it);
  list->Release();
  // The display catches up with the removed ranges.
  if (m_owner != nullptr && m_owner->view() != nullptr) m_owner->view()->updatePages();
  return S_OK;
}

HRESULT QTextSelectionSet::RemoveAt(LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= m_lists.size()) return E_INVALIDARG;
  IQTextSelectionList* list = m_lists[static_cast<size_t>(index)];
  m_lists.erase(m_lists.begin() + index);
  list->Release();
  return S_OK;
}

HRESULT QTextSelectionSet::CreateList(LONG position, IQTextSelectionList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  QTextSelectionList* made = nullptr;
  HRESULT hr = QTextSelectionList::create(m_parent, m_application, m_document, m_owner, &made);
  if (FAILED(hr)) return hr;
  hr = made->AddAt(position, position, FALSE);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *list = made;
  return hr;
}

}  // namespace vyn
