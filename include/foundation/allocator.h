#pragma once

// The plain heap of the foundation module, through which every engine
// allocates its objects. A block carries no header and no recorded size: the
// size arguments some entry points take are accepted and not used, and a
// block from one entry point may be resized or freed by any other.

#include "platform/base/types.h"

QZ_EXPORT void* _XFastAllocate(UINT size);
// The stated old size is ignored; the contents survive up to the smaller of
// the real old size and the new size. On failure the result is null and the
// old block stays valid.
QZ_EXPORT void* _XFastReallocate(void* block, UINT oldSize, UINT newSize);
// A null block is allowed.
QZ_EXPORT void _XFastDeallocate(void* block, UINT size);

// Debug-allocation forms: in this module they are the plain allocator, and
// the allocation-tracking entries do nothing and answer 0.
QZ_EXPORT void* _XdbgAlloc(UINT size);
QZ_EXPORT void* _XdbgRealloc(void* block, UINT newSize);
QZ_EXPORT void _XdbgFree(void* block);
QZ_EXPORT void* _XdbgAutoFreeAlloc(UINT size);
QZ_EXPORT void _XdbgBreakAllocPtr(void* block);
QZ_EXPORT LONG _XQJVSetBreakAlloc(LONG allocationNumber);
QZ_EXPORT LONG _XQJVTrackFileLine(const char* sourceFile, LONG line);
QZ_EXPORT LONG _Xcntreport(LONG a, LONG b, LONG c, LONG d);
