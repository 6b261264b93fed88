#pragma once

// The view's main text tool: the control's current handler (key 3). It
// paints the selection marks of selected drawing objects, turns presses
// into hit-tool calls, opens the context menus, runs the editing keys and
// keeps the mouse cursor after every key.

#include "writer/ui/view_tools.h"

class TextEditTool final : public ViewTool {
 public:
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR graphics, ULONG_PTR clip) override;
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override;

  // Sets the cursor of what lies under the mouse (cursor < 0 with the value
  // -999999) or the given cursor. A hit id without a cursor of its own
  // leaves the shell's cursor as it is.
  HRESULT RefreshCursor(LONG cursor = kAskCursor);

  static constexpr LONG kAskCursor = -999999;

 protected:
  bool answersHandler() const override { return true; }
  bool answersTool() const override { return false; }

 private:
  HRESULT keyDown(DWORD key, DWORD shift);
  HRESULT arrow(DWORD key, DWORD shift);
  HRESULT escape();
};

// Creates the tool bound to the control's view and attaches it to the
// view's ruler (a missing ruler is no failure). The bind's failure releases
// the tool.
HRESULT CreateTextEditTool(IQView* view, IQUilControl* control, TextEditTool** tool);
