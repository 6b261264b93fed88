#include "writer/ui/selection_tools/window_event_sink.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/view_binding.h"

using platform::ComPtr;

namespace {

constexpr DWORD kActivated = 770;
constexpr DWORD kDeactivated = 771;
constexpr DWORD kCloseQuery = 783;
constexpr DWORD kClose = 784;
// Answers of the close events: 2 lets the window close; 1 keeps it (close
// action "none"), the core removing it when its document closes.
constexpr HRESULT kLetClose = 2;
constexpr HRESULT kKeepWindow = 1;
constexpr LONG kAskToSave = -2;
constexpr OLECHAR kHorizontalRuler[] = u"Horz_Ruler";

}  // namespace

WindowEventSink::WindowEventSink() { ++vynuiLiveObjects(); }

WindowEventSink::~WindowEventSink() { --vynuiLiveObjects(); }

HRESULT WindowEventSink::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IGeneralEvent)
    *out = static_cast<IGeneralEvent*>(this);
  else if (iid == IID_IActionTarget)
    *out = static_cast<IActionTarget*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG WindowEventSink::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT WindowEventSink::showActiveCaret(bool visible) {
  if (!m_shellWindow) return E_POINTER;
  ComPtr<IShellDocumentFormViews> form;
  HRESULT hr = m_shellWindow->QueryInterface(IID_IShellDocumentFormViews, form.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IShellBaseCtrl> active;
  if (FAILED(hr = form->GetActiveView(active.put()))) return hr;
  if (!active) return E_FAIL;
  ComPtr<IShellControlHost> view;
  if (FAILED(hr = active->QueryInterface(IID_IShellControlHost, view.putVoid()))) return hr;
  ComPtr<IShellCaret> caret;
  if (FAILED(hr = view->GetCaret(caret.put()))) return hr;
  if (!caret) return E_FAIL;
  return caret->SetCaretVisible(visible ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT WindowEventSink::OnEvent(IUnknown*, DWORD eventId, ULONG_PTR, ULONG_PTR) {
  switch (eventId) {
    case kActivated: {
      if (!m_coreWindow) return S_OK;
      CallAutomationMethod(m_coreWindow, u"Activate", nullptr, 0, nullptr, nullptr, 0, nullptr);
      ComPtr<IDispatch> pane, selection;
      HRESULT hr = RequireAutomationObject(m_coreWindow, u"ActivePane", pane.put());
      if (FAILED(hr)) return hr;
      if (FAILED(hr = RequireAutomationObject(pane.get(), u"Selection", selection.put()))) return hr;
      LONG start = 0, end = 0;
      if (FAILED(hr = GetAutomationLong(selection.get(), u"Start", &start))) return hr;
      if (FAILED(hr = GetAutomationLong(selection.get(), u"End", &end))) return hr;
      // A range keeps the caret as it is; an insertion point shows it.
      if (start != end) return hr;
      return showActiveCaret(true);
    }
    case kDeactivated:
      if (!m_coreWindow) return S_OK;
      return showActiveCaret(false);
    case kCloseQuery:
      return kLetClose;
    case kClose: {
      if (!m_coreWindow) return kKeepWindow;
      // The window outlives its own handler; the core removes it when its
      // document closes.
      AddRef();
      if (CallAutomationLongs(m_coreWindow, u"Close", {kAskToSave, 0}) == S_OK) m_coreWindow = nullptr;
      Release();
      return kKeepWindow;
    }
    default:
      return CMDRES_NOT_HANDLED;
  }
}

HRESULT WindowEventSink::rulerTarget(IActionTarget** target) {
  *target = nullptr;
  if (!m_shellWindow) return E_POINTER;
  ComPtr<IShellDocumentFormViews> form;
  HRESULT hr = m_shellWindow->QueryInterface(IID_IShellDocumentFormViews, form.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IROShellViews> views;
  if (FAILED(hr = form->GetViews(views.put()))) return hr;
  if (!views) return E_FAIL;
  const INT index = views->IndexOfName(kHorizontalRuler);
  if (index < 0) return E_FAIL;
  ComPtr<IShellBaseCtrl> item;
  if (FAILED(hr = views->GetItem(index, item.put()))) return hr;
  if (!item) return E_FAIL;
  ComPtr<IShellControlHost> ruler;
  if (FAILED(hr = item->QueryInterface(IID_IShellControlHost, ruler.putVoid()))) return hr;
  hr = ruler->GetActionTarget(target);
  if (SUCCEEDED(hr) && !*target) hr = E_FAIL;
  return hr;
}

// A window without the ruler's target leaves the rulers' commands to the
// other targets (not handled).
HRESULT WindowEventSink::TransferProperty(const GUID* group, DWORD code, DWORD mode, VARIANT* value) {
  if (!group || *group != QAL_RULER) return CMDRES_OTHER_GROUP;
  ComPtr<IActionTarget> target;
  if (FAILED(rulerTarget(target.put()))) return CMDRES_NOT_HANDLED;
  return target->TransferProperty(group, code, mode, value);
}

HRESULT WindowEventSink::Execute(const GUID* group, DWORD command, DWORD flags, IDataPump* source) {
  if (!group || *group != QAL_RULER) return CMDRES_OTHER_GROUP;
  ComPtr<IActionTarget> target;
  if (FAILED(rulerTarget(target.put()))) return CMDRES_NOT_HANDLED;
  return target->Execute(group, command, flags, source);
}

HRESULT WindowEventSink::QueryStatus(const GUID* group, DWORD* status) {
  if (!group || *group != QAL_RULER) return CMDRES_OTHER_GROUP;
  ComPtr<IActionTarget> target;
  if (FAILED(rulerTarget(target.put()))) return CMDRES_NOT_HANDLED;
  return target->QueryStatus(group, status);
}

HRESULT _TxConnectWindowEvent(IUnknown* coreWindow, IUnknown* shellWindow) {
  if (!shellWindow) return E_INVALIDARG;
  try {
    ComPtr<IShellWindow> window;
    HRESULT hr = shellWindow->QueryInterface(IID_IShellWindow, window.putVoid());
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> core;
    if (coreWindow) coreWindow->QueryInterface(IID_IDispatch, core.putVoid());
    auto* sink = new (std::nothrow) WindowEventSink;
    if (!sink) return E_OUTOFMEMORY;
    hr = window->SetEventSink(static_cast<IGeneralEvent*>(sink));
    if (SUCCEEDED(hr)) hr = window->SetSource(static_cast<IActionTarget*>(sink));
    if (SUCCEEDED(hr)) sink->attach(core.get(), window.get());
    sink->Release();
    return hr;
  } catch (...) {
    return E_UNEXPECTED;
  }
}
