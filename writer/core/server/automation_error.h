#pragma once

// Raising automation errors for the document cores: the general error table
// (codes 1000 to 1003) and the error object installed for the thread.

#include "platform/base/hresult.h"
#include "platform/base/types.h"

namespace comserver {

// The general table's text for the code, or null.
const OLECHAR* generalErrorText(LONG code);

// Creates the error object with the description, source, help context and
// help file and installs it for the thread. Answers 0x800A0000 | code for a
// code from 1000 to 9000; E_FAIL for any other code (the object is still
// installed) and when no error object can be made (nothing installed).
HRESULT raiseAutomationError(const OLECHAR* description, DWORD helpContext, LONG code, const OLECHAR* source,
                             const OLECHAR* helpFile);

}  // namespace comserver
