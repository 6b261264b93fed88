#include "writer/ui/dialog_command.h"

#include "shell/dialog.h"
#include "writer/ui/core_application.h"

HRESULT RunDialogCommand(HandlerObject* handler, IUnknown* application, const DialogCommand& command,
                         LONG* modalResult) {
  if (modalResult) *modalResult = 0;
  if (!handler || !application) return E_INVALIDARG;
  IShellApplication* shell = nullptr;
  HRESULT hr = GetShellApplication(application, &shell);
  if (FAILED(hr)) return hr;

  IUnknown* dialogObject = nullptr;
  hr =
      shell->ShowDialog(command.dialogId, command.source, command.dataObject, nullptr, command.userData, &dialogObject);
  shell->Release();
  if (FAILED(hr)) return hr;
  if (!dialogObject) return E_FAIL;
  void* dialog = nullptr;
  hr = dialogObject->QueryInterface(IID_IShellDialog, &dialog);
  dialogObject->Release();
  if (FAILED(hr)) return hr;

  // Without an active document the dialog still runs, ungrouped; the end
  // below then answers E_FAIL.
  BeginHandlerUndoStep(handler, application);
  const LONG result = static_cast<IShellDialog*>(dialog)->ShowModal();
  static_cast<IShellDialog*>(dialog)->Release();
  if (modalResult) *modalResult = result;
  return EndHandlerUndoStepByDialogResult(handler, command.stepName, result);
}
