#include "shell/toolbars/customize_menu.h"
#include "shell/toolbars/tests/test_form.h"

#include <gtest/gtest.h>

#include <QStatusBar>

namespace shell::toolbars {
namespace {

using namespace toolbar_testing;

std::vector<std::pair<std::string, bool>> Items(const QMenu& menu) {
  std::vector<std::pair<std::string, bool>> out;
  for (QAction* a : menu.actions()) out.emplace_back(a->text().toStdString(), a->isChecked());
  return out;
}

TEST(CustomizeMenu, ListsTheActiveGroupsToolbarsWithChecks) {
  TestForm f;
  f.store->Load();
  f.bars["tbDrawing"]->hide();
  TTBCustomizePopupMenu menu;
  menu.SetTBManager(f.manager);
  menu.Rebuild();
  const std::vector<std::pair<std::string, bool>> main = {
      {"tbStandard", true},       {"tbFormatting", true},       {"tbDrawing", false}, {"tbShadowSettings", true},
      {"tb3DSettings", true},     {"tbTablesAndBorders", true}, {"tbWordArt", true}};
  EXPECT_EQ(Items(menu), main);

  f.store->SetActiveToolbarGroupIndex(2);
  menu.Rebuild();
  const std::vector<std::pair<std::string, bool>> sorter = {{"tbStandard", true}, {"tbSlideSorter", true}};
  EXPECT_EQ(Items(menu), sorter);

  // A group without toolbars gives no menu.
  f.store->SetActiveToolbarGroupIndex(3);
  EXPECT_FALSE(menu.PopupAt(QPoint(10, 10)));
  EXPECT_TRUE(menu.actions().isEmpty());

  // Without a manager the menu is empty.
  TTBCustomizePopupMenu lonely;
  lonely.Rebuild();
  EXPECT_TRUE(lonely.actions().isEmpty());
}

TEST(CustomizeMenu, ChoosingAnItemFlipsItsToolbar) {
  TestForm f;
  f.store->Load();
  TTBCustomizePopupMenu menu;
  menu.SetTBManager(f.manager);
  menu.Rebuild();
  QAction* formatting = menu.actions().at(1);
  ASSERT_EQ(formatting->text(), "tbFormatting");
  formatting->trigger();
  EXPECT_FALSE(f.bars["tbFormatting"]->Shown());
  menu.Rebuild();
  EXPECT_FALSE(menu.actions().at(1)->isChecked());
  menu.actions().at(1)->trigger();
  EXPECT_TRUE(f.bars["tbFormatting"]->Shown());
}

TEST(CustomizeMenu, TheSubmenuShowsThePopupsItems) {
  TestForm f;
  f.store->Load();
  TTBCustomizePopupMenu popup;
  popup.SetTBManager(f.manager);
  TTBXCustomizeSubmenuItem sub("&Toolbars");
  sub.SetCustomizePopupMenu(&popup);
  ASSERT_EQ(sub.actions().size(), 7);
  EXPECT_EQ(sub.actions(), popup.actions());
  f.store->SetActiveToolbarGroupIndex(2);
  sub.Refresh();
  EXPECT_EQ(sub.actions().size(), 2);
  sub.SetCustomizePopupMenu(nullptr);
  EXPECT_TRUE(sub.actions().isEmpty());
  EXPECT_EQ(popup.actions().size(), 2);  // the popup keeps its own
}

TEST(VisibilityToggleItem, FollowsTheStatusBar) {
  app();
  QMainWindow form;
  auto* status = new QStatusBar(&form);
  status->setWindowTitle("Status Bar");
  form.setStatusBar(status);
  TTBXVisibilityToggleItem item;
  item.SetControl(status);
  EXPECT_EQ(item.text(), "Status Bar");
  EXPECT_TRUE(item.isChecked());
  item.trigger();
  EXPECT_TRUE(status->isHidden());
  EXPECT_FALSE(item.isChecked());
  status->show();  // shown by other means
  EXPECT_TRUE(item.isChecked());
  // Unbound, choosing it changes nothing.
  item.SetControl(nullptr);
  item.trigger();
  EXPECT_FALSE(status->isHidden());
  EXPECT_FALSE(item.isChecked());
  // A freed control unbinds it.
  auto* other = new QWidget(&form);
  item.SetControl(other);
  delete other;
  EXPECT_EQ(item.Control(), nullptr);
}

}  // namespace
}  // namespace shell::toolbars
