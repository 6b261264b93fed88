#pragma once

// Plugs the shell's forms into the shell application: its common-dialog,
// dialog and document-window operations go to the registries' runners, its
// window list is a TROShellWindows, its task panes a TROShellTaskPanes, and
// dropped files reach its sink. One
// per shell application; it must not outlive it.

#include "include/shell/tool_tip.h"
#include "shell/app/shell_application.h"
#include "shell/forms/task_panes.h"
#include "shell/forms/window_list.h"

namespace shell {

class ApplicationForms {
 public:
  explicit ApplicationForms(TShellApplication& application);
  ~ApplicationForms();
  ApplicationForms(const ApplicationForms&) = delete;
  ApplicationForms& operator=(const ApplicationForms&) = delete;

  TROShellWindows& windows() { return m_windows; }
  TROShellTaskPanes& taskPanes() { return m_taskPanes; }

 private:
  TShellApplication& m_application;
  IShellToolTip* m_toolTip = nullptr;
  TROShellWindows m_windows;
  TROShellTaskPanes m_taskPanes;
};

}  // namespace shell
