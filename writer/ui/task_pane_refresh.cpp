#include "writer/ui/task_pane_refresh.h"

#include "shell/task_pane.h"
#include "writer/ui/core_application.h"

HRESULT RefreshTaskPane(IUnknown* application, INT paneId) {
  if (!application) return S_OK;
  IUnknown* shellObject = nullptr;
  coreApplication(application)->GetShell(&shellObject);
  if (!shellObject) return S_OK;
  void* shell = nullptr;
  shellObject->QueryInterface(IID_IShellApplication, &shell);
  shellObject->Release();
  if (!shell) return S_OK;

  IUnknown* listObject = nullptr;
  static_cast<IShellApplication*>(shell)->GetTaskPanes(&listObject);
  static_cast<IShellApplication*>(shell)->Release();
  if (!listObject) return S_OK;
  void* list = nullptr;
  listObject->QueryInterface(IID_IROShellTaskPanes, &list);
  listObject->Release();
  if (!list) return S_OK;

  auto* panes = static_cast<IROShellTaskPanes*>(list);
  const INT index = panes->IndexOfId(paneId);
  IShellTaskPane* pane = nullptr;
  if (index >= 0) panes->GetItem(index, &pane);
  panes->Release();
  if (pane) {
    pane->Refresh();
    pane->Release();
  }
  return S_OK;
}
