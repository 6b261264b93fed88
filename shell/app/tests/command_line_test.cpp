#include "shell/app/command_line.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using Params = std::vector<std::string>;

TEST(CommandLine, SwitchOrFile) {
  struct Case {
    const char* parameter;
    bool isSwitch;
  };
  const Case cases[] = {
      {"-embedding", true},       {"/automation", true},  {"/NOSPLASH", true},   {"/RegServer", true},
      {"\\x", true},              {"\\\\srv\\a.vyn", false}, {"/home/u/a.vyn", false}, {"/unknown", false},
      {"-unknown", true},         {"a.vyn", false},       {"", false},           {"\\", false},
      {"/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSwitch(c.parameter), c.isSwitch) << c.parameter;
}

TEST(CommandLine, RegisterStateLooksAtTheFirstParameterOnly) {
  struct Case {
    Params parameters;
    RegisterState expected;
  };
  const Case cases[] = {
      {{}, RegisterState::None},
      {{"/register"}, RegisterState::Register},
      {{"  -REGISTER "}, RegisterState::Register},
      {{"-unregister"}, RegisterState::Unregister},
      {{"/Unregister", "a.vyn"}, RegisterState::Unregister},
      {{"a.vyn", "-unregister"}, RegisterState::None},
      {{"/registerx"}, RegisterState::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(registerStateOf(c.parameters), c.expected) << (c.parameters.empty() ? "" : c.parameters[0]);
  }
}

TEST(CommandLine, SplashHandOverAndMode) {
  struct Case {
    Params parameters;
    bool splash;
    bool handOver;
    StartMode mode;
    size_t files;
  };
  const Case cases[] = {
      {{}, true, false, StartMode::Normal, 0},
      {{"-NOSPLASH", "a.vyn"}, false, false, StartMode::Normal, 1},
      {{"/automation"}, false, false, StartMode::Automation, 0},
      {{"-embedding"}, false, false, StartMode::Embedding, 0},
      {{"-embedding", "/automation"}, false, false, StartMode::Automation, 0},
      {{"a.vyn", "b.vyn"}, true, true, StartMode::Normal, 2},
      {{"\\\\srv\\a.vyn"}, true, true, StartMode::Normal, 1},
      {{"/home/u/a.vyn"}, true, true, StartMode::Normal, 1},
      // Switches alone hand nothing over: the program starts as without parameters.
      {{"-foo", "\\x"}, true, false, StartMode::Normal, 0},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = parseCommandLine(c.parameters);
    std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(parsed.showSplash, c.splash) << label;
    EXPECT_EQ(wantsHandOver(parsed), c.handOver) << label;
    EXPECT_EQ(startModeOf(parsed), c.mode) << label;
    EXPECT_EQ(parsed.files.size(), c.files) << label;
  }
}

TEST(CommandLine, FileNamesAreKeptUnchangedAndSwitchNamesLowered) {
  ParsedCommandLine parsed = parseCommandLine({"Dir/A.VYN", "-NoSplash", "\\\\Srv\\B.vyn"});
  EXPECT_EQ(parsed.files, (Params{"Dir/A.VYN", "\\\\Srv\\B.vyn"}));
  EXPECT_EQ(parsed.switches, (Params{"nosplash"}));
}

TEST(CommandLine, PayloadEndsEveryNameWithCrLf) {
  EXPECT_EQ(handOverPayload({"a.vyn", "b \xE6\x96\x87.vyn"}), "a.vyn\r\nb \xE6\x96\x87.vyn\r\n");
  EXPECT_EQ(handOverPayload({}), "");
}

}  // namespace
}  // namespace shell
