#include "writer/ui/commands/dialog_steps.h"

#include "shell/shell_forms.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

namespace {

void selectTab(IShellDialog* dialog, INT tab) {
  ComPtr<IShellDialogHost> host;
  if (FAILED(dialog->QueryInterface(IID_IShellDialogHost, host.putVoid())) || !host) return;
  ComPtr<IShellTabs> tabs;
  if (SUCCEEDED(host->GetTabs(tabs.put())) && tabs) tabs->SetActiveTab(tab);
}

}  // namespace

HRESULT RunDialogSteps(HandlerObject* handler, IUnknown* application, const DialogSteps& steps, LONG* modalResult) {
  if (modalResult) *modalResult = 0;
  if (!handler || !application) return E_INVALIDARG;
  ComPtr<IShellApplication> shell;
  HRESULT hr = GetShellApplication(application, shell.put());
  if (FAILED(hr)) return hr;

  if (steps.start == StepStart::BeforeDialog) BeginHandlerUndoStep(handler, application);
  ComPtr<IUnknown> dialogObject;
  hr = shell->ShowDialog(steps.dialogId, steps.source, steps.dataObject, nullptr, steps.userData, dialogObject.put());
  ComPtr<IShellDialog> dialog;
  if (SUCCEEDED(hr)) hr = dialogObject ? dialogObject.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
  if (SUCCEEDED(hr) && !dialog) hr = E_FAIL;
  if (FAILED(hr)) {
    if (handler->pendingStep()) EndHandlerUndoStepByDialogResult(handler, nullptr, 0);
    return hr;
  }

  if (steps.start == StepStart::AfterDialog) BeginHandlerUndoStep(handler, application);
  if (steps.tab >= 0) selectTab(dialog.get(), steps.tab);
  LONG result = dialog->ShowModal();
  if (modalResult) *modalResult = result;
  if (steps.end == StepEnd::Always) result = kModalOk;
  if (result == kModalOk && steps.afterOk) {
    hr = steps.afterOk();
    if (FAILED(hr)) {
      EndHandlerUndoStepByDialogResult(handler, nullptr, 0);
      return hr;
    }
  }
  return EndHandlerUndoStepByDialogResult(handler, steps.stepName, result);
}
