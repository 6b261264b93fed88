#pragma once

// The per-view entry points the core binds by name: the view's
// user-interface control built over the message-hook handler of the
// library's service ids, and its initialisation with the view tools and the
// main text tool (key 3, the current handler).

#include "office/uil.h"

// The service-slot ids the hook handler of every view dispatches to, in
// this order.
inline constexpr DWORD kViewHookServiceIds[6] = {0x10000, 2, 8, 0x10, 0x20000, 0x40000};

QZ_EXPORT HRESULT _TxCreateUilControl(IUnknown* application, IUnknown* view, IUnknown* global,
                                      IQUilControl** control);
QZ_EXPORT HRESULT _TxInitializeUilControl(IUnknown* application, IUnknown* view, IQUilControl* control);
QZ_EXPORT HRESULT _TxTerminateUilControl(IQUilControl* control);
