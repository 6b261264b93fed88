#include <gtest/gtest.h>

#include <iterator>
#include <tuple>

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

TEST(SplittingAreaAdjuster, BandMovesSplitAndWiden) {
  struct Case {
    SheetOpDesc op;
    AreaBounds in;
    DWORD flags;
    AreaBounds out;
    std::vector<AreaBounds> pieces;
  };
  const SheetOpDesc down = SheetOpDesc{kOpMoveRows, {0, 0, 2, 3, 0, -1}, -1, 6, -1, 0};
  const Case cases[] = {
      {down, On(0, 0, 2, 1, 4), 1, On(0, 0, 1, 1, 4), {{-1, -1, 5, 5, 1, 4}}},
      {down, On(0, 4, 6, 1, 4), 1, On(0, 2, 4, 1, 4), {}},
      {down, On(0, 1, 9, 1, 4), 0, On(0, 1, 9, 1, 4), {}},
      {down, On(0, 3, 8, 1, 4), 1, On(0, 6, 8, 1, 4), {{-1, -1, 2, 4, 1, 4}}},
      // Cells of columns 1..2 move down within their columns: the part of a
      // wider rectangle outside those columns stays.
      {SheetOpDesc{kOpMoveCellsVertical, {0, 0, 2, 3, 1, 2}, -1, 6, 1, 0}, On(0, 2, 3, 0, 2), 1, On(0, 5, 6, 1, 2),
       {{-1, -1, 2, 3, 0, 0}}},
      {SheetOpDesc{kOpMoveRange, {0, 0, 0, 1, 0, 0}, -1, 5, 0, 0}, On(0, 5, 6, 0, 0), 4, On(0, -1, -1, -1, -1), {}},
      {SheetOpDesc{kOpMoveRange, {0, 0, 0, 1, 0, 0}, -1, 5, 0, 0}, On(0, 0, 1, 0, 1), 3, On(0, 5, 6, 0, 0),
       {{-1, -1, 0, 1, 1, 1}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SplittingAreaAdjuster adjuster;
    adjuster.Prepare(c.op);
    AreaBounds out{};
    EXPECT_EQ(adjuster.Adjust(c.in, &out), c.flags) << i;
    if (c.flags != 0 && c.flags != kAdjustRemoved) {
      EXPECT_EQ(std::tie(out.firstRow, out.lastRow, out.firstColumn, out.lastColumn),
                std::tie(c.out.firstRow, c.out.lastRow, c.out.firstColumn, c.out.lastColumn))
          << i;
    }
    std::vector<AreaBounds> pieces;
    AreaBounds piece{};
    while (adjuster.NextPiece(&piece)) pieces.push_back(piece);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << i;
    for (size_t k = 0; k < pieces.size(); ++k)
      EXPECT_EQ(std::tie(pieces[k].firstRow, pieces[k].lastRow, pieces[k].firstColumn, pieces[k].lastColumn),
                std::tie(c.pieces[k].firstRow, c.pieces[k].lastRow, c.pieces[k].firstColumn, c.pieces[k].lastColumn))
          << i;
  }
  // The widening variant moves a bounding rectangle's bounds without
  // splitting: rows 0..2 reach row 5, where their last row went.
  SplittingAreaAdjuster widening;
  SheetOpDesc wide = down;
  wide.code |= kWideningBit;
  widening.Prepare(wide);
  AreaBounds out{};
  EXPECT_EQ(widening.Adjust(On(0, 0, 2, 1, 4), &out), kAdjustChanged);
  EXPECT_EQ(out.firstRow, 0);
  EXPECT_EQ(out.lastRow, 5);
  EXPECT_FALSE(widening.NextPiece(&out));
}

}  // namespace
}  // namespace nyxcore
