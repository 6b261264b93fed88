#include "writer/ui/commands/insert_commands.h"

#include <iterator>

#include "shell/dialog.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/commands/word_art_exchange_objects.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"
#include "writer/ui/service_registry.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

bool hasFlags(DWORD flags, DWORD needed) { return (flags & needed) == needed; }

constexpr DWORD kInsertRule = kSelOneRangeOrObject | kSelNotRowEnd | kSelNotTableStructure | kSelText;
constexpr DWORD kNotesRule = kSelOneRangeOrObject | kSelNotRowEnd | kSelNotHeaderFooter | kSelNotNotes |
                             kSelNotComments | kSelNotTextFrame;

void flagsRule(IUnknown* application, CommandState* state, DWORD needed) {
  state->SetEnabled(hasFlags(GetSelectionCommandFlags(application, 1), needed) ? 1 : 0);
}

LONG shapeCount(IDispatch* selection) {
  ComPtr<IDispatch> shapes;
  if (GetAutomationObject(selection, u"ShapeRange", shapes.put()) != S_OK) return 0;
  return ReadLong(shapes.get(), u"Count");
}

// Collapse, one character on and select: the caret after (or inside) a field.
HRESULT placeCaret(IDispatch* range, LONG collapse) {
  HRESULT hr = CallAutomationLongs(range, u"Collapse", {collapse});
  if (SUCCEEDED(hr)) hr = CallAutomationLongs(range, u"Move", {1, 1});
  if (SUCCEEDED(hr)) hr = CallMethod(range, u"Select");
  return hr;
}

// After a field was inserted: the caret directly after the last field.
HRESULT caretAfterLastField(IDispatch* selection) {
  ComPtr<IDispatch> fields, field, result;
  HRESULT hr = ReadObject(selection, u"Fields", &fields);
  if (FAILED(hr)) return hr;
  const LONG count = ReadLong(fields.get(), u"Count");
  if (count < 1) return S_OK;
  hr = GetAutomationItem(fields.get(), AutomationLong(count), field.put());
  if (SUCCEEDED(hr) && !field) hr = E_FAIL;
  if (SUCCEEDED(hr)) hr = ReadObject(field.get(), u"Result", &result);
  if (SUCCEEDED(hr)) hr = placeCaret(result.get(), 0);
  return hr;
}

class BreakCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    const DWORD flags = GetSelectionCommandFlags(application, 1);
    ComPtr<IDispatch> selection;
    const bool noObjects = FAILED(GetAutomationSelection(application, &selection)) || shapeCount(selection.get()) == 0;
    const DWORD needed =
        kSelOneRangeOrObject | kSelNotRowEnd | kSelNotHeaderFooter | kSelNotNotes | kSelNotComments | kSelNotTextFrame;
    state->SetEnabled(hasFlags(flags, needed) && noObjects ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown* application) override {
    const LONG type = BreakTypeOf(commandId);
    if (type < 0) return E_FAIL;
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    hr = CallAutomationLongs(selection.get(), u"InsertBreak", {type});
    if (SUCCEEDED(hr)) scrollIntoView(application, selection.get());
    EndHandlerUndoStepByResult(this, u"插入分隔符", hr);
    return hr;
  }

 private:
  // Brings the new break into view; a view that cannot scroll leaves the
  // break in place.
  static void scrollIntoView(IUnknown* application, IDispatch* selection) {
    ComPtr<IUnknown> viewObject;
    if (FAILED(coreApplication(application)->GetActiveView(viewObject.put())) || !viewObject) return;
    ComPtr<IDispatch> view;
    if (FAILED(viewObject->QueryInterface(IID_VynView, view.putVoid())) || !view) return;
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = selection;
    args[1] = AutomationLong(0);
    CallAutomationMethod(view.get(), u"ScrollIntoView", args, 2, nullptr, nullptr, 0, nullptr);
  }
};

class BlankFieldCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    NamedUndoStep step(application, u"插入空域");
    ComPtr<IDispatch> selection, fields, range, field, code;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Fields", &fields);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Range", &range);
    if (SUCCEEDED(hr)) {
      VARIANT args[4];
      VariantInit(&args[0]);
      args[0].vt = VT_DISPATCH;
      args[0].pdispVal = range.get();
      args[1] = AutomationLong(-1);
      VariantInit(&args[2]);
      args[2].vt = VT_BSTR;
      args[2].bstrVal = SysAllocString(u"");
      args[3] = AutomationLong(0);
      VARIANT result;
      VariantInit(&result);
      hr = CallAutomationMethod(fields.get(), u"Add", args, 4, nullptr, nullptr, 0, &result);
      VariantClear(&args[2]);
      if (SUCCEEDED(hr) && result.vt == VT_DISPATCH && result.pdispVal) {
        *field.put() = result.pdispVal;
        result.pdispVal->AddRef();
      } else if (SUCCEEDED(hr)) {
        hr = E_FAIL;
      }
      VariantClear(&result);
    }
    if (SUCCEEDED(hr)) hr = PutLong(field.get(), u"ShowCodes", -1);
    if (SUCCEEDED(hr)) hr = ReadObject(field.get(), u"Code", &code);
    if (SUCCEEDED(hr)) hr = placeCaret(code.get(), 1);
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }
};

class InsertObjectCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    flagsRule(application, state, kInsertRule);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    BeginHandlerUndoStep(this, application);
    HRESULT hr = run(application);
    // Only an object that was inserted leaves an entry.
    if (hr == S_OK) {
      EndHandlerUndoStepByResult(this, u"插入对象", hr);
    } else {
      EndHandlerUndoStepByDialogResult(this, nullptr, 0);
    }
    return hr == S_FALSE ? S_OK : hr;
  }

 private:
  // S_OK when an object was inserted, S_FALSE when the dialog was closed
  // without OK, else the failure.
  static HRESULT run(IUnknown* application) {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    auto data = ComPtr<IInsertObject>::adopt(CreateInsertObjectData());
    if (!data) return E_OUTOFMEMORY;
    ComPtr<IUnknown> dialogObject;
    hr = shell->ShowDialog(kInsertObjectDialog, data.get(), nullptr, nullptr, 0, dialogObject.put());
    ComPtr<IShellDialog> dialog;
    if (SUCCEEDED(hr)) hr = dialogObject ? dialogObject.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
    if (FAILED(hr)) return hr;
    if (dialog->ShowModal() != kModalOk) return S_FALSE;

    InsertObjectRecord record{};
    GetInsertObjectRecord(data.get(), &record);
    ComPtr<IUnknown> viewObject;
    hr = GetActiveCoreView(application, viewObject.put());
    ComPtr<IDispatch> selection, inlineShapes;
    if (SUCCEEDED(hr))
      hr = static_cast<IQView*>(viewObject.get())->QueryViewService(IID_VynSelection, selection.putVoid());
    if (SUCCEEDED(hr) && !selection) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"InlineShapes", &inlineShapes);
    if (FAILED(hr)) return hr;

    const OLECHAR* names[] = {u"ClassType", u"FileName", u"LinkToFile", u"DisplayAsIcon",
                              u"IconFileName", u"IconIndex", u"IconLabel"};
    VARIANT values[7];
    auto text = [](BSTR value) {
      VARIANT v;
      VariantInit(&v);
      if (value) {
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(value);
      }
      return v;
    };
    values[0] = text(record.classType);
    values[1] = text(record.fileName);
    values[2] = AutomationLong(record.link == 1 ? -1 : 0);
    values[3] = AutomationLong(record.displayAsIcon == -1 ? -1 : 0);
    values[4] = text(record.iconFileName);
    values[5] = AutomationLong(record.iconIndex);
    values[6] = text(record.iconLabel);
    hr = CallAutomationMethod(inlineShapes.get(), u"AddOLEObject", nullptr, 0, names, values, 7, nullptr);
    for (VARIANT& value : values) VariantClear(&value);
    return FAILED(hr) ? hr : S_OK;
  }
};

enum class Rule : unsigned char { Insert, Notes, IndexTables, Bookmark, PageNumbers, Hyperlink };
enum class Source : unsigned char { Selection, PageNumbers, Symbol, Bookmarks, Hyperlinks };
enum class Data : unsigned char { None, CaptionLabels, Selection, Registry };

struct InsertDialog {
  DWORD commandId;
  INT dialogId;
  Source source;
  Data dataObject;
  INT_PTR userData;
  LPCOLESTR stepName;
  StepStart start;
  StepEnd end;
  Rule rule;
  bool caretAfterField;
};

