#include "writer/ui/application_event_sink.h"

#include <algorithm>
#include <new>

#include "platform/base/com_ptr.h"
#include "shell/ro_strings.h"
#include "shell/shell_forms.h"
#include "shell/task_pane.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/task_pane_event_sink.h"

using platform::ComPtr;

namespace {

bool refusedGroup(const GUID* group) {
  return group != nullptr && (*group == kGroupRuler || *group == kGroupLocalHotkeys);
}

// Story types of footnotes, endnotes and comments.
bool isNoteStory(LONG storyType) { return storyType >= 2 && storyType <= 4; }

// Commands whose state depends on the caret's story: the word processor's
// text boxes (exchanged as the drawing commands 41101 and 41102) and the
// drawing palettes.
bool storyCheckedCommand(DWORD commandId) {
  return (commandId >= 41097 && commandId <= 41100) || (commandId >= 41106 && commandId <= 41112) ||
         commandId == 41101 || commandId == 41102;
}

}  // namespace

ApplicationEventSink* ApplicationEventSink::Create() { return new (std::nothrow) ApplicationEventSink(); }

ApplicationEventSink::ApplicationEventSink() { ++vynuiLiveObjects(); }

ApplicationEventSink::~ApplicationEventSink() { --vynuiLiveObjects(); }

HRESULT ApplicationEventSink::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDataPump || iid == IID_IActionTarget)
    *object = static_cast<IActionTarget*>(this);
  else if (iid == IID_IGeneralEvent)
    *object = &m_events;
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG ApplicationEventSink::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT ApplicationEventSink::RegisterCommand(DWORD commandId, DWORD propertyId, ICommandHandler* handler,
                                              LONG_PTR defaultValue) {
  if (applicationDispatcher == nullptr) return E_UNEXPECTED;
  return applicationDispatcher->RegisterCommand(commandId, propertyId, handler, defaultValue);
}

HRESULT ApplicationEventSink::QueryStatus(const GUID* group, DWORD* status) {
  if (status == nullptr) return E_POINTER;
  if (refusedGroup(group)) {
    *status = 0;
    return CMDRES_OTHER_GROUP;
  }
  *status = group != nullptr && *group == kGroupHotkey ? 7 : 5;
  return S_OK;
}

void ApplicationEventSink::RefreshPrintPreview() {
  if (m_application == nullptr) return;
  IUnknown* view = nullptr;
  if (FAILED(coreApplication(m_application)->GetActiveView(&view))) return;  // the flag stays
  m_printPreview = 0;
  if (view == nullptr) return;
  IDispatch* automation = nullptr;
  LONG type = 0;
  if (SUCCEEDED(view->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&automation))) && automation) {
    if (SUCCEEDED(GetAutomationLong(automation, u"Type", &type)) && type == kViewTypePrintPreview) m_printPreview = 1;
    automation->Release();
  }
  view->Release();
}

bool ApplicationEventSink::InPreviewList(DWORD commandId) const {
  return std::find(previewCommands.begin(), previewCommands.end(), commandId) != previewCommands.end();
}

IActionTarget* ApplicationEventSink::ViewTarget() {
  if (m_application == nullptr) return nullptr;
  IUnknown* view = nullptr;
  if (FAILED(coreApplication(m_application)->GetActiveView(&view)) || view == nullptr) return nullptr;
  IActionTarget* target = nullptr;
  view->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(&target));
  view->Release();
  return target;
}

bool ApplicationEventSink::InNoteStory() {
  if (m_application == nullptr) return false;
  IUnknown* selection = nullptr;
  if (FAILED(coreApplication(m_application)->GetActiveViewSelection(&selection)) || selection == nullptr) return false;
  IDispatch* automation = nullptr;
  LONG storyType = 0;
  bool note = false;
  if (SUCCEEDED(selection->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&automation))) && automation) {
    note = SUCCEEDED(GetAutomationLong(automation, u"StoryType", &storyType)) && isNoteStory(storyType);
    automation->Release();
  }
  selection->Release();
  return note;
}

HRESULT ApplicationEventSink::TransferProperty(const GUID* group, DWORD code, DWORD context, VARIANT* value) {
  if (refusedGroup(group)) return CMDRES_OTHER_GROUP;
  RefreshPrintPreview();

  DWORD commandId = code & 0xFFFF;
  DWORD propertyId = code >> 16;
  if (commandId == 12000 || commandId == 12001) {
    commandId = commandId == 12000 ? 41101 : 41102;
    code = (code & 0xFFFF0000u) | commandId;
    group = &kGroupObject;
  }
  if (storyCheckedCommand(commandId) && InNoteStory()) return S_OK;  // the shell keeps its preset

  // The value slot is one pointer-sized word.
  auto* out = reinterpret_cast<ULONG_PTR*>(value);
  if (m_printPreview && propertyId == previewFilterProperty && !InPreviewList(commandId)) {
    if (out) *out = static_cast<ULONG_PTR>(static_cast<LONG_PTR>(previewFilterAnswer));
    return S_OK;
  }

  if (IActionTarget* target = ViewTarget()) {
    HRESULT hr = E_FAIL;
    try {
      hr = target->TransferProperty(group, code, context, value);
    } catch (...) {
      hr = E_UNEXPECTED;
    }
    target->Release();
    if (hr == S_OK) return S_OK;
  }

  if (applicationDispatcher != nullptr)
    if (CommandState* state = applicationDispatcher->find(commandId))
      return applicationDispatcher->TransferProperty(state, code, context, out);

  if (documentDispatcher != nullptr)
    if (CommandState* state = documentDispatcher->find(commandId))
      if (PropertySlot* slot = state->findSlot(propertyId)) {
        if (out) *out = static_cast<ULONG_PTR>(slot->defaultValue);
        return S_OK;
      }
  return CMDRES_NOT_HANDLED;
}

