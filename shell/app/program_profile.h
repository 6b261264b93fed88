#pragma once

// What differs between the three programs: their names, their version words
// and the entry points of their core library. Everything else in the shell's
// start-up is shared and reads only this.

#include <cstdint>
#include <string>

#include "include/shell/shell_application.h"

namespace shell {

// The core library's entry points. QZDllInitialize answers 0 when the core is
// up, 1 when it declined quietly and anything else on failure.
using QZDllInitializeFn = HRESULT (*)(const OLECHAR* programPath, INT startMode, IShellApplication* application);
using QZDllTerminateFn = HRESULT (*)();
using QZDllUpdateRegistryFn = HRESULT (*)(INT reserved, INT doRegister);

struct ProgramProfile {
  std::string shortName;              // "vyn", "nyx", "zyd"
  std::string singleInstanceMessage;  // the registered message name of the program
  std::string helpFile;
  // The program's version words; its language catalogue must carry the same.
  uint32_t versionMS = 0;
  uint32_t versionLS = 0;
  QZDllInitializeFn QZDllInitialize = nullptr;
  QZDllTerminateFn QZDllTerminate = nullptr;
  QZDllUpdateRegistryFn QZDllUpdateRegistry = nullptr;

  // The splash picture in the program folder: "<short name>startup.bmp".
  std::string splashFileName() const { return shortName + "startup.bmp"; }
};

}  // namespace shell
