// Load and unload work of the library. The pools and the handle set must
// exist before the first exported call, so they are made in an ELF
// constructor, which the loader runs before dlopen returns (and before main
// for a program linked with the library).

#include "foundation/folders.h"
#include "platform/base/loader.h"
#include "sheet/tokens/handle_table.h"
#include "sheet/tokens/token_pool.h"

namespace nyxalgo {
namespace {

constexpr DWORD kProcessAttach = 1;

// The module-path helpers compiled into this library first learn which module
// holds them, so that GetOwnModulePath names libnyxalgo.so itself.
__attribute__((constructor)) void loadLibrary() {
  InitPathHelpers(platform::moduleOfAddress(reinterpret_cast<const void*>(&loadLibrary)), kProcessAttach, nullptr);
  createModulePools();
  createHandleTable();
}

// Registered handles are dropped without calling their close callbacks;
// tokens other modules still hold become invalid with their chunks.
__attribute__((destructor)) void unloadLibrary() {
  destroyHandleTable();
  destroyModulePools();
}

}  // namespace
}  // namespace nyxalgo
