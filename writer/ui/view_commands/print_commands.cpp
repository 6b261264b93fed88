#include "writer/ui/view_commands/print_commands.h"

#include "shell/dialog.h"
#include "writer/core.h"
#include "writer/ranges.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/core_application.h"
#include "writer/ui/view_commands/view_command_support.h"
#include "writer/ui/selection_command_flags.h"
#include "writer/ui/view_commands/print_helper.h"

using platform::ComPtr;

namespace {

// Shown instead of the print dialog when the printer set is empty.
constexpr const OLECHAR* kNoPrinterText = u"尚未安装打印机";

// The document's print-dialog mark, when the document keeps one.
ComPtr<IQVynPrintDialog> printDialogMark(IUnknown* application) {
  ComPtr<IQVynPrintDialog> mark;
  IQVynDocument* document = nullptr;
  if (SUCCEEDED(coreApplication(application)->GetActiveDocument(&document)) && document) {
    document->QueryInterface(IID_IQVynPrintDialog, mark.putVoid());
    document->Release();
  }
  return mark;
}

class PrintCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, document;
    HRESULT hr = GetAutomation(application, &automation);
    if (FAILED(hr)) return hr;
    ComPtr<IShellApplication> shell;
    hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    hr = RequireAutomationObject(automation.get(), u"ActiveDocument", document.put());
    if (FAILED(hr)) return hr;

    auto helper = ComPtr<IPrintHelper>::adopt(CreatePrintHelper());
    if (!helper) return E_OUTOFMEMORY;
    helper->Attach(automation.get());
    LONG count = 0;
    helper->GetPrinterCount(&count);
    if (count == 0) {
      shell->ShowMessageBox(kNoPrinterText, nullptr, 0);
      return S_OK;
    }

    ComPtr<IUnknown> dialogObject;
    hr = shell->ShowDialog(kPrintDialog, automation.get(), helper.get(), nullptr, 0, dialogObject.put());
    if (FAILED(hr)) return hr;
    ComPtr<IShellDialog> dialog;
    hr = dialogObject ? dialogObject.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
    if (FAILED(hr)) return hr;
    ComPtr<IQVynPrintDialog> mark = printDialogMark(application);
    if (mark) mark->BeginPrintDialog();
    const LONG result = dialog->ShowModal();
    // The core prints from the dialog and reports a failed job itself.
    if (mark) mark->EndPrintDialog(result == kModalOk ? TRUE : FALSE);
    return S_OK;
  }
};

// Page setup needs the Selection's page setup; in a note, a comment or a
// text frame, or with drawing objects selected, there is none to edit.
constexpr DWORD kPageSetupRule = kSelText | kSelNotNotes | kSelNotComments | kSelNotTextFrame;

class PageSetupCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    IQVynDocument* document = nullptr;
    coreApplication(application)->GetActiveDocument(&document);
    ComPtr<IDispatch> selection, pageSetup;
    const bool ok = SUCCEEDED(GetAutomationSelection(application, &selection)) &&
                    SUCCEEDED(ReadObject(selection.get(), u"PageSetup", &pageSetup));
    if (document) {
      document->Release();
      const DWORD flags = GetSelectionCommandFlags(application, 1);
      state->SetEnabled(ok && (flags & kPageSetupRule) == kPageSetupRule ? 1 : 0);
    } else {
      state->SetEnabled(ok ? 1 : 0);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    // The dialog shows lengths in the Normal style's font (for character
    // units): Styles(-1).LinkStyle.Font.
    ComPtr<IDispatch> automation, selection, document, styles, normal, linked, font;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"Selection", &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Document", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Styles", &styles);
    if (SUCCEEDED(hr)) hr = GetAutomationItem(styles.get(), AutomationLong(-1), normal.put());
    if (SUCCEEDED(hr) && !normal) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = ReadObject(normal.get(), u"LinkStyle", &linked);
    if (SUCCEEDED(hr)) hr = ReadObject(linked.get(), u"Font", &font);
    if (FAILED(hr)) return hr;

    DialogSteps steps;
    steps.dialogId = kPageSetupDialog;
    steps.source = selection.get();
    steps.dataObject = font.get();
    steps.stepName = u"页面设置";
    steps.start = StepStart::BeforeDialog;
    steps.tab = PageSetupTabOf(commandId);
    return RunDialogSteps(this, application, steps);
  }
};

class DrawingGridCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> pageSetup;
    state->SetEnabled(SUCCEEDED(GridPageSetupLookup(application, &pageSetup)) && pageSetup ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, pageSetup, document;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = GridPageSetupLookup(application, &pageSetup);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (FAILED(hr)) return hr;
    DialogSteps steps;
    steps.dialogId = kDrawingGridDialog;
    steps.source = document.get();
    steps.dataObject = pageSetup.get();
    steps.stepName = u"对齐网格";
    return RunDialogSteps(this, application, steps);
  }
};

// The page setup of a range: Range.PageSetup.
HRESULT pageSetupOf(IDispatch* range, ComPtr<IDispatch>* pageSetup) { return ReadObject(range, u"PageSetup", pageSetup); }

LONG selectionRangeCount(IUnknown* application) {
  ComPtr<IUnknown> object;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object) return 0;
  ComPtr<IQVynSelection> selection;
  if (FAILED(object.queryInterface(IID_IQVynSelection, selection)) || !selection) return 0;
  ComPtr<IQTextSelectionSet> set;
  if (FAILED(selection->GetSelectionSet(set.put())) || !set) return 0;
  return set->GetCount();
}

}  // namespace

INT PageSetupTabOf(DWORD commandId) { return commandId == kCmdPageSetupOnToolbar ? 2 : 0; }

HRESULT GridPageSetupLookup(IUnknown* application, ComPtr<IDispatch>* pageSetup) {
  ComPtr<IDispatch> selection, shapes;
  HRESULT hr = GetAutomationSelection(application, &selection);
  if (FAILED(hr)) return hr;
  if (GetAutomationObject(selection.get(), u"ShapeRange", shapes.put()) == S_OK && ReadLong(shapes.get(), u"Count") > 0) {
    ComPtr<IDispatch> shape, anchor;
    hr = GetAutomationItem(shapes.get(), AutomationLong(1), shape.put());
    if (SUCCEEDED(hr) && !shape) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = ReadObject(shape.get(), u"Anchor", &anchor);
    if (SUCCEEDED(hr)) hr = pageSetupOf(anchor.get(), pageSetup);
    return hr;
  }
  if (selectionRangeCount(application) == 0) return E_FAIL;
  ComPtr<IDispatch> range;
  hr = ReadObject(selection.get(), u"Range", &range);
  if (FAILED(hr)) return hr;
  hr = CallAutomationLongs(range.get(), u"Collapse", {1});
  if (SUCCEEDED(hr)) hr = pageSetupOf(range.get(), pageSetup);
  if (SUCCEEDED(hr)) return hr;
  // A range the core cannot place on a page: an empty range at the caret.
  const LONG start = ReadLong(selection.get(), u"Start", -1);
  if (start < 0) return hr;
  hr = CallAutomationLongs(range.get(), u"SetRange", {start, start});
  if (SUCCEEDED(hr)) hr = pageSetupOf(range.get(), pageSetup);
  return hr;
}

ICommandHandler* PrintCommandHandler() {
  static PrintCommand handler;
  return &handler;
}

ICommandHandler* PageSetupCommandHandler() {
  static PageSetupCommand handler;
  return &handler;
}

ICommandHandler* DrawingGridCommandHandler() {
  static DrawingGridCommand handler;
  return &handler;
}
