#pragma once

// The shared type library "QMX" that the office module carries: its table,
// exported as QzTypeLibTable so that LoadTypeLib on the module's file finds
// it, and its registration when a process loads the module.

#include <vector>

#include "platform/com/typeinfo.h"

namespace qmx {

// The library's table: attributes and types, made at first use. A library
// loaded from the module's file keeps the module, and so the table, alive;
// one made over the table directly must not outlive the module.
const platform::TypeLibDesc& sharedTypeLibrary();

// The library's types in their order (shared_types.cpp).
std::vector<platform::TypeDesc> sharedTypes();

// Records the library of table in the registry as the one at modulePath, with
// that path as its help folder too, unless it is registered already: its
// version's entry names modulePath and every interface it describes names the
// library. The check and the registration run under a lock beside the
// registry file, so of several processes loading the module at once one
// registers and the others find it done.
//
// S_OK when it registered, S_FALSE when it found the registration in place
// (the registry file then stays untouched), E_INVALIDARG for an empty path,
// or the failure of the registration.
HRESULT registerTypeLibrary(const platform::TypeLibDesc& table, const WCHAR* modulePath);

}  // namespace qmx

QZ_EXPORT const platform::TypeLibDesc* QzTypeLibTable();
