// A stand-in function library whose factory hands out a marker pointer.
#include "platform/base/types.h"

static int g_library;

QZ_EXPORT HRESULT CreateNYXObject(const void*, const void*, void** out) {
  *out = &g_library;
  return 0;
}
