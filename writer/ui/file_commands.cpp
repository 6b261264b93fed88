#include "writer/ui/file_commands.h"

#include "platform/base/com_ptr.h"
#include "shell/dialog.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/command_table.h"
#include "writer/ui/core_application.h"
#include "writer/ui/task_pane_event_sink.h"
#include "writer/ui/task_pane_refresh.h"

using platform::ComPtr;

namespace {

enum class StateRule { AlwaysEnabled, ActiveDocument };

// The common frame of these handlers: a state rule and no interface-valued
// properties.
class FileCommand : public HandlerObject {
 public:
  explicit FileCommand(StateRule rule) : m_rule(rule) {}
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    if (m_rule == StateRule::ActiveDocument) return ActiveDocumentStateRule(application, state);
    state->SetEnabled(1);
    return S_OK;
  }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }

 protected:
  ~FileCommand() = default;

 private:
  StateRule m_rule;
};

// The automation application and one object property of it (which may be
// null: the application has no such object). Answers the first failure.
HRESULT applicationObject(IUnknown* application, const OLECHAR* name, ComPtr<IDispatch>* object) {
  ComPtr<IDispatch> automation;
  HRESULT hr = GetApplicationAutomation(application, automation.put());
  if (FAILED(hr)) return hr;
  hr = GetAutomationObject(automation.get(), name, object->put());
  return FAILED(hr) ? hr : S_OK;
}

class OpenFileCommand final : public FileCommand {
 public:
  OpenFileCommand() : FileCommand(StateRule::AlwaysEnabled) {}
  // No file name: the core asks the user for the files and opens each one
  // visibly.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> documents;
    HRESULT hr = applicationObject(application, u"Documents", &documents);
    if (FAILED(hr)) return hr;
    if (!documents) return E_FAIL;
    BSTR noName = SysAllocString(u"");
    VARIANT fileName;
    VariantInit(&fileName);
    fileName.vt = VT_BSTR;
    fileName.bstrVal = noName;
    const OLECHAR* names[] = {u"Visible"};
    const VARIANT visible = AutomationBool(true);
    hr = CallAutomationMethod(documents.get(), u"Open", &fileName, 1, names, &visible, 1, nullptr);
    VariantClear(&fileName);
    if (SUCCEEDED(hr)) RefreshTaskPane(application, kNewDocumentPane);
    return hr;
  }
};

class SaveFileCommand final : public FileCommand {
 public:
  SaveFileCommand() : FileCommand(StateRule::ActiveDocument) {}
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> document;
    HRESULT hr = applicationObject(application, u"ActiveDocument", &document);
    if (document) hr = CallAutomationMethod(document.get(), u"Save", nullptr, 0, nullptr, nullptr, 0, nullptr);
    RefreshTaskPane(application, kNewDocumentPane);
    return hr;
  }
};

class SaveAsCommand final : public FileCommand {
 public:
  SaveAsCommand() : FileCommand(StateRule::ActiveDocument) {}
  // No file name: the core runs its save dialog; the file joins the
  // recent-file list.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> document;
    HRESULT hr = applicationObject(application, u"ActiveDocument", &document);
    if (document) {
      const OLECHAR* names[] = {u"AddToRecentFiles"};
      const VARIANT add = AutomationBool(true);
      hr = CallAutomationMethod(document.get(), u"SaveAs", nullptr, 0, names, &add, 1, nullptr);
    }
    RefreshTaskPane(application, kNewDocumentPane);
    return hr;
  }
};

class CloseFileCommand final : public FileCommand {
 public:
  CloseFileCommand() : FileCommand(StateRule::ActiveDocument) {}
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> window;
    HRESULT hr = applicationObject(application, u"ActiveWindow", &window);
    if (FAILED(hr) || !window) return hr;
    const OLECHAR* names[] = {u"SaveChanges", u"RouteDocument"};
    const VARIANT values[] = {AutomationLong(kPromptToSaveChanges), AutomationBool(false)};
    return CallAutomationMethod(window.get(), u"Close", nullptr, 0, names, values, 2, nullptr);
  }
};

class ExitCommand final : public FileCommand {
 public:
  ExitCommand() : FileCommand(StateRule::AlwaysEnabled) {}
  // Closing the main form ends the program through the shell.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    ComPtr<IShellMainForm> mainForm;
    hr = shell->GetMainFormInterface(mainForm.put());
    if (FAILED(hr)) return hr;
    if (!mainForm) return E_FAIL;
    return mainForm->Close();
  }
};

class PropertiesCommand final : public FileCommand {
 public:
  PropertiesCommand() : FileCommand(StateRule::ActiveDocument) {}
  // The dialog edits the automation application's active document; its
  // modal result is not needed.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> automation;
    GetApplicationAutomation(application, automation.put());
    ComPtr<IUnknown> dialogObject;
    hr = shell->ShowDialog(kDocumentPropertiesDialog, automation.get(), nullptr, nullptr, 0, dialogObject.put());
    if (FAILED(hr)) return hr;
    ComPtr<IShellDialog> dialog;
    if (dialogObject && SUCCEEDED(dialogObject.queryInterface(IID_IShellDialog, dialog)) && dialog) dialog->ShowModal();
    return hr;
  }
};

class NewWindowCommand final : public FileCommand {
 public:
  NewWindowCommand() : FileCommand(StateRule::ActiveDocument) {}
  // A second window on the active window's document, then activated.
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> window;
    HRESULT hr = applicationObject(application, u"ActiveWindow", &window);
    if (FAILED(hr)) return hr;
    if (!window) return E_FAIL;
    VARIANT created;
    VariantInit(&created);
    hr = CallAutomationMethod(window.get(), u"NewWindow", nullptr, 0, nullptr, nullptr, 0, &created);
    if (SUCCEEDED(hr) && created.vt == VT_DISPATCH && created.pdispVal)
      CallAutomationMethod(created.pdispVal, u"Activate", nullptr, 0, nullptr, nullptr, 0, nullptr);
    VariantClear(&created);
    return hr;
  }
};

}  // namespace

ICommandHandler* OpenFileCommandHandler() {
  static OpenFileCommand handler;
  return &handler;
}
ICommandHandler* SaveFileCommandHandler() {
  static SaveFileCommand handler;
  return &handler;
}
ICommandHandler* SaveAsCommandHandler() {
  static SaveAsCommand handler;
  return &handler;
}
ICommandHandler* CloseFileCommandHandler() {
  static CloseFileCommand handler;
  return &handler;
}
ICommandHandler* ExitCommandHandler() {
  static ExitCommand handler;
  return &handler;
}
ICommandHandler* PropertiesCommandHandler() {
  static PropertiesCommand handler;
  return &handler;
}
ICommandHandler* NewWindowCommandHandler() {
  static NewWindowCommand handler;
  return &handler;
}
