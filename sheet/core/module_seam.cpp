#include "sheet/core/module_seam.h"

#include "platform/base/codepage.h"
#include "platform/base/loader.h"

namespace nyxcore {

HMODULE loadSuiteModule(const WCHAR* baseName) { return LoadLibraryW(baseName); }

void* findSuiteEntry(HMODULE module, const WCHAR* entryName) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, platform::toUtf8(entryName).c_str()));
}

void freeSuiteModule(HMODULE module) {
  if (module != nullptr) FreeLibrary(module);
}

}  // namespace nyxcore
