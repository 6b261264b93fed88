#pragma once

// The counted byte array that drawing values (point lists, segment lists,
// gradient stops) carry through an element stream. Two 32-bit words, the
// reference count and the data length in bytes, stand in front of the data;
// the block comes from the foundation allocator. In a VARIANT it travels as
// VT_I8 holding the block's address.

#include "foundation/allocator.h"
#include "platform/base/sync.h"
#include "platform/com/variant.h"

struct SharedArray {
  LONG refs;
  ULONG length;

  BYTE* data() { return reinterpret_cast<BYTE*>(this + 1); }
  const BYTE* data() const { return reinterpret_cast<const BYTE*>(this + 1); }

  // A new array of length bytes (uninitialised) with one reference; null
  // when memory is exhausted.
  static SharedArray* create(ULONG length) {
    auto* array = static_cast<SharedArray*>(_XFastAllocate(sizeof(SharedArray) + length));
    if (array != nullptr) {
      array->refs = 1;
      array->length = length;
    }
    return array;
  }

  // Drops one reference and frees the block with the last one.
  void release() {
    if (refs == 1 || InterlockedDecrement(&refs) == 0) _XFastDeallocate(this, sizeof(SharedArray) + length);
  }

  // The array a VT_I8 value carries; null for any other type or a null pointer.
  static SharedArray* fromVariant(const VARIANT* value) {
    if (value == nullptr || value->vt != VT_I8) return nullptr;
    return reinterpret_cast<SharedArray*>(static_cast<intptr_t>(value->llVal));
  }
};
static_assert(sizeof(SharedArray) == 8);
