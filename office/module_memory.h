#pragma once

// The office module's heap. Every block the module allocates for its own
// objects, atoms, backups, records and containers comes from the foundation
// allocator through here.
//
// Tests can make the heap fail: after failAllocationsAfter(n), n more
// allocations succeed and every later one returns null until
// stopFailingAllocations(). Production code never arms it.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#include "foundation/allocator.h"

namespace qmx {

namespace memory_detail {
// Allocations left before the heap starts failing; negative while disarmed.
inline long g_allocationsBeforeFailure = -1;

inline bool shouldFail() {
  if (g_allocationsBeforeFailure < 0) return false;
  if (g_allocationsBeforeFailure == 0) return true;
  --g_allocationsBeforeFailure;
  return false;
}
}  // namespace memory_detail

inline void* allocateMemory(std::size_t bytes) {
  if (memory_detail::shouldFail() || bytes > std::numeric_limits<UINT>::max()) return nullptr;
  return _XFastAllocate(static_cast<UINT>(bytes == 0 ? 1 : bytes));
}

inline void* reallocateMemory(void* block, std::size_t bytes) {
  if (memory_detail::shouldFail() || bytes > std::numeric_limits<UINT>::max()) return nullptr;
  // The foundation allocator ignores the stated old size.
  return _XFastReallocate(block, 0, static_cast<UINT>(bytes == 0 ? 1 : bytes));
}

inline void freeMemory(void* block) { _XFastDeallocate(block, 0); }

inline void failAllocationsAfter(long count) { memory_detail::g_allocationsBeforeFailure = count; }
inline void stopFailingAllocations() { memory_detail::g_allocationsBeforeFailure = -1; }

// A standard allocator over the module's heap; throws std::bad_alloc, which
// the interface methods turn into E_OUTOFMEMORY.
template <typename T>
struct ModuleAllocator {
  using value_type = T;
  ModuleAllocator() = default;
  template <typename U>
  ModuleAllocator(const ModuleAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
    void* block = allocateMemory(n * sizeof(T));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { freeMemory(block); }

  template <typename U>
  bool operator==(const ModuleAllocator<U>&) const noexcept {
    return true;
  }
};

// Makes an object on the module's heap; null when memory runs out, also
// inside the object's constructor.
template <typename T, typename... Args>
T* makeObject(Args&&... args) {
  void* block = allocateMemory(sizeof(T));
  if (!block) return nullptr;
  try {
    return new (block) T(static_cast<Args&&>(args)...);
  } catch (const std::bad_alloc&) {
    freeMemory(block);
    return nullptr;
  }
}

template <typename T>
void destroyObject(T* object) {
  object->~T();
  freeMemory(object);
}

}  // namespace qmx
