#pragma once

// Wide file-system calls over POSIX. Paths are UTF-16 with '/' or '\' as
// separators; they reach the system as UTF-8 with every '\' turned into '/'.
// Failures set the last error (GetLastError) to the nearest Win32 code.
//
// Attributes are derived, not stored: READONLY when no write permission bit is
// set, HIDDEN for names starting with '.' (except "." and ".."), DIRECTORY for
// folders, NORMAL for a plain file with none of these. Only READONLY can be
// changed.

#include <string>

#include "platform/base/types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_VOLUME = 0x08;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

QZ_EXPORT DWORD GetFileAttributesW(LPCWSTR lpFileName);
QZ_EXPORT BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes);

// The pattern is a folder and a last component with the wildcards '*' and '?'
// ("*.*" matches every name); "." and ".." are reported like other folders.
// INVALID_HANDLE_VALUE when the folder cannot be read or nothing matches.
QZ_EXPORT HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
QZ_EXPORT BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
QZ_EXPORT BOOL FindClose(HANDLE hFindFile);

QZ_EXPORT BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, FILETIME* lpLocalFileTime);
// Fails for times outside 1980 to 2107, which a DOS date cannot hold.
QZ_EXPORT BOOL FileTimeToDosDateTime(const FILETIME* lpFileTime, WORD* lpFatDate, WORD* lpFatTime);

QZ_EXPORT BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);
// One level only: the parent folder must exist.
QZ_EXPORT BOOL CreateDirectoryW(LPCWSTR lpPathName, void* lpSecurityAttributes);
QZ_EXPORT BOOL DeleteFileW(LPCWSTR lpFileName);
// Fails with ERROR_ALREADY_EXISTS when the new name is taken.
QZ_EXPORT BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
QZ_EXPORT BOOL RemoveDirectoryW(LPCWSTR lpPathName);

// Both answer the length without terminator when the text fits, else the
// size needed with the terminator (and write nothing); 0 on failure.
QZ_EXPORT DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
QZ_EXPORT BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);
// The folder for temporary files ($TMPDIR or /tmp), ending with '/'.
QZ_EXPORT DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
// Names "<path>/<up to 3 prefix characters><hex number>.tmp" into a buffer of
// MAX_PATH units. With uUnique 0 it picks an unused number and creates the
// empty file; otherwise it only forms the name. Answers the number, 0 on failure.
QZ_EXPORT UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName);

namespace platform {

// UTF-8 system path of a wide path: '\' becomes '/'.
PLATFORM_API std::string systemPath(LPCWSTR path);
// Windows file time (100 ns units since 1601) of a POSIX time.
PLATFORM_API FILETIME fileTimeFromUnix(long long seconds, long nanoseconds);

}  // namespace platform
