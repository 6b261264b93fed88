#include "writer/ui/undo_redo_command.h"

#include "platform/com/variant.h"
#include "writer/ui/action_item_index.h"
#include "writer/ui/core_application.h"
#include "writer/ui/string_list.h"

namespace {

constexpr char16_t kCaptionUndo[] = u"撤销(&U)";
constexpr char16_t kCaptionCannotUndo[] = u"无法撤销(&U)";
constexpr char16_t kCaptionRedo[] = u"恢复(&R)";
constexpr char16_t kCaptionCannotRedo[] = u"无法恢复(&R)";

// Whether the application has an active view with a selection.
bool hasSelection(IUnknown* application) {
  IUnknown* selection = nullptr;
  coreApplication(application)->GetActiveViewSelection(&selection);
  if (!selection) return false;
  selection->Release();
  return true;
}

// The active document's tool; a failure (or no document) is an answer.
HRESULT toolOf(IUnknown* application, IQTransactionTool** tool) {
  HRESULT hr = GetActiveTransactionTool(application, tool);
  if (hr == S_FALSE) hr = E_FAIL;  // no active document
  return hr;
}

class UndoRedoCommand final : public HandlerObject {
 public:
  ~UndoRedoCommand() { m_strings.Clear(); }

  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    if (!application) return E_INVALIDARG;
    if (!hasSelection(application)) {
      state->SetEnabled(0);
      state->SetCaption(commandId == kCmdUndo ? kCaptionCannotUndo : kCaptionCannotRedo);
      return S_OK;
    }
    IQTransactionTool* tool = nullptr;
    HRESULT hr = toolOf(application, &tool);
    if (FAILED(hr)) return hr;
    switch (commandId) {
      case kCmdUndo: {
        const bool any = tool->GetUndoCount() != 0;
        state->SetEnabled(any);
        state->SetCaption(any ? kCaptionUndo : kCaptionCannotUndo);
        break;
      }
      case kCmdRedo: {
        const bool any = tool->GetRedoCount() != 0;
        state->SetEnabled(any);
        state->SetCaption(any ? kCaptionRedo : kCaptionCannotRedo);
        break;
      }
      case kCmdUndoList:
      case kCmdRedoList:
        state->SetEnabled(1);
        state->SetItemIndex(0);
        break;
      default:
        hr = E_FAIL;
    }
    tool->Release();
    return hr;
  }

  HRESULT QueryObjectProperty(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    if (commandId == kCmdUndo || commandId == kCmdRedo) return S_OK;
    if (commandId != kCmdUndoList && commandId != kCmdRedoList) return E_FAIL;
    if (!application) return E_INVALIDARG;
    IQTransactionTool* tool = nullptr;
    HRESULT hr = toolOf(application, &tool);
    if (FAILED(hr)) return hr;
    m_strings.Init();
    const bool undo = commandId == kCmdUndoList;
    const DWORD count = undo ? tool->GetUndoCount() : tool->GetRedoCount();
    if (count > 0) {
      BSTR* names = nullptr;
      DWORD returned = 0;
      hr = undo ? tool->GetUndoDescriptions(&names, count, &returned)
                : tool->GetRedoDescriptions(&names, count, &returned);
      if (SUCCEEDED(hr) && names) {
        for (DWORD i = 0; i < returned && i < count; ++i) {
          m_strings.Add(names[i]);
          SysFreeString(names[i]);
        }
      }
      CoTaskMemFree(names);
    }
    tool->Release();
    state->SetStrings(&m_strings);
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    if (!application) return E_INVALIDARG;
    IQTransactionTool* tool = nullptr;
    HRESULT hr = toolOf(application, &tool);
    if (FAILED(hr)) return hr;
    switch (commandId) {
      case kCmdUndo:
        hr = tool->GetUndoCount() != 0 ? tool->Undo(1) : S_FALSE;
        break;
      case kCmdRedo:
        hr = tool->GetRedoCount() != 0 ? tool->Redo(1) : S_FALSE;
        break;
      case kCmdUndoList:
      case kCmdRedoList: {
        const DWORD steps = chosenIndex(group, commandId, source) + 1;
        hr = commandId == kCmdUndoList ? tool->Undo(steps) : tool->Redo(steps);
        break;
      }
      default:
        hr = E_FAIL;
    }
    tool->Release();
    return hr;
  }

 private:
  // The list entry the user picked (ItemIndex of the action); 0 when the
  // action gives nothing usable.
  static DWORD chosenIndex(const GUID* group, DWORD commandId, IDataPump* source) {
    LONG index = 0;
    if (FAILED(ReadActionItemIndex(source, group, commandId, &index)) || index < 0) return 0;
    return static_cast<DWORD>(index);
  }

  StringList m_strings;
};

}  // namespace

ICommandHandler* UndoRedoCommandHandler() {
  static UndoRedoCommand handler;
  return &handler;
}
