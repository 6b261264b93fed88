#include "writer/core/tests/core_test_support.h"

#include <stdlib.h>

#include <cstdarg>
#include <filesystem>

#include "foundation/wide_printf.h"
#include "office/folders.h"
#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "writer/core/elapsed_trace.h"
#include "writer/core/vyn_application.h"
#include "writer/model/options/template_paths.h"

namespace vyntest {

// ---- Home folder ---------------------------------------------------------------

namespace {

// The office module keeps the user folders it found first for the whole
// process: they are fixed once, in a folder of this process, before any
// test asks. Only the registry follows each test's own home.
const std::string& processHome() {
  static const std::string home = [] {
    std::string base = std::filesystem::temp_directory_path().string() + "/vyncore-user-XXXXXX";
    char* made = mkdtemp(base.data());
    EXPECT_NE(made, nullptr);
    setenv("HOME", base.c_str(), 1);
    if (getenv("XDG_CONFIG_HOME") == nullptr) setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    for (int kind = 0; kind < 4; ++kind) {
      WCHAR buffer[260] = {};
      _qmx_GetUserDirInfo(kind, 0, buffer, 260);
    }
    return base;
  }();
  return home;
}

void removeUserConfig() {
  WCHAR config[260] = {};
  _qmx_GetUserCfgInfo(1, 0, 1, config, 260);
  std::error_code ignored;
  std::filesystem::remove_all(platform::toUtf8(config), ignored);
}

}  // namespace

ScopedHome::ScopedHome() {
  processHome();
  removeUserConfig();  // a fresh user
  std::string base = std::filesystem::temp_directory_path().string() + "/vyncore-home-XXXXXX";
  char* made = mkdtemp(base.data());
  EXPECT_NE(made, nullptr);
  m_path = base;
  const char* old = getenv("XDG_CONFIG_HOME");
  m_saved.emplace_back("XDG_CONFIG_HOME", old != nullptr ? old : std::string("\x01"));
  setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
  std::filesystem::create_directories(m_path + "/config");
  // The build installs the normal template; a start in a scoped home finds
  // none unless its test puts one in place, so that what a start does does
  // not hang on which doubles earlier tests bound.
  std::filesystem::create_directories(m_path + "/installed-templates");
  vyn::overrideTemplateFolderForTesting(platform::fromUtf8(m_path + "/installed-templates"));
}

ScopedHome::~ScopedHome() {
  vyn::overrideTemplateFolderForTesting(std::nullopt);
  for (const auto& [name, value] : m_saved) {
    if (value == "\x01")
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
  removeUserConfig();
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string binPath(const std::string& file) {
  std::string path = OFFICE_BIN_DIR;
  path += '/';
  path += file;
  return path;
}

void useModules(const ModuleSetup& setup) {
  platform::clearModuleOverrides();
  if (setup.uiWithoutInit)
    platform::overrideModule("vynui", binPath("libvyncoretest_uinoinit.so"));
  else
    platform::overrideModule("vynui", setup.ui ? binPath("libvyncoretest_ui.so") : "");
  platform::overrideModule("vynlayout", setup.layout ? binPath("libvyncoretest_layout.so") : "");
  platform::overrideModule("qde", setup.qde ? binPath("libvyncoretest_qde.so") : "");
  // The components' libraries are never there: the doubles are classes of
  // this process.
  for (const char* name : {"vynextras", "vynshapes", "vynfields", "vyntables", "vynruler"})
    platform::overrideModule(name, "");
}

// ---- Shell ---------------------------------------------------------------------

namespace {

template <typename T>
HRESULT answer(T* self, void** out) {
  *out = self;
  self->AddRef();
  return S_OK;
}

class FakeStatusBarObject final : public IShellStatusBarObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) return answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* v) override {
    *v = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPaneCount(INT* c) override {
    *c = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPane(INT, IShellStatusPane**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIndicator(INT, IShellStatusIndicator**) override { return E_NOTIMPL; }
};

class FakePane final : public IShellTaskPane {
 public:
  explicit FakePane(LONG* shows) : m_shows(shows) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IShellTaskPane) return answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override {
    *id = SHELL_TASKPANE_STARTUP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Show() override {
    ++*m_shows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }

 private:
  LONG* m_shows;
};

class FakePanes final : public IROShellTaskPanes {
 public:
  explicit FakePanes(LONG* shows) : m_pane(shows) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IROShellTaskPanes) return answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override {
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellTaskPane** pane) override {
    *pane = index == 0 ? &m_pane : nullptr;
    return index == 0 ? S_OK : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE GetCurrent(IShellTaskPane**) override { return E_NOTIMPL; }
  INT STDMETHODCALLTYPE IndexOf(IShellTaskPane*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfId(INT id) override { return id == SHELL_TASKPANE_STARTUP ? 0 : -1; }

 private:
  FakePane m_pane;
};

}  // namespace

class FakeMainForm final : public IShellWindow, public IShellStatusBar {
 public:
  FakeMainForm(bool* visible, IUnknown** extra, IID* extraIid)
      : m_visible(visible), m_extra(extra), m_extraIid(extraIid) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) return answer(static_cast<IShellWindow*>(this), out);
    if (iid == IID_IShellStatusBar) return answer(static_cast<IShellStatusBar*>(this), out);
    if (*m_extra != nullptr && iid == *m_extraIid) return answer(*m_extra, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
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
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override {
    *visible = *m_visible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override {
    *m_visible = visible != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindowState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWindowState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetStatusBar(IShellStatusBarObject** bar) override {
    *bar = &m_bar;
    return S_OK;
  }

 private:
  bool* m_visible;
  IUnknown** m_extra;
  IID* m_extraIid;
  FakeStatusBarObject m_bar;
};

FakeShell::FakeShell()
    : m_form(new FakeMainForm(&mainFormVisible, &mainFormExtra, &mainFormExtraIid)), m_panes(new FakePanes(&paneShows)) {}

FakeShell::~FakeShell() {
  delete m_form;
  delete static_cast<FakePanes*>(m_panes);
}

HRESULT FakeShell::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IShellApplication || iid == IID_IShellBaseCtrl)
    return answer(static_cast<IShellApplication*>(this), out);
  if (iid == IID_IExceptionsManager) return answer(static_cast<IExceptionsManager*>(this), out);
  if (iid == IID_IShellLoopHookHost) return answer(static_cast<IShellLoopHookHost*>(this), out);
  if (extraInterface != nullptr && iid == extraIid) return answer(extraInterface, out);
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeShell::GetName(BSTR* name) {
  *name = SysAllocString(u"vyn");
  return S_OK;
}

HRESULT FakeShell::GetTitle(BSTR* title) {
  *title = SysAllocString(u"VYN");
  return S_OK;
}

HRESULT FakeShell::GetTaskPanes(IUnknown** panes) {
  *panes = withTaskPanes ? m_panes : nullptr;
  return withTaskPanes ? S_OK : E_NOTIMPL;
}

HRESULT FakeShell::GetMainFormInterface(IShellMainForm** form) {
  *form = withMainForm ? static_cast<IShellWindow*>(m_form) : nullptr;
  return withMainForm ? S_OK : S_FALSE;
}

// ---- Trace ---------------------------------------------------------------------

TraceRecorder::TraceRecorder() { vyn::setTraceStrategy(this); }
TraceRecorder::~TraceRecorder() { vyn::setTraceStrategy(nullptr); }

LONG TraceRecorder::Trace(LONG, const WCHAR* format, va_list args) {
  WCHAR buffer[512] = {};
  _Xu2_vsprintf(buffer, 512, format, args);
  lines.emplace_back(buffer);
  return 0;
}

// ---- Components ----------------------------------------------------------------

namespace {

class Component final : public IQAppEvents {
 public:
  Component(LONG position, const ComponentBehaviour& behaviour, ComponentLog* log)
      : m_position(position), m_behaviour(behaviour), m_log(log) {
    ++m_log->alive;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQAppEvents) return answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) {
      --m_log->alive;
      delete this;
    }
    return left;
  }
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown* application) override {
    if (m_behaviour.slot >= 0) {
      platform::ComPtr<IQVynApp> app;
      platform::ComPtr<IQVynServiceTable> slots;
      if (SUCCEEDED(application->QueryInterface(IID_IQVynApplication, app.putVoid())) &&
          SUCCEEDED(app->GetServiceSlots(slots.put()))) {
        IUnknown* service = newServiceObject();
        slots->SetComponent(m_behaviour.slot, m_behaviour.slotIid, service);
        service->Release();
      }
    }
    return m_behaviour.initializeResult;
  }
  HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown*) override { return notified(); }
  HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG, IUnknown*) override { return notified(); }
  HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG, IUnknown*) override { return notified(); }
  HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown*) override { return notified(); }
  HRESULT STDMETHODCALLTYPE Terminate(IUnknown*) override {
    m_log->terminated.push_back(m_position);
    return S_OK;
  }

 private:
  HRESULT notified() {
    m_log->notified.push_back(m_position);
    return m_behaviour.notifyResult;
  }
  std::atomic<ULONG> m_refs{1};
  LONG m_position;
  ComponentBehaviour m_behaviour;
  ComponentLog* m_log;
};

