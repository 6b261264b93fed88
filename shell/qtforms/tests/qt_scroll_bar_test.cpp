#include "shell/qtforms/qt_scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace shell {
namespace {

TEST(QtScrollBar, RangeAndPageReachTheQtBar) {
  QtScrollBarWindow window(Qt::Horizontal);
  TScrollBarQ bar(&window);
  window.attach(&bar);
  bar.SetPageSize(10);
  EXPECT_EQ(window.widget()->maximum(), 91);
  EXPECT_EQ(window.widget()->pageStep(), 10);
  bar.SetPosition(95);
  EXPECT_EQ(bar.Position(), 91);
  EXPECT_EQ(window.widget()->value(), 91);
  bar.SetAutoVisible(true);
  bar.SetPageSize(200);
  EXPECT_FALSE(window.widget()->isEnabled());
  EXPECT_TRUE(window.widget()->isHidden());
}

TEST(QtScrollBar, ThumbDragReportsPositionsAbove65535) {
  QtScrollBarWindow window(Qt::Vertical);
  TScrollBarQ bar(&window);
  window.attach(&bar);
  bar.SetMax(100000);
  std::vector<int> scrolled;
  bar.OnScroll = [&](TScrollCode code, int& position) {
    if (code == TScrollCode::scTrack) scrolled.push_back(position);
  };
  window.widget()->setSliderDown(true);
  for (int position : {65535, 65536, 70000, 100000}) window.widget()->setSliderPosition(position);
  window.widget()->setSliderDown(false);
  EXPECT_EQ(scrolled, (std::vector<int>{65535, 65536, 70000, 100000}));
  EXPECT_EQ(bar.Position(), 100000);
  EXPECT_EQ(window.widget()->value(), 100000);
}

TEST(QtScrollBar, StepActionsGoThroughTheControl) {
  struct Case {
    QAbstractSlider::SliderAction action;
    int expected;
  } cases[] = {{QAbstractSlider::SliderSingleStepAdd, 51}, {QAbstractSlider::SliderSingleStepSub, 49},
               {QAbstractSlider::SliderPageStepAdd, 60},  {QAbstractSlider::SliderPageStepSub, 40},
               {QAbstractSlider::SliderToMinimum, 0},     {QAbstractSlider::SliderToMaximum, 91}};
  for (const Case& c : cases) {
    QtScrollBarWindow window(Qt::Horizontal);
    TScrollBarQ bar(&window);
    window.attach(&bar);
    bar.SetPageSize(10);
    bar.SetPosition(50);
    window.widget()->triggerAction(c.action);
    EXPECT_EQ(bar.Position(), c.expected) << c.action;
    EXPECT_EQ(window.widget()->value(), c.expected) << c.action;
  }
}

}  // namespace
}  // namespace shell
