#pragma once

// Named undo steps around the setters of the formatting objects. A setter
// puts an UndoStepGuard on its stack: it begins a transaction on the
// document's tool and, when it leaves scope, ends it as one undo step named
// "VBA-<class>.<member>" when the result is not negative, else cancels it.
// Without a tool (an object made without an owner document) nothing is
// recorded: the change joins whatever step the caller has open.

#include "office/data_layer.h"

namespace vyn {

struct UndoHolder {
  IQTransactionTool* tool = nullptr;  // not owned: the tool lives as long as its document
};

void BeginUndoStep(const UndoHolder& holder);
// Ends the step under name when result is not negative, else cancels it;
// the tool's answer, or S_OK without a tool.
HRESULT CloseUndoStep(const UndoHolder& holder, HRESULT result, const OLECHAR* name);

class UndoStepGuard {
 public:
  // result may be null: the step is then cancelled.
  UndoStepGuard(const UndoHolder& holder, HRESULT* result, const OLECHAR* name);
  ~UndoStepGuard();
  UndoStepGuard(const UndoStepGuard&) = delete;
  UndoStepGuard& operator=(const UndoStepGuard&) = delete;

 private:
  const UndoHolder& m_holder;
  HRESULT* m_result;
  const OLECHAR* m_name;
};

// The module's count of live automation objects (its lock count).
LONG moduleLockCount();
void moduleLock();
void moduleUnlock();

}  // namespace vyn
