#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {
LONG g_liveObjects = 0;
}  // namespace

LONG liveObjects() { return InterlockedExchangeAdd(&g_liveObjects, 0); }
void objectCreated() { InterlockedIncrement(&g_liveObjects); }
void objectDestroyed() { InterlockedDecrement(&g_liveObjects); }

}  // namespace vynlayout
