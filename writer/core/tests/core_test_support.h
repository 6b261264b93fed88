#pragma once

// What the core's tests share: a private home folder per test, the shell
// double, the late-bound module doubles, a trace recorder and component
// doubles registered in process.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "foundation/diagnostics.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "shell/core_services.h"
#include "shell/task_pane.h"
#include "writer/application.h"

namespace vyntest {

// A fresh user until the object goes: the user configuration file is
// removed before and after, and the registry file lies in a temporary
// configuration folder of its own.
class ScopedHome {
 public:
  ScopedHome();
  ~ScopedHome();
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
  std::vector<std::pair<std::string, std::string>> m_saved;
};

std::string binPath(const std::string& file);

// Which doubles stand in for the late-bound modules.
struct ModuleSetup {
  bool ui = true;            // vynui double
  bool uiWithoutInit = false;
  bool layout = true;        // vynlayout double behind the text line engine
  bool qde = false;          // macro host double
};
void useModules(const ModuleSetup& setup);

// A main form: visibility and the status bar face.
class FakeMainForm;

// The executable's shell object as the core uses it. Counts what the core
// asks of it; offers the exception manager and the loop-hook host.
class FakeShell final : public IShellApplication, public IExceptionsManager, public IShellLoopHookHost {
 public:
  FakeShell();
  ~FakeShell();

  bool withMainForm = false;
  bool withTaskPanes = true;
  LONG quitCalls = 0;
  LONG notifyHookCalls = 0;
  LONG paneShows = 0;
  std::vector<IUnknown*> coreApplications;  // every AttachCoreApplication argument
  DWORD optionPair[2] = {};
  IUnknown* loopHook = nullptr;
  LONG loopHookCalls = 0;
  bool mainFormVisible = true;
  // One more interface the shell answers (with the object given).
  IUnknown* extraInterface = nullptr;
  IID extraIid{};
  // ---- Options, recent files and dialogs ----
  // One more interface the main form answers.
  IUnknown* mainFormExtra = nullptr;
  IID mainFormExtraIid{};
  // Every message box (text, flags) and the button it answers.
  std::vector<std::pair<std::u16string, UINT>> messages;
  HRESULT messageAnswer = 1;
  // Runs the common dialogs; E_NOTIMPL without one.
  std::function<HRESULT(INT id, IUnknown* argument, IUnknown** result)> commonDialog;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
  ULONG refs() const { return m_refs; }
  // IShellBaseCtrl
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  // IShellApplication
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BringToFront() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Quit() override {
    ++quitCalls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetReserved(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR*, UINT flags) override {
    messages.emplace_back(text != nullptr ? text : u"", flags);
    return messageAnswer;
  }
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) override {
    if (!commonDialog) return E_NOTIMPL;
    return commonDialog(id, argument, result);
  }
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ShowDialog(INT, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown** panes) override;
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** window) override {
    *window = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** form) override;
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown* application) override {
    coreApplications.push_back(application);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryHook(INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyHook(INT, VARIANT_BOOL) override {
    ++notifyHookCalls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCursor(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCursor(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND) override { return S_OK; }
  // IExceptionsManager
  HRESULT STDMETHODCALLTYPE SetOptionPair(DWORD first, DWORD second) override {
    optionPair[0] = first;
    optionPair[1] = second;
    return S_OK;
  }
  // IShellLoopHookHost
  HRESULT STDMETHODCALLTYPE SetLoopHook(IUnknown* hook) override {
    ++loopHookCalls;
    loopHook = hook;
    return S_OK;
  }

 private:
  ULONG m_refs = 1;
  FakeMainForm* m_form;
  IUnknown* m_panes;
};

// Records every trace line written while it is installed.
class TraceRecorder final : public IQDiagStrategy {
 public:
  TraceRecorder();
  ~TraceRecorder();
  std::vector<std::u16string> lines;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE Trace(LONG level, const WCHAR* format, va_list args) override;
  LONG STDMETHODCALLTYPE Reserved4(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved5(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved6(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved7(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override {
    return 0;
  }
  LONG STDMETHODCALLTYPE Reserved8(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved9(LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved10() override { return 0; }
  LONG STDMETHODCALLTYPE Reserved11(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 5; }
  LONG STDMETHODCALLTYPE Reserved12(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 5; }
};

// A component class registered in process for one of the nine class ids.
struct ComponentBehaviour {
  HRESULT initializeResult = S_OK;
  LONG slot = -1;  // the slot it fills, -1 none
  IID slotIid{};
  HRESULT notifyResult = S_OK;
};

struct ComponentLog {
  std::vector<LONG> created;       // table positions, in creation order
  std::vector<LONG> notified;      // positions that heard a notification
  std::vector<LONG> terminated;
  LONG alive = 0;
};

// Registers doubles for the positions given (0 to 8) until it goes.
class ComponentDoubles {
 public:
  explicit ComponentDoubles(std::vector<std::pair<LONG, ComponentBehaviour>> classes);
  ~ComponentDoubles();
  ComponentLog& log() { return m_log; }

 private:
  ComponentLog m_log;
  std::vector<DWORD> m_cookies;
  std::vector<IClassFactory*> m_factories;
};

// A stub service object that answers every interface id.
IUnknown* newServiceObject();

}  // namespace vyntest
