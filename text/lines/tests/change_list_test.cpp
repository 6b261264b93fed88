#include <gtest/gtest.h>

#include <vector>

#include "text/lines/change_list.h"

using namespace textengine;

namespace {

struct Step {
  LONG kind, position, count;
};

struct ChangeCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<ChangeRecord> expected;
};

bool operator==(const ChangeRecord& a, const ChangeRecord& b) {
  return a.kind == b.kind && a.position == b.position && a.count == b.count;
}

class ChangeListMerge : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeListMerge, GivesTheRecords) {
  ChangeList list;
  for (const Step& s : GetParam().steps) list.AddChange(s.kind, s.position, s.count);
  const auto& got = list.Records();
  ASSERT_EQ(got.size(), GetParam().expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i] == GetParam().expected[i])
        << i << ": (" << got[i].kind << ", " << got[i].position << ", " << got[i].count << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeListMerge,
    ::testing::Values(
        ChangeCase{"typing", {{1, 10, 1}, {1, 11, 1}, {1, 12, 1}}, {{1, 10, 3}}},
        ChangeCase{"insert_beside", {{1, 10, 3}, {1, 10, 2}}, {{1, 10, 5}}},
        ChangeCase{"insert_moves_format", {{2, 10, 4}, {1, 5, 2}}, {{1, 5, 2}, {2, 12, 4}}},
        ChangeCase{"format_union_before", {{2, 10, 6}, {2, 8, 4}}, {{2, 8, 8}}},
        ChangeCase{"format_union_after", {{2, 8, 4}, {2, 10, 6}}, {{2, 8, 8}}},
        ChangeCase{"format_inside", {{2, 10, 6}, {2, 12, 2}}, {{2, 10, 6}}},
        ChangeCase{"story_absorbs", {{1, 3, 1}, {2, 9, 2}, {4, 0, 100}, {1, 5, 1}, {2, 7, 3}}, {{4, 0, 100}}},
        ChangeCase{"tail_drops_later", {{1, 5, 1}, {2, 20, 3}, {1, 30, 2}, {5, 20, 7}}, {{1, 5, 1}, {5, 20, 7}}},
        ChangeCase{"insert_then_remove", {{1, 7, 3}, {1, 10, -3}}, {{1, 7, 0}}},
        ChangeCase{"sorted_equal_in_order", {{3, 40, 1}, {3, 10, 2}, {3, 40, 3}}, {{3, 10, 2}, {3, 40, 1}, {3, 40, 3}}},
        ChangeCase{"removal_clamps_inside", {{2, 12, 6}, {1, 10, -5}}, {{2, 10, 3}, {1, 10, -5}}},
        ChangeCase{"insert_at_format_grows_it", {{2, 10, 4}, {1, 10, 2}}, {{2, 10, 6}, {1, 10, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeList, AnswersAppendedOrMergedAndTakesInOrder) {
  ChangeList list;
  EXPECT_EQ(list.AddChange(1, 10, 1), 1);
  EXPECT_EQ(list.AddChange(1, 11, 1), 0);
  EXPECT_EQ(list.AddChange(2, 3, 2), 1);
  ChangeRecord r{};
  EXPECT_EQ(list.PeekFirstChange(nullptr), 1);
  EXPECT_EQ(list.TakeFirstChange(&r), 1);
  EXPECT_EQ(r.position, 3);
  EXPECT_EQ(list.TakeFirstChange(&r), 1);
  EXPECT_EQ(r.position, 10);
  EXPECT_EQ(r.count, 2);
  EXPECT_EQ(list.TakeFirstChange(&r), 0);
  EXPECT_EQ(list.PeekFirstChange(&r), 0);
}

TEST(ChangeList, DropsFormatRecordsInsideARangeOnly) {
  ChangeList list;
  list.AddChange(2, 10, 5);  // inside [10, 20)
  list.AddChange(3, 12, 1);  // not a format record
  list.AddChange(2, 30, 4);  // outside
  list.AddChange(2, 17, 3);  // inside, ends at the range's end
  list.AddChange(2, 18, 1);  // merges into (2, 17, 3)
  list.DropFormatChanges(10, 10);
  for (const auto& r : list.Records()) EXPECT_FALSE(r.kind == 2 && r.position >= 10 && r.position + r.count <= 20);
  EXPECT_EQ(list.Size(), 2u);
}

// ---- Object rectangles ------------------------------------------------------

class RectObject final : public IQFloatingObject {
 public:
  RectObject(LONG anchor, ObjectRect r) : rect(r) { record.anchor = anchor; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Draw(void*, LONG, LONG, void*) override { return S_OK; }
  LONG STDMETHODCALLTYPE QueryPointKind(LONG, LONG, PointKindAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG, LONG, PointAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG, LONG, CaretRecord*) override { return 1; }
  HRESULT STDMETHODCALLTYPE GetExtent(LONG* x, LONG* y, LONG* w, LONG* h) override {
    *x = rect.x;
    *y = rect.y;
    *w = rect.width;
    *h = rect.height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMargins(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(FloatLayoutRecord* out) override {
    *out = record;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetKind() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetPosition(LinePainter*, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOriginOffset(LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetWrapPolygon(WrapPoint*, LONG) override { return 0; }
  HRESULT STDMETHODCALLTYPE GetSize(LONG out[4]) override { return E_NOTIMPL; }

  ObjectRect rect;
  FloatLayoutRecord record{};
};

class ListOf final : public IQFloatList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE GetEntryCount() override { return static_cast<LONG>(objects.size()); }
  HRESULT STDMETHODCALLTYPE GetEntry(LONG i, FloatEntryInfo* out) override {
    *out = {objects[static_cast<size_t>(i)], 0, 0, 0, nullptr};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Paint(void*, LONG, LONG, LONG, void*) override { return S_OK; }
  LONG STDMETHODCALLTYPE QueryPoint(LONG, LONG, LONG, PointKindAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG, LONG, LONG, LONG, PointAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG, LONG, CaretRecord*) override { return 1; }
  LONG STDMETHODCALLTYPE GetObjectCount() override { return GetEntryCount(); }
  HRESULT STDMETHODCALLTYPE GetObject(LONG, IQFloatingObject** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE AddObject(IQFloatingObject*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE RemoveObject(IQFloatingObject*) override { return 1; }
  std::vector<IQFloatingObject*> objects;
};

struct SnapshotCase {
  const char* name;
  std::vector<std::pair<LONG, ObjectRect>> before, after;
  LONG answer;
  ObjectRect rect;
};

class ObjectSnapshot : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(ObjectSnapshot, GivesTheChangedArea) {
  const auto& c = GetParam();
  std::vector<RectObject> before, after;
  before.reserve(c.before.size());
  after.reserve(c.after.size());
  ListOf list;
  for (const auto& [anchor, rect] : c.before) before.emplace_back(anchor, rect);
  for (auto& o : before) list.objects.push_back(&o);
  ObjectRectSnapshot snapshot;
  snapshot.TakeObjectRects(&list);
  list.objects.clear();
  for (const auto& [anchor, rect] : c.after) after.emplace_back(anchor, rect);
  for (auto& o : after) list.objects.push_back(&o);
  ObjectRect out{-1, -1, -1, -1};
  EXPECT_EQ(snapshot.ChangedObjectRect(&list, &out), c.answer);
  EXPECT_TRUE(out == c.rect) << out.x << "," << out.y << "," << out.width << "," << out.height;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ObjectSnapshot,
    ::testing::Values(
        SnapshotCase{"unmoved", {{4, {10, 10, 5, 5}}}, {{4, {10, 10, 5, 5}}}, 0, {-1, -1, -1, -1}},
        SnapshotCase{"moved", {{4, {10, 10, 5, 5}}}, {{4, {20, 10, 5, 5}}}, 1, {10, 10, 15, 5}},
        SnapshotCase{"vanished", {{4, {10, 10, 5, 5}}, {9, {0, 0, 2, 2}}}, {{9, {0, 0, 2, 2}}}, 1, {10, 10, 5, 5}},
        SnapshotCase{"appeared", {}, {{7, {30, 40, 6, 8}}}, 1, {30, 40, 6, 8}},
        SnapshotCase{"same_anchor_first_wins",
                     {{4, {10, 10, 5, 5}}, {4, {100, 100, 5, 5}}},
                     {{4, {10, 10, 5, 5}}, {4, {100, 100, 5, 5}}},
                     1,
                     {100, 100, 5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
