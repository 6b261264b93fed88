#pragma once

// The view host's sink and scroll bars as a core calls them. A view reports
// its input to the core's IViewEvent with its own interface as sender:
// mouse events 257 to 266, key events 513 and 514, characters as UTF-16
// units, and the general events 769 to 792 through OnEvent. Shift states are
// one byte: bit 0 Shift, 1 Alt, 2 Ctrl, 3 left, 4 right, 5 middle button,
// 6 double click. Buttons: 0 left, 1 right, 2 middle, -1 none.

#include "platform/user/drag_drop.h"
#include "shell/shell_application.h"

// {9EC7A020-4E4D-4AEE-B84D-924CC86DA69C}
inline constexpr IID IID_IViewEvent = {0x9EC7A020, 0x4E4D, 0x4AEE, {0xB8, 0x4D, 0x92, 0x4C, 0xC8, 0x6D, 0xA6, 0x9C}};
// {B69D3202-008B-4909-A97D-8F49805441E4}
inline constexpr IID IID_IShellScrollBar = {
    0xB69D3202, 0x008B, 0x4909, {0xA9, 0x7D, 0x8F, 0x49, 0x80, 0x54, 0x41, 0xE4}};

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

// ---- View host control ----
// What a view host lends its core beside the sink: the mouse, the caret, a
// device context, OLE drag and drop and the control itself. View pages group
// views; a page answers its caption as its name.

// {2948BBD7-9EB2-4E53-80A5-497DA6807D95}
inline constexpr IID IID_IShellControlHost = {
    0x2948BBD7, 0x9EB2, 0x4E53, {0x80, 0xA5, 0x49, 0x7D, 0xA6, 0x80, 0x7D, 0x95}};
// {66C43836-6175-4DD3-BA7A-5C72A67C3AA1}
inline constexpr IID IID_ICanvas = {0x66C43836, 0x6175, 0x4DD3, {0xBA, 0x7A, 0x5C, 0x72, 0xA6, 0x7C, 0x3A, 0xA1}};
// {311D1962-5021-4DB1-8A49-56F22B5E09F0}
inline constexpr IID IID_IShellMouse = {0x311D1962, 0x5021, 0x4DB1, {0x8A, 0x49, 0x56, 0xF2, 0x2B, 0x5E, 0x09, 0xF0}};
// {6E0C2B75-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IShellCaret = {0x6E0C2B75, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};
// {6E0C2B76-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IShellDragDrop = {
    0x6E0C2B76, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};
// {6E0C2B77-4F3A-4C58-9D1E-2B7A5C9E0F41}
inline constexpr IID IID_IShellViewPage = {
    0x6E0C2B77, 0x4F3A, 0x4C58, {0x9D, 0x1E, 0x2B, 0x7A, 0x5C, 0x9E, 0x0F, 0x41}};

// Views' input-key and edge sets.
inline constexpr INT SHELL_EDGE_LEFT = 1;
inline constexpr INT SHELL_EDGE_TOP = 2;
inline constexpr INT SHELL_EDGE_RIGHT = 4;
inline constexpr INT SHELL_EDGE_BOTTOM = 8;
// GetState bits.
inline constexpr INT SHELL_VIEW_DRAGGING = 1;
inline constexpr INT SHELL_VIEW_RESIZING = 2;
inline constexpr INT SHELL_VIEW_SCROLLING = 4;

// The mouse cursor as a view sees it: positions in client pixels; the
// cursor is a cursor number of the shell's table (0 the default).
struct IShellMouse : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCursorShowing(INT* showing) = 0;       // slot 3, 1 or 0
  virtual HRESULT STDMETHODCALLTYPE ShowCursor(VARIANT_BOOL show) = 0;        // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetCursorX(INT* x) = 0;                   // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetCursorX(INT x) = 0;                    // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetCursorY(INT* y) = 0;                   // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetCursorY(INT y) = 0;                    // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetCursor(INT* cursor) = 0;               // slot 9
  virtual HRESULT STDMETHODCALLTYPE SetCursor(INT cursor) = 0;                // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetMouseCapture(VARIANT_BOOL* held) = 0;  // slot 11
  // Releasing it while an extended drag runs ends the drag at the cursor.
  virtual HRESULT STDMETHODCALLTYPE SetMouseCapture(VARIANT_BOOL hold) = 0;   // slot 12

 protected:
  ~IShellMouse() = default;
};

