#pragma once

// The number of the library's objects alive: every engine object raises it
// when made and lowers it when freed, so the module knows when it may unload.

#include "platform/base/types.h"

LONG VynioLiveObjects();
void VynioObjectCreated();
void VynioObjectDestroyed();
