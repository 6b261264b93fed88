#include "writer/ui/task_pane_refresh.h"

#include "platform/base/com_ptr.h"
#include "shell/task_pane.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

HRESULT RefreshTaskPane(IUnknown* application, INT paneId) {
  ComPtr<IShellApplication> shell;
  if (FAILED(GetShellApplication(application, shell.put()))) return S_OK;
  ComPtr<IUnknown> listObject;
  shell->GetTaskPanes(listObject.put());
  ComPtr<IROShellTaskPanes> panes;
  if (!listObject || FAILED(listObject.queryInterface(IID_IROShellTaskPanes, panes)) || !panes) return S_OK;
  const INT index = panes->IndexOfId(paneId);
  ComPtr<IShellTaskPane> pane;
  if (index >= 0) panes->GetItem(index, pane.put());
  if (pane) pane->Refresh();
  return S_OK;
}
