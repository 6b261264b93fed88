// A stand-in for a layout library that lacks the render-iterator factory.

#include "platform/base/types.h"

QZ_EXPORT int TxLayoutWithoutFactory() { return 1; }
