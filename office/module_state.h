#pragma once

// Process-wide state of the office module: the count of live reference-counted
// objects, the list of clean-up callbacks that run when the process unloads
// the module, and the cached shared type library.
//
// Every reference-counted object of the module raises the count when it is
// made and lowers it when it is destroyed, with interlocked operations.
// Clean-up callbacks run newest first, under the module's re-entrant lock; a
// callback that registers another has it run in the same pass. The same lock
// guards the type-library cache for the whole of each request, loading
// included.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/sync.h"

struct ITypeLib;

namespace qmx {

void objectCreated();
void objectDestroyed();
LONG liveObjectCount();

using ModuleCleanupCallback = void (*)(void* argument);

class ModuleState {
 public:
  ModuleState();
  // Releases the cached library and runs what is left of the clean-up list.
  ~ModuleState();
  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;

  // S_OK, or E_OUTOFMEMORY when the node cannot be allocated.
  HRESULT registerCleanup(ModuleCleanupCallback callback, void* argument);
  // Runs and frees every node, newest first, until the list is empty.
  void runCleanups();

  // The id of the only type library that getTypeLib hands out.
  void setLibraryId(REFGUID libraryId);
  // The cached type library with a reference added for the caller. Another
  // library id gives E_NOTIMPL and null, the cache untouched. An empty cache
  // is filled from the registry (LoadRegTypeLib) or else from the module file
  // at ownPath; E_NOTIMPL when ownPath is null or empty, the load's failure
  // when that fails, and the cache stays empty in both cases.
  HRESULT getTypeLib(REFGUID libraryId, WORD major, WORD minor, LCID lcid, const WCHAR* ownPath, ITypeLib** out);
  // Releases the cached library, if any, and empties the cache.
  void releaseTypeLib();

 private:
  struct CleanupNode;
  CRITICAL_SECTION m_lock;
  CleanupNode* m_cleanups = nullptr;
  GUID m_libraryId = GUID_NULL;
  ITypeLib* m_typeLib = nullptr;
};

// The module's own instance. It is made at first use and never destroyed by
// the C++ run-time: the module's unload step empties it (see module_start.h),
// so it is still there however the run-time orders static destructors at
// process exit.
ModuleState& moduleState();

// Registers a callback to run when the process unloads the module.
HRESULT RegisterModuleCleanup(ModuleCleanupCallback callback, void* argument);

// The shared type library from the module's state, found from the module's
// own file (GetOwnModulePath) when the registry does not know it.
HRESULT GetModuleTypeLib(REFGUID libraryId, WORD major, WORD minor, LCID lcid, ITypeLib** out);

}  // namespace qmx
