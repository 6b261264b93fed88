#include "writer/ui/new_file_command.h"

#include "platform/base/com_ptr.h"
#include "shell/task_pane.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"
#include "writer/ui/task_pane_event_sink.h"

using platform::ComPtr;

namespace {

// The object's identity (its IUnknown); null when it has none.
IUnknown* identityOf(IUnknown* object) {
  void* identity = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IUnknown, &identity))) return nullptr;
  static_cast<IUnknown*>(identity)->Release();  // compared only, never used
  return static_cast<IUnknown*>(identity);
}

// The shell's current task pane and the pane listed under 8192; either may
// stay null. False when the shell has no task-pane list.
bool newDocumentPanes(IShellApplication* shell, ComPtr<IUnknown>* current, ComPtr<IShellTaskPane>* pane) {
  ComPtr<IUnknown> listObject;
  shell->GetTaskPanes(listObject.put());
  ComPtr<IROShellTaskPanes> list;
  if (!listObject || FAILED(listObject.queryInterface(IID_IROShellTaskPanes, list)) || !list) return false;
  shell->GetCurrentTaskPane(current->put());
  const INT index = list->IndexOfId(kNewDocumentPane);
  if (index >= 0) list->GetItem(index, pane->put());
  return true;
}

// Checked of 42000; false when Checked should keep its registered default.
bool newDocumentPaneChecked(IUnknown* application, bool* checked) {
  ComPtr<IShellApplication> shell;
  if (FAILED(GetShellApplication(application, shell.put()))) return false;
  VARIANT_BOOL hook = 0;
  shell->QueryHook(0, &hook);
  if (!hook) {
    *checked = false;
    return true;
  }
  ComPtr<IUnknown> current;
  ComPtr<IShellTaskPane> pane;
  if (!newDocumentPanes(shell.get(), &current, &pane) || !current || !pane) return false;
  *checked = identityOf(current.get()) == identityOf(pane.get());
  return true;
}

// Shows the new-document pane unless it is the current one, then shows the
// task-pane area through the shell's hooks.
void showNewDocumentPane(IUnknown* application) {
  ComPtr<IShellApplication> shell;
  if (FAILED(GetShellApplication(application, shell.put()))) return;
  ComPtr<IUnknown> current;
  ComPtr<IShellTaskPane> pane;
  if (!newDocumentPanes(shell.get(), &current, &pane) || !pane) return;
  if (!current || identityOf(current.get()) != identityOf(pane.get())) pane->Show();
  VARIANT_BOOL shown = 0;
  shell->QueryHook(0, &shown);  // asked before the notification; the answer is not needed
  shell->NotifyHook(0, 1);
}

class NewFileCommand final : public HandlerObject {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(1);
    bool checked = false;
    if (commandId == kCmdNewFile && application && newDocumentPaneChecked(application, &checked))
      state->SetChecked(checked);
    return S_OK;
  }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, documents;
    HRESULT hr = GetApplicationAutomation(application, automation.put());
    if (FAILED(hr)) return hr;
    hr = GetAutomationObject(automation.get(), u"Documents", documents.put());
    if (FAILED(hr)) return hr;
    if (!documents) return E_FAIL;
    if (commandId == kCmdNewBlankFile) {
      // A document from the default template, shown at once.
      const OLECHAR* names[] = {u"NewTemplate", u"DocumentType", u"Visible"};
      const VARIANT values[] = {AutomationBool(false), AutomationLong(0), AutomationBool(true)};
      return CallAutomationMethod(documents.get(), u"Add", nullptr, 0, names, values, 3, nullptr);
    }
    showNewDocumentPane(application);
    return hr;
  }
};

}  // namespace

ICommandHandler* NewFileCommandHandler() {
  static NewFileCommand handler;
  return &handler;
}
