#include "platform/shell/shell_services.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/loader.h"

extern char** environ;

namespace {

struct Records {
  std::mutex mutex;
  std::vector<platform::ShellAction> actions;
};

Records& records() {
  static Records* instance = new Records();
  return *instance;
}

bool isFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> splitFolders(const std::string& list) {
  std::vector<std::string> folders;
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ';' || list[i] == ':') {
      if (i > start) folders.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return folders;
}

std::vector<std::string> defaultFolders() {
  static int anchor;
  Dl_info info{};
  std::vector<std::string> folders;
  if (dladdr(&anchor, &info) != 0 && info.dli_fname != nullptr) folders.push_back(folderOf(info.dli_fname));
  folders.push_back(folderOf(platform::modulePath(nullptr)));
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) folders.push_back(cwd);
  if (const char* path = std::getenv("PATH")) {
    for (auto& folder : splitFolders(path)) folders.push_back(folder);
  }
  return folders;
}

}  // namespace

DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength, LPWSTR lpBuffer,
                  LPWSTR* lpFilePart) {
  if (lpFilePart != nullptr) *lpFilePart = nullptr;
  if (lpFileName == nullptr || lpFileName[0] == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string name = platform::toUtf8(lpFileName);
  std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
  if (lpExtension != nullptr && lpExtension[0] != 0 && base.find('.') == std::string::npos)
    name += platform::toUtf8(lpExtension);
  name = platform::moduleFileName(name);
  std::string found;
  if (name.find('/') != std::string::npos) {
    if (isFile(name)) found = name;
  } else {
    std::vector<std::string> folders = lpPath != nullptr ? splitFolders(platform::toUtf8(lpPath)) : defaultFolders();
    for (const auto& folder : folders) {
      std::string candidate = folder + "/" + name;
      if (isFile(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  if (found.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::u16string wide = platform::fromUtf8(found);
  if (lpBuffer == nullptr || wide.size() + 1 > nBufferLength) return static_cast<DWORD>(wide.size() + 1);
  std::memcpy(lpBuffer, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  if (lpFilePart != nullptr) *lpFilePart = lpBuffer + (wide.rfind(u'/') + 1);
  return static_cast<DWORD>(wide.size());
}

namespace platform {

bool desktopPresent() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != 0;
  };
  return !set("OFFICE_HEADLESS") && (set("DISPLAY") || set("WAYLAND_DISPLAY"));
}

int runProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void recordShellAction(ShellAction action) {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.actions.push_back(std::move(action));
}

std::vector<ShellAction> shellActions() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  return r.actions;
}

void clearShellActions() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.actions.clear();
}

void resolveImports(QzImportEntry* table) {
  for (QzImportEntry* entry = table; entry != nullptr && entry->procName != nullptr; ++entry) {
    if (entry->address != nullptr) continue;
    if (entry->moduleName != nullptr) {
      if (HMODULE module = LoadLibraryA(entry->moduleName)) {
        entry->address = reinterpret_cast<void*>(GetProcAddress(module, entry->procName));
        // The module stays loaded while its entry is in use.
        if (entry->address == nullptr) FreeLibrary(module);
      }
    }
    if (entry->address == nullptr) entry->address = dlsym(RTLD_DEFAULT, entry->procName);
  }
}

}  // namespace platform
