#include "foundation/allocator.h"

#include <cstdlib>

void* _XFastAllocate(UINT size) { return std::malloc(size); }

void* _XFastReallocate(void* block, UINT, UINT newSize) { return std::realloc(block, newSize); }

void _XFastDeallocate(void* block, UINT) { std::free(block); }

void* _XdbgAlloc(UINT size) { return std::malloc(size); }

void* _XdbgRealloc(void* block, UINT newSize) { return std::realloc(block, newSize); }

void _XdbgFree(void* block) { std::free(block); }

// The module keeps no list of blocks, so an "auto-free" block is simply a
// block the caller never frees.
void* _XdbgAutoFreeAlloc(UINT size) { return std::malloc(size); }

void _XdbgBreakAllocPtr(void*) {}

LONG _XQJVSetBreakAlloc(LONG) { return 0; }

LONG _XQJVTrackFileLine(const char*, LONG) { return 0; }

LONG _Xcntreport(LONG, LONG, LONG, LONG) { return 0; }
