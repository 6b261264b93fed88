// The Qt dialog of the templates form: a tab per template folder, the list
// of the current folder, the Up button, the preview and OK/Cancel. The
// widgets show the form's state and every action goes through the form.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
class QToolButton;

namespace shell::dialogs {

class TNewTemplateDlg;

class TTemplateView final : public QDialog {
  Q_OBJECT

 public:
  explicit TTemplateView(TNewTemplateDlg& form, QWidget* parent = nullptr);

  // Copies the form's tabs, items, selection, buttons and preview into the
  // widgets.
  void refresh();

  QTabBar* tabs() const { return m_tabs; }
  QListWidget* list() const { return m_list; }
  QToolButton* upButton() const { return m_up; }
  QLabel* preview() const { return m_preview; }
  QLabel* notPreviewLabel() const { return m_notPreview; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

 private:
  void finishIfClosed();

  TNewTemplateDlg& m_form;
  QTabBar* m_tabs = nullptr;
  QListWidget* m_list = nullptr;
  QToolButton* m_up = nullptr;
  QLabel* m_preview = nullptr;
  QLabel* m_notPreview = nullptr;
  QPushButton *m_ok = nullptr, *m_cancel = nullptr;
  bool m_refreshing = false;
};

}  // namespace shell::dialogs
