#pragma once

// The hyperlink module (libhlink.so, loaded as "hlink"): follows a hyperlink
// target. With a desktop it hands the target to xdg-open; headless it only
// records it. A local file target that does not exist cannot be opened: the
// module then shows a message box (through its import table) and fails.

#include "platform/base/unknown.h"

constexpr DWORD HLNF_INTERNALJUMP = 0x1;
constexpr DWORD HLNF_OPENINNEWWINDOW = 0x2;
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = static_cast<HRESULT>(0x800C0005u);

QZ_EXPORT HRESULT HlinkNavigateToStringReference(LPCWSTR szTarget, LPCWSTR szLocation, IUnknown* pihlsite,
                                                 DWORD dwSiteData, IUnknown* pihlframe, DWORD grfHLNF,
                                                 IUnknown* pibc, IUnknown* pibsc, IUnknown* pihlbc);
using HlinkNavigateToStringReferenceFunction = HRESULT (*)(LPCWSTR, LPCWSTR, IUnknown*, DWORD, IUnknown*, DWORD,
                                                           IUnknown*, IUnknown*, IUnknown*);
