#include "shell/app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/hresult.h"
#include "platform/base/thread_locale.h"
#include "platform/user/message_box.h"
#include "shell/app/shell_strings.h"

namespace shell {
namespace {

// A core that records its calls and answers what the test set.
struct FakeCore {
  HRESULT initializeAnswer = 0;
  HRESULT registryAnswer = 0;
  std::vector<std::pair<INT, INT>> registryCalls;
  std::vector<INT> initializeModes;
  std::u16string initializePath;
  IShellApplication* application = nullptr;
  int terminateCalls = 0;
};
FakeCore g_core;

HRESULT fakeInitialize(const OLECHAR* path, INT mode, IShellApplication* application) {
  g_core.initializeModes.push_back(mode);
  g_core.initializePath = path;
  g_core.application = application;
  return g_core.initializeAnswer;
}
HRESULT fakeTerminate() {
  ++g_core.terminateCalls;
  return 0;
}
HRESULT fakeUpdateRegistry(INT reserved, INT doRegister) {
  g_core.registryCalls.emplace_back(reserved, doRegister);
  return g_core.registryAnswer;
}

ProgramProfile fakeProfile() {
  ProgramProfile profile;
  profile.shortName = "zyd";
  profile.QZDllInitialize = fakeInitialize;
  profile.QZDllTerminate = fakeTerminate;
  profile.QZDllUpdateRegistry = fakeUpdateRegistry;
  return profile;
}

struct Box {
  std::string text, caption;
  UINT flags;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_core = FakeCore();
    setActiveLanguageCatalogue(std::nullopt);
  }
  StartupMessageFn recorder() {
    return [this](const std::string& text, const std::string& caption, UINT flags) {
      boxes.push_back({text, caption, flags});
    };
  }
  std::vector<Box> boxes;
};

const char kInitError[] = "\xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96\xE5\xBA\x94\xE7\x94\xA8\xE7\xA8\x8B\xE5\xBA\x8F"
                          "\xE6\x97\xB6\xE5\x8F\x91\xE7\x94\x9F\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x81";

TEST_F(StartupTest, RegisterSwitches) {
  struct Case {
    std::vector<std::string> parameters;
    HRESULT answer;
    std::vector<std::pair<INT, INT>> calls;
    StartupExit exit;
    bool box;
  };
  const Case cases[] = {
      {{}, 0, {}, {false, 0}, false},
      {{"/register"}, 0, {{0, -1}}, {true, 0}, false},
      {{"-unregister"}, 0, {{0, 0}}, {true, 0}, false},
      {{"-REGISTER", "a.vyn"}, 0, {{0, -1}}, {true, 0}, false},
      {{"a.vyn", "-unregister"}, 0, {}, {false, 0}, false},
      {{"/register"}, E_FAIL, {{0, -1}}, {true, 1}, true},
      {{"/unregister"}, 2, {{0, 0}}, {true, 1}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    boxes.clear();
    g_core.registryAnswer = c.answer;
    StartupExit exit = CheckRegisterSwitches(fakeProfile(), c.parameters, recorder());
    std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(g_core.registryCalls, c.calls) << label;
    EXPECT_EQ(exit.endProcess, c.exit.endProcess) << label;
    EXPECT_EQ(exit.exitCode, c.exit.exitCode) << label;
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << label;
    if (c.box) {
      EXPECT_EQ(boxes[0].text, kInitError);
      EXPECT_EQ(boxes[0].caption, "");
      EXPECT_EQ(boxes[0].flags, MB_ICONERROR);
    }
  }
}

TEST_F(StartupTest, CoreInitialisation) {
  struct Case {
    std::vector<std::string> parameters;
    bool pending;
    HRESULT answer;
    INT mode;
    CoreStart outcome;
    int exitCode;
    int terminateCalls;
    bool box;
  };
  const Case cases[] = {
      {{}, false, 0, 0, CoreStart::Running, 0, 0, false},
      {{"/automation"}, false, 0, 1, CoreStart::Running, 0, 0, false},
      {{"-embedding"}, false, 0, 2, CoreStart::Running, 0, 0, false},
      {{"-embedding", "-automation"}, false, 0, 1, CoreStart::Running, 0, 0, false},
      {{"a.vyn", "b.vyn"}, true, 0, 3, CoreStart::Running, 0, 0, false},
      {{"-nosplash", "a.vyn"}, false, 0, 0, CoreStart::Running, 0, 0, false},
      {{}, false, 1, 0, CoreStart::Declined, 0, 1, false},
      {{}, false, E_FAIL, 0, CoreStart::Failed, 1, 0, true},
  };
  IShellApplication* const application = reinterpret_cast<IShellApplication*>(0x1000);
  for (const Case& c : cases) {
    SetUp();
    boxes.clear();
    g_core.initializeAnswer = c.answer;
    CoreStartResult result = InitCoreFromCommandLine(fakeProfile(), u"/opt/qz/bin/zyd", parseCommandLine(c.parameters),
                                                     c.pending, application, recorder());
    std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(g_core.initializeModes, std::vector<INT>{c.mode}) << label;
    EXPECT_EQ(g_core.initializePath, u"/opt/qz/bin/zyd");
    EXPECT_EQ(g_core.application, application);
    EXPECT_EQ(result.outcome, c.outcome) << label;
    EXPECT_EQ(result.exitCode, c.exitCode) << label;
    EXPECT_EQ(result.result, c.answer) << label;
    EXPECT_EQ(g_core.terminateCalls, c.terminateCalls) << label;
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << label;
    if (c.box) {
      EXPECT_EQ(boxes[0].text, kInitError);
      EXPECT_EQ(boxes[0].flags, MB_ICONERROR);
    }
  }
}

TEST_F(StartupTest, ErrorTextComesFromTheActiveCatalogue) {
  auto catalogue = LanguageCatalogue::parse("version 1 2\nstring 65123 Start-up failed.\n");
  ASSERT_TRUE(catalogue);
  setActiveLanguageCatalogue(std::move(catalogue));
  g_core.registryAnswer = E_FAIL;
  CheckRegisterSwitches(fakeProfile(), {"/register"}, recorder());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Start-up failed.");
  setActiveLanguageCatalogue(std::nullopt);
  EXPECT_EQ(shellString(kInitErrorString), kInitError);
  EXPECT_EQ(shellString(1), "");
}

TEST_F(StartupTest, MissingCoreEntryPointsCountAsFailure) {
  ProgramProfile profile;
  EXPECT_EQ(CheckRegisterSwitches(profile, {"/register"}, recorder()).exitCode, 1);
  CoreStartResult result = InitCoreFromCommandLine(profile, u"p", ParsedCommandLine(), false, nullptr, recorder());
  EXPECT_EQ(result.outcome, CoreStart::Failed);
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(StartupTest, LanguageStepChecksTheVersionAndHonoursTheNoLanguageVariable) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path folder =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "startup-lng";
  std::filesystem::create_directories(folder);
  const std::string program = (folder / "zyd").string();
  ProgramProfile profile = fakeProfile();
  profile.versionMS = 0x10002;
  profile.versionLS = 0x30004;
  struct Case {
    const char* catalogue;  // null: no file
    const char* noLanguage; // null: unset
    bool ends;
    const char* initError;  // the catalogue's text of 65123 when it is in use
  };
  const Case cases[] = {
      {"version 0x10002 0x30004\nstring 65123 From the catalogue\n", nullptr, false, "From the catalogue"},
      {"version 0x10002 0x30005\nstring 65123 Wrong build\n", nullptr, true, nullptr},
      {"version 0x10002 0x30005\nstring 65123 Wrong build\n", "1", false, kInitError},
      {nullptr, nullptr, true, nullptr},
      {nullptr, "", true, nullptr},
      {nullptr, "1", false, kInitError},
  };
  for (const Case& c : cases) {
    boxes.clear();
    setActiveLanguageCatalogue(std::nullopt);
    std::filesystem::remove(folder / "zyd.lng");
    if (c.catalogue) std::ofstream(folder / "zyd.lng") << c.catalogue;
    if (c.noLanguage) {
      setenv(kNoLanguageVariable, c.noLanguage, 1);
    } else {
      unsetenv(kNoLanguageVariable);
    }
    SetThreadLocale(1033);
    StartupExit exit = LoadLocalRes(profile, folder.string(), program, recorder());
    const std::string label = std::string(c.catalogue ? c.catalogue : "(none)") + (c.noLanguage ? c.noLanguage : "-");
    EXPECT_EQ(GetThreadLocale(), 2052u) << label;
    EXPECT_EQ(exit.endProcess, c.ends) << label;
    if (c.ends) {
      EXPECT_EQ(exit.exitCode, 1);
      ASSERT_EQ(boxes.size(), 1u) << label;
      EXPECT_EQ(boxes[0].caption, "Fatal Error");
      EXPECT_EQ(boxes[0].flags, MB_ICONERROR);
      EXPECT_EQ(boxes[0].text, "Cannot find language resource file " + (folder / "zyd.lng").string() +
                                   ". Module \"" + program + "\" cannot be loaded.");
    } else {
      EXPECT_TRUE(boxes.empty()) << label;
      EXPECT_EQ(shellString(kInitErrorString), c.initError) << label;
    }
  }
  unsetenv(kNoLanguageVariable);
  setActiveLanguageCatalogue(std::nullopt);
}

TEST(ProgramProfile, SplashFileName) {
  EXPECT_EQ(fakeProfile().splashFileName(), "zydstartup.bmp");
}

}  // namespace
}  // namespace shell
