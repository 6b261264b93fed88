#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/tests/sheet_ops_layer.h"
#include "sheet/core/rect_sets.h"
#include "sheet/core/sheet_op_desc.h"

namespace nyxcore {
namespace {

AreaBounds On(INT sheet, INT r0, INT r1, INT c0, INT c1) { return {sheet, sheet, r0, r1, c0, c1}; }

HRESULT CodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const nyx_exception& e) {
    return e.code;
  }
  return S_OK;
}

std::vector<CellRect> Rects(const RectSetTable& table, INT sheet) {
  const SheetRects entry = table.GetEntry(sheet);
  std::vector<CellRect> rects;
  for (INT i = 0; entry && i < entry.count(); ++i) rects.push_back(entry.rect(i));
  return rects;
}

TEST(RectSetTable, AddRefusesOverlapAndWidensBound) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Add(On(0, 2, 3, 1, 2));
  EXPECT_EQ(CodeOf([&] { table.Add(On(0, 3, 4, 2, 3)); }), kErrMergedCut);
  EXPECT_EQ(CodeOf([&] { table.Add({0, 1, 0, 0, 0, 0}); }), E_INVALIDARG);
  table.Add(On(0, 4, 5, 1, 2));
  EXPECT_EQ(table.GetEntry(0).bound(), (CellRect{1, 2, 2, 5}));
  EXPECT_EQ(Rects(table, 0).size(), 2u);
}

TEST(RectSetTable, RemoveNeedsExactBounds) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Add(On(1, 2, 3, 1, 2));
  table.Add(On(1, 6, 7, 1, 2));
  EXPECT_EQ(CodeOf([&] { table.Remove(On(1, 2, 3, 1, 3)); }), kErrNotHeld);
  table.Remove(On(1, 2, 3, 1, 2));
  EXPECT_EQ(table.GetEntry(1).bound(), (CellRect{1, 6, 2, 7}));
  table.Remove(On(1, 6, 7, 1, 2));
  EXPECT_TRUE(table.GetEntry(1).empty());
}

TEST(RectSetTable, MergeExtendsANeighbour) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Merge(On(0, 2, 3, 1, 2));
  table.Merge(On(0, 4, 5, 1, 2));
  EXPECT_EQ(Rects(table, 0), (std::vector<CellRect>{{1, 2, 2, 5}}));
  table.Merge(On(0, 2, 5, 3, 3));  // continues it to the right
  EXPECT_EQ(Rects(table, 0), (std::vector<CellRect>{{1, 2, 3, 5}}));
  table.Merge(On(0, 9, 9, 9, 9));
  EXPECT_EQ(Rects(table, 0).size(), 2u);
  EXPECT_TRUE(table.Contains(0, 9, 9));
  EXPECT_FALSE(table.Contains(0, 8, 9));
}

TEST(RectSetTable, SubtractCutsRectangles) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Merge(On(0, 2, 5, 1, 2));
  table.Subtract(On(0, 3, 3, 0, -1));
  EXPECT_EQ(Rects(table, 0), (std::vector<CellRect>{{1, 4, 2, 5}, {1, 2, 2, 2}}));
  table.Subtract(On(0, 0, -1, 0, -1));
  EXPECT_TRUE(Rects(table, 0).empty());
  EXPECT_TRUE(table.GetEntry(0).empty());
}

TEST(RectSetTable, FindAndCollect) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Add(On(2, 2, 3, 1, 2));
  table.Add(On(2, 10, 12, 1, 2));
  AreaBounds found{};
  EXPECT_TRUE(table.FindAt(2, 11, 2, &found));
  EXPECT_EQ(found.firstRow, 10);
  EXPECT_EQ(found.lastSheet, 2);
  EXPECT_FALSE(table.FindAt(2, 4, 1, &found));
  EXPECT_EQ(found.firstRow, -1);
  EXPECT_FALSE(table.FindAt(7, 0, 0, &found));
  std::vector<AreaBounds> all, partial;
  table.Collect({0, -1, 0, 10, 0, 5}, &all, false);
  table.Collect({0, -1, 0, 10, 0, 5}, &partial, true);
  EXPECT_EQ(all.size(), 2u);
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].firstRow, 10);
}

TEST(RectSetTable, EnumerationStaysInsideTheSheet) {
  LayerHold layer;
  RectSetTable table{layer};
  table.Add(On(0, 0, -1, 0, -1));
  table.Add(On(1, 0, -1, 3, 4));
  table.Add(On(2, 5, 6, 0, -1));
  table.Add(On(3, 7, 7, 8, 8));
  table.Add(On(3, 1, 2, 1, 2));
  std::vector<CellArea> seen;
  table.EnumerateAll([&](const CellArea& a) { seen.push_back(a); });
  ASSERT_EQ(seen.size(), 5u);
  const INT kinds[] = {kAreaSheets, kAreaColumns, kAreaRows, kAreaCell, kAreaRect};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, kinds[i]) << i;
    EXPECT_LE(seen[i].lastRow, 65535) << i;
    EXPECT_LE(seen[i].lastColumn, 255) << i;
  }
  EXPECT_EQ(seen[0].lastRow, 65535);
  EXPECT_EQ(seen[0].lastColumn, 255);
}

}  // namespace
}  // namespace nyxcore
