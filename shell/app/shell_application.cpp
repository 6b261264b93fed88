#include "shell/app/shell_application.h"

#include "include/shell/image_manager.h"
#include "include/shell/tool_tip.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "shell/app/genius_message.h"
#include "shell/app/message_box.h"
#include "shell/app/string_list.h"

namespace shell {
namespace {

template <typename T>
void replaceReference(T*& slot, T* value) {
  if (value) value->AddRef();
  T* old = slot;
  slot = value;
  if (old) old->Release();
}

// Runs an operation, turning any exception into E_UNEXPECTED (invariant 2).
template <typename F>
HRESULT guarded(F&& operation) {
  try {
    return operation();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

std::u16string_view textOf(const OLECHAR* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

TShellApplication* TShellApplication::Create(Application& application, IExceptionsManager* exceptionsManager) {
  return new TShellApplication(application, exceptionsManager);
}

TShellApplication::TShellApplication(Application& application, IExceptionsManager* exceptionsManager)
    : m_application(application) {
  replaceReference(m_exceptionsManager, exceptionsManager);
  m_saved = application.events;
  application.events.OnActivate = [this] {
    if (m_saved.OnActivate) m_saved.OnActivate();
    sendEvent(kEventActivated, 0, 0);
    if (IShellLoopHook* hook = m_application.loop().loopHook()) hook->OnAppActivate();
  };
  application.events.OnDeactivate = [this] {
    if (m_saved.OnDeactivate) m_saved.OnDeactivate();
    sendEvent(kEventDeactivated, 0, 0);
  };
  application.events.OnMinimize = [this] {
    if (m_saved.OnMinimize) m_saved.OnMinimize();
    sendEvent(kEventMinimized, 1, 0);
  };
  application.events.OnRestore = [this] {
    if (m_saved.OnRestore) m_saved.OnRestore();
    sendEvent(kEventMinimized, 0, 0);
  };
  application.loop().idleHandlers().AddAppEventHandler(idleHandler, this);
}

TShellApplication::~TShellApplication() {
  m_application.events = m_saved;
  m_application.loop().idleHandlers().RemoveAppEventHandler(idleHandler, this);
  replaceReference<IGeneralEvent>(m_sink, nullptr);
  replaceReference<IActionTarget>(m_actionTarget, nullptr);
  replaceReference<IUnknown>(m_coreApplication, nullptr);
  replaceReference<IExceptionsManager>(m_exceptionsManager, nullptr);
  replaceReference<IUnknown>(m_imageManager, nullptr);
}

void TShellApplication::setImageManager(IUnknown* manager) { replaceReference<IUnknown>(m_imageManager, manager); }

ULONG TShellApplication::Release() {
  ULONG remaining;
  if (m_refs.release(&remaining)) delete this;
  return remaining;
}

void TShellApplication::idleHandler(void* object, void*, bool& done) {
  static_assert(sizeof(bool) == 1, "the idle event hands the core the address of a one-byte Done flag");
  static_cast<TShellApplication*>(object)->sendEvent(kEventIdle, 0, reinterpret_cast<ULONG_PTR>(&done));
}

void TShellApplication::sendEvent(DWORD id, ULONG_PTR argument1, ULONG_PTR argument2) {
  IGeneralEvent* sink = m_sink;
  if (!sink) return;
  sink->AddRef();
  struct Hold {
    IGeneralEvent* sink;
    ~Hold() { sink->Release(); }
  } hold{sink};
  sink->OnEvent(self(), id, argument1, argument2);
}

bool TShellApplication::sendOpenFiles(const std::vector<std::u16string>& names) {
  if (!m_sink) return false;
  TROStringsAdapter* adapter = new TROStringsAdapter;
  adapter->list().BeginUpdate();
  for (const std::u16string& name : names) adapter->list().Add(name);
  adapter->list().EndUpdate();
  IROStrings* strings = adapter;
  sendEvent(kEventOpenFiles, reinterpret_cast<ULONG_PTR>(strings), 0);
  adapter->Release();
  return true;
}

void TShellApplication::notifyTaskPaneArea(ULONG_PTR taskPanes, bool shown) {
  sendEvent(kEventTaskPaneArea, taskPanes, shown ? 1 : 0);
}

HRESULT TShellApplication::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IShellToolTip) {
    // The tip is made on the first request and kept by the forms.
    IUnknown* tip = forms.toolTip ? forms.toolTip() : nullptr;
    if (!tip) return E_NOINTERFACE;
    *object = tip;
  } else if (iid == IID_IExceptionsManager) {
    if (!m_exceptionsManager) return E_NOINTERFACE;
    *object = m_exceptionsManager;
  } else if (iid == IID_IShellLoopHookHost) {
    *object = static_cast<IShellLoopHookHost*>(this);
  } else if (iid == IID_IQClipboardService) {
    *object = static_cast<IQClipboardService*>(this);
  } else if (iid == IID_IShellApplication || iid == IID_IShellBaseCtrl || iid == IID_IUnknown) {
    *object = self();
  } else if (iid == IID_IActionTarget) {
    if (!m_actionTarget) return E_NOINTERFACE;
    *object = m_actionTarget;
  } else if (iid == IID_IImageManager) {
    if (!m_imageManager) return E_NOINTERFACE;
    return m_imageManager->QueryInterface(iid, object);
  } else {
    return E_NOINTERFACE;
  }
  static_cast<IUnknown*>(*object)->AddRef();
  return S_OK;
}

HWND TShellApplication::GetHandle() {
  return m_application.handle();
}

HRESULT TShellApplication::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(u"Application");
  return S_OK;
}

HRESULT TShellApplication::GetActive(VARIANT_BOOL* active) {
  if (!active) return E_POINTER;
  *active = m_application.active() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT TShellApplication::GetUserData(INT_PTR* data) {
  if (!data) return E_POINTER;
  *data = m_userData;
  return S_OK;
}

HRESULT TShellApplication::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TShellApplication::GetTitle(BSTR* title) {
  if (!title) return E_POINTER;
  *title = nullptr;
  return guarded([&] {
    const std::u16string text = m_application.title();
    *title = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
  });
}

HRESULT TShellApplication::SetTitle(const OLECHAR* title) {
  return guarded([&] {
    m_application.setTitle(textOf(title));
    return S_OK;
  });
}

HRESULT TShellApplication::GetState(INT* state) {
  if (!state) return E_POINTER;
  *state = m_application.minimized() ? 1 : 0;
  return S_OK;
}

HRESULT TShellApplication::SetState(INT state) {
  return guarded([&] {
    if (state == 0) m_application.restore();
    if (state == 1) m_application.minimize();
    return S_OK;
  });
}

HRESULT TShellApplication::BringToFront() {
  HWND target = ::GetActiveWindow();
  if (!target) target = m_application.mainForm;
  if (target && IsWindowVisible(target) && IsWindowEnabled(target)) SetForegroundWindow(target);
  return S_OK;
}

HRESULT TShellApplication::GetTerminated(VARIANT_BOOL* terminated) {
  if (!terminated) return E_POINTER;
  *terminated = m_application.terminated() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT TShellApplication::Quit() {
  return guarded([&] {
    if (!m_application.callTerminateProcs()) return S_FALSE;
    if (m_application.mainForm && m_application.releaseMainForm) m_application.releaseMainForm();
    PostQuitMessage(0);
    replaceReference<IGeneralEvent>(m_sink, nullptr);
    replaceReference<IActionTarget>(m_actionTarget, nullptr);
    replaceReference<IUnknown>(m_coreApplication, nullptr);
    if (forms.detachForms) forms.detachForms();
    return S_OK;
  });
}

HRESULT TShellApplication::GetNotifySink(IGeneralEvent** sink) {
  if (!sink) return E_POINTER;
  *sink = m_sink;
  if (m_sink) m_sink->AddRef();
  return S_OK;
}

HRESULT TShellApplication::SetNotifySink(IGeneralEvent* sink) {
  replaceReference(m_sink, sink);
  return S_OK;
}

HRESULT TShellApplication::GetActionTarget(IActionTarget** target) {
  if (!target) return E_POINTER;
  *target = m_actionTarget;
  if (m_actionTarget) m_actionTarget->AddRef();
  return S_OK;
}

HRESULT TShellApplication::SetActionTarget(IActionTarget* target) {
  replaceReference(m_actionTarget, target);
  return S_OK;
}

HRESULT TShellApplication::GetReserved(IUnknown** reserved) {
  if (!reserved) return E_POINTER;
  *reserved = nullptr;
  return S_OK;
}

HRESULT TShellApplication::ShowMessageBox(const OLECHAR* text, const OLECHAR* caption, UINT flags) {
  return guarded([&] { return static_cast<HRESULT>(ShellMessageBox(textOf(text), textOf(caption), flags)); });
}

HRESULT TShellApplication::RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) {
  if (result) *result = nullptr;
  if (!forms.runCommonDialog) return E_UNEXPECTED;
  return guarded([&] { return static_cast<HRESULT>(forms.runCommonDialog(id, argument, result)); });
}

HRESULT TShellApplication::ShowGeniusMessage(const OLECHAR* text, const OLECHAR* caption, UINT flags,
                                             IGeneralEvent* sink, INT slot) {
  return guarded([&] {
    return static_cast<HRESULT>(shell::ShowGeniusMessage(textOf(text), textOf(caption), flags, sink, slot));
  });
}

HRESULT TShellApplication::ShowDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                      INT_PTR userData, IUnknown** dialog) {
  if (dialog) *dialog = nullptr;
  if (!forms.showDialog) return E_NOTIMPL;
  return guarded([&] { return forms.showDialog(id, source, dataObject, sink, userData, dialog); });
}

HRESULT TShellApplication::GetCurrentTaskPane(IUnknown** pane) {
  if (!pane) return E_POINTER;
  *pane = nullptr;
  if (!forms.currentTaskPane) return S_OK;
  return guarded([&] { return forms.currentTaskPane(pane); });
}

HRESULT TShellApplication::GetTaskPanes(IUnknown** panes) {
  if (panes) *panes = nullptr;
  if (!forms.taskPanes) return E_NOTIMPL;
  if (!panes) return E_POINTER;
  *panes = forms.taskPanes;
  forms.taskPanes->AddRef();
  return S_OK;
}

HRESULT TShellApplication::NavigateTaskPane(INT code) {
  if (!forms.navigateTaskPane) return E_NOTIMPL;
  return guarded([&] { return forms.navigateTaskPane(code); });
}

HRESULT TShellApplication::CreateDocumentWindow(INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData,
                                                IShellWindow** window) {
  if (window) *window = nullptr;
  if (!forms.createDocumentWindow) return E_NOTIMPL;
  return guarded([&] { return forms.createDocumentWindow(id, source, sink, userData, window); });
}

HRESULT TShellApplication::GetActiveWindow(IShellWindow** window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!forms.activeWindow) return S_OK;
  return guarded([&] { return forms.activeWindow(window); });
}

HRESULT TShellApplication::GetWindows(IUnknown** windows) {
  if (windows) *windows = nullptr;
  if (!forms.windows) return E_NOTIMPL;
  if (!windows) return E_POINTER;
  *windows = forms.windows;
  forms.windows->AddRef();
  return S_OK;
}

HRESULT TShellApplication::ArrangeWindows(INT kind) {
  if (!m_application.mainForm || kind < 0 || kind > 3) return S_FALSE;
  return guarded([&] {
    if (arrangeWindows) arrangeWindows(kind);
    return S_OK;
  });
}

HRESULT TShellApplication::GetMainFormInterface(IShellMainForm** form) {
  if (!form) return E_POINTER;
  *form = nullptr;
  if (m_application.mainForm && m_mainFormInterface) {
    *form = m_mainFormInterface;
    m_mainFormInterface->AddRef();
  }
  return S_OK;
}

HRESULT TShellApplication::AttachCoreApplication(IUnknown* application) {
  replaceReference(m_coreApplication, application);
  return S_OK;
}

HRESULT TShellApplication::QueryHook(INT id, VARIANT_BOOL* answer) {
  if (!answer) return E_POINTER;
  *answer = VARIANT_FALSE;
  return guarded([&] {
    if (queryHandler) queryHandler(*answer, id);
    return S_OK;
  });
}

HRESULT TShellApplication::NotifyHook(INT id, VARIANT_BOOL value) {
  return guarded([&] {
    if (notifyHandler) notifyHandler(value != VARIANT_FALSE, id);
    return S_OK;
  });
}

HRESULT TShellApplication::GetCursor(INT* cursor) {
  if (!cursor) return E_POINTER;
  *cursor = m_application.screenCursor;
  return S_OK;
}

HRESULT TShellApplication::SetCursor(INT cursor) {
  m_application.screenCursor = cursor;
  return S_OK;
}

HRESULT TShellApplication::FlushMessages(HWND window) {
  // A null window would mean every message of the thread, WM_QUIT included.
  if (!window) return S_OK;
  MSG message;
  while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
  }
  return S_OK;
}

HRESULT TShellApplication::GetLoopHook(IShellLoopHook** hook) {
  if (!hook) return E_POINTER;
  *hook = m_application.loop().loopHook();
  if (*hook) (*hook)->AddRef();
  return S_OK;
}

HRESULT TShellApplication::SetLoopHook(IShellLoopHook* hook) {
  m_application.loop().SetLoopHook(hook);
  return S_OK;
}

HRESULT TShellApplication::GetClipboard(IDataObject** dataObject) {
  return OleGetClipboard(dataObject);
}

HRESULT TShellApplication::SetClipboard(IDataObject* dataObject) {
  return OleSetClipboard(dataObject);
}

HRESULT TShellApplication::FlushClipboard() {
  return OleFlushClipboard();
}

HRESULT TShellApplication::IsCurrentClipboard(IDataObject* dataObject) {
  return OleIsCurrentClipboard(dataObject);
}

}  // namespace shell
