#pragma once

// The object header shared by every counted object of this library, the
// engine exception and the boundary guard.
//
// Invariants:
//  1. A counted object is one block from the foundation allocator: an 8-byte
//     slot holding a signed 32-bit count, then the object, so objects stay
//     8-byte aligned. The block freed is slot plus object.
//  2. A new object starts at 1; the last Release runs the destructor and frees
//     the block. Counts are plain increments (one thread at a time).
//  3. g_liveObjects counts the blocks not yet freed, for leak tests.

#include <cstddef>
#include <new>
#include <utility>

#include "foundation/allocator.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"

namespace nyxcore {

// The one exception the engine raises; it carries the interface result.
struct nyx_exception {
  HRESULT code;
};

[[noreturn]] inline void raise(HRESULT code) { throw nyx_exception{code}; }

inline constexpr std::size_t kCountSlotBytes = 8;
inline long g_liveObjects = 0;

inline LONG& referenceCount(void* object) {
  return *std::launder(reinterpret_cast<LONG*>(static_cast<unsigned char*>(object) - kCountSlotBytes));
}

// A new object with count 1; E_OUTOFMEMORY is raised when no block comes.
template <class T, class... Args>
T* createCounted(Args&&... args) {
  auto* block = static_cast<unsigned char*>(_XFastAllocate(static_cast<UINT>(kCountSlotBytes + sizeof(T))));
  if (block == nullptr) raise(E_OUTOFMEMORY);
  new (block) LONG(1);
  T* object;
  try {
    object = new (block + kCountSlotBytes) T(std::forward<Args>(args)...);
  } catch (...) {
    _XFastDeallocate(block, static_cast<UINT>(kCountSlotBytes + sizeof(T)));
    throw;
  }
  ++g_liveObjects;
  return object;
}

template <class T>
void destroyCounted(T* object) {
  object->~T();
  _XFastDeallocate(reinterpret_cast<unsigned char*>(object) - kCountSlotBytes,
                   static_cast<UINT>(kCountSlotBytes + sizeof(T)));
  --g_liveObjects;
}

// AddRef and Release on the count in front of the object (invariant 2).
template <class T>
ULONG addRefCounted(T* object) {
  return static_cast<ULONG>(++referenceCount(object));
}
template <class T>
ULONG releaseCounted(T* object) {
  LONG& count = referenceCount(object);
  if (count != 1) return static_cast<ULONG>(--count);
  destroyCounted(object);
  return 0;
}

// The object with a reference added for an out parameter (null stays null).
template <class T>
T* withReference(T* object) {
  if (object != nullptr) object->AddRef();
  return object;
}

// Runs body at an interface boundary: a nyx_exception gives its code, any
// other exception E_UNEXPECTED.
template <class Body>
HRESULT guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const nyx_exception& e) {
    return e.code;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace nyxcore

// Every counted class of the library declares its IUnknown with this line.
#define NYXCORE_COUNTED_UNKNOWN(Class)                                                     \
  ULONG STDMETHODCALLTYPE AddRef() override { return ::nyxcore::addRefCounted(this); }     \
  ULONG STDMETHODCALLTYPE Release() override { return ::nyxcore::releaseCounted(this); }
