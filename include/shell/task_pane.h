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
