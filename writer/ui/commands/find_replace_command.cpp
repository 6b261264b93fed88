#include "writer/ui/commands/find_replace_command.h"

#include "shell/shell_forms.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

namespace {

INT tabOf(DWORD commandId) {
  switch (commandId) {
    case kCmdReplace:
      return 1;
    case kCmdGoTo:
      return 2;
    default:
      return 0;
  }
}

class FindReplaceCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation;
    HRESULT hr = GetAutomation(application, &automation);
    if (FAILED(hr)) return hr;
    if (!FindDialogOf(automation.get())) {
      hr = openDialog(application, automation.get());
      if (FAILED(hr)) return hr;
    }
    IUnknown* dialogObject = FindDialogOf(automation.get());
    if (!dialogObject) return E_FAIL;

    ComPtr<IShellDialogHost> host;
    if (SUCCEEDED(dialogObject->QueryInterface(IID_IShellDialogHost, host.putVoid())) && host) {
      ComPtr<IShellTabs> tabs;
      if (SUCCEEDED(host->GetTabs(tabs.put())) && tabs) tabs->SetActiveTab(tabOf(commandId));
    }
    ComPtr<IShellDialog> dialog;
    hr = dialogObject->QueryInterface(IID_IShellDialog, dialog.putVoid());
    if (FAILED(hr)) return hr;
    return dialog->SetVisible(VARIANT_TRUE);
  }

 private:
  static HRESULT openDialog(IUnknown* application, IDispatch* automation) {
    ComPtr<IDispatch> window, selection, document, bookmarks;
    HRESULT hr = RequireAutomationObject(automation, u"ActiveWindow", window.put());
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation, u"Selection", selection.put());
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(window.get(), u"Document", document.put());
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(document.get(), u"Bookmarks", bookmarks.put());
    if (FAILED(hr)) return hr;

    auto sink = ComPtr<IGeneralEvent>::adopt(CreateFindDialogSink(automation, window.get()));
    if (!sink) return E_OUTOFMEMORY;
    ComPtr<IShellApplication> shell;
    hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    IUnknown* dialog = nullptr;
    hr = shell->ShowDialog(kFindReplaceDialog, selection.get(), bookmarks.get(), sink.get(), 0, &dialog);
    if (FAILED(hr)) return hr;
    // The dialog announced itself to the sink while it was created; the
    // reference ShowDialog returned is now the map's. A dialog that did not
    // announce itself is not kept.
    if (dialog && FindDialogOf(automation) != dialog) dialog->Release();
    return hr;
  }
};

}  // namespace

ICommandHandler* FindReplaceCommandHandler() {
  static FindReplaceCommand handler;
  return &handler;
}
