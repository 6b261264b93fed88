#include "writer/ui/commands/character_commands.h"

#include <iterator>

#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

constexpr LONG kUnderlineStyles[] = {1, 3, 6, 4, 7, 9, 10, 11};
constexpr LONG kUnderlineAutomaticItem = 4;
constexpr LONG kFontColorAutomaticItem = 8;

// Set and not mixed.
bool isOn(LONG value, LONG off) { return value != off && value != kMixedValue; }
LONG paletteColor(LONG color) { return static_cast<LONG>(static_cast<DWORD>(color) | 0xFF000000u); }

LPCOLESTR stepNameOf(DWORD commandId) {
  switch (commandId) {
    case kCmdBold:
      return u"加粗";
    case kCmdItalic:
      return u"倾斜";
    case kCmdUnderline:
    case kCmdUnderlinePalette:
      return u"设置下划线线形";
    case kCmdUnderlineColor:
      return u"下划线颜色";
    case kCmdRecentFontColor:
    case kCmdFontColor:
      return u"字体颜色";
    case kCmdCharacterBorder:
      return u"加边框";
    case kCmdCharacterShading:
      return u"字符底纹";
    case kCmdCharacterScaling:
    case kCmdCharacterScalingPalette:
      return u"字符缩放";
    case kCmdEmphasisMark:
      return u"着重号";
    case kCmdDoubleStrikethrough:
      return u"双删除线";
    default:
      return nullptr;
  }
}

HRESULT characterBorder(IDispatch* font, ComPtr<IDispatch>* border) {
  ComPtr<IDispatch> borders;
  HRESULT hr = ReadObject(font, u"Borders", &borders);
  if (FAILED(hr)) return hr;
  hr = GetAutomationItem(borders.get(), AutomationLong(-1), border->put());
  if (SUCCEEDED(hr) && !*border) hr = E_FAIL;
  return hr;
}

// Writes the toggled value of a -1/0 property: on unless it is on.
HRESULT toggleBoolean(IDispatch* font, const OLECHAR* name) {
  LONG value = 0;
  HRESULT hr = GetAutomationLong(font, name, &value);
  if (FAILED(hr)) return hr;
  return PutLong(font, name, value == -1 ? 0 : -1);
}

class CharacterFormatCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection, font;
    const HRESULT hr = GetSelectionFont(application, &selection, &font);
    state->SetEnabled(SelectionHoldsText(application) ? 1 : 0);
    if (FAILED(hr)) return S_OK;
    const RecentCharacterFormat& recent = RecentCharacterFormatValues();
    IDispatch* f = font.get();
    switch (commandId) {
      case kCmdBold:
        state->SetChecked(ReadLong(f, u"Bold") == -1 ? 1 : 0);
        break;
      case kCmdItalic:
        state->SetChecked(ReadLong(f, u"Italic") == -1 ? 1 : 0);
        break;
      case kCmdUnderline:
        state->SetChecked(isOn(ReadLong(f, u"Underline"), 0) ? 1 : 0);
        break;
      case kCmdUnderlinePalette: {
        const LONG style = ReadLong(f, u"Underline");
        LONG item = -1;
        for (std::size_t i = 0; i < std::size(kUnderlineStyles); ++i)
          if (kUnderlineStyles[i] == style) item = static_cast<LONG>(i);
        state->SetValue(item);
        break;
      }
      case kCmdUnderlineColor: {
        const LONG color = ReadLong(f, u"UnderlineColor");
        state->SetValue(color == kAutomaticColor ? kUnderlineAutomaticItem : paletteColor(color));
        break;
      }
      case kCmdRecentFontColor:
        state->SetValue(paletteColor(recent.fontColor));
        break;
      case kCmdFontColor: {
        const LONG color = ReadLong(f, u"Color");
        state->SetValue(color == kAutomaticColor ? kFontColorAutomaticItem : paletteColor(color));
        break;
      }
      case kCmdCharacterBorder: {
        ComPtr<IDispatch> border;
        if (SUCCEEDED(characterBorder(f, &border))) state->SetChecked(isOn(ReadLong(border.get(), u"LineStyle"), 0));
        break;
      }
      case kCmdCharacterShading: {
        ComPtr<IDispatch> shading;
        if (SUCCEEDED(ReadObject(f, u"Shading", &shading)))
          state->SetChecked(isOn(ReadLong(shading.get(), u"Texture"), 0) ? 1 : 0);
        break;
      }
      case kCmdCharacterScaling:
        state->SetChecked(isOn(ReadLong(f, u"Scaling", 100), 100) ? 1 : 0);
        break;
      case kCmdCharacterScalingPalette:
        state->SetValue(ReadLong(f, u"Scaling"));
        break;
      case kCmdEmphasisMark:
        state->SetChecked(isOn(ReadLong(f, u"EmphasisMark"), 0) ? 1 : 0);
        break;
      case kCmdDoubleStrikethrough:
        state->SetChecked(ReadLong(f, u"DoubleStrikeThrough") == -1 ? 1 : 0);
        break;
      default:
        break;
    }
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    if (commandId == kCmdMoreUnderlines || commandId == kCmdCharacterScalingMore)
      return fontDialog(application, commandId == kCmdCharacterScalingMore ? 1 : 0);
    NamedUndoStep step(application, stepNameOf(commandId));
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    if (SUCCEEDED(hr)) hr = change(group, commandId, source, font.get());
    if (FAILED(hr)) return hr;
    step.EndStep(0);
    return hr;
  }

 private:
  HRESULT change(const GUID* group, DWORD commandId, IDataPump* source, IDispatch* font) {
    RecentCharacterFormat& recent = RecentCharacterFormatValues();
    auto value = [&](DWORD property) { return ReadActionLong(source, group, property, commandId, 0); };
    switch (commandId) {
      case kCmdBold:
        return toggleBoolean(font, u"Bold");
      case kCmdItalic:
        return toggleBoolean(font, u"Italic");
      case kCmdDoubleStrikethrough:
        return toggleBoolean(font, u"DoubleStrikeThrough");
      case kCmdUnderline: {
        HRESULT hr = PutLong(font, u"Underline", value(516) ? 0 : recent.underlineStyle);
        if (SUCCEEDED(hr)) hr = PutLong(font, u"UnderlineColor", recent.underlineColor);
        return hr;
      }
      case kCmdUnderlinePalette: {
        const LONG item = value(518);
        if (item < 0 || item >= static_cast<LONG>(std::size(kUnderlineStyles))) return E_INVALIDARG;
        const LONG style = kUnderlineStyles[item];
        HRESULT hr = PutLong(font, u"Underline", style);
        if (SUCCEEDED(hr)) recent.underlineStyle = style;
        return hr;
      }
      case kCmdUnderlineColor: {
        LONG underline = 0;
        HRESULT hr = GetAutomationLong(font, u"Underline", &underline);
        if (SUCCEEDED(hr) && underline == 0) hr = PutLong(font, u"Underline", 1);
        if (FAILED(hr)) return hr;
        LONG color = value(518);
        if (color == kUnderlineAutomaticItem) color = kAutomaticColor;
        hr = PutLong(font, u"UnderlineColor", color);
        if (SUCCEEDED(hr)) recent.underlineColor = color;
        return hr;
      }
      case kCmdRecentFontColor:
        return PutLong(font, u"Color", recent.fontColor);
      case kCmdFontColor: {
        LONG color = value(518);
        if (color == kFontColorAutomaticItem) color = kAutomaticColor;
        HRESULT hr = PutLong(font, u"Color", color);
        if (SUCCEEDED(hr)) recent.fontColor = color;
        return hr;
      }
      case kCmdCharacterBorder: {
        ComPtr<IDispatch> border;
        HRESULT hr = characterBorder(font, &border);
        if (FAILED(hr)) return hr;
        LONG style = 0;
        hr = GetAutomationLong(border.get(), u"LineStyle", &style);
        if (FAILED(hr)) return hr;
        if (isOn(style, 0)) return PutLong(border.get(), u"LineStyle", 0);
        hr = PutLong(border.get(), u"LineStyle", 1);
        if (SUCCEEDED(hr)) hr = PutLong(border.get(), u"LineWidth", 4);
        return hr;
      }
      case kCmdCharacterShading: {
        ComPtr<IDispatch> shading;
        HRESULT hr = ReadObject(font, u"Shading", &shading);
        LONG texture = 0;
        if (SUCCEEDED(hr)) hr = GetAutomationLong(shading.get(), u"Texture", &texture);
        if (FAILED(hr)) return hr;
        if (isOn(texture, 0)) {
          hr = PutLong(shading.get(), u"Texture", 0);
          if (SUCCEEDED(hr)) hr = PutLong(shading.get(), u"BackgroundPatternColor", kAutomaticColor);
          return hr;
        }
        hr = PutLong(shading.get(), u"Texture", 0);
        if (SUCCEEDED(hr)) hr = PutLong(shading.get(), u"ForegroundPatternColor", 0xFFFFFF);
        if (SUCCEEDED(hr)) hr = PutLong(shading.get(), u"BackgroundPatternColor", 0xD9D9D9);
        return hr;
      }
      case kCmdCharacterScaling: {
        LONG scaling = 0;
        HRESULT hr = GetAutomationLong(font, u"Scaling", &scaling);
        if (FAILED(hr)) return hr;
        return PutLong(font, u"Scaling", isOn(scaling, 100) ? 100 : recent.scaling);
      }
      case kCmdCharacterScalingPalette: {
        const LONG scaling = value(518);
        HRESULT hr = PutLong(font, u"Scaling", scaling);
        if (SUCCEEDED(hr)) recent.scaling = scaling;
        return hr;
      }
      case kCmdEmphasisMark: {
        LONG mark = 0;
        HRESULT hr = GetAutomationLong(font, u"EmphasisMark", &mark);
        if (FAILED(hr)) return hr;
        return PutLong(font, u"EmphasisMark", isOn(mark, 0) ? 0 : 4);
      }
      default:
        return E_FAIL;
    }
  }

  HRESULT fontDialog(IUnknown* application, INT page) {
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    if (FAILED(hr)) return hr;
    DialogSteps steps;
    steps.dialogId = kFontDialog;
    steps.source = font.get();
    steps.stepName = u"设置字体格式";
    steps.tab = page;
    return RunDialogSteps(this, application, steps);
  }
};

}  // namespace

RecentCharacterFormat& RecentCharacterFormatValues() {
  static RecentCharacterFormat values{1, kAutomaticColor, 200, 255};
  return values;
}

void ResetRecentCharacterFormat() { RecentCharacterFormatValues() = RecentCharacterFormat{1, kAutomaticColor, 200, 255}; }

bool SelectionHoldsText(IUnknown* application) { return GetSelectionCommandFlags(application, 0) != 0; }

ICommandHandler* CharacterFormatCommandHandler() {
  static CharacterFormatCommand handler;
  return &handler;
}
