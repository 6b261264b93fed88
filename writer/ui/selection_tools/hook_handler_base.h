#pragma once

// The base of the temporary tools a command puts in front of a view's
// handling (format painter, print preview, text-box link): one reference
// count, counted in the library's live objects, every slot passing the
// event on (0x20001) unless the tool says otherwise, and the reserved slots
// doing nothing.

#include <atomic>

#include "writer/ui/live_objects.h"
#include "writer/ui/view_binding.h"

class HookHandlerBase : public IQHookMsgHandler {
 public:
  HookHandlerBase() { ++vynuiLiveObjects(); }
  HookHandlerBase(const HookHandlerBase&) = delete;
  HookHandlerBase& operator=(const HookHandlerBase&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQHookMsgHandler) return E_NOINTERFACE;
    *out = static_cast<IQHookMsgHandler*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR, ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
    return CMDRES_NOT_HANDLED;
  }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT, WPARAM, LPARAM) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return CMDRES_NOT_HANDLED; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown*) override { return S_OK; }

 protected:
  virtual ~HookHandlerBase() { --vynuiLiveObjects(); }

 private:
  std::atomic<ULONG> m_refs{1};
};

// The hit id under a point: the view's hit test classified by the
// control's hit-id registry with argument. *object (may be null) receives
// the laid-out object hit, borrowed.
HRESULT ClassifyPoint(IQView* view, IQUilControl* control, LONG x, LONG y, ULONG_PTR argument, QUilHitId* id,
                      IUnknown** object = nullptr);
