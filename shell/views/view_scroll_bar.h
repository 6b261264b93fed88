#pragma once

// TSCScrollBar: a view's scroll bar as the core sees it (IShellScrollBar).
// Each scroll of the user is reported to the view's sink as 777 (the view's
// horizontal bar) or 778 (vertical) with the scroll code and the last
// position; while that call runs the core reads and may change the pending
// position, which the bar then takes. ViewScrollBars is the view's side: a
// bar belongs to at most one slot of one view.

#include "include/shell/view_host.h"
#include "platform/com/ref_counted.h"
#include "shell/controls/scroll_bar.h"

namespace shell {

class TSCScrollBar;

// The view's two bars (not owned) and where their notifications go.
class ViewScrollBars {
 public:
  ViewScrollBars(IUnknown* sender) : m_sender(sender) {}
  ~ViewScrollBars();
  TSCScrollBar* horz() const { return m_horz; }
  TSCScrollBar* vert() const { return m_vert; }
  // Assigning a bar detaches the previous one and takes the bar out of the
  // other slot when it sat there.
  void setHorz(TSCScrollBar* bar);
  void setVert(TSCScrollBar* bar);
  void detach(TSCScrollBar* bar);
  IViewEvent* sink = nullptr;  // not referenced; the view holds it
  // State bit 4 while a notification runs.
  int state = 0;

 private:
  friend class TSCScrollBar;
  IUnknown* m_sender;
  TSCScrollBar* m_horz = nullptr;
  TSCScrollBar* m_vert = nullptr;
};

class TSCScrollBar final : public IShellScrollBar {
 public:
  TSCScrollBar();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE GetMin(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetMin(INT value) override;
  HRESULT STDMETHODCALLTYPE GetMax(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetMax(INT value) override;
  HRESULT STDMETHODCALLTYPE GetPosition(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetPosition(INT value) override;
  HRESULT STDMETHODCALLTYPE GetSmallChange(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetSmallChange(INT value) override;
  HRESULT STDMETHODCALLTYPE GetLargeChange(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetLargeChange(INT value) override;
  HRESULT STDMETHODCALLTYPE GetPageSize(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetPageSize(INT value) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE GetSize(INT* value) override;

  TScrollBarQ& bar() { return m_bar; }
  ViewScrollBars* view() const { return m_view; }
  int thickness = 17;

 private:
  friend class ViewScrollBars;
  ~TSCScrollBar();
  void notify(TScrollCode code, int& position);

  TScrollBarQ m_bar;
  ViewScrollBars* m_view = nullptr;
  bool m_inNotification = false;
  int m_lastPosition = 0;
  int m_pending = 0;
  bool m_visible = true;
};

}  // namespace shell