constexpr InsertDialog kDialogs[] = {
    {kCmdInsertDateTime, 16406, Source::Selection, Data::None, 0, u"插入日期和时间", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::Insert, true},
    {kCmdInsertField, 16417, Source::Selection, Data::None, 4017, u"插入域", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::Insert, true},
    {kCmdInsertPageNumbers, 16409, Source::PageNumbers, Data::None, 0, u"插入页码", StepStart::BeforeDialog,
     StepEnd::ByModalResult, Rule::PageNumbers, false},
    {kCmdInsertSymbol, kInsertSymbolDialog, Source::Symbol, Data::None, 0, u"插入符号", StepStart::BeforeDialog,
     StepEnd::Always, Rule::Insert, false},
    {kCmdInsertFootnote, 16396, Source::Selection, Data::None, 0, u"编辑脚注尾注", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::Notes, false},
    {kCmdInsertCaption, 16402, Source::Selection, Data::CaptionLabels, 0, u"插入题注", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::Notes, false},
    {kCmdInsertIndexTables, 16408, Source::Selection, Data::None, 0, u"插入索引", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::IndexTables, false},
    {kCmdInsertBookmark, 16394, Source::Bookmarks, Data::Selection, 0, u"编辑书签", StepStart::AfterDialog,
     StepEnd::ByModalResult, Rule::Bookmark, false},
    {kCmdInsertHyperlink, kHyperlinkDialog, Source::Hyperlinks, Data::Registry, 0, u"插入超级链接",
     StepStart::AfterDialog, StepEnd::ByModalResult, Rule::Hyperlink, false},
};

HRESULT documentObject(IDispatch* automation, const OLECHAR* name, ComPtr<IUnknown>* out) {
  ComPtr<IDispatch> document, object;
  HRESULT hr = ReadObject(automation, u"ActiveDocument", &document);
  if (SUCCEEDED(hr)) hr = ReadObject(document.get(), name, &object);
  if (SUCCEEDED(hr)) *out = ComPtr<IUnknown>(object.get());
  return hr;
}

class InsertDialogCommand final : public CommandHandler {
 public:
  explicit InsertDialogCommand(const InsertDialog& dialog) : m_dialog(dialog) {}

  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    switch (m_dialog.rule) {
      case Rule::Insert:
        flagsRule(application, state, kInsertRule);
        break;
      case Rule::Notes:
        flagsRule(application, state, kNotesRule);
        break;
      case Rule::IndexTables:
        flagsRule(application, state,
                  kSelOneRangeOrObject | kSelNotRowEnd | kSelText | kSelNotHeaderFooter | kSelNotComments |
                      kSelNotTextFrame);
        break;
      case Rule::Bookmark:
        flagsRule(application, state, kSelOneRangeOrObject | kSelTextOrSingleObject);
        break;
      case Rule::PageNumbers:
        flagsRule(application, state, kSelOneRangeOrObject | kSelNotNotes | kSelNotComments);
        break;
      case Rule::Hyperlink:
        return hyperlinkRule(application, state);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, selection;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"Selection", selection.put());
    ComPtr<IUnknown> source, dataObject;
    if (SUCCEEDED(hr)) hr = sourceOf(automation.get(), selection.get(), &source);
    if (SUCCEEDED(hr)) hr = dataOf(automation.get(), selection.get(), &dataObject);
    if (FAILED(hr)) return hr;

