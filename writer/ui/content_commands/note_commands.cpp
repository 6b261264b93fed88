#include "writer/ui/content_commands/note_commands.h"

#include "writer/ui/content_commands/comment_commands.h"

using platform::ComPtr;

namespace {

// A note command serves the notes of one story: the footnotes (story 2) or
// the endnotes (story 3).
struct NoteKind {
  LONG story;
  const OLECHAR* collection;
  const OLECHAR* stepName;  // of the conversion
};

constexpr NoteKind kFootnotes{2, u"Footnotes", u"转换成尾注"};
constexpr NoteKind kEndnotes{3, u"Endnotes", u"转换成脚注"};

HRESULT readStory(IUnknown* application, ComPtr<IDispatch>* selection, LONG* story) {
  HRESULT hr = GetAutomationSelection(application, selection);
  if (SUCCEEDED(hr)) hr = GetAutomationLong(selection->get(), u"StoryType", story);
  return hr;
}

class NoteCommand : public CommandHandler {
 public:
  explicit NoteCommand(const NoteKind& kind) : m_kind(kind) {}
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> selection;
    LONG story = 0;
    HRESULT hr = readStory(application, &selection, &story);
    if (FAILED(hr)) return hr;
    state->SetEnabled(story == m_kind.story ? 1 : 0);
    return S_OK;
  }

 protected:
  ~NoteCommand() = default;
  const NoteKind& m_kind;
};

// The caret goes to the start of the first selected note's reference mark.
class GoToNoteCommand final : public NoteCommand {
 public:
  using NoteCommand::NoteCommand;
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, notes, note, reference;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), m_kind.collection, &notes);
    if (SUCCEEDED(hr)) hr = ItemAt(notes.get(), 1, &note);
    if (SUCCEEDED(hr)) hr = ReadObject(note.get(), u"Reference", &reference);
    if (SUCCEEDED(hr)) hr = CallAutomationLongs(reference.get(), u"Collapse", {1});
    if (SUCCEEDED(hr)) hr = CallMethod(reference.get(), u"Select");
    return hr;
  }
};

class ConvertNotesCommand final : public NoteCommand {
 public:
  using NoteCommand::NoteCommand;
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, notes;
    LONG story = 0;
    HRESULT hr = readStory(application, &selection, &story);
    if (FAILED(hr) || story != m_kind.story) return hr;
    hr = ReadObject(selection.get(), m_kind.collection, &notes);
    if (FAILED(hr)) return hr;
    BeginHandlerUndoStep(this, application);
    hr = CallMethod(notes.get(), u"Convert");
    if (pendingStep()) EndHandlerUndoStepByResult(this, m_kind.stepName, hr);
    return hr;
  }
};

// The first of the selection's comments whose scope holds the anchor; the
// bounds count as inside.
HRESULT commentAtAnchor(IUnknown* application, ComPtr<IDispatch>* found) {
  ComPtr<IDispatch> selection, comments;
  LONG count = 0, anchor = 0;
  HRESULT hr = GetAutomationSelection(application, &selection);
  if (SUCCEEDED(hr)) hr = ReadCollection(selection.get(), u"Comments", &comments, &count);
  if (SUCCEEDED(hr)) hr = SelectionAnchor(selection.get(), &anchor);
  for (LONG i = 1; SUCCEEDED(hr) && i <= count; ++i) {
    ComPtr<IDispatch> comment;
    LONG a = 0, b = 0;
    hr = ItemAt(comments.get(), i, &comment);
    if (SUCCEEDED(hr)) hr = ReadRangeOf(comment.get(), u"Scope", &a, &b);
    if (SUCCEEDED(hr) && a <= anchor && anchor <= b) {
      *found = comment;
      break;
    }
  }
  return hr;
}

class EditCommentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> comment;
    HRESULT hr = commentAtAnchor(application, &comment);
    if (FAILED(hr)) return hr;
    state->SetEnabled(comment ? 1 : 0);
    return S_OK;
  }
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> comment;
    HRESULT hr = commentAtAnchor(application, &comment);
    if (SUCCEEDED(hr) && comment) hr = CallMethod(comment.get(), u"Edit");
    return hr;
  }
};

}  // namespace

ICommandHandler* NoteCommandHandler(DWORD commandId) {
  static GoToNoteCommand goToFootnote(kFootnotes), goToEndnote(kEndnotes);
  static ConvertNotesCommand toEndnotes(kFootnotes), toFootnotes(kEndnotes);
  switch (commandId) {
    case kCmdGoToFootnote:
      return &goToFootnote;
    case kCmdGoToEndnote:
      return &goToEndnote;
    case kCmdConvertToEndnote:
      return &toEndnotes;
    case kCmdConvertToFootnote:
      return &toFootnotes;
    default:
      return nullptr;
  }
}

ICommandHandler* EditCommentCommandHandler() {
  static EditCommentCommand handler;
  return &handler;
}
