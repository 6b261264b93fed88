// What the main form adds for automation: its command bars through
// IShellMainForm, and the question before it closes while automation
// clients hold objects of the program.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "include/shell/shell_application.h"
#include "shell/toolbars/automation/command_bars_server.h"
#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars {

// A reference-counted object answering IShellMainForm for the form whose
// toolbar manager is given; GetCommandBars answers the manager's
// automation object (E_UNEXPECTED and null once the manager went).
HRESULT CreateMainFormCommandBars(TTBManager* manager, IShellMainFormCommandBars** out);

// Watches a window's close requests: while clients hold objects, a close
// goes ahead only when ask answers Yes (the default asker shows a warning
// box with Yes and No, No the default).
class TCloseGuard final : public QObject {
  Q_OBJECT
 public:
  explicit TCloseGuard(QWidget* window, AskFunction ask = {});
  static int AskWithMessageBox(QWidget* parent, const std::u16string& text, const std::u16string& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  AskFunction ask_;
};

}  // namespace shell::toolbars
