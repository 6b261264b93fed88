#include "shell/controls/qt/drawn_widgets.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace shell::qt {
namespace {

using shell::qt::testing::app;
using shell::qt::testing::artifactDir;

QRgb rgbOf(TColor color) { return toQColor(color).rgb(); }

TEST(DrawnWidgets, HoneycombPaintsEveryCellInItsColour) {
  app();
  QHexColorPickerWidget widget;
  const QImage image = widget.grab().toImage();
  const THexColorPicker& hex = widget.control();
  for (int i = 0; i < 142; ++i) {
    const RECT r = hex.CellBounds(i);
    const QRgb pixel = image.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(pixel, rgbOf(THexColorPicker::CellColor(i))) << i;
  }
  // The mark around black (cell 143): grey outside, white inside.
  const RECT r = hex.CellBounds(143);
  EXPECT_EQ(image.pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), rgbOf(clBlack));
  bool grey = false, white = false;
  for (int y = r.top - 2; y <= r.top + 4; ++y) {
    const QRgb p = image.pixel((r.left + r.right) / 2, y);
    grey = grey || p == rgbOf(clGray);
    white = white || p == rgbOf(clWhite);
  }
  EXPECT_TRUE(grey);
  EXPECT_TRUE(white);
}

TEST(DrawnWidgets, PlaneShowsTheHueGradientAndStripTheLightness) {
  app();
  QHSPickerWidget plane;
  QLPickerWidget strip;
  plane.control().SetLPicker(&strip.control());
  plane.control().SetHSLValue(PackTriple(170, 255, 128));
  const QImage image = plane.grab().toImage();
  const QColor topLeft = image.pixelColor(0, 20);
  EXPECT_GT(topLeft.red(), 0xE0);
  EXPECT_LT(topLeft.green(), 0x30);
  EXPECT_EQ(image.pixelColor(10, 138), QColor(0x80, 0x80, 0x80));
  const QImage stripImage = strip.grab().toImage();
  EXPECT_EQ(stripImage.pixelColor(5, 4), QColor(255, 255, 255));
  const QColor middle = stripImage.pixelColor(5, 4 + 67);
  EXPECT_GT(middle.blue(), 0xE0);  // hue 170 is blue
  EXPECT_LT(middle.red(), 0x20);
  // Keys reach the behaviour.
  plane.show();
  plane.setFocus();
  QTest::keyClick(&plane, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(plane.control().Hue(), 169);
  plane.hide();
}

TEST(DrawnWidgets, PanelWidgetFollowsTheLayoutAndClicks) {
  app();
  QColorPanelWidget panel;
  panel.resize(100, 50);
  panel.control().OnQueryColor = [](int i, TColor& c) { c = i == 3 ? clRed : clWhite; };
  panel.control().SetItemCount(10);
  EXPECT_EQ(panel.width(), 97);
  EXPECT_EQ(panel.height(), 33);
  int clicked = -2;
  panel.control().OnItemClick = [&](int index) { clicked = index; };
  QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(3 * 16 + 8, 8));
  EXPECT_EQ(clicked, 3);
  const QImage image = panel.grab().toImage();
  EXPECT_EQ(image.pixel(3 * 16 + 8, 8), rgbOf(clRed));
}

}  // namespace
}  // namespace shell::qt
