#pragma once

// BSTR: a UTF-16 string whose byte length sits in the 32-bit word in front of
// the first unit and which is always followed by a 0 unit. The caller that
// receives one as an out-parameter frees it with SysFreeString.

#include "platform/base/types.h"

using BSTR = OLECHAR*;
using LPBSTR = BSTR*;

QZ_EXPORT BSTR SysAllocString(const OLECHAR* psz);
QZ_EXPORT BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
QZ_EXPORT BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
QZ_EXPORT INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
QZ_EXPORT INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
QZ_EXPORT void SysFreeString(BSTR bstrString);
QZ_EXPORT UINT SysStringLen(BSTR pbstr);
QZ_EXPORT UINT SysStringByteLen(BSTR bstr);
