#include "writer/ui/content_commands/comment_commands.h"

#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

// Previous or next: the core's search answers 1 when there is nothing more
// in that direction (the user may go on from the other end) and 2 when the
// document has no comment or change at all.
class CommentBrowseCommand final : public CommandHandler {
 public:
  explicit CommentBrowseCommand(bool forward) : m_forward(forward) {}

  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IDispatch> automation, document;
    const bool hasDocument = SUCCEEDED(GetAutomation(application, &automation)) &&
                             GetAutomationObject(automation.get(), u"ActiveDocument", document.put()) == S_OK &&
                             document;
    state->SetEnabled(hasDocument ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation;
    HRESULT hr = GetAutomation(application, &automation);
    if (FAILED(hr)) return hr;
    const OLECHAR* search = m_forward ? u"NextChangeOrComment" : u"PreviousChangeOrComment";
    hr = CallMethod(automation.get(), search);
    if (hr == kNoneInDocument) return ShowShellMessage(application, kNoCommentsOrChanges, 48);
    if (hr != kNoneThisWay) return hr;

    const HRESULT answer =
        ShowShellMessage(application, m_forward ? kContinueFromStart : kContinueFromEnd, m_forward ? 49 : 1);
    if (answer != kModalOk) return answer;
    ComPtr<IDispatch> selection, document, content;
    hr = ReadObject(automation.get(), u"Selection", &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(document.get(), u"Content", &content);
    LONG end = 0;
    if (SUCCEEDED(hr) && !m_forward) hr = GetAutomationLong(content.get(), u"End", &end);
    if (FAILED(hr)) return hr;
    const LONG caret = m_forward ? 0 : end - 1;
    hr = CallAutomationLongs(selection.get(), u"SetRange", {caret, caret});
    if (FAILED(hr)) return hr;
    return CallMethod(automation.get(), search);
  }

 private:
  bool m_forward;
};

class InsertCommentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    const DWORD flags1 = GetSelectionCommandFlags(application, 1);
    const DWORD flags0 = GetSelectionCommandFlags(application, 0);
    const bool story = HasFlags(flags1, kSelNotRowEnd | kSelNotHeaderFooter | kSelNotNotes | kSelNotTextFrame);
    const bool text = !(flags0 & 0x20) || (flags1 & kSelText);
    state->SetEnabled(story && text ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> selection, comments, scope;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (SUCCEEDED(hr)) hr = ReadObject(selection.get(), u"Comments", &comments);
    LONG story = 0;
    if (SUCCEEDED(hr)) hr = GetAutomationLong(selection.get(), u"StoryType", &story);
    if (SUCCEEDED(hr)) {
      // In the comments pane the new comment shares the scope of the one
      // being edited.
      if (story == kStoryComments) {
        ComPtr<IDispatch> first;
        hr = ItemAt(comments.get(), 1, &first);
        if (SUCCEEDED(hr)) hr = ReadObject(first.get(), u"Scope", &scope);
      } else {
        hr = ReadObject(selection.get(), u"Range", &scope);
      }
    }
    if (FAILED(hr)) return hr;

    BeginHandlerUndoStep(this, application);
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = scope.get();
    VariantInit(&args[1]);
    args[1].vt = VT_BSTR;
    args[1].bstrVal = SysAllocString(u"");
    VARIANT result;
    VariantInit(&result);
    hr = CallAutomationMethod(comments.get(), u"Add", args, 2, nullptr, nullptr, 0, &result);
    VariantClear(&args[1]);
    ComPtr<IDispatch> comment;
    if (SUCCEEDED(hr) && result.vt == VT_DISPATCH && result.pdispVal) {
      *comment.put() = result.pdispVal;
      comment->AddRef();
    } else if (SUCCEEDED(hr)) {
      hr = E_FAIL;
    }
    VariantClear(&result);
    if (pendingStep()) EndHandlerUndoStepByResult(this, u"插入批注", hr);
    if (FAILED(hr)) return hr;
    return CallMethod(comment.get(), u"Edit");
  }
};

// The comment the delete command would remove: in the comments pane the one
// being edited, in the main text the first of the selection's comments
// whose scope holds the active end; none elsewhere.
struct CommentTarget {
  LONG documentCount = 0;
  LONG story = 0;
  ComPtr<IDispatch> comment;

  HRESULT find(IUnknown* application) {
    ComPtr<IDispatch> automation, document, selection, selected, all;
    LONG count = 0, activeEnd = 0;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"Selection", &selection);
    if (SUCCEEDED(hr)) hr = ReadCollection(selection.get(), u"Comments", &selected, &count);
    if (SUCCEEDED(hr)) hr = ReadCollection(document.get(), u"Comments", &all, &documentCount);
    if (SUCCEEDED(hr)) hr = GetAutomationLong(selection.get(), u"StoryType", &story);
    if (SUCCEEDED(hr)) hr = SelectionActiveEnd(selection.get(), &activeEnd);
    if (FAILED(hr) || documentCount == 0) return hr;
    if (story == kStoryComments) return ItemAt(selected.get(), 1, &comment);
    if (story != kStoryMain) return S_OK;
    for (LONG i = 1; i <= count; ++i) {
      ComPtr<IDispatch> item;
      LONG a = 0, b = 0;
      hr = ItemAt(selected.get(), i, &item);
      if (SUCCEEDED(hr)) hr = ReadRangeOf(item.get(), u"Scope", &a, &b);
      if (FAILED(hr)) return hr;
      if (a <= activeEnd && activeEnd <= b) {
        comment = item;
        return S_OK;
      }
    }
    return S_OK;
  }
};

class DeleteCommentCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    CommentTarget target;
    HRESULT hr = target.find(application);
    if (FAILED(hr)) return hr;
    state->SetEnabled(target.comment ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    CommentTarget target;
    HRESULT hr = target.find(application);
    if (FAILED(hr) || !target.comment) return hr;
    BeginHandlerUndoStep(this, application);
    hr = CallMethod(target.comment.get(), u"Delete");
    if (pendingStep()) EndHandlerUndoStepByResult(this, u"删除批注", hr);
    return hr;
  }
};

}  // namespace

ICommandHandler* CommentBrowseCommandHandler(DWORD commandId) {
  static CommentBrowseCommand previous(false), next(true);
  if (commandId == kCmdPreviousComment) return &previous;
  if (commandId == kCmdNextComment) return &next;
  return nullptr;
}

ICommandHandler* InsertCommentCommandHandler() {
  static InsertCommentCommand handler;
  return &handler;
}

ICommandHandler* DeleteCommentCommandHandler() {
  static DeleteCommentCommand handler;
  return &handler;
}
