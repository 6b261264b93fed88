#pragma once

// Process-wide state of the office module: the count of live reference-counted
// objects. Every such object raises the count when it is made and lowers it
// when it is destroyed, with interlocked operations.

#include "platform/base/types.h"

namespace qmx {

void objectCreated();
void objectDestroyed();
LONG liveObjectCount();

}  // namespace qmx
