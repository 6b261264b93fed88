#pragma once

// A reference count for the objects of this area: the object deletes itself
// when the last reference goes. Not an exported interface; each class
// answers QueryInterface itself.

#include <atomic>

#include "platform/base/unknown.h"

namespace platform::com_detail {

class RefCount {
 public:
  ULONG add() { return ++m_count; }
  // True when the count reached zero and the owner must delete itself.
  bool release(ULONG* remaining) {
    *remaining = --m_count;
    return *remaining == 0;
  }

 private:
  std::atomic<ULONG> m_count{1};
};

}  // namespace platform::com_detail

// Implements AddRef and Release over member m_refs.
#define QZ_IMPLEMENT_REFCOUNT                                 \
  ULONG STDMETHODCALLTYPE AddRef() override { return m_refs.add(); } \
  ULONG STDMETHODCALLTYPE Release() override {                \
    ULONG remaining;                                          \
    if (m_refs.release(&remaining)) delete this;              \
    return remaining;                                         \
  }                                                           \
  ::platform::com_detail::RefCount m_refs
