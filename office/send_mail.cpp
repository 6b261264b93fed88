// Sending a document by mail through the simple-mail module.

#include <algorithm>
#include <string>

#include "office/user_information.h"
#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/shell/mapi.h"
#include "platform/shell/shell_services.h"

namespace qmx {

namespace {
constexpr WCHAR kMailModule[] = u"MAPI32.DLL";
constexpr std::size_t kMaxAttachmentName = 259;
constexpr std::size_t kPathBuffer = 4096;
}  // namespace

std::string attachmentName(const std::string& acpPath) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < acpPath.size(); ++i) {
    const auto byte = static_cast<unsigned char>(acpPath[i]);
    if (IsDBCSLeadByte(byte) && i + 1 < acpPath.size()) {
      ++i;  // the trail byte may look like a separator
      continue;
    }
    if (byte == '\\' || byte == '/' || byte == ':') start = i + 1;
  }
  return acpPath.substr(start, kMaxAttachmentName);
}

HRESULT sendMail(const WCHAR* path, HWND window, const WCHAR* searchPath) {
  if (path == nullptr) return E_INVALIDARG;
  WCHAR modulePath[kPathBuffer] = {};
  const DWORD found = SearchPathW(searchPath, kMailModule, nullptr, kPathBuffer, modulePath, nullptr);
  if (found == 0 || found >= kPathBuffer) return E_FAIL;

  std::string pathBytes = platform::wideToAcp(path);
  std::string nameBytes = attachmentName(pathBytes);
  MapiFileDesc file{};
  file.nPosition = 0xFFFFFFFFu;
  file.lpszPathName = pathBytes.data();
  file.lpszFileName = nameBytes.data();
  MapiMessage message{};
  message.nFileCount = 1;
  message.lpFiles = &file;

  HMODULE module = LoadLibraryW(modulePath);
  if (module == nullptr) return E_FAIL;
  auto send = reinterpret_cast<MAPISendMailFunction>(GetProcAddress(module, "MAPISendMail"));
  if (send == nullptr) {
    FreeLibrary(module);
    return E_FAIL;
  }
  // The service's own answer (cancelled, failed) is not passed on.
  send(0, reinterpret_cast<ULONG_PTR>(window), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
  FreeLibrary(module);
  return S_OK;
}

}  // namespace qmx

HRESULT qmx_SendMail(const WCHAR* path, HWND window) {
  try {
    return qmx::sendMail(path, window, nullptr);
  } catch (...) {
    return E_FAIL;
  }
}
