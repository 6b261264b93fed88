#include "shell/toolbars/toolbar_manager.h"

#include <QToolButton>

#include <algorithm>

namespace shell::toolbars {

namespace {

struct DockSpec {
  const char* name;
  Qt::ToolBarArea area;
};
constexpr DockSpec kDocks[4] = {{"tdLeft", Qt::LeftToolBarArea},
                                {"tdTop", Qt::TopToolBarArea},
                                {"tdRight", Qt::RightToolBarArea},
                                {"tdBottom", Qt::BottomToolBarArea}};

}  // namespace

TTBXDock::TTBXDock(const QString& name, Qt::ToolBarArea area, QObject* parent) : QObject(parent), area_(area) {
  setObjectName(name);
}

TTBXToolbar::TTBXToolbar(const QString& name, const QString& caption, QWidget* parent)
    : QToolBar(caption, parent), items_(new TTBRootItem(this)) {
  setObjectName(name);
  connect(items_, &TTBCustomItem::ItemsChanged, this, [this] {
    PresentItems(items_, this);
    // Submenus drop down at a click, as menus do, without an arrow beside.
    for (QAction* a : actions()) {
      if (!a->menu()) continue;
      if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a))) {
        button->setPopupMode(QToolButton::InstantPopup);
        button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
      }
    }
  });
}

TTBXToolbar::~TTBXToolbar() {
  if (manager_) manager_->Forget(this);
}

TTBBarList::~TTBBarList() {
  for (auto& r : records_)
    if (r->Root) r->Root->SetBarRecord(nullptr);
}

int TTBBarList::RegisterRoot(TTBCustomItem* root, TTBXToolbar* toolbar) {
  Prune();
  const int at = IndexOfRoot(root);
  if (at >= 0) return at;
  auto record = std::make_shared<TTBBarRecord>();
  record->Root = root;
  record->Toolbar = toolbar;
  root->SetBarRecord(record.get());
  records_.push_back(std::move(record));
  return Count() - 1;
}

bool TTBBarList::Unregister(TTBCustomItem* root) {
  const int at = IndexOfRoot(root);
  if (at < 0) return false;
  if (root->BarRecord() == records_[static_cast<std::size_t>(at)].get()) root->SetBarRecord(nullptr);
  records_.erase(records_.begin() + at);
  return true;
}

int TTBBarList::IndexOfRoot(const TTBCustomItem* root) const {
  if (!root) return -1;
  for (std::size_t k = 0; k < records_.size(); ++k)
    if (records_[k]->Root.data() == root) return static_cast<int>(k);
  return -1;
}

TTBBarRecordPtr TTBBarList::RecordOf(const TTBCustomItem* root) const {
  const int at = IndexOfRoot(root);
  return at < 0 ? nullptr : records_[static_cast<std::size_t>(at)];
}

void TTBBarList::Prune() {
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const TTBBarRecordPtr& r) { return !r->Root; }),
                 records_.end());
}

TTBBarList& GlobalBarList() {
  static TTBBarList list;
  return list;
}

TTBManager::TTBManager(QMainWindow* form) : QObject(form), form_(form) {
  setObjectName("TBManager");
  for (int k = 0; k < 4; ++k) docks_[k] = new TTBXDock(kDocks[k].name, kDocks[k].area, this);
}

TTBManager::~TTBManager() {
  NotifyRemoval(this);
  for (int k = 0; k < barList_.Count(); ++k)
    if (auto* t = barList_.At(k)->Toolbar.data()) t->manager_ = nullptr;
}

TTBXDock* TTBManager::Dock(const QString& name) const {
  for (auto* d : docks_)
    if (d->objectName() == name) return d;
  return nullptr;
}

TTBXDock* TTBManager::DockFor(Qt::ToolBarArea area) const {
  for (auto* d : docks_)
    if (d->Area() == area) return d;
  return nullptr;
}

void TTBManager::AddToolbar(TTBXToolbar* toolbar, const QString& dockName, int row, int pos) {
  if (!toolbar || toolbar->manager_ == this) return;
  toolbar->manager_ = this;
  barList_.RegisterRoot(toolbar->Items(), toolbar);
  TTBXDock* dock = Dock(dockName);
  if (dock) {
    DockToolbar(toolbar, dock, row, pos);
    toolbar->lastDock_ = dock;
  } else {
    FloatToolbar(toolbar, toolbar->floatPos_);
  }
}

void TTBManager::RemoveToolbar(TTBXToolbar* toolbar) {
  if (!toolbar || toolbar->manager_ != this) return;
  Forget(toolbar);
  toolbar->manager_ = nullptr;
}

void TTBManager::Forget(TTBXToolbar* toolbar) {
  barList_.Unregister(toolbar->Items());
  barList_.Prune();
  current_.erase(std::remove_if(current_.begin(), current_.end(),
                                [&](const QPointer<TTBXToolbar>& t) { return t.data() == toolbar || !t; }),
                 current_.end());
}

