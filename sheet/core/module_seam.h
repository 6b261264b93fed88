#pragma once

// How the core loads a module of the suite by base name and finds an entry.
// One place, so the bindings switch to the foundation's late-binding calls
// without touching them.

#include "platform/base/types.h"

namespace nyxcore {

HMODULE loadSuiteModule(const WCHAR* baseName);
void* findSuiteEntry(HMODULE module, const WCHAR* entryName);
void freeSuiteModule(HMODULE module);

}  // namespace nyxcore
