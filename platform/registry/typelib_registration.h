#pragma once

// Registration of type libraries under HKCR\TypeLib\{libid}\<major>.<minor>
// (version digits in hexadecimal, as the registry keeps them), each
// registration written to the registry file in one locked change.

#include "platform/com/typeinfo.h"

// Records the library with its path and help folder. Registering the same
// library again changes nothing and leaves the registry file untouched.
QZ_EXPORT HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
QZ_EXPORT HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid, SYSKIND syskind);
// Loads a registered library of that major version and at least that minor
// version; TYPE_E_LIBNOTREGISTERED when there is none.
QZ_EXPORT HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib);
