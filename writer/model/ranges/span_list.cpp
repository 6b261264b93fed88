#include "writer/model/ranges/span_list.h"

#include <algorithm>
#include <cstring>

#include "platform/base/sync.h"

namespace vyn {

static_assert(sizeof(TxSpan) == 8, "a span is handed out as two 32-bit numbers");

namespace {

LONG endOf(const TxSpan& s) { return s.gcp + s.ccp; }

// The left span a reaches b (b starts at or after a's start).
bool reaches(const TxSpan& a, const TxSpan& b) { return endOf(a) > b.gcp || (endOf(a) == b.gcp && a.ccp == 0); }

// In the span list an empty span meets every span that holds its position,
// ends included; two non-empty spans meet when they overlap.
bool listSpansMeet(const TxSpan& a, const TxSpan& b) {
  if (a.ccp == 0) return b.gcp <= a.gcp && a.gcp <= endOf(b);
  if (b.ccp == 0) return a.gcp <= b.gcp && b.gcp <= endOf(a);
  return a.gcp < endOf(b) && b.gcp < endOf(a);
}

bool spanLess(const TxSpan& a, const TxSpan& b) { return a.gcp != b.gcp ? a.gcp < b.gcp : endOf(a) < endOf(b); }

}  // namespace

bool spansMeet(const TxSpan& a, const TxSpan& b) { return a.gcp <= b.gcp ? reaches(a, b) : reaches(b, a); }

// ---- QSpanSet ----

HRESULT QSpanSet::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IQSpanSet && iid != IID_IUnknown) return E_NOINTERFACE;
  *object = static_cast<IQSpanSet*>(this);
  AddRef();
  return S_OK;
}

ULONG QSpanSet::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QSpanSet::Release() {
  const LONG left = InterlockedDecrement(&m_refs);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT QSpanSet::AddSpan(LONG start, LONG length) {
  if (length < 0) return E_INVALIDARG;
  const TxSpan added{start, length};
  auto next = m_spans.lower_bound({start, start + length});
  // Stored spans do not meet each other: the ones in front that can reach
  // the new span end at or after its start, the ones behind start at or
  // before its end; either way only a few.
  for (auto it = next; it != m_spans.begin();) {
    --it;
    const TxSpan stored{it->first, it->second - it->first};
    if (spansMeet(stored, added)) return S_FALSE;
    if (it->second < start) break;
  }
  for (auto it = next; it != m_spans.end() && it->first <= start + length; ++it)
    if (spansMeet({it->first, it->second - it->first}, added)) return S_FALSE;
  m_spans.emplace(start, start + length);
  return S_OK;
}

HRESULT CreateSpanSet(IQSpanSet** set) {
  if (set == nullptr) return E_INVALIDARG;
  *set = new QSpanSet();
  return S_OK;
}

// ---- QSpanList ----

void QSpanList::fill(LONG key, std::vector<TxSpan> spans) {
  m_key = key;
  m_spans = std::move(spans);
  std::sort(m_spans.begin(), m_spans.end(), spanLess);
}

HRESULT QSpanList::Fill(LONG key, IQTextSelectionSet* set) {
  if (set == nullptr) return E_INVALIDARG;
  std::vector<TxSpan> spans;
  HRESULT hr = S_OK;
  const LONG lists = set->GetCount();
  for (LONG i = 0; i < lists; ++i) {
    IQTextSelectionList* list = nullptr;
    hr = set->GetAt(i, &list);
    if (FAILED(hr) || list == nullptr) continue;
    const LONG count = list->GetCount();
    for (LONG j = 0; j < count; ++j) {
      Range* range = list->GetAt(j);
      LONG s = 0, e = 0;
      if (range != nullptr && SUCCEEDED(range->get_Start(&s)) && SUCCEEDED(range->get_End(&e)))
        spans.push_back({s, e - s});
    }
    list->Release();
  }
  fill(key, std::move(spans));
  return hr;
}

void QSpanList::splitAt(size_t index, LONG p) {
  TxSpan& s = m_spans[index];
  if (!(s.gcp < p && p < endOf(s))) return;
  const TxSpan tail{p, endOf(s) - p};
  s.ccp = p - s.gcp;
  m_spans.insert(m_spans.begin() + static_cast<std::ptrdiff_t>(index) + 1, tail);
}

HRESULT QSpanList::ExtractSpans(const LONG span[2], void** array, LONG* count) {
  if (span == nullptr || array == nullptr || count == nullptr) return E_INVALIDARG;
  *array = nullptr;
  *count = 0;
  const TxSpan wanted{span[0], span[1]};
  size_t first = 0;
  while (first < m_spans.size() && !listSpansMeet(m_spans[first], wanted)) ++first;
  if (first == m_spans.size()) return S_OK;
  size_t met = 1;
  while (first + met < m_spans.size() && listSpansMeet(m_spans[first + met], wanted)) ++met;
  // The part in front of span stays as its own span.
  if (m_spans[first].gcp < wanted.gcp && wanted.gcp < endOf(m_spans[first])) {
    splitAt(first, wanted.gcp);
    ++first;
  }
  splitAt(first, endOf(wanted));
  if (met > 1) splitAt(first + met - 1, endOf(wanted));
  auto* block = static_cast<TxSpan*>(CoTaskMemAlloc(sizeof(TxSpan) * met));
  if (block == nullptr) return E_OUTOFMEMORY;
  std::copy_n(m_spans.begin() + static_cast<std::ptrdiff_t>(first), met, block);
  m_spans.erase(m_spans.begin() + static_cast<std::ptrdiff_t>(first),
                m_spans.begin() + static_cast<std::ptrdiff_t>(first + met));
  *array = block;
  *count = static_cast<LONG>(met);
  return S_OK;
}

}  // namespace vyn
