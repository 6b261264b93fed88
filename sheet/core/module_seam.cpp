#include "sheet/core/module_seam.h"

#include "foundation/module_binding.h"

namespace nyxcore {

// Suite modules are bound through the foundation, which finds them by base
// name beside the libraries.
HMODULE loadSuiteModule(const WCHAR* baseName) { return _Xloadlibrary(baseName, 0); }

void* findSuiteEntry(HMODULE module, const WCHAR* entryName) {
  if (module == nullptr) return nullptr;
  FARPROC entry = nullptr;
  return reinterpret_cast<void*>(_Xgetprocaddr(module, entryName, &entry));
}

void freeSuiteModule(HMODULE module) {
  if (module != nullptr) _Xfreelibrary(module);
}

}  // namespace nyxcore
