#pragma once

// Opening a document or an address with the desktop's handler. Only the verb
// "open" is known; only existing files and http, https and mailto addresses
// are opened, by running xdg-open with that one argument and no shell, and
// only when a desktop is present. Headless the call is recorded instead.

#include <string>
#include <vector>

#include "platform/user/window.h"

constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_PNF = 3;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_OOM = 8;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// Answers a value above 32 on success, an SE_ERR_ code otherwise. Parameters
// and the working folder are not passed on.
QZ_EXPORT HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                                  LPCWSTR lpDirectory, INT nShowCmd);

namespace platform {

enum class ShellExecuteMode {
  Automatic,  // run when a display is present and Qt is not offscreen
  Record,
  Run,
};
PLATFORM_API void setShellExecuteMode(ShellExecuteMode mode);

struct ShellExecuteCall {
  std::u16string verb;
  std::u16string target;
  bool ran = false;
};
PLATFORM_API std::vector<ShellExecuteCall> takeShellExecuteCalls();

}  // namespace platform
