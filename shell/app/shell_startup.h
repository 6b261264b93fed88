#pragma once

// The start-up unit: the single-instance hand-over, the application
// window's procedure that receives file lists, the pending files and the
// hand-over of files to the core as event 795, and the shutdown.
//
// Invariants:
//   1. The application window carries ShellAppWndProc from
//      SingleInstanceCheck until ShutdownShell; a process that ends in
//      SingleInstanceCheck never installs it.
//   2. A file list that arrives before the core set its notification sink
//      is kept as the pending list (a later one replaces it); after that,
//      lists go to the core at once.
//   3. File lists are UTF-8 from the channel to HandPendingFiles and UTF-16
//      in the list the core receives.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/command_line.h"
#include "shell/app/pending_files.h"
#include "shell/app/program_profile.h"
#include "shell/app/startup.h"

namespace shell {

class TShellApplication;

// How this instance reaches a running one and is reached by later ones.
class SingleInstanceChannel {
 public:
  virtual ~SingleInstanceChannel() = default;
  // Hands the payload to a running instance; true when one took it.
  virtual bool handOver(std::string_view payload) = 0;
  // Starts answering later instances through the application window.
  virtual void listen(HWND applicationWindow) = 0;
  virtual void stop() = 0;
};

// The platform's channel for the program's single-instance message name.
std::unique_ptr<SingleInstanceChannel> platformSingleInstanceChannel(const std::string& messageName);

class ShellStartup {
 public:
  ShellStartup(const ProgramProfile& profile, Application& application, SingleInstanceChannel& channel);
  ~ShellStartup();
  ShellStartup(const ShellStartup&) = delete;
  ShellStartup& operator=(const ShellStartup&) = delete;

  // Parses the parameters, handles the register switches and hands file
  // names to a running instance. endProcess is set when the process must
  // end now (a register switch was handled, or a running instance took the
  // files: exit code 0).
  StartupExit SingleInstanceCheck(const std::vector<std::string>& parameters, const StartupMessageFn& showMessage);

  bool showSplash() const { return m_parsed.showSplash; }
  const ParsedCommandLine& parsed() const { return m_parsed; }
  RegisterState registerState() const { return m_registerState; }
  const PendingFiles& pendingFiles() const { return m_pending; }
  bool procedureInstalled() const { return m_installed; }
  UINT singleInstanceMessage() const { return m_message; }

  // The shell application that files go to once its sink is set.
  void setShellApplication(TShellApplication* application) { m_shellApplication = application; }

  // Chooses the start mode and starts the core; automation and embedding
  // starts hide the application window and do not show the main form. When
  // the core is up, pending files go to it as event 795.
  CoreStartResult InitCore(const std::u16string& programPath, const StartupMessageFn& showMessage);

  // Sends a UTF-8 file list to the core's sink as event 795; false when the
  // core has no sink yet.
  bool HandPendingFiles(std::string_view utf8Text);

  // Puts the saved window procedure back and, unless a register switch was
  // handled, terminates the core. Runs once.
  void ShutdownShell();

  static LRESULT CALLBACK ShellAppWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void installProcedure();
  void sendToOwnWindow(const std::string& payload);

  const ProgramProfile& m_profile;
  Application& m_application;
  SingleInstanceChannel& m_channel;
  TShellApplication* m_shellApplication = nullptr;
  ParsedCommandLine m_parsed;
  RegisterState m_registerState = RegisterState::None;
  PendingFiles m_pending;
  UINT m_message = 0;
  WNDPROC m_savedProcedure = nullptr;
  bool m_installed = false;
  bool m_coreStarted = false;
  bool m_shutDown = false;
};

}  // namespace shell
