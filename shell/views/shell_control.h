#pragma once

// TShellControl: the view host control. A child window of a form into which
// a core draws one view. The control owns no document logic: it turns the
// window's input into the view events of the core's IViewEvent (through
// ViewInput), lets the core paint, and lends it its caret, the mouse, a
// device context, OLE drag and drop, timers and its two scroll bars. Views
// belong to their form (the form deletes them); the interfaces count no
// references, and the lists of the form hold plain pointers.
//
// Invariants:
//   1. Event 791 carries the id of the timer that fired. The core's timer ids
//      stay below the two ids of the control's own timers: 0xFFFF (hold
//      start of the extended drag) and 0xFFFE (scroll repeat).
//   2. The control is an OLE drop target exactly while a drop target is
//      stored and the window has a parent.
//   3. The caret exists only while the control has the focus and
//      CaretVisible is set; a lent device context hides it until released.
//   4. GetState is the sum of bit 1 (an extended drag runs), bit 2 (inside
//      the resize notification) and bit 4 (inside a scroll notification).
//   5. A plain press that repeats a double-click press (same button, same
//      point, nothing in between) is dropped: a window system that reports
//      the second click both as a press and as a double click must not arm
//      the extended drag with it.

#include <functional>
#include <string>

#include "include/shell/shell_forms.h"
#include "shell/views/view_input.h"
#include "shell/views/view_pages.h"
#include "shell/views/view_scroll_bar.h"

