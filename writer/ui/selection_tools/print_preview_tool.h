#pragma once

// The print preview tool: a click on another page puts the caret at that
// page's start, a click on the current page switches between 100 % and the
// zoom in force before (kept for the whole program run), the cursor shows
// the magnifier, Escape closes the preview, and the preview command itself
// takes the tool out of the view's handlers.

#include "writer/ui/selection_tools/hook_handler_base.h"

inline constexpr DWORD kPrintPreviewCommand = 42006;

class PrintPreviewTool final : public HookHandlerBase {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR group, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR extra) override;

  HRESULT bind(IQUilControl* control);

 private:
  ~PrintPreviewTool() override;
  HRESULT updateCursor();
  HRESULT toggleZoom();
  HRESULT caretToPage(LONG x, LONG y);

  ViewBinding m_bound;
  IDispatch* m_zoom = nullptr;  // one reference
};

HRESULT CreatePrintPreviewTool(IQUilControl* control, IQHookMsgHandler** tool);

// The zoom saved by the last switch to 100 %: page fit mode and percentage
// (1 and 0 when the program starts).
struct SavedPreviewZoom {
  LONG pageFit;
  LONG percentage;
};
SavedPreviewZoom& SavedPrintPreviewZoom();
