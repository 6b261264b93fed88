// The reference main form of the toolbar tests.
#pragma once

#include "shell/toolbars/position_store.h"

#include <QApplication>
#include <QDir>

#include <map>
#include <memory>
#include <string>

namespace shell::toolbars::toolbar_testing {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_toolbars_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

struct Place {
  const char* name;
  const char* dock;  // empty: floating
  int row, pos;
};

// The reference main form: a menu bar, the editing toolbars, and the
// toolbars of the other views, in the six groups of the presentation
// program's main form.
inline constexpr Place kDesign[] = {
    {"tbMenuBar", "tdTop", 0, 0},           {"tbStandard", "tdTop", 1, 0},
    {"tbFormatting", "tdTop", 1, 1},        {"tbDrawing", "tdBottom", 0, 0},
    {"tbShadowSettings", "", 0, 0},         {"tb3DSettings", "tdRight", 0, 0},
    {"tbTablesAndBorders", "tdLeft", 0, 0}, {"tbWordArt", "tdRight", 1, 0},
    {"tbSlideSorter", "tdTop", 2, 0},       {"tbSlideMasterView", "tdTop", 3, 0},
    {"tbPrintPreview", "tdTop", 4, 0},
};

struct TestForm {
  explicit TestForm(const QString& file = QString()) {
    app();
    form = std::make_unique<QMainWindow>();
    manager = new TTBManager(form.get());
    for (const auto& p : kDesign) {
      auto* t = new TTBXToolbar(p.name, p.name, form.get());
      t->addAction(QString(p.name) + " action");
      manager->AddToolbar(t, p.dock, p.row, p.pos);
      bars[p.name] = t;
    }
    manager->SetMenuBar(bars["tbMenuBar"]);
    store = new TTBPositionStore(manager);
    store->SetFileName(file);
    auto pick = [&](std::initializer_list<const char*> names) {
      std::vector<TTBXToolbar*> out;
      for (auto* n : names) out.push_back(bars[n]);
      return out;
    };
    std::vector<TTBXToolbar*> all;
    for (const auto& p : kDesign) all.push_back(bars[p.name]);
    store->AddGroup("Default", false, all);
    store->AddGroup("Main", true,
                    pick({"tbMenuBar", "tbStandard", "tbFormatting", "tbDrawing", "tbShadowSettings", "tb3DSettings",
                          "tbTablesAndBorders", "tbWordArt"}));
    store->AddGroup("SlideSorter", true, pick({"tbMenuBar", "tbStandard", "tbSlideSorter"}));
    store->AddGroup("SlideShow", true, {});
    store->AddGroup("SlideMaster", true, pick({"tbMenuBar", "tbStandard", "tbFormatting", "tbDrawing"}));
    store->AddGroup("PrintPreview", true, pick({"tbMenuBar"}));
    store->BindDesign();
    store->SetActiveToolbarGroupIndex(1);  // only stored until the form has loaded
  }

  std::unique_ptr<QMainWindow> form;
  TTBManager* manager = nullptr;
  TTBPositionStore* store = nullptr;
  std::map<std::string, TTBXToolbar*> bars;
};

inline QString DockOf(const TTBXToolbar* t) { return t->CurrentDock() ? t->CurrentDock()->objectName() : QString(); }

inline bool InMain(const std::string& name) {
  for (auto* n : {"tbMenuBar", "tbStandard", "tbFormatting", "tbDrawing", "tbShadowSettings", "tb3DSettings",
                  "tbTablesAndBorders", "tbWordArt"})
    if (name == n) return true;
  return false;
}

}  // namespace shell::toolbars::toolbar_testing
