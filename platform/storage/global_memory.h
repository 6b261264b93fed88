#pragma once

// Global memory: blocks behind handles, as the clipboard, the storage media
// and the readers and writers of pictures pass them. A movable block is
// reached through GlobalLock, which counts locks; a fixed block's handle is
// its address. Sizes are exact: GlobalSize answers what was asked for.

#include "platform/base/hresult.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_MODIFY = 0x0080;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

constexpr DWORD ERROR_NOT_LOCKED = 158;

QZ_EXPORT HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Resizes a block; GMEM_ZEROINIT clears the bytes added. A locked movable block
// and a fixed block move only when GMEM_MOVEABLE is given. GMEM_MODIFY changes
// only the block's kind (fixed to movable is refused).
QZ_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
QZ_EXPORT LPVOID GlobalLock(HGLOBAL hMem);
// Non-zero while the block stays locked; 0 with ERROR_SUCCESS when the last
// lock went, 0 with ERROR_NOT_LOCKED when it was not locked.
QZ_EXPORT BOOL GlobalUnlock(HGLOBAL hMem);
QZ_EXPORT SIZE_T GlobalSize(HGLOBAL hMem);
// Null on success, the handle itself when it is not a live block.
QZ_EXPORT HGLOBAL GlobalFree(HGLOBAL hMem);
// The lock count in the low byte, GMEM_INVALID_HANDLE for a dead handle.
QZ_EXPORT UINT GlobalFlags(HGLOBAL hMem);
// The handle of the block whose data starts at pMem (as GlobalLock gave it).
QZ_EXPORT HGLOBAL GlobalHandle(LPCVOID pMem);

namespace platform {
// Blocks alive now, for leak checks in tests.
PLATFORM_API long liveGlobalBlocks();
}  // namespace platform
