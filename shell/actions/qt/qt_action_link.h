#pragma once

// The Qt side of the actions: links that make a Qt action (a menu item or a
// toolbar button) or a toolbar combo box follow a shell action, and hand
// clicks, typed texts and selections back to it. Each link mirrors its widget
// into the component model as a control bound to the action, so that the
// target search keeps the document as the target while the focus is in a
// toolbar combo box.

#include <memory>

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "shell/actions/action.h"
#include "shell/actions/combo_action.h"

class QAction;
class QComboBox;
class QLineEdit;
class QWidgetAction;
class QToolBar;

namespace qmx {

class TUGSGlobalImageList;

// Drives a Qt action from a shell action: caption, tool tip (the hint before
// its '|'), status tip (the description), enabled, visible and checked;
// triggering it executes the shell action.
class QtActionLink : public QObject, public QActionLink {
  Q_OBJECT

 public:
  // `qtAction` is not owned; the link goes with it when it is destroyed.
  QtActionLink(QCustomAction* action, ::QAction* qtAction);
  ~QtActionLink() override;

  ::QAction* qtAction() const { return m_qtAction; }
  // The images the action's ImageIndex picks from (the program's command
  // image list; not owned, may be null: no icon).
  void setImages(const TUGSGlobalImageList* images);

  void SetCaption(const std::u16string& caption) override;
  void SetHint(const std::u16string& hint) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetChecked(bool checked) override;
  void SetDescription(const std::u16string& description) override;
  void SetImageIndex(int index) override;

 protected:
  // The Qt action was triggered: executes the shell action.
  virtual void triggered();

 private:
  void syncAll();

  ::QAction* m_qtAction;
  const TUGSGlobalImageList* m_images = nullptr;
};

// A toolbar button (or menu item) of a popup action: the action's drop-down
// menu (a QMenu) becomes the Qt action's menu, shown beside the button
// (qmxpsButtonAndDrop), instead of it (qmxpsDropOnly) or not at all
// (qmxpsButtonOnly); the popup value (518) is the Qt action's data.
class QtPopupLink : public QtActionLink {
  Q_OBJECT

 public:
  QtPopupLink(QCustomPopupAction* action, ::QAction* qtAction);

  void SetPopupDrop(void* menu) override;
  void SetPopupStyle(int style) override;
  void SetPopupValue(LONG value) override;

 private:
  // Puts the menu and the tool buttons' popup mode as the style says.
  void applyMenu();

  QPointer<QMenu> m_menu;
  int m_style;
};

// A widget as the component model sees it: what a control action names.
// The widget is not owned; when it goes first, the control stays with no
// widget. Visible follows the widget's own shown or hidden state.
class QtWidgetControl : public QObject, public TControl {
  Q_OBJECT

 public:
  explicit QtWidgetControl(QWidget* widget);
  QWidget* widget() const { return m_widget; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_widget;
};

// A menu item that shows and hides a widget (a toolbar, the status bar): its
// check mark follows the widget's visibility, and choosing it flips that
// visibility before the action's own execution. Bound to the Control of a
// QControlAction (rebound whenever the action's control changes), or to a
// control directly when the action is of another kind.
class QtControlLink : public QtActionLink {
  Q_OBJECT

 public:
  QtControlLink(QCustomAction* action, ::QAction* qtAction);

  // Binds the item to `control` (null unbinds); used when the action is not
  // a control action.
  void bindControl(QtWidgetControl* control);
  QtWidgetControl* boundControl() const { return m_control.data(); }

  // Followed only when the action is a control action.
  void SetControl(TComponent* control) override;
  // While bound, the check mark is the widget's visibility.
  void SetChecked(bool checked) override;

 protected:
  void triggered() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refreshCheck();

  QPointer<QtWidgetControl> m_control;
  QPointer<QWidget> m_widget;
};

// A toolbar combo box bound to a combo action: the box shows the action's
// text, items and selection; a typed text (Return or focus leaving) or a
// chosen item goes to the action, which reports the change to its target.
class QtComboLink : public QObject, public QActionLink {
  Q_OBJECT

 public:
  // Adds a combo box to `toolbar`; `toolbarControl` is the toolbar in the
  // component model (may be null).
  QtComboLink(QCustomComboAction* action, QToolBar* toolbar, TControl* toolbarControl);
  ~QtComboLink() override;

  // Asks the action to refresh its list (1025, 517) before it drops down.
  QComboBox* comboBox() const { return m_box; }
  TControl& control() { return m_control; }

  void SetComboText(const std::u16string& text) override;
  void SetComboItems(const std::vector<std::u16string>& items) override;
  void SetItemIndex(int index) override;
  void SetComboStyle(int style) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetHint(const std::u16string& hint) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectEdit();
  void textEntered();
  void itemChosen(int index);
  QCustomComboAction* combo() const { return static_cast<QCustomComboAction*>(Action()); }

  QWidgetAction* m_widgetAction = nullptr;
  QComboBox* m_box = nullptr;
  TControl m_control;
  QLineEdit* m_connectedEdit = nullptr;
  bool m_syncing = false;
};

}  // namespace qmx
