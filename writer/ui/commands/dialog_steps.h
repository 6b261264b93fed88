#pragma once

// A command that edits through a dialog as one undo step, with the variants
// the format and insert commands need: the step begun before or after the
// dialog exists, a tab chosen before the dialog runs, work done after OK
// inside the step, and a step that is kept whatever the dialog answered.
//
// A dialog that cannot be created leaves no open step: a step begun before
// it is cancelled. Without an active document the dialog still runs and the
// command answers E_FAIL, its changes ungrouped.

#include <functional>

#include "writer/ui/commands/command_support.h"

enum class StepStart : unsigned char { AfterDialog, BeforeDialog };
enum class StepEnd : unsigned char { ByModalResult, Always };

struct DialogSteps {
  INT dialogId = 0;
  IUnknown* source = nullptr;
  IUnknown* dataObject = nullptr;
  LPCOLESTR stepName = nullptr;
  INT_PTR userData = 0;
  StepStart start = StepStart::AfterDialog;
  StepEnd end = StepEnd::ByModalResult;
  INT tab = -1;  // the tab chosen through the dialog host; -1 for none
  // Runs after the dialog answered OK (1), before the step ends; its failure
  // is the command's answer and cancels the step.
  std::function<HRESULT()> afterOk;
};

// OK (1) or Yes (6).
inline bool IsConfirmed(LONG modalResult) { return modalResult == kModalOk || modalResult == kModalYes; }

// Answers the failure of reaching the shell or creating the dialog, else the
// end of the step (or the after-OK failure). The modal result goes to
// *modalResult when asked for.
HRESULT RunDialogSteps(HandlerObject* handler, IUnknown* application, const DialogSteps& steps,
                       LONG* modalResult = nullptr);
