// Showing and hiding toolbars from a menu: the visibility-toggle item, the
// customise popup that lists the active group's toolbars, and the submenu
// item that shows the popup's items.
#pragma once

#include "shell/toolbars/toolbar_manager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace shell::toolbars {

// A checkable item bound to a widget: checked while the widget shows,
// choosing it flips the widget's visibility.
class TTBXVisibilityToggleItem final : public QAction {
  Q_OBJECT
 public:
  explicit TTBXVisibilityToggleItem(QObject* parent = nullptr);
  // Null unbinds. An item without caption takes the widget's title.
  void SetControl(QWidget* control);
  QWidget* Control() const { return control_.data(); }
  // Refreshes the check mark from the widget.
  void UpdateState();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Toggle();
  QPointer<QWidget> control_;
};

// The toolbars popup: one toggle item per toolbar of the manager's current
// toolbars, except the menu bar and the shortcut-menus toolbar, rebuilt
// before every showing.
class TTBCustomizePopupMenu final : public QMenu {
  Q_OBJECT
 public:
  explicit TTBCustomizePopupMenu(QWidget* parent = nullptr);
  void SetTBManager(TTBManager* manager) { manager_ = manager; }
  TTBManager* TBManager() const { return manager_.data(); }

  void Rebuild();
  // Rebuilds and shows the menu at `point` when it has items; answers
  // whether it was shown.
  bool PopupAt(const QPoint& point);
  // Gives this popup, as context menu, to every current toolbar and to the
  // docks' areas of the form.
  void AttachToToolbars();

 private:
  QPointer<TTBManager> manager_;
};

// A submenu item whose items are the customise popup's.
class TTBXCustomizeSubmenuItem final : public QMenu {
  Q_OBJECT
 public:
  TTBXCustomizeSubmenuItem(const QString& title, QWidget* parent = nullptr);
  void SetCustomizePopupMenu(TTBCustomizePopupMenu* menu);
  TTBCustomizePopupMenu* CustomizePopupMenu() const { return popup_.data(); }
  // What opening the submenu does: rebuild the linked popup and take its
  // items.
  void Refresh();

 private:
  QPointer<TTBCustomizePopupMenu> popup_;
};

}  // namespace shell::toolbars