HRESULT ApplicationEventSink::Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source) {
  if (refusedGroup(group)) return CMDRES_OTHER_GROUP;
  RefreshPrintPreview();
  if (m_printPreview && !InPreviewList(commandId)) return S_OK;  // ignored in print preview

  if (IActionTarget* target = ViewTarget()) {
    HRESULT hr = E_FAIL;
    try {
      hr = target->Execute(group, commandId, flags, source);
    } catch (...) {
      hr = E_UNEXPECTED;
    }
    target->Release();
    if (hr == S_OK) return S_OK;
  }
  if (m_commandService != nullptr &&
      m_commandService->DispatchCommand(reinterpret_cast<ULONG_PTR>(group), commandId, flags,
                                        reinterpret_cast<ULONG_PTR>(source)) == S_OK)
    return S_OK;
  if (applicationDispatcher != nullptr)
    if (CommandState* state = applicationDispatcher->find(commandId))
      return applicationDispatcher->Execute(state->handler(), group, commandId, flags, source);
  return CMDRES_NOT_HANDLED;
}

HRESULT ApplicationEventSink::OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR argument1, ULONG_PTR argument2) {
  switch (eventId) {
    case kEventTaskPanesChanged: {
      if (taskPaneSink == nullptr) return CMDRES_OTHER_GROUP;
      IGeneralEvent* sink = nullptr;
      if (FAILED(taskPaneSink->QueryInterface(IID_IGeneralEvent, reinterpret_cast<void**>(&sink))) || !sink)
        return CMDRES_OTHER_GROUP;
      HRESULT hr = sink->OnEvent(sender, eventId, argument1, argument2);
      sink->Release();
      return hr;
    }
    case kEventOpenFiles:
      return OpenFiles(argument1);
    case kEventMainWindowCloseQuery:
      return CloseQuery();
    case kEventMainWindowClosed:
      return S_OK;
    default:
      return CMDRES_OTHER_GROUP;
  }
}

HRESULT ApplicationEventSink::OpenFiles(ULONG_PTR list) {
  auto* names = reinterpret_cast<IROStrings*>(list);
  if (names == nullptr) return E_UNEXPECTED;
  IDispatch* automation = nullptr;
  IDispatch* documents = nullptr;
  if (m_application != nullptr && SUCCEEDED(coreApplication(m_application)->QueryAppAutomation(&automation)) &&
      automation != nullptr)
    GetAutomationObject(automation, u"Documents", &documents);
  LONG count = 0;
  names->GetCount(&count);
  for (LONG i = 0; i < count && documents != nullptr; ++i) {
    BSTR name = nullptr;
    if (FAILED(names->GetItem(i, &name)) || name == nullptr || name[0] == 0) {
      SysFreeString(name);
      continue;
    }
    VARIANT fileName;
    VariantInit(&fileName);
    fileName.vt = VT_BSTR;
    fileName.bstrVal = name;
    VARIANT visible;
    VariantInit(&visible);
    visible.vt = VT_BOOL;
    visible.boolVal = VARIANT_TRUE;
    const OLECHAR* namedNames[] = {u"Visible"};
    VARIANT opened;
    VariantInit(&opened);
    CallAutomationMethod(documents, u"Open", &fileName, 1, namedNames, &visible, 1, &opened);  // results ignored
    VariantClear(&opened);
    VariantClear(&fileName);
  }
  if (documents) documents->Release();
  if (automation) automation->Release();
  return S_OK;
}

HRESULT ApplicationEventSink::CloseQuery() {
  // Each document window runs its own close query (the core asks about
  // unsaved changes there), last window first.
  ComPtr<IROShellWindows> windows;
  ComPtr<IShellApplication> shell;
  if (m_application != nullptr && SUCCEEDED(GetShellApplication(m_application, shell.put()))) {
    ComPtr<IUnknown> listObject;
    shell->GetWindows(listObject.put());
    if (listObject) listObject.queryInterface(IID_IROShellWindows, windows);
  }
  if (windows) {
    INT count = 0;
    windows->GetCount(&count);
    for (INT i = count - 1; i >= 0; --i) {
      ComPtr<IShellWindow> window;
      if (SUCCEEDED(windows->GetItem(i, window.put())) && window) window->Close();
    }
  }

  ComPtr<IDispatch> automation, documents;
  LONG open = 0;
  if (m_application != nullptr && SUCCEEDED(GetApplicationAutomation(m_application, automation.put())) &&
      SUCCEEDED(GetAutomationObject(automation.get(), u"Documents", documents.put())) && documents &&
      SUCCEEDED(GetAutomationLong(documents.get(), u"Count", &open)))
    return open == 0 ? kCloseQueryAllow : kCloseQueryKeepOpen;
  // Without the documents collection the windows left decide.
  INT left = 0;
  if (windows) windows->GetCount(&left);
  return left == 0 ? kCloseQueryAllow : kCloseQueryKeepOpen;
}

