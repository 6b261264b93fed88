#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/tests/sheet_ops_layer.h"
#include "sheet/core/area_watchers.h"

namespace nyxcore {
namespace {

class CallLog final : public AreaWatcherCallback {
 public:
  void OnAreaChange(INT code) override { codes.push_back(code); }
  std::vector<INT> codes;
};

SheetOpDesc Op(INT code, AreaBounds source, INT destSheet = -1) { return SheetOpDesc{code, source, destSheet, -1, -1, 0}; }

class AreaWatchersTest : public ::testing::Test {
 protected:
  LayerHold layer;
  SheetSpanTable spans{layer};
  AreaWatcherRegistry registry{spans};
};

TEST_F(AreaWatchersTest, EqualBoundsWithoutCallbackShareOneWatcher) {
  const AreaBounds area{1, 1, 2, 5, 0, 3};
  AreaWatcher* a = registry.AddWatcher(area, nullptr);
  AreaWatcher* b = registry.AddWatcher(area, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.RemoveWatcher(a), S_OK);
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(registry.RemoveWatcher(a), S_OK);
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_EQ(registry.RemoveWatcher(a), kErrNotHeld);
  EXPECT_EQ(registry.RemoveWatcher(nullptr), E_INVALIDARG);
}

TEST_F(AreaWatchersTest, CallbacksAreNeverShared) {
  CallLog log;
  const AreaBounds area{1, 1, 2, 5, 0, 3};
  EXPECT_NE(registry.AddWatcher(area, &log), registry.AddWatcher(area, &log));
  EXPECT_EQ(registry.size(), 2u);
}

TEST_F(AreaWatchersTest, AreaReadsBackWithKind) {
  CellArea out{};
  EXPECT_EQ(registry.GetWatcherArea(nullptr, &out), E_INVALIDARG);
  AreaWatcher* rows = registry.AddWatcher({0, 2, 4, 6, 0, -1}, nullptr);
  EXPECT_EQ(registry.GetWatcherArea(rows, nullptr), E_INVALIDARG);
  ASSERT_EQ(registry.GetWatcherArea(rows, &out), S_OK);
  EXPECT_EQ(out.kind, static_cast<INT>(kAreaRows));
  EXPECT_EQ(out.lastSheet, 2);
  EXPECT_EQ(out.lastRow, 6);
}

TEST_F(AreaWatchersTest, FollowsRowOperationsAndReportsDeletion) {
  CallLog moved, deleted, dirty;
  AreaWatcher* a = registry.AddWatcher({0, 0, 7, 9, 1, 2}, &moved);
  AreaWatcher* b = registry.AddWatcher({0, 0, 5, 6, 1, 2}, &deleted);
  AreaWatcher* c = registry.AddWatcher({0, 1, 7, 9, 1, 2}, &dirty);  // reaches past the operation's sheet
  WatcherAreaFollower follower(registry);
  follower.Handle(Op(kOpDeleteRows, {0, 0, 5, 6, 0, -1}));
  AreaBounds bounds{};
  a->GetBounds(&bounds);
  EXPECT_EQ(bounds.firstRow, 5);
  EXPECT_EQ(bounds.lastRow, 7);
  EXPECT_EQ(moved.codes, std::vector<INT>{0});
  CellArea out{};
  registry.GetWatcherArea(b, &out);
  EXPECT_EQ(out.kind, static_cast<INT>(kAreaNone));
  EXPECT_EQ(deleted.codes, std::vector<INT>{1});
  c->GetBounds(&bounds);
  EXPECT_EQ(bounds.firstRow, 7);
  EXPECT_TRUE(dirty.codes.empty());
  // A deleted watcher is no longer adjusted.
  follower.Handle(Op(kOpInsertRows, {0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(deleted.codes, std::vector<INT>{1});
}

TEST_F(AreaWatchersTest, FollowsSheetOperationsThroughSpanMarks) {
  CallLog shifted, grown, gone;
  AreaWatcher* a = registry.AddWatcher({4, 4, 0, 0, 0, 0}, &shifted);
  registry.AddWatcher({1, 3, 0, 0, 0, 0}, &grown);
  AreaWatcher* c = registry.AddWatcher({2, 2, 0, 0, 0, 0}, &gone);
  SpanStateFollower follower(spans, registry);
  follower.Handle(Op(kOpInsertSheet, {2, 2, 0, -1, 0, -1}));
  EXPECT_TRUE(shifted.codes.empty());
  EXPECT_EQ(grown.codes, std::vector<INT>{0});
  AreaBounds bounds{};
  a->GetBounds(&bounds);
  EXPECT_EQ(bounds.firstSheet, 5);
  follower.Handle(Op(kOpDeleteSheets, {3, 3, 0, -1, 0, -1}));
  EXPECT_EQ(gone.codes, std::vector<INT>{1});
  CellArea out{};
  registry.GetWatcherArea(c, &out);
  EXPECT_EQ(out.kind, static_cast<INT>(kAreaNone));
  EXPECT_EQ(spans.Mark(0), 0);  // marks cleared after each operation
}

}  // namespace
}  // namespace nyxcore