std::vector<TTBXToolbar*> TTBManager::AllToolbars() const {
  std::vector<TTBXToolbar*> out;
  out.reserve(static_cast<std::size_t>(barList_.Count()));
  for (int k = 0; k < barList_.Count(); ++k)
    if (auto* t = barList_.At(k)->Toolbar.data()) out.push_back(t);
  return out;
}

int TTBManager::IndexOf(const TTBXToolbar* toolbar) const {
  return toolbar ? barList_.IndexOfRoot(toolbar->Items()) : -1;
}

TTBXToolbar* TTBManager::FindToolbar(const QString& name) const {
  for (auto* t : AllToolbars())
    if (t->objectName() == name) return t;
  return nullptr;
}

void TTBManager::RegisterShortcutMenus() {
  TTBXToolbar* menus = shortcutMenus_.data();
  if (!menus) return;
  TTBCustomItem* root = menus->Items();
  for (int k = 0; k < root->Count(); ++k) {
    TTBCustomItem* top = root->Items(k);
    for (int j = 0; j < top->Count(); ++j) barList_.RegisterRoot(top->Items(j));
  }
}

QObject* TTBManager::FindComponent(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  if (auto* d = Dock(name)) return d;
  return FindToolbar(name);
}

void TTBManager::SetMenuBar(TTBXToolbar* bar) {
  if (menuBar_) menuBar_->SetMenuBar(false);
  menuBar_ = bar;
  if (bar) bar->SetMenuBar(true);
}

void TTBManager::DockToolbar(TTBXToolbar* toolbar, TTBXDock* dock, int row, int pos) {
  if (!toolbar) return;
  if (!dock) {
    FloatToolbar(toolbar, toolbar->floatPos_);
    return;
  }
  TTBXDock* old = toolbar->floating_ ? nullptr : toolbar->dock_.data();
  const bool shown = toolbar->Shown();
  if (toolbar->floating_) {
    toolbar->floating_ = false;
    toolbar->hide();
    toolbar->setParent(form_, Qt::Widget);
  }
  toolbar->dock_ = dock;
  toolbar->row_ = row;
  toolbar->pos_ = pos;
  toolbar->setVisible(shown);
  if (old && old != dock) Relayout(old);
  Relayout(dock);
}

void TTBManager::FloatToolbar(TTBXToolbar* toolbar, QPoint topLeft) {
  if (!toolbar) return;
  const bool shown = toolbar->Shown();
  TTBXDock* old = toolbar->floating_ ? nullptr : toolbar->dock_.data();
  if (old) toolbar->lastDock_ = old;
  if (form_ && form_->toolBarArea(toolbar) != Qt::NoToolBarArea) form_->removeToolBar(toolbar);
  toolbar->floating_ = true;
  toolbar->floatPos_ = topLeft;
  toolbar->setParent(form_, Qt::Tool | Qt::FramelessWindowHint);
  toolbar->move(topLeft);
  toolbar->setVisible(shown);
  if (old) Relayout(old);
}

void TTBManager::SetLastDock(TTBXToolbar* toolbar, TTBXDock* dock) {
  if (toolbar) toolbar->lastDock_ = dock;
}

void TTBManager::BeginUpdate() { ++updates_; }

void TTBManager::EndUpdate() {
  if (updates_ == 0 || --updates_ > 0) return;
  for (int k = 0; k < 4; ++k)
    if (dirty_[k]) Relayout(docks_[k]);
}

// Rebuilds one tool-bar area from the toolbars' rows and positions: rows in
// ascending order, each row's toolbars by position, a break between rows.
void TTBManager::Relayout(TTBXDock* dock) {
  const int index = static_cast<int>(std::find(docks_.begin(), docks_.end(), dock) - docks_.begin());
  if (index >= 4) return;
  if (updates_ > 0) {
    dirty_[index] = true;
    return;
  }
  dirty_[index] = false;
  if (!form_) return;
  std::vector<TTBXToolbar*> docked;
  for (auto* t : AllToolbars())
    if (!t->floating_ && t->dock_ == dock) docked.push_back(t);
  std::stable_sort(docked.begin(), docked.end(), [](const TTBXToolbar* a, const TTBXToolbar* b) {
    return a->row_ != b->row_ ? a->row_ < b->row_ : a->pos_ < b->pos_;
  });
  std::vector<bool> shown;
  shown.reserve(docked.size());
  for (auto* t : docked) {
    shown.push_back(t->Shown());
    if (form_->toolBarArea(t) != Qt::NoToolBarArea) form_->removeToolBar(t);
  }
  // Toolbars of other docks that Qt still holds in this area stay out.
  for (std::size_t k = 0; k < docked.size(); ++k) {
    if (k > 0 && docked[k]->row_ != docked[k - 1]->row_) form_->addToolBarBreak(dock->Area());
    form_->addToolBar(dock->Area(), docked[k]);
    docked[k]->setVisible(shown[k]);
  }
}

}  // namespace shell::toolbars