// ---- Entry points
// ----------------------------------------------------------------

namespace {

HRESULT hostOf(IUnknown* global, IUnknown** host) {
  *host = nullptr;
  if (global == nullptr) return E_INVALIDARG;
  return static_cast<IQUilGlobal*>(global)->GetHost(host);
}

// Gives every task pane of the shell the task-pane sink, in index order.
void bindTaskPanes(IShellApplication* shell, IGeneralEvent* sink) {
  IUnknown* panesObject = nullptr;
  if (FAILED(shell->GetTaskPanes(&panesObject)) || panesObject == nullptr) return;
  IROShellTaskPanes* panes = nullptr;
  if (SUCCEEDED(panesObject->QueryInterface(IID_IROShellTaskPanes, reinterpret_cast<void**>(&panes))) && panes) {
    INT count = 0;
    panes->GetCount(&count);
    for (INT i = 0; i < count; ++i) {
      IShellTaskPane* pane = nullptr;
      if (SUCCEEDED(panes->GetItem(i, &pane)) && pane) {
        pane->SetEventSink(sink);
        pane->Release();
      }
    }
    panes->Release();
  }
  panesObject->Release();
}

IShellApplication* shellOf(IUnknown* application, HRESULT* result) {
  IShellApplication* shell = nullptr;
  *result = GetShellApplication(application, &shell);
  return shell;
}

}  // namespace

HRESULT _TxInitializeUilGbl(IUnknown* global) {
  IUnknown* host = nullptr;
  HRESULT hr = hostOf(global, &host);
  if (SUCCEEDED(hr)) {
    _TxGetCmdDispatcher(host, 1);
    if (host) host->Release();
  }
  return hr;
}

HRESULT _TxTerminateUilGbl(IUnknown* global) {
  IUnknown* host = nullptr;
  HRESULT hr = hostOf(global, &host);
  if (SUCCEEDED(hr)) {
    DestroyCmdDispatchers(host);
    if (host) host->Release();
  }
  return hr;
}

HRESULT _TxConnectAppEvent(IUnknown* application, IUnknown* global, DWORD* cookie) {
  if (application == nullptr) return E_INVALIDARG;

  // The task-pane sink goes to every pane first.
  HRESULT hr = S_OK;
  TaskPaneEventSink* paneSink = TaskPaneEventSink::Create(application, &hr);
  if (paneSink == nullptr) return E_OUTOFMEMORY;
  if (IShellApplication* shell = shellOf(application, &hr)) {
    bindTaskPanes(shell, paneSink);
    shell->Release();
  }

  ApplicationEventSink* sink = ApplicationEventSink::Create();
  if (sink == nullptr) {
    paneSink->Release();
    return E_OUTOFMEMORY;
  }
  IShellApplication* shell = nullptr;
  if (global == nullptr) {
    hr = E_INVALIDARG;
  } else {
    sink->setApplication(application);
    shell = shellOf(application, &hr);
    if (shell != nullptr) {
      IQUilCommands* service = nullptr;
      hr = static_cast<IQUilGlobal*>(global)->QueryService(IID_IQUilCommands, reinterpret_cast<void**>(&service));
      if (SUCCEEDED(hr)) {
        sink->setCommandService(service);  // held without a reference
        if (service) service->Release();
        shell->SetNotifySink(sink->events());
        IShellMainForm* mainWindow = nullptr;
        hr = shell->GetMainFormInterface(&mainWindow);
        if (SUCCEEDED(hr) && mainWindow != nullptr) {
          mainWindow->SetSource(static_cast<IActionTarget*>(sink));
          mainWindow->SetEventSink(sink->events());
          mainWindow->SetWindowState(SHELL_WINDOW_MAXIMISED);
        }
        if (mainWindow) mainWindow->Release();
      }
    }
  }

  // The table is built whatever the connection gave.
  RegisterAppCommandHandlers(sink, application, paneSink);
  paneSink->Release();

  if (SUCCEEDED(hr)) {
    if (shell) shell->AttachCoreApplication(nullptr);
    if (cookie) *cookie = 1;
    IActionTarget* target = nullptr;
    sink->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(&target));
    hr = static_cast<IQUilGlobal*>(global)->SetEntry(kAppCommandTargetKey, target);
    if (target) target->Release();
  }
  if (shell) shell->Release();
  sink->Release();
  return hr;
}
