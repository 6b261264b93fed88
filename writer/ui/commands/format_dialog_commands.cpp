#include "writer/ui/commands/format_dialog_commands.h"

#include "writer/ranges.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

constexpr char16_t kObjectAnchor = 8;
constexpr char16_t kFieldBegin = 19;
constexpr LONG kWrapInline = 7;
constexpr LONG kUnitWord = 2;

bool hasFlags(DWORD flags, DWORD needed) { return (flags & needed) == needed; }

enum class StateRule : unsigned char { Text, Lists, ActiveDocument, Columns, DropCap, TextDirection, TextSelection };

// The objects a dialog works on.
enum class Object : unsigned char {
  None,
  Selection,
  Font,
  ParagraphFormat,
  Application,
  ListGalleries,
  Options,
  ActiveDocument,
  SelectionDocument,
};

struct FormatDialog {
  DWORD commandId;
  INT dialogId;
  Object source;
  Object dataObject;
  LPCOLESTR stepName;
  StepStart start;
  StateRule rule;
};

constexpr FormatDialog kDialogs[] = {
    {kCmdFontDialog, 16384, Object::Font, Object::None, u"设置字体格式", StepStart::BeforeDialog, StateRule::Text},
    {kCmdParagraphDialog, 16391, Object::ParagraphFormat, Object::Application, u"设置段落格式",
     StepStart::BeforeDialog, StateRule::Text},
    {kCmdBulletsNumberingDialog, 16412, Object::Selection, Object::ListGalleries, u"设置项目符号自动编号",
     StepStart::AfterDialog, StateRule::Lists},
    {kCmdBordersShadingDialog, 16390, Object::Selection, Object::Options, u"设置边框和底纹格式",
     StepStart::AfterDialog, StateRule::ActiveDocument},
    {kCmdColumnsDialog, 16401, Object::ActiveDocument, Object::Selection, u"设置分栏格式", StepStart::BeforeDialog,
     StateRule::Columns},
    {kCmdTabsDialog, 16393, Object::ParagraphFormat, Object::SelectionDocument, u"设置制表符格式",
     StepStart::AfterDialog, StateRule::Text},
    {kCmdDropCapDialog, 16385, Object::Selection, Object::None, u"首字下沉", StepStart::AfterDialog,
     StateRule::DropCap},
    {kCmdTextDirectionDialog, 16386, Object::Selection, Object::None, u"设置文字方向", StepStart::AfterDialog,
     StateRule::TextDirection},
    {kCmdChangeCaseDialog, 16407, Object::Selection, Object::None, u"更改大小写", StepStart::AfterDialog,
     StateRule::TextSelection},
};

HRESULT objectOf(Object which, IDispatch* automation, IDispatch* selection, ComPtr<IDispatch>* out) {
  switch (which) {
    case Object::None:
      return S_OK;
    case Object::Selection:
      *out = ComPtr<IDispatch>(selection);
      return S_OK;
    case Object::Application:
      *out = ComPtr<IDispatch>(automation);
      return S_OK;
    case Object::Font:
      return ReadObject(selection, u"Font", out);
    case Object::ParagraphFormat:
      return ReadObject(selection, u"ParagraphFormat", out);
    case Object::SelectionDocument:
      return ReadObject(selection, u"Document", out);
    case Object::ListGalleries:
      return ReadObject(automation, u"ListGalleries", out);
    case Object::Options:
      return ReadObject(automation, u"Options", out);
    case Object::ActiveDocument:
      return ReadObject(automation, u"ActiveDocument", out);
  }
  return E_FAIL;
}

// Enabled for the columns palette and dialog: main text, a text selection
// outside tables, and one range.
void columnsRule(IUnknown* application, CommandState* state) {
  state->SetEnabled(0);
  ComPtr<IDispatch> selection;
  if (FAILED(GetAutomationSelection(application, &selection))) return;
  const DWORD kind = GetSelectionKind(application);
  const DWORD low = kind & 0xFFFF;
  if (ReadLong(selection.get(), u"StoryType") == 1 && (kind >> 16) == kGroupText &&
      (low == kKindTextOutsideTables || low == kKindCaretOutsideTables))
    state->SetEnabled(GetSelectionCommandFlags(application, 1) & kSelOneRangeOrObject ? 1 : 0);
}

