#include "platform/base/types.h"

// Entry points that the loader test binds by name.
QZ_EXPORT int LoaderTestAdd(int a, int b) { return a + b; }
QZ_EXPORT const char* LoaderTestName() { return "loadertestmodule"; }
