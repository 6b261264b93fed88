#pragma once

// RefObject<Interface, Iid>: a heap object that answers IUnknown and one
// interface id with an interlocked reference count starting at 1, and
// deletes itself at the last Release.

#include <atomic>

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

namespace comserver {

template <typename Interface, const IID& Iid>
class RefObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == Iid) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefObject() = default;
  virtual ~RefObject() = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

}  // namespace comserver
