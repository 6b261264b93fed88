#pragma once

// Folder and user-name helpers. Every module that needs them compiles
// foundation/folder_helpers.cpp into itself; each copy keeps its own module
// handle and answers. The foundation module exports the four _XGetOS*
// routines; any other module that compiles the source defines
// QZ_FOLDER_HELPERS_PRIVATE for all of its sources, which keeps its copies
// hidden. Paths use '/' as the separator.
//
// Answers are zero-terminated texts owned by the module: callers neither free
// nor change them, and they stay valid until the module is unloaded. No
// routine answers null; a folder that cannot be found is the empty text.

#include "platform/base/types.h"

#if defined(QZ_FOLDER_HELPERS_PRIVATE)
#define QZ_FOLDER_HELPER extern "C" __attribute__((visibility("hidden")))
#else
#define QZ_FOLDER_HELPER QZ_EXPORT
#endif

// Called from the module's load entry on every notification: records the
// module, forgets the module path, the user name and the profile folders,
// and on process attach (reason 1) turns off thread notifications.
void InitPathHelpers(HINSTANCE module, DWORD reason, void* reserved);
// Full path of the module recorded by InitPathHelpers (the executable when
// none is recorded); computed once.
const WCHAR* GetOwnModulePath();

// The user's profile folder; with the flag set, its last component replaced
// by "all users" (C:/Documents and Settings/me -> C:/Documents and Settings/all users).
QZ_FOLDER_HELPER const WCHAR* _XGetOSUserPath(BYTE allUsers);
// The login name of the user running the process.
QZ_FOLDER_HELPER const WCHAR* _XGetOSUserName();
// The user's application-data folder, or with the flag the common one.
QZ_FOLDER_HELPER const WCHAR* _XGetOSUserAppDataPath(BYTE common);
// The user's documents folder, or with the flag the common one.
QZ_FOLDER_HELPER const WCHAR* _XGetOSUserMyDocumentPath(BYTE common);
