#pragma once

// Engine objects of this library (token lists, regions, wide strings) are one
// block each with a signed 32-bit reference count in front of the object; a
// new object starts at 1. The count slot is 8 bytes wide so the object stays
// 8-byte aligned. The module counts its live objects for leak checks.

#include <cstddef>
#include <new>
#include <utility>

#include "platform/base/types.h"
#include "sheet/tokens/algo_memory.h"

namespace nyxalgo {

inline constexpr std::size_t kCountSlotBytes = 8;
inline std::size_t g_liveObjects = 0;

inline LONG& referenceCount(void* object) {
  return *std::launder(reinterpret_cast<LONG*>(static_cast<unsigned char*>(object) - kCountSlotBytes));
}

// A new object with count 1, or null when memory is exhausted.
template <class T, class... Args>
T* createCounted(Args&&... args) {
  auto* block = static_cast<unsigned char*>(fastAllocate(kCountSlotBytes + sizeof(T)));
  if (block == nullptr) return nullptr;
  new (block) LONG(1);
  T* object;
  try {
    object = new (block + kCountSlotBytes) T(std::forward<Args>(args)...);
  } catch (...) {
    fastDeallocate(block, kCountSlotBytes + sizeof(T));
    return nullptr;
  }
  ++g_liveObjects;
  return object;
}

template <class T>
void destroyCounted(T* object) {
  object->~T();
  fastDeallocate(reinterpret_cast<unsigned char*>(object) - kCountSlotBytes, kCountSlotBytes + sizeof(T));
  --g_liveObjects;
}

}  // namespace nyxalgo
