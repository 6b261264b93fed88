#include "writer/ui/view_commands/style_commands.h"

#include "shell/dialog.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/core_application.h"
#include "writer/ui/view_commands/view_command_support.h"

using platform::ComPtr;

namespace {

constexpr UINT kYesNoQuestion = 36;
constexpr LONG kAnswerYes = 6;

// _Application.Selection.Document.Styles.
HRESULT selectionStyles(IUnknown* application, ComPtr<IDispatch>* selection, ComPtr<IDispatch>* styles) {
  ComPtr<IDispatch> document;
  HRESULT hr = GetAutomationSelection(application, selection);
  if (SUCCEEDED(hr)) hr = ReadObject(selection->get(), u"Document", &document);
  if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Styles", styles);
  return hr;
}

HRESULT styleByName(IDispatch* styles, const std::u16string& name, ComPtr<IDispatch>* style) {
  VARIANT index = TextArgument(name);
  HRESULT hr = GetAutomationItem(styles, index, style->put());
  VariantClear(&index);
  if (SUCCEEDED(hr) && !*style) hr = E_FAIL;
  return hr;
}

// The style name the pane's item hands in; E_FAIL when there is none.
HRESULT readStyleName(IDataPump* source, const GUID* group, DWORD commandId, std::u16string* name) {
  if (!source) return E_POINTER;
  *name = ReadActionText(source, group, commandId);
  return name->empty() ? E_FAIL : S_OK;
}

class NewStyleCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, styles;
    HRESULT hr = selectionStyles(application, &selection, &styles);
    if (FAILED(hr)) return hr;
    DialogSteps steps;
    steps.dialogId = kNewStyleDialog;
    steps.source = styles.get();
    steps.stepName = u"新建样式";
    steps.start = StepStart::BeforeDialog;
    return RunDialogSteps(this, application, steps);
  }
};

class ModifyStyleCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> selection, styles, style;
    std::u16string name;
    HRESULT hr = selectionStyles(application, &selection, &styles);
    if (SUCCEEDED(hr)) hr = readStyleName(source, group, commandId, &name);
    if (SUCCEEDED(hr)) hr = styleByName(styles.get(), name, &style);
    if (FAILED(hr)) return hr;
    DialogSteps steps;
    steps.dialogId = kModifyStyleDialog;
    steps.source = style.get();
    steps.dataObject = styles.get();
    steps.stepName = u"修改样式";
    steps.start = StepStart::BeforeDialog;
    return RunDialogSteps(this, application, steps);
  }
};

class DeleteStyleCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    std::u16string name;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (SUCCEEDED(hr)) hr = readStyleName(source, group, commandId, &name);
    if (FAILED(hr)) return hr;
    if (shell->ShowMessageBox(DeleteStyleQuestion(name).c_str(), nullptr, kYesNoQuestion) != kAnswerYes) return S_OK;

    BeginHandlerUndoStep(this, application);
    ComPtr<IDispatch> automation, document, styles, style;
    hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Styles", &styles);
    if (SUCCEEDED(hr)) hr = styleByName(styles.get(), name, &style);
    if (SUCCEEDED(hr)) hr = CallMethod(style.get(), u"Delete");
    EndHandlerUndoStepByResult(this, u"删除样式", hr);
    return hr;
  }
};

class ApplyStyleCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    BeginHandlerUndoStep(this, application);
    ComPtr<IDispatch> selection;
    std::u16string name;
    HRESULT hr = readStyleName(source, group, commandId, &name);
    if (SUCCEEDED(hr)) hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) {
      VARIANT value = TextArgument(name);
      hr = PutAutomationProperty(selection.get(), u"Style", value);
      VariantClear(&value);
    }
    EndHandlerUndoStepByResult(this, u"应用样式", hr);
    return hr;
  }
};

class ClearFormattingCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    BeginHandlerUndoStep(this, application);
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = CallMethod(selection.get(), u"ClearFormatting");
    EndHandlerUndoStepByResult(this, u"清除格式", hr);
    return hr;
  }
};

class FormatNewStyleCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, styles;
    HRESULT hr = selectionStyles(application, &selection, &styles);
    if (FAILED(hr)) return hr;
    return RunPlainDialog(application, kNewStyleDialog, styles.get(), selection.get());
  }
};

class NewFromTemplateCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, documents;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"Documents", &documents);
    if (FAILED(hr)) return hr;
    auto chosen = ComPtr<INewTemplate>::adopt(CreateNewTemplate());
    if (!chosen) return E_OUTOFMEMORY;
    LONG result = 0;
    hr = RunPlainDialog(application, kNewFromTemplateDialog, chosen.get(), nullptr, &result);
    if (FAILED(hr) || result != kModalOk) return hr;
    VARIANT args[4];
    VariantInit(&args[0]);
    args[0].vt = VT_BSTR;
    args[0].bstrVal = GetNewTemplateName(chosen.get());
    args[1] = AutomationLong(0);
    args[2] = AutomationLong(0);
    args[3] = AutomationLong(-1);
    hr = CallAutomationMethod(documents.get(), u"Add", args, 4, nullptr, nullptr, 0, nullptr);
    VariantClear(&args[0]);
    return hr;
  }
};

}  // namespace

std::u16string DeleteStyleQuestion(const std::u16string& styleName) {
  // Built in UTF-16 so that any name reaches the question intact.
  return u"确认要删除样式 \"" + styleName + u" \" ?";
}

ICommandHandler* StyleCommandHandler(DWORD commandId) {
  static NewStyleCommand newStyle;
  static ModifyStyleCommand modifyStyle;
  static DeleteStyleCommand deleteStyle;
  static ApplyStyleCommand applyStyle;
  static ClearFormattingCommand clearFormatting;
  static FormatNewStyleCommand formatNewStyle;
  static NewFromTemplateCommand newFromTemplate;
  switch (commandId) {
    case kCmdPaneNewStyle:
      return &newStyle;
    case kCmdPaneModifyStyle:
      return &modifyStyle;
    case kCmdPaneDeleteStyle:
      return &deleteStyle;
    case kCmdPaneApplyStyle:
      return &applyStyle;
    case kCmdPaneClearFormatting:
      return &clearFormatting;
    case kCmdFormatNewStyle:
      return &formatNewStyle;
    case kCmdNewFromTemplate:
      return &newFromTemplate;
    default:
      return nullptr;
  }
}
