// The toolbar layer's own main form: a menu bar, the standard, formatting
// and drawing toolbars, a task-pane panel docked on the right with its
// caption toolbar, document windows and a status bar. It serves its
// command bars to automation and asks before closing while clients hold
// objects.
#pragma once

#include <QMainWindow>
#include <QMdiArea>

#include <memory>

#include "include/shell/shell_application.h"
#include "shell/actions/combo_action.h"
#include "shell/actions/qt/qt_action_link.h"
#include "platform/base/com_ptr.h"
#include "shell/toolbars/automation/main_form_bars.h"
#include "shell/toolbars/customize_menu.h"
#include "shell/toolbars/pack/menu_items.h"
#include "shell/toolbars/pack/pack_extensions.h"
#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars {

class TDemoMainForm final : public QMainWindow {
  Q_OBJECT
 public:
  TDemoMainForm();
  ~TDemoMainForm() override;

  TTBManager* Manager() const { return manager_; }
  TTBXEXDockablePanel* TaskPanePanel() const { return taskPane_; }
  QMdiArea* Documents() const { return documents_; }
  // The form's IShellMainForm half.
  IShellMainFormCommandBars* MainFormInterface() const { return bars_.get(); }

 private:
  TTBXToolbar* AddToolbar(const char* name, const char* caption, const char* dock, int row, int pos);

  TTBManager* manager_;
  QMdiArea* documents_;
  TTBXEXDockablePanel* taskPane_ = nullptr;
  TTBCustomizePopupMenu* customize_ = nullptr;
  platform::ComPtr<IShellMainFormCommandBars> bars_;
  // The status-bar item of the View menu names the status bar through this
  // action.
  std::unique_ptr<qmx::QtWidgetControl> statusControl_;
  qmx::QControlAction qStatusBar_;
  QPointer<TTBXVisibilityToggleItemEx> statusItem_;
};

}  // namespace shell::toolbars
