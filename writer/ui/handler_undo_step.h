#pragma once

// Undo steps of the command handlers. Every change a command makes is one
// step of the active document's transaction tool, ended under the command's
// step name on success and cancelled (rolled back) otherwise.
//
// Invariants:
//   1. A handler's pending step is non-null only between its begin and its
//      end or cancel, all within one Execute; it holds no reference (the tool
//      lives as long as its document).
//   2. Every begun step is ended or cancelled exactly once.

#include "office/data_layer.h"
#include "writer/ui/command_dispatcher.h"

// A static handler object with the word in which it keeps its open step.
class HandlerObject : public ICommandHandler {
 public:
  IQTransactionTool* pendingStep() const { return m_pendingStep; }

 protected:
  ~HandlerObject() = default;

 private:
  friend HRESULT BeginHandlerUndoStep(HandlerObject* handler, IUnknown* application);
  friend HRESULT EndHandlerUndoStepByDialogResult(HandlerObject* handler, LPCOLESTR stepName, LONG modalResult);
  friend HRESULT EndHandlerUndoStepByResult(HandlerObject* handler, LPCOLESTR stepName, HRESULT result);
  IQTransactionTool* m_pendingStep = nullptr;
};

// Modal results that confirm a dialog.
inline constexpr LONG kModalOk = 1;
inline constexpr LONG kModalYes = 6;

// Opens a step on the active document's tool and keeps the tool in the
// handler. Answers the first failure, the core's S_FALSE when no document is
// active (nothing is opened), else the tool's answer.
HRESULT BeginHandlerUndoStep(HandlerObject* handler, IUnknown* application);
// Ends the step for OK (1) or Yes (6) and cancels it for any other result;
// E_FAIL when no step is open.
HRESULT EndHandlerUndoStepByDialogResult(HandlerObject* handler, LPCOLESTR stepName, LONG modalResult);
// Cancels the step for a failing result and ends it otherwise; E_FAIL when no
// step is open.
HRESULT EndHandlerUndoStepByResult(HandlerObject* handler, LPCOLESTR stepName, HRESULT result);

// A step for the length of one Execute: opened on construction, ended with
// EndStep or cancelled with CancelStep; one still open when the scope ends is
// cancelled.
class NamedUndoStep {
 public:
  NamedUndoStep(IUnknown* application, LPCOLESTR stepName);
  ~NamedUndoStep() { CancelStep(); }
  NamedUndoStep(const NamedUndoStep&) = delete;
  NamedUndoStep& operator=(const NamedUndoStep&) = delete;

  bool isOpen() const { return m_tool != nullptr; }
  // 1 when no step is open, else 0.
  HRESULT EndStep(DWORD flags);
  HRESULT CancelStep();

 private:
  LPCOLESTR m_stepName;
  IQTransactionTool* m_tool = nullptr;  // one reference while the step is open
};
