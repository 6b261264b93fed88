#include <gtest/gtest.h>

#include "office/app_event.h"
#include "office/module_state.h"
#include "platform/base/com_ptr.h"

namespace qmx_test {
namespace {

using platform::ComPtr;

// Objects owned by the test: counts show what others hold.
#define TEST_UNKNOWN(Interface)                                              \
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {    \
    *ppv = nullptr;                                                          \
    return E_NOINTERFACE;                                                    \
  }                                                                          \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }               \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }              \
  ULONG refs = 0

#define NOT_USED(...) \
  override { return E_NOTIMPL; }

struct MainForm final : IShellWindow {
  TEST_UNKNOWN(IShellWindow);
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetId(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetLeft(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetLeft(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetTop(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetTop(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetWidth(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetWidth(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetHeight(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetHeight(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetWindowState(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetWindowState(INT state) override {
    windowState = state;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Activate() NOT_USED();
  HRESULT STDMETHODCALLTYPE Close() NOT_USED();
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override {
    eventSink = ComPtr<IGeneralEvent>(sink);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* value) override {
    source = ComPtr<IUnknown>(value);
    return S_OK;
  }

  INT windowState = -1;
  ComPtr<IGeneralEvent> eventSink;
  ComPtr<IUnknown> source;
};

struct ShellApplication final : IShellApplication {
  TEST_UNKNOWN(IShellApplication);
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetState(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetState(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE BringToFront() NOT_USED();
  HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE Quit() NOT_USED();
  HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent**) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent* sink) override {
    ++notifySinkCalls;
    notifySink = ComPtr<IGeneralEvent>(sink);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget**) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetReserved(IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR*, const OLECHAR*, UINT) NOT_USED();
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT, IUnknown*, IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE ShowDialog(INT, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR, IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow**) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown**) NOT_USED();
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** out) override {
    *out = &form;
    form.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown*) NOT_USED();
  HRESULT STDMETHODCALLTYPE QueryHook(INT, VARIANT_BOOL*) NOT_USED();
  HRESULT STDMETHODCALLTYPE NotifyHook(INT, VARIANT_BOOL) NOT_USED();
  HRESULT STDMETHODCALLTYPE GetCursor(INT*) NOT_USED();
  HRESULT STDMETHODCALLTYPE SetCursor(INT) NOT_USED();
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND) NOT_USED();

  MainForm form;
  int notifySinkCalls = 0;
  ComPtr<IGeneralEvent> notifySink;
};

struct ActiveTarget final : IActionTarget {
  TEST_UNKNOWN(IActionTarget);
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD packedId, DWORD, VARIANT*) override {
    return packedId == handledId ? 0 : QUIL_E_NOTHANDLED;
  }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD commandId, DWORD, IDataPump*) override {
    return commandId == handledId ? 0 : QUIL_E_COMMANDNOTHANDLED;
  }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD* status) override {
    if (!answersQueries) return QUIL_E_NOTHANDLED;
    *status = 1;
    return 0;
  }
  DWORD handledId = 0;
  bool answersQueries = false;
};

struct ActiveObject final : IQActiveObject {
  TEST_UNKNOWN(IQActiveObject);
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** out) override {
    *out = &target;
    target.AddRef();
    return S_OK;
  }
  ActiveTarget target;
};

struct CoreApplication final : IQApplication {
  TEST_UNKNOWN(IQApplication);
  HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication** out) override {
    *out = &shell;
    shell.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUilGlobal(IQUilGlobal** out) override {
    *out = global;
    if (global != nullptr) global->AddRef();
    return globalResult;
  }
  HRESULT STDMETHODCALLTYPE GetActiveObject(IQActiveObject** out) override {
    *out = &active;
    active.AddRef();
    return S_OK;
  }
  ShellApplication shell;
  ActiveObject active;
  IQUilGlobal* global = nullptr;
  HRESULT globalResult = S_OK;
};

struct CallerSink final : IGeneralEvent {
  TEST_UNKNOWN(IGeneralEvent);
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD, ULONG_PTR, ULONG_PTR) override { return 0; }
};

int g_handlerCalls = 0;
HRESULT countingHandler(DWORD, ULONG_PTR, ULONG_PTR, IUnknown*) {
  ++g_handlerCalls;
  return 0;
}
HRESULT answeringQuery(const DWORD*, IUnknown*, DWORD* status) {
  *status = 7;
  return 0;
}

class AppEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_live = qmx::liveObjectCount();
    g_handlerCalls = 0;
  }
  void TearDown() override { EXPECT_EQ(qmx::liveObjectCount(), m_live); }
  LONG m_live = 0;
};

TEST_F(AppEventTest, CommandsGoToTheActiveTargetThenTheRegisteredHandlers) {
  CoreApplication core;
  CallerSink sink;
  ASSERT_EQ(_qmx_CreateUilGlobal(&core, &core.global), S_OK);
  IID commandsId = IID_IQUilCommands;
  IQUilCommands* commands = nullptr;
  ASSERT_EQ(core.global->QueryService(commandsId, reinterpret_cast<void**>(&commands)), S_OK);
  commands->RegisterCommand(0, 10, 0, countingHandler);
  commands->RegisterCommand(0, 11, 0, countingHandler);

  ASSERT_EQ(_qmx_ConnectAppEvent(&core, &sink), S_OK);
  EXPECT_EQ(core.shell.notifySinkCalls, 2);
  EXPECT_EQ(core.shell.notifySink.get(), &sink);
  EXPECT_EQ(core.shell.form.eventSink.get(), &sink);
  EXPECT_EQ(core.shell.form.windowState, 2);
  EXPECT_EQ(core.shell.refs, 0u);
  EXPECT_EQ(core.shell.form.refs, 0u);
  ASSERT_TRUE(core.shell.form.source);
  ComPtr<IActionTarget> bridge;
  ASSERT_EQ(core.shell.form.source.queryInterface(IID_IActionTarget, bridge), S_OK);
  ComPtr<IDataPump> pump;
  EXPECT_EQ(core.shell.form.source.queryInterface(IID_IDataPump, pump), S_OK);

  struct Case {
    DWORD command;
    HRESULT expected;
    int handlerCalls;
  };
  core.active.target.handledId = 10;
  const Case cases[] = {{10, 0, 0}, {11, 0, 1}, {12, QUIL_E_COMMANDNOTHANDLED, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(bridge->Execute(nullptr, c.command, 0, nullptr), c.expected) << c.command;
    EXPECT_EQ(g_handlerCalls, c.handlerCalls) << c.command;
  }
  EXPECT_EQ(bridge->TransferProperty(nullptr, 10, 0, nullptr), 0);
  EXPECT_EQ(bridge->TransferProperty(nullptr, 11, 0, nullptr), QUIL_E_COMMANDNOTHANDLED);

  // Status: the target first, then the query functions by the key pointed at.
  const GUID group = {33, 0, 0, {}};
  DWORD status = 0;
  EXPECT_EQ(bridge->QueryStatus(&group, &status), 0);  // no query function: value 0, answer S_OK
  EXPECT_EQ(status, 0u);
  const DWORD key = 33;
  commands->RegisterQuery(&key, answeringQuery);
  EXPECT_EQ(bridge->QueryStatus(&group, &status), 0);
  EXPECT_EQ(status, 7u);
  core.active.target.answersQueries = true;
  EXPECT_EQ(bridge->QueryStatus(&group, &status), 0);
  EXPECT_EQ(status, 1u);

  // The bridge's own sink handles nothing.
  EXPECT_EQ(core.active.refs, 0u);
  commands->Release();
  bridge.reset();
  pump.reset();
  // The shell lets the bridge go; the bridge then lets the global object go.
  core.shell.form.source.reset();
  core.shell.form.eventSink.reset();
  core.shell.notifySink.reset();
  EXPECT_EQ(core.global->Release(), 0u);
}

TEST_F(AppEventTest, WithoutAGlobalObjectNothingIsRegistered) {
  struct Case {
    HRESULT coreResult;
    HRESULT expected;
  };
  const Case cases[] = {{E_FAIL, E_FAIL}, {S_OK, E_INVALIDARG}, {E_NOTIMPL, E_NOTIMPL}};
  for (const Case& c : cases) {
    CoreApplication core;
    CallerSink sink;
    core.globalResult = c.coreResult;
    EXPECT_EQ(_qmx_ConnectAppEvent(&core, &sink), c.expected);
    EXPECT_EQ(core.shell.notifySinkCalls, 0);
    EXPECT_FALSE(core.shell.form.source);
    EXPECT_EQ(sink.refs, 0u);
    EXPECT_EQ(qmx::liveObjectCount(), m_live);  // the bridge is gone
  }
  EXPECT_EQ(_qmx_ConnectAppEvent(nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace qmx_test
