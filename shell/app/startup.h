#pragma once

// The decisions of start-up that come before the run loop: the register
// switches and the call of the core's initialisation. Each answers what the
// process does next; the program's main block acts on it. Messages go
// through a caller-given function so that start-up runs headless in tests.

#include <functional>
#include <string>
#include <vector>

#include "shell/app/command_line.h"
#include "shell/app/program_profile.h"

namespace shell {

// Shows a message box: text, caption (empty: the application's title) and
// MB_ flags.
using StartupMessageFn = std::function<void(const std::string& text, const std::string& caption, UINT flags)>;

struct StartupExit {
  bool endProcess = false;
  int exitCode = 0;
};

// Handles "/register", "-register", "/unregister" and "-unregister" as the
// first parameter through the core's QZDllUpdateRegistry(0, -1 or 0). The
// process ends after a register switch: with 0 when the call succeeded, and
// after the initialisation-error box with 1 when it failed.
StartupExit CheckRegisterSwitches(const ProgramProfile& profile, const std::vector<std::string>& parameters,
                                  const StartupMessageFn& showMessage);

// The language step, run before anything else: loads "<program>.lng" from
// the program folder, sets the thread locale 2052 and makes the catalogue the
// source of the shell's strings. Without a catalogue of the program's version
// the "Fatal Error" box is shown and the process ends with 1, unless
// VYN_SHELL_NOLNG is set, when the built-in texts are used.
StartupExit LoadLocalRes(const ProgramProfile& profile, std::string_view programFolder,
                         std::string_view executablePath, const StartupMessageFn& showMessage);

enum class CoreStart {
  Running,   // QZDllInitialize answered 0: start-up goes on
  Declined,  // it answered 1: the core was terminated, the process ends with 0
  Failed,    // anything else: the error box was shown, the process ends with 1
};

struct CoreStartResult {
  CoreStart outcome = CoreStart::Failed;
  StartMode mode = StartMode::Normal;
  HRESULT result = 0;
  int exitCode = 0;
};

// The start mode handed to the core: OpenFiles when a file list is pending,
// else automation or embedding by switch, else normal.
StartMode coreStartMode(const ParsedCommandLine& parsed, bool filesPending);

// Calls the core's QZDllInitialize with the program's path, the start mode
// and the shell application. A core that is not linked counts as failed.
CoreStartResult InitCoreFromCommandLine(const ProgramProfile& profile, const std::u16string& programPath,
                                        const ParsedCommandLine& parsed, bool filesPending,
                                        IShellApplication* application, const StartupMessageFn& showMessage);

}  // namespace shell
