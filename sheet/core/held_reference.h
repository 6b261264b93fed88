#pragma once

// Small scope guards of the external-book code: a reference this scope
// releases, and a BSTR it frees.

#include <utility>

#include "platform/com/bstr.h"

namespace nyxcore {

template <class T>
struct Held {
  T* p = nullptr;
  Held() = default;
  // Adopts a reference the caller owns.
  explicit Held(T* object) : p(object) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p != nullptr) p->Release();
  }
  T** out() { return &p; }
  T* operator->() const { return p; }
  T* take() { return std::exchange(p, nullptr); }
};

struct OwnedBstr {
  BSTR text = nullptr;
  OwnedBstr() = default;
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  ~OwnedBstr() { SysFreeString(text); }
};

}  // namespace nyxcore
