#pragma once

// The system's wide file operations under the module's own names, with their
// arguments and results (see platform/base/file_system.h).

#include "platform/base/types.h"

QZ_EXPORT BOOL _XCopyFileW(const WCHAR* existing, const WCHAR* target, BOOL failIfExists);
QZ_EXPORT BOOL _XCreateDirectoryW(const WCHAR* path, void* securityAttributes);
QZ_EXPORT BOOL _XDeleteFileW(const WCHAR* path);
QZ_EXPORT DWORD _XGetCurrentDirectoryW(DWORD bufferLength, WCHAR* buffer);
QZ_EXPORT UINT _XGetTempFileNameW(const WCHAR* path, const WCHAR* prefix, UINT unique, WCHAR* tempFileName);
QZ_EXPORT DWORD _XGetTempPathW(DWORD bufferLength, WCHAR* buffer);
QZ_EXPORT BOOL _XMoveFileW(const WCHAR* existing, const WCHAR* target);
QZ_EXPORT BOOL _XRemoveDirectoryW(const WCHAR* path);
QZ_EXPORT BOOL _XSetCurrentDirectoryW(const WCHAR* path);
