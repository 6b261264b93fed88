// Toolbar themes and the dialog that switches them (common dialog 12292).
// A theme is a named style sheet for the toolbar layer (docks, toolbars,
// menus, dockable panels) applied to the whole application; "Office2003"
// is registered first and is the current theme until another is chosen.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace shell::toolbars {

inline constexpr int kChangeThemeDialogId = 12292;
inline constexpr char kDefaultThemeName[] = "Office2003";

// The registered themes in registration order (the built-in ones on first
// use); registering a known name replaces its style sheet.
QStringList ThemeNames();
void RegisterTheme(const QString& name, const QString& styleSheet);
QString CurrentTheme();
// Applies the theme to the application; false for an unknown name.
bool SetCurrentTheme(const QString& name);
QString ThemeStyleSheet(const QString& name);

// The "Change Theme" dialog: choosing a name in the list previews it at
// once; OK keeps it, Cancel brings back the theme current when the dialog
// was made.
class TChangeThemeDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit TChangeThemeDlg(QWidget* parent = nullptr);

  QListWidget* ThemeListBox() const { return themeListBox_; }
  QLabel* ThemeNameLabel() const { return lbThemeName_; }
  QPushButton* OKButton() const { return btnOK_; }
  QPushButton* CancelButton() const { return btnCancel_; }
  QString FormerTheme() const { return former_; }
  // Cancel, Escape or closing the window: the former theme comes back.
  void reject() override;

 private:
  void ThemeListBoxClick();

  QListWidget* themeListBox_;
  QLabel* lbThemeName_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  QString former_;
};

// Registers and removes the dialog's common-dialog entry: it reads no
// parameter, sets no result, and its result code is the dialog's modal
// result (1 OK, 2 Cancel).
void RegisterChangeThemeEntry();
void UnregisterChangeThemeEntry();

}  // namespace shell::toolbars
