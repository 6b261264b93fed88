#include "foundation/named_guids.h"

int _XGetNamedGUID(REFGUID guid, WCHAR* buffer, int bufferSize) {
  if (buffer == nullptr) return 0;
  return StringFromGUID2(guid, buffer, bufferSize);
}

HRESULT _XRegisterNamedGUID(REFGUID, const WCHAR*) { return E_NOTIMPL; }
