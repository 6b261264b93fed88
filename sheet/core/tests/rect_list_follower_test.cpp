#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sheet/core/tests/sheet_ops_layer.h"
#include "sheet/core/rect_list_follower.h"

namespace nyxcore {
namespace {

AreaBounds On(INT sheet, INT r0, INT r1, INT c0, INT c1) { return {sheet, sheet, r0, r1, c0, c1}; }
SheetOpDesc Op(INT code, AreaBounds source, INT destSheet = -1) { return SheetOpDesc{code, source, destSheet, -1, -1, 0}; }

std::vector<CellRect> Sorted(const RectSetTable& table, INT sheet) {
  const SheetRects entry = table.GetEntry(sheet);
  std::vector<CellRect> rects;
  for (INT i = 0; entry && i < entry.count(); ++i) rects.push_back(entry.rect(i));
  std::sort(rects.begin(), rects.end(), [](const CellRect& a, const CellRect& b) {
    return std::tie(a.firstColumn, a.firstRow) < std::tie(b.firstColumn, b.firstRow);
  });
  return rects;
}

TEST(RectListFollower, InsertingCellsDownSplitsARectangle) {
  LayerHold layer;
  RectSetTable groups{layer};
  groups.Merge(On(0, 12, 13, 2, 5));
  RectListFollower follower({&groups});
  follower.Handle(Op(kOpInsertCellsDown, On(0, 10, 11, 3, 4)));
  EXPECT_EQ(Sorted(groups, 0), (std::vector<CellRect>{{2, 12, 2, 13}, {3, 14, 4, 15}, {5, 12, 5, 13}}));
  // The bounding rectangle widens as for whole rows.
  EXPECT_EQ(groups.GetEntry(0).bound(), (CellRect{2, 14, 5, 15}));
}

TEST(RectListFollower, DeletingRowsRemovesAndShortens) {
  LayerHold layer;
  RectSetTable merged{layer};
  merged.Add(On(1, 6, 8, 0, 1));
  merged.Add(On(1, 3, 7, 3, 4));
  merged.Add(On(1, 12, 13, 0, 0));
  RectListFollower follower({&merged});
  follower.Handle(Op(kOpDeleteRows, On(1, 5, 9, 0, -1)));
  EXPECT_EQ(Sorted(merged, 1), (std::vector<CellRect>{{0, 7, 0, 8}, {3, 3, 4, 4}}));
  EXPECT_TRUE(merged.Contains(1, 8, 0));
  EXPECT_FALSE(merged.Contains(1, 12, 0));
}

TEST(RectListFollower, BoundingRectangleNeverShrinksUnderCellDeletions) {
  LayerHold layer;
  RectSetTable groups{layer};
  groups.Merge(On(0, 2, 9, 2, 3));
  const CellRect before = groups.GetEntry(0).bound();
  RectListFollower follower({&groups});
  follower.Handle(Op(kOpDeleteCellsUp, On(0, 2, 4, 2, 3)));
  EXPECT_EQ(Sorted(groups, 0), (std::vector<CellRect>{{2, 2, 3, 6}}));
  EXPECT_EQ(groups.GetEntry(0).bound(), before);
  follower.Handle(Op(kOpDeleteCellsLeft, On(0, 0, 20, 2, 2)));
  EXPECT_EQ(Sorted(groups, 0), (std::vector<CellRect>{{2, 2, 2, 6}}));
  EXPECT_EQ(groups.GetEntry(0).bound(), before);
}

TEST(RectListFollower, SheetOperationsReorderEntriesOfEveryTable) {
  LayerHold layer;
  RectSetTable a{layer}, b{layer};
  for (INT sheet = 0; sheet < 4; ++sheet) {
    a.Add(On(sheet, sheet, sheet, 0, 0));
    b.Merge(On(sheet, sheet, sheet, 1, 1));
  }
  RectListFollower follower({&a, &b});
  follower.Handle(Op(kOpDeleteSheets, {2, 2, 0, -1, 0, -1}));
  EXPECT_EQ(a.sheetCount(), 3);
  EXPECT_EQ(b.GetEntry(2).rect(0).firstRow, 3);
  follower.Handle(Op(kOpInsertSheet, {1, 1, 0, -1, 0, -1}));
  EXPECT_FALSE(a.GetEntry(1));
  EXPECT_EQ(a.GetEntry(2).rect(0).firstRow, 1);
  follower.Handle(Op(kOpMoveSheets, {0, 0, 0, -1, 0, -1}, 3));  // sheet 0 to the end
  EXPECT_EQ(a.GetEntry(3).rect(0).firstRow, 0);
  EXPECT_EQ(a.GetEntry(1).rect(0).firstRow, 1);
}

TEST(SplittingAreaAdjuster, BlockMoveLeavesTheOutsideParts) {
  SplittingAreaAdjuster adjuster;
  adjuster.Prepare(Op(kOpMoveBlock, On(0, 2, 3, 2, 3)));
  AreaBounds out{};
  EXPECT_EQ(adjuster.Adjust(On(0, 2, 3, 2, 3), &out), kAdjustRemoved);
  EXPECT_EQ(adjuster.Adjust(On(0, 0, 3, 2, 3), &out), kAdjustChanged);
  EXPECT_EQ(out.firstRow, 0);
  EXPECT_EQ(out.lastRow, 1);
  EXPECT_FALSE(adjuster.NextPiece(&out));
  EXPECT_EQ(adjuster.Adjust(On(0, 5, 6, 2, 3), &out), 0u);
}

}  // namespace
}  // namespace nyxcore
