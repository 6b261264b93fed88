#include "writer/model/formatting/undo_step.h"

#include "platform/base/sync.h"

namespace vyn {
namespace {
LONG g_lockCount = 0;
}  // namespace

void BeginUndoStep(const UndoHolder& holder) {
  if (holder.tool != nullptr) holder.tool->BeginTransaction();
}

HRESULT CloseUndoStep(const UndoHolder& holder, HRESULT result, const OLECHAR* name) {
  if (holder.tool == nullptr) return S_OK;
  if (FAILED(result)) return holder.tool->CancelTransaction();
  return holder.tool->EndTransaction(name, QMX_END_NEW_STEP);
}

UndoStepGuard::UndoStepGuard(const UndoHolder& holder, HRESULT* result, const OLECHAR* name)
    : m_holder(holder), m_result(result), m_name(name) {
  BeginUndoStep(m_holder);
}

UndoStepGuard::~UndoStepGuard() {
  CloseUndoStep(m_holder, m_result != nullptr ? *m_result : E_FAIL, m_name);
}

LONG moduleLockCount() { return __atomic_load_n(&g_lockCount, __ATOMIC_SEQ_CST); }
void moduleLock() { InterlockedIncrement(&g_lockCount); }
void moduleUnlock() { InterlockedDecrement(&g_lockCount); }

}  // namespace vyn