// The view's caret: shown only while the view has the focus and it is
// visible. Width and height ignore negative values.
struct IShellCaret : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCaretVisible(VARIANT_BOOL* visible) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetCaretVisible(VARIANT_BOOL visible) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetCaretLeft(INT* value) = 0;                // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetCaretLeft(INT value) = 0;                 // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetCaretTop(INT* value) = 0;                 // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetCaretTop(INT value) = 0;                  // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetCaretWidth(INT* value) = 0;               // slot 9
  virtual HRESULT STDMETHODCALLTYPE SetCaretWidth(INT value) = 0;                // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetCaretHeight(INT* value) = 0;              // slot 11
  virtual HRESULT STDMETHODCALLTYPE SetCaretHeight(INT value) = 0;               // slot 12
  virtual HRESULT STDMETHODCALLTYPE GetCaretInterval(INT* value) = 0;            // slot 13
  virtual HRESULT STDMETHODCALLTYPE SetCaretInterval(INT value) = 0;             // slot 14

 protected:
  ~IShellCaret() = default;
};

// A device context of the view's window. GetDC hides the caret until the
// context is released; ReleaseDC answers 1, or E_FAIL (with error
// information) for a context this canvas did not lend.
struct ICanvas : IUnknown {
  virtual HDC STDMETHODCALLTYPE GetDC() = 0;                                   // slot 3
  virtual INT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;                         // slot 4
  virtual HRESULT STDMETHODCALLTYPE ScrollWindow(INT dx, INT dy, const RECT* scroll,
                                                 const RECT* clip) = 0;        // slot 5

 protected:
  ~ICanvas() = default;
};

// OLE drag and drop of a view: the core's drop target (the view is a drop
// target only while one is stored) and the modal drag loop.
struct IShellDragDrop : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget** target) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetDropTarget(IDropTarget* target) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects,
                                               DWORD* effect) = 0;            // slot 5

 protected:
  ~IShellDragDrop() = default;
};

struct IShellControlHost : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetParentShellCtrl(IShellBaseCtrl** form) = 0;    // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetCanvas(ICanvas** canvas) = 0;                  // slot 9
  virtual HRESULT STDMETHODCALLTYPE GetCaret(IShellCaret** caret) = 0;                // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetMouse(IShellMouse** mouse) = 0;                // slot 11
  virtual HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** bar) = 0;      // slot 12
  virtual HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** bar) = 0;      // slot 13
  virtual INT STDMETHODCALLTYPE GetWidth() = 0;                                       // slot 14
  virtual INT STDMETHODCALLTYPE GetHeight() = 0;                                      // slot 15
  virtual HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) = 0;            // slot 16
  virtual HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) = 0;             // slot 17
  virtual INT STDMETHODCALLTYPE GetEdgeBorder() = 0;                                  // slot 18
  virtual INT STDMETHODCALLTYPE GetState() = 0;                                       // slot 19
  // E_FAIL for a view that never takes the focus; 0 when focused after, else 1.
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;                                   // slot 20
  virtual HRESULT STDMETHODCALLTYPE Invalidate(const RECT* rect) = 0;                 // slot 21
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;                                     // slot 22
  virtual HRESULT STDMETHODCALLTYPE GetViewEvent(IViewEvent** sink) = 0;              // slot 23
  virtual HRESULT STDMETHODCALLTYPE SetViewEvent(IViewEvent* sink) = 0;               // slot 24
  virtual HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) = 0;      // slot 25
  virtual HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget* target) = 0;       // slot 26
  virtual VARIANT_BOOL STDMETHODCALLTYPE GetScrollRepeat() = 0;                       // slot 27
  virtual HRESULT STDMETHODCALLTYPE SetScrollRepeat(VARIANT_BOOL on) = 0;             // slot 28
  virtual HRESULT STDMETHODCALLTYPE ClientToScreen(const POINT* in, POINT* out) = 0;  // slot 29
  virtual HRESULT STDMETHODCALLTYPE ScreenToClient(const POINT* in, POINT* out) = 0;  // slot 30

 protected:
  ~IShellControlHost() = default;
};

// A view page: its name is its caption; it reports itself active only when
// it may (see the activation rules of shell/views/view_pages.h).
struct IShellViewPage : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;  // slot 8
  virtual INT STDMETHODCALLTYPE GetIndex() = 0;      // slot 9

 protected:
  ~IShellViewPage() = default;
};
