#include "shell/controls/virtual_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

class RecordingCanvas final : public GridCanvas {
 public:
  void fillRect(const RECT& r, TColor color) override { log.push_back(describe("fill", r, color)); }
  void frameRect(const RECT& r, TColor color, int width) override { log.push_back(describe("frame", r, color + width)); }
  void drawCaption(const RECT& r, const std::u16string&) override { log.push_back(describe("caption", r, 0)); }
  static std::string describe(const char* what, const RECT& r, TColor c) {
    return std::string(what) + " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + " " + std::to_string(c);
  }
  std::vector<std::string> log;
};

TEST(VirtualGrid, CellWidths) {
  struct Case {
    int width, border;
    bool simple;
    int cell, perLine;
  } cases[] = {{250, 0, false, 82, 3}, {75, 0, false, 75, 1}, {60, 0, false, 70, 1},
               {254, 2, false, 82, 3}, {250, 0, true, 250, 1}, {100, 0, false, 100, 1}};
  for (const Case& c : cases) {
    TVirtualGrid grid;
    grid.Groups().push_back({u"g", false, 5});
    grid.SetBorderSize(c.border);
    grid.SetSimpleColumn(c.simple);
    grid.SetClientSize(c.width, 300);
    EXPECT_EQ(grid.CellWidth(), c.cell) << c.width;
    EXPECT_EQ(grid.PerLine(), c.perLine) << c.width;
  }
}

TEST(VirtualGrid, WithoutGroupsOnlyBackgroundAndBorder) {
  TVirtualGrid grid;
  grid.SetBorderSize(1);
  grid.SetClientSize(100, 50);
  RecordingCanvas canvas;
  grid.Paint(canvas);
  ASSERT_EQ(canvas.log.size(), 5u);
  EXPECT_EQ(canvas.log[0], RecordingCanvas::describe("fill", {0, 0, 100, 50}, clWindow));
  for (size_t i = 1; i < 5; ++i) EXPECT_NE(canvas.log[i].find(std::to_string(clWindowFrame)), std::string::npos);
  TVEInfo info;
  EXPECT_FALSE(grid.HitTest(10, 10, info));
  EXPECT_EQ(info.GroupIndex, -1);
  EXPECT_FALSE(grid.SelectItem(0, 0, false, false));
  EXPECT_FALSE(grid.ScrollToItem(0, 0));
}

TEST(VirtualGrid, EmptyAndCollapsedGroups) {
  TVirtualGrid grid;
  grid.SetCaptionHeight(20);
  grid.Groups() = {{u"a", false, 4}, {u"empty", false, 0}, {u"closed", true, 6}, {u"b", false, 2}};
  grid.SetClientSize(250, 1000);
  // a: caption + 2 lines; empty: none; closed: caption only; b: caption + 1 line.
  EXPECT_EQ(grid.TotalLines(), 6);
  std::vector<std::pair<int, int>> walked;
  TVEInfo info;
  ASSERT_TRUE(grid.FirstElement(info));
  do walked.emplace_back(info.GroupIndex, info.ItemIndex);
  while (grid.NextElement(info));
  EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{
                        {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, -1}, {3, -1}, {3, 0}, {3, 1}}));
  EXPECT_FALSE(grid.IsValidPosition(2, 0));
  EXPECT_FALSE(grid.IsValidPosition(2, -1));
  EXPECT_TRUE(grid.IsValidPosition(3, -1));
  EXPECT_FALSE(grid.SelectItem(2, 0, false, false));
  // Rows: caption 0..20, items 20..84 and 84..148, closed caption 148..168.
  ASSERT_TRUE(grid.HitTest(5, 150, info));
  EXPECT_EQ(info.GroupIndex, 2);
  EXPECT_EQ(info.Kind, 0);
  ASSERT_TRUE(grid.HitTest(50, 90, info));
  EXPECT_EQ(info.ItemIndex, 3);
  EXPECT_FALSE(grid.HitTest(100, 90, info));
}