namespace shell {

inline constexpr UINT_PTR kDragHoldTimerId = 0xFFFF;
inline constexpr UINT_PTR kScrollRepeatTimerId = 0xFFFE;
inline constexpr UINT kDefaultScrollRepeatDelay = 1500;
inline constexpr UINT kDefaultScrollRepeatSpeed = 250;

// TInputKey bits.
inline constexpr UINT kInputKeyAll = 1u << 0;
inline constexpr UINT kInputKeyArrows = 1u << 1;
inline constexpr UINT kInputKeyChars = 1u << 2;
inline constexpr UINT kInputKeyReturns = 1u << 3;
inline constexpr UINT kInputKeyTabs = 1u << 4;
inline constexpr UINT kInputKeyEdit = 1u << 5;
inline constexpr UINT kInputKeyNav = 1u << 6;
inline constexpr UINT kInputKeyEsc = 1u << 7;

// The platform cursor for a cursor number of the views: 0 the default, the
// component library's negative numbers, and positive numbers through the
// program's cursor table (setViewCursorTable); unknown numbers give the arrow.
HCURSOR viewCursor(INT number);
void setViewCursorTable(std::function<HCURSOR(INT number)> table);

// The form's IShellBaseCtrl kept on its window, where views find it.
void setFormBaseCtrl(HWND form, IShellBaseCtrl* control);
IShellBaseCtrl* formBaseCtrl(HWND form);

class TShellControl : public ViewNode,
                      public IShellControlHost,
                      public IShellTimer,
                      public IDropTarget,
                      public IShellMouse,
                      public IShellCaret,
                      public ICanvas,
                      public IShellDragDrop {
 public:
  // A child of `parent` (a top-level window when null) named `name`.
  explicit TShellControl(HWND parent, std::u16string name = u"");
  ~TShellControl() override;
  TShellControl(const TShellControl&) = delete;
  TShellControl& operator=(const TShellControl&) = delete;
  Kind nodeKind() const override { return Kind::View; }

  // IUnknown (one for every face); IActionTarget answers the stored target.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }

  // IShellControlHost
  HWND STDMETHODCALLTYPE GetHandle() override { return m_window; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;
  HRESULT STDMETHODCALLTYPE GetParentShellCtrl(IShellBaseCtrl** form) override;
  HRESULT STDMETHODCALLTYPE GetCanvas(ICanvas** canvas) override;
  HRESULT STDMETHODCALLTYPE GetCaret(IShellCaret** caret) override;
  HRESULT STDMETHODCALLTYPE GetMouse(IShellMouse** mouse) override;
  HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** bar) override;
  HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** bar) override;
  INT STDMETHODCALLTYPE GetWidth() override;
  INT STDMETHODCALLTYPE GetHeight() override;
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override;
  INT STDMETHODCALLTYPE GetEdgeBorder() override { return static_cast<INT>(EdgeBorder); }
  INT STDMETHODCALLTYPE GetState() override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE Invalidate(const RECT* rect) override;
  HRESULT STDMETHODCALLTYPE Update() override;
  HRESULT STDMETHODCALLTYPE GetViewEvent(IViewEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetViewEvent(IViewEvent* sink) override;
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) override;
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget* target) override;
  VARIANT_BOOL STDMETHODCALLTYPE GetScrollRepeat() override { return m_repeatOn ? VARIANT_TRUE : VARIANT_FALSE; }
  HRESULT STDMETHODCALLTYPE SetScrollRepeat(VARIANT_BOOL on) override;
  HRESULT STDMETHODCALLTYPE ClientToScreen(const POINT* in, POINT* out) override;
  HRESULT STDMETHODCALLTYPE ScreenToClient(const POINT* in, POINT* out) override;

  // IShellTimer (invariant 1)
  HRESULT STDMETHODCALLTYPE SetTimer(UINT* timerId, UINT interval) override;
  HRESULT STDMETHODCALLTYPE KillTimer(UINT* timerId) override;

  // IDropTarget: screen points become client points for the stored target.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

  // IShellMouse
  HRESULT STDMETHODCALLTYPE GetCursorShowing(INT* showing) override;
  HRESULT STDMETHODCALLTYPE ShowCursor(VARIANT_BOOL show) override;
  HRESULT STDMETHODCALLTYPE GetCursorX(INT* x) override;
  HRESULT STDMETHODCALLTYPE SetCursorX(INT x) override;
  HRESULT STDMETHODCALLTYPE GetCursorY(INT* y) override;
  HRESULT STDMETHODCALLTYPE SetCursorY(INT y) override;
  HRESULT STDMETHODCALLTYPE GetCursor(INT* cursor) override;
  HRESULT STDMETHODCALLTYPE SetCursor(INT cursor) override;
  HRESULT STDMETHODCALLTYPE GetMouseCapture(VARIANT_BOOL* held) override;
  HRESULT STDMETHODCALLTYPE SetMouseCapture(VARIANT_BOOL hold) override;

  // IShellCaret
  HRESULT STDMETHODCALLTYPE GetCaretVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE SetCaretVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE GetCaretLeft(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetCaretLeft(INT value) override;
  HRESULT STDMETHODCALLTYPE GetCaretTop(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetCaretTop(INT value) override;
  HRESULT STDMETHODCALLTYPE GetCaretWidth(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetCaretWidth(INT value) override;
  HRESULT STDMETHODCALLTYPE GetCaretHeight(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetCaretHeight(INT value) override;
  HRESULT STDMETHODCALLTYPE GetCaretInterval(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetCaretInterval(INT value) override;

  // ICanvas (invariant 3)
  HDC STDMETHODCALLTYPE GetDC() override;
  INT STDMETHODCALLTYPE ReleaseDC(HDC dc) override;
  HRESULT STDMETHODCALLTYPE ScrollWindow(INT dx, INT dy, const RECT* scroll, const RECT* clip) override;

  // IShellDragDrop (invariant 2)
  HRESULT STDMETHODCALLTYPE GetDropTarget(IDropTarget** target) override;
  HRESULT STDMETHODCALLTYPE SetDropTarget(IDropTarget* target) override;
  HRESULT STDMETHODCALLTYPE DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects,
                                       DWORD* effect) override;

  HWND handle() const { return m_window; }
  const std::u16string& name() const { return m_name; }
  ViewInput& input() { return m_input; }
  ViewCaret& caret() { return m_caret; }
  ViewScrollBars& scrollBars() { return m_scrollBars; }

  // Published settings.
  int& DragExInterval() { return m_input.DragExInterval; }
  int& DragExDistance() { return m_input.DragExDistance; }
  bool NoEraseBkGnd = false;
  bool DoubleBuffered = false;
  int ScrollRepeatDelay = 0;  // 0 means 1500 ms
  int ScrollRepeatSpeed = 0;  // 0 means 250 ms
  UINT InputKeys = 254;       // all but kInputKeyAll
  UINT EdgeBorder = 0;        // SHELL_EDGE_ bits

  // Rules 2 and 3 of shell/views/view_pages.h.
  bool isActive() const;
  bool activeFlag() const { return m_active; }
  void clearActiveFlag() { m_active = false; }
  void SetActive(bool active);
  bool NoFocus() const { return m_noFocus; }
  // Only while loading; true also clears Active.
  void SetNoFocus(bool value);

  // Handlers of the control, each before its event.
  std::function<void(HDC dc)> OnPaint;
  std::function<void()> OnScrollRepeat;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;
  std::function<void()> OnResize;

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void idlePass(void* object, void* sender, bool& done);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT sendEvent(DWORD id, ULONG_PTR first = 0, ULONG_PTR second = 0);
  IShellControlHost* self() { return this; }
  bool focused() const;
  void createCaret();
  void destroyCaret();
  void applyCaret();
  void placeComposition();
  void scrollRepeatTick();
  UINT dialogCode() const;

  HWND m_window = nullptr;
  std::u16string m_name;
  ViewInput m_input;
  ViewCaret m_caret;
  ViewScrollBars m_scrollBars;
  UINT m_timerCounter = 0;
  bool m_caretVisible = false;
  bool m_caretShown = false;   // the system caret exists for this view
  int m_caretHidden = 0;       // device contexts lent out
  int m_caretInterval = -1;
  INT m_cursor = 0;
  bool m_mouseInside = false;
  int m_doublePress = -1;  // the button of the last press when it was a double click
  POINT m_doublePoint{};
  bool m_repeatOn = false;
  bool m_repeatStarted = false;
  bool m_active = false;
  bool m_noFocus = false;
  int m_resizing = 0;
  bool m_idleSubscribed = false;
  IDropTarget* m_dropTarget = nullptr;
  bool m_registered = false;
  IActionTarget* m_actionTarget = nullptr;
  INT_PTR m_userData = 0;
};

}  // namespace shell
