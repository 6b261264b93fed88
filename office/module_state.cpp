#include "office/module_state.h"

#include <dlfcn.h>

#include <new>

#include "foundation/folders.h"
#include "office/module_memory.h"
#include "platform/com/typeinfo.h"
#include "platform/registry/typelib_registration.h"

namespace qmx {

namespace {

LONG volatile g_liveObjects = 0;

// A library loaded from a module file keeps that module loaded while it
// lives, so a cached library from this module's own file holds the module
// itself. Releasing it from the unload step at process exit could then be
// the last reference and unmap the code that is running; marking the module
// never-unloaded first makes that release a plain count.
void keepThisModuleLoaded() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&keepThisModuleLoaded), &info) == 0 || info.dli_fname == nullptr) return;
  if (void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(self);
}

}  // namespace

void objectCreated() { InterlockedIncrement(&g_liveObjects); }
void objectDestroyed() { InterlockedDecrement(&g_liveObjects); }
LONG liveObjectCount() { return __atomic_load_n(&g_liveObjects, __ATOMIC_SEQ_CST); }

struct ModuleState::CleanupNode {
  ModuleCleanupCallback callback;
  void* argument;
  CleanupNode* next;  // the older node
};

ModuleState::ModuleState() { InitializeCriticalSection(&m_lock); }

ModuleState::~ModuleState() {
  releaseTypeLib();
  runCleanups();
  DeleteCriticalSection(&m_lock);
}

HRESULT ModuleState::registerCleanup(ModuleCleanupCallback callback, void* argument) {
  auto* node = static_cast<CleanupNode*>(allocateMemory(sizeof(CleanupNode)));
  if (!node) return E_OUTOFMEMORY;
  node->callback = callback;
  node->argument = argument;
  platform::CriticalSectionLock hold(m_lock);
  node->next = m_cleanups;
  m_cleanups = node;
  return S_OK;
}

void ModuleState::runCleanups() {
  platform::CriticalSectionLock hold(m_lock);
  while (CleanupNode* node = m_cleanups) {
    m_cleanups = node->next;
    if (node->callback) node->callback(node->argument);
    freeMemory(node);
  }
}

void ModuleState::setLibraryId(REFGUID libraryId) {
  platform::CriticalSectionLock hold(m_lock);
  m_libraryId = libraryId;
}

HRESULT ModuleState::getTypeLib(REFGUID libraryId, WORD major, WORD minor, LCID lcid, const WCHAR* ownPath,
                                ITypeLib** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  platform::CriticalSectionLock hold(m_lock);
  if (!IsEqualGUID(libraryId, m_libraryId)) return E_NOTIMPL;
  if (m_typeLib == nullptr) {
    ITypeLib* loaded = nullptr;
    if (FAILED(LoadRegTypeLib(libraryId, major, minor, lcid, &loaded))) {
      loaded = nullptr;
      if (ownPath == nullptr || ownPath[0] == 0) return E_NOTIMPL;
      HRESULT hr = LoadTypeLib(ownPath, &loaded);
      if (FAILED(hr)) return hr;
    }
    keepThisModuleLoaded();
    m_typeLib = loaded;
  }
  m_typeLib->AddRef();
  *out = m_typeLib;
  return S_OK;
}

void ModuleState::releaseTypeLib() {
  ITypeLib* cached = nullptr;
  {
    platform::CriticalSectionLock hold(m_lock);
    cached = m_typeLib;
    m_typeLib = nullptr;
  }
  if (cached != nullptr) cached->Release();
}

ModuleState& moduleState() {
  alignas(ModuleState) static unsigned char storage[sizeof(ModuleState)];
  static ModuleState* const state = new (storage) ModuleState;
  return *state;
}

HRESULT RegisterModuleCleanup(ModuleCleanupCallback callback, void* argument) {
  return moduleState().registerCleanup(callback, argument);
}

HRESULT GetModuleTypeLib(REFGUID libraryId, WORD major, WORD minor, LCID lcid, ITypeLib** out) {
  return moduleState().getTypeLib(libraryId, major, minor, lcid, GetOwnModulePath(), out);
}

}  // namespace qmx
