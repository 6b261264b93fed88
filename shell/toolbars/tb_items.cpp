#include "shell/toolbars/tb_items.h"

#include <QComboBox>
#include <QKeySequence>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/base/com_ptr.h"

namespace shell::toolbars {

namespace {

constexpr char kItemActionProperty[] = "tbItemAction";

[[noreturn]] void listIndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

QString fromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void TComponentLink::NotifyRemoval(void* component) {
  IUnknown* object = vclComObject_;
  if (!object) return;
  platform::ComPtr<IComponentNotification> notify;
  if (SUCCEEDED(object->QueryInterface(IID_IComponentNotification, notify.putVoid())) && notify)
    notify->Notification(component, kComponentRemoved);
  vclComObject_ = nullptr;
}

// Clears the item's binding when its action goes (invariant 3).
class TTBCustomItem::ActionWatch final : public qmx::TComponent {
 public:
  explicit ActionWatch(TTBCustomItem* item) : item_(item) {}

 protected:
  void Notification(qmx::TComponent* component, qmx::TOperation operation) override {
    if (operation == qmx::TOperation::opRemove && component == item_->action_) item_->action_ = nullptr;
  }

 private:
  TTBCustomItem* item_;
};

TTBCustomItem::TTBCustomItem(QObject* owner) : QObject(owner), watch_(std::make_unique<ActionWatch>(this)) {}

TTBCustomItem::~TTBCustomItem() {
  NotifyRemoval(this);  // invariant 2: the automation object first
  if (action_) action_->RemoveFreeNotification(watch_.get());
  for (TTBCustomItem* child : items_) child->parent_ = nullptr;
  items_.clear();
  DetachFromParent();
  delete qtAction_.data();
}

TTBCustomItem* TTBCustomItem::Items(int index) const {
  if (index < 0 || index >= Count()) listIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

int TTBCustomItem::IndexOf(const TTBCustomItem* item) const {
  auto at = std::find(items_.begin(), items_.end(), item);
  return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

void TTBCustomItem::Insert(int index, TTBCustomItem* item) {
  if (!item) return;
  if (index < 0 || index > Count()) listIndexError(index);
  if (item->parent_) item->DetachFromParent();
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  emit ItemsChanged();
}

void TTBCustomItem::Remove(TTBCustomItem* item) {
  auto at = std::find(items_.begin(), items_.end(), item);
  if (at == items_.end()) return;
  items_.erase(at);
  item->parent_ = nullptr;
  emit ItemsChanged();
}

void TTBCustomItem::DetachFromParent() {
  if (parent_) parent_->Remove(this);
}

void TTBCustomItem::SetCaption(const QString& caption) {
  caption_ = caption;
  SyncQtAction();
}

void TTBCustomItem::SetHint(const QString& hint, bool notify) {
  hint_ = hint;
  if (notify) SyncQtAction();
}

void TTBCustomItem::SetEnabled(bool value) {
  enabled_ = value;
  SyncQtAction();
}

void TTBCustomItem::SetVisible(bool value) {
  visible_ = value;
  SyncQtAction();
}

void TTBCustomItem::SetChecked(bool value) {
  checked_ = value;
  SyncQtAction();
}

void TTBCustomItem::SetDisplayMode(TTBItemDisplayMode mode) {
  displayMode_ = mode;
  SyncQtAction();
}

void TTBCustomItem::SetShortCut(qmx::TShortCut shortCut, bool notify) {
  shortCut_ = shortCut;
  if (notify) SyncQtAction();
}

void TTBCustomItem::SetAction(qmx::QCustomAction* action) {
  if (action_ == action) return;
  if (action_) action_->RemoveFreeNotification(watch_.get());
  action_ = action;
  if (action_) action_->FreeNotification(watch_.get());
}

QAction* TTBCustomItem::QtAction() {
  if (!qtAction_) {
    qtAction_ = CreateQtAction();
    qtAction_->setProperty(kItemActionProperty, true);
    if (!qtAction_->isSeparator())
      connect(qtAction_.data(), &QAction::triggered, this, [this] { Clicked(); });
    SyncQtAction();
  }
  return qtAction_;
}

QAction* TTBCustomItem::CreateQtAction() { return new QAction(nullptr); }

void TTBCustomItem::SyncQtAction() {
  QAction* a = qtAction_.data();
  if (!a) return;
  if (!a->isSeparator()) {
    a->setText(caption_);
    a->setToolTip(hint_.section(QLatin1Char('|'), 0, 0));
    a->setEnabled(enabled_);
    a->setCheckable(checked_ || a->isCheckable());
    a->setChecked(checked_);
    a->setShortcut(QKeySequence::fromString(fromU16(qmx::ShortCutToText(shortCut_))));
    a->setPriority(displayMode_ == TTBItemDisplayMode::nbdmImageAndText ? QAction::HighPriority
                                                                         : QAction::NormalPriority);
  }
  a->setVisible(visible_);
}

void TTBCustomItem::Click() {
  if (action_) {
    action_->Execute();
    return;
  }
  QtAction()->trigger();
}

void TTBCustomItem::Clicked() {
  if (action_) action_->Execute();
}

QString TTBCustomItem::KindName() const {
  QString name = QString::fromLatin1(metaObject()->className());
  const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
  return colon < 0 ? name : name.mid(colon + 1);
}

QAction* TTBSeparatorItem::CreateQtAction() {
  auto* a = new QAction(nullptr);
  a->setSeparator(true);
  return a;
}

TTBXSubmenuItem::TTBXSubmenuItem(QObject* owner) : TTBCustomItem(owner) {
  connect(this, &TTBCustomItem::ItemsChanged, this, &TTBXSubmenuItem::RebuildMenu);
}

TTBXSubmenuItem::~TTBXSubmenuItem() {
  delete qtAction_.data();
  delete menu_.data();
}

QMenu* TTBXSubmenuItem::Menu() {
  if (!menu_) {
    menu_ = new QMenu();
    connect(menu_.data(), &QMenu::aboutToShow, this, &TTBXSubmenuItem::RebuildMenu);
    RebuildMenu();
  }
  return menu_;
}

QAction* TTBXSubmenuItem::CreateQtAction() {
  auto* a = new QAction(nullptr);
  a->setMenu(Menu());
  return a;
}

void TTBXSubmenuItem::RebuildMenu() {
  if (menu_) PresentItems(this, menu_);
}

TTBXComboBoxItem::~TTBXComboBoxItem() = default;

void TTBXComboBoxItem::StringsChanged() {
  if (!box_) return;
  const QSignalBlocker block(box_);
  box_->clear();
  box_->addItems(strings_);
  box_->setEditText(text_);
}

void TTBXComboBoxItem::SetText(const QString& text) {
  text_ = text;
  if (box_) {
    const QSignalBlocker block(box_);
    box_->setEditText(text);
  }
}

QAction* TTBXComboBoxItem::CreateQtAction() {
  auto* a = new QWidgetAction(nullptr);
  auto* box = new QComboBox();
  box->setEditable(true);
  box_ = box;
  a->setDefaultWidget(box);
  StringsChanged();
  connect(box, &QComboBox::editTextChanged, this, [this](const QString& text) { text_ = text; });
  return a;
}

void PresentItems(TTBCustomItem* root, QWidget* widget) {
  if (!root || !widget) return;
  // Actions stay where they are when they keep their place: taking a
  // widget action out and putting it back reparents its widget each time.
  std::vector<QAction*> wanted;
  wanted.reserve(static_cast<std::size_t>(root->Count()));
  for (int k = 0; k < root->Count(); ++k) wanted.push_back(root->Items(k)->QtAction());
  for (QAction* a : widget->actions())
    if (a->property(kItemActionProperty).toBool() && std::find(wanted.begin(), wanted.end(), a) == wanted.end())
      widget->removeAction(a);
  std::vector<QAction*> shown;
  for (QAction* a : widget->actions())
    if (a->property(kItemActionProperty).toBool()) shown.push_back(a);
  if (shown != wanted) {
    // Put each wanted action before the one that follows it.
    QAction* before = nullptr;
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
      const QList<QAction*> now = widget->actions();
      const qsizetype at = now.indexOf(*it);
      const qsizetype beforeAt = before ? now.indexOf(before) : now.size();
      if (at < 0 || at + 1 != beforeAt) {
        if (at >= 0) widget->removeAction(*it);
        widget->insertAction(before, *it);
      }
      before = *it;
    }
  }
  for (int k = 0; k < root->Count(); ++k) root->Items(k)->ViewerMade();
}

}  // namespace shell::toolbars
