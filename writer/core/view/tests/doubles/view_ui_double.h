#pragma once

// The state of the interface-logic double that view tests bind in place of
// the real module: the objects it hands out, the results it answers and
// the calls it saw, in order.

#include <string>
#include <vector>

#include "office/uil.h"
#include "shell/shell_application.h"

struct ViewUiDoubleState {
  IQUilControl* control = nullptr;  // handed out with a reference
  IActionTarget* sink = nullptr;    // handed out with a reference
  HRESULT createResult = S_OK;
  HRESULT initializeResult = S_OK;
  HRESULT connectResult = S_OK;
  std::vector<std::string> calls;
  IUnknown* application = nullptr;
  IUnknown* view = nullptr;
  IUnknown* global = nullptr;
  IQUilControl* initializedControl = nullptr;
};

using ViewUiDoubleStateFn = ViewUiDoubleState* (*)();
