#pragma once

// What the word-processor core asks of the shell beyond the application and
// its windows: the exception manager, the status bar, the document form and
// its "DocView" control, the rulers, the clipboard service and the message
// loop hook. The shell implements them; the slot order is the one the core
// calls.

#include "shell/shell_application.h"

// {69FD9A76-7B58-4551-99D1-E20CE5F13874}
inline constexpr IID IID_IExceptionsManager = {
    0x69FD9A76, 0x7B58, 0x4551, {0x99, 0xD1, 0xE2, 0x0C, 0xE5, 0xF1, 0x38, 0x74}};
// {5CEB61A7-8BF5-4F4C-BA19-E8E6ED35343F}
inline constexpr IID IID_IShellStatusBar = {
    0x5CEB61A7, 0x8BF5, 0x4F4C, {0xBA, 0x19, 0xE8, 0xE6, 0xED, 0x35, 0x34, 0x3F}};
// {ED473804-C9EA-43C6-9248-721FB51FB566}
inline constexpr IID IID_IShellDocumentForm = {
    0xED473804, 0xC9EA, 0x43C6, {0x92, 0x48, 0x72, 0x1F, 0xB5, 0x1F, 0xB5, 0x66}};
// {96520BCA-005D-4F78-9E52-26FE8DCC47EF}
inline constexpr IID IID_IShellDocumentRulers = {
    0x96520BCA, 0x005D, 0x4F78, {0x9E, 0x52, 0x26, 0xFE, 0x8D, 0xCC, 0x47, 0xEF}};
// {FE05AAF0-26B5-4276-893F-F1022809DC91}
inline constexpr IID IID_IQClipboardService = {
    0xFE05AAF0, 0x26B5, 0x4276, {0x89, 0x3F, 0xF1, 0x02, 0x28, 0x09, 0xDC, 0x91}};
// {82499F40-222E-47C8-A9E1-8B738609F2DA}
inline constexpr IID IID_IShellLoopHookHost = {
    0x82499F40, 0x222E, 0x47C8, {0xA9, 0xE1, 0x8B, 0x73, 0x86, 0x09, 0xF2, 0xDA}};

// Form id of a word-processing document window.
inline constexpr INT SHELL_FORM_DOCUMENT = 4096;
// Task panes by id.
inline constexpr INT SHELL_TASKPANE_STARTUP = 8192;
// Cursor ids of IShellApplication::SetCursor.
inline constexpr INT SHELL_CURSOR_WAIT = -11;
inline constexpr INT SHELL_CURSOR_DEFAULT = 0;

// The shell object's crash handling.
struct IExceptionsManager : IUnknown {
  // Keeps the first option pair it is given (the core sets 2 and 4).
  virtual HRESULT STDMETHODCALLTYPE SetOptionPair(DWORD first, DWORD second) = 0;

 protected:
  ~IExceptionsManager() = default;
};

// A busy indicator of the status bar (7 while saving, 8 while opening).
struct IShellStatusIndicator : IUnknown {
  // run 1 starts, 0 stops; frames is VT_ARRAY | VT_I4; last is 1.
  virtual HRESULT STDMETHODCALLTYPE Animate(LONG run, VARIANT frames, LONG intervalMs, LONG last) = 0;

 protected:
  ~IShellStatusIndicator() = default;
};

struct IShellStatusPane : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetWidth(INT width) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetState(INT state) = 0;

 protected:
  ~IShellStatusPane() = default;
};

// The status-bar object (its panes and indicators).
struct IShellStatusBarObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPaneCount(INT* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPane(INT index, IShellStatusPane** pane) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIndicator(INT number, IShellStatusIndicator** indicator) = 0;

 protected:
  ~IShellStatusBarObject() = default;
};

// Of the main form.
struct IShellStatusBar : IUnknown {
  // The status-bar object, kept by the core without a reference: it lives
  // as long as the main form.
  virtual HRESULT STDMETHODCALLTYPE GetStatusBar(IShellStatusBarObject** bar) = 0;

 protected:
  ~IShellStatusBar() = default;
};

struct IShellScrollBar : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMaximum(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPageSize(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLargeStep(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSmallStep(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* value) = 0;
  // Clamps to the range.
  virtual HRESULT STDMETHODCALLTYPE SetPosition(LONG value) = 0;

 protected:
  ~IShellScrollBar() = default;
};

// The document window's view control, named "DocView".
struct IShellDocView : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGraphics(void** graphics) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReleaseGraphics(void* graphics) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClientWidth(LONG* pixels) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClientHeight(LONG* pixels) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** bar) = 0;
  // A null rectangle invalidates the whole client area.
  virtual HRESULT STDMETHODCALLTYPE Invalidate(const RECT* rect) = 0;
  virtual HRESULT STDMETHODCALLTYPE Redraw() = 0;
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBrowseWidth(LONG* width) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusTarget(IUnknown** target) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNotifyTarget(IUnknown** target) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPageInfo(LONG* info) = 0;

 protected:
  ~IShellDocView() = default;
};

// The read-only list of a document form's named view controls.
struct IShellViewControls : IUnknown {
  virtual INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellBaseCtrl** control) = 0;

 protected:
  ~IShellViewControls() = default;
};

// Of a document window.
struct IShellDocumentForm : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetViewControls(IShellViewControls** controls) = 0;

 protected:
  ~IShellDocumentForm() = default;
};

struct IShellDocumentRulers : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetHorzScrollBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHorzScrollBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVertScrollBarVisible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVertScrollBarVisible(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetHorzRuler(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetVertRuler(VARIANT_BOOL* visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHorzRuler(VARIANT_BOOL visible) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetVertRuler(VARIANT_BOOL visible) = 0;

 protected:
  ~IShellDocumentRulers() = default;
};

// The shell application's wrapper of the OLE clipboard.
struct IQClipboardService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClipboard(IUnknown** dataObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClipboard(IUnknown* dataObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlushClipboard() = 0;
  virtual HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IUnknown* dataObject) = 0;

 protected:
  ~IQClipboardService() = default;
};

// Of the shell application: installs a message-loop hook (null removes it).
struct IShellLoopHookHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetLoopHook(IUnknown* hook) = 0;

 protected:
  ~IShellLoopHookHost() = default;
};
