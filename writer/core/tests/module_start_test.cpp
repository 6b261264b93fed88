#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/running_objects.h"
#include "writer/core/tests/core_test_support.h"

namespace {

using vyntest::FakeShell;
using vyntest::ModuleSetup;
using vyntest::ScopedHome;

platform::ComPtr<IUnknown> applicationIdentity() {
  platform::ComPtr<IQVynApp> app;
  EXPECT_EQ(QZDllGetApplication(app.put()), S_OK);
  platform::ComPtr<IUnknown> identity;
  if (app) app->QueryInterface(IID_IUnknown, identity.putVoid());
  return identity;
}

bool classRegistered(REFCLSID clsid) {
  platform::ComPtr<IUnknown> object;
  HRESULT hr = CoGetClassObject(clsid, CLSCTX_LOCAL_SERVER, nullptr, IID_IUnknown, object.putVoid());
  return SUCCEEDED(hr);
}

}  // namespace

TEST(ModuleStartTest, UserStartRegistersTheRunningApplicationOnly) {
  ScopedHome home;
  vyntest::useModules({});
  FakeShell shell;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 0, &shell), S_OK);
  platform::ComPtr<IUnknown> identity = applicationIdentity();
  platform::ComPtr<IUnknown> running;
  ASSERT_EQ(GetActiveObject(CLSID_VynApplication, nullptr, running.put()), S_OK);
  EXPECT_EQ(running.get(), identity.get());
  EXPECT_FALSE(classRegistered(CLSID_VynApplication));
  EXPECT_TRUE(classRegistered(CLSID_VynDocument));
  EXPECT_EQ(shell.optionPair[0], 2u);
  EXPECT_EQ(shell.optionPair[1], 4u);
  ASSERT_FALSE(shell.coreApplications.empty());
  EXPECT_NE(shell.coreApplications.front(), nullptr);
  running = {};
  identity = {};

  EXPECT_EQ(QZDllTerminate(), S_OK);
  EXPECT_EQ(shell.quitCalls, 1);
  EXPECT_EQ(shell.coreApplications.back(), nullptr);
  EXPECT_EQ(GetActiveObject(CLSID_VynApplication, nullptr, running.put()), MK_E_UNAVAILABLE);
  EXPECT_FALSE(classRegistered(CLSID_VynDocument));
  // A second shut-down finds nothing to undo.
  EXPECT_EQ(QZDllTerminate(), S_OK);
  EXPECT_EQ(shell.quitCalls, 1);
  EXPECT_EQ(shell.refs(), 1u);
}

TEST(ModuleStartTest, AutomationStartServesTheRunningApplicationOnce) {
  ScopedHome home;
  vyntest::useModules({});
  FakeShell shell;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 1, &shell), S_OK);
  platform::ComPtr<IUnknown> identity = applicationIdentity();
  platform::ComPtr<IUnknown> created;
  ASSERT_EQ(CoCreateInstance(CLSID_VynApplication, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, created.putVoid()),
            S_OK);
  EXPECT_EQ(created.get(), identity.get());
  // The single-use class object served its one client.
  platform::ComPtr<IUnknown> again;
  EXPECT_EQ(CoCreateInstance(CLSID_VynApplication, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, again.putVoid()),
            REGDB_E_CLASSNOTREG);
  created = {};
  identity = {};
  EXPECT_EQ(QZDllTerminate(), S_OK);
}

TEST(ModuleStartTest, FailedStartsRegisterNothing) {
  struct Case {
    const char* name;
    ModuleSetup modules;
    bool withShell;
    HRESULT expected;
  };
  const Case cases[] = {
      {"null shell", {}, false, E_INVALIDARG},
      {"no vynui", {.ui = false}, true, CO_E_DLLNOTFOUND},
      {"vynui without its start entry", {.uiWithoutInit = true}, true, E_FAIL},
      {"no layout library", {.layout = false}, true, E_FAIL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedHome home;
    vyntest::useModules(c.modules);
    vyntest::TraceRecorder trace;
    FakeShell shell;
    EXPECT_EQ(QZDllInitialize(u"/opt/n6/vyn", 1, c.withShell ? &shell : nullptr), c.expected);
    platform::ComPtr<IUnknown> running;
    EXPECT_EQ(GetActiveObject(CLSID_VynApplication, nullptr, running.put()), MK_E_UNAVAILABLE);
    EXPECT_FALSE(classRegistered(CLSID_VynApplication));
    EXPECT_FALSE(classRegistered(CLSID_VynDocument));
    platform::ComPtr<IQVynApp> app;
    EXPECT_EQ(QZDllGetApplication(app.put()), E_UNEXPECTED);
    EXPECT_EQ(QZDllTerminate(), S_OK);
    // The start-up trace is written on the failure path too.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0].rfind(u"---> End QVynApplication::Init, Ellapse ", 0), 0u);
  }
  vyntest::useModules({});
}

TEST(ModuleStartTest, StartAndShutDownWriteTheirTraces) {
  ScopedHome home;
  vyntest::useModules({});
  vyntest::TraceRecorder trace;
  FakeShell shell;
  ASSERT_EQ(QZDllInitialize(u"vyn", 2, &shell), S_OK);
  EXPECT_EQ(QZDllTerminate(), S_OK);
  ASSERT_EQ(trace.lines.size(), 2u);
  const std::u16string prefixes[] = {u"---> End QVynApplication::Init, Ellapse ",
                                     u"---> End QVynApplication::Term, Ellapse "};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(trace.lines[i].rfind(prefixes[i], 0), 0u) << i;
    EXPECT_NE(trace.lines[i].find(u" ticks.\n"), std::u16string::npos);
  }
}
