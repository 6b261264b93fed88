#pragma once

// The word-processor core's application object as the interface logic calls
// it: the core's full application table (IQVynApp of writer/application.h).
// Every `application` argument of this library is that object.

#include "office/data_layer.h"
#include "writer/application.h"

// The application behind an IUnknown handed to this library.
inline IQVynApp* coreApplication(IUnknown* application) { return static_cast<IQVynApp*>(application); }

// The active document's transaction tool with a reference. S_FALSE and null
// when no document is active; a failure of the core is passed on.
HRESULT GetActiveTransactionTool(IUnknown* application, IQTransactionTool** tool);

// The application's shell as IShellApplication with a reference; the core's
// failure, or E_FAIL when it has no shell or the shell does not answer.
HRESULT GetShellApplication(IUnknown* application, IShellApplication** shell);

// The core's automation _Application with a reference; E_FAIL when the core
// hands out none.
HRESULT GetApplicationAutomation(IUnknown* application, IDispatch** automation);
