#include "writer/ui/commands/highlight_script_commands.h"

#include "writer/core.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

constexpr LONG kYellow = 0x0000FFFF;

bool holdsText(IUnknown* application) { return (GetSelectionCommandFlags(application, 0) & 0x20) != 0; }

// What the palette shows for a highlight colour.
LONG paletteHighlight(LONG color) {
  if (color == kAutomaticColor) return kPaletteNoColor;
  return static_cast<LONG>(static_cast<DWORD>(color) | 0xFF000000u);
}
LONG lowColor(LONG color) { return static_cast<LONG>(static_cast<DWORD>(color) & 0xFFFFFFu); }

class HighlightCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(holdsText(application) ? 1 : 0);
    if (commandId == kCmdHighlight) {
      state->SetValue(paletteHighlight(RecentHighlightColor()));
      return S_OK;
    }
    ComPtr<IDispatch> selection;
    LONG current = 0;
    if (SUCCEEDED(GetAutomationSelection(application, &selection)) &&
        SUCCEEDED(GetAutomationLong(selection.get(), u"HighlightColor", &current)))
      state->SetValue(paletteHighlight(current));
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    NamedUndoStep step(application, u"突出显示");
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = RequireActiveHostControl(application);
    LONG current = 0;
    if (SUCCEEDED(hr)) hr = GetAutomationLong(selection.get(), u"HighlightColor", &current);
    if (FAILED(hr)) return hr;
    LONG& recent = RecentHighlightColor();
    if (commandId == kCmdHighlight) {
      const bool remove = current == lowColor(recent) || recent == kPaletteNoColor;
      hr = PutLong(selection.get(), u"HighlightColor", remove ? kAutomaticColor : recent);
    } else if (commandId == kCmdHighlightPalette) {
      LONG chosen = ReadActionLong(source, group, 518, commandId, kYellow);
      if (chosen == kPaletteNoColor || current == lowColor(chosen)) {
        chosen = kAutomaticColor;
      } else if (chosen == kAutomaticColor) {
        chosen = 0;
      }
      hr = PutLong(selection.get(), u"HighlightColor", chosen);
      if (SUCCEEDED(hr)) recent = chosen;
    } else {
      hr = E_FAIL;
    }
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }
};

// Grow and shrink: one Font method each.
class FontGrowthCommand final : public CommandHandler {
 public:
  FontGrowthCommand(const OLECHAR* method, LPCOLESTR stepName) : m_method(method), m_stepName(stepName) {}
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    return TextSelectionStateSlot(application, state);
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    NamedUndoStep step(application, m_stepName);
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    if (SUCCEEDED(hr)) hr = CallMethod(font.get(), m_method);
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }

 private:
  const OLECHAR* m_method;
  LPCOLESTR m_stepName;
};

// Superscript and subscript: a -1/0 toggle of one Font property.
class ScriptCommand final : public CommandHandler {
 public:
  ScriptCommand(const OLECHAR* property, LPCOLESTR stepName) : m_property(property), m_stepName(stepName) {}
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(holdsText(application) ? 1 : 0);
    ComPtr<IDispatch> selection, font;
    if (SUCCEEDED(GetSelectionFont(application, &selection, &font)))
      state->SetChecked(ReadLong(font.get(), m_property) == -1 ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    NamedUndoStep step(application, m_stepName);
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    LONG value = 0;
    if (SUCCEEDED(hr)) hr = GetAutomationLong(font.get(), m_property, &value);
    if (SUCCEEDED(hr)) hr = PutLong(font.get(), m_property, value == -1 ? 0 : -1);
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }

 private:
  const OLECHAR* m_property;
  LPCOLESTR m_stepName;
};

class AsianLayoutCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    const DWORD flags = GetSelectionCommandFlags(application, 1);
    const DWORD needed = kSelOneRangeOrObject | kSelNotRowEnd | kSelNotTableStructure | kSelText;
    state->SetEnabled((flags & needed) == needed ? 1 : 0);
    if (commandId == kCmdPhoneticGuide) state->SetEnabled(0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    if (commandId != kCmdEncloseCharacters && commandId != kCmdCombineCharacters) return S_OK;
    ComPtr<IDispatch> selection, font;
    if (FAILED(GetSelectionFont(application, &selection, &font))) return S_OK;
    ComPtr<IQVynDocument> document;
    HRESULT hr = coreApplication(application)->GetActiveDocument(document.put());
    if (FAILED(hr)) return hr;

    // Keeps the selection inside its first paragraph, without the mark.
    ComPtr<IDispatch> paragraph, range;
    hr = GetAutomationChild(selection.get(), u"Paragraphs", 1, paragraph.put());
    if (SUCCEEDED(hr)) hr = ReadObject(paragraph.get(), u"Range", &range);
    if (FAILED(hr)) return hr;
    const LONG paragraphEnd = ReadLong(range.get(), u"End");
    const LONG start = ReadLong(selection.get(), u"Start");
    if (ReadLong(selection.get(), u"End") >= paragraphEnd) {
      hr = CallAutomationLongs(selection.get(), u"SetRange", {start, paragraphEnd - 1});
      if (FAILED(hr)) return hr;
    }

    DialogSteps steps;
    steps.dialogId = commandId == kCmdEncloseCharacters ? kEncloseCharactersDialog : kCombineCharactersDialog;
    steps.source = selection.get();
    steps.dataObject = document.get();
    steps.stepName = u"设置字体格式";
    return RunDialogSteps(this, application, steps);
  }
};

}  // namespace

LONG& RecentHighlightColor() {
  static LONG color = kYellow;
  return color;
}
void ResetRecentHighlightColor() { RecentHighlightColor() = kYellow; }

ICommandHandler* HighlightCommandHandler() {
  static HighlightCommand handler;
  return &handler;
}
ICommandHandler* GrowFontCommandHandler() {
  static FontGrowthCommand handler(u"Grow", u"字体增大");
  return &handler;
}
ICommandHandler* ShrinkFontCommandHandler() {
  static FontGrowthCommand handler(u"Shrink", u"字体减小");
  return &handler;
}
ICommandHandler* SuperscriptCommandHandler() {
  static ScriptCommand handler(u"Superscript", u"上标");
  return &handler;
}
ICommandHandler* SubscriptCommandHandler() {
  static ScriptCommand handler(u"Subscript", u"下标");
  return &handler;
}
ICommandHandler* AsianLayoutCommandHandler() {
  static AsianLayoutCommand handler;
  return &handler;
}
