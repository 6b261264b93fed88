#pragma once

// Small pieces shared by the interface operations of the shell's forms and
// views: an exception becomes E_UNEXPECTED, interface fields are replaced
// and read with their references, and plain values are read into their
// out-parameters (E_POINTER for none).

#include <type_traits>

#include "platform/base/unknown.h"
#include "platform/com/variant.h"

namespace shell {

// An operation returning nothing answers S_OK when it does not raise.
template <typename F>
HRESULT guarded(F&& operation) {
  try {
    if constexpr (std::is_void_v<decltype(operation())>) {
      operation();
      return S_OK;
    } else {
      return operation();
    }
  } catch (...) {
    return E_UNEXPECTED;
  }
}

template <typename T>
void replaceReference(T*& slot, T* value) {
  if (value) value->AddRef();
  T* old = slot;
  slot = value;
  if (old) old->Release();
}

template <typename T>
HRESULT readReference(T* value, T** out) {
  if (!out) return E_POINTER;
  *out = value;
  if (value) value->AddRef();
  return S_OK;
}

inline HRESULT readBool(bool value, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

template <typename T, typename V>
HRESULT readValue(V value, T* out) {
  if (!out) return E_POINTER;
  *out = static_cast<T>(value);
  return S_OK;
}

}  // namespace shell
