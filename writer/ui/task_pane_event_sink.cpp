#include "writer/ui/task_pane_event_sink.h"

#include <new>

#include "writer/core.h"
#include "writer/ui/core_application.h"
#include "writer/ui/live_objects.h"

namespace {

// The pane behind an event's sender, with a reference; null when the sender
// is not a task pane.
IShellTaskPane* paneOf(IUnknown* sender) {
  if (!sender) return nullptr;
  void* pane = nullptr;
  if (FAILED(sender->QueryInterface(IID_IShellTaskPane, &pane))) return nullptr;
  return static_cast<IShellTaskPane*>(pane);
}

}  // namespace

TaskPaneEventSink::TaskPaneEventSink() { ++vynuiLiveObjects(); }

TaskPaneEventSink::~TaskPaneEventSink() {
  if (m_shell) m_shell->Release();
  --vynuiLiveObjects();
}

TaskPaneEventSink* TaskPaneEventSink::Create(IUnknown* application, HRESULT* result) {
  auto* sink = new (std::nothrow) TaskPaneEventSink();
  HRESULT hr = sink ? sink->Bind(application) : E_OUTOFMEMORY;
  if (result) *result = hr;
  return sink;
}

HRESULT TaskPaneEventSink::Bind(IUnknown* application) {
  if (!application) return E_FAIL;
  m_application = application;
  IUnknown* shell = nullptr;
  HRESULT hr = coreApplication(application)->GetShell(&shell);
  if (shell) {
    void* typed = nullptr;
    if (SUCCEEDED(shell->QueryInterface(IID_IShellApplication, &typed)))
      m_shell = static_cast<IShellApplication*>(typed);
    shell->Release();
  }
  return hr;
}

ULONG TaskPaneEventSink::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT TaskPaneEventSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IGeneralEvent) {
    *object = static_cast<IGeneralEvent*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TaskPaneEventSink::OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR, ULONG_PTR argument2) {
  IShellTaskPane* pane = nullptr;
  bool shown = false;
  switch (eventId) {
    case kEventPaneHidden:
    case kEventPaneShown:
      pane = paneOf(sender);
      shown = eventId == kEventPaneShown;
      break;
    case kEventTaskPanesChanged: {
      IUnknown* current = nullptr;
      if (m_shell && SUCCEEDED(m_shell->GetCurrentTaskPane(&current)) && current) {
        pane = paneOf(current);
        current->Release();
      }
      shown = argument2 != 0;
      break;
    }
    default:
      return CMDRES_NOT_HANDLED;
  }
  if (!pane) return CMDRES_NOT_HANDLED;
  const HRESULT hr = shown ? PaneShown(pane) : PaneHidden(pane);
  pane->Release();
  return hr;
}

HRESULT TaskPaneEventSink::PaneShown(IShellTaskPane* pane) {
  INT id = 0;
  if (FAILED(pane->GetId(&id))) return CMDRES_NOT_HANDLED;
  if (id == m_shownPane) return S_OK;
  m_shownPane = id;
  if (id != kNewDocumentPane) return CMDRES_NOT_HANDLED;
  pane->Refresh();
  return S_OK;
}

HRESULT TaskPaneEventSink::PaneHidden(IShellTaskPane* pane) {
  INT id = 0;
  if (FAILED(pane->GetId(&id)) || id != kStylesPane) return CMDRES_NOT_HANDLED;
  if (!m_application) return S_OK;  // an unbound sink knows no document
  IQVynDocument* document = nullptr;
  coreApplication(m_application)->GetActiveDocument(&document);
  if (!document) return S_OK;
  void* hub = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQEventHub, &hub);
  document->Release();
  if (FAILED(hr)) return hr;
  if (!hub) return S_OK;
  // The hub compares listeners by address only; this sink is never one of
  // its text listeners, so the answer (E_FAIL when absent) is not used.
  auto* events = static_cast<IQVynDocEventHub*>(hub);
  events->RemoveListener(reinterpret_cast<IQTextChangeListener*>(static_cast<IGeneralEvent*>(this)));
  events->Release();
  return S_OK;
}
