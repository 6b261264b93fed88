#pragma once

// The list entry the user picked in a list action: the action's ItemIndex,
// read through its data pump with the code 517 << 16 | command id.

#include "shell/shell_application.h"

// Answers the pump's failure (E_POINTER without a pump) and
// DISP_E_TYPEMISMATCH for a value that is not an integer; *index is 0 then.
HRESULT ReadActionItemIndex(IDataPump* source, const GUID* group, DWORD commandId, LONG* index);
