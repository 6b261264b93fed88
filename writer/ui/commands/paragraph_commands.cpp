#include "writer/ui/commands/paragraph_commands.h"

#include <iterator>

#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

constexpr float kStartLineSpacing = 2.0f;
constexpr LONG kNumberingTemplates[] = {1, 2, 4, 6, 3, 5, 7};
constexpr LONG kBulletTemplates = 7;
// ApplyListTemplate's continue, apply-to and behaviour arguments.
constexpr LONG kListContinue = 2;
constexpr LONG kListApplyTo = 2;
constexpr LONG kListBehavior = 0x40000;

bool holdsText(IUnknown* application) { return (GetSelectionCommandFlags(application, 0) & 0x20) != 0; }
bool hasFlags(DWORD flags, DWORD needed) { return (flags & needed) == needed; }

HRESULT wholeTableRows(IDispatch* selection, ComPtr<IDispatch>* rows) {
  ComPtr<IDispatch> table;
  HRESULT hr = GetAutomationChild(selection, u"Tables", 1, table.put());
  if (FAILED(hr)) return hr;
  return ReadObject(table.get(), u"Rows", rows);
}

LPCOLESTR alignmentStep(LONG alignment) {
  switch (alignment) {
    case kAlignLeft:
      return u"左对齐";
    case kAlignCenter:
      return u"居中";
    case kAlignRight:
      return u"右对齐";
    case kAlignJustify:
      return u"两端对齐";
    default:
      return u"分散对齐";
  }
}

class AlignmentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(holdsText(application) ? 1 : 0);
    ComPtr<IDispatch> selection, holder;
    if (FAILED(GetAutomationSelection(application, &selection))) return S_OK;
    const bool table = (GetSelectionKind(application) & 0xFFFF) == kKindWholeTable;
    HRESULT hr = table ? wholeTableRows(selection.get(), &holder) : ReadObject(selection.get(), u"ParagraphFormat", &holder);
    LONG alignment = 0;
    if (SUCCEEDED(hr) && SUCCEEDED(GetAutomationLong(holder.get(), u"Alignment", &alignment))) state->SetValue(alignment);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    LONG requested = ReadActionLong(source, group, 518, commandId, 0);
    ComPtr<IDispatch> selection, holder;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    const bool table = (GetSelectionKind(application) & 0xFFFF) == kKindWholeTable;
    BeginHandlerUndoStep(this, application);
    hr = table ? wholeTableRows(selection.get(), &holder) : ReadObject(selection.get(), u"ParagraphFormat", &holder);
    LONG current = 0;
    if (SUCCEEDED(hr)) hr = GetAutomationLong(holder.get(), u"Alignment", &current);
    if (SUCCEEDED(hr)) {
      if (table) {
        // Rows align left, centre or right; the active choice returns them
        // to the left.
        if (requested == kAlignLeft || requested == kAlignJustify) requested = kAlignLeft;
        if ((requested == kAlignCenter || requested == kAlignRight) && requested == current) requested = kAlignLeft;
      } else if (requested == current) {
        requested = current == kAlignJustify ? kAlignLeft : kAlignJustify;
      }
      hr = PutLong(holder.get(), u"Alignment", requested);
    }
    EndHandlerUndoStepByResult(this, alignmentStep(requested), hr);
    return hr;
  }
};

class LineSpacingCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(holdsText(application) ? 1 : 0);
    if (commandId == kCmdLineSpacingMore) return S_OK;
    ComPtr<IDispatch> selection, format;
    float spacing = 0;
    if (FAILED(GetAutomationSelection(application, &selection)) ||
        FAILED(ReadObject(selection.get(), u"ParagraphFormat", &format)) ||
        FAILED(GetAutomationFloat(format.get(), u"LineSpacingRelative", &spacing)))
      return S_OK;
    const bool mixed = spacing == static_cast<float>(kMixedValue);
    if (commandId == kCmdLineSpacing) state->SetChecked(!mixed && spacing != 1.0f ? 1 : 0);
    if (commandId == kCmdLineSpacingPalette)
      state->SetValue(mixed ? kMixedValue : static_cast<LONG>(spacing * 10.0f + 0.5f));
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    NamedUndoStep step(application, u"行间距");
    ComPtr<IDispatch> automation, selection, format;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"Selection", selection.put());
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"ParagraphFormat", &format);
    if (FAILED(hr)) return hr;
    switch (commandId) {
      case kCmdLineSpacing: {
        const bool down = ReadActionLong(source, group, 516, commandId, 1) != 0;
        hr = PutAutomationProperty(format.get(), u"LineSpacingRelative",
                                   AutomationFloat(down ? 1.0f : RecentLineSpacing()));
        break;
      }
      case kCmdLineSpacingPalette: {
        const float spacing = static_cast<float>(ReadActionLong(source, group, 518, commandId, 10)) * 0.1f;
        hr = PutAutomationProperty(format.get(), u"LineSpacingRelative", AutomationFloat(spacing));
        if (SUCCEEDED(hr)) RecentLineSpacing() = spacing;
        break;
      }
      case kCmdLineSpacingMore: {
        DialogSteps steps;
        steps.dialogId = kParagraphDialog;
        steps.source = format.get();
        steps.dataObject = automation.get();
        steps.stepName = u"设置段落格式";
        steps.tab = 0;
        LONG modal = 0;
        hr = RunDialogSteps(this, application, steps, &modal);
        // A dialog closed without OK leaves no entry of the outer step either.
        if (SUCCEEDED(hr) && !IsConfirmed(modal)) return hr;
        break;
      }
      default:
        hr = E_FAIL;
        break;
    }
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }
};

HRESULT applyListTemplate(IDispatch* selection, IDispatch* listTemplate, LONG behaviourKind) {
  VARIANT args[5];
  VariantInit(&args[0]);
  if (listTemplate) {
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = listTemplate;
  }
  args[1] = AutomationLong(kListContinue);
  args[2] = AutomationLong(kListApplyTo);
  args[3] = AutomationLong(kListBehavior);
  args[4] = AutomationLong(behaviourKind);
  return CallAutomationMethod(selection, u"ApplyListTemplate", args, 5, nullptr, nullptr, 0, nullptr);
}

class ListCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    const bool enabled = holdsText(application) && (GetSelectionCommandFlags(application, 1) & kSelNotRowEnd);
    state->SetEnabled(enabled ? 1 : 0);
    ComPtr<IDispatch> selection;
    if (FAILED(GetAutomationSelection(application, &selection))) return S_OK;
    const LONG type = ReadLong(selection.get(), u"ListType");
    switch (commandId) {
      case kCmdNumbering:
        state->SetChecked(type == 1 || type == 3 || type == 4 ? 1 : 0);
        break;
      case kCmdBullets:
        state->SetChecked(type == 2 || type == 6 ? 1 : 0);
        break;
      case kCmdNumberingPalette:
      case kCmdBulletsPalette:
        state->SetValue(-1);
        break;
      default:
        break;
    }
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    NamedUndoStep step(application, u"编号");
    ComPtr<IDispatch> automation, selection;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"Selection", selection.put());
    if (SUCCEEDED(hr)) hr = RequireActiveHostControl(application);
    if (FAILED(hr)) return hr;
    if (ReadActionLong(source, group, 516, commandId, 0)) {
      hr = CallAutomationLongs(selection.get(), u"RemoveNumbers", {1});
    } else {
      ComPtr<IDispatch> galleries;
      hr = ReadObject(automation.get(), u"ListGalleries", &galleries);
      if (SUCCEEDED(hr)) hr = applyList(group, commandId, source, application, selection.get(), galleries.get());
      if (hr == S_FALSE) return S_OK;
    }
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }

 private:
  HRESULT applyList(const GUID* group, DWORD commandId, IDataPump* source, IUnknown* application, IDispatch* selection,
                    IDispatch* galleries) {
    switch (commandId) {
      case kCmdNumbering:
        return applyListTemplate(selection, nullptr, 2);
      case kCmdBullets:
        return applyListTemplate(selection, nullptr, 1);
      case kCmdNumberingPalette:
      case kCmdBulletsPalette: {
        const LONG item = ReadActionLong(source, group, 518, commandId, 0);
        const bool numbering = commandId == kCmdNumberingPalette;
        if (item < 0 || item >= (numbering ? static_cast<LONG>(std::size(kNumberingTemplates)) : kBulletTemplates))
          return E_INVALIDARG;
        ComPtr<IDispatch> gallery, templates, listTemplate;
        HRESULT hr = GetAutomationItem(galleries, AutomationLong(numbering ? 2 : 1), gallery.put());
        if (SUCCEEDED(hr) && gallery) hr = ReadObject(gallery.get(), u"ListTemplates", &templates);
        if (SUCCEEDED(hr) && templates)
          hr = GetAutomationItem(templates.get(), AutomationLong(numbering ? kNumberingTemplates[item] : item + 1),
                                 listTemplate.put());
        // A template that cannot be had is not applied.
        if (FAILED(hr) || !listTemplate) return S_FALSE;
        hr = applyListTemplate(selection, listTemplate.get(), 4);
        if (SUCCEEDED(hr) && numbering && item <= 3) {
          ComPtr<IDispatch> range, format;
          hr = ReadObject(selection, u"Range", &range);
          if (SUCCEEDED(hr)) hr = ReadObject(range.get(), u"ParagraphFormat", &format);
          if (SUCCEEDED(hr)) hr = PutLong(format.get(), u"CharacterUnitFirstLineIndent", 2);
        }
        return hr;
      }
      case kCmdMoreNumbering:
      case kCmdMoreBullets: {
        DialogSteps steps;
        steps.dialogId = kBulletsNumberingDialog;
        steps.source = selection;
        steps.dataObject = galleries;
        steps.stepName = u"设置项目符号自动编号";
        LONG modal = 0;
        HRESULT hr = RunDialogSteps(this, application, steps, &modal);
        // A dialog closed without OK leaves no entry of the outer step either.
        return SUCCEEDED(hr) && !IsConfirmed(modal) ? S_FALSE : hr;
      }
      default:
        return E_FAIL;
    }
  }
};

class IndentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(hasFlags(GetSelectionCommandFlags(application, 1), kSelNotRowEnd | kSelText) ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    if (commandId != kCmdIncreaseIndent && commandId != kCmdDecreaseIndent) return E_FAIL;
    const bool increase = commandId == kCmdIncreaseIndent;
    NamedUndoStep step(application, increase ? u"增加缩进量" : u"减少缩进量");
    ComPtr<IDispatch> selection, range, listFormat, list;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Range", &range);
    if (SUCCEEDED(hr)) hr = ReadObject(range.get(), u"ListFormat", &listFormat);
    if (SUCCEEDED(hr)) hr = GetAutomationObject(listFormat.get(), u"List", list.put());
    if (FAILED(hr)) return hr;
    if (list) {
      hr = CallMethod(listFormat.get(), increase ? u"ListIndent" : u"ListOutdent");
    } else {
      ComPtr<IDispatch> format;
      hr = ReadObject(selection.get(), u"ParagraphFormat", &format);
      if (SUCCEEDED(hr)) hr = CallAutomationLongs(format.get(), u"IndentCharWidth", {increase ? 1 : -1});
    }
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }
};

class TextDirectionToggle final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    const DWORD needed = kSelNotHeaderFooter | kSelNotNotes | kSelNotComments;
    state->SetEnabled(hasFlags(GetSelectionCommandFlags(application, 1), needed) && holdsText(application) ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    LONG orientation = 0;
    hr = GetAutomationLong(selection.get(), u"Orientation", &orientation);
    if (SUCCEEDED(hr)) hr = PutLong(selection.get(), u"Orientation", orientation != 0 ? 0 : 1);
    EndHandlerUndoStepByResult(this, u"设置文字方向", hr);
    return hr;
  }
};

}  // namespace

float& RecentLineSpacing() {
  static float spacing = kStartLineSpacing;
  return spacing;
}
void ResetRecentLineSpacing() { RecentLineSpacing() = kStartLineSpacing; }

ICommandHandler* AlignmentCommandHandler() {
  static AlignmentCommand handler;
  return &handler;
}
ICommandHandler* LineSpacingCommandHandler() {
  static LineSpacingCommand handler;
  return &handler;
}
ICommandHandler* ListCommandHandler() {
  static ListCommand handler;
  return &handler;
}
ICommandHandler* IndentCommandHandler() {
  static IndentCommand handler;
  return &handler;
}
ICommandHandler* TextDirectionToggleHandler() {
  static TextDirectionToggle handler;
  return &handler;
}
