// Three menu items of the main window: the task-pane switcher, the window
// arranger with its dialog, and the favourites menu.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <map>

#include "include/shell/task_pane.h"
#include "platform/base/com_ptr.h"
#include "shell/toolbars/dialogs/dialog_controls.h"
#include "shell/toolbars/tb_items.h"

namespace shell::toolbars {

// A submenu listing the shell's task panes: the current one checked, a
// separator between panes whose ids differ in their upper 16 bits, and
// the current pane's caption as the switcher's own caption. It follows the
// list through the list's events.
class TTBXTaskPaneItem final : public TTBXSubmenuItem {
  Q_OBJECT
 public:
  explicit TTBXTaskPaneItem(QObject* owner = nullptr);
  ~TTBXTaskPaneItem() override;

  IROShellTaskPanes* TaskPanes() const { return panes_.get(); }
  // Leaves the old list's events, joins the new one's and rebuilds.
  void SetTaskPanes(IROShellTaskPanes* panes);

  int CustomWidth() const { return customWidth_; }
  void SetCustomWidth(int value) { customWidth_ = value < -1 ? -1 : value; }
  int CustomHeight() const { return customHeight_; }
  void SetCustomHeight(int value) { customHeight_ = value < -1 ? -1 : value; }
  // The natural size with the custom width and height put in.
  QSize ViewerSize(const QSize& natural) const;

  // The pane an entry shows, or null.
  IShellTaskPane* PaneOf(const TTBCustomItem* entry) const;

  void RebuildPaneList();
  void RefreshCurrent();
  void PaneChanged(IShellTaskPane* pane, DWORD bits);
  void Clicked() override;

 private:
  class Sink;
  void TakeCurrentCaption();

  platform::ComPtr<IROShellTaskPanes> panes_;
  platform::ComPtr<IShellTaskPanesEvents> sink_;
  DWORD cookie_ = 0;
  std::map<const TTBCustomItem*, IShellTaskPane*> entries_;  // not counted
  int customWidth_ = -1;
  int customHeight_ = -1;
};

// A menu item that shows and hides a control (a toolbar, the status bar)
// named by its action: bound to a QControlAction, its check mark follows
// the action's control's visibility and choosing it flips that visibility
// before the action runs; a new control of the action rebinds it at once.
// With any other action it is a plain item.
class TTBXVisibilityToggleItemEx final : public TTBXItem {
  Q_OBJECT
 public:
  using TTBXItem::TTBXItem;
  // Binds the item's action (null unbinds).
  void BindAction(qmx::QCustomAction* action);
  // Choosing it goes through the Qt action, which the link follows.
  void Click() override { QtAction()->trigger(); }
  void Clicked() override;

 private:
  QPointer<QObject> link_;
};

// The "Arrange Windows" dialog.
class TArrangeWindowsDlg final : public QDialog {
  Q_OBJECT
 public:
  TArrangeWindowsDlg(QMdiArea* area, QWidget* parent = nullptr);

  int Arrangement() const { return arrangement_; }
  // Stores the code and checks its button (2 vertical, 3 cascade, anything
  // else horizontal) when it differs from the stored one.
  void SetArrangement(int code);

  TQDialogRadioButton* rbHori;
  TQDialogRadioButton* rbVert;
  TQDialogRadioButton* rbCascade;
  TQDialogOKButton* bnOK;
  QPushButton* bnCancel;

 private:
  void OKClick();
  QPointer<QMdiArea> area_;
  int arrangement_ = 1;
};

// 1 horizontal, 2 vertical, 3 cascade; 1 again whenever an arranger is made.
int& LastArrangement();

// Lays the document windows of area out one above another (1), side by
// side (2) or in a cascade (3).
void ArrangeWindows(QMdiArea* area, int code);

// The menu item that opens the dialog for its form's document windows
// (the MDI area of the first main window among its owners). It is enabled
// only while that form has document windows.
class TTBXWindowsArranger final : public TTBCustomItem {
  Q_OBJECT
 public:
  explicit TTBXWindowsArranger(QObject* owner = nullptr);

  QMdiArea* DocumentArea() const;
  void ViewerMade() override;
  void Clicked() override;
  // Runs the dialog; the default runs it modally. Tests answer for the user.
  std::function<int(TArrangeWindowsDlg&)> RunDialog;

 private:
  QPointer<TArrangeWindowsDlg> last_;
};

// Fills a submenu with the user's favourites: folders as submenus (each
// new one first when Sorted), shortcut files as items captioned with the
// file name without its extension, cut to MaxLength followed by "..", and
// hinted with their URL ("non url" without one).
class TFavoritesMenu final : public QObject {
  Q_OBJECT
 public:
  explicit TFavoritesMenu(QObject* owner = nullptr) : QObject(owner) {}

  TTBXSubmenuItem* SubMenuItem() const { return subMenuItem_.data(); }
  void SetSubMenuItem(TTBXSubmenuItem* item) { subMenuItem_ = item; }
  int MaxLength = 30;
  bool Sorted = true;
  // (sender, url, caption)
  std::function<void(TTBCustomItem*, const QString&, const QString&)> OnUrlClick;

  // The favourites folder: the value "Favorites" of the current user's
  // shell folders key; empty when missing.
  static QString FavoritesFolder();
  // Refills the submenu from FavoritesFolder().
  void Rebuild();
  // Refills the submenu from folder.
  void RebuildFrom(const QString& folder);

 private:
  void AddFolder(const QString& folder, TTBCustomItem* parent);

  QPointer<TTBXSubmenuItem> subMenuItem_;
};

// The URL of an Internet shortcut file: the value URL of its section
// [InternetShortcut]; empty when missing.
QString ReadShortcutUrl(const QString& file);

}  // namespace shell::toolbars
