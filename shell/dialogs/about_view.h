// The Qt dialog of the about box: its labels and buttons show the form's
// models and the buttons run the form's own handlers.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace shell::dialogs {

class TAboutDlg;

class TAboutView final : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutView(TAboutDlg& form, QWidget* parent = nullptr);

  // Copies the form's texts and button states into the widgets.
  void refresh();

  QLabel* versionLabel() const { return m_version; }
  QLabel* suiteLabel() const { return m_suite; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* techSupportButton() const { return m_techSupport; }

 private:
  void okClicked();
  void techSupportClicked();

  TAboutDlg& m_form;
  QLabel *m_title = nullptr, *m_version = nullptr, *m_suite = nullptr, *m_copyright = nullptr,
         *m_licence = nullptr, *m_warning = nullptr, *m_extra = nullptr;
  QPushButton *m_ok = nullptr, *m_techSupport = nullptr;
};

}  // namespace shell::dialogs
