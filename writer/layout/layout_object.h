#pragma once

// The frame shared by every object of the page layout library: the library's
// live-object count and reference counting behind one interface.
//
// Invariants:
//   1. Every object made here raises the live-object count once in its
//      constructor and lowers it once in its destructor, so the count is the
//      number of objects alive.
//   2. An object is destroyed by the Release that takes its count to 0 and
//      by nothing else.

#include <new>
#include <utility>

#include "platform/base/guid.h"
#include "platform/base/sync.h"
#include "platform/base/unknown.h"

namespace vynlayout {

// The number of objects of this library alive now.
LONG liveObjects();
void objectCreated();
void objectDestroyed();

// Answers IUnknown and Iid with the one face Interface; created with one
// reference.
template <typename Interface, const IID& Iid>
class LayoutObject : public Interface {
 public:
  LayoutObject(const LayoutObject&) = delete;
  LayoutObject& operator=(const LayoutObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == Iid) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;  // invariant 2
    return static_cast<ULONG>(left);
  }

 protected:
  LayoutObject() { objectCreated(); }  // invariant 1
  virtual ~LayoutObject() { objectDestroyed(); }

 private:
  LONG m_references = 1;
};

// Holds one reference and drops it when it goes out of scope.
template <typename T>
struct Held {
  T* p = nullptr;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p) p->Release();
  }
  T** put() { return &p; }
};

// Makes an Object from args into *out with one reference: E_POINTER for a
// null out, E_OUTOFMEMORY (null stored) when it cannot be made.
template <typename Object, typename Interface, typename... Args>
HRESULT createObject(Interface** out, Args&&... args) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    *out = new Object(std::forward<Args>(args)...);
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace vynlayout
