#include "shell/controls/scroll_bar.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// A scroll bar window that keeps what it was told, and enables itself when
// its range changes as the platform's bar does.
class RecordingBar final : public ScrollBarWindow {
 public:
  void setRange(int newMin, int newMax, bool) override {
    min = newMin;
    max = newMax;
    enabled = true;
  }
  void setPage(int newPage) override { page = newPage; }
  void setPosition(int newPosition) override { position = newPosition; }
  void setEnabled(bool value) override { enabled = value; }
  void setVisible(bool value) override { visible = value; }
  int trackPosition() const override { return track; }
  int min = -1, max = -1, page = -1, position = -1, track = 0;
  bool enabled = false, visible = true;
};

TEST(ScrollBar, PositionKeepsToTheHighestPosition) {
  struct Case {
    int max, page, position, stored;
  } cases[] = {{100, 10, 95, 91}, {100, 0, 95, 95}, {100, 10, -5, 0}, {100, 1, 200, 100}, {100, 101, 50, 0}};
  for (const Case& c : cases) {
    RecordingBar window;
    TScrollBarQ bar(&window);
    bar.SetMax(c.max);
    bar.SetPageSize(c.page);
    bar.SetPosition(c.position);
    EXPECT_EQ(bar.Position(), c.stored) << c.max << "/" << c.page << "/" << c.position;
    EXPECT_EQ(window.position, c.stored);
  }
}

TEST(ScrollBar, OversizedPageFillsTheRangeAndDisablesOrHides) {
  RecordingBar window;
  TScrollBarQ bar(&window);
  EXPECT_TRUE(window.enabled);
  bar.SetAutoVisible(true);
  EXPECT_TRUE(bar.visible());
  bar.SetPageSize(200);
  EXPECT_EQ(bar.PageSize(), 101);
  EXPECT_EQ(window.page, 101);
  EXPECT_FALSE(window.enabled);
  EXPECT_FALSE(window.visible);
  bar.SetPageSize(-1);
  EXPECT_EQ(bar.PageSize(), 101);
  bar.SetPageSize(50);
  EXPECT_TRUE(window.enabled);
  EXPECT_TRUE(window.visible);
}

TEST(ScrollBar, DisabledBarStaysDisabledWhenItsRangeChanges) {
  RecordingBar window;
  TScrollBarQ bar(&window);
  bar.SetEnabled(false);
  EXPECT_FALSE(window.enabled);
  bar.SetMax(500);
  EXPECT_EQ(window.max, 500);
  EXPECT_FALSE(window.enabled);
  bar.SetPosition(20);
  EXPECT_FALSE(window.enabled);
  bar.SetEnabled(true);
  EXPECT_TRUE(window.enabled);
}

TEST(ScrollBar, ThumbPositionsKeepAllTheirBits) {
  RecordingBar window;
  TScrollBarQ bar(&window);
  bar.SetMax(100000);
  int changes = 0;
  bar.OnChange = [&] { ++changes; };
  for (int track : {65535, 65536, 70000, 99999}) {
    window.track = track;
    bar.Scroll(TScrollCode::scTrack);
    EXPECT_EQ(bar.Position(), track);
  }
  EXPECT_EQ(changes, 4);
  window.track = 12345;
  bar.Scroll(TScrollCode::scPosition);
  EXPECT_EQ(bar.Position(), 12345);
}

TEST(ScrollBar, ScrollCodesMoveByTheirStepAndMirrorRightToLeft) {
  struct Case {
    bool rightToLeft;
    TScrollBarKind kind;
    TScrollCode code;
    int expected;
  } cases[] = {
      {false, TScrollBarKind::sbHorizontal, TScrollCode::scLineDown, 51},
      {true, TScrollBarKind::sbHorizontal, TScrollCode::scLineDown, 49},
      {true, TScrollBarKind::sbHorizontal, TScrollCode::scLineUp, 51},
      {true, TScrollBarKind::sbVertical, TScrollCode::scLineDown, 51},
      {false, TScrollBarKind::sbHorizontal, TScrollCode::scPageUp, 40},
      {true, TScrollBarKind::sbHorizontal, TScrollCode::scPageDown, 40},
      {false, TScrollBarKind::sbHorizontal, TScrollCode::scTop, 0},
      {false, TScrollBarKind::sbHorizontal, TScrollCode::scBottom, 91},
      {false, TScrollBarKind::sbHorizontal, TScrollCode::scEndScroll, 50},
  };
  for (const Case& c : cases) {
    RecordingBar window;
    TScrollBarQ bar(&window);
    bar.SetKind(c.kind);
    bar.SetRightToLeft(c.rightToLeft);
    bar.SetPageSize(10);
    bar.SetPosition(50);
    bar.Scroll(c.code);
    EXPECT_EQ(bar.Position(), c.expected) << static_cast<int>(c.code) << " rtl " << c.rightToLeft;
    const bool mirrored = c.rightToLeft && c.kind == TScrollBarKind::sbHorizontal;
    EXPECT_EQ(window.position, mirrored ? 100 - c.expected : c.expected);
  }
}

TEST(ScrollBar, ScrollHandlerMayChangeThePosition) {
  TScrollBarQ bar;
  bar.OnScroll = [](TScrollCode code, int& position) {
    if (code == TScrollCode::scLineDown) position = 70;
  };
  bar.Scroll(TScrollCode::scLineDown);
  EXPECT_EQ(bar.Position(), 70);
}

TEST(ScrollBar, MaxBelowMinRaises) {
  TScrollBarQ bar;
  try {
    bar.SetMax(-1);
    FAIL() << "no error";
  } catch (const EInvalidOperation& error) {
    EXPECT_STREQ(error.what(), "Scrollbar property out of range");
  }
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_THROW(bar.SetMin(101), EInvalidOperation);
}

TEST(ScrollBar, IncrementsStayWithinTheirRange) {
  TScrollBarQ bar;
  struct Case {
    int value, stored;
  } cases[] = {{0, 1}, {-4, 1}, {5, 5}, {40000, 32767}};
  for (const Case& c : cases) {
    bar.SetSmallChange(c.value);
    EXPECT_EQ(bar.SmallChange(), c.stored);
    bar.SetLargeChange(c.value);
    EXPECT_EQ(bar.LargeChange(), c.stored);
  }
}

}  // namespace
}  // namespace shell