class ComponentFactory final : public IClassFactory {
 public:
  ComponentFactory(LONG position, const ComponentBehaviour& behaviour, ComponentLog* log)
      : m_position(position), m_behaviour(behaviour), m_log(log) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return answer(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override {
    m_log->created.push_back(m_position);
    auto* component = new Component(m_position, m_behaviour, m_log);
    HRESULT hr = component->QueryInterface(iid, out);
    component->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  std::atomic<ULONG> m_refs{1};
  LONG m_position;
  ComponentBehaviour m_behaviour;
  ComponentLog* m_log;
};

class ServiceObject final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return answer(this, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

}  // namespace

IUnknown* newServiceObject() { return new ServiceObject(); }

ComponentDoubles::ComponentDoubles(std::vector<std::pair<LONG, ComponentBehaviour>> classes) {
  for (const auto& [position, behaviour] : classes) {
    auto* factory = new ComponentFactory(position, behaviour, &m_log);
    DWORD cookie = 0;
    EXPECT_EQ(CoRegisterClassObject(vyn::kComponentClasses[position], factory, CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie),
              S_OK);
    m_cookies.push_back(cookie);
    m_factories.push_back(factory);
  }
}

ComponentDoubles::~ComponentDoubles() {
  for (DWORD cookie : m_cookies) CoRevokeClassObject(cookie);
  for (IClassFactory* factory : m_factories) factory->Release();
}

}  // namespace vyntest
