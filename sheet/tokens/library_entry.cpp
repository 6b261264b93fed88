// Load and unload work of the library. The pools and the handle set must
// exist before the first exported call, so they are made in an ELF
// constructor, which the loader runs before dlopen returns (and before main
// for a program linked with the library).

#include "sheet/tokens/handle_table.h"
#include "sheet/tokens/token_pool.h"

namespace nyxalgo {
namespace {

__attribute__((constructor)) void loadLibrary() {
  // TODO: hand the module to the foundation's module-path hook
  // (InitPathHelpers) once the foundation module is linked.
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
