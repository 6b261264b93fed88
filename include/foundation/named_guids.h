#pragma once

// Names of GUIDs. In this module a GUID's name is its braced text form and
// registering names is not offered.

#include "platform/base/guid.h"

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and a terminator; answers 39,
// or 0 when the buffer holds fewer than 39 characters.
QZ_EXPORT int _XGetNamedGUID(REFGUID guid, WCHAR* buffer, int bufferSize);
// E_NOTIMPL.
QZ_EXPORT HRESULT _XRegisterNamedGUID(REFGUID guid, const WCHAR* name);
