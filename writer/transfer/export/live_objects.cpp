#include "writer/transfer/export/live_objects.h"

#include <atomic>

namespace {
std::atomic<LONG> g_liveObjects{0};
}

LONG VynioLiveObjects() { return g_liveObjects.load(); }
void VynioObjectCreated() { ++g_liveObjects; }
void VynioObjectDestroyed() { --g_liveObjects; }
