#include "foundation/folders.h"
#include "platform/base/loader.h"

namespace {

constexpr DWORD kProcessAttach = 1;

// The module's load entry: hands the handle of the module holding this code
// to the folder helpers, which need it for the module's own path.
__attribute__((constructor)) void onModuleLoad() {
  static const int anchor = 0;
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&anchor), &module);
  InitPathHelpers(module, kProcessAttach, nullptr);
}

}  // namespace