TEST(VirtualGrid, ArrowKeysStayInTheGroup) {
  struct Case {
    int from;
    GridKey key;
    int to;
  } cases[] = {{4, GridKey::Right, 0}, {3, GridKey::Down, 0}, {0, GridKey::Left, 0},
               {1, GridKey::Up, 0},    {4, GridKey::Up, 1},   {1, GridKey::Right, 2}, {0, GridKey::Down, 3}};
  for (const Case& c : cases) {
    TVirtualGrid grid;
    grid.Groups() = {{u"a", false, 5}};
    grid.SetClientSize(250, 500);  // three a row
    ASSERT_TRUE(grid.SelectItem(0, c.from, false, false));
    int changes = 0;
    grid.OnItemChange = [&](const TVEInfo&) { ++changes; };
    grid.ArrowKey(c.key);
    EXPECT_EQ(grid.Focus().ItemIndex, c.to) << c.from;
    EXPECT_EQ(changes, c.from == c.to ? 0 : 1) << c.from;
  }
}

TEST(VirtualGrid, RefusedChangeFiresNoChange) {
  TVirtualGrid grid;
  grid.Groups() = {{u"a", false, 5}};
  grid.SetClientSize(250, 500);
  grid.SelectItem(0, 1, false, false);
  int changes = 0;
  grid.OnItemChanging = [](const TVEInfo&, bool& allow) { allow = false; };
  grid.OnItemChange = [&](const TVEInfo&) { ++changes; };
  grid.ArrowKey(GridKey::Right);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(grid.Focus().ItemIndex, 1);
}

TEST(VirtualGrid, ScrollToCaptionMakesItTheFirstLine) {
  TVirtualGrid grid;
  grid.Groups() = {{u"a", false, 9}, {u"b", false, 9}, {u"c", false, 30}};
  grid.SetClientSize(250, 200);
  ASSERT_TRUE(grid.ScrollToItem(1, -1));
  EXPECT_EQ(grid.FirstLineInView(), 4);
  TVEInfo info;
  ASSERT_TRUE(grid.FirstElement(info));
  EXPECT_EQ(info.GroupIndex, 1);
  EXPECT_EQ(info.Kind, 0);
  ASSERT_TRUE(grid.ScrollToItem(2, 29));
  EXPECT_EQ(grid.LayoutBar().Position, grid.LayoutBar().Range);
}

TEST(VirtualGrid, DragAboveScrollsEvery25ms) {
  TVirtualGrid grid;
  grid.Groups() = {{u"a", false, 60}};
  grid.SetClientSize(250, 200);
  grid.ScrollMessage(1, GridScrollCode::ThumbPosition, 80);
  grid.MouseDown(10, 30, false);
  grid.MouseMove(10, -10);
  EXPECT_TRUE(grid.AutoScrollEnabled());
  EXPECT_EQ(grid.AutoScrollInterval(), 25u);
  grid.AutoScrollTick();
  EXPECT_EQ(grid.LayoutBar().Position, 72);
  grid.MouseMove(10, 50);
  EXPECT_FALSE(grid.AutoScrollEnabled());
  grid.MouseUp(10, 50);
  EXPECT_FALSE(grid.AutoScrollEnabled());
}

TEST(VirtualGrid, LargeRangesTrackTheThumbWithoutJumps) {
  TVirtualGrid grid;
  grid.SetSimpleColumn(true);
  grid.SetCaptionHeight(0);
  grid.Groups() = {{u"a", false, 100000}};
  grid.SetClientSize(250, 200);
  ASSERT_GT(grid.LayoutBar().Range, 32767 * 8);
  for (int pos : {40000, 400000, 799000}) {
    grid.ScrollMessage(1, GridScrollCode::ThumbTrack, pos);
    EXPECT_EQ(grid.LayoutBar().Position, pos);
  }
}

TEST(VirtualGrid, PaintsSeparatorsAndFocusFrames) {
  TVirtualGrid grid;
  grid.Groups() = {{u"a", false, 2}};
  grid.SetCaptionHeight(20);
  grid.SetClientSize(250, 200);
  grid.Focused = true;
  grid.SelectItem(0, 1, false, false);
  RecordingCanvas canvas;
  grid.Paint(canvas);
  // background, caption, two separators of the line, the focused item's frame
  ASSERT_EQ(canvas.log.size(), 5u);
  EXPECT_EQ(canvas.log[1].rfind("caption", 0), 0u);
  EXPECT_EQ(canvas.log[2], RecordingCanvas::describe("fill", {82, 20, 83, 84}, clGradientInactiveCaption));
  EXPECT_EQ(canvas.log[4].rfind("frame", 0), 0u);
}

}  // namespace
}  // namespace shell
