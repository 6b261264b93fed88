#pragma once

// Late binding of modules and entry points by name. A base name ("vynui",
// "x.dll") finds lib<base>.so beside this module first, then on the system's
// search path; a name holding '/' is a path.

#include "platform/base/types.h"

// The name is converted to 8-bit text (system code page); a name needing 260
// bytes or more loads nothing. The flags are ignored. Null when not loaded.
QZ_EXPORT HMODULE _Xloadlibrary(const WCHAR* name, DWORD flags);
QZ_EXPORT HMODULE _XloadlibraryA(const char* name, DWORD flags);
// A null handle is ignored.
QZ_EXPORT void _Xfreelibrary(HMODULE module);
// The entry's address, also stored through entry (may be null). A missing
// entry, a null argument or an entry name of 64 units or more gives null and
// leaves *entry as it was. Entry names are ASCII: each unit's low byte counts.
QZ_EXPORT FARPROC _Xgetprocaddr(HMODULE module, const WCHAR* name, FARPROC* entry);
QZ_EXPORT FARPROC _XgetprocaddrA(HMODULE module, const char* name, FARPROC* entry);
