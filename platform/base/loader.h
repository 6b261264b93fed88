#pragma once

// Loading modules by name over the dynamic linker.
//
// A bare name ("vynui", "ShFolder.dll", "MAPI32.DLL", "winspool.drv") is a base
// name: a ".dll" or ".drv" suffix is dropped, the rest is lower-cased and becomes "lib<base>.so". It is
// looked for in the folder of the module that asks, then in the folder of the
// platform libraries (build/bin), then on the linker's own search path. A name
// holding a '/' is a path and is opened as it stands.

#include <string>

#include "platform/base/types.h"

QZ_EXPORT HMODULE LoadLibraryA(LPCSTR lpLibFileName);
QZ_EXPORT HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
QZ_EXPORT HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
QZ_EXPORT BOOL FreeLibrary(HMODULE hLibModule);
QZ_EXPORT FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// A null module means the executable. Returns the number of units written
// without the terminator; a short buffer is filled, terminated, and gives
// ERROR_INSUFFICIENT_BUFFER with the buffer size as the result.
QZ_EXPORT DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);
QZ_EXPORT DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
// Finds an already loaded module by its name, or the executable for null.
QZ_EXPORT HMODULE GetModuleHandleA(LPCSTR lpModuleName);
QZ_EXPORT HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x1;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
// With FLAG_FROM_ADDRESS, lpModuleName is an address inside the module sought.
QZ_EXPORT BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
QZ_EXPORT BOOL DisableThreadLibraryCalls(HMODULE hLibModule);

namespace platform {

// The file name a bare module name maps to ("ShFolder.dll" -> "libshfolder.so").
// Paths and names already ending in ".so" come back unchanged.
PLATFORM_API std::string moduleFileName(const std::string& name);
// The module that holds the given address (not reference-counted), or null.
PLATFORM_API HMODULE moduleOfAddress(const void* address);
// UTF-8 path of a module; empty when unknown.
PLATFORM_API std::string modulePath(HMODULE module);
// Loads from the point of view of the module holding callerAddress.
PLATFORM_API HMODULE loadLibraryFrom(const std::string& name, const void* callerAddress);

// Test hook: loads of a bare name whose mapped file name matches
// moduleFileName(name) open path instead; an empty path makes them fail
// (ERROR_MOD_NOT_FOUND). Path names given to the loader are not affected.
PLATFORM_API void overrideModule(const std::string& name, const std::string& path);
// Drops every override set with overrideModule.
PLATFORM_API void clearModuleOverrides();

}  // namespace platform
