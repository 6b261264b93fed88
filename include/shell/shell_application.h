#pragma once

// The application shell's objects as its clients call them: the event sink
// that every shell object reports to, the command-target interfaces of
// actions, the shell application (one per executable) and its windows. The
// slot order is the shell's; engines include this header, never Qt.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

// {D3BC6B64-929F-4804-88BA-3051BEB43A94}
inline constexpr IID IID_IGeneralEvent = {0xD3BC6B64, 0x929F, 0x4804, {0x88, 0xBA, 0x30, 0x51, 0xBE, 0xB4, 0x3A, 0x94}};
// {697341F1-B1B7-411E-A2A1-AB66D732EABE}
inline constexpr IID IID_IDataPump = {0x697341F1, 0xB1B7, 0x411E, {0xA2, 0xA1, 0xAB, 0x66, 0xD7, 0x32, 0xEA, 0xBE}};
// {A5B460A0-907D-4F71-AF46-5EC6435A9638}
inline constexpr IID IID_IActionTarget = {0xA5B460A0, 0x907D, 0x4F71, {0xAF, 0x46, 0x5E, 0xC6, 0x43, 0x5A, 0x96, 0x38}};
// {77A9FEC2-F952-4BED-8EB9-989AFFD2EB3B}
inline constexpr IID IID_IShellBaseCtrl = {0x77A9FEC2, 0xF952, 0x4BED, {0x8E, 0xB9, 0x98, 0x9A, 0xFF, 0xD2, 0xEB, 0x3B}};
// {0DE14B4B-8324-4637-85C3-07A4CFF3B6F1}
inline constexpr IID IID_IShellApplication = {
    0x0DE14B4B, 0x8324, 0x4637, {0x85, 0xC3, 0x07, 0xA4, 0xCF, 0xF3, 0xB6, 0xF1}};

// Results of command targets: 0x20001 and 0x20002 both mean "not handled".
inline constexpr HRESULT SHELL_S_NOTHANDLED = 0x20001;
inline constexpr HRESULT SHELL_S_COMMANDNOTHANDLED = 0x20002;

// Window states of IShellWindow::SetWindowState.
inline constexpr INT SHELL_WINDOW_NORMAL = 0;
inline constexpr INT SHELL_WINDOW_MINIMISED = 1;
inline constexpr INT SHELL_WINDOW_MAXIMISED = 2;

// The event sink of every shell object: sender, event id (769 to 796) and
// two arguments.
struct IGeneralEvent : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR argument1,
                                            ULONG_PTR argument2) = 0;

 protected:
  ~IGeneralEvent() = default;
};

// Reads an action's properties: the packed id holds the command id in its
// low 16 bits and the property id in its high 16 bits.
struct IDataPump : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD packedId, DWORD reserved,
                                                     VARIANT* value) = 0;

 protected:
  ~IDataPump() = default;
};

struct IActionTarget : IDataPump {
  virtual HRESULT STDMETHODCALLTYPE Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source) = 0;
  // The caller sets the status to 0 first.
  virtual HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, DWORD* status) = 0;

 protected:
  ~IActionTarget() = default;
};

struct IShellBaseCtrl : IUnknown {
  virtual HWND STDMETHODCALLTYPE GetHandle() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) = 0;

 protected:
  ~IShellBaseCtrl() = default;
};

// A shell form: document windows and the main form.
struct IShellWindow : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetId(INT* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLeft(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLeft(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTop(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTop(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWidth(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWidth(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHeight(INT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHeight(INT value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWindowState(INT* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetWindowState(INT state) = 0;
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) = 0;
  // The form's command target (an IActionTarget for the main form).
  virtual HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) = 0;

 protected:
  ~IShellWindow() = default;
};

// The main form's interface, as the shell application hands it out.
using IShellMainForm = IShellWindow;

struct IShellApplication : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR* title) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetState(INT* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetState(INT state) = 0;
  virtual HRESULT STDMETHODCALLTYPE BringToFront() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL* terminated) = 0;
  virtual HRESULT STDMETHODCALLTYPE Quit() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent** sink) = 0;
  // Keeps the sink with a reference, replacing the previous one.
  virtual HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent* sink) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget* target) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReserved(IUnknown** reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR* caption, UINT flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR* text, const OLECHAR* caption, UINT flags,
                                                      IGeneralEvent* sink, INT slot) = 0;
  virtual HRESULT STDMETHODCALLTYPE ShowDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                               INT_PTR userData, IUnknown** dialog) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown** pane) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown** panes) = 0;
  virtual HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT code) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT id, IUnknown* source, IGeneralEvent* sink,
                                                         INT_PTR userData, IShellWindow** window) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** window) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetWindows(IUnknown** windows) = 0;
  virtual HRESULT STDMETHODCALLTYPE ArrangeWindows(INT kind) = 0;
  // Null first, then the main form with a reference when there is one.
  virtual HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** form) = 0;
  virtual HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown* application) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryHook(INT id, VARIANT_BOOL* answer) = 0;
  virtual HRESULT STDMETHODCALLTYPE NotifyHook(INT id, VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCursor(INT* cursor) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCursor(INT cursor) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlushMessages(HWND window) = 0;

 protected:
  ~IShellApplication() = default;
};

// ---- Command bars ----
// {AFFF4E67-438C-4DAF-BC06-D8CC98105231}: what the main window answers
// besides IShellWindow. Its one operation (slot 3) hands out the main form's
// command bars: the toolbar manager's automation object, made on the first
// request and the same object while a client holds it.
inline constexpr IID IID_IShellMainForm = {0xAFFF4E67, 0x438C, 0x4DAF, {0xBC, 0x06, 0xD8, 0xCC, 0x98, 0x10, 0x52, 0x31}};
struct IDispatch;
struct IShellMainFormCommandBars : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCommandBars(IDispatch** bars) = 0;

 protected:
  ~IShellMainFormCommandBars() = default;
};
