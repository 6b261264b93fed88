// The Qt dialogs of the insert object form and of its change icon dialog.
// The widgets show the forms' models; every action goes through the forms.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace shell::dialogs {

class TInsertOLEObjectDlg;
class TChangeIconDlg;

class TChangeIconView final : public QDialog {
  Q_OBJECT

 public:
  explicit TChangeIconView(TChangeIconDlg& dialog, QWidget* parent = nullptr);
  void refresh();

  QListWidget* iconList() const { return m_icons; }
  QLineEdit* captionEdit() const { return m_caption; }
  QLabel* fileLabel() const { return m_file; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }
  QPushButton* browseButton() const { return m_browse; }

 private:
  TChangeIconDlg& m_dialog;
  QListWidget* m_icons = nullptr;
  QLineEdit* m_caption = nullptr;
  QLabel* m_file = nullptr;
  QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_browse = nullptr;
  bool m_refreshing = false;
};

// Runs the change icon dialog modally over `dialog`: true on OK.
bool RunChangeIconView(TChangeIconDlg& dialog);

class TInsertObjectView final : public QDialog {
  Q_OBJECT

 public:
  explicit TInsertObjectView(TInsertOLEObjectDlg& form, QWidget* parent = nullptr);
  void refresh();

  QRadioButton* newObjectButton() const { return m_newObject; }
  QRadioButton* fromFileButton() const { return m_fromFile; }
  QListWidget* typeList() const { return m_types; }
  QWidget* newObjectPanel() const { return m_newPanel; }
  QWidget* filePanel() const { return m_filePanel; }
  QLineEdit* fileNameEdit() const { return m_fileName; }
  QPushButton* browseButton() const { return m_browse; }
  QCheckBox* linkBox() const { return m_link; }
  QCheckBox* displayAsIconBox() const { return m_asIcon; }
  QWidget* iconPanel() const { return m_iconPanel; }
  QLabel* displayName() const { return m_displayName; }
  QPushButton* changeIconButton() const { return m_changeIcon; }
  QLabel* detail() const { return m_detail; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }

 private:
  void finishIfClosed();

  TInsertOLEObjectDlg& m_form;
  QRadioButton *m_newObject = nullptr, *m_fromFile = nullptr;
  QWidget *m_newPanel = nullptr, *m_filePanel = nullptr, *m_iconPanel = nullptr;
  QListWidget* m_types = nullptr;
  QLineEdit* m_fileName = nullptr;
  QPushButton *m_browse = nullptr, *m_changeIcon = nullptr, *m_ok = nullptr, *m_cancel = nullptr;
  QCheckBox *m_link = nullptr, *m_asIcon = nullptr;
  QLabel *m_displayName = nullptr, *m_detail = nullptr, *m_icon = nullptr;
  bool m_refreshing = false;
};

}  // namespace shell::dialogs
