#pragma once

// The one place where this library asks for memory. Engine objects (token
// lists, regions, handle records, container storage) use fastAllocate and
// fastDeallocate, which go to the foundation's allocator
// (_XFastAllocate/_XFastDeallocate); pool chunks and large token blocks use
// heapAllocate and heapFree, the general heap.
//
// Tests can make requests fail to reach the out-of-memory paths: see
// FailingAllocationScope.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#include "foundation/allocator.h"

namespace nyxalgo {

// When not negative: how many more requests succeed before every request
// fails. Used only by tests; the engine runs on one thread.
inline long g_allocationsBeforeFailure = -1;

inline bool allocationRefused() {
  if (g_allocationsBeforeFailure < 0) return false;
  if (g_allocationsBeforeFailure == 0) return true;
  --g_allocationsBeforeFailure;
  return false;
}

inline void* heapAllocate(std::size_t bytes) { return allocationRefused() ? nullptr : std::malloc(bytes); }
inline void heapFree(void* block) { std::free(block); }

// The foundation takes 32-bit sizes; a larger request is refused here rather
// than cut.
inline void* fastAllocate(std::size_t bytes) {
  if (allocationRefused() || bytes > std::numeric_limits<UINT>::max()) return nullptr;
  return _XFastAllocate(static_cast<UINT>(bytes));
}
inline void fastDeallocate(void* block, std::size_t bytes) {
  _XFastDeallocate(block, static_cast<UINT>(std::min<std::size_t>(bytes, std::numeric_limits<UINT>::max())));
}

// Lets standard containers take their storage through fastAllocate; a refused
// request throws std::bad_alloc, which the exported functions turn into
// E_OUTOFMEMORY.
template <class T>
struct FastAllocator {
  using value_type = T;
  FastAllocator() = default;
  template <class U>
  FastAllocator(const FastAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* block = fastAllocate(n * sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* p, std::size_t n) { fastDeallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const FastAllocator<U>&) const { return true; }
};

// Test helper: within its lifetime the first `successes` requests succeed and
// every later one fails.
class FailingAllocationScope {
 public:
  explicit FailingAllocationScope(long successes) { g_allocationsBeforeFailure = successes; }
  ~FailingAllocationScope() { g_allocationsBeforeFailure = -1; }
  FailingAllocationScope(const FailingAllocationScope&) = delete;
  FailingAllocationScope& operator=(const FailingAllocationScope&) = delete;
};

}  // namespace nyxalgo
