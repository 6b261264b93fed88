#pragma once

// A command that edits through one of the shell's dialogs, as one undo step:
// the dialog is created, the step begun, the dialog run modally (it applies
// its settings while it runs), and the step ended under the command's name
// for OK (1) or Yes (6) and cancelled, rolling the changes back, for any
// other result.

#include "writer/ui/handler_undo_step.h"

struct DialogCommand {
  INT dialogId;
  IUnknown* source;      // what the dialog edits (may be null)
  IUnknown* dataObject;  // its second object (may be null)
  LPCOLESTR stepName;
  INT_PTR userData = 0;
};

// Answers the failure of getting the shell or creating the dialog (nothing is
// opened then), else the end of the step: E_FAIL when no step could be begun
// (no active document), else the tool's answer. The modal result goes to
// *modalResult when asked for.
HRESULT RunDialogCommand(HandlerObject* handler, IUnknown* application, const DialogCommand& command,
                         LONG* modalResult = nullptr);
