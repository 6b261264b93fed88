#pragma once

// Stand-ins for the shell application, its task-pane list and its panes.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/dialog.h"
#include "shell/shell_forms.h"
#include "shell/task_pane.h"

// The counting and IShellBaseCtrl part every shell fake shares: it answers
// its own interface id and IUnknown, counts references and never frees.
template <typename Interface, const IID& kIid>
class FakeShellObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == kIid || iid == IID_IUnknown) {
      *out = static_cast<Interface*>(this);
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
};

template <typename Interface, const IID& kIid>
class FakeShellControl : public FakeShellObject<Interface, kIid> {
 public:
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
};

class FakePane final : public FakeShellControl<IShellTaskPane, IID_IShellTaskPane> {
 public:
  explicit FakePane(INT paneId) : id(paneId) {}
  HRESULT STDMETHODCALLTYPE GetId(INT* out) override {
    *out = id;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Show() override {
    ++shows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Refresh() override {
    ++refreshes;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override {
    eventSink = sink;
    return S_OK;
  }
  INT id;
  int refreshes = 0;
  int shows = 0;
  IGeneralEvent* eventSink = nullptr;  // as set, no reference kept
};

class FakePaneList final : public FakeShellObject<IROShellTaskPanes, IID_IROShellTaskPanes> {
 public:
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override {
    *count = static_cast<INT>(panes.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellTaskPane** pane) override {
    *pane = nullptr;
    if (index < 0 || index >= static_cast<INT>(panes.size())) return E_INVALIDARG;
    panes[index]->AddRef();
    *pane = panes[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrent(IShellTaskPane** pane) override { return GetItem(current, pane); }
  INT STDMETHODCALLTYPE IndexOf(IShellTaskPane*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfId(INT id) override {
    for (std::size_t i = 0; i < panes.size(); ++i)
      if (panes[i]->id == id) return static_cast<INT>(i);
    return -1;
  }
  std::vector<FakePane*> panes;
  INT current = -1;
};

// A modal dialog that runs a given edit and closes with a given result.
class FakeDialog final : public FakeShellControl<IShellDialog, IID_IShellDialog> {
 public:
  HRESULT STDMETHODCALLTYPE GetId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowModal() override {
    ++runs;
    if (edit) edit();
    return result;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveDialogOffRect(const RECT*) override { return S_OK; }
  std::function<void()> edit;
  HRESULT result = 1;
  int runs = 0;
};

// Holds one reference on what it is given and drops it when replaced or
// destroyed, as the shell's objects do.
template <typename T>
struct HeldReference {
  HeldReference() = default;
  HeldReference(const HeldReference&) = delete;
  HeldReference& operator=(const HeldReference&) = delete;
  ~HeldReference() { reset(nullptr); }
  void reset(T* value) {
    if (value) value->AddRef();
    if (object) object->Release();
    object = value;
  }
  T* object = nullptr;
};

// The main window or a document window: records its source, event sink,
// state and closes; a close runs onClose and answers closeAnswer.
class FakeMainWindow final : public FakeShellControl<IShellWindow, IID_IUnknown> {
 public:
  HRESULT STDMETHODCALLTYPE GetId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetLeft(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLeft(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTop(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTop(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWidth(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWidth(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHeight(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHeight(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindowState(INT* out) override {
    *out = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetWindowState(INT value) override {
    state = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Close() override {
    ++closes;
    if (onClose) onClose();
    return closeAnswer;
  }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override {
    eventSink.reset(sink);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* value) override {
    source.reset(value);
    return S_OK;
  }
  INT state = 0;
  int closes = 0;
  HRESULT closeAnswer = S_OK;
  std::function<void()> onClose;
  HeldReference<IGeneralEvent> eventSink;
  HeldReference<IUnknown> source;
};

// The shell's document-window list.
class FakeWindowList final : public FakeShellObject<IROShellWindows, IID_IROShellWindows> {
 public:
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override {
    *count = static_cast<INT>(windows.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellWindow** window) override {
    *window = nullptr;
    if (index < 0 || index >= static_cast<INT>(windows.size())) return E_INVALIDARG;
    windows[index]->AddRef();
    *window = windows[index];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow**) override { return E_NOTIMPL; }
  INT STDMETHODCALLTYPE IndexOf(IShellWindow*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR*) override { return -1; }
  std::vector<FakeMainWindow*> windows;
};

// A shell application that answers its task-pane list and current pane.
class FakeShell final : public FakeShellControl<IShellApplication, IID_IShellApplication> {
 public:
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BringToFront() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Quit() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent* sink) override {
    notifySink.reset(sink);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetReserved(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR*, UINT flags) override {
    messages.emplace_back(text ? text : u"", flags);
    return messageAnswer;
  }
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) override {
    if (!onCommonDialog) return E_NOTIMPL;
    return onCommonDialog(id, argument, result);
  }
  // Answers RunCommonDialog when a test gives it.
  std::function<HRESULT(INT id, IUnknown* argument, IUnknown** result)> onCommonDialog;
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ShowDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                       INT_PTR userData, IUnknown** out) override {
    lastDialogId = id;
    lastSource = source;
    dialogRequests.push_back({id, source, dataObject, sink, userData});
    if (onShowDialog) onShowDialog(id, sink);
    *out = nullptr;
    if (!dialog) return dialogFailure;
    dialog->AddRef();
    *out = dialog;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown** pane) override {
    IShellTaskPane* current = nullptr;
    list.GetCurrent(&current);
    *pane = current;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown** panes) override {
    list.AddRef();
    *panes = &list;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown** out) override {
    windowList.AddRef();
    *out = &windowList;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** out) override {
    *out = mainWindow;
    if (!mainWindow) return mainWindowFailure;
    mainWindow->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown* application) override {
    ++attachCalls;
    attached = application;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryHook(INT, VARIANT_BOOL* answer) override {
    ++hookQueries;
    *answer = hook;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyHook(INT, VARIANT_BOOL value) override {
    notified.push_back(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCursor(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCursor(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND) override { return E_NOTIMPL; }
  // Declared first so the held objects go after the shell's other parts.
  HeldReference<IGeneralEvent> notifySink;
  FakeMainWindow* mainWindow = nullptr;
  HRESULT mainWindowFailure = E_NOTIMPL;
  int attachCalls = 0;
  IUnknown* attached = reinterpret_cast<IUnknown*>(1);
  FakePaneList list;
  // What ShowDialog hands out, or its failure when there is no dialog.
  IUnknown* dialog = nullptr;
  HRESULT dialogFailure = E_FAIL;
  VARIANT_BOOL hook = 0;
  int hookQueries = 0;
  std::vector<VARIANT_BOOL> notified;
  FakeWindowList windowList;
  INT lastDialogId = 0;
  IUnknown* lastSource = nullptr;
  // Message boxes (text, flags) and what every ShowDialog was given.
  struct DialogRequest {
    INT id;
    IUnknown* source;
    IUnknown* dataObject;
    IGeneralEvent* sink;
    INT_PTR userData;
  };
  std::vector<std::pair<std::u16string, UINT>> messages;
  HRESULT messageAnswer = 1;
  std::vector<DialogRequest> dialogRequests;
  std::function<void(INT id, IGeneralEvent* sink)> onShowDialog;
};
