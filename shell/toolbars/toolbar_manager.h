// The toolbar manager of a main form over Qt: the four named docks
// ("tdLeft", "tdTop", "tdRight", "tdBottom") as tool-bar areas of a
// QMainWindow, the toolbars with their dock, row and position, and the
// manager's ordered list of bar records.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <array>
#include <vector>

namespace shell::toolbars {

class TTBManager;

// A named dock: one tool-bar area of the form.
class TTBXDock final : public QObject {
  Q_OBJECT
 public:
  TTBXDock(const QString& name, Qt::ToolBarArea area, QObject* parent);
  Qt::ToolBarArea Area() const { return area_; }

 private:
  Qt::ToolBarArea area_;
};

// A toolbar of the form. Its place is its dock, row and position on the
// dock, or, when floating, the top-left corner of its window.
class TTBXToolbar : public QToolBar {
  Q_OBJECT
 public:
  TTBXToolbar(const QString& name, const QString& caption, QWidget* parent = nullptr);
  ~TTBXToolbar() override;

  bool MenuBar() const { return menuBar_; }
  void SetMenuBar(bool value) { menuBar_ = value; }

  TTBXDock* CurrentDock() const { return floating_ ? nullptr : dock_.data(); }
  TTBXDock* LastDock() const { return lastDock_.data(); }
  int DockRow() const { return row_; }
  int DockPos() const { return pos_; }
  bool Floating() const { return floating_; }
  QPoint FloatingPosition() const { return floatPos_; }
  // Shown on its form (or its own window when floating), whatever the
  // form's own visibility.
  bool Shown() const { return !isHidden(); }

  TTBManager* Manager() const { return manager_; }

 private:
  friend class TTBManager;
  TTBManager* manager_ = nullptr;
  bool menuBar_ = false;
  QPointer<TTBXDock> dock_;
  QPointer<TTBXDock> lastDock_;
  int row_ = 0;
  int pos_ = 0;
  bool floating_ = false;
  QPoint floatPos_;
};

// One entry of the manager's ordered bar list. The two automation slots
// cache the command-bar wrappers of the bar (the bar object and its
// controls collection) while they live.
struct TTBBarRecord {
  QPointer<TTBXToolbar> Toolbar;
  std::array<QPointer<QObject>, 2> Automation;
};

class TTBManager final : public QObject {
  Q_OBJECT
 public:
  explicit TTBManager(QMainWindow* form);
  ~TTBManager() override;

  QMainWindow* Form() const { return form_; }

  TTBXDock* Dock(const QString& name) const;
  TTBXDock* DockFor(Qt::ToolBarArea area) const;
  const std::array<TTBXDock*, 4>& Docks() const { return docks_; }

  // Takes the toolbar into the manager's list (at the end) and docks it.
  void AddToolbar(TTBXToolbar* toolbar, const QString& dockName, int row = 0, int pos = 0);
  // Drops the record of a toolbar; the toolbar stays where it is.
  void RemoveToolbar(TTBXToolbar* toolbar);

  // Every toolbar, in list order.
  std::vector<TTBXToolbar*> AllToolbars() const;
  const std::vector<TTBBarRecord>& Bars() const { return bars_; }
  int IndexOf(const TTBXToolbar* toolbar) const;
  TTBXToolbar* FindToolbar(const QString& name) const;
  // A toolbar or a dock of the form by component name.
  QObject* FindComponent(const QString& name) const;

  // The toolbars of the active group (the ones the customise menu lists).
  const std::vector<QPointer<TTBXToolbar>>& CurrentToolbars() const { return current_; }
  void SetCurrentToolbars(std::vector<QPointer<TTBXToolbar>> toolbars) { current_ = std::move(toolbars); }

  TTBXToolbar* MenuBar() const { return menuBar_; }
  void SetMenuBar(TTBXToolbar* bar);
  TTBXToolbar* ShortcutMenus() const { return shortcutMenus_; }
  void SetShortcutMenus(TTBXToolbar* bar) { shortcutMenus_ = bar; }

  // Places a toolbar. Docking on a null dock floats it at its last floating
  // position.
  void DockToolbar(TTBXToolbar* toolbar, TTBXDock* dock, int row, int pos);
  void FloatToolbar(TTBXToolbar* toolbar, QPoint topLeft);
  void SetLastDock(TTBXToolbar* toolbar, TTBXDock* dock);

  // While frozen, docks are laid out once when the last freeze ends.
  void BeginUpdate();
  void EndUpdate();

 private:
  void Relayout(TTBXDock* dock);
  void Forget(TTBXToolbar* toolbar);
  friend class TTBXToolbar;

  QMainWindow* form_;
  std::array<TTBXDock*, 4> docks_{};
  std::vector<TTBBarRecord> bars_;
  std::vector<QPointer<TTBXToolbar>> current_;
  QPointer<TTBXToolbar> menuBar_;
  QPointer<TTBXToolbar> shortcutMenus_;
  int updates_ = 0;
  std::array<bool, 4> dirty_{};
};

}  // namespace shell::toolbars
