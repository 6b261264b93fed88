#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/shell/mapi.h"
#include "platform/shell/shell_services.h"

// This module makes no user calls yet; its table is there for the hook all
// the same, so every stand-in module answers the same way.
QZ_EXPORT QzImportEntry QzImportTable[];
QzImportEntry QzImportTable[] = {
    {"user32.dll", "MessageBoxA", nullptr},
    {nullptr, nullptr, nullptr},
};

namespace {
__attribute__((constructor)) void resolveOwnImports() { platform::resolveImports(QzImportTable); }
}  // namespace

ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage* lpMessage, FLAGS, ULONG) {
  if (lpMessage == nullptr || (lpMessage->nFileCount > 0 && lpMessage->lpFiles == nullptr))
    return MAPI_E_INVALID_MESSAGE;
  std::vector<std::string> attachments;
  for (ULONG i = 0; i < lpMessage->nFileCount; ++i) {
    const MapiFileDesc& file = lpMessage->lpFiles[i];
    if (file.lpszPathName == nullptr) return MAPI_E_ATTACHMENT_NOT_FOUND;
    std::string path = platform::acpToUtf8(file.lpszPathName);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return MAPI_E_ATTACHMENT_NOT_FOUND;
    std::string name = file.lpszFileName != nullptr ? platform::acpToUtf8(file.lpszFileName) : std::string();
    platform::recordShellAction({"mail", {path, name, std::to_string(static_cast<LONG>(file.nPosition))}});
    attachments.push_back(path);
  }
  if (!platform::desktopPresent()) return SUCCESS_SUCCESS;
  std::vector<std::string> argv{"xdg-email"};
  if (lpMessage->lpszSubject != nullptr) {
    argv.push_back("--subject");
    argv.push_back(platform::acpToUtf8(lpMessage->lpszSubject));
  }
  for (const auto& path : attachments) {
    argv.push_back("--attach");
    argv.push_back(path);
  }
  return platform::runProgram(argv) == 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}
