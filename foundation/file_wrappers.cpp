#include "foundation/file_wrappers.h"

#include "platform/base/file_system.h"

BOOL _XCopyFileW(const WCHAR* existing, const WCHAR* target, BOOL failIfExists) {
  return CopyFileW(existing, target, failIfExists);
}
BOOL _XCreateDirectoryW(const WCHAR* path, void* securityAttributes) {
  return CreateDirectoryW(path, securityAttributes);
}
BOOL _XDeleteFileW(const WCHAR* path) { return DeleteFileW(path); }
DWORD _XGetCurrentDirectoryW(DWORD bufferLength, WCHAR* buffer) { return GetCurrentDirectoryW(bufferLength, buffer); }
UINT _XGetTempFileNameW(const WCHAR* path, const WCHAR* prefix, UINT unique, WCHAR* tempFileName) {
  return GetTempFileNameW(path, prefix, unique, tempFileName);
}
DWORD _XGetTempPathW(DWORD bufferLength, WCHAR* buffer) { return GetTempPathW(bufferLength, buffer); }
BOOL _XMoveFileW(const WCHAR* existing, const WCHAR* target) { return MoveFileW(existing, target); }
BOOL _XRemoveDirectoryW(const WCHAR* path) { return RemoveDirectoryW(path); }
BOOL _XSetCurrentDirectoryW(const WCHAR* path) { return SetCurrentDirectoryW(path); }
