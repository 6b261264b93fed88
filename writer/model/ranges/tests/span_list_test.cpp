#include "writer/model/ranges/span_list.h"

#include <gtest/gtest.h>

// TxSpan lives in the global namespace: its comparison must be found there.
static bool operator==(const TxSpan& a, const TxSpan& b) { return a.gcp == b.gcp && a.ccp == b.ccp; }
static std::ostream& operator<<(std::ostream& os, const TxSpan& s) { return os << "(" << s.gcp << "," << s.ccp << ")"; }

namespace vyn {
namespace {

std::vector<TxSpan> extract(QSpanList& list, LONG start, LONG length, HRESULT* hr = nullptr) {
  const LONG span[2] = {start, length};
  void* block = reinterpret_cast<void*>(1);
  LONG count = -1;
  HRESULT result = list.ExtractSpans(span, &block, &count);
  if (hr != nullptr) *hr = result;
  std::vector<TxSpan> out;
  if (count > 0) {
    auto* spans = static_cast<TxSpan*>(block);
    out.assign(spans, spans + count);
    CoTaskMemFree(block);
  } else {
    EXPECT_EQ(block, nullptr) << "no block without spans";
  }
  return out;
}

TEST(SpanList, ExtractsTheSpansInside) {
  struct Case {
    std::vector<TxSpan> stored;
    LONG start, length;
    std::vector<TxSpan> taken, left;
  } cases[] = {
      // An empty span touching a stored span's end takes it; a non-empty one does not.
      {{{0, 5}, {10, 2}}, 5, 0, {{0, 5}}, {{10, 2}}},
      {{{0, 5}, {10, 2}}, 5, 3, {}, {{0, 5}, {10, 2}}},
      // Inside one span: two are left, exactly the inner part comes out.
      {{{0, 10}}, 3, 4, {{3, 4}}, {{0, 3}, {7, 3}}},
      // Over several spans: the last is split at the end.
      {{{0, 4}, {6, 4}, {12, 4}}, 2, 12, {{2, 2}, {6, 4}, {12, 2}}, {{0, 2}, {14, 2}}},
      // Nothing met.
      {{{0, 2}}, 5, 2, {}, {{0, 2}}},
  };
  for (const Case& c : cases) {
    QSpanList list;
    list.fill(7, c.stored);
    HRESULT hr = E_FAIL;
    EXPECT_EQ(extract(list, c.start, c.length, &hr), c.taken) << c.start << "+" << c.length;
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(list.spans(), c.left) << c.start << "+" << c.length;
    EXPECT_EQ(list.GetKey(), 7);
  }
}

TEST(SpanList, SortsSpansOfSeveralLists) {
  QSpanList list;
  list.fill(1, {{20, 3}, {5, 2}, {5, 1}, {0, 4}});
  EXPECT_EQ(list.spans(), (std::vector<TxSpan>{{0, 4}, {5, 1}, {5, 2}, {20, 3}}));
  LONG count = 0;
  void* block = nullptr;
  EXPECT_EQ(list.ExtractSpans(nullptr, &block, &count), E_INVALIDARG);
}

TEST(SpanSet, RefusesSpansMeetingStoredOnes) {
  IQSpanSet* set = nullptr;
  ASSERT_EQ(CreateSpanSet(&set), S_OK);
  struct Case {
    LONG start, length;
    HRESULT expected;
  } cases[] = {
      {10, 5, S_OK},
      {12, 1, S_FALSE},  // inside
      {15, 3, S_OK},     // touching the end, both non-empty
      {5, 5, S_OK},      // touching the start
      {4, 0, S_OK},
      {4, 1, S_FALSE},   // an empty span on the left reaches it
      {30, 0, S_OK},
      {30, 0, S_FALSE},
      {25, 10, S_FALSE},
      {0, 40, S_FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(set->AddSpan(c.start, c.length), c.expected) << c.start << "+" << c.length;
  EXPECT_EQ(set->AddSpan(0, -1), E_INVALIDARG);
  void* same = nullptr;
  EXPECT_EQ(set->QueryInterface(IID_IQSpanSet, &same), S_OK);
  EXPECT_EQ(same, set);
  set->Release();
  EXPECT_EQ(set->Release(), 0u);
}

}  // namespace
}  // namespace vyn
