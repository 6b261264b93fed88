#include "writer/ui/commands/font_boxes.h"

#include "office/font_table.h"
#include "writer/ui/core_application.h"
#include "writer/ui/string_list.h"

using platform::ComPtr;

namespace {

// The word-processing action group, whose Value the size box hands in.
constexpr GUID kWordActionGroup = {0x00010004, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
constexpr LONG kDefaultFontSize = 240;
// MB_YESNO | MB_ICONQUESTION, and the Yes answer.
constexpr UINT kYesNoQuestion = 36;

// Whether a face of the font engine answers to the name.
bool faceExists(const std::u16string& name) {
  QFT_Library library = nullptr;
  const bool created = SUCCEEDED(_qmx_QFT_CreateLibrary(&library));
  FontFace face{};
  const bool found = _qmx_QFT_GetFace(name.c_str(), 0, &face) == 1;
  if (found) _qmx_QFT_ReleaseFace(&face);
  if (created) _qmx_QFT_DestroyLibrary();
  return found;
}

class FontNameCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection, font;
    BSTR name = nullptr;
    if (SUCCEEDED(GetSelectionFont(application, &selection, &font)) &&
        SUCCEEDED(GetAutomationText(font.get(), u"Name", &name))) {
      state->SetText(name ? name : u"");
      state->SetEnabled(1);
    }
    SysFreeString(name);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    const std::u16string name = ReadActionText(source, group, commandId);
    if (!faceExists(name)) {
      ComPtr<IShellApplication> shell;
      HRESULT hr = GetShellApplication(application, shell.put());
      if (FAILED(hr)) return hr;
      const std::u16string question = u"您设置的字体 “" + name + u"” 对您的系统无效,是否继续使用该字体?";
      if (shell->ShowMessageBox(question.c_str(), nullptr, kYesNoQuestion) != kModalYes) return S_OK;
    }
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(name.c_str());
    hr = PutAutomationProperty(font.get(), u"Name", value);
    VariantClear(&value);
    EndHandlerUndoStepByResult(this, u"字体", hr);
    return hr;
  }
};

class FontSizeCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection, font;
    if (FAILED(GetAutomationSelection(application, &selection))) {
      state->SetEnabled(0);
      return S_OK;
    }
    state->SetEnabled(1);
    float size = 0;
    if (FAILED(ReadObject(selection.get(), u"Font", &font)) || FAILED(GetAutomationFloat(font.get(), u"Size", &size)))
      return S_OK;
    state->SetValue(size == static_cast<float>(kMixedValue) ? kMixedValue : static_cast<LONG>(size * 20.0f));
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    BeginHandlerUndoStep(this, application);
    const LONG value = ReadActionLong(source, &kWordActionGroup, 518, commandId, kDefaultFontSize);
    if (value < kSmallestFontSize || value > kLargestFontSize) {
      ComPtr<IShellApplication> shell;
      const HRESULT hr = GetShellApplication(application, shell.put());
      if (SUCCEEDED(hr)) shell->ShowMessageBox(u"请指定字号在 1 和 1638 之间。", nullptr, 0);
      EndHandlerUndoStepByDialogResult(this, nullptr, 0);
      return hr;
    }
    ComPtr<IDispatch> selection, font;
    HRESULT hr = GetSelectionFont(application, &selection, &font);
    if (SUCCEEDED(hr))
      hr = PutAutomationProperty(font.get(), u"Size", AutomationFloat(static_cast<float>(value) * 0.05f));
    EndHandlerUndoStepByResult(this, u"选择字号", hr);
    return hr;
  }
};

class StyleBoxCommand final : public HandlerObject {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection;
    if (FAILED(GetAutomationSelection(application, &selection))) return S_OK;
    VARIANT style;
    VariantInit(&style);
    if (FAILED(GetAutomationProperty(selection.get(), u"Style", &style))) return S_OK;
    BSTR name = nullptr;
    bool report = true;
    if ((style.vt == VT_DISPATCH || style.vt == VT_UNKNOWN) && style.punkVal) {
      ComPtr<IDispatch> object;
      if (SUCCEEDED(style.punkVal->QueryInterface(IID_VynStyle, object.putVoid())) && object) {
        GetAutomationText(object.get(), u"NameLocal", &name);
      } else {
        report = false;
      }
    }
    VariantClear(&style);
    if (report) {
      state->SetEnabled(1);
      state->SetText(name ? name : u"");
    }
    SysFreeString(name);
    return S_OK;
  }

  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> automation, document, styles;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"ActiveDocument", document.put());
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(document.get(), u"Styles", styles.put());
    if (FAILED(hr)) return S_OK;
    const LONG count = ReadLong(styles.get(), u"Count");
    const LONG filter = ReadLong(document.get(), u"FormattingShowFilter", -1);
    m_styles.Clear();
    if (filter == 2 || filter == 0 || filter == 1) {
      const bool inUseOnly = filter != 2;
      for (LONG i = 1; i <= count; ++i) {
        ComPtr<IDispatch> style;
        if (FAILED(GetAutomationItem(styles.get(), AutomationLong(i), style.put())) || !style) break;
        if (ReadLong(style.get(), u"Hidden") != 0) continue;
        if (inUseOnly && ReadLong(style.get(), u"InUse") == 0) continue;
        addName(style.get(), false);
      }
      // Headings 1 to 3 are always offered with the styles in use.
      if (inUseOnly) {
        for (LONG builtIn : {-2, -3, -4}) {
          ComPtr<IDispatch> style;
          if (SUCCEEDED(GetAutomationItem(styles.get(), AutomationLong(builtIn), style.put())) && style)
            addName(style.get(), true);
        }
      }
    }
    state->SetStrings(&m_styles);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    const std::u16string name = ReadActionText(source, group, commandId);
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(name.c_str());
    hr = PutAutomationProperty(selection.get(), u"Style", value);
    VariantClear(&value);
    return hr;
  }

 private:
  void addName(IDispatch* style, bool unlessListed) {
    BSTR name = nullptr;
    if (FAILED(GetAutomationText(style, u"NameLocal", &name)) || !name) {
      SysFreeString(name);
      return;
    }
    if (unlessListed) {
      LONG count = 0;
      m_styles.GetCount(&count);
      for (LONG i = 0; i < count; ++i) {
        BSTR listed = nullptr;
        m_styles.GetItem(i, &listed);
        const bool same = listed && std::u16string(listed) == std::u16string(name);
        SysFreeString(listed);
        if (same) {
          SysFreeString(name);
          return;
        }
      }
    }
    m_styles.Add(name);
    SysFreeString(name);
  }

  StringList m_styles;
};

}  // namespace

ICommandHandler* FontNameCommandHandler() {
  static FontNameCommand handler;
  return &handler;
}
ICommandHandler* FontSizeCommandHandler() {
  static FontSizeCommand handler;
  return &handler;
}
ICommandHandler* StyleBoxCommandHandler() {
  static StyleBoxCommand handler;
  return &handler;
}
