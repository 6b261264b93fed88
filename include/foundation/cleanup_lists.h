#pragma once

// Nested start and stop of the foundation module, and the three clean-up
// lists that the stop bringing the start count from 1 to 0 runs: functions to
// call (newest first), then strings to free, then interfaces to release.
// Entries may be added before any start; a later start begins with empty
// lists. Start, stop and registration are made from one thread.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

// A termination callback; its argument is pointer-sized so that callers can
// pass handles and pointers.
using QJVTermFunction = void (*)(ULONG_PTR argument);

// Always S_OK; the first start also starts diagnostics, whose result is ignored.
QZ_EXPORT HRESULT _XQJVInitialize();
// A surplus stop only lowers the count further.
QZ_EXPORT void _XQJVTerminate();

// S_OK, E_OUTOFMEMORY when the entry cannot be allocated (nothing is kept),
// E_INVALIDARG for a null callback.
QZ_EXPORT HRESULT _XAddTermFunction(QJVTermFunction callback, ULONG_PTR argument);
// S_OK; S_FALSE for a null string; E_OUTOFMEMORY when the entry cannot be
// allocated (the string stays the caller's).
QZ_EXPORT HRESULT _XAddRecycleBSTR(BSTR text);
// Takes over the caller's reference (none is added). S_OK; S_FALSE for a null
// pointer; E_OUTOFMEMORY when the entry cannot be allocated (the reference
// stays the caller's).
QZ_EXPORT HRESULT _XAddRecycleUnknown(IUnknown* object);
