#pragma once

// Spans of the selected text: the span set that makes formatting through
// several ranges touch each paragraph once, and the sorted span list from
// which the spans inside a given span are cut out.

#include <set>
#include <utility>
#include <vector>

#include "writer/ranges.h"

namespace vyn {

// Two spans [start, start + length] meet when each reaches the other: the
// left one reaches the right one when its end lies past the right one's
// start, or on it while the left one is empty.
bool spansMeet(const TxSpan& a, const TxSpan& b);

// IQSpanSet over an ordered set: stored spans never meet each other, so an
// addition looks at the few neighbours around its start (O(log n)).
class QSpanSet final : public IQSpanSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE AddSpan(LONG start, LONG length) override;
  size_t size() const { return m_spans.size(); }

 private:
  ~QSpanSet() = default;
  LONG m_refs = 1;
  std::set<std::pair<LONG, LONG>> m_spans;  // (start, end)
};

// The spans of a selection's ranges in ascending order (by start, then by
// end), under a key the selection chooses.
class QSpanList {
 public:
  // Stores key and spans and sorts them.
  void fill(LONG key, std::vector<TxSpan> spans);
  // Stores key and the spans (Start, End - Start) of every range of every
  // list of set, sorted; the answer of the set's last GetAt.
  HRESULT Fill(LONG key, IQTextSelectionSet* set);
  // Cuts the stored spans that meet span out of the list (an empty span
  // meets every span holding its position, ends included; non-empty spans
  // meet when they overlap): the first meeting
  // span is split at span's start and end, the last at span's end; the
  // parts inside span go to *array (CoTaskMemAlloc, 8 bytes per span, the
  // caller frees it) and *count. Nothing meeting: *count 0, *array null.
  HRESULT ExtractSpans(const LONG span[2], void** array, LONG* count);
  LONG GetKey() const { return m_key; }
  const std::vector<TxSpan>& spans() const { return m_spans; }

 private:
  // Splits the span at index at p when p lies strictly inside it.
  void splitAt(size_t index, LONG p);

  std::vector<TxSpan> m_spans;
  LONG m_key = 0;
};

}  // namespace vyn
