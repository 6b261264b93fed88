#pragma once

// A task pane of the shell's task-pane area as its clients call it. Slots 3
// to 7 are IShellBaseCtrl's; the pane's own follow from slot 8.

#include "shell/shell_application.h"

// {5AA4B204-B627-49FC-989B-006072B3714C}
inline constexpr IID IID_IShellTaskPane = {0x5AA4B204, 0xB627, 0x49FC, {0x98, 0x9B, 0x00, 0x60, 0x72, 0xB3, 0x71, 0x4C}};

struct IShellTaskPane : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetId(INT* id) = 0;                        // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) = 0;                 // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) = 0;             // slot 10
  virtual HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) = 0;    // slot 11
  virtual HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) = 0;     // slot 12
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) = 0;      // slot 13
  virtual HRESULT STDMETHODCALLTYPE Show() = 0;                                // slot 14
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;                             // slot 15
  virtual HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) = 0;          // slot 16
  virtual HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) = 0;           // slot 17
  virtual HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** data) = 0;        // slot 18
  virtual HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) = 0;         // slot 19
  virtual HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) = 0;    // slot 20
  virtual HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) = 0;     // slot 21

 protected:
  ~IShellTaskPane() = default;
};

// {19FDD0FE-955F-4A36-90FD-8B4399CC604C}
inline constexpr IID IID_IROShellTaskPanes = {
    0x19FDD0FE, 0x955F, 0x4A36, {0x90, 0xFD, 0x8B, 0x43, 0x99, 0xCC, 0x60, 0x4C}};

// The shell application's task-pane list, sorted by pane id. The IndexOf
// operations answer a position, -1 when absent.
struct IROShellTaskPanes : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                       // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellTaskPane** pane) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetCurrent(IShellTaskPane** pane) = 0;          // slot 5
  virtual INT STDMETHODCALLTYPE IndexOf(IShellTaskPane* pane) = 0;                  // slot 6
  virtual INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) = 0;               // slot 7
  virtual INT STDMETHODCALLTYPE IndexOfId(INT id) = 0;                              // slot 8

 protected:
  ~IROShellTaskPanes() = default;
};

// {59F7FF2A-9975-4B14-AA9D-9FBE63EED8B1}
inline constexpr IID IID__ShellTaskPaneInit = {
    0x59F7FF2A, 0x9975, 0x4B14, {0xAA, 0x9D, 0x9F, 0xBE, 0x63, 0xEE, 0xD8, 0xB1}};
// {38DAC010-DAC4-4ABC-AE67-E4BB7D9D523E}
inline constexpr IID IID__ShellTaskPaneMgr = {
    0x38DAC010, 0xDAC4, 0x4ABC, {0xAE, 0x67, 0xE4, 0xBB, 0x7D, 0x9D, 0x52, 0x3E}};
// {891F279A-CAE1-4655-AA38-FD6EA6BB378B}
inline constexpr IID IID_IShellTaskPanesEvents = {
    0x891F279A, 0xCAE1, 0x4655, {0xAA, 0x38, 0xFD, 0x6E, 0xA6, 0xBB, 0x37, 0x8B}};

// The bits of a pane's change notice (and of the settings a pane keeps
// until its form exists).
inline constexpr DWORD SHELL_PANE_USERDATA = 0x01;
inline constexpr DWORD SHELL_PANE_CAPTION = 0x02;
inline constexpr DWORD SHELL_PANE_ENABLED = 0x04;
inline constexpr DWORD SHELL_PANE_SOURCE = 0x08;
inline constexpr DWORD SHELL_PANE_DATAOBJECT = 0x10;
inline constexpr DWORD SHELL_PANE_EVENTSINK = 0x20;
inline constexpr DWORD SHELL_PANE_HORIZONTAL = 0x40;
inline constexpr DWORD SHELL_PANE_HOST = 0x80;

// The manager of panes: the task-pane list, and each pane's proxy for its
// form.
struct _ShellTaskPaneMgr : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane* pane) = 0;                   // slot 3
  virtual HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane* pane) = 0;                 // slot 4
  virtual HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane* pane, DWORD bit) = 0;      // slot 5
  virtual HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane* pane) = 0;                   // slot 6
  virtual HRESULT STDMETHODCALLTYPE IsCurrent(IShellTaskPane* pane, VARIANT_BOOL* current) = 0;  // slot 7

 protected:
  ~_ShellTaskPaneMgr() = default;
};

// The manager's view of a pane form.
struct _ShellTaskPaneInit : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetManager(_ShellTaskPaneMgr* manager) = 0;  // slot 3
  // Hides a docked pane that is the current one.
  virtual HRESULT STDMETHODCALLTYPE Hide() = 0;                        // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetHost(HWND* host) = 0;           // slot 5
  // A window docks the pane into it; null makes it a floating tool window.
  virtual HRESULT STDMETHODCALLTYPE SetHost(HWND host) = 0;            // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetFlag(VARIANT_BOOL* horizontal) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetFlag(VARIANT_BOOL horizontal) = 0;   // slot 8

 protected:
  ~_ShellTaskPaneInit() = default;
};

// Sinks connected to the task-pane list.
struct IShellTaskPanesEvents : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane* pane) = 0;               // slot 3
  virtual HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane* pane) = 0;             // slot 4
  virtual HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane* pane) = 0;               // slot 5
  virtual HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane* pane, DWORD bit) = 0;  // slot 6

 protected:
  ~IShellTaskPanesEvents() = default;
};
