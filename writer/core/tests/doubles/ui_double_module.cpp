// Stands in for the user-interface logic library: counts the calls the
// application makes and records the global object it was handed.
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

namespace {
LONG g_calls[3] = {};  // initialise, connect, terminate
HRESULT g_terminateResult = S_OK;
}  // namespace

QZ_EXPORT HRESULT _TxInitializeUilGbl(IUnknown* global) {
  ++g_calls[0];
  return global != nullptr ? S_OK : E_INVALIDARG;
}

QZ_EXPORT HRESULT _TxConnectAppEvent(IUnknown* application, IUnknown* global, DWORD* cookie) {
  ++g_calls[1];
  if (cookie != nullptr) *cookie = 1;
  return application != nullptr && global != nullptr ? S_OK : E_INVALIDARG;
}

QZ_EXPORT HRESULT _TxTerminateUilGbl(IUnknown*) {
  ++g_calls[2];
  return g_terminateResult;
}

QZ_EXPORT LONG* VynUiDoubleCalls() { return g_calls; }
QZ_EXPORT void VynUiDoubleSetTerminateResult(HRESULT hr) { g_terminateResult = hr; }
