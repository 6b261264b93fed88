// The Qt dialog of the document properties form: the General, Summary and
// Custom pages over the form's models, OK and Cancel through the form.
#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace shell::dialogs {

class TPropertyDlg;
struct TEditModel;

class TPropertyView final : public QDialog {
  Q_OBJECT

 public:
  explicit TPropertyView(TPropertyDlg& form, QWidget* parent = nullptr);

  // Copies the form's state into the widgets.
  void refresh();

  QTabWidget* pages() const { return m_pages; }
  // The summary edits in the form's order: title, subject, author, manager,
  // company, category, keyword, hyperlink base.
  QLineEdit* summaryEdit(int index) const { return m_summary[static_cast<size_t>(index)]; }
  QPlainTextEdit* comments() const { return m_comments; }
  QLabel* generalValue(int index) const { return m_general[static_cast<size_t>(index)]; }
  QLineEdit* customName() const { return m_customName; }
  QListWidget* nameList() const { return m_nameList; }
  QComboBox* customType() const { return m_customType; }
  QLineEdit* customValue() const { return m_customValue; }
  QRadioButton* yesButton() const { return m_yes; }
  QRadioButton* noButton() const { return m_no; }
  QPushButton* addButton() const { return m_add; }
  QPushButton* deleteButton() const { return m_delete; }
  QTreeWidget* rows() const { return m_rows; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

 private:
  void finishIfClosed();

  TPropertyDlg& m_form;
  QTabWidget* m_pages = nullptr;
  std::vector<QLabel*> m_general;
  std::vector<QCheckBox*> m_attributes;
  std::vector<QLineEdit*> m_summary;
  std::vector<TEditModel*> m_summaryModels;
  QPlainTextEdit* m_comments = nullptr;
  QLabel* m_template = nullptr;
  QLineEdit *m_customName = nullptr, *m_customValue = nullptr;
  QListWidget* m_nameList = nullptr;
  QComboBox* m_customType = nullptr;
  QRadioButton *m_yes = nullptr, *m_no = nullptr;
  QPushButton *m_add = nullptr, *m_delete = nullptr, *m_ok = nullptr, *m_cancel = nullptr;
  QTreeWidget* m_rows = nullptr;
  bool m_refreshing = false;
};

}  // namespace shell::dialogs
