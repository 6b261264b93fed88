// The word-processor core starts and ends with the built libvynui.so in
// place of its stand-in: the core binds the library's entry points by name.

#include <gtest/gtest.h>

#include "platform/base/loader.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/ui/command_dispatcher.h"

namespace {

using DispatcherFn = QCmdDispatcher* (*)(IUnknown*, DWORD);

// The dispatcher's class information lives in the loaded library, which this
// test does not link: the sanitizer's type check is left out here.
__attribute__((no_sanitize("vptr"))) std::size_t commandCount(QCmdDispatcher* dispatcher) {
  return dispatcher->commands().size();
}

TEST(CoreStartUpWithVynui, ConnectsTheApplicationAndBuildsTheTable) {
  vyntest::ScopedHome home;
  vyntest::useModules({});
  const std::string library = vyntest::binPath("libvynui.so");
  platform::overrideModule("vynui", library);
  vyntest::FakeShell shell;
  shell.withMainForm = true;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 0, &shell), S_OK);

  // The connection cleared the shell's core object before the core set its
  // automation object there.
  ASSERT_GE(shell.coreApplications.size(), 2u);
  EXPECT_EQ(shell.coreApplications.front(), nullptr);
  EXPECT_NE(shell.coreApplications.back(), nullptr);

  // The loaded library holds both dispatchers of the application, filled.
  HMODULE module = LoadLibraryA(library.c_str());
  ASSERT_NE(module, nullptr);
  auto dispatcher = reinterpret_cast<DispatcherFn>(GetProcAddress(module, "_TxGetCmdDispatcher"));
  ASSERT_NE(dispatcher, nullptr);
  platform::ComPtr<IQVynApp> application;
  ASSERT_EQ(QZDllGetApplication(application.put()), S_OK);
  IUnknown* key = static_cast<IUnknown*>(application.get());
  EXPECT_EQ(commandCount(dispatcher(key, 1)), 23u);
  EXPECT_EQ(commandCount(dispatcher(key, 0)), 212u);
  application = {};

  EXPECT_EQ(QZDllTerminate(), S_OK);
  EXPECT_EQ(shell.quitCalls, 1);
  FreeLibrary(module);
  platform::clearModuleOverrides();
}

}  // namespace
