#include "writer/ui/commands/clipboard_commands.h"

#include "shell/dialog.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

namespace {

// The kind this handler's cut, copy and paste refuse (the caret at a row's
// end mark).
bool refusedKind(DWORD kind) { return (kind & 0xFFFF) == kKindRowEnd; }

// Selection.Type values of a selected inline shape and shape.
constexpr LONG kSelectionInlineShape = 7;
constexpr LONG kSelectionShape = 8;

// Runs a core operation of the selection as one step named stepName; the
// operation's failure rolls the step back and is answered.
HRESULT runAsStep(HandlerObject* handler, IUnknown* application, IDispatch* selection, const OLECHAR* method,
                  LPCOLESTR stepName) {
  BeginHandlerUndoStep(handler, application);
  const HRESULT hr = CallMethod(selection, method);
  EndHandlerUndoStepByResult(handler, stepName, hr);
  return hr;
}

class ClipboardCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    switch (commandId) {
      case kCmdCut:
      case kCmdCopy: {
        ComPtr<IDispatch> selection;
        if (FAILED(GetAutomationSelection(application, &selection))) return S_OK;
        const LONG type = ReadLong(selection.get(), u"Type");
        if (type == kSelectionInlineShape || type == kSelectionShape) {
          state->SetEnabled(1);
          return S_OK;
        }
        const bool range = ReadLong(selection.get(), u"Start") != ReadLong(selection.get(), u"End");
        state->SetEnabled(range && !refusedKind(GetSelectionKind(application)) ? 1 : 0);
        return S_OK;
      }
      case kCmdPaste:
      case kCmdPasteSpecial:
        state->SetEnabled(SUCCEEDED(CanPasteClipboard(application)) && !refusedKind(GetSelectionKind(application))
                              ? 1
                              : 0);
        return S_OK;
      case kCmdCopyFormat:
      case kCmdPasteFormat: {
        ComPtr<IDispatch> selection;
        if (SUCCEEDED(GetAutomationSelection(application, &selection))) state->SetEnabled(1);
        return S_OK;
      }
      default:
        return S_OK;
    }
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    switch (commandId) {
      case kCmdCopyFormat:
        return FAILED(hr) ? hr : CallMethod(selection.get(), u"CopyFormat");
      case kCmdCopy:
        return FAILED(hr) ? hr : CallMethod(selection.get(), u"Copy");
      case kCmdPasteFormat:
        return FAILED(hr) ? hr : runAsStep(this, application, selection.get(), u"PasteFormat", u"粘贴格式");
      case kCmdCut:
        return FAILED(hr) ? hr : runAsStep(this, application, selection.get(), u"Cut", u"剪切");
      case kCmdPaste:
        return FAILED(hr) ? hr : runAsStep(this, application, selection.get(), u"Paste", u"粘贴");
      case kCmdPasteSpecial:
        return pasteSpecial(application, selection.get(), hr);
      default:
        return E_FAIL;
    }
  }

 private:
  HRESULT pasteSpecial(IUnknown* application, IDispatch* selection, HRESULT selectionResult) {
    BeginHandlerUndoStep(this, application);
    if (FAILED(selectionResult)) {
      EndHandlerUndoStepByDialogResult(this, nullptr, 0);
      return selectionResult;
    }
    LONG modalResult = 0;
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (SUCCEEDED(hr)) {
      auto data = ComPtr<IPasteSpecial>::adopt(CreatePasteSpecialData(application, selection));
      if (!data) hr = E_OUTOFMEMORY;
      ComPtr<IUnknown> dialogObject;
      if (SUCCEEDED(hr)) hr = shell->ShowDialog(kPasteSpecialDialog, data.get(), nullptr, nullptr, 0, dialogObject.put());
      ComPtr<IShellDialog> dialog;
      if (SUCCEEDED(hr) && dialogObject && SUCCEEDED(dialogObject.queryInterface(IID_IShellDialog, dialog)) && dialog)
        modalResult = dialog->ShowModal();
    }
    // Only a confirmed dialog pasted: anything else leaves no entry.
    EndHandlerUndoStepByDialogResult(this, u"选择性粘贴", modalResult == kModalOk ? kModalOk : 0);
    return S_OK;
  }
};

class ClearCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection;
    if (SUCCEEDED(GetAutomationSelection(application, &selection))) state->SetEnabled(1);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    if (commandId == kCmdClearFormats) return CallMethod(selection.get(), u"ClearFormatting");
    if (commandId == kCmdClearContents) {
      const OLECHAR* names[] = {u"Unit", u"Count"};
      const VARIANT values[] = {AutomationLong(1), AutomationLong(1)};
      return CallAutomationMethod(selection.get(), u"Delete", nullptr, 0, names, values, 2, nullptr);
    }
    return E_FAIL;
  }
};

class SelectAllCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    return CallMethod(selection.get(), u"WholeStory");
  }
};

}  // namespace

ICommandHandler* ClipboardCommandHandler() {
  static ClipboardCommand handler;
  return &handler;
}
ICommandHandler* ClearCommandHandler() {
  static ClearCommand handler;
  return &handler;
}
ICommandHandler* SelectAllCommandHandler() {
  static SelectAllCommand handler;
  return &handler;
}
