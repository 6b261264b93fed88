#pragma once

#include "platform/base/hresult.h"

// The calling thread's last error, as the stand-ins set it.
QZ_EXPORT DWORD GetLastError();
QZ_EXPORT void SetLastError(DWORD dwErrCode);
