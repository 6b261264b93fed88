#pragma once

// Localised string resources, reduced to their defaults: every look-up
// answers the default text that the caller supplies.

#include "platform/com/bstr.h"

// A string-resource handle; pointer-sized, as handles are.
using QStringResource = ULONG_PTR;

// S_OK; *resource (may be null) gets the handle 1.
QZ_EXPORT HRESULT _XLoadStringResource(HINSTANCE source, QStringResource* resource);
// A new BSTR copy of defaultText (null for null), which the caller frees.
QZ_EXPORT BSTR _XGetLocaleString(QStringResource resource, UINT stringId, const WCHAR* defaultText);
// Nothing to free.
QZ_EXPORT void _XFreeStringResource(QStringResource resource);
// Makes the module's default resource once per process: S_OK the first time
// (the resource is freed at the last stop), E_ACCESSDENIED afterwards, also
// after a stop.
QZ_EXPORT HRESULT _XInitDefaultStringResource(HINSTANCE source);
// There is no cache to clear.
QZ_EXPORT void _XClearLocaleStringCache();
