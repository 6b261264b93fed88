#pragma once

// Hands text out of the module as a new BSTR that the caller frees.

#include <string_view>

#include "platform/base/hresult.h"
#include "platform/com/bstr.h"

namespace qjv {

// Stores a new BSTR holding text in *out; E_OUTOFMEMORY (and a null *out)
// when it cannot be allocated.
inline HRESULT StoreText(std::u16string_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace qjv
