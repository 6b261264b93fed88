#include "shell/controls/colour_panel.h"

#include <gtest/gtest.h>

#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

TColor indexColour(int i) { return 0x010101u * static_cast<TColor>(i + 1); }

TEST(ColourPanel, TenItemsWrapIntoRowsOfSixAndFour) {
  TColorPanel panel;
  panel.SetBounds(100, 50);
  panel.SetItemCount(10);
  ASSERT_EQ(panel.Rects().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const RECT r = panel.Rects()[i];
    const int row = i < 6 ? 0 : 1, col = i < 6 ? i : i - 6;
    EXPECT_EQ(r.left, col * 16) << i;
    EXPECT_EQ(r.top, row * 16) << i;
    EXPECT_EQ(r.right - r.left, 16);
    EXPECT_EQ(r.bottom - r.top, 16);
  }
  EXPECT_EQ(panel.Width(), 97);
  EXPECT_EQ(panel.Height(), 33);
  // The window's own resize lays out once more with the same result.
  panel.SetBounds(panel.Width(), panel.Height());
  EXPECT_EQ(panel.Width(), 97);
  EXPECT_EQ(panel.Rects()[6].top, 16);
}

TEST(ColourPanel, RowBottomsFollowTheTallestItem) {
  TColorPanel panel;
  panel.OnMeasureItem = [](int index, int& w, int& h) {
    w = index == 0 ? 150 : 20;
    h = index == 2 ? 30 : 16;
  };
  panel.SetBounds(60, 60);
  panel.SetBorderSize(0);
  panel.SetItemCount(4);
  // Item 0 is wider than the panel and stays alone on its row.
  EXPECT_EQ(panel.Rects()[0].left, 0);
  EXPECT_EQ(panel.Rects()[0].right, 150);
  EXPECT_EQ(panel.Rects()[1].left, 0);
  EXPECT_EQ(panel.Rects()[1].top, 16);
  // Items 1..3 share the next row, their bottoms as the tallest's.
  EXPECT_EQ(panel.Rects()[3].top, 16);
  EXPECT_EQ(panel.Rects()[1].bottom, 46);
  EXPECT_EQ(panel.Width(), 151);
  EXPECT_EQ(panel.Height(), 47);
}

TEST(ColourPanel, BorderSizeWidensAndShifts) {
  TColorPanel panel;
  panel.SetBounds(100, 50);
  panel.SetItemCount(3);
  EXPECT_EQ(panel.Width(), 49);
  panel.SetBorderSize(2);
  EXPECT_EQ(panel.Rects()[0].left, 2);
  EXPECT_EQ(panel.Rects()[0].top, 2);
  EXPECT_EQ(panel.Width(), 50 + 2 + 1);
  EXPECT_EQ(panel.Height(), 18 + 2 + 1);
}

TEST(ColourPanel, LeftOnTheLeftmostItem) {
  struct Case {
    int border;
    int expected;
  } cases[] = {{0, 0}, {3, -1}};
  for (const Case& c : cases) {
    TColorPanel panel;
    panel.SetBorderSize(c.border);
    panel.SetBounds(100, 50);
    panel.SetItemCount(10);
    panel.SetSelectedIndex(0);
    EXPECT_TRUE(panel.KeyDown(PanelKey::Left, false));
    EXPECT_EQ(panel.SelectedIndex(), c.expected) << c.border;
  }
}

TEST(ColourPanel, ArrowsMoveByProbing) {
  TColorPanel panel;
  panel.SetBounds(100, 50);
  panel.SetItemCount(10);
  std::vector<int> selected;
  panel.OnSelectItem = [&](int index) { selected.push_back(index); };
  panel.SetSelectedIndex(1);
  panel.KeyDown(PanelKey::Right, false);
  panel.KeyDown(PanelKey::Down, false);
  panel.KeyDown(PanelKey::Up, false);
  EXPECT_FALSE(panel.KeyDown(PanelKey::Right, true));  // Alt: not taken
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 8, 2}));
}

TEST(ColourPanel, ClickBetweenItemsReportsMinusOne) {
  TColorPanel panel;
  panel.OnMeasureItem = [](int, int& w, int&) { w = 20; };
  panel.SetBorderSize(5);
  panel.SetBounds(200, 50);
  panel.SetItemCount(3);
  panel.SetSelectedIndex(1);
  std::vector<int> clicks;
  bool focusTaken = false;
  panel.OnItemClick = [&](int index) { clicks.push_back(index); };
  panel.OnTakeFocus = [&] { focusTaken = true; };
  panel.MouseClick(2, 2);  // in the border, on no item
  panel.MouseClick(30, 10);
  EXPECT_EQ(clicks, (std::vector<int>{-1, 1}));
  EXPECT_TRUE(focusTaken);
}

TEST(ColourPanel, ColoursComeFromTheHandlerOrAreWhite) {
  TColorPanel plain;
  plain.SetItemCount(4);
  for (TColor c : plain.Colors()) EXPECT_EQ(c, clWhite);

  TColorPanel asked;
  asked.OnQueryColor = [](int i, TColor& c) { c = indexColour(i); };
  asked.OnQueryColorName = [](int i, std::u16string& n) { n = i == 2 ? u"two" : u""; };
  asked.SetItemCount(4);
  EXPECT_EQ(asked.Colors()[3], indexColour(3));
  asked.SetSelectedColor(indexColour(2));
  EXPECT_EQ(asked.SelectedIndex(), 2);
  asked.SetSelectedColor(0x00ABCDEF);
  EXPECT_EQ(asked.SelectedIndex(), -1);

  RecordingCanvas canvas;
  asked.SetSelectedIndex(2);
  asked.Paint(canvas);
  // Background, then each item's fill inside its two-level frame, its
  // name, and the selection's two highlight frames and the window frame.
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].kind, "fill");
  EXPECT_EQ(canvas.calls[0].color, clBtnFace);
  int fills = 0;
  for (const auto& call : canvas.calls) {
    if (call.kind == "fill" && call.color == indexColour(1)) {
      ++fills;
      EXPECT_EQ(call.rect.left, asked.Rects()[1].left + 3);
      EXPECT_EQ(call.rect.right, asked.Rects()[1].right - 2);
    }
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(canvas.count("text"), 1);
  const auto& last = canvas.calls.back();
  EXPECT_EQ(last.kind, "frame");
  EXPECT_EQ(last.color, clWindow);
}

}  // namespace
}  // namespace shell
