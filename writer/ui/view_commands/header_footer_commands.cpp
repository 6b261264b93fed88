#include "writer/ui/view_commands/header_footer_commands.h"

#include "shell/dialog.h"
#include "writer/ranges.h"
#include "writer/ui/core_application.h"
#include "writer/ui/named_command_bar.h"
#include "writer/ui/view_commands/view_command_support.h"
#include "writer/ui/view_commands/view_toggle_commands.h"
#include "writer/ui/view_commands/zoom_preview_commands.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

constexpr const OLECHAR* kLinkQuestion = u"是否删除该页眉页脚，并链接到前一节？";
constexpr LONG kAnswerCancel = 2;

struct FieldCommand {
  DWORD command;
  LONG type;
  const OLECHAR* stepName;
};
constexpr FieldCommand kFieldCommands[] = {{kCmdInsertPageNumber, 33, u"插入页号"},
                                           {kCmdInsertNumberOfPages, 26, u"插入页数"},
                                           {kCmdInsertDate, 31, u"插入日期"},
                                           {kCmdInsertTime, 32, u"插入日期"}};

// What every command works on.
struct BarContext {
  ComPtr<IDispatch> automation, selection, view, fields, range, headerFooter;
};

HRESULT prepare(IUnknown* application, BarContext* context) {
  HRESULT hr = GetAutomation(application, &context->automation);
  if (SUCCEEDED(hr)) hr = ReadObject(context->automation.get(), u"Selection", &context->selection);
  if (SUCCEEDED(hr)) hr = GetActiveAutomationView(application, &context->view);
  if (SUCCEEDED(hr)) hr = ReadObject(context->selection.get(), u"Fields", &context->fields);
  if (SUCCEEDED(hr)) hr = ReadObject(context->selection.get(), u"Range", &context->range);
  if (SUCCEEDED(hr)) hr = ReadObject(context->selection.get(), u"HeaderFooter", &context->headerFooter);
  return hr;
}

HRESULT addField(IDispatch* fields, IDispatch* range, LONG type) {
  VARIANT args[4] = {DispatchArgument(range), AutomationLong(type), {}, AutomationLong(1)};
  VariantInit(&args[2]);
  args[2].vt = VT_BSTR;
  args[2].bstrVal = SysAllocString(u"");
  HRESULT hr = CallAutomationMethod(fields, u"Add", args, 4, nullptr, nullptr, 0, nullptr);
  VariantClear(&args[2]);
  return hr;
}

// The 1-based number of the section whose header or footer is edited: the
// section holding the first character of the edited page.
LONG editedSection(IUnknown* application, IDispatch* selection) {
  ComPtr<IUnknown> object, view;
  ComPtr<IQVynSelection> core;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object ||
      FAILED(object.queryInterface(IID_IQVynSelection, core)) || !core)
    return 0;
  if (FAILED(GetActiveCoreView(application, view.put()))) return 0;
  LONG position = 0;
  if (FAILED(static_cast<IQView*>(view.get())->GetPageStartPosition(core->GetCaretPage(), &position))) return 0;
  ComPtr<IDispatch> document, range, sections, section;
  if (FAILED(ReadObject(selection, u"Document", &document))) return 0;
  if (FAILED(CallForObject(document.get(), u"Range", {position, position + 1}, &range))) return 0;
  if (FAILED(ReadObject(range.get(), u"Sections", &sections))) return 0;
  if (FAILED(GetAutomationItem(sections.get(), AutomationLong(1), section.put())) || !section) return 0;
  return ReadLong(section.get(), u"Index");
}

class HeaderFooterBarCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(0);
    state->SetChecked(0);
    ComPtr<IDispatch> selection;
    if (FAILED(GetAutomationSelection(application, &selection))) return S_OK;
    LONG story = 0;
    if (FAILED(GetAutomationLong(selection.get(), u"StoryType", &story)) || !IsHeaderFooterStory(story)) return S_OK;
    ComPtr<IDispatch> headerFooter;
    switch (commandId) {
      case kCmdLinkToPrevious: {
        ComPtr<IDispatch> document, sections;
        if (FAILED(ReadObject(selection.get(), u"Document", &document)) ||
            FAILED(ReadObject(document.get(), u"Sections", &sections)) || ReadLong(sections.get(), u"Count") <= 1)
          return S_OK;
        if (editedSection(application, selection.get()) < 2) return S_OK;
        state->SetEnabled(1);
        if (SUCCEEDED(ReadObject(selection.get(), u"HeaderFooter", &headerFooter)))
          state->SetChecked(ReadLong(headerFooter.get(), u"LinkToPrevious") == -1 ? 1 : 0);
        return S_OK;
      }
      case kCmdShowHeaderOrFooter:
        state->SetEnabled(1);
        if (SUCCEEDED(ReadObject(selection.get(), u"HeaderFooter", &headerFooter)))
          state->SetChecked(ReadLong(headerFooter.get(), u"IsHeader", -1) == 0 ? 1 : 0);
        return S_OK;
      default:
        state->SetEnabled(1);
        return S_OK;
    }
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    BarContext context;
    HRESULT hr = prepare(application, &context);
    if (commandId == kCmdInsertAutoText) return hr;
    if (FAILED(hr)) return hr;
    for (const FieldCommand& field : kFieldCommands) {
      if (field.command != commandId) continue;
      BeginHandlerUndoStep(this, application);
      hr = addField(context.fields.get(), context.range.get(), field.type);
      EndHandlerUndoStepByResult(this, field.stepName, hr);
      return hr;
    }
    switch (commandId) {
      case kCmdFormatPageNumber:
        return formatPageNumber(application, context);
      case kCmdShowHeaderOrFooter: {
        const LONG isHeader = ReadLong(context.headerFooter.get(), u"IsHeader");
        hr = PutLong(context.view.get(), u"SeekView", isHeader == -1 ? kSeekCurrentPageFooter : kSeekCurrentPageHeader);
        if (FAILED(hr)) return hr;
        ComPtr<IDispatch> selection;
        hr = ReadObject(context.automation.get(), u"Selection", &selection);
        if (SUCCEEDED(hr)) hr = ScrollSelectionIntoView(context.view.get(), selection.get());
        return hr;
      }
      case kCmdLinkToPrevious:
        return linkToPrevious(application, context);
      case kCmdPreviousHeader:
        return CallMethod(context.view.get(), u"PreviousHeaderFooter");
      case kCmdNextHeader:
        return CallMethod(context.view.get(), u"NextHeaderFooter");
      case kCmdCloseHeaderFooter: {
        hr = PutLong(context.view.get(), u"SeekView", kSeekMainDocument);
        if (FAILED(hr)) return hr;
        ComPtr<IDispatch> bar;
        hr = GetNamedCommandBar(context.automation.get(), kHeaderFooterBar, bar.put());
        if (SUCCEEDED(hr) && bar) hr = PutAutomationProperty(bar.get(), u"Visible", AutomationBool(false));
        return hr;
      }
      default:
        return E_FAIL;
    }
  }

 private:
  HRESULT formatPageNumber(IUnknown* application, const BarContext& context) {
    ComPtr<IShellApplication> shell;
    ComPtr<IDispatch> pageNumbers;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (SUCCEEDED(hr)) hr = ReadObject(context.headerFooter.get(), u"PageNumbers", &pageNumbers);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    ComPtr<IUnknown> dialogObject;
    ComPtr<IShellDialog> dialog;
    hr = shell->ShowDialog(kPageNumberFormatDialog, pageNumbers.get(), nullptr, nullptr, 0, dialogObject.put());
    if (SUCCEEDED(hr)) hr = dialogObject ? dialogObject.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
    if (FAILED(hr)) {
      EndHandlerUndoStepByResult(this, nullptr, hr);
      return hr;
    }
    const LONG result = dialog->ShowModal();
    // Only OK keeps the new format; Yes means nothing to this dialog.
    EndHandlerUndoStepByDialogResult(this, u"页码格式", result == kModalOk ? kModalOk : 0);
    return ScrollSelectionIntoView(context.view.get(), context.selection.get());
  }

  HRESULT linkToPrevious(IUnknown* application, const BarContext& context) {
    const LONG linked = ReadLong(context.headerFooter.get(), u"LinkToPrevious", -1);
    LONG value = 0;
    if (linked != -1) {
      // Linking replaces this header's own text with the previous one's.
      ComPtr<IShellApplication> shell;
      HRESULT hr = GetShellApplication(application, shell.put());
      if (FAILED(hr)) return hr;
      if (shell->ShowMessageBox(kLinkQuestion, nullptr, 1) == kAnswerCancel) return S_OK;
      value = -1;
    }
    BeginHandlerUndoStep(this, application);
    HRESULT hr = PutLong(context.headerFooter.get(), u"LinkToPrevious", value);
    EndHandlerUndoStepByResult(this, u"切换页眉/页脚链接", hr);
    if (FAILED(hr)) return hr;
    return ScrollSelectionIntoView(context.view.get(), context.selection.get());
  }
};

}  // namespace

ICommandHandler* HeaderFooterBarCommandHandler() {
  static HeaderFooterBarCommand handler;
  return &handler;
}
