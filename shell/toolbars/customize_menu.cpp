#include "shell/toolbars/customize_menu.h"

#include <QEvent>

namespace shell::toolbars {

TTBXVisibilityToggleItem::TTBXVisibilityToggleItem(QObject* parent) : QAction(parent) {
  setCheckable(true);
  connect(this, &QAction::triggered, this, &TTBXVisibilityToggleItem::Toggle);
}

void TTBXVisibilityToggleItem::SetControl(QWidget* control) {
  if (control_) control_->removeEventFilter(this);
  control_ = control;
  if (control) {
    control->installEventFilter(this);
    if (text().isEmpty()) setText(control->windowTitle());
  }
  UpdateState();
}

void TTBXVisibilityToggleItem::UpdateState() { setChecked(control_ && !control_->isHidden()); }

bool TTBXVisibilityToggleItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
                              event->type() == QEvent::Show || event->type() == QEvent::Hide))
    UpdateState();
  return QAction::eventFilter(watched, event);
}

void TTBXVisibilityToggleItem::Toggle() {
  if (control_) control_->setVisible(control_->isHidden());
  UpdateState();
}

TTBCustomizePopupMenu::TTBCustomizePopupMenu(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToShow, this, &TTBCustomizePopupMenu::Rebuild);
}

void TTBCustomizePopupMenu::Rebuild() {
  // Deleting an item takes it out of every menu that shows it.
  for (QAction* a : actions()) {
    if (a->parent() == this)
      delete a;
    else
      removeAction(a);
  }
  if (!manager_) return;
  for (const auto& t : manager_->CurrentToolbars()) {
    if (!t || t->MenuBar() || t.data() == manager_->ShortcutMenus()) continue;
    auto* item = new TTBXVisibilityToggleItem(this);
    item->SetControl(t);
    addAction(item);
  }
}

bool TTBCustomizePopupMenu::PopupAt(const QPoint& point) {
  Rebuild();
  if (actions().isEmpty()) return false;
  popup(point);
  return true;
}

void TTBCustomizePopupMenu::AttachToToolbars() {
  if (!manager_) return;
  auto attach = [this](QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& at) { PopupAt(w->mapToGlobal(at)); });
  };
  for (const auto& t : manager_->CurrentToolbars())
    if (t && t->contextMenuPolicy() != Qt::CustomContextMenu) attach(t);
}

TTBXCustomizeSubmenuItem::TTBXCustomizeSubmenuItem(const QString& title, QWidget* parent) : QMenu(title, parent) {
  connect(this, &QMenu::aboutToShow, this, &TTBXCustomizeSubmenuItem::Refresh);
}

void TTBXCustomizeSubmenuItem::SetCustomizePopupMenu(TTBCustomizePopupMenu* menu) {
  popup_ = menu;
  Refresh();
}

void TTBXCustomizeSubmenuItem::Refresh() {
  clear();  // the linked items belong to the popup
  if (!popup_) return;
  popup_->Rebuild();
  addActions(popup_->actions());
}

}  // namespace shell::toolbars
