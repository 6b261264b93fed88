#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"
#include "text/store/dump_writers.h"
#include "text/store/tests/store_test_support.h"

namespace txstore::test {
namespace {

class RemovalSink final : public IQRangeClassListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
  ULONG STDMETHODCALLTYPE Release() override { return --count; }
  HRESULT STDMETHODCALLTYPE OnRangeRemoved(IQRangeClass* range) override {
    TxSpan span{};
    range->GetSpan(&span);
    removed.push_back(span);
    return S_OK;
  }
  ULONG count = 1;
  std::vector<TxSpan> removed;
};

struct RangeClasses : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    ASSERT_EQ(_TxCreateRangeClassMgr(layer, &manager, &listener), S_OK);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(listener, nullptr);
  }
  void TearDown() override {
    for (IQRangeClass* r : held) r->Release();
    held.clear();
    if (set) set->Release();
    set = nullptr;
    if (listener) listener->Release();
    if (manager) manager->Release();
    if (layer) layer->Release();
    listener = nullptr;
    manager = nullptr;
    layer = nullptr;
    EXPECT_EQ(sink.count, 1u);
  }
  IQRangeClass* add(GCP g, CCP c) {
    IQRangeClass* r = nullptr;
    EXPECT_EQ(set->AddRange(g, c, nullptr, &r), S_OK);
    held.push_back(r);
    return r;
  }
  std::vector<TxSpan> spans() {
    std::vector<TxSpan> out;
    IQRangeClass* r = nullptr;
    set->GetFirst(&r);
    while (r) {
      TxSpan s{};
      r->GetSpan(&s);
      out.push_back(s);
      IQRangeClass* next = nullptr;
      r->GetNthNext(1, &next);
      r->Release();
      r = next;
    }
    return out;
  }

  IQDataLayer* layer = nullptr;
  IQRangeClassMgr* manager = nullptr;
  IQTextEditListener* listener = nullptr;
  IQRangeSet* set = nullptr;
  RemovalSink sink;
  std::vector<IQRangeClass*> held;
};

