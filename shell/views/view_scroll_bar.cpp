#include "shell/views/view_scroll_bar.h"

#include "shell/views/interface_helpers.h"

namespace shell {
namespace {

constexpr DWORD kEventHorzScroll = 777;
constexpr DWORD kEventVertScroll = 778;
constexpr int kStateScrolling = 4;

}  // namespace

ViewScrollBars::~ViewScrollBars() {
  setHorz(nullptr);
  setVert(nullptr);
}

void ViewScrollBars::detach(TSCScrollBar* bar) {
  if (!bar) return;
  if (m_horz == bar) m_horz = nullptr;
  if (m_vert == bar) m_vert = nullptr;
  if (bar->m_view == this) bar->m_view = nullptr;
}

void ViewScrollBars::setHorz(TSCScrollBar* bar) {
  if (bar == m_horz) return;
  if (m_horz) detach(m_horz);
  if (bar) {
    if (bar->m_view && bar->m_view != this) bar->m_view->detach(bar);
    if (m_vert == bar) m_vert = nullptr;
    bar->m_view = this;
  }
  m_horz = bar;
}

void ViewScrollBars::setVert(TSCScrollBar* bar) {
  if (bar == m_vert) return;
  if (m_vert) detach(m_vert);
  if (bar) {
    if (bar->m_view && bar->m_view != this) bar->m_view->detach(bar);
    if (m_horz == bar) m_horz = nullptr;
    bar->m_view = this;
  }
  m_vert = bar;
}

TSCScrollBar::TSCScrollBar() {
  m_bar.OnScroll = [this](TScrollCode code, int& position) { notify(code, position); };
}

TSCScrollBar::~TSCScrollBar() {
  if (m_view) m_view->detach(this);
}

HRESULT TSCScrollBar::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IShellScrollBar) return E_NOINTERFACE;
  *object = static_cast<IShellScrollBar*>(this);
  AddRef();
  return S_OK;
}

void TSCScrollBar::notify(TScrollCode code, int& position) {
  if (!m_view || !m_view->sink) {
    m_lastPosition = position;
    return;
  }
  const DWORD id = m_view->m_horz == this ? kEventHorzScroll : kEventVertScroll;
  struct Flag {
    bool& inNotification;
    int& state;
    ~Flag() {
      inNotification = false;
      state &= ~kStateScrolling;
    }
  } flag{m_inNotification, m_view->state};
  m_inNotification = true;
  m_view->state |= kStateScrolling;
  const int old = m_lastPosition;
  m_pending = position;
  m_view->sink->OnEvent(m_view->m_sender, id, static_cast<ULONG_PTR>(code),
                        static_cast<ULONG_PTR>(static_cast<LONG_PTR>(old)));
  position = m_pending;
  m_lastPosition = m_pending;
}

HRESULT TSCScrollBar::GetMin(INT* value) { return readValue(m_bar.Min(), value); }

HRESULT TSCScrollBar::SetMin(INT value) {
  // A minimum above the maximum collapses the range to the value.
  return guarded([&] { m_bar.SetParams(m_bar.Position(), value, value > m_bar.Max() ? value : m_bar.Max()); });
}

HRESULT TSCScrollBar::GetMax(INT* value) { return readValue(m_bar.Max(), value); }

HRESULT TSCScrollBar::SetMax(INT value) {
  return guarded([&] { m_bar.SetParams(m_bar.Position(), value < m_bar.Min() ? value : m_bar.Min(), value); });
}

HRESULT TSCScrollBar::GetPosition(INT* value) {
  return readValue(m_inNotification ? m_pending : m_bar.Position(), value);
}

HRESULT TSCScrollBar::SetPosition(INT value) {
  return guarded([&] {
    if (m_inNotification) {
      m_pending = value;
    } else {
      m_bar.SetPosition(value);
    }
  });
}

HRESULT TSCScrollBar::GetSmallChange(INT* value) { return readValue(m_bar.SmallChange(), value); }

HRESULT TSCScrollBar::SetSmallChange(INT value) {
  return guarded([&] {
    const long long range = static_cast<long long>(m_bar.Max()) - m_bar.Min() + 1;
    m_bar.SetSmallChange(value <= 0 || value > range ? 1 : value);
  });
}

HRESULT TSCScrollBar::GetLargeChange(INT* value) { return readValue(m_bar.LargeChange(), value); }

HRESULT TSCScrollBar::SetLargeChange(INT value) {
  return guarded([&] { m_bar.SetLargeChange(value); });
}

HRESULT TSCScrollBar::GetPageSize(INT* value) { return readValue(m_bar.PageSize(), value); }

HRESULT TSCScrollBar::SetPageSize(INT value) {
  return guarded([&] { m_bar.SetPageSize(value); });
}

HRESULT TSCScrollBar::GetVisible(VARIANT_BOOL* value) {
  if (!value) return E_POINTER;
  *value = m_visible ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT TSCScrollBar::SetVisible(VARIANT_BOOL value) {
  m_visible = value != VARIANT_FALSE;
  return S_OK;
}

HRESULT TSCScrollBar::GetSize(INT* value) { return readValue(thickness, value); }

}  // namespace shell
