#include "writer/ui/view_commands/view_toggle_commands.h"

#include <vector>

#include "shell/dialog.h"
#include "shell/task_pane.h"
#include "writer/ui/command_table.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"
#include "writer/ui/view_commands/view_command_support.h"
#include "writer/ui/view_commands/zoom_preview_commands.h"

using platform::ComPtr;

namespace {

constexpr LONG kTrue = -1;

bool hasFlags(DWORD flags, DWORD needed) { return (flags & needed) == needed; }

// Checked from a boolean property; left at its default when unreadable.
void checkFromFlag(IDispatch* object, const OLECHAR* name, CommandState* state) {
  LONG value = 0;
  if (object && SUCCEEDED(GetAutomationLong(object, name, &value))) state->SetChecked(value == kTrue ? 1 : 0);
}

LONG selectionStory(IUnknown* application) {
  ComPtr<IDispatch> selection;
  if (FAILED(GetAutomationSelection(application, &selection))) return 0;
  return ReadLong(selection.get(), u"StoryType");
}

// A check item over one property of an object reached from _Application.
class FlagToggle final : public CommandHandler {
 public:
  enum class Rule : unsigned char { RulerFlags, NotInPreview, MarkupFlags };
  FlagToggle(Rule rule, std::initializer_list<const OLECHAR*> path, const OLECHAR* flag)
      : m_rule(rule), m_path(path), m_flag(flag) {}

  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(enabled(application) ? 1 : 0);
    ComPtr<IDispatch> object;
    if (SUCCEEDED(target(application, &object))) checkFromFlag(object.get(), m_flag, state);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> object;
    HRESULT hr = target(application, &object);
    if (FAILED(hr)) return hr;
    return FlipAutomationFlag(object.get(), m_flag);
  }

 private:
  bool enabled(IUnknown* application) const {
    switch (m_rule) {
      case Rule::RulerFlags:
        return hasFlags(GetSelectionCommandFlags(application, 1), kSelNotNotes | kSelNotComments);
      case Rule::NotInPreview:
        return !IsInPrintPreview(application);
      case Rule::MarkupFlags: {
        ComPtr<IDispatch> view;
        return SUCCEEDED(GetActiveAutomationView(application, &view)) &&
               hasFlags(GetSelectionCommandFlags(application, 1), kSelNotNotes | kSelNotTextFrame);
      }
    }
    return false;
  }
  HRESULT target(IUnknown* application, ComPtr<IDispatch>* object) const {
    // An empty path names the active view's View.
    if (m_path.empty()) return GetActiveAutomationView(application, object);
    return ReadApplicationPath(application, m_path, object);
  }

  Rule m_rule;
  std::vector<const OLECHAR*> m_path;
  const OLECHAR* m_flag;
};

class HeaderFooterCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(1);
    state->SetChecked(IsHeaderFooterStory(selectionStory(application)) ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> view;
    HRESULT hr = GetActiveAutomationView(application, &view);
    if (FAILED(hr)) return hr;
    const LONG seek = ReadLong(view.get(), u"SeekView");
    BeginHandlerUndoStep(this, application);
    hr = PutLong(view.get(), u"SeekView", seek >= 1 && seek <= 6 ? kSeekMainDocument : kSeekCurrentPageHeader);
    EndHandlerUndoStepByResult(this, u"添加页眉页脚", hr);
    return hr;
  }
};

class FootnotesCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    const LONG story = selectionStory(application);
    if (story == 2 || story == 3) {
      state->SetEnabled(1);
      state->SetChecked(1);
      return S_OK;
    }
    state->SetChecked(0);
    state->SetEnabled(noteCount(application, u"Footnotes") != 0 || noteCount(application, u"Endnotes") != 0 ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> view;
    HRESULT hr = GetActiveAutomationView(application, &view);
    if (FAILED(hr)) return hr;
    const LONG seek = ReadLong(view.get(), u"SeekView");
    if (seek == kSeekFootnotes || seek == kSeekEndnotes) return PutLong(view.get(), u"SeekView", kSeekMainDocument);
    if (noteCount(application, u"Footnotes") == 0) return PutLong(view.get(), u"SeekView", kSeekEndnotes);
    if (noteCount(application, u"Endnotes") == 0) return PutLong(view.get(), u"SeekView", kSeekFootnotes);
    return RunPlainDialog(application, kViewFootnotesDialog, view.get(), nullptr);
  }

 private:
  static LONG noteCount(IUnknown* application, const OLECHAR* collection) {
    ComPtr<IDispatch> notes;
    if (FAILED(ReadApplicationPath(application, {u"ActiveDocument", collection}, &notes))) return 0;
    return ReadLong(notes.get(), u"Count");
  }
};

class TaskPaneCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(1);
    ComPtr<IShellApplication> shell;
    VARIANT_BOOL shown = 0;
    if (SUCCEEDED(GetShellApplication(application, shell.put())) && SUCCEEDED(shell->QueryHook(0, &shown)))
      state->SetChecked(shown ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IShellApplication> shell;
    HRESULT hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    VARIANT_BOOL shown = 0;
    hr = shell->QueryHook(0, &shown);
    if (FAILED(hr)) return hr;
    return shell->NotifyHook(0, static_cast<VARIANT_BOOL>(~shown));
  }
};

class ZoomDialogCommand final : public ActiveDocumentCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> zoom;
    HRESULT hr = ReadApplicationPath(application, {u"ActiveWindow", u"ActivePane", u"View", u"Zoom"}, &zoom);
    if (FAILED(hr)) return hr;
    return RunPlainDialog(application, kZoomDialog, zoom.get(), nullptr);
  }
};

// The task-pane list and the styles-and-formatting pane of the shell.
struct PaneLookup {
  ComPtr<IShellApplication> shell;
  ComPtr<IShellTaskPane> pane;
  bool current = false;
};

HRESULT findStylesPane(IUnknown* application, PaneLookup* lookup) {
  HRESULT hr = GetShellApplication(application, lookup->shell.put());
  if (FAILED(hr)) return hr;
  ComPtr<IUnknown> listObject;
  hr = lookup->shell->GetTaskPanes(listObject.put());
  if (FAILED(hr) || !listObject) return FAILED(hr) ? hr : E_FAIL;
  ComPtr<IROShellTaskPanes> list;
  hr = listObject.queryInterface(IID_IROShellTaskPanes, list);
  if (FAILED(hr)) return hr;
  hr = list->GetItem(list->IndexOfId(kStylesAndFormattingPane), lookup->pane.put());
  if (FAILED(hr) || !lookup->pane) return FAILED(hr) ? hr : E_FAIL;
  ComPtr<IUnknown> current, currentIdentity, paneIdentity;
  if (SUCCEEDED(lookup->shell->GetCurrentTaskPane(current.put())) && current &&
      SUCCEEDED(current->QueryInterface(IID_IUnknown, currentIdentity.putVoid())) &&
      SUCCEEDED(lookup->pane->QueryInterface(IID_IUnknown, paneIdentity.putVoid())))
    lookup->current = currentIdentity.get() == paneIdentity.get();
  return S_OK;
}

class StylesAndFormattingCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetEnabled(hasFlags(GetSelectionCommandFlags(application, 1), kSelText) ? 1 : 0);
    PaneLookup lookup;
    VARIANT_BOOL shown = 0;
    const bool checked = SUCCEEDED(findStylesPane(application, &lookup)) &&
                         SUCCEEDED(lookup.shell->QueryHook(0, &shown)) && shown && lookup.current;
    state->SetChecked(checked ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    PaneLookup lookup;
    if (FAILED(findStylesPane(application, &lookup))) return S_OK;
    if (!lookup.current) lookup.pane->Show();
    VARIANT_BOOL shown = 0;
    lookup.shell->QueryHook(0, &shown);
    if (!shown) return lookup.shell->NotifyHook(0, 1);
    if (lookup.current) return lookup.shell->NotifyHook(0, 0);
    return S_OK;
  }
};

}  // namespace

HRESULT FlipAutomationFlag(IDispatch* object, const OLECHAR* name) {
  LONG value = 0;
  HRESULT hr = object ? GetAutomationLong(object, name, &value) : E_POINTER;
  if (FAILED(hr)) return hr;
  return PutLong(object, name, value == kTrue ? 0 : kTrue);
}

ICommandHandler* ViewToggleCommandHandler(DWORD commandId) {
  using Rule = FlagToggle::Rule;
  static FlagToggle ruler(Rule::RulerFlags, {u"ActiveWindow"}, u"DisplayRulers");
  static FlagToggle paragraphMarks(Rule::NotInPreview, {u"ActiveWindow", u"ActivePane", u"View"}, u"ShowParagraphs");
  static FlagToggle gridlines(Rule::NotInPreview, {u"Options"}, u"DisplayGridLines");
  static FlagToggle markup(Rule::MarkupFlags, {}, u"ShowComments");
  static HeaderFooterCommand headerFooter;
  static FootnotesCommand footnotes;
  static TaskPaneCommand taskPane;
  static ZoomDialogCommand zoomDialog;
  static StylesAndFormattingCommand stylesAndFormatting;
  switch (commandId) {
    case kCmdRuler:
      return &ruler;
    case kCmdShowParagraphMarks:
      return &paragraphMarks;
    case kCmdGridlines:
      return &gridlines;
    case kCmdHeaderFooter:
      return &headerFooter;
    case kCmdFootnotes:
      return &footnotes;
    case kCmdMarkup:
      return &markup;
    case kCmdTaskPane:
      return &taskPane;
    case kCmdZoomDialog:
      return &zoomDialog;
    case kCmdStylesAndFormatting:
      return &stylesAndFormatting;
    default:
      return nullptr;
  }
}
