#pragma once

// Doubles of the shell's "DocView" control and its scroll bars and canvas,
// and of a page layout engine's page info, for the view tests.

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/gdi/gdi.h"
#include "shell/view_host.h"
#include "writer/layout_engine.h"

namespace vyn::view::testing {

#define VIEW_FAKE_COUNTING                                      \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }  \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; } \
  std::atomic<ULONG> refs{1};

// A scroll bar that clamps its position to 0 .. max - page size.
class FakeScrollBar final : public IShellScrollBar {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  VIEW_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE GetMin(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMin(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMax(INT* v) override { return *v = max, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMax(INT v) override { return max = v, S_OK; }
  HRESULT STDMETHODCALLTYPE GetPosition(INT* v) override { return *v = position, S_OK; }
  HRESULT STDMETHODCALLTYPE SetPosition(INT v) override {
    ++moves;
    position = std::max(0, std::min(v, std::max(0, max - page)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSmallChange(INT* v) override { return *v = small, S_OK; }
  HRESULT STDMETHODCALLTYPE SetSmallChange(INT v) override { return small = v, S_OK; }
  HRESULT STDMETHODCALLTYPE GetLargeChange(INT* v) override { return *v = large, S_OK; }
  HRESULT STDMETHODCALLTYPE SetLargeChange(INT v) override { return large = v, S_OK; }
  HRESULT STDMETHODCALLTYPE GetPageSize(INT* v) override { return *v = page, S_OK; }
  HRESULT STDMETHODCALLTYPE SetPageSize(INT v) override { return page = v, S_OK; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSize(INT* v) override { return *v = 16, S_OK; }

  INT max = 100000;
  INT position = 0;
  INT page = 0;
  INT small = 0;
  INT large = 0;
  int moves = 0;
};

// A canvas over a memory device context (96 dpi).
class FakeCanvas final : public ICanvas {
 public:
  FakeCanvas() : dc(CreateCompatibleDC(nullptr)) {}
  ~FakeCanvas() { DeleteDC(dc); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  VIEW_FAKE_COUNTING
  HDC STDMETHODCALLTYPE GetDC() override { return noDc ? nullptr : dc; }
  INT STDMETHODCALLTYPE ReleaseDC(HDC) override { return 1; }
  HRESULT STDMETHODCALLTYPE ScrollWindow(INT, INT, const RECT*, const RECT*) override { return S_OK; }
  HDC dc;
  bool noDc = false;
};

// The "DocView" control: a client area of width x height pixels.
class FakeShellView final : public IShellControlHost {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  VIEW_FAKE_COUNTING
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return *name = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* a) override { return *a = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* d) override { return *d = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetParentShellCtrl(IShellBaseCtrl** f) override { return *f = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCanvas(ICanvas** c) override {
    canvas.AddRef();
    return *c = &canvas, S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCaret(IShellCaret** c) override { return *c = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMouse(IShellMouse** m) override { return *m = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** b) override {
    hbar.AddRef();
    return *b = &hbar, S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** b) override {
    vbar.AddRef();
    return *b = &vbar, S_OK;
  }
  INT STDMETHODCALLTYPE GetWidth() override { return width; }
  INT STDMETHODCALLTYPE GetHeight() override { return height; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* e) override { return *e = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return S_OK; }
  INT STDMETHODCALLTYPE GetEdgeBorder() override { return 0; }
  INT STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Invalidate(const RECT* rect) override {
    if (rect == nullptr) {
      ++wholeInvalidations;
    } else {
      invalidated.push_back(*rect);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetViewEvent(IViewEvent** s) override { return *s = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetViewEvent(IViewEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** t) override { return *t = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) override { return E_NOTIMPL; }
  VARIANT_BOOL STDMETHODCALLTYPE GetScrollRepeat() override { return VARIANT_FALSE; }
  HRESULT STDMETHODCALLTYPE SetScrollRepeat(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClientToScreen(const POINT* in, POINT* out) override { return *out = *in, S_OK; }
  HRESULT STDMETHODCALLTYPE ScreenToClient(const POINT* in, POINT* out) override { return *out = *in, S_OK; }

  FakeCanvas canvas;
  FakeScrollBar hbar;
  FakeScrollBar vbar;
  INT width = 960;
  INT height = 720;
  int wholeInvalidations = 0;
  std::vector<RECT> invalidated;
};

class FakePageInfo final : public IQLayoutPageInfo {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQLayoutPageInfo) {
      AddRef();
      return *out = static_cast<IQLayoutPageInfo*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  VIEW_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE GetExtent(LONG* w, LONG* h) override {
    *w = width;
    *h = height;
    return S_OK;
  }
  LONG width = 12240;
  LONG height = 60000;
};

}  // namespace vyn::view::testing
