#pragma once

// Optional automation arguments of the Selection members.

#include "platform/com/variant.h"

namespace vyn {

// The argument as a 32-bit number; def when it is missing (VT_ERROR or
// VT_EMPTY) or cannot be converted.
inline LONG argLong(const VARIANT& value, LONG def) {
  if (value.vt == VT_ERROR || value.vt == VT_EMPTY) return def;
  if (value.vt == VT_I4) return value.lVal;
  VARIANT copy;
  VariantInit(&copy);
  if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, VT_I4))) return def;
  const LONG result = copy.lVal;
  VariantClear(&copy);
  return result;
}

}  // namespace vyn
