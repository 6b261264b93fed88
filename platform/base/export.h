#pragma once

// Marks an entry point that a module exports by its plain name, so that late
// binding by name (dlsym) and `nm -D` find it. Everything else stays hidden.
#define QZ_EXPORT extern "C" __attribute__((visibility("default")))

// Calling-convention markers of the interfaces we mirror; on this platform
// they carry no meaning and exist so declarations read as their callers expect.
#define WINAPI
#define APIENTRY
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define __stdcall
#define __cdecl

// Marks a C++ helper in namespace platform that the platform modules export
// for the rest of the suite (their export map lets namespace platform through).
#define PLATFORM_API __attribute__((visibility("default")))
