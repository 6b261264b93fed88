#include "shell/app/genius_message.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"
#include "shell/app/tests/shell_fakes.h"

namespace shell {
namespace {

using testing_fakes::RecordingSink;

class GeniusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notifier.tickCount = [this] { return now; };
    application.setTitle(u"Zyd");
  }
  void TearDown() override {
    notifier.closeAll();
    platform::setMonitors({});
  }
  void setWorkAreaBottom(int bottom) { platform::setMonitors({{{0, 0, 1280, 800}, {0, 0, 1280, bottom}}}); }
  Application application;
  GeniusNotifier notifier;
  DWORD now = 1000;
};

TEST_F(GeniusTest, SixSlotsAndTheWorkAreaBoundTheStack) {
  struct Case {
    int bottom;
    int accepted;  // of seven in a row
  };
  for (const Case c : {Case{1000, 6}, Case{500, 4}, Case{244, 2}}) {
    setWorkAreaBottom(c.bottom);
    std::vector<int> slots;
    for (int i = 0; i < 7; ++i) slots.push_back(notifier.Show(u"t", u"c", 0, nullptr, 0));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(slots[i], i < c.accepted ? i + 1 : 0) << c.bottom << " " << i;
    EXPECT_EQ(notifier.liveCount(), c.accepted);
    notifier.closeAll();
  }
}

TEST_F(GeniusTest, FlagsChooseIconAndParts) {
  struct Case {
    UINT flags;
    const char* icon;
    bool close, option, clickable;
  };
  const Case cases[] = {
      {0x40, "IconError", true, true, true},       {0x10, "IconInfo", true, true, true},
      {0x20, "IconQuestion", true, true, true},    {0x30, "IconExclaim", true, true, true},
      {0x00, "IconInfo", true, true, true},        {0x50, "IconInfo", true, true, true},
      {0x100, "IconInfo", false, true, true},      {0x200 | 0x400, "IconInfo", true, false, false},
  };
  for (const Case& c : cases) {
    const int slot = notifier.Show(u"t", u"", c.flags, nullptr, 0);
    ASSERT_EQ(slot, 1);
    GeniusNotifier::View view;
    ASSERT_TRUE(notifier.view(slot, &view));
    EXPECT_EQ(view.icon, c.icon) << c.flags;
    EXPECT_EQ(view.closeVisible, c.close) << c.flags;
    EXPECT_EQ(view.optionVisible, c.option) << c.flags;
    EXPECT_EQ(view.textClickable, c.clickable) << c.flags;
    EXPECT_EQ(view.caption, u"Zyd");  // an empty caption shows the title
    notifier.closeAll();
  }
}

TEST_F(GeniusTest, SlidesUpStaysFiveSecondsAndSlidesAway) {
  setWorkAreaBottom(760);
  ASSERT_EQ(notifier.Show(u"t", u"c", 0, nullptr, 0), 1);
  ASSERT_EQ(notifier.Show(u"t", u"c", 0, nullptr, 0), 2);
  EXPECT_TRUE(notifier.timerRunning());
  GeniusNotifier::View view;
  notifier.view(2, &view);
  EXPECT_EQ(view.baseLine, 760 - 122);
  EXPECT_EQ(view.height, 0);
  now += 600;  // grows by 600 / 60 = 10
  notifier.step(now);
  notifier.view(2, &view);
  EXPECT_EQ(view.height, 10);
  EXPECT_EQ(view.top, 760 - 122 - 10);
  now += 7320;
  notifier.step(now);
  notifier.view(2, &view);
  EXPECT_EQ(view.height, 122);
  EXPECT_EQ(view.top, 760 - 244);
  EXPECT_TRUE(view.fullyShown);
  now += 4999;
  notifier.step(now);
  notifier.view(2, &view);
  EXPECT_EQ(view.height, 122);
  now += 1 + 60 * 122;
  notifier.step(now);
  EXPECT_FALSE(notifier.view(2, &view));
  EXPECT_FALSE(notifier.view(1, &view));
  EXPECT_EQ(notifier.liveCount(), 0);
}

TEST_F(GeniusTest, UpdatingASlotResetsTextAndPeriod) {
  ASSERT_EQ(notifier.Show(u"a", u"c", 0, nullptr, 0), 1);
  ASSERT_EQ(notifier.Show(u"b", u"c", 0, nullptr, 0), 2);
  ASSERT_EQ(notifier.Show(u"c", u"c", 0, nullptr, 0), 3);
  now += 60 * 122;
  notifier.step(now);
  now += 5000 + 600;  // sliding away
  notifier.step(now);
  GeniusNotifier::View view;
  ASSERT_TRUE(notifier.view(3, &view));
  EXPECT_LT(view.height, 122);
  EXPECT_EQ(notifier.Show(u"new", u"c2", 0x40, nullptr, 3), 3);
  notifier.view(3, &view);
  EXPECT_EQ(view.text, u"new");
  EXPECT_EQ(view.icon, "IconError");
  EXPECT_EQ(view.periodStart, now);
  now += 4000;
  notifier.step(now);
  ASSERT_TRUE(notifier.view(3, &view));  // its five seconds began again
  EXPECT_EQ(view.height, 112);
  ASSERT_TRUE(notifier.view(1, &view));  // the others go on sliding away
  EXPECT_EQ(view.height, 112 - 4600 / 60);
}

TEST_F(GeniusTest, ClicksSendTwoEventsAndClose) {
  struct Case {
    int part;  // 0 text, 1 close, 2 option
    UINT flags;
    std::vector<DWORD> events;
  };
  const Case cases[] = {{0, 0, {4, 2}}, {1, 0, {1, 2}}, {2, 0, {3, 2}}, {0, 0x400, {}}};
  for (const Case& c : cases) {
    RecordingSink sink;
    notifier.Show(u"x", u"c", 0, nullptr, 0);
    const int slot = notifier.Show(u"t", u"c", c.flags, &sink, 0);
    ASSERT_EQ(slot, 2);
    if (c.part == 0) notifier.clickText(slot);
    if (c.part == 1) notifier.clickClose(slot);
    if (c.part == 2) notifier.clickOption(slot);
    std::vector<DWORD> ids;
    for (const auto& event : sink.events) {
      ids.push_back(event.id);
      EXPECT_EQ(event.argument1, static_cast<ULONG_PTR>(slot));
      EXPECT_EQ(event.argument2, 0u);
      EXPECT_NE(event.sender, nullptr);
    }
    EXPECT_EQ(ids, c.events);
    GeniusNotifier::View view;
    EXPECT_EQ(notifier.view(slot, &view), c.events.empty());
    notifier.closeAll();
    EXPECT_FALSE(notifier.timerRunning());
    EXPECT_EQ(sink.refs, 1u);
  }
}

TEST_F(GeniusTest, OtherThreadsWaitForTheInterfaceThread) {
  std::atomic<int> slot{-1};
  std::thread worker([&] { slot = notifier.Show(u"t", u"c", 0, nullptr, 0); });
  MSG message;
  while (slot < 0) {
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  }
  worker.join();
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(notifier.liveCount(), 1);
}

}  // namespace
}  // namespace shell
