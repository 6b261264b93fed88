#pragma once

// In-process class registry: class objects registered by class id, and
// creation of instances through them.

#include "platform/base/unknown.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD REGCLS_SINGLEUSE = 0;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
using LPFNCANUNLOADNOW = HRESULT (*)();

// Registers a class object (one reference is kept) and answers a non-zero cookie.
// A REGCLS_SINGLEUSE registration serves one client: the first successful
// lookup of the class takes it off the table.
QZ_EXPORT HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                                        LPDWORD lpdwRegister);
QZ_EXPORT HRESULT CoRevokeClassObject(DWORD dwRegister);
// Looks up the in-process registry; REGDB_E_CLASSNOTREG when the class is not there.
QZ_EXPORT HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid,
                                   LPVOID* ppv);
QZ_EXPORT HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                                   LPVOID* ppv);

namespace platform {

using CreateFunction = HRESULT (*)(IUnknown* outer, REFIID iid, void** out);
// A class factory that calls create for each instance; aggregation is
// refused (CLASS_E_NOAGGREGATION) unless allowAggregation.
PLATFORM_API HRESULT createClassFactory(CreateFunction create, IClassFactory** out, bool allowAggregation = false);
// Number of server locks taken through factories made here (LockServer).
PLATFORM_API LONG classFactoryLockCount();

}  // namespace platform
