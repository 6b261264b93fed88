// A user-interface logic library that lacks its initialisation entry.
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

QZ_EXPORT HRESULT _TxConnectAppEvent(IUnknown*, IUnknown*, DWORD*) { return S_OK; }
QZ_EXPORT HRESULT _TxTerminateUilGbl(IUnknown*) { return S_OK; }
