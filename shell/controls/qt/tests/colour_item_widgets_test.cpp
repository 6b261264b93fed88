#include "shell/controls/qt/colour_item_widgets.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <cstdlib>

#include "shell/actions/combo_action.h"
#include "shell/app/run_loop.h"

namespace shell::qt {
namespace {

using shell::qt::testing::app;
using shell::qt::testing::artifactDir;

class ColourItemWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    qmx::ActionsUnitStart(&m_idle, nullptr);
  }
  void TearDown() override { qmx::ActionsUnitEnd(); }
  IdleHandlerList m_idle;
};

QToolPaletteWidget* paletteWidgetOf(QMenu& menu, TTBXCustomToolPalette& palette) {
  for (QAction* action : menu.actions()) {
    auto* widgetAction = qobject_cast<QWidgetAction*>(action);
    if (!widgetAction) continue;
    auto* widget = static_cast<QToolPaletteWidget*>(widgetAction->defaultWidget());
    if (&widget->palette() == &palette) return widget;
  }
  return nullptr;
}

TEST_F(ColourItemWidgets, MenuShowsTheEntriesAndAPaletteClickSetsTheAction) {
  qmx::QPopupAction action;
  TTBXPopupColor item;
  item.SetAction(&action);
  item.Loaded();
  int executed = 0;
  action.OnExecute = [&](qmx::QCustomAction&) { ++executed; };
  QPopupColorMenu popup(item);
  // "No Fill", separator A, the main palette, separator D, "More Color...".
  ASSERT_EQ(popup.actions().size(), 5);
  EXPECT_EQ(popup.actions()[0]->text(), "No Fill");
  EXPECT_EQ(popup.actions()[4]->text(), "More Color...");
  popup.popup(QPoint(10, 10));
  QTest::qWait(20);
  QToolPaletteWidget* palette = paletteWidgetOf(popup, item.MainPalette());
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->sizeHint(), QSize(8 * 18, 5 * 18));
  const RECT cell = item.MainPalette().CellRect(2, 3);  // yellow
  QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(cell.left + 4, cell.top + 4));
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(action.PopupValue(), ExplicitColorValue(0x00FFFF));
  EXPECT_FALSE(popup.isVisible());
  popup.actions()[0]->trigger();
  EXPECT_EQ(action.PopupValue(), kNoColorValue);
  popup.rebuild();
  EXPECT_TRUE(popup.actions()[0]->isChecked());
}

TEST_F(ColourItemWidgets, BorderPickerWidgetDrawsItsBorders) {
  QBorderPickerWidget widget;
  widget.resize(150, 98);
  widget.picker().SetStatus(dsComplex);
  widget.picker().Borders()[EdgeTop].SetLineStyle(lsContinuous);
  widget.picker().Borders()[EdgeTop].SetColor(clRed);
  widget.picker().Borders()[InsideVertical].SetLineStyle(lsDash);
  const QImage image = widget.grab().toImage();
  EXPECT_EQ(image.pixelColor(40, 10), QColor(255, 0, 0));
  // The dashes: 3 drawn, 1 skipped from the top midpoint.
  EXPECT_EQ(image.pixelColor(75, 9), QColor(0x94, 0x94, 0x94));  // the tick drawn over it
  EXPECT_EQ(image.pixelColor(75, 10), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(139, 10), QColor(255, 0, 0));  // the edge ends before the corner
  EXPECT_EQ(image.pixelColor(140, 10), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(75, 11), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(75, 12), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(75, 13), QColor(0, 0, 0));
  int clicked = -2;
  widget.picker().OnClick = [&] { clicked = widget.picker().HitBorder; };
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(76, 30));
  EXPECT_EQ(clicked, InsideVertical);
}

TEST_F(ColourItemWidgets, BitBtnExDrawsPressedWhileDown) {
  TBitBtnEx button("B");
  button.resize(40, 30);
  const QImage up = button.grab().toImage();
  button.SetDown(true);
  EXPECT_TRUE(button.Down());
  const QImage down = button.grab().toImage();
  EXPECT_NE(up, down);
  button.SetDown(false);
  EXPECT_EQ(button.grab().toImage(), up);
}

TEST_F(ColourItemWidgets, ScreenshotOfAToolbarColourPopup) {
  qmx::QPopupAction action;
  action.SetPopupValue(ExplicitColorValue(0x0000FF));
  TTBXPopupColorSubmenuItem buttonItem;
  buttonItem.SetAction(&action);
  TTBXPopupColor item;
  item.SetPopupItems(piNone | piAutomatic | piColorPalette | piMoreColor);
  item.SetSeparatorItems(siNone | siAutomatic | siColorPalette);
  item.SetAction(&action);
  item.Loaded();
  QMainWindow window;
  auto* bar = window.addToolBar("Formatting");
  auto* button = new QPopupColorButton(buttonItem);
  QPixmap icon(16, 16);
  icon.fill(Qt::transparent);
  button->setIcon(QIcon(icon));
  auto* menu = new QPopupColorMenu(item, button);
  button->setMenu(menu);
  bar->addWidget(button);
  window.resize(320, 60);
  window.show();
  QTest::qWait(50);
  const QImage toolbar = window.grab().toImage();
  // The bar under the image shows red.
  const QPoint buttonAt = button->mapTo(&window, QPoint(0, 0));
  bool red = false;
  for (int y = 0; y < button->height(); ++y)
    for (int x = 0; x < button->width(); ++x)
      red = red || toolbar.pixelColor(buttonAt.x() + x, buttonAt.y() + y) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  menu->popup(window.mapToGlobal(QPoint(10, 50)));
  QTest::qWait(50);
  const QString platform = QApplication::platformName();
  EXPECT_TRUE(toolbar.save(artifactDir() + "/colour_toolbar_" + platform + ".png"));
  EXPECT_TRUE(menu->grab().save(artifactDir() + "/colour_popup_" + platform + ".png"));
  EXPECT_TRUE(item.MainPalette().SelectedCell() == (TCell{0, 2}));
  menu->close();
}

}  // namespace
}  // namespace shell::qt
