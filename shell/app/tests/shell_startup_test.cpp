#include "shell/app/shell_startup.h"

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/user/message_box.h"
#include "platform/user/queue.h"
#include "shell/app/shell_application.h"
#include "shell/app/shell_strings.h"
#include "shell/app/tests/shell_fakes.h"

namespace shell {
namespace {

using testing_fakes::RecordingSink;

// A core that records its calls and, when it comes up, sets its sink in the
// shell application as a real core does during its initialisation.
struct FakeCore {
  HRESULT initializeAnswer = 0;
  HRESULT registryAnswer = 0;
  std::vector<std::pair<INT, INT>> registryCalls;
  std::vector<INT> modes;
  int terminateCalls = 0;
  RecordingSink sink;
};
FakeCore* g_core = nullptr;

HRESULT fakeInitialize(const OLECHAR*, INT mode, IShellApplication* application) {
  g_core->modes.push_back(mode);
  if (g_core->initializeAnswer == 0 && application) application->SetNotifySink(&g_core->sink);
  return g_core->initializeAnswer;
}
HRESULT fakeTerminate() {
  ++g_core->terminateCalls;
  return 0;
}
HRESULT fakeUpdateRegistry(INT reserved, INT doRegister) {
  g_core->registryCalls.emplace_back(reserved, doRegister);
  return g_core->registryAnswer;
}

class FakeChannel final : public SingleInstanceChannel {
 public:
  bool handOver(std::string_view payload) override {
    payloads.emplace_back(payload);
    return runningInstance;
  }
  void listen(HWND window) override { listening = window; }
  void stop() override { listening = nullptr; }
  std::vector<std::string> payloads;
  bool runningInstance = false;
  HWND listening = nullptr;
};

class ShellStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_core = &core;
    profile.shortName = "zyd";
    profile.singleInstanceMessage = "VYNZYD{6EE7DC51-1410-43C4-98AD-9C9175CBCEE3}";
    profile.QZDllInitialize = fakeInitialize;
    profile.QZDllTerminate = fakeTerminate;
    profile.QZDllUpdateRegistry = fakeUpdateRegistry;
    shellApp = TShellApplication::Create(application, nullptr);
    setActiveLanguageCatalogue(std::nullopt);
  }
  void TearDown() override {
    shellApp->SetNotifySink(nullptr);
    shellApp->Release();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    g_core = nullptr;
  }
  StartupMessageFn recorder() {
    return [this](const std::string& text, const std::string& caption, UINT flags) {
      boxes.push_back(text + "|" + caption + "|" + std::to_string(flags));
    };
  }
  void copyData(std::string_view text) {
    COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
    EXPECT_EQ(SendMessageW(application.handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
  }

  FakeCore core;
  ProgramProfile profile;
  Application application;
  TShellApplication* shellApp = nullptr;
  FakeChannel channel;
  std::vector<std::string> boxes;
};

TEST_F(ShellStartupTest, CommandLines) {
  struct Case {
    std::vector<std::string> parameters;
    bool runningInstance;
    std::vector<std::pair<INT, INT>> registryCalls;
    std::vector<std::string> handOvers;
    bool endProcess;
    int exitCode;
    std::vector<INT> modes;  // empty: the core is not started
    bool splash;
    bool showMainForm;
    std::vector<std::u16string> opened;  // event 795 after the core is up
  };
  const Case cases[] = {
      {{}, false, {}, {}, false, 0, {0}, true, true, {}},
      {{"/register"}, false, {{0, -1}}, {}, true, 0, {}, true, true, {}},
      {{"-unregister"}, false, {{0, 0}}, {}, true, 0, {}, true, true, {}},
      {{"a.vyn", "-unregister"}, false, {}, {"a.vyn\r\n"}, false, 0, {3}, true, true, {u"a.vyn"}},
      {{"-NOSPLASH", "a.vyn"}, false, {}, {}, false, 0, {0}, false, true, {}},
      {{"/automation"}, false, {}, {}, false, 0, {1}, false, false, {}},
      {{"-embedding"}, false, {}, {}, false, 0, {2}, false, false, {}},
      {{"\\\\srv\\a.vyn"}, false, {}, {"\\\\srv\\a.vyn\r\n"}, false, 0, {3}, true, true, {u"\\\\srv\\a.vyn"}},
      {{"\\x"}, false, {}, {}, false, 0, {0}, true, true, {}},
      {{"-unknown"}, true, {}, {}, false, 0, {0}, true, true, {}},
      {{"/home/u/a.vyn"}, false, {}, {"/home/u/a.vyn\r\n"}, false, 0, {3}, true, true, {u"/home/u/a.vyn"}},
      {{"a.vyn", "b.vyn"}, true, {}, {"a.vyn\r\nb.vyn\r\n"}, true, 0, {}, true, true, {}},
  };
  for (const Case& c : cases) {
    TearDown();
    core = FakeCore();
    channel = FakeChannel();
    application.showMainForm = true;
    SetUp();
    channel.runningInstance = c.runningInstance;
    const std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    ShellStartup startup(profile, application, channel);
    startup.setShellApplication(shellApp);
    StartupExit exit = startup.SingleInstanceCheck(c.parameters, recorder());
    EXPECT_EQ(core.registryCalls, c.registryCalls) << label;
    EXPECT_EQ(channel.payloads, c.handOvers) << label;
    EXPECT_EQ(exit.endProcess, c.endProcess) << label;
    EXPECT_EQ(exit.exitCode, c.exitCode) << label;
    // A process that ends here never takes over the application window.
    EXPECT_EQ(startup.procedureInstalled(), !c.endProcess) << label;
    if (!exit.endProcess) {
      EXPECT_EQ(channel.listening, application.handle()) << label;
      CoreStartResult started = startup.InitCore(u"/opt/zyd", recorder());
      EXPECT_EQ(started.outcome, CoreStart::Running) << label;
      EXPECT_EQ(startup.showSplash(), c.splash) << label;
      EXPECT_EQ(application.showMainForm, c.showMainForm) << label;
      startup.ShutdownShell();
      EXPECT_EQ(core.terminateCalls, 1) << label;
      EXPECT_EQ(channel.listening, nullptr) << label;
    }
    EXPECT_EQ(core.modes, c.modes) << label;
    std::vector<std::u16string> opened;
    for (const auto& event : core.sink.events) {
      if (event.id == 795) opened.insert(opened.end(), event.files.begin(), event.files.end());
    }
    EXPECT_EQ(opened, c.opened) << label;
    EXPECT_TRUE(boxes.empty()) << label;
  }
}

TEST_F(ShellStartupTest, FailingRegistryCallShowsTheInitialisationError) {
  core.registryAnswer = E_FAIL;
  ShellStartup startup(profile, application, channel);
  StartupExit exit = startup.SingleInstanceCheck({"/register"}, recorder());
  EXPECT_TRUE(exit.endProcess);
  EXPECT_NE(exit.exitCode, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], shellString(kInitErrorString) + "||" + std::to_string(MB_ICONERROR));
  EXPECT_TRUE(core.modes.empty());
}

TEST_F(ShellStartupTest, ListsBeforeTheCoreIsUpArePendingAndTheLastWins) {
  ShellStartup startup(profile, application, channel);
  startup.setShellApplication(shellApp);
  ASSERT_FALSE(startup.SingleInstanceCheck({"a.vyn", "b.vyn"}, recorder()).endProcess);
  EXPECT_TRUE(startup.pendingFiles().pending());
  EXPECT_TRUE(core.sink.events.empty());
  // A second instance hands over while this one starts up: it replaces the list.
  copyData("c.vyn\r\n\xE4\xB8\xAD.vyn\r\n");
  startup.InitCore(u"/opt/zyd", recorder());
  ASSERT_EQ(core.modes, std::vector<INT>{3});
  ASSERT_EQ(core.sink.events.size(), 1u);
  EXPECT_EQ(core.sink.events[0].id, 795u);
  EXPECT_EQ(core.sink.events[0].sender, static_cast<IShellApplication*>(shellApp));
  EXPECT_EQ(core.sink.events[0].files, (std::vector<std::u16string>{u"c.vyn", u"\u4E2D.vyn"}));
  EXPECT_FALSE(startup.pendingFiles().pending());
  // With the core up a list goes to it at once.
  copyData("d.vyn\r\n");
  ASSERT_EQ(core.sink.events.size(), 2u);
  EXPECT_EQ(core.sink.events[1].files, std::vector<std::u16string>{u"d.vyn"});
  startup.ShutdownShell();
}

TEST_F(ShellStartupTest, SingleInstanceMessageAnswersTheWindowUnlessTerminating) {
  ShellStartup startup(profile, application, channel);
  startup.SingleInstanceCheck({}, recorder());
  const UINT message = RegisterWindowMessageW(u"VYNZYD{6EE7DC51-1410-43C4-98AD-9C9175CBCEE3}");
  EXPECT_EQ(startup.singleInstanceMessage(), message);
  EXPECT_EQ(SendMessageW(application.handle(), message, 0, 0), reinterpret_cast<LRESULT>(application.handle()));
  application.loop().terminate();
  EXPECT_EQ(SendMessageW(application.handle(), message, 0, 0), 0);
  startup.ShutdownShell();
  // The saved procedure is back: the message is no longer answered.
  EXPECT_EQ(SendMessageW(application.handle(), message, 0, 0), 0);
  EXPECT_EQ(SendMessageW(application.handle(), WM_COPYDATA, 0, 0), 0);
}

TEST_F(ShellStartupTest, CoreAnswers) {
  struct Case {
    HRESULT answer;
    CoreStart outcome;
    int exitCode;
    int terminateCalls;  // including ShutdownShell
    size_t boxes;
  };
  for (const Case c : {Case{0, CoreStart::Running, 0, 1, 0}, Case{1, CoreStart::Declined, 0, 1, 0},
                       Case{static_cast<HRESULT>(0x80004005), CoreStart::Failed, 1, 0, 1}}) {
    core = FakeCore();
    boxes.clear();
    core.initializeAnswer = c.answer;
    ShellStartup startup(profile, application, channel);
    startup.setShellApplication(shellApp);
    startup.SingleInstanceCheck({}, recorder());
    CoreStartResult result = startup.InitCore(u"/opt/zyd", recorder());
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.exitCode, c.exitCode);
    startup.ShutdownShell();
    EXPECT_EQ(core.terminateCalls, c.terminateCalls);
    EXPECT_EQ(boxes.size(), c.boxes);
    shellApp->SetNotifySink(nullptr);
  }
}

}  // namespace
}  // namespace shell
