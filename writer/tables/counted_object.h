#pragma once

// The shape every counted object of the library shares: its block comes
// from the foundation allocator, its count starts at 1 and changes by
// interlocked operations except that a release finding the count at exactly
// 1 destroys at once (no other holder can exist then), and while it lives it
// holds the module lock so that the library is not unloaded under it.

#include <cstddef>

#include "foundation/allocator.h"
#include "platform/base/sync.h"
#include "writer/tables/tables_module.h"

namespace vyntables {

template <class Interface>
class CountedObject : public Interface {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    if (m_refs != 1) {
      LONG remaining = InterlockedDecrement(&m_refs);
      if (remaining != 0) return static_cast<ULONG>(remaining);
    }
    delete this;
    return 0;
  }

  static void* operator new(std::size_t size) { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) { _XFastDeallocate(block, static_cast<UINT>(size)); }

 protected:
  CountedObject() { moduleLock(); }
  virtual ~CountedObject() { moduleUnlock(); }

  // QueryInterface for an object with one face besides IUnknown.
  HRESULT answer(REFIID iid, REFIID own, void** out) {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == own) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  LONG volatile m_refs = 1;
};

}  // namespace vyntables
