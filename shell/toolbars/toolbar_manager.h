// The toolbar manager of a main form over Qt: the four named docks
// ("tdLeft", "tdTop", "tdRight", "tdBottom") as tool-bar areas of a
// QMainWindow, the toolbars with their dock, row and position, and the
// manager's ordered list of bar records.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <array>
#include <memory>
#include <vector>

#include "shell/toolbars/tb_items.h"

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

  // The root of the toolbar's items, which the toolbar shows.
  TTBRootItem* Items() const { return items_; }

 private:
  friend class TTBManager;
  TTBRootItem* items_;
  TTBManager* manager_ = nullptr;
  bool menuBar_ = false;
  QPointer<TTBXDock> dock_;
  QPointer<TTBXDock> lastDock_;
  int row_ = 0;
  int pos_ = 0;
  bool floating_ = false;
  QPoint floatPos_;
};

// One entry of a bar list: a bar's root item and, when the root belongs to
// a toolbar, the toolbar. The two automation slots cache the command-bar
// wrappers of the bar (the bar object and its controls collection) without
// a reference; each wrapper clears its slot when it goes. Holders of the
// shared pointer (the bar wrappers) keep the record after it left its list.
struct TTBBarRecord : std::enable_shared_from_this<TTBBarRecord> {
  QPointer<TTBCustomItem> Root;
  QPointer<TTBXToolbar> Toolbar;
  IUnknown* CommandBar = nullptr;
  IUnknown* CommandBarControls = nullptr;
};
using TTBBarRecordPtr = std::shared_ptr<TTBBarRecord>;

// An ordered list of bar records.
class TTBBarList {
 public:
  ~TTBBarList();
  int Count() const { return static_cast<int>(records_.size()); }
  const TTBBarRecordPtr& At(int index) const { return records_[static_cast<std::size_t>(index)]; }
  // The index of root's record, which is made and appended when the root
  // has none in this list.
  int RegisterRoot(TTBCustomItem* root, TTBXToolbar* toolbar = nullptr);
  // Takes root's record out of the list; false when it has none here.
  bool Unregister(TTBCustomItem* root);
  int IndexOfRoot(const TTBCustomItem* root) const;
  TTBBarRecordPtr RecordOf(const TTBCustomItem* root) const;
  // Drops records whose root went.
  void Prune();

 private:
  std::vector<TTBBarRecordPtr> records_;
};

// The process-wide list of bars that belong to no form (submenus made
// through automation).
TTBBarList& GlobalBarList();

// The form's toolbar manager. A manager made without form (by an automation
// client) keeps bar records but docks nothing.
class TTBManager final : public QObject, public TComponentLink {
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
  // The ordered bar records: every toolbar, then the menus registered with
  // RegisterShortcutMenus.
  TTBBarList& Bars() { return barList_; }
  const TTBBarList& Bars() const { return barList_; }
  // Registers each item of each top-level item of the shortcut-menus
  // toolbar as a bar of its own.
  void RegisterShortcutMenus();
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
  TTBBarList barList_;
  std::vector<QPointer<TTBXToolbar>> current_;
  QPointer<TTBXToolbar> menuBar_;
  QPointer<TTBXToolbar> shortcutMenus_;
  int updates_ = 0;
  std::array<bool, 4> dirty_{};
};

}  // namespace shell::toolbars
