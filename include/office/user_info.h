#pragma once

// The user's name and company (per-user "qmxuser.cfg", section "UserInfo")
// and the product name and build version (installation "qmx.cfg", section
// "ProductInfo"), read and written at each call; and sending a saved
// document by mail through the system's simple-mail module.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

// {C0AFFFFC-58DD-4B5E-9FFF-C34A43C16080}
inline constexpr IID IID_IUserInformation = {
    0xC0AFFFFC, 0x58DD, 0x4B5E, {0x9F, 0xFF, 0xC3, 0x4A, 0x43, 0xC1, 0x60, 0x80}};

// Every operation answers S_OK. A Get hands out a new BSTR, empty when the
// value is missing or the file cannot be opened; reading makes the section
// when the file lacks it. A Set whose file cannot be opened has no effect.
struct IUserInformation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetUserName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCompany(BSTR* company) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCompany(BSTR company) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProductName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBuildVersion(BSTR* version) = 0;

 protected:
  ~IUserInformation() = default;
};

// A new user-information object; E_INVALIDARG for a null result pointer.
QZ_EXPORT HRESULT _qmx_GetUserInformation(IUserInformation** information);

// Attaches the file at path (its name being the part after the last '\',
// '/' or ':') to a new message of the simple-mail module "MAPI32.DLL" and
// waits for its compose window. E_INVALIDARG for a null path; E_FAIL when
// the module is not on the search path or lacks "MAPISendMail"; otherwise
// S_OK whatever the mail service reports.
QZ_EXPORT HRESULT qmx_SendMail(const WCHAR* path, HWND window);
