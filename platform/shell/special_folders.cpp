#include "platform/shell/special_folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/base/codepage.h"
#include "platform/base/thread_locale.h"

namespace platform {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string home() {
  std::string value = environment("HOME");
  return value.empty() ? "/tmp/" + loginName() : value;
}

std::string configHome() {
  std::string value = environment("XDG_CONFIG_HOME");
  return value.empty() ? home() + "/.config" : value;
}

std::string dataHome() {
  std::string value = environment("XDG_DATA_HOME");
  return value.empty() ? home() + "/.local/share" : value;
}

// Reads XDG_<key>_DIR from user-dirs.dirs ("$HOME/Documents" style values).
std::string userDir(const char* key, const char* fallback) {
  std::ifstream file(configHome() + "/user-dirs.dirs");
  std::string prefix = std::string("XDG_") + key + "_DIR=";
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) value = home() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return home() + "/" + fallback;
}

std::string commonRoot() { return dataHome() + "/velmarin/common"; }

}  // namespace

void createFolders(const std::string& path) {
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') mkdir(path.substr(0, pos).c_str(), 0755);
  }
}

std::string specialFolder(int csidl) {
  switch (csidl & ~CSIDL_FLAG_MASK) {
    case CSIDL_PROFILE: return home();
    case CSIDL_APPDATA: return configHome();
    case CSIDL_LOCAL_APPDATA: return dataHome();
    case CSIDL_PERSONAL: return userDir("DOCUMENTS", "Documents");
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return userDir("DESKTOP", "Desktop");
    case CSIDL_TEMPLATES: return userDir("TEMPLATES", "Templates");
    case CSIDL_FONTS: return "/usr/share/fonts";
    case CSIDL_COMMON_APPDATA: return commonRoot() + "/AppData";
    case CSIDL_COMMON_DOCUMENTS: return commonRoot() + "/Documents";
    default: return {};
  }
}

}  // namespace platform

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR pszPath) {
  if (pszPath == nullptr) return E_INVALIDARG;
  pszPath[0] = 0;
  std::string path = platform::specialFolder(csidl);
  if (path.empty()) return E_INVALIDARG;
  // The common folders are ours to make; the others normally exist already.
  int id = csidl & ~CSIDL_FLAG_MASK;
  if ((csidl & CSIDL_FLAG_CREATE) || id == CSIDL_COMMON_APPDATA || id == CSIDL_COMMON_DOCUMENTS)
    platform::createFolders(path);
  std::u16string wide = platform::fromUtf8(path);
  if (wide.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(pszPath, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  return S_OK;
}

HRESULT SHGetFolderPathA(HWND hwnd, int csidl, HANDLE token, DWORD flags, LPSTR pszPath) {
  if (pszPath == nullptr) return E_INVALIDARG;
  WCHAR wide[MAX_PATH];
  HRESULT hr = SHGetFolderPathW(hwnd, csidl, token, flags, wide);
  if (FAILED(hr)) {
    pszPath[0] = 0;
    return hr;
  }
  std::string narrow = platform::wideToAcp(wide);
  if (narrow.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(pszPath, narrow.c_str(), narrow.size() + 1);
  return S_OK;
}
