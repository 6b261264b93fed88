#pragma once

// User-interface logic objects of the office module (libqmx10.so): the
// control that dispatches a view's events to its handlers, the program's
// global object with its command maps, service slots and entry table, and
// the message hook handler that fans events out to services.
//
// Results: 0x20001 (QUIL_E_NOTHANDLED) means an event or command was not
// handled and goes on to the next handler; 0xFFF20001 (QUIL_E_KEYTAKEN) a key
// already taken in a map; 0xFFF10001 (QUIL_E_OUTOFRANGE) an index out of
// range.

#include "platform/base/unknown.h"

inline constexpr HRESULT QUIL_E_NOTHANDLED = 0x20001;
inline constexpr HRESULT QUIL_E_COMMANDNOTHANDLED = 0x20002;
inline constexpr HRESULT QUIL_E_KEYTAKEN = static_cast<HRESULT>(0xFFF20001u);
inline constexpr HRESULT QUIL_E_OUTOFRANGE = static_cast<HRESULT>(0xFFF10001u);

// {F40C3549-7026-4CAA-A7FF-EE3FE03530D6}
inline constexpr IID IID_IQHookMsgHandler = {
    0xF40C3549, 0x7026, 0x4CAA, {0xA7, 0xFF, 0xEE, 0x3F, 0xE0, 0x35, 0x30, 0xD6}};
// {D14B5C08-5717-4563-A2E5-B81344F643C7}
inline constexpr IID IID_IQUilControl = {0xD14B5C08, 0x5717, 0x4563, {0xA2, 0xE5, 0xB8, 0x13, 0x44, 0xF6, 0x43, 0xC7}};
// The embedded interfaces share one id family: only the first 32-bit word and
// the next 16-bit word differ.
// {00000000-0000-4442-98BC-C14B1985B64F}
inline constexpr IID IID_IQUilHandlerTable = {0x00000000, 0x0000, 0x4442, {0x98, 0xBC, 0xC1, 0x4B, 0x19, 0x85, 0xB6, 0x4F}};
// {00000002-0000-4442-98BC-C14B1985B64F}
inline constexpr IID IID_IQUilIdMap = {0x00000002, 0x0000, 0x4442, {0x98, 0xBC, 0xC1, 0x4B, 0x19, 0x85, 0xB6, 0x4F}};
// {E98DAC98-F9DD-4B7C-B7B7-829A0D2297AE}
inline constexpr IID IID_IQUilGlobal = {0xE98DAC98, 0xF9DD, 0x4B7C, {0xB7, 0xB7, 0x82, 0x9A, 0x0D, 0x22, 0x97, 0xAE}};
// {00000000-0001-4442-98BC-C14B1985B64F}
inline constexpr IID IID_IQUilCommands = {0x00000000, 0x0001, 0x4442, {0x98, 0xBC, 0xC1, 0x4B, 0x19, 0x85, 0xB6, 0x4F}};
// {00000001-0001-4442-98BC-C14B1985B64F}
inline constexpr IID IID_IQUilServiceSlots = {
    0x00000001, 0x0001, 0x4442, {0x98, 0xBC, 0xC1, 0x4B, 0x19, 0x85, 0xB6, 0x4F}};

// A handler of window events. Operations 1 to 7 answer 0x20001 to pass an
// event on; any other result handles it and is the answer to the caller.
// Handlers, capture handlers, logic objects and services all have this shape.
struct IQHookMsgHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR a, ULONG_PTR b) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR value, LONG_PTR x, LONG_PTR y) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR first, ULONG_PTR virtualKey, ULONG_PTR flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR first, ULONG_PTR commandId, ULONG_PTR flags,
                                              ULONG_PTR fourth) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  // Hands the handler the control's context before an event.
  virtual HRESULT STDMETHODCALLTYPE SetContext(IUnknown* context) = 0;

 protected:
  ~IQHookMsgHandler() = default;
};

// A view's event dispatcher. Each event goes, in order, to the capture
// handler, the logic object (after its SetContext), the attached handlers in
// attachment order and the selected handler; the first answer other than
// 0x20001 decides. OnPaint runs the other way round (see the source).
struct IQUilControl : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR a, ULONG_PTR b) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR value, LONG_PTR x, LONG_PTR y) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR first, ULONG_PTR virtualKey, ULONG_PTR flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR first, ULONG_PTR commandId, ULONG_PTR flags,
                                              ULONG_PTR fourth) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d) = 0;
  // Six operations kept for the shape of the table; they do nothing.
  virtual HRESULT STDMETHODCALLTYPE Reserved8(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13(ULONG_PTR) = 0;
  // Releases every handler, the capture handler, the logic object and both
  // maps; afterwards QueryService finds nothing.
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddHandler(IQHookMsgHandler* handler) = 0;
  // S_FALSE when the handler is not attached.
  virtual HRESULT STDMETHODCALLTYPE RemoveHandler(IQHookMsgHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetCapture(IQHookMsgHandler* handler) = 0;
  // Drops the capture handler; a capture handler that calls this with 0
  // during an event lets the event go on.
  virtual HRESULT STDMETHODCALLTYPE ReleaseCapture(DWORD handled) = 0;
  // Only the id's first 32-bit word counts: 0 the handler table, 2 the id map.
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID id, void** service) = 0;
  virtual HRESULT STDMETHODCALLTYPE NotifyFirst(ULONG_PTR a, ULONG_PTR b) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved21(ULONG_PTR) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) = 0;

 protected:
  ~IQUilControl() = default;
};

