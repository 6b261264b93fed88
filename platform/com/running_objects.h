#pragma once

// The running-object table and the server-side connection calls of an
// out-of-process server, as far as a process that serves its clients in
// process needs them.
//
// The table keeps one entry per registration (class id, object, strength).
// A weak entry holds no reference: its owner revokes it before the object
// dies. GetActiveObject answers the newest entry of the class.
//
// CoDisconnectObject has no remote stubs to tear down here: it tells the
// object's IExternalConnection nothing and only counts the call, so that a
// server can be checked for having cut its remote clients.

#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3u);

constexpr DWORD ACTIVEOBJECT_STRONG = 0x0;
constexpr DWORD ACTIVEOBJECT_WEAK = 0x1;

// S_OK and a non-zero cookie; E_INVALIDARG for a null object or cookie.
QZ_EXPORT HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister);
// E_INVALIDARG for a cookie that the table does not hold.
QZ_EXPORT HRESULT RevokeActiveObject(DWORD dwRegister, void* pvReserved);
// The object with a reference; MK_E_UNAVAILABLE and null when the class has
// no running object.
QZ_EXPORT HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);

// E_INVALIDARG for a null object; otherwise S_OK.
QZ_EXPORT HRESULT CoDisconnectObject(IUnknown* pUnk, DWORD dwReserved);

// {00000019-0000-0000-C000-000000000046}
inline constexpr IID IID_IExternalConnection = {
    0x00000019, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr DWORD EXTCONN_STRONG = 0x1;
constexpr DWORD EXTCONN_WEAK = 0x2;
constexpr DWORD EXTCONN_CALLABLE = 0x4;

// Counts the remote connections of a server object.
struct IExternalConnection : IUnknown {
  virtual DWORD STDMETHODCALLTYPE AddConnection(DWORD extconn, DWORD reserved) = 0;
  virtual DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD extconn, DWORD reserved, BOOL fLastReleaseCloses) = 0;

 protected:
  ~IExternalConnection() = default;
};

namespace platform {

// How many times CoDisconnectObject was called for this object (compared by
// pointer identity as given).
PLATFORM_API LONG disconnectCount(IUnknown* object);

}  // namespace platform
