#pragma once

// The text selection tool: presses on text place the caret, drags extend
// the selection, Shift extends it, a double click selects a word, Ctrl with
// an empty selection selects a paragraph, Ctrl with a selection builds a
// selection of several ranges, a press inside the selection starts a drag
// of the selected text, a right press moves the caret for the context menu
// and Ctrl with a right press moves the selected text to the pressed point.
//
// Invariants:
//   1. The gesture state is set only by Invoke and by the start of an
//      extended drag; it keeps its value between gestures.
//   2. The tool holds the control's capture from a successful press until a
//      release, Escape or the end of a drag.

#include "writer/ui/view_tools.h"

class TextSelectionTool final : public ViewTool {
 public:
  // The gesture states.
  enum State : DWORD {
    kIdle = 0,
    kShiftPress = 1,
    kParagraphPress = 2,
    kRightPress = 3,
    kRightCtrlPress = 4,
    kRightShiftPress = 5,
    kPlainPress = 6,
    kCtrlPress = 7,
    kDoubleClick = 8,
    kInsideSelection = 9,
    kLeftDrag = 10,
    kRightDrag = 11,
  };

  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR graphics, ULONG_PTR clip) override;
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnMessage(UINT code, WPARAM first, LPARAM second) override;
  HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) override;

  DWORD state() const { return m_state; }

 protected:
  bool answersHandler() const override { return true; }

 private:
  HRESULT leftPress(DWORD hit, DWORD shift, LONG x, LONG y);
  HRESULT rightPress(DWORD hit, DWORD shift, LONG x, LONG y);
  HRESULT leftRelease(LONG x, LONG y);
  HRESULT rightRelease(LONG x, LONG y);

  HRESULT placeCaretAt(DWORD hit, LONG x, LONG y);
  HRESULT extendSelectionTo(LONG x, LONG y);
  HRESULT dragSelectTo(LONG x, LONG y);
  HRESULT ctrlDragSelectTo(LONG x, LONG y);
  HRESULT selectParagraphAt(LONG x, LONG y);
  HRESULT moveSelectionHere(LONG x, LONG y);
  // The position under a moving pointer within the current story, moved
  // through a line's last character when the pointer is right of it.
  HRESULT storyPositionAt(LONG x, LONG y, bool keepBeforeLastOfEmpty, QCaretLocation* record);
  HRESULT showMessage(const OLECHAR* text);

  DWORD m_state = kIdle;
  QCaretLocation m_press{};
  DWORD m_pressHit = 0;
};
