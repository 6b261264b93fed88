// The items of toolbars and menus: a tree of components (the root item of a
// toolbar or menu, plain items, separators, submenus and combo boxes) that
// automation and the forms edit, each shown in Qt through one QAction that
// the item keeps in step with its properties.
//
// Invariants:
//   1. An item is in at most one parent's list; the list order is the order
//      in which the parent's toolbar or menu shows the items.
//   2. Destroying an item takes it out of its parent's list, tells its
//      automation object (the component link) before anything else goes,
//      and frees the items that it owns.
//   3. The bound action is held without ownership; its free notification
//      clears the binding.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/base/unknown.h"
#include "shell/actions/action.h"

class QComboBox;

namespace shell::toolbars {

struct TTBBarRecord;

// {3B32B5A6-DABA-4B2C-8CCB-9413BC2A4704}: how a component's removal
// reaches its automation object. Operation 1 is removal.
inline constexpr IID IID_IComponentNotification = {
    0x3B32B5A6, 0xDABA, 0x4B2C, {0x8C, 0xCB, 0x94, 0x13, 0xBC, 0x2A, 0x47, 0x04}};
inline constexpr int kComponentRemoved = 1;
struct IComponentNotification : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Notification(void* component, int operation) = 0;

 protected:
  ~IComponentNotification() = default;
};

// What a component keeps for automation: one pointer to its automation
// object (not counted). The object asks for the slot when it attaches and
// clears it when it goes; the component tells the object, through
// IComponentNotification, when the component goes first.
class TComponentLink {
 public:
  IUnknown* VCLComObject() const { return vclComObject_; }
  void SetVCLComObject(IUnknown* object) { vclComObject_ = object; }

 protected:
  ~TComponentLink() = default;
  // Called first by the component's destructor.
  void NotifyRemoval(void* component);

 private:
  IUnknown* vclComObject_ = nullptr;
};

// The display modes of an item.
enum class TTBItemDisplayMode { nbdmDefault = 0, nbdmTextOnly = 1, nbdmTextOnlyInMenus = 2, nbdmImageAndText = 3 };

class TTBCustomItem : public QObject, public TComponentLink {
  Q_OBJECT
 public:
  explicit TTBCustomItem(QObject* owner = nullptr);
  ~TTBCustomItem() override;

  // The list of child items (invariant 1).
  TTBCustomItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Raises std::out_of_range ("List index out of bounds (%d)") outside the list.
  TTBCustomItem* Items(int index) const;
  int IndexOf(const TTBCustomItem* item) const;
  // Raises std::out_of_range outside 0..Count; an item in another list
  // leaves that list first.
  void Insert(int index, TTBCustomItem* item);
  void Add(TTBCustomItem* item) { Insert(Count(), item); }
  void Remove(TTBCustomItem* item);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QString Hint() const { return hint_; }
  // Stores the hint; with notify false the Qt action is not told.
  void SetHint(const QString& hint, bool notify = true);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  TTBItemDisplayMode DisplayMode() const { return displayMode_; }
  void SetDisplayMode(TTBItemDisplayMode mode);
  qmx::TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(qmx::TShortCut shortCut, bool notify = true);

  qmx::QCustomAction* Action() const { return action_; }
  void SetAction(qmx::QCustomAction* action);

  // The bar record this item is the root of, if any.
  TTBBarRecord* BarRecord() const { return record_; }
  void SetBarRecord(TTBBarRecord* record) { record_ = record; }

  // The item in Qt, made on first use and owned by the item.
  virtual QAction* QtAction();
  // What clicking the item does: executes its action, or triggers the Qt
  // action when it has none.
  virtual void Click();
  // What the item does when the user or Click chose it: executes its
  // action.
  virtual void Clicked();
  // Called each time a toolbar or menu is about to show the item.
  virtual void ViewerMade() {}

  // The class name without namespace ("TTBXItem").
  QString KindName() const;

 signals:
  void ItemsChanged();

 protected:
  virtual QAction* CreateQtAction();
  void SyncQtAction();
  QPointer<QAction> qtAction_;

 private:
  class ActionWatch;
  void DetachFromParent();

  TTBCustomItem* parent_ = nullptr;
  std::vector<TTBCustomItem*> items_;
  QString caption_;
  QString hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int helpContext_ = 0;
  TTBItemDisplayMode displayMode_ = TTBItemDisplayMode::nbdmDefault;
  qmx::TShortCut shortCut_ = 0;
  qmx::QCustomAction* action_ = nullptr;
  std::unique_ptr<ActionWatch> watch_;
  TTBBarRecord* record_ = nullptr;
};

// The root of a toolbar or a menu: never shown itself.
class TTBRootItem : public TTBCustomItem {
  Q_OBJECT
 public:
  using TTBCustomItem::TTBCustomItem;
};

class TTBSeparatorItem : public TTBCustomItem {
  Q_OBJECT
 public:
  using TTBCustomItem::TTBCustomItem;

 protected:
  QAction* CreateQtAction() override;
};

// A plain item: a toolbar button or a menu command.
class TTBXItem : public TTBCustomItem {
  Q_OBJECT
 public:
  using TTBCustomItem::TTBCustomItem;
};

// An item whose children drop down as a menu.
class TTBXSubmenuItem : public TTBCustomItem {
  Q_OBJECT
 public:
  explicit TTBXSubmenuItem(QObject* owner = nullptr);
  ~TTBXSubmenuItem() override;
  // The menu of the children, rebuilt whenever the list changes.
  QMenu* Menu();

 protected:
  QAction* CreateQtAction() override;

 private:
  void RebuildMenu();
  QPointer<QMenu> menu_;
};

// A combo box in a toolbar: a list of strings and an edit text.
class TTBXComboBoxItem : public TTBCustomItem {
  Q_OBJECT
 public:
  using TTBCustomItem::TTBCustomItem;
  ~TTBXComboBoxItem() override;

  QStringList& Strings() { return strings_; }
  // Tells the box that the strings changed.
  void StringsChanged();
  QString Text() const { return text_; }
  void SetText(const QString& text);

 protected:
  QAction* CreateQtAction() override;

 private:
  QStringList strings_;
  QString text_;
  QPointer<QComboBox> box_;
};

// Puts the visible Qt actions of root's items into widget (a QToolBar or a
// QMenu), replacing the ones it put there before; other actions of the
// widget stay.
void PresentItems(TTBCustomItem* root, QWidget* widget);

}  // namespace shell::toolbars