    DialogSteps steps;
    steps.dialogId = m_dialog.dialogId;
    steps.source = source.get();
    steps.dataObject = dataObject.get();
    steps.userData = m_dialog.userData;
    steps.stepName = m_dialog.stepName;
    steps.start = m_dialog.start;
    steps.end = m_dialog.end;
    IDispatch* target = selection.get();
    if (m_dialog.caretAfterField) steps.afterOk = [target] { return caretAfterLastField(target); };
    return RunDialogSteps(this, application, steps);
  }

 private:
  static HRESULT hyperlinkRule(IUnknown* application, CommandState* state) {
    ComPtr<IDispatch> selection, range, links;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Range", &range);
    if (FAILED(hr)) return hr;
    if (GetAutomationObject(range.get(), u"Hyperlinks", links.put()) != S_OK) {
      state->SetEnabled(0);
      return S_OK;
    }
    LONG count = 0;
    hr = GetAutomationLong(links.get(), u"Count", &count);
    if (FAILED(hr)) return hr;
    if (count > 1) {
      state->SetEnabled(0);
      return S_OK;
    }
    flagsRule(application, state, kInsertRule);
    return S_OK;
  }

  HRESULT sourceOf(IDispatch* automation, IDispatch* selection, ComPtr<IUnknown>* out) const {
    switch (m_dialog.source) {
      case Source::Selection:
        *out = ComPtr<IUnknown>(selection);
        return S_OK;
      case Source::PageNumbers: {
        ComPtr<IDispatch> range, sections, first;
        HRESULT hr = ReadObject(selection, u"Range", &range);
        if (SUCCEEDED(hr)) hr = CallMethod(range.get(), u"WholeStory");
        if (SUCCEEDED(hr)) hr = ReadObject(range.get(), u"Sections", &sections);
        if (SUCCEEDED(hr)) hr = ReadObject(sections.get(), u"First", &first);
        if (SUCCEEDED(hr)) *out = ComPtr<IUnknown>(first.get());
        return hr;
      }
      case Source::Symbol: {
        auto symbols = ComPtr<ISymbolSelection>::adopt(CreateSymbolSelection());
        if (!symbols) return E_OUTOFMEMORY;
        HRESULT hr = symbols->SetTarget(selection);
        if (SUCCEEDED(hr)) *out = ComPtr<IUnknown>(symbols.get());
        return hr;
      }
      case Source::Bookmarks:
        return documentObject(automation, u"Bookmarks", out);
      case Source::Hyperlinks:
        return documentObject(automation, u"Hyperlinks", out);
    }
    return E_FAIL;
  }

  HRESULT dataOf(IDispatch* automation, IDispatch* selection, ComPtr<IUnknown>* out) const {
    switch (m_dialog.dataObject) {
      case Data::None:
        return S_OK;
      case Data::Selection:
        *out = ComPtr<IUnknown>(selection);
        return S_OK;
      case Data::CaptionLabels: {
        ComPtr<IDispatch> labels;
        HRESULT hr = ReadObject(automation, u"CaptionLabels", &labels);
        if (SUCCEEDED(hr)) *out = ComPtr<IUnknown>(labels.get());
        return hr;
      }
      case Data::Registry: {
        ComPtr<IUnknown> bookmarks, paragraphs;
        HRESULT hr = documentObject(automation, u"Bookmarks", &bookmarks);
        if (SUCCEEDED(hr)) hr = documentObject(automation, u"Paragraphs", &paragraphs);
        if (FAILED(hr)) return hr;
        ServiceRegistry* registry = ServiceRegistry::Create();
        if (!registry) return E_OUTOFMEMORY;
        registry->RegisterService(IID_VynBookmarks, bookmarks.get());
        registry->RegisterService(IID_VynParagraphs, paragraphs.get());
        registry->RegisterService(IID_VynSelection, selection);
        *out = ComPtr<IUnknown>::adopt(static_cast<IQServiceRegistry*>(registry));
        return S_OK;
      }
    }
    return E_FAIL;
  }

  InsertDialog m_dialog;
};

}  // namespace

LONG BreakTypeOf(DWORD commandId) {
  switch (commandId) {
    case kCmdInsertPageBreak:
      return 7;
    case kCmdInsertColumnBreak:
      return 8;
    case kCmdInsertTextWrappingBreak:
      return 11;
    case kCmdInsertNextPageSectionBreak:
      return 2;
    case kCmdInsertContinuousSectionBreak:
      return 3;
    case kCmdInsertEvenPageSectionBreak:
      return 4;
    case kCmdInsertOddPageSectionBreak:
      return 5;
    default:
      return -1;
  }
}

ICommandHandler* BreakCommandHandler() {
  static BreakCommand handler;
  return &handler;
}
ICommandHandler* BlankFieldCommandHandler() {
  static BlankFieldCommand handler;
  return &handler;
}
ICommandHandler* InsertObjectCommandHandler() {
  static InsertObjectCommand handler;
  return &handler;
}
ICommandHandler* InsertDialogCommandHandler(DWORD commandId) {
  static InsertDialogCommand handlers[] = {
      InsertDialogCommand(kDialogs[0]), InsertDialogCommand(kDialogs[1]), InsertDialogCommand(kDialogs[2]),
      InsertDialogCommand(kDialogs[3]), InsertDialogCommand(kDialogs[4]), InsertDialogCommand(kDialogs[5]),
      InsertDialogCommand(kDialogs[6]), InsertDialogCommand(kDialogs[7]), InsertDialogCommand(kDialogs[8]),
  };
  for (std::size_t i = 0; i < std::size(kDialogs); ++i)
    if (kDialogs[i].commandId == commandId) return &handlers[i];
  return nullptr;
}
