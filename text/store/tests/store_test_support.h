#pragma once

// Shared pieces of the text store tests: a recording change sink and a stream
// on a fresh data layer.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/store/text_stream.h"

inline bool operator==(const TxSpan& a, const TxSpan& b) { return a.gcp == b.gcp && a.ccp == b.ccp; }
inline std::ostream& operator<<(std::ostream& os, const TxSpan& s) { return os << "(" << s.gcp << "," << s.ccp << ")"; }

namespace txstore::test {

struct Event {
  int kind;  // 1 inserted, 2 deleted, 7 char props, 8 para props
  GCP gcp;
  CCP ccp;
  DWORD flags;
  QAttrBag* before = nullptr;
  QAttrBag* after = nullptr;
  bool operator==(const Event& o) const {
    return kind == o.kind && gcp == o.gcp && ccp == o.ccp && flags == o.flags;
  }
};

class RecordingSink final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
  ULONG STDMETHODCALLTYPE Release() override { return --count; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override {
    events.push_back({1, g, c, f});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override {
    events.push_back({2, g, c, f});
    if (onDeleted) onDeleted(g, c);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP g, CCP c, DWORD k) override {
    events.push_back({7, g, c, k});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD k, QAttrBag* b, QAttrBag* a) override {
    events.push_back({8, g, c, k, b, a});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return E_NOTIMPL; }

  ULONG count = 1;
  std::vector<Event> events;
  std::function<void(GCP, CCP)> onDeleted;
};

struct StoreFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    ASSERT_EQ(_TxCreateTextStream(layer, &sink, &stream), S_OK);
  }
  void TearDown() override {
    if (stream) stream->Release();
    if (layer) layer->Release();
    EXPECT_EQ(sink.count, 1u) << "the stream keeps its sink references balanced";
  }

  TextStream& ts() { return *streamOf(stream); }
  std::u16string text() {
    std::u16string out(static_cast<std::size_t>(ts().length() + 1), u'\0');
    out.resize(static_cast<std::size_t>(ts().readText(0, ts().length() + 1, out.data())));
    return out;
  }
  // Run (or paragraph) spans in text order.
  std::vector<TxSpan> spans(const PropTable& table) {
    std::vector<TxSpan> out;
    GCP start = 0;
    for (RunEnd r = ts().endAtOrAfter(table, 0); r.gcp >= 0; r = ts().endAtOrAfter(table, r.gcp + 1)) {
      out.push_back({start, r.gcp + 1 - start});
      start = r.gcp + 1;
    }
    return out;
  }
  std::vector<TxSpan> runs() { return spans(ts().chpTable()); }
  std::vector<TxSpan> paragraphs() { return spans(ts().papTable()); }
  QAttrBag* runBag(GCP gcp) { return ts().chpTable()[ts().endAtOrAfter(ts().chpTable(), gcp).entry].bag; }
  QAttrBag* paraBag(GCP gcp) { return ts().papTable()[ts().endAtOrAfter(ts().papTable(), gcp).entry].bag; }

  QAttrBag* charBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    QAttrBag* bag = newCharBag();
    for (auto& [id, v] : values) EXPECT_EQ(AttrBagSet(bag, id, v), S_OK);
    bags.emplace_back(bag);
    return bag;
  }
  QAttrBag* paraBagWith(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    QAttrBag* bag = newParaBag();
    for (auto& [id, v] : values) EXPECT_EQ(AttrBagSet(bag, id, v), S_OK);
    bags.emplace_back(bag);
    return bag;
  }
  HRESULT type(GCP gcp, const std::u16string& s, QAttrBag* bag = nullptr) {
    return stream->ReplaceText(gcp, 0, s.data(), static_cast<LONG>(s.size()), bag);
  }

  struct BagOwner {
    QAttrBag* bag;
    explicit BagOwner(QAttrBag* b) : bag(b) {}
    BagOwner(BagOwner&& o) noexcept : bag(o.bag) { o.bag = nullptr; }
    ~BagOwner() {
      if (bag) bag->Release();
    }
  };

  IQDataLayer* layer = nullptr;
  RecordingSink sink;
  IQTextStream* stream = nullptr;
  std::vector<BagOwner> bags;
};

inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.kind << "," << e.gcp << "," << e.ccp << "," << std::hex << e.flags << std::dec << "}";
}

}  // namespace txstore::test
