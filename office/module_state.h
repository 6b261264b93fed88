#pragma once

// Process-wide state of the office module: the count of live reference-counted
// objects and the list of clean-up callbacks that run when the process
// unloads the module.
//
// Every reference-counted object of the module raises the count when it is
// made and lowers it when it is destroyed, with interlocked operations.
// Clean-up callbacks run newest first, under the module's re-entrant lock; a
// callback that registers another has it run in the same pass.

#include "platform/base/hresult.h"
#include "platform/base/sync.h"

namespace qmx {

void objectCreated();
void objectDestroyed();
LONG liveObjectCount();

using ModuleCleanupCallback = void (*)(void* argument);

// The clean-up list. The module keeps one for the life of the process and
// runs it from its destructor, after everything else in the module is done.
class ModuleState {
 public:
  ModuleState();
  ~ModuleState();
  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;

  // S_OK, or E_OUTOFMEMORY when the node cannot be allocated.
  HRESULT registerCleanup(ModuleCleanupCallback callback, void* argument);
  // Runs and frees every node, newest first, until the list is empty.
  void runCleanups();

 private:
  struct CleanupNode;
  CRITICAL_SECTION m_lock;
  CleanupNode* m_cleanups = nullptr;
};

// The module's own instance.
ModuleState& moduleState();

// Registers a callback to run when the process unloads the module.
HRESULT RegisterModuleCleanup(ModuleCleanupCallback callback, void* argument);

}  // namespace qmx
