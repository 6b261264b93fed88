#include "shell/controls/combo_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

namespace shell {
namespace {

class FakeTimers final : public ComboTimerHost {
 public:
  bool startTimer(unsigned id, unsigned ms) override {
    running = available;
    lastId = id;
    intervals.push_back(ms);
    return available;
  }
  void killTimer(unsigned) override { running = false; }
  bool available = true, running = false;
  unsigned lastId = 0;
  std::vector<unsigned> intervals;
};

struct Counts {
  int forward = 0, backward = 0, drop = 0, click = 0;
};

void wire(TComboEdit& edit, Counts& counts) {
  edit.OnGoForward = [&] { ++counts.forward; };
  edit.OnGoBackward = [&] { ++counts.backward; };
  edit.OnDropDown = [&] { ++counts.drop; };
  edit.OnButtonClick = [&] { ++counts.click; };
}

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(ComboCtrl, ButtonWidthRules) {
  struct Case {
    TComboMode mode;
    int width;
    int expected;  // width of the button area
  } cases[] = {{cmSpinVert, -1, 20}, {cmButton, -1, 20}, {cmCombo, -1, 18}, {cmThumbUp, -1, 18}, {cmCombo, 25, 25}};
  for (const Case& c : cases) {
    TComboEdit edit;
    edit.SetComboMode(c.mode);
    edit.Layout({0, 0, 100, 24});
    edit.SetButtonWidth(c.width);
    EXPECT_EQ(98 - edit.GetPartRect(0).right, c.expected) << c.mode;
    int before = edit.ButtonWidth();
    edit.SetButtonWidth(-2);
    EXPECT_EQ(edit.ButtonWidth(), before);
  }
}

TEST(ComboCtrl, NoneModeHasNoButtonsButArrowsStillStep) {
  TComboEdit edit;
  Counts counts;
  wire(edit, counts);
  edit.SetComboMode(cmNone);
  edit.Layout({0, 0, 100, 24});
  EXPECT_EQ(edit.GetPartRect(0).right, 98);
  EXPECT_EQ(edit.GetPartRect(1).right, 0);
  EXPECT_EQ(edit.GetPartRect(2).right, 0);
  edit.KeyDown(ComboKey::Up, false);
  edit.KeyDown(ComboKey::Down, false);
  EXPECT_EQ(counts.forward, 1);
  EXPECT_EQ(counts.backward, 1);
  EXPECT_EQ(edit.ButtonStates(), 0);
}

TEST(ComboCtrl, CanForwardFalseDisablesTheFirstButton) {
  FakeTimers timers;
  TComboEdit edit(&timers);
  Counts counts;
  wire(edit, counts);
  edit.Layout({0, 0, 100, 24});
  edit.SetCanForward(false);
  EXPECT_EQ(edit.ButtonStates() & 0xF, 3);
  POINT up = centre(edit.GetPartRect(1));
  edit.MouseMove(up.x, up.y);
  edit.MouseDown(up.x, up.y);
  edit.Timer(TCustomComboQ::kRepeatTimer);
  edit.MouseUp(up.x, up.y);
  edit.KeyDown(ComboKey::Up, false);
  EXPECT_EQ(counts.forward, 0);
  POINT down = centre(edit.GetPartRect(2));
  edit.MouseMove(down.x, down.y);
  edit.MouseDown(down.x, down.y);
  EXPECT_EQ(counts.backward, 1);
  EXPECT_EQ(edit.ButtonStates() >> 4, 2);
}

TEST(ComboCtrl, HeldSpinButtonRepeatsOnlyWhileHot) {
  FakeTimers timers;
  TComboEdit edit(&timers);
  Counts counts;
  wire(edit, counts);
  edit.KeyboardDelaySetting = 1;
  edit.KeyboardSpeedSetting = 31;
  edit.Layout({0, 0, 100, 24});
  POINT up = centre(edit.GetPartRect(1));
  edit.MouseMove(up.x, up.y);
  edit.MouseDown(up.x, up.y);
  EXPECT_EQ(counts.forward, 1);
  EXPECT_TRUE(timers.running);
  edit.Timer(TCustomComboQ::kRepeatTimer);
  EXPECT_EQ(counts.forward, 2);
  EXPECT_EQ(timers.intervals, (std::vector<unsigned>{500, 59}));
  edit.MouseMove(10, 10);  // outside: no repeat, timer kept
  edit.Timer(TCustomComboQ::kRepeatTimer);
  EXPECT_EQ(counts.forward, 2);
  EXPECT_TRUE(timers.running);
  edit.MouseMove(up.x, up.y);  // back: repeats again
  edit.Timer(TCustomComboQ::kRepeatTimer);
  EXPECT_EQ(counts.forward, 3);
  edit.MouseUp(up.x, up.y);
  EXPECT_FALSE(timers.running);
  EXPECT_EQ(edit.ButtonStates() & 0xF, 1);
}

TEST(ComboCtrl, NoTimerRaisesAndKeepsMouseDown) {
  FakeTimers timers;
  timers.available = false;
  TComboEdit edit(&timers);
  edit.Layout({0, 0, 100, 24});
  POINT up = centre(edit.GetPartRect(1));
  EXPECT_THROW(edit.MouseDown(up.x, up.y), EOutOfResources);
  EXPECT_TRUE(edit.PartFlags(1) & TCustomComboQ::pfMouseDown);
}

TEST(ComboCtrl, ButtonModeClicksOnlyOnReleaseOverTheButton) {
  TComboEdit edit;
  Counts counts;
  wire(edit, counts);
  edit.SetComboMode(cmButton);
  edit.Layout({0, 0, 100, 24});
  POINT b = centre(edit.GetPartRect(1));
  edit.MouseMove(b.x, b.y);
  edit.MouseDown(b.x, b.y);
  EXPECT_EQ(edit.ButtonStates() & 0xF, 2);
  edit.MouseUp(5, 5);
  EXPECT_EQ(counts.click, 0);
  edit.MouseDown(b.x, b.y);
  edit.MouseUp(b.x, b.y);
  EXPECT_EQ(counts.click, 1);
}

TEST(ComboCtrl, AltDownOpensThePopupAndDownAloneStepsBack) {
  TComboPopup popup;
  popup.Layout({0, 0, 120, 24});
  std::vector<POINT> shown;
  int backward = 0;
  popup.Popup = [&](POINT p) {
    shown.push_back(p);
    // Re-entry while the popup runs is ignored.
    popup.DropDown();
  };
  popup.OnGoBackward = [&] { ++backward; };
  popup.KeyDown(ComboKey::Down, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 0);
  EXPECT_EQ(shown[0].y, 22);
  EXPECT_EQ(backward, 0);
  popup.KeyDown(ComboKey::Down, false);
  EXPECT_EQ(backward, 1);
  EXPECT_EQ(shown.size(), 1u);
  popup.PopupAlign = TComboPopup::paRight;
  popup.KeyDown(ComboKey::Up, true);
  EXPECT_EQ(shown.back().x, 120);
  EXPECT_EQ(popup.PartFlags(1) & TCustomComboQ::pfLatched, 0);
}

TEST(ComboCtrl, RepeatTiming) {
  EXPECT_EQ(KeyRepeatDelay(0), 250u);
  EXPECT_EQ(KeyRepeatDelay(-1), 400u);
  EXPECT_EQ(KeyRepeatInterval(0), 400u);
  EXPECT_EQ(KeyRepeatInterval(-1), 100u);
}

}  // namespace
}  // namespace shell
