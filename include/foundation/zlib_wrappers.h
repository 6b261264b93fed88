#pragma once

// zlib compression into movable, zero-filled global memory. The out handle is
// written only on S_OK.

#include "platform/base/hresult.h"

// Result of _XZlibCompress when compressing would not make the data smaller;
// callers keep the data as it is.
constexpr HRESULT kZlibNotSmaller = 0x80;

// S_OK with a handle whose GlobalSize is the compressed size; 0x80 when the
// compressed form is not smaller; E_OUTOFMEMORY; a zlib error code
// (negative); E_INVALIDARG for null pointers.
QZ_EXPORT HRESULT _XZlibCompress(const void* source, ULONG count, HGLOBAL* compressed);
// S_OK with a handle of exactly expectedSize bytes; E_FAIL when the data
// expands to another size; E_OUTOFMEMORY; a zlib error code; E_INVALIDARG.
QZ_EXPORT HRESULT _XZlibDecompress(const void* source, ULONG count, ULONG expectedSize, HGLOBAL* expanded);
