#pragma once

// The main block that vyn, nyx and zyd share: the language step, the
// single-instance check, the front end's main form, the splash, the core's
// start, the run loop and the shutdown, with the exceptions manager and its
// hook around the run loop. Only the program profile and the front end
// differ between the programs.

#include <functional>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/app/program_profile.h"
#include "shell/app/shell_startup.h"

namespace shell {

class TShellApplication;

struct ShellFrontEnd {
  // Creates the data module and the main form; answers the main form's
  // window (null: no main form, the run loop is not entered).
  std::function<HWND(Application&, TShellApplication&)> createMainForm;
  // Frees the main form after the run loop.
  std::function<void()> destroyMainForm;
  // Shows the main form (made visible unless the start hides it).
  std::function<void()> showMainForm;
};

struct ShellProgramOptions {
  // The folder of the language catalogue and the splash; empty: the
  // executable's folder.
  std::string programFolder;
  // The executable's path; empty: the running executable's.
  std::string executablePath;
  // The single-instance channel; null: the platform's channel for the
  // profile's message name.
  SingleInstanceChannel* channel = nullptr;
};

// Runs the program with its parameters (without the program name) and
// answers the process's exit code.
int RunShellProgram(const ProgramProfile& profile, const std::vector<std::string>& parameters,
                    const ShellFrontEnd& frontEnd, const ShellProgramOptions& options = {});

}  // namespace shell
