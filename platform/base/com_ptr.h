#pragma once

// ComPtr<T>: holds one reference to an interface and releases it on
// destruction. Copying adds a reference; moving transfers it.

#include <utility>

#include "platform/base/unknown.h"

namespace platform {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to p.
  explicit ComPtr(T* p) : m_ptr(p) {
    if (m_ptr) m_ptr->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.m_ptr) {}
  ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
  ~ComPtr() { reset(); }

  ComPtr& operator=(const ComPtr& other) {
    if (this != &other) {
      ComPtr copy(other);
      swap(copy);
    }
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      m_ptr = std::exchange(other.m_ptr, nullptr);
    }
    return *this;
  }

  // Adopts a reference the caller already owns (as from a factory's out-parameter).
  static ComPtr adopt(T* p) {
    ComPtr result;
    result.m_ptr = p;
    return result;
  }

  void reset() {
    if (T* p = std::exchange(m_ptr, nullptr)) p->Release();
  }
  T* detach() { return std::exchange(m_ptr, nullptr); }
  void swap(ComPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

  T* get() const { return m_ptr; }
  T* operator->() const { return m_ptr; }
  T& operator*() const { return *m_ptr; }
  explicit operator bool() const { return m_ptr != nullptr; }

  // For out-parameters: releases what is held and hands out the slot.
  T** put() {
    reset();
    return &m_ptr;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  template <typename U>
  HRESULT queryInterface(REFIID iid, ComPtr<U>& out) const {
    if (!m_ptr) return E_POINTER;
    return m_ptr->QueryInterface(iid, out.putVoid());
  }

 private:
  T* m_ptr = nullptr;
};

}  // namespace platform