TEST_F(RangeClasses, InsertionAtTheEdges) {
  struct Case {
    const char* name;
    LONG key;
    TxSpan range;
    GCP at;
    DWORD flags;
    TxSpan expected;
  };
  const Case cases[] = {
      {"at the start, key 0: moves", 0, {10, 5}, 10, 0, {13, 5}},
      {"at the start, grow at start", 0x10000, {10, 5}, 10, 0, {10, 8}},
      {"at the start, stay", 0x80000, {10, 5}, 10, 0, {10, 5}},
      {"at the end, key 0: unchanged", 0, {10, 5}, 15, 0, {10, 5}},
      {"at the end, grow at end", 0x20000, {10, 5}, 15, 0, {10, 8}},
      {"inside: grows", 0, {10, 5}, 12, 0, {10, 8}},
      {"before: moves", 0, {10, 5}, 3, 0, {13, 5}},
      {"after: unchanged", 0, {10, 5}, 20, 0, {10, 5}},
      {"empty, key 0: stays", 0, {10, 0}, 10, 0, {10, 0}},
      {"empty, stay", 0x80000, {10, 0}, 10, 0, {10, 0}},
      {"empty, grow empty", 0x40000, {10, 0}, 10, 0, {10, 3}},
      {"empty, grow at start only: stays", 0x10000, {10, 0}, 10, 0, {10, 0}},
      {"break pushes a grow-at-start range", 0x10000, {10, 5}, 10, 0x30000, {13, 5}},
      {"break keeps with 0x100000", 0x110000, {10, 5}, 10, 0x30000, {10, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager->GetOrCreateClass(c.key, nullptr, &set), S_OK);
    add(c.range.gcp, c.range.ccp);
    ASSERT_EQ(listener->OnTextInserted(c.at, 3, c.flags), S_OK);
    EXPECT_EQ(spans(), (std::vector<TxSpan>{c.expected}));
    TearDown();
    SetUp();
  }
}

TEST_F(RangeClasses, Deletion) {
  struct Case {
    const char* name;
    TxSpan cut;
    std::vector<TxSpan> expected;
    std::vector<TxSpan> removed;
  };
  // Ranges: [10,15) and the empty ones at 20, 22 and 25.
  const Case cases[] = {
      {"whole range removed", {8, 10}, {{10, 0}, {12, 0}, {15, 0}}, {{10, 5}}},
      {"tail ends at the deletion start", {12, 5}, {{10, 2}, {15, 0}, {17, 0}, {20, 0}}, {}},
      {"head moves to the deletion start", {8, 4}, {{8, 3}, {16, 0}, {18, 0}, {21, 0}}, {}},
      {"empty ranges: start stays, inside goes, end moves", {20, 5}, {{10, 5}, {20, 0}, {20, 0}}, {{22, 0}}},
      {"before: unchanged", {30, 2}, {{10, 5}, {20, 0}, {22, 0}, {25, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager->GetOrCreateClass(7, &sink, &set), S_OK);
    add(10, 5);
    add(20, 0);
    add(22, 0);
    add(25, 0);
    ASSERT_EQ(listener->OnTextDeleted(c.cut.gcp, c.cut.ccp, 0), S_OK);
    EXPECT_EQ(spans(), c.expected);
    EXPECT_EQ(sink.removed, c.removed);
    EXPECT_EQ(set->GetCount(), static_cast<LONG>(c.expected.size()));
    sink.removed.clear();
    TearDown();
    SetUp();
  }
}

// A class that grows at range ends holds each range's end position too (a
// story and its end mark): deleting only the text leaves the range empty.
TEST_F(RangeClasses, DeletionInAClassThatHoldsEndPositions) {
  struct Case {
    const char* name;
    TxSpan cut;
    std::vector<TxSpan> expected;
    std::vector<TxSpan> removed;
  };
  // Ranges: [10,15) holding 15, and the empty ones at 20 and 22.
  const Case cases[] = {
      {"text only: the range stays, empty", {10, 5}, {{10, 0}, {15, 0}, {17, 0}}, {}},
      {"text and end position: removed", {10, 6}, {{14, 0}, {16, 0}}, {{10, 5}}},
      {"empty range's own position: removed", {20, 1}, {{10, 5}, {21, 0}}, {{20, 0}}},
      {"starting at the end position: kept", {15, 2}, {{10, 5}, {18, 0}, {20, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(manager->GetOrCreateClass(0x170000, &sink, &set), S_OK);
    add(10, 5);
    add(20, 0);
    add(22, 0);
    ASSERT_EQ(listener->OnTextDeleted(c.cut.gcp, c.cut.ccp, 0), S_OK);
    EXPECT_EQ(spans(), c.expected);
    EXPECT_EQ(sink.removed, c.removed);
    sink.removed.clear();
    TearDown();
    SetUp();
  }
}

TEST_F(RangeClasses, ClassesRangesAndLinks) {
  IQRangeSet* again = nullptr;
  ASSERT_EQ(manager->GetOrCreateClass(0x10003, &sink, &set), S_OK);
  EXPECT_EQ(sink.count, 2u);
  ASSERT_EQ(manager->GetOrCreateClass(0x10003, nullptr, &again), S_FALSE);
  EXPECT_EQ(again, set);
  again->Release();
  EXPECT_EQ(manager->GetClass(0x10004, &again), E_FAIL);
  EXPECT_EQ(again, nullptr);

  IQRangeClass* a = add(5, 2);
  IQRangeClass* b = add(5, 2);
  IQRangeClass* c = add(1, 1);
  IQRangeClass* out = nullptr;
  ASSERT_EQ(set->GetFirst(&out), S_OK);
  EXPECT_EQ(out, c);
  out->Release();
  ASSERT_EQ(c->GetNthNext(2, &out), S_OK);
  EXPECT_EQ(out, b) << "equal spans keep the order of adding";
  out->Release();
  EXPECT_EQ(c->GetNthNext(3, &out), E_ACCESSDENIED);
  EXPECT_EQ(out, nullptr);
  IQRangeClass* next[3] = {};
  LONG filled = 0;
  EXPECT_EQ(c->GetNextRanges(3, next, &filled), S_FALSE);
  EXPECT_EQ(filled, 2);
  EXPECT_EQ(next[0], a);
  EXPECT_EQ(next[2], nullptr);
  next[0]->Release();
  next[1]->Release();

  ASSERT_EQ(set->RemoveRange(b), S_OK);
  EXPECT_EQ(set->RemoveRange(b), E_FAIL);
  ASSERT_EQ(set->GetFirst(&out), S_OK);
  out->Release();
  ASSERT_EQ(c->GetNthNext(1, &out), S_OK);
  EXPECT_EQ(out, a) << "the other range with the same span stays";
  out->Release();
  ASSERT_EQ(set->FindRangeAt(5, &out), S_OK);
  EXPECT_EQ(out, a);
  out->Release();
  EXPECT_EQ(set->FindRangeAt(6, &out), S_FALSE);
  LONG count = 0;
  EXPECT_EQ(set->FindOverlapping(0, 10, &count, &out), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(out, c);
  out->Release();
  EXPECT_EQ(set->FindOverlapping(7, 3, &count, nullptr), S_FALSE);
  EXPECT_EQ(count, 0);
}

TEST_F(RangeClasses, UndoRestoresRangesWithBalancedCounts) {
  IQTransactionTool* tool = nullptr;
  ASSERT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
  ASSERT_EQ(manager->GetOrCreateClass(3, &sink, &set), S_OK);
  add(10, 5);
  add(30, 2);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(listener->OnTextDeleted(8, 10, 0), S_OK);
  ASSERT_EQ(listener->OnTextInserted(0, 4, 0), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"edit", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(spans(), (std::vector<TxSpan>{{24, 2}}));
  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(spans(), (std::vector<TxSpan>{{10, 5}, {30, 2}}));
  ASSERT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(spans(), (std::vector<TxSpan>{{24, 2}}));
  tool->Release();
  // TearDown checks that the class's copies released the removal sink.
}

TEST_F(RangeClasses, LongClassIsReleasedWithoutRecursion) {
  ASSERT_EQ(manager->GetOrCreateClass(1, nullptr, &set), S_OK);
  for (GCP g = 0; g < 200000; ++g) {
    IQRangeClass* r = nullptr;
    ASSERT_EQ(set->AddRange(g, 1, nullptr, &r), S_OK);
    r->Release();
  }
  EXPECT_EQ(set->GetCount(), 200000);
  // TearDown releases the class, the vector and the whole chain.
}

TEST_F(RangeClasses, Dump) {
  IStream* target = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
  IQDumpWriter* writer = nullptr;
  ASSERT_EQ(createStreamDumpWriter(target, &writer), S_OK);
  IQDumpable* dumpable = nullptr;
  ASSERT_EQ(manager->QueryInterface(IID_IQDumpable, reinterpret_cast<void**>(&dumpable)), S_OK);
  ASSERT_EQ(dumpable->Dump(writer), S_OK);
  ASSERT_EQ(manager->GetOrCreateClass(0x20005, nullptr, &set), S_OK);
  IQRangeClass* r = add(3, 4);
  ASSERT_EQ(dumpable->Dump(writer), S_OK);
  dumpable->Release();
  writer->Release();

  auto identity = [](IUnknown* object) {
    IQmxAtom* atom = nullptr;
    EXPECT_EQ(object->QueryInterface(IID_IQmxAtom, reinterpret_cast<void**>(&atom)), S_OK);
    atom->Release();
    return dumpIdentity(atom);
  };
  std::u16string expected = u"-------- Range Class Mgr -------\n------------------------------\n";
  expected += u"-------- Range Class Mgr -------\n";
  expected += formatWide(u"  RangeClass [0x%08X, Count = %d, RCT = %d]\n", identity(set), 1, 5);
  expected += formatWide(u"\t[This=0x%08X, GCP=%d, CCP=%d, pNext=0x%08X]\n", identity(r), 3, 4, 0);
  expected += u"------------------------------\n";
  HGLOBAL global = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(target, &global), S_OK);
  STATSTG stat{};
  target->Stat(&stat, 1);
  const char16_t* data = static_cast<const char16_t*>(GlobalLock(global));
  std::u16string written(data, static_cast<std::size_t>(stat.cbSize.QuadPart / 2));
  GlobalUnlock(global);
  target->Release();
  EXPECT_EQ(written, expected);
}

}  // namespace
}  // namespace txstore::test
