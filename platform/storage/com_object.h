#pragma once

// Reference counting shared by the storage objects: each object starts with
// one reference, deletes itself at zero, and counts itself among the live
// objects of the module while it exists.

#include <atomic>
#include <string_view>

#include "platform/storage/storage.h"

namespace platform::storage {

std::atomic<long>& liveObjectCount();

template <typename Interface>
class RefCounted : public Interface {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

 protected:
  RefCounted() { ++liveObjectCount(); }
  virtual ~RefCounted() { --liveObjectCount(); }

  // Answers IUnknown and the listed interface ids with this object.
  HRESULT answer(REFIID riid, void** ppv, std::initializer_list<IID> ids) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown) {
      *ppv = static_cast<Interface*>(this);
    } else {
      for (const IID& id : ids)
        if (riid == id) *ppv = static_cast<Interface*>(this);
    }
    if (*ppv == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

// Copies a name into task memory for a STATSTG; null when it cannot.
LPOLESTR copyName(std::u16string_view name);

// Copies up to `count` bytes from source's position to target's through a
// buffer; stops at the source's end. A short write gives STG_E_MEDIUMFULL.
HRESULT copyStream(IStream* source, IStream* target, ULONGLONG count, ULONGLONG* read, ULONGLONG* written);

}  // namespace platform::storage
