#pragma once

// Path algebra over wide paths. Every function accepts '/' and '\' as
// separators and writes '/'. Out buffers hold MAX_PATH (260) units; a result
// of 260 units or more gives E_FAIL, and nothing is ever written past the
// buffer (the buffer may hold a partial result after a failure).
//
// Standard form: the root ("C:" when the path starts with a character and a
// colon, then "/" for an absolute path or "./" for a relative one), then every
// segment followed by '/', with "." dropped and ".." resolved, then the last
// segment exactly as written (even "." or ".."). Two separators in a row and a
// ".." above the root of an absolute path make a path without standard form.

#include "platform/base/hresult.h"

// S_OK or E_FAIL; *absolute (may be null) is 1 for an absolute path, else 0.
QZ_EXPORT HRESULT _XStdPath(WCHAR* out, const WCHAR* path, int* absolute);
// 1 when both standard forms are equal with ASCII letters compared without
// case; 0 otherwise, also when either path has no standard form.
QZ_EXPORT int _XCmpPath(const WCHAR* first, const WCHAR* second);
// An absolute path is only standardised; a relative one is resolved against
// the base folder, which must be absolute.
QZ_EXPORT HRESULT _XRelativePathToAbsolutePath(const WCHAR* base, const WCHAR* path, WCHAR* out);
// The path as seen from the base folder: C:/a/b and C:/a/x/y.png give
// ../x/y.png. Both must be absolute and share their drive.
QZ_EXPORT HRESULT _XAbsolutePathToRelativePath(const WCHAR* base, const WCHAR* path, WCHAR* out);

// Existence tests read the entry's attributes once; an entry whose attributes
// cannot be read counts as missing. Each answers 1 or 0.
QZ_EXPORT int _XIsDirExist(const WCHAR* path);
QZ_EXPORT int _XIsFileExist(const WCHAR* path);
QZ_EXPORT int _XIsPathExist(const WCHAR* path);
QZ_EXPORT int _XIsReadOnly(const WCHAR* path);

// One entry of a directory search.
struct XFindDataW {
  INT timeValid;  // 1 when the local last-write time gives a non-zero DOS date and time
  DWORD size;     // low 32 bits of the size in bytes
  WCHAR name[256];
  DWORD attributes;
};

// Entries whose hidden, system, volume or folder attributes (0x1E) are not in
// allowedAttributes are skipped: 0 gives plain files, 0x10 folders as well
// ("." and ".." included). Null when nothing passes; the handle is closed
// with _XFindClose.
QZ_EXPORT void* _XFindFirstW(const WCHAR* pattern, DWORD allowedAttributes, XFindDataW* data);
QZ_EXPORT int _XFindNextW(void* search, XFindDataW* data);
QZ_EXPORT void _XFindClose(void* search);

// This module's folder, '/' and the file name, in a buffer of MAX_PATH units;
// the empty text when that would not fit. Answers the buffer.
QZ_EXPORT WCHAR* _XGetSystemIniPath(WCHAR* out, const WCHAR* fileName);
QZ_EXPORT WCHAR* _XGetUserIniPath(WCHAR* out, const WCHAR* fileName);
QZ_EXPORT WCHAR* _XGetApplicationDataPath(WCHAR* out, const WCHAR* fileName);
