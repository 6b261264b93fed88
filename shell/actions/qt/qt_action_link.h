#pragma once

// The Qt side of the actions: links that make a Qt action (a menu item or a
// toolbar button) or a toolbar combo box follow a shell action, and hand
// clicks, typed texts and selections back to it. Each link mirrors its widget
// into the component model as a control bound to the action, so that the
// target search keeps the document as the target while the focus is in a
// toolbar combo box.

#include <memory>

#include <QObject>

#include "shell/actions/action.h"
#include "shell/actions/combo_action.h"

class QAction;
class QComboBox;
class QLineEdit;
class QWidgetAction;
class QToolBar;

namespace qmx {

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

  void SetCaption(const std::u16string& caption) override;
  void SetHint(const std::u16string& hint) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetChecked(bool checked) override;
  void SetDescription(const std::u16string& description) override;

 private:
  void syncAll();

  ::QAction* m_qtAction;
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
