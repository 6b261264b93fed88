// Whole processes of the shell over the fake core: exit codes, the language
// step and the single-instance hand-over between two processes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShellProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qzsh-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    runtime = pattern;
    chmod(runtime.c_str(), 0700);
    log = runtime + "/core.log";
    message = "VYNFAKE{" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "}";
  }
  void TearDown() override { std::filesystem::remove_all(runtime); }

  // Starts the fake program; extra environment entries as "NAME=value" come
  // first, so they win over the defaults.
  pid_t start(const std::vector<std::string>& parameters, const std::vector<std::string>& environment) {
    std::string program = OFFICE_BIN_DIR;
    program += "/shell_fake_core";
    std::vector<std::string> env = environment;
    for (const std::string& entry : {"XDG_RUNTIME_DIR=" + runtime, "FAKE_CORE_LOG=" + log,
                                     "FAKE_CORE_MESSAGE=" + message, "HOME=" + runtime}) {
      env.push_back(entry);
    }
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const auto& p : parameters) argv.push_back(const_cast<char*>(p.c_str()));
      argv.push_back(nullptr);
      std::vector<char*> envp;
      for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
      envp.push_back(nullptr);
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    return pid;
  }
  // The exit code, or -1 when the process did not end within the time.
  int wait(pid_t pid, int seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (Clock::now() < deadline) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  bool waitForLog(const std::string& text, int seconds = 20) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
      if (readFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::string runtime;
  std::string log;
  std::string message;
};

TEST_F(ShellProgramTest, ExitCodesAndCoreCalls) {
  struct Case {
    std::vector<std::string> parameters;
    std::vector<std::string> environment;
    int exitCode;
    std::string log;
  };
  const Case cases[] = {
      // No catalogue of the program's version and no VYN_SHELL_NOLNG: the core never starts.
      {{}, {}, 1, "exit 1\n"},
      {{}, {"VYN_SHELL_NOLNG=1"}, 0, "init 0\nquit\nterminate\nexit 0\n"},
      {{"-NOSPLASH", "a.vyn"}, {"VYN_SHELL_NOLNG=1"}, 0, "init 0\nquit\nterminate\nexit 0\n"},
      {{"/automation"}, {"VYN_SHELL_NOLNG=1"}, 0, "init 1\nquit\nterminate\nexit 0\n"},
      {{"/register"}, {"VYN_SHELL_NOLNG=1"}, 0, "registry 0 -1\nexit 0\n"},
      {{"a.vyn", "-unregister"}, {"VYN_SHELL_NOLNG=1"}, 0, "init 3\nopen a.vyn\nquit\nterminate\nexit 0\n"},
      {{}, {"VYN_SHELL_NOLNG=1", "FAKE_CORE_INIT=1"}, 0, "init 0\nterminate\nexit 0\n"},
      {{}, {"VYN_SHELL_NOLNG=1", "FAKE_CORE_INIT=0x80004005"}, 1, "init 0\nexit 1\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(log);
    const std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(wait(start(c.parameters, c.environment)), c.exitCode) << label;
    EXPECT_EQ(readFile(log), c.log) << label;
  }
}

TEST_F(ShellProgramTest, ASecondInstanceHandsItsFilesToTheFirst) {
  const pid_t first = start({"a.vyn", "b.vyn"}, {"VYN_SHELL_NOLNG=1", "FAKE_CORE_RUN_MS=20000", "FAKE_CORE_OPENS=2"});
  ASSERT_TRUE(waitForLog("open a.vyn|b.vyn\n")) << readFile(log);
  const std::string secondLog = runtime + "/second.log";
  const pid_t second = start({"/home/u/c d.vyn"}, {"VYN_SHELL_NOLNG=1", "FAKE_CORE_LOG=" + secondLog});
  EXPECT_EQ(wait(second), 0);
  EXPECT_EQ(wait(first), 0);
  // The second instance never started a core of its own.
  EXPECT_EQ(readFile(secondLog), "exit 0\n");
  EXPECT_EQ(readFile(log), "init 3\nopen a.vyn|b.vyn\nopen /home/u/c d.vyn\nquit\nterminate\nexit 0\n");
}

}  // namespace
