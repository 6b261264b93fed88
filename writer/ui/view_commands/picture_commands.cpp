#include "writer/ui/view_commands/picture_commands.h"

#include "office/uil.h"
#include "shell/dialog.h"
#include "shell/ro_strings.h"
#include "writer/ranges.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/word_art_exchange_objects.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"
#include "writer/ui/selection_tools/text_box_link_tool.h"
#include "writer/ui/string_list.h"
#include "writer/ui/view_commands/view_command_support.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

constexpr LONG kTrue = -1;

// {00040001-0000-4583-A6CE-16D4FC87A9A8}: the drawing objects' action group.
constexpr GUID kObjectGroup = {0x00040001, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
// {000209A0-0000-4B30-A977-D214852036FE}: the automation Shape.
constexpr IID kShapeIid = {0x000209A0, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// The uil global's entry under which the application's command target sits.
constexpr DWORD kApplicationTargetEntry = 1000;

constexpr OLECHAR kPictureFilter[] =
    u"所有图片(*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif)|*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif|||";

// The automation Selection of the active selection object.
HRESULT activeSelection(IUnknown* application, ComPtr<IDispatch>* selection) {
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->GetActiveViewSelection(object.put());
  if (FAILED(hr) || !object) return FAILED(hr) ? hr : E_FAIL;
  hr = object->QueryInterface(IID_VynSelection, selection->putVoid());
  if (SUCCEEDED(hr) && !*selection) hr = E_FAIL;
  return hr;
}

class InsertPictureCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    StringMap options;
    options.AddText(u"Title", u"插入图片");
    // The shell reads the option bits as decimal text: 0x86006.
    options.AddText(u"Options", u"548870");
    options.AddText(u"FilterIndex", u"1");
    options.AddText(u"FileName", u"");
    options.AddText(u"DefaultExt", u"*");
    options.AddFlag(u"Ctl3D", 0);
    options.AddText(u"Filter", kPictureFilter);
    options.AddText(u"InitialDir", u"");
    ComPtr<IUnknown> answer;
    if (shell->RunCommonDialog(kOpenFileDialog, static_cast<IROStringsMap*>(&options), answer.put()) != 1 || !answer)
      return S_OK;
    ComPtr<IROStringsMap> answers;
    hr = answer.queryInterface(IID_IROStringsMap, answers);
    if (FAILED(hr)) return hr;
    BSTR key = SysAllocString(u"FileNames");
    BSTR joined = nullptr;
    hr = answers->GetValue(key, &joined);
    SysFreeString(key);
    const std::u16string names = joined ? joined : u"";
    SysFreeString(joined);
    if (FAILED(hr)) return hr;

    ComPtr<IDispatch> selection, inlineShapes;
    hr = activeSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"InlineShapes", &inlineShapes);
    if (FAILED(hr)) return hr;
    // Several chosen pictures go in one by one, as one step.
    NamedUndoStep step(application, u"插入图片");
    for (const std::u16string& name : SplitFileNames(names)) {
      VARIANT args[3] = {TextArgument(name), AutomationBool(false), AutomationBool(false)};
      hr = CallAutomationMethod(inlineShapes.get(), u"AddPicture", args, 3, nullptr, nullptr, 0, nullptr);
      VariantClear(&args[0]);
      if (FAILED(hr)) return hr;
    }
    step.EndStep(0);
    return hr;
  }
};

class InsertWordArtCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    if (!application) return E_INVALIDARG;
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    auto effect = ComPtr<IWordArtTextEffect>::adopt(CreateWordArtTextEffect());
    if (!effect) return E_OUTOFMEMORY;
    auto effectData = ComPtr<IUnknown>::adopt(CreateWordArtEffectData(effect.get(), nullptr));
    if (!effectData) return E_OUTOFMEMORY;

    BeginHandlerUndoStep(this, application);
    LONG modal = 0;
    hr = RunPlainDialog(application, kWordArtGalleryDialog, effectData.get(), nullptr, &modal);
    if (SUCCEEDED(hr) && modal == kModalOk) hr = insert(application, effect.get(), &modal);
    EndHandlerUndoStepByDialogResult(this, u"插入艺术字", SUCCEEDED(hr) ? modal : 0);
    return hr;
  }

 private:
  static HRESULT insert(IUnknown* application, IWordArtTextEffect* effect, LONG* modal) {
    LONG preset = 0;
    effect->GetEffect(&preset);
    auto editText = ComPtr<IWordArtEditText>::adopt(CreateWordArtEditText());
    if (!editText) return E_OUTOFMEMORY;
    InitWordArtEditTextDefaults(editText.get(), preset);
    auto editData = ComPtr<IUnknown>::adopt(CreateWordArtEditData(editText.get(), nullptr));
    if (!editData) return E_OUTOFMEMORY;

    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    // Selected text becomes the word art's text.
    if (ReadLong(selection.get(), u"Start") != ReadLong(selection.get(), u"End")) {
      BSTR text = nullptr;
      if (SUCCEEDED(GetAutomationText(selection.get(), u"Text", &text)) && text && StripTextForWordArt(text))
        editText->SetValues(text, nullptr, 0, 0, 0);
      SysFreeString(text);
    }
    // Without the text dialog the default text goes in.
    LONG textModal = kModalOk;
    if (SUCCEEDED(RunPlainDialog(application, kWordArtTextDialog, editData.get(), nullptr, &textModal)) &&
        textModal != kModalOk) {
      *modal = textModal;
      return S_OK;
    }

    ComPtr<IDispatch> automation, document, inlineShapes;
    hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"InlineShapes", &inlineShapes);
    if (FAILED(hr)) return hr;
    if (ReadLong(selection.get(), u"Type") == 8) CallAutomationLongs(selection.get(), u"Collapse", {1});
    VARIANT empty = TextArgument(u"");
    hr = PutAutomationProperty(selection.get(), u"Text", empty);
    VariantClear(&empty);
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> added;
    hr = AddWordArtShape(inlineShapes.get(), preset, editText.get(), added.put());
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> shape;
    if (added && SUCCEEDED(added->QueryInterface(kShapeIid, shape.putVoid())) && shape)
      hr = CallMethod(shape.get(), u"ConvertToInlineShape");
    return hr;
  }
};

class TextBoxCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    const DWORD flags = GetSelectionCommandFlags(application, 1);
    state->SetEnabled((flags & (kSelNotNotes | kSelNotComments)) == (kSelNotNotes | kSelNotComments) ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    ComPtr<IUnknown> core;
    hr = selection->QueryInterface(IID_IQSelection, core.putVoid());
    if (FAILED(hr)) return hr;
    const bool vertical = commandId == kCmdVerticalTextBox;
    const LONG story = ReadLong(selection.get(), u"StoryType");
    if ((story == 1 || story > 5) && ReadLong(selection.get(), u"Type") == 2 &&
        ReadLong(selection.get(), u"Start") != ReadLong(selection.get(), u"End") && rangeHasNoShapes(selection.get()))
      return CallAutomationLongs(selection.get(), u"CreateTextbox", {vertical ? 5 : 1});
    return drawTextBox(application, vertical ? kDrawVerticalTextBox : kDrawHorizontalTextBox, source);
  }

 private:
  static bool rangeHasNoShapes(IDispatch* selection) {
    ComPtr<IDispatch> range, shapes;
    if (FAILED(ReadObject(selection, u"Range", &range))) return false;
    if (GetAutomationObject(range.get(), u"ShapeRange", shapes.put()) != S_OK) return true;
    return ReadLong(shapes.get(), u"Count") == 0;
  }

  // The drawing tools let the user draw the box.
  static HRESULT drawTextBox(IUnknown* application, DWORD drawCommand, IDataPump* source) {
    ComPtr<IUnknown> globalObject;
    HRESULT hr = coreApplication(application)->QueryUilGlobal(globalObject.put());
    if (FAILED(hr) || !globalObject) return FAILED(hr) ? hr : E_FAIL;
    ComPtr<IQUilGlobal> global;
    hr = globalObject.queryInterface(IID_IQUilGlobal, global);
    if (FAILED(hr)) return hr;
    ComPtr<IUnknown> entry;
    if (global->GetEntry(kApplicationTargetEntry, entry.put()) != S_OK || !entry) return E_FAIL;
    ComPtr<IActionTarget> target;
    hr = entry.queryInterface(IID_IActionTarget, target);
    if (FAILED(hr)) return hr;
    return target->Execute(&kObjectGroup, drawCommand, 0, source);
  }
};

