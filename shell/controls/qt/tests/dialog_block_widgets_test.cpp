#include "shell/controls/qt/dialog_block_widgets.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace shell::qt {
namespace {

using shell::qt::testing::app;
using shell::qt::testing::artifactDir;

TEST(DialogBlockWidgets, RadioTilesMoveTheFocusWithinTheirGroup) {
  app();
  QWidget panel;
  QRadioControlWidget a(&panel), b(&panel), c(&panel), other(&panel);
  for (auto* r : {&a, &b, &c}) r->control().SetGroupIndex(1);
  other.control().SetGroupIndex(2);
  other.control().SetChecked(true);
  panel.show();
  panel.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
  QTest::mouseClick(&c, Qt::LeftButton);
  EXPECT_TRUE(c.control().Checked());
  EXPECT_TRUE(c.hasFocus());
  QTest::keyClick(&c, Qt::Key_Right);
  EXPECT_TRUE(a.hasFocus());
  EXPECT_TRUE(a.control().Checked());
  EXPECT_FALSE(c.control().Checked());
  EXPECT_TRUE(other.control().Checked());
  EXPECT_EQ(RadioParentOf(panel).Focused, &a.control());
  panel.hide();
}

TEST(DialogBlockWidgets, GridDrivesItsScrollBar) {
  app();
  QWidget host;
  QScrollBar bar(Qt::Vertical, &host);
  QGridControlWidget grid(&host);
  grid.grid().SetCellSpace(4);
  grid.grid().SetCellCount(23);
  grid.resize(200, 80);
  grid.SetScrollBar(&bar);
  host.resize(220, 100);
  host.show();
  ASSERT_EQ(grid.grid().Width(), 200);
  EXPECT_TRUE(bar.isEnabled());
  EXPECT_EQ(bar.maximum(), 3);
  grid.grid().SelectCell(7);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.grid().Selected(), 12);
  EXPECT_EQ(bar.value(), 1);
  bar.setValue(3);
  EXPECT_EQ(grid.grid().TopRow(), 3);
  host.hide();
}

TEST(DialogBlockWidgets, HeaderTabsSelectOnALeftPress) {
  app();
  QHeaderTabWidget tabs;
  tabs.resize(400, 24);
  for (const char16_t* caption : {u"Outline", u"Slides"}) {
    THeaderTab tab;
    tab.Caption = caption;
    tabs.tabs().Tabs().push_back(tab);
  }
  const QImage image = tabs.grab().toImage();  // lays the tabs out
  ASSERT_EQ(tabs.tabs().LaidOut().size(), 2u);
  const auto second = tabs.tabs().LaidOut()[1];
  QTest::mouseClick(&tabs, Qt::RightButton, {}, QPoint(second.x + 5, 20));
  EXPECT_EQ(tabs.tabs().TabIndex(), -1);
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(second.x + 5, 20));
  EXPECT_EQ(tabs.tabs().TabIndex(), 1);
  EXPECT_FALSE(image.isNull());
}

TEST(DialogBlockWidgets, GroupHeaderDrawsItsEtchedLineAndFocusesItsControl) {
  app();
  QWidget form;
  QGroupHeaderWidget header(QStringLiteral("&Fill"), &form);
  QLineEdit edit(&form);
  edit.move(0, 30);
  header.SetFocusControl(&edit);
  header.resize(200, 17);
  const QImage image = header.grab().toImage();
  const int textWidth = header.fontMetrics().horizontalAdvance(QStringLiteral("Fill"));
  const int y = header.fontMetrics().height() / 2;
  EXPECT_EQ(image.pixelColor(textWidth + 6 + 5, y), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(image.pixelColor(textWidth + 6 + 5, y + 1), QColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(image.pixelColor(199, y), QColor(0x80, 0x80, 0x80));
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(edit.hasFocus());
  form.hide();
}

TEST(DialogBlockWidgets, KeeperReopensWhereTheDialogClosed) {
  app();
  {
    QWidget dialog;
    dialog.setObjectName(QStringLiteral("dlgKeeperTest"));
    dialog.setGeometry(50, 60, 300, 200);
    new QtPosSizeKeeper(dialog);
    dialog.show();
    dialog.setGeometry(70, 80, 320, 220);
    dialog.hide();
  }
  QWidget again;
  again.setObjectName(QStringLiteral("dlgKeeperTest"));
  again.setGeometry(50, 60, 300, 200);
  new QtPosSizeKeeper(again);
  EXPECT_EQ(again.geometry(), QRect(70, 80, 320, 220));
}

TEST(DialogBlockWidgets, FramedPanelLeavesItsFrameToTheChildren) {
  app();
  QFramedPanelWidget panel;
  panel.resize(100, 60);
  EXPECT_EQ(panel.contentsMargins().left(), 2);
  panel.panel().SetBorderStyle(fbsSingle);
  EXPECT_EQ(panel.contentsMargins().left(), 1);
  const QImage image = panel.grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(image.pixelColor(99, 59), QColor(0xFF, 0xFF, 0xFF));
}

}  // namespace
}  // namespace shell::qt
