#pragma once

// The view host's sink and scroll bars as a core calls them. A view reports
// its input to the core's IViewEvent with its own interface as sender:
// mouse events 257 to 266, key events 513 and 514, characters as UTF-16
// units, and the general events 769 to 792 through OnEvent. Shift states are
// one byte: bit 0 Shift, 1 Alt, 2 Ctrl, 3 left, 4 right, 5 middle button,
// 6 double click. Buttons: 0 left, 1 right, 2 middle, -1 none.

#include "shell/shell_application.h"

// {6E0C2B71-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IViewEvent = {0x6E0C2B71, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};
// {6E0C2B72-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IShellScrollBar = {
    0x6E0C2B72, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};

struct IViewEvent : IGeneralEvent {
  // The answer is read for 264, 265 and 266.
  virtual HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown* sender, DWORD eventId, INT button, BYTE shift, INT x,
                                               INT y) = 0;                                          // slot 4
  virtual HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown* sender, DWORD eventId, WORD key, BYTE shift) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown* sender, HDC dc) = 0;                             // slot 6
  virtual HRESULT STDMETHODCALLTYPE CharEvent(IUnknown* sender, WCHAR character) = 0;                     // slot 7

 protected:
  ~IViewEvent() = default;
};

struct IShellScrollBar : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetMin(INT* value) = 0;           // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetMin(INT value) = 0;            // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetMax(INT* value) = 0;           // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetMax(INT value) = 0;            // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetPosition(INT* value) = 0;      // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetPosition(INT value) = 0;       // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetSmallChange(INT* value) = 0;   // slot 9
  virtual HRESULT STDMETHODCALLTYPE SetSmallChange(INT value) = 0;    // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetLargeChange(INT* value) = 0;   // slot 11
  virtual HRESULT STDMETHODCALLTYPE SetLargeChange(INT value) = 0;    // slot 12
  virtual HRESULT STDMETHODCALLTYPE GetPageSize(INT* value) = 0;      // slot 13
  virtual HRESULT STDMETHODCALLTYPE SetPageSize(INT value) = 0;       // slot 14
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* value) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL value) = 0;   // slot 16
  virtual HRESULT STDMETHODCALLTYPE GetSize(INT* value) = 0;          // slot 17

 protected:
  ~IShellScrollBar() = default;
};

// {6E0C2B73-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IROShellViews = {0x6E0C2B73, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};
// {6E0C2B74-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IROShellPages = {0x6E0C2B74, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};

// A form's views (or view pages): slots 3 to 7 alike for both lists. Items
// are the views' and pages' IShellBaseCtrl, without references.
struct IROShellViewItems : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                        // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellBaseCtrl** item) = 0;   // slot 4
  // The first active item; when none is active, the one found last (or null).
  virtual HRESULT STDMETHODCALLTYPE GetActive(IShellBaseCtrl** item) = 0;            // slot 5
  virtual INT STDMETHODCALLTYPE IndexOf(IShellBaseCtrl* item) = 0;                   // slot 6
  virtual INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) = 0;                // slot 7

 protected:
  ~IROShellViewItems() = default;
};
using IROShellViews = IROShellViewItems;
using IROShellPages = IROShellViewItems;
