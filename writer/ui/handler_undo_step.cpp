#include "writer/ui/handler_undo_step.h"

#include "writer/core.h"
#include "writer/ui/core_application.h"

HRESULT GetActiveTransactionTool(IUnknown* application, IQTransactionTool** tool) {
  if (!tool) return E_POINTER;
  *tool = nullptr;
  if (!application) return E_INVALIDARG;
  IQVynDocument* document = nullptr;
  HRESULT hr = coreApplication(application)->GetActiveDocument(&document);
  if (FAILED(hr)) return hr;
  if (!document) return hr == S_OK ? S_FALSE : hr;
  hr = document->GetTransactionTool(tool);
  document->Release();
  if (SUCCEEDED(hr) && !*tool) hr = E_FAIL;
  return hr;
}

HRESULT BeginHandlerUndoStep(HandlerObject* handler, IUnknown* application) {
  if (!handler) return E_POINTER;
  IQTransactionTool* tool = nullptr;
  HRESULT hr = GetActiveTransactionTool(application, &tool);
  if (hr != S_OK) return hr;
  hr = tool->BeginTransaction();
  // Invariant 1: the word holds no reference; the document keeps the tool.
  if (SUCCEEDED(hr)) handler->m_pendingStep = tool;
  tool->Release();
  return hr;
}

HRESULT EndHandlerUndoStepByDialogResult(HandlerObject* handler, LPCOLESTR stepName, LONG modalResult) {
  if (!handler || !handler->m_pendingStep) return E_FAIL;
  IQTransactionTool* tool = handler->m_pendingStep;
  handler->m_pendingStep = nullptr;
  if (modalResult == kModalOk || modalResult == kModalYes) return tool->EndTransaction(stepName, 0);
  return tool->CancelTransaction();
}

HRESULT EndHandlerUndoStepByResult(HandlerObject* handler, LPCOLESTR stepName, HRESULT result) {
  if (!handler || !handler->m_pendingStep) return E_FAIL;
  IQTransactionTool* tool = handler->m_pendingStep;
  handler->m_pendingStep = nullptr;
  if (FAILED(result)) return tool->CancelTransaction();
  return tool->EndTransaction(stepName, 0);
}

NamedUndoStep::NamedUndoStep(IUnknown* application, LPCOLESTR stepName) : m_stepName(stepName) {
  IQTransactionTool* tool = nullptr;
  if (GetActiveTransactionTool(application, &tool) != S_OK) return;
  if (SUCCEEDED(tool->BeginTransaction())) {
    m_tool = tool;  // keeps the reference
  } else {
    tool->Release();
  }
}

HRESULT NamedUndoStep::EndStep(DWORD flags) {
  if (!m_tool) return S_FALSE;
  IQTransactionTool* tool = m_tool;
  m_tool = nullptr;
  tool->EndTransaction(m_stepName, flags);
  tool->Release();
  return S_OK;
}

HRESULT NamedUndoStep::CancelStep() {
  if (!m_tool) return S_FALSE;
  IQTransactionTool* tool = m_tool;
  m_tool = nullptr;
  tool->CancelTransaction();
  tool->Release();
  return S_OK;
}
