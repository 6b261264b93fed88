// The mouse cursor over a view and the hyperlink tip.

#include <gtest/gtest.h>

#include "writer/ui/tests/view_rig.h"

namespace {

constexpr BYTE kCtrl = 4, kLeftButton = 8;

struct TipRig : ViewRig {
  TipRig() {
    range.longs[u"Start"] = 40;
    link.objects[u"Range"] = &range;
    link.texts = {{u"ScreenTip", u""}, {u"Address", u""}, {u"SubAddress", u"_x"}};
    links.items = {&link};
    fields.hyperlinks = &links;
    fields.holds = [this](LONG kind, LONG position) { return kind == 5 && position >= 10 && position < 20; };
    EXPECT_EQ(connect(), S_OK);
  }
  void move(INT x, INT y, BYTE shift = 0) {
    host.cursorX = x;
    host.cursorY = y;
    events()->MouseEvent(sender(), 259, -1, shift, x, y);
  }
  FakeAutomation range, link, links;
};

TEST(Cursor, TheHyperlinkCursorFollowsTheCtrlKeyWithoutAMove) {
  TipRig rig;
  rig.move(12, 5);
  EXPECT_EQ(rig.host.cursors, std::vector<INT>{-4});
  rig.events()->KeyEvent(rig.sender(), 513, 17, kCtrl);
  EXPECT_EQ(rig.host.cursors, (std::vector<INT>{-4, 69}));
  rig.events()->KeyEvent(rig.sender(), 514, 17, 0);
  EXPECT_EQ(rig.host.cursors, (std::vector<INT>{-4, 69, -4}));
}

TEST(Cursor, TheSameCodeSetsTheCursorOnce) {
  TipRig rig;
  rig.move(30, 5);
  rig.move(31, 6);
  rig.move(32, 7);
  EXPECT_EQ(rig.host.cursors, std::vector<INT>{-4});
}

TEST(Cursor, TextPositionsOfTheSpecialVariant) {
  struct Case {
    DWORD hit;
    DWORD flags;
    std::vector<INT> cursors;
  } cases[] = {
      {0x10001, 1, {25}},   // area 1: cursor 25
      {0x10001, 0, {-4}},
      {0x00011, 0, {-4}},
      {0x00011, 1, {}},     // area 0: the map has no cursor for it; nothing changes
  };
  for (const Case& c : cases) {
    TipRig rig;
    const DWORD hit = c.hit;
    const DWORD flags = c.flags;
    rig.view.hitAt = [hit](LONG, LONG) { return QViewHit{hit, 0, nullptr}; };
    rig.view.boxAt = [flags](LONG position, DWORD) {
      return QCharacterBox{position, 100, 10, 240, 0, 0, flags, 5000, 7000, 0, 0, 0};
    };
    rig.move(30, 5);
    EXPECT_EQ(rig.host.cursors, c.cursors) << std::hex << c.hit;
  }
}

TEST(Tip, ShowsTheTargetFourHundredMillisecondsAfterTheMouseRests) {
  TipRig rig;
  rig.view.geometry.scale = 1;
  rig.move(12, 5);
  ASSERT_EQ(rig.host.timers.size(), 1u);
  const UINT timer = rig.host.timers.begin()->first;
  EXPECT_EQ(rig.host.timers.begin()->second, 400u);
  EXPECT_EQ(rig.shell.tip.text, u"当前文档\n按住 CTRL 并单击鼠标以跟踪链接");
  EXPECT_TRUE(rig.shell.tip.shows.empty());
  rig.move(14, 5);  // within the same hyperlink: nothing changes
  EXPECT_EQ(rig.host.timerCounter, 1u);
  rig.events()->OnEvent(rig.sender(), 791, timer, 0);
  ASSERT_EQ(rig.shell.tip.shows.size(), 1u);
  // The character at 12 has its corner at (12, 100) in the client.
  EXPECT_EQ(rig.shell.tip.shows[0], (std::pair<INT, INT>{1012, 2100}));
  EXPECT_TRUE(rig.host.timers.empty());
  rig.move(30, 5);  // off the link: hidden
  EXPECT_GE(rig.shell.tip.hides, 1);
  EXPECT_EQ(rig.sink()->tipKey(), 0);
}

TEST(Tip, LeavingBeforeTheTimeStopsTheTimer) {
  TipRig rig;
  rig.move(12, 5);
  ASSERT_EQ(rig.host.timers.size(), 1u);
  rig.move(30, 5);
  EXPECT_TRUE(rig.host.timers.empty());
  EXPECT_EQ(rig.sink()->tipTimer(), kNoTimer);
  rig.events()->OnEvent(rig.sender(), 791, 1, 0);
  EXPECT_TRUE(rig.shell.tip.shows.empty());
}

TEST(Tip, DraggingOverAHyperlinkShowsNoTip) {
  TipRig rig;
  rig.move(12, 5, kLeftButton);
  EXPECT_TRUE(rig.host.timers.empty());
  EXPECT_EQ(rig.shell.tip.text, u"");
}

TEST(Tip, TheTextPrefersTheScreenTipThenTheAddress) {
  struct Case {
    std::u16string tip, address, subAddress, shown;
  } cases[] = {{u"See this", u"http://a/", u"b", u"See this"},
               {u"", u"http://a/", u"b", u"http://a/"},
               {u"", u"", u"Chapter2", u"Chapter2"},
               {u"", u"", u"_Toc12", u"当前文档"},
               {u"", u"", u"", u""}};
  for (const Case& c : cases) {
    FakeAutomation link;
    link.texts = {{u"ScreenTip", c.tip}, {u"Address", c.address}, {u"SubAddress", c.subAddress}};
    EXPECT_EQ(HyperlinkTipText(&link), c.shown + u"\n按住 CTRL 并单击鼠标以跟踪链接");
  }
}

}  // namespace
