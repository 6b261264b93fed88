#include "office/module_start.h"
#include "platform/base/loader.h"

// The shared library's load entry. It is compiled into libqmx10.so only, never
// into the object library that the tests link, so a test process neither
// registers anything at start nor runs the clean-up list at exit.
namespace {

HMODULE thisModule() {
  static const int anchor = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&anchor), &module);
  return module;
}

__attribute__((constructor)) void onModuleLoad() { qmx::attachModule(thisModule()); }

__attribute__((destructor)) void onModuleUnload() { qmx::detachModule(); }

}  // namespace
