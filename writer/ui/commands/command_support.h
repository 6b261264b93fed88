#pragma once

// What the formatting, clipboard and insert handlers share: the automation
// Selection and its Font, the selection kind of the active view, values an
// action hands in through its data pump, the clipboard check, and the
// values of the object model that the handlers rely on.

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/handler_undo_step.h"

// A property that differs within the selection reads this value.
inline constexpr LONG kMixedValue = 9999999;
// The colour that means automatic (or none).
inline constexpr LONG kAutomaticColor = static_cast<LONG>(0xFF000000);

// Selection groups and kinds of the kind word.
inline constexpr DWORD kGroupDrawing = 1;
inline constexpr DWORD kGroupText = 3;
inline constexpr DWORD kKindWholeTable = 256;
inline constexpr DWORD kKindTextOutsideTables = 512;
inline constexpr DWORD kKindCaretInCell = 4356;
inline constexpr DWORD kKindRowEnd = 4357;
inline constexpr DWORD kKindCaretOutsideTables = 4608;

// A handler whose interface-valued properties keep their defaults.
class CommandHandler : public HandlerObject {
 public:
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }

 protected:
  ~CommandHandler() = default;
};

// A handler whose commands are always enabled.
class AlwaysEnabledCommand : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState* state) override {
    state->SetEnabled(1);
    return S_OK;
  }

 protected:
  ~AlwaysEnabledCommand() = default;
};

// The automation _Application of the core application.
HRESULT GetAutomation(IUnknown* application, platform::ComPtr<IDispatch>* automation);
// _Application.Selection; E_FAIL when there is none.
HRESULT GetAutomationSelection(IUnknown* application, platform::ComPtr<IDispatch>* selection);
// Selection.Font; E_FAIL when there is none.
HRESULT GetSelectionFont(IUnknown* application, platform::ComPtr<IDispatch>* selection,
                         platform::ComPtr<IDispatch>* font);

// The kind word of the active view's selection; 0 when there is none.
DWORD GetSelectionKind(IUnknown* application);

// An integer the action hands in: TransferProperty(group, property << 16 |
// command, 0) on the source. The preset is kept when there is no source, the
// pump fails or it answers no integer.
LONG ReadActionLong(IDataPump* source, const GUID* group, DWORD property, DWORD commandId, LONG preset);
// The action's Text; empty when there is none.
std::u16string ReadActionText(IDataPump* source, const GUID* group, DWORD commandId);

// Whether the clipboard holds something to paste: S_OK when the shell's
// clipboard service hands out a data object that offers a format, E_FAIL
// when the clipboard is empty, else the failure of reaching it.
HRESULT CanPasteClipboard(IUnknown* application);

// Enabled exactly when the selection holds text (mode 0 of the selection
// flags has 0x20).
HRESULT TextSelectionStateSlot(IUnknown* application, CommandState* state);

// Reads an integer property; the preset stays on failure.
LONG ReadLong(IDispatch* object, const OLECHAR* name, LONG preset = 0);
// Writes an integer property.
HRESULT PutLong(IDispatch* object, const OLECHAR* name, LONG value);
// Reads an object property, E_FAIL when it holds none.
HRESULT ReadObject(IDispatch* object, const OLECHAR* name, platform::ComPtr<IDispatch>* value);
// Calls a method without arguments.
HRESULT CallMethod(IDispatch* object, const OLECHAR* name);
// Calls a method with integer arguments and hands out an object result.
HRESULT CallForObject(IDispatch* object, const OLECHAR* name, std::initializer_list<LONG> arguments,
                      platform::ComPtr<IDispatch>* value);

// The active view's host control must exist: S_OK, or the failure of
// reaching the view or its control.
HRESULT RequireActiveHostControl(IUnknown* application);
// The active view as the core's view (IQView) with a reference.
HRESULT GetActiveCoreView(IUnknown* application, IUnknown** view);

// ---- Fields, comments, notes, hyperlinks and tables ----
// An integer the action hands in, like ReadActionLong, but a failing pump
// (or none) is the answer; *value holds the preset then, and also when the
// pump answers no integer.
HRESULT ReadActionValue(IDataPump* source, const GUID* group, DWORD property, DWORD commandId, LONG preset,
                        LONG* value);
