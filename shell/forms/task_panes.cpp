#include "shell/forms/task_panes.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "shell/controls/name_match.h"
#include "platform/user/input.h"
#include "shell/forms/shell_window.h"

namespace shell {
namespace {

using forms_detail::guarded;
using forms_detail::readBool;
using forms_detail::readReference;
using forms_detail::replaceReference;

HRESULT readText(std::u16string_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return S_OK;
}

std::u16string textOf(const OLECHAR* text) { return text ? std::u16string(text) : std::u16string(); }


void setEnabledRecursively(HWND window, bool enabled) {
  EnableWindow(window, enabled ? TRUE : FALSE);
  EnumChildWindows(
      window,
      [](HWND child, LPARAM state) {
        EnableWindow(child, static_cast<BOOL>(state));
        return TRUE;
      },
      enabled ? TRUE : FALSE);
}

}  // namespace

// ---- the pane form ----

TShellTaskPaneRefLess::~TShellTaskPaneRefLess() { clearCoreLinks(); }

void TShellTaskPaneRefLess::clearCoreLinks() {
  replaceReference<IUnknown>(m_source, nullptr);
  replaceReference<IUnknown>(m_dataObject, nullptr);
  replaceReference<IGeneralEvent>(m_sink, nullptr);
  m_manager = nullptr;
  m_userData = 0;
}

HRESULT TShellTaskPaneRefLess::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID__ShellTaskPaneInit) {
    *object = static_cast<_ShellTaskPaneInit*>(this);
  } else if (iid == IID_IShellTaskPane || iid == IID_IShellBaseCtrl || iid == IID_IUnknown) {
    *object = static_cast<IShellTaskPane*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

LONG TShellTaskPaneRefLess::sendEvent(DWORD id, ULONG_PTR argument1, ULONG_PTR argument2) {
  if (!m_sink) return 0;
  IGeneralEvent* sink = m_sink;
  sink->AddRef();
  const HRESULT answer = sink->OnEvent(static_cast<IUnknown*>(self()), id, argument1, argument2);
  sink->Release();
  return answer;
}

void TShellTaskPaneRefLess::AfterConstruction() { sendEvent(kEventShellConstructed); }

void TShellTaskPaneRefLess::BeforeDestruction() {
  sendEvent(kEventShellDestroying);
  if (m_manager) m_manager->PaneRemoved(self());
  clearCoreLinks();
}

bool TShellTaskPaneRefLess::CloseQuery() {
  bool mayClose = ShellForm::CloseQuery();
  const LONG answer = sendEvent(kEventShellCloseQuery, mayClose ? 2 : 1);
  if (answer == 1) mayClose = false;
  if (answer == 2) mayClose = true;
  return mayClose;
}

void TShellTaskPaneRefLess::DoClose(CloseAction& action) {
  ShellForm::DoClose(action);
  sendEvent(kEventShellClose, closeActionCode(action));
}

LRESULT TShellTaskPaneRefLess::formMessage(UINT message, WPARAM wParam, LPARAM, bool&) {
  switch (message) {
    case WM_ACTIVATE:
      // Docked panes tell activation through Show and Hide only.
      if (docked()) break;
      if (LOWORD(wParam) != WA_INACTIVE) {
        if (m_manager && FAILED(m_manager->PaneShown(self()))) throw std::runtime_error("The pane was not shown");
        sendEvent(kEventShellActivated);
      } else {
        sendEvent(kEventShellDeactivated);
      }
      break;
    case WM_ENABLE: sendEvent(wParam ? kEventShellEnabled : kEventShellDisabled); break;
    case WM_SHOWWINDOW: sendEvent(wParam ? kEventShellShown : kEventShellHidden); break;
    default: break;
  }
  return 0;
}

bool TShellTaskPaneRefLess::isCurrent() {
  VARIANT_BOOL current = VARIANT_FALSE;
  if (m_manager) m_manager->IsCurrent(self(), &current);
  return current != VARIANT_FALSE;
}

HRESULT TShellTaskPaneRefLess::SetManager(_ShellTaskPaneMgr* manager) {
  return guarded([&] {
    m_manager = manager;
    if (m_manager) m_manager->PaneAdded(self());
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::Hide() {
  return guarded([&] {
    if (docked() && isCurrent()) {
      setVisible(false);
      sendEvent(kEventShellDeactivated);
    }
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetHost(HWND* host) {
  if (!host) return E_POINTER;
  *host = m_host;
  return S_OK;
}

HRESULT TShellTaskPaneRefLess::SetHost(HWND host) {
  return guarded([&] {
    if (host == m_host) return S_OK;
    if (host) {
      SetParent(handle(), host);
      RECT client{};
      GetClientRect(host, &client);
      setBounds(0, 0, client.right, client.bottom);
    } else {
      setVisible(false);
      SetParent(handle(), nullptr);
    }
    m_host = host;
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetFlag(VARIANT_BOOL* horizontal) { return readBool(m_horizontal, horizontal); }

HRESULT TShellTaskPaneRefLess::SetFlag(VARIANT_BOOL horizontal) {
  return guarded([&] {
    m_horizontal = horizontal != VARIANT_FALSE;
    OnFlagChanged(m_horizontal);
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetName(BSTR* name) {
  if (name) *name = nullptr;
  return guarded([&] { return readText(this->name(), name); });
}

HRESULT TShellTaskPaneRefLess::GetActive(VARIANT_BOOL* active) {
  if (!active) return E_POINTER;
  *active = VARIANT_FALSE;
  return guarded([&] {
    if (m_manager) return m_manager->IsCurrent(self(), active);
    return readBool(docked() ? visible() : focused(), active);
  });
}

HRESULT TShellTaskPaneRefLess::GetUserData(INT_PTR* data) {
  if (!data) return E_POINTER;
  *data = m_userData;
  return S_OK;
}

HRESULT TShellTaskPaneRefLess::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TShellTaskPaneRefLess::GetId(INT* id) {
  if (!id) return E_POINTER;
  *id = paneId();
  return S_OK;
}

HRESULT TShellTaskPaneRefLess::GetTitle(BSTR* title) {
  if (title) *title = nullptr;
  return guarded([&] { return readText(paneTitle(), title); });
}

HRESULT TShellTaskPaneRefLess::GetCaption(BSTR* caption) {
  if (caption) *caption = nullptr;
  return guarded([&] { return readText(this->caption(), caption); });
}

HRESULT TShellTaskPaneRefLess::SetCaption(const OLECHAR* caption) {
  return guarded([&] {
    setCaption(textOf(caption));
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetEnabled(VARIANT_BOOL* enabled) { return readBool(this->enabled(), enabled); }

HRESULT TShellTaskPaneRefLess::SetEnabled(VARIANT_BOOL enabled) {
  return guarded([&] {
    setEnabledRecursively(handle(), enabled != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::Show() {
  return guarded([&]() -> HRESULT {
    if (docked()) {
      if (!isCurrent()) {
        setVisible(true);
        BringWindowToTop(handle());
        if (m_manager && FAILED(m_manager->PaneShown(self()))) throw std::runtime_error("The pane was not shown");
        sendEvent(kEventShellActivated);
      }
      return S_FALSE;
    }
    setVisible(true);
    return activateForm() ? S_OK : S_FALSE;
  });
}

HRESULT TShellTaskPaneRefLess::Refresh() {
  return guarded([&] { return DoRefresh(); });
}

HRESULT TShellTaskPaneRefLess::GetSource(IUnknown** source) { return readReference(m_source, source); }

HRESULT TShellTaskPaneRefLess::SetSource(IUnknown* source) {
  return guarded([&] {
    replaceReference(m_source, source);
    OnSourceChanged();
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetDataObject(IUnknown** data) { return readReference(m_dataObject, data); }

HRESULT TShellTaskPaneRefLess::SetDataObject(IUnknown* data) {
  return guarded([&] {
    replaceReference(m_dataObject, data);
    OnDataChanged();
    return S_OK;
  });
}

HRESULT TShellTaskPaneRefLess::GetEventSink(IGeneralEvent** sink) { return readReference(m_sink, sink); }

HRESULT TShellTaskPaneRefLess::SetEventSink(IGeneralEvent* sink) {
  replaceReference(m_sink, sink);
  return S_OK;
}

HRESULT TShellTaskPane::QueryInterface(REFIID iid, void** object) {
  if (object && iid == IID_IShellRefCounted) {
    *object = static_cast<IShellRefCounted*>(this);
    AddRef();
    return S_OK;
  }
  return TShellTaskPaneRefLess::QueryInterface(iid, object);
}

ULONG TShellTaskPane::ShellRelease() {
  const LONG count = --m_count;
  // Panes go at once; a reference taken and dropped while the pane is freed
  // finds it already going (ShellForm::Free runs once).
  if (count == 0) Free();
  return static_cast<ULONG>(count);
}

void TShellTaskPane::AfterConstruction() {
  TShellTaskPaneRefLess::AfterConstruction();
  --m_count;
}

// ---- the proxy ----

TProxyTaskPane::TProxyTaskPane(INT id, ShellFormClass formClass, _ShellTaskPaneMgr* listManager,
                               const TShellTaskPaneInit& init)
    : m_id(id),
      m_class(formClass),
      m_listManager(listManager),
      m_pending(new TShellTaskPaneInit(init)),
      m_pendingBits(SHELL_PANE_HOST | SHELL_PANE_HORIZONTAL) {
  if (m_pending->Source) m_pending->Source->AddRef();
  if (m_pending->DataObject) m_pending->DataObject->AddRef();
  if (m_pending->EventSink) m_pending->EventSink->AddRef();
}

TProxyTaskPane::~TProxyTaskPane() {
  clearPending();
  // A pane form that does not count its references is the proxy's to free;
  // a counted one goes with the proxy's references.
  const bool counted = dynamic_cast<TShellTaskPane*>(m_formObject) != nullptr;
  if (m_formInit) m_formInit->Release();
  if (m_form) m_form->Release();
  if (m_formObject && !counted) m_formObject->Free();
}

void TProxyTaskPane::clearPending() {
  if (!m_pending) return;
  if (m_pending->Source) m_pending->Source->Release();
  if (m_pending->DataObject) m_pending->DataObject->Release();
  if (m_pending->EventSink) m_pending->EventSink->Release();
  m_pending.reset();
}

HRESULT TProxyTaskPane::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID__ShellTaskPaneMgr) {
    *object = static_cast<_ShellTaskPaneMgr*>(this);
  } else if (iid == IID_IShellTaskPane || iid == IID_IShellBaseCtrl || iid == IID_IUnknown) {
    *object = static_cast<IShellTaskPane*>(this);
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

void TProxyTaskPane::notice(DWORD bit) {
  if (m_listManager) m_listManager->PaneChanged(pane(), bit);
}

HRESULT TProxyTaskPane::ensureForm() {
  if (m_form) return S_OK;
  ShellForm* instance = m_class();
  try {
    instance->Construct();
  } catch (...) {
    instance->Free();
    throw;
  }
  IShellTaskPane* form = nullptr;
  _ShellTaskPaneInit* init = nullptr;
  instance->queryFormInterface(IID_IShellTaskPane, reinterpret_cast<void**>(&form));
  instance->queryFormInterface(IID__ShellTaskPaneInit, reinterpret_cast<void**>(&init));
  if (!form || !init) {
    if (form) form->Release();
    if (init) init->Release();
    instance->Free();
    return E_NOINTERFACE;
  }
  m_form = form;
  m_formInit = init;
  m_formObject = instance;
  if (m_pending) {
    const TShellTaskPaneInit& p = *m_pending;
    const DWORD bits = m_pendingBits;
    if (bits & SHELL_PANE_USERDATA) form->SetUserData(p.UserData);
    if (bits & SHELL_PANE_ENABLED) form->SetEnabled(p.Enabled);
    if (bits & SHELL_PANE_CAPTION) form->SetCaption(p.Caption.c_str());
    if (bits & SHELL_PANE_SOURCE) form->SetSource(p.Source);
    if (bits & SHELL_PANE_DATAOBJECT) form->SetDataObject(p.DataObject);
    if (bits & SHELL_PANE_EVENTSINK) form->SetEventSink(p.EventSink);
    if (bits & SHELL_PANE_HOST) init->SetHost(p.Host);
    if (bits & SHELL_PANE_HORIZONTAL) init->SetFlag(p.Horizontal);
  }
  init->SetManager(m_listManager ? static_cast<_ShellTaskPaneMgr*>(this) : nullptr);
  clearPending();
  return S_OK;
}

HRESULT TProxyTaskPane::PaneShown(IShellTaskPane* pane) {
  if (pane != m_form || !m_listManager) return S_OK;
  return m_listManager->PaneShown(this->pane());
}

HRESULT TProxyTaskPane::IsCurrent(IShellTaskPane* pane, VARIANT_BOOL* current) {
  if (!current) return E_POINTER;
  *current = VARIANT_FALSE;
  if (pane != m_form || !m_listManager) return S_OK;
  return m_listManager->IsCurrent(this->pane(), current);
}

HWND TProxyTaskPane::GetHandle() { return m_form ? m_form->GetHandle() : nullptr; }

HRESULT TProxyTaskPane::GetName(BSTR* name) {
  if (m_form) return m_form->GetName(name);
  if (name) *name = nullptr;
  return guarded([&] { return readText(m_pending->Name, name); });
}

HRESULT TProxyTaskPane::GetActive(VARIANT_BOOL* active) {
  if (m_form) return m_form->GetActive(active);
  return readBool(false, active);
}

HRESULT TProxyTaskPane::GetUserData(INT_PTR* data) {
  if (m_form) return m_form->GetUserData(data);
  if (!data) return E_POINTER;
  *data = m_pending->UserData;
  return S_OK;
}

HRESULT TProxyTaskPane::SetUserData(INT_PTR data) {
  return guarded([&]() -> HRESULT {
    INT_PTR now = 0;
    GetUserData(&now);
    if (now == data) return S_OK;
    if (m_form) {
      m_form->SetUserData(data);
    } else {
      m_pending->UserData = data;
      m_pendingBits |= SHELL_PANE_USERDATA;
    }
    notice(SHELL_PANE_USERDATA);
    return S_OK;
  });
}

HRESULT TProxyTaskPane::GetId(INT* id) {
  if (!id) return E_POINTER;
  *id = m_id;
  return S_OK;
}

HRESULT TProxyTaskPane::GetTitle(BSTR* title) {
  if (m_form) return m_form->GetTitle(title);
  if (title) *title = nullptr;
  return guarded([&] { return readText(m_pending->Title, title); });
}

HRESULT TProxyTaskPane::GetCaption(BSTR* caption) {
  if (m_form) return m_form->GetCaption(caption);
  if (caption) *caption = nullptr;
  return guarded([&] { return readText(m_pending->Caption, caption); });
}

HRESULT TProxyTaskPane::SetCaption(const OLECHAR* caption) {
  return guarded([&]() -> HRESULT {
    const std::u16string text = textOf(caption);
    BSTR now = nullptr;
    GetCaption(&now);
    const bool same = std::u16string_view(now ? now : u"", SysStringLen(now)) == text;
    SysFreeString(now);
    if (same) return S_OK;
    if (m_form) {
      m_form->SetCaption(text.c_str());
    } else {
      m_pending->Caption = text;
      m_pendingBits |= SHELL_PANE_CAPTION;
    }
    notice(SHELL_PANE_CAPTION);
    return S_OK;
  });
}

HRESULT TProxyTaskPane::GetEnabled(VARIANT_BOOL* enabled) {
  if (m_form) return m_form->GetEnabled(enabled);
  if (!enabled) return E_POINTER;
  *enabled = m_pending->Enabled;
  return S_OK;
}

HRESULT TProxyTaskPane::SetEnabled(VARIANT_BOOL enabled) {
  return guarded([&]() -> HRESULT {
    VARIANT_BOOL now = VARIANT_FALSE;
    GetEnabled(&now);
    if ((now != VARIANT_FALSE) == (enabled != VARIANT_FALSE)) return S_OK;
    if (m_form) {
      m_form->SetEnabled(enabled);
    } else {
      m_pending->Enabled = enabled;
      m_pendingBits |= SHELL_PANE_ENABLED;
    }
    notice(SHELL_PANE_ENABLED);
    return S_OK;
  });
}

HRESULT TProxyTaskPane::Show() {
  return guarded([&]() -> HRESULT {
    const HRESULT created = ensureForm();
    if (FAILED(created)) return created;
    return m_form->Show();
  });
}

HRESULT TProxyTaskPane::Refresh() {
  return guarded([&]() -> HRESULT {
    const HRESULT created = ensureForm();
    if (FAILED(created)) return created;
    return m_form->Refresh();
  });
}

#define SHELL_PROXY_INTERFACE(Getter, Setter, Type, field, bit)           \
  HRESULT TProxyTaskPane::Getter(Type** value) {                          \
    if (m_form) return m_form->Getter(value);                             \
    return readReference(m_pending->field, value);                        \
  }                                                                       \
  HRESULT TProxyTaskPane::Setter(Type* value) {                           \
    return guarded([&]() -> HRESULT {                                     \
      Type* now = nullptr;                                                \
      Getter(&now);                                                       \
      if (now) now->Release();                                            \
      if (now == value) return S_OK;                                      \
      if (m_form) {                                                       \
        m_form->Setter(value);                                            \
      } else {                                                            \
        replaceReference(m_pending->field, value);                        \
        m_pendingBits |= (bit);                                           \
      }                                                                   \
      notice(bit);                                                        \
      return S_OK;                                                        \
    });                                                                   \
  }

SHELL_PROXY_INTERFACE(GetSource, SetSource, IUnknown, Source, SHELL_PANE_SOURCE)
SHELL_PROXY_INTERFACE(GetDataObject, SetDataObject, IUnknown, DataObject, SHELL_PANE_DATAOBJECT)
SHELL_PROXY_INTERFACE(GetEventSink, SetEventSink, IGeneralEvent, EventSink, SHELL_PANE_EVENTSINK)
#undef SHELL_PROXY_INTERFACE

void TProxyTaskPane::setHost(HWND host) {
  if (m_formInit) {
    m_formInit->SetHost(host);
    return;
  }
  m_pending->Host = host;
  m_pendingBits |= SHELL_PANE_HOST;
  notice(SHELL_PANE_HOST);
}

void TProxyTaskPane::setHorizontal(bool horizontal) {
  const VARIANT_BOOL flag = horizontal ? VARIANT_TRUE : VARIANT_FALSE;
  if (m_formInit) {
    m_formInit->SetFlag(flag);
    return;
  }
  m_pending->Horizontal = flag;
  m_pendingBits |= SHELL_PANE_HORIZONTAL;
  notice(SHELL_PANE_HORIZONTAL);
}

// ---- the list ----

TROShellTaskPanes::TROShellTaskPanes() : m_points(*static_cast<_ShellTaskPaneMgr*>(this)) {
  m_eventsPoint = &m_points.CreateConnectionPoint(IID_IShellTaskPanesEvents, ConnectionKind::Multiple);
}

TROShellTaskPanes::~TROShellTaskPanes() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_history.clear();
  m_current = -1;
  m_panes.clear();
}

HRESULT TROShellTaskPanes::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IConnectionPointContainer) {
    *object = static_cast<IConnectionPointContainer*>(&m_points);
  } else if (iid == IID__ShellTaskPaneMgr || iid == IID_IUnknown) {
    *object = static_cast<_ShellTaskPaneMgr*>(this);
  } else if (iid == IID_IROShellTaskPanes) {
    *object = static_cast<IROShellTaskPanes*>(this);
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

template <typename Call>
void TROShellTaskPanes::notifySinks(Call&& call) {
  const std::vector<IUnknown*> sinks = m_eventsPoint->sinks();
  for (IUnknown* sink : sinks) {
    if (!sink) continue;
    IShellTaskPanesEvents* events = nullptr;
    if (SUCCEEDED(sink->QueryInterface(IID_IShellTaskPanesEvents, reinterpret_cast<void**>(&events))) && events) {
      call(events);
      events->Release();
    }
  }
}

HRESULT TROShellTaskPanes::PaneAdded(IShellTaskPane* pane) {
  notifySinks([&](IShellTaskPanesEvents* sink) { sink->PaneAdded(pane); });
  return S_OK;
}

HRESULT TROShellTaskPanes::PaneRemoved(IShellTaskPane* pane) {
  notifySinks([&](IShellTaskPanesEvents* sink) { sink->PaneRemoved(pane); });
  return S_OK;
}

HRESULT TROShellTaskPanes::PaneChanged(IShellTaskPane* pane, DWORD bit) {
  notifySinks([&](IShellTaskPanesEvents* sink) { sink->PaneChanged(pane, bit); });
  return S_OK;
}

HRESULT TROShellTaskPanes::PaneShown(IShellTaskPane* pane) {
  return guarded([&] {
    if (m_current >= 0 && m_current < static_cast<int>(m_history.size())) {
      IShellTaskPane* current = m_history[m_current];
      for (TProxyTaskPane* proxy : proxies()) {
        if (proxy->pane() == current && proxy->formInit()) proxy->formInit()->Hide();
      }
    }
    if (m_navigating) {
      m_current = m_target;
    } else if (!(m_current >= 0 && m_history[m_current] == pane)) {
      m_history.resize(m_current + 1);
      m_history.push_back(pane);
      m_current = static_cast<int>(m_history.size()) - 1;
    }
    notifySinks([&](IShellTaskPanesEvents* sink) { sink->PaneShown(pane); });
    return S_OK;
  });
}

HRESULT TROShellTaskPanes::IsCurrent(IShellTaskPane* pane, VARIANT_BOOL* current) {
  return readBool(m_current >= 0 && m_current < static_cast<int>(m_history.size()) && m_history[m_current] == pane,
                  current);
}

HRESULT TROShellTaskPanes::GetCount(INT* count) {
  if (!count) return E_POINTER;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  *count = static_cast<INT>(m_panes.size());
  return S_OK;
}

HRESULT TROShellTaskPanes::GetItem(INT index, IShellTaskPane** pane) {
  if (!pane) return E_POINTER;
  *pane = nullptr;
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (index < 0 || index >= static_cast<INT>(m_panes.size())) return E_UNEXPECTED;
  *pane = m_panes[index].second->pane();
  return S_OK;
}

HRESULT TROShellTaskPanes::GetCurrent(IShellTaskPane** pane) {
  if (!pane) return E_POINTER;
  *pane = m_current >= 0 && m_current < static_cast<int>(m_history.size()) ? m_history[m_current] : nullptr;
  return S_OK;
}

INT TROShellTaskPanes::IndexOf(IShellTaskPane* pane) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].second->pane() == pane) return static_cast<INT>(i);
  }
  return -1;
}

INT TROShellTaskPanes::IndexOfName(const OLECHAR* name) {
  const std::u16string wanted = textOf(name);
  const std::vector<TProxyTaskPane*> list = proxies();
  for (size_t i = 0; i < list.size(); ++i) {
    BSTR text = nullptr;
    if (FAILED(list[i]->GetName(&text))) continue;
    const bool same = sameNameIgnoringCase(std::u16string_view(text ? text : u"", SysStringLen(text)), wanted);
    SysFreeString(text);
    if (same) return static_cast<INT>(i);
  }
  return -1;
}

INT TROShellTaskPanes::IndexOfId(INT id) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].first == id) return static_cast<INT>(i);
  }
  return -1;
}

std::vector<TProxyTaskPane*> TROShellTaskPanes::proxies() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  std::vector<TProxyTaskPane*> list;
  for (const auto& entry : m_panes) list.push_back(entry.second.get());
  return list;
}

void TROShellTaskPanes::RegisterTaskPane(INT id, ShellFormClass formClass, const TShellTaskPaneInit& init) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  auto make = [&] {
    // The list's host and flag go with the registration; the pane is not
    // announced yet, so no change notice is due.
    TShellTaskPaneInit settings = init;
    settings.Host = m_host;
    settings.Horizontal = m_horizontal ? VARIANT_TRUE : VARIANT_FALSE;
    return std::make_unique<TProxyTaskPane>(id, formClass, this, settings);
  };
  const INT index = IndexOfId(id);
  if (index < 0) {
    m_panes.emplace_back(id, make());
    std::stable_sort(m_panes.begin(), m_panes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    PaneAdded(m_panes[IndexOfId(id)].second->pane());
    return;
  }
  if (m_panes[index].second->formClass() == formClass) return;
  removeFromHistory(m_panes[index].second->pane());
  m_panes[index].second = make();
  PaneAdded(m_panes[index].second->pane());
}

void TROShellTaskPanes::UnregisterTaskPane(INT id) {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const INT index = IndexOfId(id);
  if (index < 0) return;
  IShellTaskPane* pane = m_panes[index].second->pane();
  removeFromHistory(pane);
  std::unique_ptr<TProxyTaskPane> proxy = std::move(m_panes[index].second);
  m_panes.erase(m_panes.begin() + index);
  PaneRemoved(pane);
}

void TROShellTaskPanes::removeFromHistory(IShellTaskPane* pane) {
  const bool wasCurrent = m_current >= 0 && m_current < static_cast<int>(m_history.size()) &&
                          m_history[m_current] == pane;
  for (int i = static_cast<int>(m_history.size()) - 1; i >= 0; --i) {
    if (m_history[i] != pane) continue;
    m_history.erase(m_history.begin() + i);
    if (i <= m_current) --m_current;
  }
  if (wasCurrent && !m_history.empty()) {
    if (m_current != -1) --m_current;
    if (!(terminating && terminating())) NavigateTaskPane(2);
  }
}

void TROShellTaskPanes::SetTaskPaneHost(HWND host) {
  if (host == m_host) return;
  m_host = host;
  for (TProxyTaskPane* proxy : proxies()) proxy->setHost(host);
}

void TROShellTaskPanes::SetTaskPanesHorizontal(VARIANT_BOOL horizontal) {
  const bool flag = horizontal != VARIANT_FALSE;
  if (flag == m_horizontal) return;
  m_horizontal = flag;
  for (TProxyTaskPane* proxy : proxies()) proxy->setHorizontal(flag);
}

HRESULT TROShellTaskPanes::NavigateTaskPane(INT code) {
  return guarded([&]() -> HRESULT {
    const int command = code & 0xF;
    const bool queryOnly = (code & 0x10000) != 0;
    bool possible = false;
    switch (command) {
      case 1: possible = m_current >= 1; break;
      case 2: possible = m_current < static_cast<int>(m_history.size()) - 1; break;
      case 3: {
        IShellTaskPane* first = nullptr;
        if (GetItem(0, &first) == S_OK && first) {
          VARIANT_BOOL enabled = VARIANT_FALSE;
          first->GetEnabled(&enabled);
          possible = enabled != VARIANT_FALSE;
        }
        break;
      }
      default: return E_INVALIDARG;
    }
    if (!possible) return S_FALSE;
    if (queryOnly) return S_OK;
    if (command == 3) {
      IShellTaskPane* first = nullptr;
      GetItem(0, &first);
      first->Show();
      return S_OK;
    }
    struct Navigating {
      bool& flag;
      ~Navigating() { flag = false; }
    } navigating{m_navigating};
    m_navigating = true;
    m_target = m_current + (command == 1 ? -1 : 1);
    m_history[m_target]->Show();
    return S_OK;
  });
}

}  // namespace shell
