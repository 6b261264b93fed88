#pragma once

// The module record of libvyntables.so: the count of live objects and
// outstanding server locks, the exit callbacks that run when the library is
// unloaded, the cached type library and the library's own path.

#include "platform/base/types.h"
#include "platform/base/unknown.h"

namespace vyntables {

// {00020905-0000-4B30-A977-D214852036FE}: the word processor's type library.
inline constexpr GUID kTypeLibraryId = {0x00020905, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

using ExitCallback = void (*)(ULONG_PTR argument);

// Interlocked changes of the lock count; each returns the new count.
LONG moduleLock();
LONG moduleUnlock();
LONG moduleLockCount();

// Adds a callback at the head of the list (under the module's lock).
void addExitCallback(ExitCallback callback, ULONG_PTR argument);
// What the unload does: releases the cached type library, then takes the
// callbacks off the list head first (the last added runs first), calls each
// once and frees its node. Also run when the library is unloaded.
void runModuleExit();

// The cached type library (no reference added), and the store of one: the
// cache takes over the caller's reference; a second store keeps the first
// and releases the newcomer. Both under the module's lock.
IUnknown* cachedTypeLibrary();
IUnknown* cacheTypeLibrary(IUnknown* library);

// The library's full path with forward slashes, computed once.
const WCHAR* modulePath();

}  // namespace vyntables
