#pragma once

// What the shell stand-in modules share: the search for files on a path,
// whether a desktop is present, running a desktop helper without a shell,
// a record of what the modules were asked to do (read by tests and by
// headless sessions), and each module's import table.

#include <string>
#include <vector>

#include "platform/base/types.h"

// Finds a file on lpPath (folders separated by ';' or ':'), or with a null
// path on the default search path: the folder of the suite's libraries, the
// executable's folder, the current folder, then $PATH. A module name ending
// in ".dll" is looked for as "lib<lower-case base>.so". lpExtension is added
// to a name without one. Returns the length written without the terminator,
// the size needed with it when the buffer is short, or 0 when not found
// (ERROR_FILE_NOT_FOUND).
QZ_EXPORT DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength,
                            LPWSTR lpBuffer, LPWSTR* lpFilePart);

// One slot of a module's import table: the module and entry it names, and
// the address in use. A stand-in module exports its table as `QzImportTable`
// (ending with a null name), so that an API hook can swap one module's slot
// without touching any other module.
struct QzImportEntry {
  const char* moduleName;
  const char* procName;
  void* address;
};

namespace platform {

struct ShellAction {
  std::string action;               // "open", "mail", "messagebox"
  std::vector<std::string> values;  // UTF-8
};

// True when a graphical session is there to show things ($DISPLAY or
// $WAYLAND_DISPLAY set, and $OFFICE_HEADLESS not set).
PLATFORM_API bool desktopPresent();
// Runs a program found on $PATH with exactly these arguments (no shell) and
// waits for it; its exit status, or -1 when it could not be started.
PLATFORM_API int runProgram(const std::vector<std::string>& argv);
PLATFORM_API void recordShellAction(ShellAction action);
PLATFORM_API std::vector<ShellAction> shellActions();
PLATFORM_API void clearShellActions();
// Fills the empty slots of a table: the named module's entry, else a
// definition already loaded in the process; a slot nothing answers stays null.
PLATFORM_API void resolveImports(QzImportEntry* table);

}  // namespace platform
