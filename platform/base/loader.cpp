#include "platform/base/loader.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/base/codepage.h"
#include "platform/base/error.h"

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string folderOfAddress(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return folderOf(info.dli_fname);
}

bool endsWithNoCase(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && strncasecmp(s.c_str() + s.size() - n, suffix, n) == 0;
}

// Overrides set by tests, keyed by mapped file name. Read on every load by a
// bare name; written only by tests.
std::map<std::string, std::string>& moduleOverrides() {
  static std::map<std::string, std::string> overrides;
  return overrides;
}

HMODULE openExisting(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0) return nullptr;
  return static_cast<HMODULE>(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
}

}  // namespace

std::string moduleFileName(const std::string& name) {
  if (name.find('/') != std::string::npos || endsWithNoCase(name, ".so") ||
      name.find(".so.") != std::string::npos)
    return name;
  std::string base = name;
  if (endsWithNoCase(base, ".dll") || endsWithNoCase(base, ".drv")) base.resize(base.size() - 4);
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
  return "lib" + base + ".so";
}

HMODULE moduleOfAddress(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  // RTLD_NOLOAD hands back the existing handle (with one more reference, which
  // we drop again: the module stays loaded as long as its owner keeps it).
  void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) handle = dlopen(nullptr, RTLD_NOW);
  if (handle != nullptr) dlclose(handle);
  return static_cast<HMODULE>(handle);
}

std::string modulePath(HMODULE module) {
  if (module == nullptr) {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
  if (map->l_name == nullptr || map->l_name[0] == 0) return modulePath(nullptr);
  return map->l_name;
}

HMODULE loadLibraryFrom(const std::string& name, const void* callerAddress) {
  if (name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string file = moduleFileName(name);
  HMODULE module = nullptr;
  if (file.find('/') != std::string::npos) {
    module = openExisting(file);
  } else if (auto found = moduleOverrides().find(file); found != moduleOverrides().end()) {
    if (!found->second.empty()) module = openExisting(found->second);
  } else {
    static int anchor;
    for (const std::string& folder : {folderOfAddress(callerAddress), folderOfAddress(&anchor)}) {
      if (!folder.empty() && (module = openExisting(folder + file)) != nullptr) break;
    }
    if (module == nullptr) module = static_cast<HMODULE>(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
  }
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

void overrideModule(const std::string& name, const std::string& path) {
  moduleOverrides()[moduleFileName(name)] = path;
}

void clearModuleOverrides() { moduleOverrides().clear(); }

}  // namespace platform

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  if (lpLibFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::loadLibraryFrom(platform::acpToUtf8(lpLibFileName), __builtin_return_address(0));
}

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (lpLibFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::loadLibraryFrom(platform::toUtf8(lpLibFileName), __builtin_return_address(0));
}

HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE, DWORD) {
  if (lpLibFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::loadLibraryFrom(platform::toUtf8(lpLibFileName), __builtin_return_address(0));
}

BOOL FreeLibrary(HMODULE hLibModule) {
  if (hLibModule == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return dlclose(hLibModule) == 0 ? TRUE : FALSE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (hModule == nullptr || lpProcName == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(hModule, lpProcName);
  if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

namespace {

template <typename Char>
DWORD copyModuleName(const std::basic_string<Char>& path, Char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
  }
  std::copy(path.begin(), path.begin() + (size - 1), buffer);
  buffer[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string path = platform::modulePath(hModule);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copyModuleName(platform::utf8ToAcp(path), lpFilename, nSize);
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  std::string path = platform::modulePath(hModule);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copyModuleName(platform::fromUtf8(path), lpFilename, nSize);
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) return static_cast<HMODULE>(dlopen(nullptr, RTLD_NOW));
  std::string file = platform::moduleFileName(platform::acpToUtf8(lpModuleName));
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  dlclose(handle);  // the handle is borrowed, as on the original platform
  return static_cast<HMODULE>(handle);
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (lpModuleName == nullptr) return GetModuleHandleA(nullptr);
  return GetModuleHandleA(platform::utf8ToAcp(platform::toUtf8(lpModuleName)).c_str());
}

BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (phModule == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phModule = (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
                  ? platform::moduleOfAddress(reinterpret_cast<const void*>(lpModuleName))
                  : GetModuleHandleW(lpModuleName);
  if (*phModule == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

BOOL DisableThreadLibraryCalls(HMODULE) { return TRUE; }
