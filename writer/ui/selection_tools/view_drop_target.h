#pragma once

// The view drop target: the view tool that wraps the view's drop tracker
// for the shell's drag and drop. While something is dragged over the view
// the caret is hidden, the wrapper holds the mouse and the control's
// capture (so no other tool reacts), and the tracker's insertion feedback
// is painted through the control's paint chain. Without a tracker every
// drag answers the effect 0.

#include "platform/user/drag_drop.h"
#include "writer/ui/selection_tools/view_drop_tracker.h"
#include "writer/ui/view_tools.h"

class ViewDropTarget final : public ViewTool, public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ViewTool::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ViewTool::Release(); }

  // The tool face.
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR graphics, ULONG_PTR clip) override;
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT Invoke(const DWORD*, DWORD, DWORD, LONG, LONG) override { return S_OK; }

  // The IDropTarget face.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

  void setInner(IQViewDropTracker* inner);
  IDropTarget* dropTarget() { return this; }

 protected:
  bool answersHandler() const override { return true; }

 private:
  ~ViewDropTarget() override;
  void showCaret(bool visible);

  IShellCaret* m_caret = nullptr;          // one reference, fetched on the first drag
  IQViewDropTracker* m_inner = nullptr;  // one reference
};

// Creates the wrapper bound to the control's view around inner (a reference
// is added). Without an inner target the wrapper is still handed out and
// the answer is E_INVALIDARG.
HRESULT CreateViewDropTarget(IQUilControl* control, IQViewDropTracker* inner, ViewDropTarget** target);

// Gives a connected view its drop target: a tracker over the view wrapped
// with its control, registered with the shell control. A shell control
// without drag and drop is left alone.
HRESULT ConnectViewDropTarget(IQView* view, IQUilControl* control, IShellControlHost* shellControl);
// Takes the drop target off the shell control again.
HRESULT DisconnectViewDropTarget(IShellControlHost* shellControl);
