#pragma once

// The view tools: the tool base every mouse tool of a view shares (the
// cached view pointers, the tracking protocol, the ruler's answers), the
// registration of the tools with the control's hit-id registry, scrolling a
// view towards a point, and the hyperlink tool.

#include <atomic>

#include "writer/ui/view_binding.h"

// The base of this library's handlers and tools. One count for both faces:
// the handler face (IQHookMsgHandler, the control's handler table) and the
// tool face (IQUilDispatchTarget: the registry's Dispatch is the tool's
// Invoke). Slot defaults: paint, command and notification not handled;
// mouse and characters consumed; keys consumed, Escape ending a running
// gesture; the property exchange answers the rulers' group only.
class ViewTool : public IQHookMsgHandler, public IQUilDispatchTarget {
 public:
  ViewTool();
  ViewTool(const ViewTool&) = delete;
  ViewTool& operator=(const ViewTool&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR graphics, ULONG_PTR clip) override;
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override;
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR group, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR extra) override;
  // The notification slot.
  HRESULT STDMETHODCALLTYPE OnMessage(UINT code, WPARAM first, LPARAM second) override;
  // The property exchange slot: (group, code, mode, output).
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR group, ULONG_PTR code, ULONG_PTR mode, ULONG_PTR output) override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown*) override { return S_OK; }

  // IQUilDispatchTarget: the registry's call of the tool.
  HRESULT STDMETHODCALLTYPE Dispatch(const DWORD* hit, ULONG_PTR event, ULONG_PTR shift, ULONG_PTR x,
                                     ULONG_PTR y) override;
  // The tool's own answer to a press on one of its hit ids.
  virtual HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y);

  HRESULT Bind(IQUilControl* control) { return m_bound.bind(control); }
  HRESULT BeginTracking(bool captureMouse);
  HRESULT EndTracking(DWORD consume);
  bool tracking() const { return m_tracking; }
  const ViewBinding& binding() const { return m_bound; }

  IQHookMsgHandler* handler() { return this; }
  IQUilDispatchTarget* tool() { return this; }

 protected:
  virtual ~ViewTool();
  // Whether QueryInterface answers the handler id (tools that are also
  // handlers of the control).
  virtual bool answersHandler() const { return false; }
  virtual bool answersTool() const { return true; }

  ViewBinding m_bound;
  bool m_tracking = false;

 private:
  std::atomic<ULONG> m_refs{1};
};

// A tool whose gestures are the base defaults: a press on its ids is taken
// and nothing more happens.
class PlainViewTool final : public ViewTool {};

// Follows the first hyperlink field at a left press; other events do nothing.
class HyperlinkTool final : public ViewTool {
 public:
  HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) override;
};

// Scrolls the view so that the point (client pixels) comes into view; out
// receives the visible rectangle's left and top. 1 when the point lies
// within the visible columns (nothing scrolled horizontally), else the
// result of the horizontal scroll.
HRESULT ScrollTowards(const ViewBinding& view, POINT point, QViewRect* out);

// Registers the classifiers of hit groups 0 and 1 and the view's tools with
// their hit ids and cursors. Stops at the first failing registration.
HRESULT RegisterViewTools(IUnknown* first, IQView* view, IQUilHandlerTable* registry);