// The ranges of every range list of the active view's selection.
std::vector<IDispatch*> selectionRanges(IUnknown* application) {
  std::vector<IDispatch*> ranges;
  ComPtr<IUnknown> object;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object) return ranges;
  ComPtr<IQVynSelection> selection;
  if (FAILED(object.queryInterface(IID_IQVynSelection, selection)) || !selection) return ranges;
  ComPtr<IQTextSelectionSet> set;
  if (FAILED(selection->GetSelectionSet(set.put())) || !set) return ranges;
  for (LONG i = 0; i < set->GetCount(); ++i) {
    ComPtr<IQTextSelectionList> list;
    if (FAILED(set->GetAt(i, list.put())) || !list) continue;
    for (LONG j = 0; j < list->GetCount(); ++j)
      if (Range* range = list->GetAt(j)) ranges.push_back(range);
  }
  return ranges;
}

HRESULT dropCapRule(IUnknown* application, CommandState* state) {
  const DWORD flags = GetSelectionCommandFlags(application, 1);
  const DWORD needed = kSelNotTableStructure | kSelNotHeaderFooter | kSelNotNotes | kSelNotComments | kSelNotTextFrame;
  ComPtr<IDispatch> selection, shapes;
  HRESULT hr = GetAutomationSelection(application, &selection);
  if (FAILED(hr)) return hr;
  GetAutomationObject(selection.get(), u"ShapeRange", shapes.put());
  const bool noObjects = !shapes || ReadLong(shapes.get(), u"Count") == 0;
  bool eligible = false;
  for (IDispatch* range : selectionRanges(application)) {
    ComPtr<IDispatch> paragraph, paragraphRange;
    hr = GetAutomationChild(range, u"Paragraphs", 1, paragraph.put());
    if (SUCCEEDED(hr)) hr = ReadObject(paragraph.get(), u"Range", &paragraphRange);
    if (FAILED(hr)) return hr;
    if (CanStartDropCap(paragraphRange.get())) eligible = true;
  }
  state->SetEnabled(eligible && hasFlags(flags, needed) && noObjects &&
                            (GetSelectionKind(application) & 0xFFFF) != kKindCaretInCell
                        ? 1
                        : 0);
  return S_OK;
}

void textDirectionRule(IUnknown* application, CommandState* state) {
  ComPtr<IDispatch> selection, frames;
  if (SUCCEEDED(GetAutomationSelection(application, &selection)) &&
      GetAutomationObject(selection.get(), u"Frames", frames.put()) == S_OK && ReadLong(frames.get(), u"Count") != 0)
    return;
  const DWORD f1 = GetSelectionCommandFlags(application, 1);
  const DWORD f0 = GetSelectionCommandFlags(application, 0);
  const bool inSpecialStory = !(f1 & kSelNotHeaderFooter) || !(f1 & kSelNotNotes);
  const bool refused = inSpecialStory && (f1 & kSelNotTableStructure) && (f1 & kSelNotCaretInCell) &&
                       ((f1 & kSelNotTextInCell) || !(f1 & kSelNotRowEnd));
  state->SetEnabled((f1 & kSelNotComments) && (f0 & 0x20) && !refused ? 1 : 0);
}

class FormatDialogCommand final : public CommandHandler {
 public:
  explicit FormatDialogCommand(const FormatDialog& dialog) : m_dialog(dialog) {}

  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    switch (m_dialog.rule) {
      case StateRule::Text: {
        ComPtr<IDispatch> selection, paragraphs, first;
        const bool first_ok = SUCCEEDED(GetAutomationSelection(application, &selection)) &&
                              SUCCEEDED(ReadObject(selection.get(), u"Paragraphs", &paragraphs)) &&
                              SUCCEEDED(ReadObject(paragraphs.get(), u"First", &first));
        state->SetEnabled(first_ok && (GetSelectionCommandFlags(application, 0) & 0x60) ? 1 : 0);
        return S_OK;
      }
      case StateRule::Lists:
        state->SetEnabled(GetSelectionCommandFlags(application, 0) & 0x60 ? 1 : 0);
        return S_OK;
      case StateRule::ActiveDocument:
        return ActiveDocumentStateRule(application, state);
      case StateRule::Columns:
        columnsRule(application, state);
        return S_OK;
      case StateRule::DropCap:
        return dropCapRule(application, state);
      case StateRule::TextDirection:
        textDirectionRule(application, state);
        return S_OK;
      case StateRule::TextSelection:
        return TextSelectionStateSlot(application, state);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, selection, source, dataObject;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"Selection", selection.put());
    if (SUCCEEDED(hr)) hr = objectOf(m_dialog.source, automation.get(), selection.get(), &source);
    if (SUCCEEDED(hr)) hr = objectOf(m_dialog.dataObject, automation.get(), selection.get(), &dataObject);
    if (SUCCEEDED(hr) && m_dialog.commandId == kCmdTabsDialog) hr = RequireActiveHostControl(application);
    if (FAILED(hr)) return hr;

