#include <sys/stat.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/shell/hlink.h"
#include "platform/shell/shell_services.h"

// The user calls of this module go through its own import table, so that a
// hook can replace them for this module alone.
QZ_EXPORT QzImportEntry QzImportTable[];
QzImportEntry QzImportTable[] = {
    {"user32.dll", "MessageBoxA", nullptr},
    {nullptr, nullptr, nullptr},
};

namespace {

constexpr UINT kMessageBoxError = 0x10;  // MB_OK | MB_ICONERROR
using MessageBoxAFunction = int (*)(HWND, LPCSTR, LPCSTR, UINT);

// The slots are filled when the module is loaded.
__attribute__((constructor)) void resolveOwnImports() { platform::resolveImports(QzImportTable); }

void showError(const std::string& text) {
  auto messageBox = reinterpret_cast<MessageBoxAFunction>(QzImportTable[0].address);
  if (messageBox == nullptr) {
    platform::resolveImports(QzImportTable);
    messageBox = reinterpret_cast<MessageBoxAFunction>(QzImportTable[0].address);
  }
  std::string acpText = platform::utf8ToAcp(text);
  if (messageBox != nullptr) messageBox(nullptr, acpText.c_str(), "Microsoft Office Hyperlinks", kMessageBoxError);
  platform::recordShellAction({"messagebox", {text, "Microsoft Office Hyperlinks"}});
}

bool hasScheme(const std::string& target) {
  size_t colon = target.find(':');
  if (colon == std::string::npos || colon < 2) return false;  // "C:" stays a drive, not a scheme
  for (size_t i = 0; i < colon; ++i) {
    char c = target[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace

HRESULT HlinkNavigateToStringReference(LPCWSTR szTarget, LPCWSTR szLocation, IUnknown*, DWORD, IUnknown*, DWORD,
                                       IUnknown*, IUnknown*, IUnknown*) {
  if (szTarget == nullptr || szTarget[0] == 0) return E_INVALIDARG;
  std::string target = platform::toUtf8(szTarget);
  std::string location = szLocation != nullptr ? platform::toUtf8(szLocation) : std::string();
  platform::recordShellAction({"open", {target, location}});
  if (!hasScheme(target)) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
      showError("Cannot open the specified file: " + target);
      return INET_E_RESOURCE_NOT_FOUND;
    }
  }
  if (!platform::desktopPresent()) return S_OK;
  std::string full = location.empty() ? target : target + "#" + location;
  if (platform::runProgram({"xdg-open", full}) != 0) {
    showError("Cannot open the specified file: " + target);
    return INET_E_RESOURCE_NOT_FOUND;
  }
  return S_OK;
}
