#include "writer/ui/new_file_command.h"

#include "shell/task_pane.h"
#include "writer/ui/core_application.h"
#include "writer/ui/task_pane_event_sink.h"

namespace {

// Owns one reference for the length of a scope.
template <typename T>
struct Held {
  T* p = nullptr;
  ~Held() {
    if (p) p->Release();
  }
};

// The object's identity (its IUnknown); null when it has none.
IUnknown* identityOf(IUnknown* object) {
  void* identity = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IUnknown, &identity))) return nullptr;
  static_cast<IUnknown*>(identity)->Release();  // compared only, never used
  return static_cast<IUnknown*>(identity);
}

// Checked of 42000; false when Checked should keep its registered default.
bool newDocumentPaneChecked(IUnknown* application, bool* checked) {
  Held<IUnknown> shellObject;
  coreApplication(application)->GetShell(&shellObject.p);
  Held<IShellApplication> shell;
  if (!shellObject.p ||
      FAILED(shellObject.p->QueryInterface(IID_IShellApplication, reinterpret_cast<void**>(&shell.p))) || !shell.p)
    return false;
  VARIANT_BOOL hook = 0;
  shell.p->QueryHook(0, &hook);
  if (!hook) {
    *checked = false;
    return true;
  }
  Held<IUnknown> current, listObject;
  shell.p->GetCurrentTaskPane(&current.p);
  shell.p->GetTaskPanes(&listObject.p);
  Held<IROShellTaskPanes> list;
  if (!current.p || !listObject.p ||
      FAILED(listObject.p->QueryInterface(IID_IROShellTaskPanes, reinterpret_cast<void**>(&list.p))) || !list.p)
    return false;
  const INT index = list.p->IndexOfId(kNewDocumentPane);
  Held<IShellTaskPane> pane;
  if (index >= 0) list.p->GetItem(index, &pane.p);
  if (!pane.p) return false;
  *checked = identityOf(current.p) == identityOf(pane.p);
  return true;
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
  // TODO: create the document through the automation Documents collection
  // and show the new-document pane; until then the request goes on.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return CMDRES_NOT_HANDLED; }
};

}  // namespace

ICommandHandler* NewFileCommandHandler() {
  static NewFileCommand handler;
  return &handler;
}
