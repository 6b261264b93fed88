#include "office/module_state.h"

#include "office/module_memory.h"

namespace qmx {

namespace {
LONG volatile g_liveObjects = 0;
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

ModuleState& moduleState() {
  // Made at the first registration and destroyed, running the list, when the
  // process unloads the module.
  static ModuleState state;
  return state;
}

HRESULT RegisterModuleCleanup(ModuleCleanupCallback callback, void* argument) {
  return moduleState().registerCleanup(callback, argument);
}

}  // namespace qmx
