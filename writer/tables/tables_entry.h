#pragma once

// The entry points of libvyntables.so, for the tests that link its objects.

#include "platform/base/export.h"
#include "platform/base/unknown.h"

QZ_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out);
QZ_EXPORT HRESULT DllCanUnloadNow();
QZ_EXPORT HRESULT DllRegisterServer();
QZ_EXPORT HRESULT DllUnregisterServer();