// The text frame of the one selected floating object.
struct LinkFacts {
  ComPtr<IDispatch> frame, next, previous;
  bool hasText = false;
};

bool readLinkFacts(IDispatch* selection, LinkFacts* facts) {
  ComPtr<IDispatch> shapes, shape;
  if (GetAutomationObject(selection, u"ShapeRange", shapes.put()) != S_OK || ReadLong(shapes.get(), u"Count") != 1)
    return false;
  if (FAILED(GetAutomationItem(shapes.get(), AutomationLong(1), shape.put())) || !shape) return false;
  if (FAILED(ReadObject(shape.get(), u"TextFrame", &facts->frame))) return false;
  facts->hasText = ReadLong(facts->frame.get(), u"HasText") == kTrue;
  GetAutomationObject(facts->frame.get(), u"Next", facts->next.put());
  GetAutomationObject(facts->frame.get(), u"Previous", facts->previous.put());
  return true;
}

DWORD menuCommandOf(DWORD commandId) {
  return commandId >= kCmdCreateTextBoxLinkOnToolbar ? commandId - 4 : commandId;
}

HRESULT selectParent(IDispatch* frame) {
  ComPtr<IDispatch> parent;
  HRESULT hr = frame ? ReadObject(frame, u"Parent", &parent) : E_FAIL;
  if (SUCCEEDED(hr)) hr = CallAutomationLongs(parent.get(), u"Select", {kTrue});
  return hr;
}

class TextBoxLinkCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(0);
    state->SetVisible(0);
    ComPtr<IDispatch> selection;
    LinkFacts facts;
    if (FAILED(activeSelection(application, &selection)) || !readLinkFacts(selection.get(), &facts) || !facts.hasText)
      return S_OK;
    bool on = false;
    switch (menuCommandOf(commandId)) {
      case kCmdCreateTextBoxLink:
        on = !facts.next;
        break;
      case kCmdPreviousTextBox:
        on = static_cast<bool>(facts.previous);
        break;
      default:
        on = static_cast<bool>(facts.next);
        break;
    }
    state->SetEnabled(on ? 1 : 0);
    state->SetVisible(on ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    LinkFacts facts;
    if (!readLinkFacts(selection.get(), &facts)) return S_OK;
    switch (menuCommandOf(commandId)) {
      case kCmdCreateTextBoxLink:
        // The user then clicks the box to link to; the tool does the rest.
        return AddToolToActiveView(application, CreateTextBoxLinkTool);
      case kCmdBreakForwardLink: {
        VARIANT none;
        VariantInit(&none);
        none.vt = VT_DISPATCH;
        none.pdispVal = nullptr;
        return PutAutomationProperty(facts.frame.get(), u"Next", none);
      }
      case kCmdPreviousTextBox:
        return selectParent(facts.previous.get());
      case kCmdNextTextBox:
        return selectParent(facts.next.get());
      default:
        return E_FAIL;
    }
  }

 private:
};

}  // namespace

std::vector<std::u16string> SplitFileNames(const std::u16string& joined) {
  std::vector<std::u16string> names;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t bar = joined.find(u'|', start);
    if (bar == std::u16string::npos) bar = joined.size();
    if (bar > start) names.push_back(joined.substr(start, bar - start));
    start = bar + 1;
  }
  return names;
}

ICommandHandler* InsertPictureCommandHandler() {
  static InsertPictureCommand handler;
  return &handler;
}

ICommandHandler* InsertWordArtCommandHandler() {
  static InsertWordArtCommand handler;
  return &handler;
}

ICommandHandler* TextBoxCommandHandler() {
  static TextBoxCommand handler;
  return &handler;
}

ICommandHandler* TextBoxLinkCommandHandler() {
  static TextBoxLinkCommand handler;
  return &handler;
}
