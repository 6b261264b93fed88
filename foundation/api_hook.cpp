#include "foundation/api_hook.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/loader.h"
#include "platform/shell/shell_services.h"

namespace {

// The import table a module itself defines; null when it has none (a table
// found through the module's dependencies belongs to them, not to it).
QzImportEntry* importTableOf(HMODULE module) {
  void* table = dlsym(module, "QzImportTable");
  if (table == nullptr) return nullptr;
  link_map* map = nullptr;
  Dl_info info{};
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || dladdr(table, &info) == 0) return nullptr;
  return reinterpret_cast<ElfW(Addr)>(info.dli_fbase) == map->l_addr ? static_cast<QzImportEntry*>(table) : nullptr;
}

// Swaps the first slot of the hook's library that holds the current entry.
// False when the module imports nothing from that library.
bool patchModuleImport(const WindowsApiHook& hook) {
  QzImportEntry* table = importTableOf(hook.targetModule);
  if (table == nullptr) return false;
  bool importsLibrary = false;
  for (QzImportEntry* entry = table; entry->procName != nullptr; ++entry) {
    if (entry->moduleName == nullptr || strcasecmp(entry->moduleName, hook.libraryName) != 0) continue;
    importsLibrary = true;
    if (entry->address == hook.currentEntry) {
      entry->address = hook.replacementEntry;
      break;
    }
  }
  return importsLibrary;
}

int collectModule(dl_phdr_info* info, size_t, void* data) {
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
    static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
  }
  return 0;
}

}  // namespace

HRESULT _XSetWindowsAPIHook(WindowsApiHook* hook) {
  if (hook == nullptr || hook->functionName == nullptr || hook->libraryName == nullptr ||
      hook->currentEntry == nullptr)
    return E_INVALIDARG;
  if (hook->targetModule != nullptr) return patchModuleImport(*hook) ? S_OK : E_FAIL;

  static const int anchor = 0;
  const HMODULE self = platform::moduleOfAddress(&anchor);
  std::vector<std::string> paths;
  dl_iterate_phdr(collectModule, &paths);
  for (const std::string& path : paths) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) continue;
    if (module != self) {
      hook->targetModule = static_cast<HMODULE>(module);
      patchModuleImport(*hook);  // single failures are not reported
    }
    dlclose(module);
  }
  hook->targetModule = nullptr;
  return S_OK;
}

HRESULT _XUnhookWindowsAPIHooks(WindowsApiHook* hook) {
  if (hook == nullptr) return E_INVALIDARG;
  std::swap(hook->currentEntry, hook->replacementEntry);
  return _XSetWindowsAPIHook(hook);
}
