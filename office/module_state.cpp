#include "office/module_state.h"

#include "platform/base/sync.h"

namespace qmx {

namespace {
LONG volatile g_liveObjects = 0;
}  // namespace

void objectCreated() { InterlockedIncrement(&g_liveObjects); }
void objectDestroyed() { InterlockedDecrement(&g_liveObjects); }
LONG liveObjectCount() { return __atomic_load_n(&g_liveObjects, __ATOMIC_SEQ_CST); }

}  // namespace qmx
