#pragma once

// Refreshes the shell's task pane with the given id when the application's
// shell lists one; any missing step ends quietly. Always answers 0.

#include "platform/base/unknown.h"

HRESULT RefreshTaskPane(IUnknown* application, INT paneId);
