// The bridge between the shell's actions and a program core.
//
// Invariants:
//  1. The bridge holds one reference on the user-interface logic global
//     object for its whole life, so the global object's embedded command
//     interface (whose counts are constant) stays valid while the bridge
//     can call it.
//  2. The core application is held without a reference: it owns the shell
//     that owns the bridge.
//  3. Every failure of _qmx_ConnectAppEvent drops the bridge's creation
//     reference, so a bridge that nothing registered is freed at once.

#include <atomic>

#include "office/app_event.h"
#include "office/module_memory.h"
#include "office/module_state.h"
#include "platform/base/com_ptr.h"

namespace qmx {
namespace {

using platform::ComPtr;

class AppEventBridge final : public IActionTarget {
 public:
  AppEventBridge() { objectCreated(); }
  ~AppEventBridge() {
    if (m_global != nullptr) m_global->Release();
    objectDestroyed();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IActionTarget || riid == IID_IDataPump) {
      *ppv = static_cast<IActionTarget*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD packedId, DWORD reserved,
                                             VARIANT* value) override {
    HRESULT hr = QUIL_E_NOTHANDLED;
    try {
      if (ComPtr<IActionTarget> target = activeTarget()) hr = target->TransferProperty(group, packedId, reserved, value);
    } catch (...) {
      hr = E_FAIL;
    }
    return hr == 0 ? 0 : QUIL_E_COMMANDNOTHANDLED;
  }
  HRESULT STDMETHODCALLTYPE Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source) override {
    try {
      if (ComPtr<IActionTarget> target = activeTarget(); target && target->Execute(group, commandId, flags, source) == 0)
        return 0;
    } catch (...) {
    }
    if (m_commands == nullptr) return QUIL_E_COMMANDNOTHANDLED;
    const HRESULT hr = m_commands->DispatchCommand(reinterpret_cast<ULONG_PTR>(group), commandId, flags,
                                                   reinterpret_cast<ULONG_PTR>(source));
    return hr == 0 ? 0 : QUIL_E_COMMANDNOTHANDLED;
  }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, DWORD* status) override {
    try {
      if (ComPtr<IActionTarget> target = activeTarget(); target && target->QueryStatus(group, status) == 0) return 0;
    } catch (...) {
    }
    if (m_commands == nullptr || group == nullptr) return QUIL_E_COMMANDNOTHANDLED;
    // The command key is the first 32-bit word the caller points at.
    const HRESULT hr = m_commands->QueryCommand(reinterpret_cast<const DWORD*>(group), status);
    return hr == 0 ? 0 : QUIL_E_COMMANDNOTHANDLED;
  }

  IGeneralEvent* sink() { return &m_sink; }

  // Step 3 of the connection: nothing is registered unless the shell
  // application and the command interface were found.
  HRESULT connect(IQApplication* application, IQUilGlobal* global) {
    if (application == nullptr || global == nullptr) return E_INVALIDARG;
    m_application = application;
    ComPtr<IShellApplication> shell;
    HRESULT hr = application->GetShellApplication(shell.put());
    if (FAILED(hr)) return hr;
    if (!shell) return E_INVALIDARG;
    void* commands = nullptr;
    hr = global->QueryService(IID_IQUilCommands, &commands);
    if (FAILED(hr)) return hr;
    global->AddRef();
    m_global = global;
    m_commands = static_cast<IQUilCommands*>(commands);
    shell->SetNotifySink(&m_sink);
    ComPtr<IShellMainForm> form;
    if (SUCCEEDED(shell->GetMainFormInterface(form.put())) && form) {
      form->SetSource(static_cast<IActionTarget*>(this));
      form->SetEventSink(&m_sink);
      form->SetWindowState(SHELL_WINDOW_MAXIMISED);
    }
    return S_OK;
  }

 private:
  // The sink shape the shell's forms call; it handles no event.
  class Sink final : public IGeneralEvent {
   public:
    explicit Sink(AppEventBridge* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
      return m_owner->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD, ULONG_PTR, ULONG_PTR) override {
      return QUIL_E_COMMANDNOTHANDLED;
    }

   private:
    AppEventBridge* m_owner;
  };

  // The active object's command target, or null.
  ComPtr<IActionTarget> activeTarget() {
    ComPtr<IActionTarget> target;
    if (m_application == nullptr) return target;
    ComPtr<IQActiveObject> active;
    if (FAILED(m_application->GetActiveObject(active.put())) || !active) return target;
    if (FAILED(active->GetActionTarget(target.put()))) target.reset();
    return target;
  }

  std::atomic<ULONG> m_refs{1};
  Sink m_sink{this};
  IQApplication* m_application = nullptr;
  IQUilGlobal* m_global = nullptr;
  IQUilCommands* m_commands = nullptr;
};

// Step 4: the caller's sink replaces the bridge's as notification sink and
// as the main form's event sink.
HRESULT installCallerSink(IQApplication* application, IGeneralEvent* sink) {
  ComPtr<IShellApplication> shell;
  HRESULT hr = application->GetShellApplication(shell.put());
  if (FAILED(hr) || !shell) return FAILED(hr) ? hr : E_INVALIDARG;
  ComPtr<IShellMainForm> form;
  hr = shell->GetMainFormInterface(form.put());
  shell->SetNotifySink(sink);
  if (SUCCEEDED(hr) && form) form->SetEventSink(sink);
  return S_OK;
}

HRESULT connectAppEvent(IQApplication* application, IGeneralEvent* sink) {
  if (application == nullptr) return E_INVALIDARG;
  ComPtr<AppEventBridge> bridge = ComPtr<AppEventBridge>::adopt(makeObject<AppEventBridge>());
  if (!bridge) return E_OUTOFMEMORY;
  ComPtr<IQUilGlobal> global;
  HRESULT hr = application->GetUilGlobal(global.put());
  if (FAILED(hr)) return hr;
  hr = bridge->connect(application, global.get());
  if (FAILED(hr)) return hr;
  return installCallerSink(application, sink);
}

}  // namespace
}  // namespace qmx

HRESULT _qmx_ConnectAppEvent(IQApplication* application, IGeneralEvent* sink) {
  try {
    return qmx::connectAppEvent(application, sink);
  } catch (...) {
    return E_FAIL;
  }
}
