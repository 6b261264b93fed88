// A main form for the command-bar tests: a menu bar, the standard and
// formatting toolbars, and a shortcut-menus toolbar whose second-level
// submenus are bars too; the process set up with the shared type library
// and the five wrapper classes.
#pragma once

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/com/typeinfo.h"
#include "shell/toolbars/automation/command_bars.h"
#include "shell/toolbars/automation/command_bars_server.h"
#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars::bars_testing {

inline QString configFolder() {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  return QString::fromUtf8(base ? base : "/tmp/shell_command_bars_tests") + "/config";
}

inline TCommandBarsServer*& server() {
  static TCommandBarsServer* s = nullptr;
  return s;
}

// A private configuration folder (the registry file lives there), the
// application, and the server with the library and the classes, once per
// process.
inline void setUpProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  const QString folder = configFolder();
  QDir().mkpath(folder);
  setenv("XDG_CONFIG_HOME", folder.toUtf8().constData(), 1);
  static int argc = 1;
  static char name[] = "shell_command_bars_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  platform::ComPtr<ITypeLib> lib;
  LoadTypeLib(u"qmx10", lib.put());
  static TCommandBarsServer s(lib.get(), u"qmx10", u"/opt/office/zyd", u"zyd");
  server() = &s;
}

inline TTBXItem* addButton(TTBCustomItem* parent, const QString& caption) {
  auto* item = new TTBXItem(parent);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

inline TTBXSubmenuItem* addSubmenu(TTBCustomItem* parent, const QString& name, const QString& caption) {
  auto* item = new TTBXSubmenuItem(parent);
  item->setObjectName(name);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

struct BarsForm {
  BarsForm() {
    setUpProcess();
    form = std::make_unique<QMainWindow>();
    manager = new TTBManager(form.get());
    menuBar = new TTBXToolbar("tbMenuBar", "Menu Bar", form.get());
    manager->AddToolbar(menuBar, "tdTop", 0, 0);
    manager->SetMenuBar(menuBar);
    file = addSubmenu(menuBar->Items(), "miFile", "&File");
    addButton(file, "&Open");
    addSubmenu(menuBar->Items(), "miEdit", "&Edit");

    standard = new TTBXToolbar("tbStandard", "Standard", form.get());
    manager->AddToolbar(standard, "tdTop", 1, 0);
    newButton = addButton(standard->Items(), "New");
    auto* separator = new TTBSeparatorItem(standard->Items());
    standard->Items()->Add(separator);
    openButton = addButton(standard->Items(), "Open");
    combo = new TTBXComboBoxItem(standard->Items());
    standard->Items()->Add(combo);

    tables = new TTBXToolbar("tbTablesAndBorders", "Tables and Borders", form.get());
    manager->AddToolbar(tables, "tdLeft", 0, 0);
    addButton(tables->Items(), "Draw Table");

    shortcuts = new TTBXToolbar("tbShortCuts", "Shortcut menus", form.get());
    manager->SetShortcutMenus(shortcuts);
    auto* top = addSubmenu(shortcuts->Items(), "pmTop", "Shortcuts");
    textMenu = addSubmenu(top, "pmText", "Text");
    addButton(textMenu, "Cut");
    addButton(textMenu, "Copy");
    addSubmenu(top, "pmShape", "Shape");
    manager->RegisterShortcutMenus();
    form->resize(800, 600);
    form->show();
  }

  std::unique_ptr<QMainWindow> form;
  TTBManager* manager = nullptr;
  TTBXToolbar* menuBar = nullptr;
  TTBXSubmenuItem* file = nullptr;
  TTBXToolbar* standard = nullptr;
  TTBXItem* newButton = nullptr;
  TTBXItem* openButton = nullptr;
  TTBXComboBoxItem* combo = nullptr;
  TTBXToolbar* tables = nullptr;
  TTBXToolbar* shortcuts = nullptr;
  TTBXSubmenuItem* textMenu = nullptr;
};

}  // namespace shell::toolbars::bars_testing