// Handlers by the high 16 bits of an id.
struct IQUilIdMap : IUnknown {
  // Selects the handler stored under id >> 16, when there is one.
  virtual HRESULT STDMETHODCALLTYPE Select(DWORD id, ULONG_PTR unused) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(DWORD key, IQHookMsgHandler* handler) = 0;

 protected:
  ~IQUilIdMap() = default;
};

// What IQUilHandlerTable::RegisterObject keeps: an object that takes the key
// pointer and four values through one dispatch operation.
struct IQUilDispatchTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Dispatch(const DWORD* key, ULONG_PTR a, ULONG_PTR b, ULONG_PTR c,
                                             ULONG_PTR d) = 0;

 protected:
  ~IQUilDispatchTarget() = default;
};

// A message record starts with a 32-bit word whose high 16 bits index the
// handler table's functions.
using QUilHandlerFunction = HRESULT (*)(const DWORD* message, ULONG_PTR a, ULONG_PTR b);

struct IQUilHandlerTable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AssignFunction(UINT index, QUilHandlerFunction function) = 0;
  virtual HRESULT STDMETHODCALLTYPE Invoke(const DWORD* message, ULONG_PTR a, ULONG_PTR b) = 0;
  virtual HRESULT STDMETHODCALLTYPE RegisterObject(DWORD key, IQUilDispatchTarget* object) = 0;
  virtual HRESULT STDMETHODCALLTYPE DispatchToObject(const DWORD* key, ULONG_PTR a, ULONG_PTR b, ULONG_PTR c,
                                                     ULONG_PTR d) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValue(DWORD key, DWORD value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetValue(DWORD key, DWORD* value) = 0;

 protected:
  ~IQUilHandlerTable() = default;
};

// A command function gets the key, the two values and the global object's
// host; a query function the key pointer, the host and the out value.
using QUilCommandFunction = HRESULT (*)(DWORD key, ULONG_PTR a, ULONG_PTR b, IUnknown* host);
using QUilQueryFunction = HRESULT (*)(const DWORD* key, IUnknown* host, DWORD* value);

struct IQUilCommands : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterCommand(ULONG_PTR unused1, DWORD key, ULONG_PTR unused2,
                                                    QUilCommandFunction function) = 0;
  // 0x20001 when no function is registered under the key.
  virtual HRESULT STDMETHODCALLTYPE DispatchCommand(ULONG_PTR unused, DWORD key, ULONG_PTR a, ULONG_PTR b) = 0;
  virtual HRESULT STDMETHODCALLTYPE RegisterQuery(const DWORD* key, QUilQueryFunction function) = 0;
  // Without a query function the value becomes 0 and the answer is S_OK.
  virtual HRESULT STDMETHODCALLTYPE QueryCommand(const DWORD* key, DWORD* value) = 0;

 protected:
  ~IQUilCommands() = default;
};

// Up to 32 services, each under a one-bit id (bit i is slot i).
struct IQUilServiceSlots : IUnknown {
  // The service itself, without a reference; null for an id that is not one
  // bit or whose bit is not in the mask.
  virtual IQHookMsgHandler* STDMETHODCALLTYPE GetService(DWORD id) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetService(DWORD id, IQHookMsgHandler* service) = 0;
  // Releases every service whose bit is not in mask.
  virtual HRESULT STDMETHODCALLTYPE KeepServices(DWORD mask) = 0;
  virtual DWORD STDMETHODCALLTYPE GetMask() = 0;

 protected:
  ~IQUilServiceSlots() = default;
};

// A program's user-interface logic global object.
struct IQUilGlobal : IUnknown {
  // Only the id's first 32-bit word counts: 0 IQUilCommands, 1 IQUilServiceSlots.
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID id, void** service) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEntry(DWORD key, IUnknown* object) = 0;
  // S_FALSE and null for an absent key.
  virtual HRESULT STDMETHODCALLTYPE GetEntry(DWORD key, IUnknown** object) = 0;

 protected:
  ~IQUilGlobal() = default;
};

// A control without logic object; the context is held without a reference
// and must outlive the control.
QZ_EXPORT HRESULT _qmx_CreateUilControl(IUnknown* context, IQUilControl** control);
// A control whose logic object is logic (a reference added; may be null).
QZ_EXPORT HRESULT _qmx_CreateUilControlEx(IQUilControl** control, IQHookMsgHandler* logic, IUnknown* context);
// A global object for host, which is held without a reference.
QZ_EXPORT HRESULT _qmx_CreateUilGlobal(IUnknown* host, IQUilGlobal** global);

// A handler that forwards each event to the services of slots registered
// under the ids (each at most one bit; 0 never matches). The slots and the
// id array are not held: both must outlive the handler. E_INVALIDARG for a
// null table or an id with more than one bit.
QZ_EXPORT HRESULT _qmx_CreateHookMsgHandler(IQUilServiceSlots* slots, const DWORD* ids, UINT count,
                                            IQHookMsgHandler** handler);
