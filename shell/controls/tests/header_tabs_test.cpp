#include "shell/controls/header_tabs.h"

#include <gtest/gtest.h>

#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

void setUp(THeaderTabCtrl& tabs, const TabImages& images) {
  for (const char16_t* caption : {u"Outline", u"Slides", u"Notes"}) {
    THeaderTab tab;
    tab.Caption = caption;
    tab.ImageIndex = static_cast<int32_t>(tabs.Tabs().size());
    tabs.Tabs().push_back(tab);
  }
  tabs.TextWidth = tabs.ActiveTextWidth = [](const std::u16string& text) { return 6 * static_cast<int>(text.size()); };
  tabs.ActiveTextHeight = 16;
  tabs.Images = &images;
}

TEST(HeaderTabs, NarrowAutoTabsShowTheirImages) {
  struct Case {
    int width;
    int texts, images;
  } cases[] = {{185, 0, 3}, {300, 3, 0}};
  for (const Case& c : cases) {
    int drawn = 0;
    TabImages images{16, 16, [&](ControlCanvas&, int, int, int) { ++drawn; }};
    THeaderTabCtrl tabs;
    setUp(tabs, images);
    tabs.SetBounds(c.width, 21);
    RecordingCanvas canvas;
    tabs.Paint(canvas);
    EXPECT_EQ(canvas.count("text"), c.texts) << c.width;
    EXPECT_EQ(drawn, c.images) << c.width;
    EXPECT_EQ(tabs.LaidOut().size(), 3u);
  }
}

TEST(HeaderTabs, LayoutAndGapHits) {
  TabImages images;
  THeaderTabCtrl tabs;
  setUp(tabs, images);
  RecordingCanvas canvas;
  tabs.Paint(canvas);
  EXPECT_EQ(tabs.TabWidth(), 39);  // 118 / 3 rounded
  ASSERT_EQ(tabs.LaidOut().size(), 3u);
  EXPECT_EQ(tabs.LaidOut()[1].x, 63);
  EXPECT_EQ(tabs.TabHeight(), 20);
  struct Case {
    int x, y, hit;
  } cases[] = {{56, 15, 0}, {58, 15, 1}, {56, 3, -1}, {54, 3, 0}, {30, 0, -1}, {160, 15, -1}};
  for (const Case& c : cases) EXPECT_EQ(tabs.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
  tabs.MouseDown(THeaderTabCtrl::Button::Left, 56, 15);
  EXPECT_EQ(tabs.TabIndex(), 0);
  tabs.MouseDown(THeaderTabCtrl::Button::Right, 80, 15);
  EXPECT_EQ(tabs.TabIndex(), 0);
}

TEST(HeaderTabs, TabIndexChangesAndOnChangeSeesTheOldMark) {
  TabImages images;
  THeaderTabCtrl tabs;
  setUp(tabs, images);
  tabs.SetTabIndex(0);
  bool oldStillMarked = false;
  int changes = 0;
  tabs.OnChange = [&](THeaderTab& tab) {
    ++changes;
    oldStillMarked = tabs.Tabs()[0].Selected && tab.Selected;
  };
  tabs.SetTabIndex(2);
  EXPECT_TRUE(oldStillMarked);
  EXPECT_FALSE(tabs.Tabs()[0].Selected);
  EXPECT_TRUE(tabs.Tabs()[2].Selected);
  tabs.SetTabIndex(3);  // the count: nothing
  tabs.SetTabIndex(-1);
  tabs.SetTabIndex(2);  // the same: nothing
  EXPECT_EQ(tabs.TabIndex(), 2);
  EXPECT_EQ(changes, 1);
}

TEST(HeaderTabs, BaseLineOpensUnderTheSelectedTabAndCloseButton) {
  TabImages images;
  THeaderTabCtrl tabs;
  setUp(tabs, images);
  tabs.SetBounds(400, 21);
  tabs.SetTabIndex(1);
  int closes = 0;
  tabs.DrawCloseButton = [&](ControlCanvas&, const RECT& r, bool, bool) {
    ++closes;
    EXPECT_EQ(r.left, 380);
  };
  RecordingCanvas canvas;
  tabs.Paint(canvas);
  EXPECT_EQ(closes, 1);
  std::vector<testing::DrawCall> base;
  for (const auto& call : canvas.calls)
    if (call.kind == "line" && call.color == clBtnShadow) base.push_back(call);
  ASSERT_EQ(base.size(), 2u);
  const auto laid = tabs.LaidOut()[1];
  EXPECT_EQ(base[0].rect.right, laid.x - 12 + 3);
  EXPECT_EQ(base[1].rect.left, laid.x + laid.width + 12 - 2);
  // The close button: pushed, un-pushed when the handler handles it.
  tabs.OnCloseBtnClick = [](bool& handled) { handled = true; };
  tabs.MouseDown(THeaderTabCtrl::Button::Left, 390, 15);
  EXPECT_FALSE(tabs.ClosePushed());
  tabs.OnCloseBtnClick = nullptr;
  tabs.MouseDown(THeaderTabCtrl::Button::Left, 390, 15);
  EXPECT_TRUE(tabs.ClosePushed());
  tabs.MouseUp(THeaderTabCtrl::Button::Left, 390, 15);
  EXPECT_FALSE(tabs.ClosePushed());
  tabs.MouseMove(390, 15);
  EXPECT_TRUE(tabs.CloseHot());
  tabs.MouseLeave();
  EXPECT_FALSE(tabs.CloseHot());
}

}  // namespace
}  // namespace shell