    // Change case works on the word at the caret and puts the caret back.
    bool caret = false;
    LONG caretPosition = 0;
    if (m_dialog.commandId == kCmdChangeCaseDialog && IsInsertionPoint(selection.get())) {
      caret = true;
      caretPosition = ReadLong(selection.get(), u"Start");
      hr = CallAutomationLongs(selection.get(), u"StartOf", {kUnitWord, 0});
      if (SUCCEEDED(hr)) hr = CallAutomationLongs(selection.get(), u"Expand", {kUnitWord});
      if (FAILED(hr)) return hr;
    }

    DialogSteps steps;
    steps.dialogId = m_dialog.dialogId;
    steps.source = source.get();
    steps.dataObject = dataObject.get();
    steps.stepName = m_dialog.stepName;
    steps.start = m_dialog.start;
    hr = RunDialogSteps(this, application, steps);
    if (caret && SUCCEEDED(hr)) hr = CallAutomationLongs(selection.get(), u"SetRange", {caretPosition, caretPosition});
    return hr;
  }

 private:
  FormatDialog m_dialog;
};

// Gives every section of the selection n evenly unspaced columns; the
// answer is that of the last call.
HRESULT applyColumns(IDispatch* selection, LONG columns) {
  ComPtr<IDispatch> sections;
  HRESULT hr = ReadObject(selection, u"Sections", &sections);
  if (FAILED(hr)) return hr;
  const LONG count = ReadLong(sections.get(), u"Count");
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> section, setup, textColumns;
    hr = GetAutomationItem(sections.get(), AutomationLong(i), section.put());
    if (SUCCEEDED(hr) && !section) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = ReadObject(section.get(), u"PageSetup", &setup);
    if (SUCCEEDED(hr)) hr = ReadObject(setup.get(), u"TextColumns", &textColumns);
    if (SUCCEEDED(hr)) hr = CallAutomationLongs(textColumns.get(), u"SetCount", {columns});
    if (SUCCEEDED(hr)) hr = PutLong(textColumns.get(), u"EvenlySpaced", 0);
    if (FAILED(hr)) return hr;
  }
  return hr;
}

// A continuous section break at a position of the active document.
HRESULT addSectionBreak(IDispatch* automation, IDispatch* sections, LONG position) {
  ComPtr<IDispatch> document, range;
  HRESULT hr = ReadObject(automation, u"ActiveDocument", &document);
  if (SUCCEEDED(hr)) hr = CallForObject(document.get(), u"Range", {position, position}, &range);
  if (FAILED(hr)) return hr;
  VARIANT args[2];
  VariantInit(&args[0]);
  args[0].vt = VT_DISPATCH;
  args[0].pdispVal = range.get();
  args[1] = AutomationLong(0);
  return CallAutomationMethod(sections, u"Add", args, 2, nullptr, nullptr, 0, nullptr);
}

class ColumnsPaletteCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    columnsRule(application, state);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    const LONG value = ReadActionLong(source, group, 518, commandId, 0);
    if (static_cast<DWORD>(value) < 0x10000) return S_OK;
    const LONG columns = static_cast<LONG>(static_cast<DWORD>(value) >> 16);
    ComPtr<IDispatch> automation, selection, sections;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = RequireAutomationObject(automation.get(), u"Selection", selection.put());
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Sections", &sections);
    if (FAILED(hr)) return hr;
    const LONG count = ReadLong(sections.get(), u"Count");
    if (count < 1) return S_OK;

    BeginHandlerUndoStep(this, application);
    if (count == 1) hr = isolateSelection(automation.get(), selection.get(), sections.get());
    if (SUCCEEDED(hr)) hr = applyColumns(selection.get(), columns);
    EndHandlerUndoStepByResult(this, u"设置分栏格式", hr);
    return hr;
  }

 private:
  // Makes a selected range inside one section a section of its own.
  static HRESULT isolateSelection(IDispatch* automation, IDispatch* selection, IDispatch* sections) {
    ComPtr<IDispatch> section, sectionRange, range;
    HRESULT hr = GetAutomationItem(sections, AutomationLong(1), section.put());
    if (SUCCEEDED(hr) && !section) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = ReadObject(section.get(), u"Range", &sectionRange);
    if (SUCCEEDED(hr)) hr = ReadObject(selection, u"Range", &range);
    if (FAILED(hr)) return hr;
    const LONG sectionStart = ReadLong(sectionRange.get(), u"Start");
    const LONG sectionEnd = ReadLong(sectionRange.get(), u"End");
    LONG start = ReadLong(range.get(), u"Start");
    LONG end = ReadLong(range.get(), u"End");
    if (start == end) return S_OK;
    if (end < sectionEnd) hr = addSectionBreak(automation, sections, end);
    if (SUCCEEDED(hr) && sectionStart < start) {
      hr = addSectionBreak(automation, sections, start);
      // The break moved the selected text one character on.
      ++start;
      ++end;
    }
    if (SUCCEEDED(hr)) hr = CallAutomationLongs(selection, u"SetRange", {start, end});
    return hr;
  }
};

}  // namespace

bool CanStartDropCap(IDispatch* range) {
  BSTR text = nullptr;
  if (!range || FAILED(GetAutomationText(range, u"Text", &text))) return false;
  const std::u16string content = text ? text : u"";
  SysFreeString(text);
  const LONG start = ReadLong(range, u"Start");
  const LONG end = ReadLong(range, u"End");
  if (end <= start + 1 || content.empty()) return false;

  std::size_t anchors = 0;
  while (anchors < content.size() && content[anchors] == kObjectAnchor) ++anchors;
  if (anchors) {
    ComPtr<IDispatch> lead, shapes;
    if (FAILED(ReadObject(range, u"Duplicate", &lead))) return false;
    CallAutomationLongs(lead.get(), u"SetRange", {start, start + static_cast<LONG>(anchors)});
    if (GetAutomationObject(lead.get(), u"ShapeRange", shapes.put()) == S_OK) {
      for (LONG i = 1; i <= static_cast<LONG>(anchors); ++i) {
        ComPtr<IDispatch> shape, wrap;
        if (FAILED(GetAutomationItem(shapes.get(), AutomationLong(i), shape.put())) || !shape) break;
        if (SUCCEEDED(ReadObject(shape.get(), u"WrapFormat", &wrap)) && ReadLong(wrap.get(), u"Type") == kWrapInline)
          return false;
      }
    }
  }
  const char16_t first = content[0];
  if (first == u' ' || first == u'\t') return false;
  if (first == kFieldBegin) {
    ComPtr<IDispatch> field;
    if (SUCCEEDED(GetAutomationChild(range, u"Fields", 1, field.put())) && ReadLong(field.get(), u"ShowCodes") != 0)
      return false;
  }
  return true;
}

ICommandHandler* FormatDialogCommandHandler(DWORD commandId) {
  static FormatDialogCommand handlers[] = {
      FormatDialogCommand(kDialogs[0]), FormatDialogCommand(kDialogs[1]), FormatDialogCommand(kDialogs[2]),
      FormatDialogCommand(kDialogs[3]), FormatDialogCommand(kDialogs[4]), FormatDialogCommand(kDialogs[5]),
      FormatDialogCommand(kDialogs[6]), FormatDialogCommand(kDialogs[7]), FormatDialogCommand(kDialogs[8]),
  };
  for (std::size_t i = 0; i < std::size(kDialogs); ++i)
    if (kDialogs[i].commandId == commandId) return &handlers[i];
  return nullptr;
}

ICommandHandler* ColumnsPaletteCommandHandler() {
  static ColumnsPaletteCommand handler;
  return &handler;
}
