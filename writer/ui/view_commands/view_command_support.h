#pragma once

// What the view, printing and object commands share beyond the command
// support of writer/ui/commands: a dialog run without an undo step, argument
// values, scrolling the selection into view, a path of automation objects
// from _Application, and a tool added to the active view's handlers.

#include <string>
#include <vector>

#include "office/uil.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/command_support.h"

// A handler whose commands are enabled while there is an active document.
class ActiveDocumentCommand : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    return ActiveDocumentStateRule(application, state);
  }

 protected:
  ~ActiveDocumentCommand() = default;
};

// Runs one of the shell's dialogs modally without an undo step. Answers the
// failure of reaching the shell or creating the dialog, else S_OK; the modal
// result goes to *modalResult (0 until the dialog ran) when asked for.
HRESULT RunPlainDialog(IUnknown* application, INT dialogId, IUnknown* source, IUnknown* dataObject,
                       LONG* modalResult = nullptr);

// A string argument (the caller clears it) and an object argument (no
// reference is taken).
VARIANT TextArgument(const std::u16string& text);
VARIANT DispatchArgument(IDispatch* object);

// View.ScrollIntoView(selection, 0).
HRESULT ScrollSelectionIntoView(IDispatch* view, IDispatch* selection);

// _Application.<first>.<second>...; each step must hold an object.
HRESULT ReadApplicationPath(IUnknown* application, const std::vector<const OLECHAR*>& path,
                            platform::ComPtr<IDispatch>* object);

// Creates a tool for the active view's interface control and adds it to the
// control's handlers.
using ViewToolFactory = HRESULT (*)(IQUilControl* control, IQHookMsgHandler** tool);
HRESULT AddToolToActiveView(IUnknown* application, ViewToolFactory create);
