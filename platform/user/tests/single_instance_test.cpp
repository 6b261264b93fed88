#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/user/single_instance.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

constexpr const char16_t* kName = u"VYNTEXT{DB5602FE-919E-405D-B68D-B907F3E1E4C2}";

// Each test gets its own private runtime folder.
struct SingleInstanceTest : ::testing::Test {
  std::string folder;
  void SetUp() override {
    // Socket paths are short-lived and short: a fresh folder under /tmp.
    char pattern[] = "/tmp/qzsi-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

// Ends a child process that a failed test left waiting.
struct ChildGuard {
  pid_t pid;
  ~ChildGuard() {
    if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

// Runs the sender in a child process once `go` is readable; the child writes
// its answer (1 or 0) to `result`.
pid_t spawnSender(int go, int result, std::string payload) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(20);  // never outlives a stuck parent for long
  char byte;
  if (::read(go, &byte, 1) != 1) ::_exit(2);
  auto start = std::chrono::steady_clock::now();
  char answer = platform::handOverToRunningInstance(kName, payload) ? 1 : 0;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  char timing = ms <= 2500 ? 1 : 0;
  [[maybe_unused]] auto n = ::write(result, &answer, 1);
  n = ::write(result, &timing, 1);
  ::_exit(0);
}

// Pumps this thread's messages until the child answered.
std::pair<char, char> pumpUntilAnswer(int result) {
  char bytes[2] = {-1, -1};
  size_t got = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got < 2 && std::chrono::steady_clock::now() < deadline) {
    pumpAll();
    pollfd pfd{result, POLLIN, 0};
    if (::poll(&pfd, 1, 10) > 0) {
      ssize_t n = ::read(result, bytes + got, 2 - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  }
  return {bytes[0], bytes[1]};
}

TEST_F(SingleInstanceTest, SocketLivesInThePrivateFolderNamedAfterTheMessage) {
  std::string path = platform::singleInstanceSocketPath(kName);
  EXPECT_EQ(path, folder + "/VYNTEXT{DB5602FE-919E-405D-B68D-B907F3E1E4C2}.sock");
  // A runtime folder open to others is not used.
  ::chmod(folder.c_str(), 0755);
  ::setenv("XDG_CACHE_HOME", (folder + "/cache").c_str(), 1);
  ::chmod(folder.c_str(), 0777);
  std::string fallback = platform::singleInstanceSocketPath(kName);
  EXPECT_EQ(fallback.rfind(folder + "/cache/", 0), 0u) << fallback;
  struct stat st{};
  ASSERT_EQ(::stat((folder + "/cache/qz-instances").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ::chmod(folder.c_str(), 0700);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(platform::singleInstancePayload({u"a.vyn", u"第二.vyn"}), "a.vyn\r\n\xE7\xAC\xAC\xE4\xBA\x8C.vyn\r\n");
}

TEST_F(SingleInstanceTest, HandOverBetweenTwoProcesses) {
  int go[2], result[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(result), 0);
  std::string payload = platform::singleInstancePayload({u"a.vyn", u"第二.vyn"});
  pid_t child = spawnSender(go[0], result[1], payload);
  ASSERT_GT(child, 0);
  ChildGuard guard{child};

  Recorder rec;
  UINT message = RegisterWindowMessageW(kName);
  std::string received;
  HWND app = makeWindow(&rec);
  rec.handler = [&](HWND h, UINT msg, WPARAM, LPARAM l, LRESULT* r) {
    if (msg == message) {
      *r = reinterpret_cast<LRESULT>(h);
      return true;
    }
    if (msg != WM_COPYDATA) return false;
    auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
    received.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    *r = 1;
    return true;
  };
  platform::SingleInstanceListener listener;
  ASSERT_TRUE(listener.start(kName, app));
  platform::SingleInstanceListener second;
  EXPECT_FALSE(second.start(kName, app));  // one listener per name
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  auto [answer, inTime] = pumpUntilAnswer(result[0]);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(received, payload);
  EXPECT_EQ(received.size(), std::string("a.vyn\r\n第二.vyn\r\n").size());
  listener.stop();
  DestroyWindow(app);
}

TEST_F(SingleInstanceTest, NoListenerOrATerminatingApplicationAnswersFalse) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::handOverToRunningInstance(kName, "a.vyn\r\n"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  int go[2], result[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(result), 0);
  pid_t child = spawnSender(go[0], result[1], "a.vyn\r\n");
  ChildGuard guard{child};
  Recorder rec;
  UINT message = RegisterWindowMessageW(kName);
  HWND app = makeWindow(&rec);
  rec.handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != message) return false;
    *r = 0;  // terminating
    return true;
  };
  platform::SingleInstanceListener listener;
  ASSERT_TRUE(listener.start(kName, app));
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  auto [answer, inTime] = pumpUntilAnswer(result[0]);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(inTime, 1);
  EXPECT_TRUE(rec.only({WM_COPYDATA}).empty());
  listener.stop();
  DestroyWindow(app);
}

TEST_F(SingleInstanceTest, AListenerWhoseWindowDoesNotPumpLetsTheSenderGo) {
  Recorder rec;
  HWND app = makeWindow(&rec);
  platform::SingleInstanceListener listener;
  ASSERT_TRUE(listener.start(kName, app));
  // This thread does not pump while it sends: the listener's request times
  // out and the sender answers false within its limit.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::handOverToRunningInstance(kName, "a.vyn\r\n", 2000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  listener.stop();
  DestroyWindow(app);
}

TEST_F(SingleInstanceTest, OversizedOrMalformedInputIsRefused) {
  Recorder rec;
  HWND app = makeWindow(&rec);
  platform::SingleInstanceListener listener;
  ASSERT_TRUE(listener.start(kName, app));
  EXPECT_FALSE(platform::handOverToRunningInstance(kName, std::string(platform::kSingleInstanceMaxPayload + 1, 'x')));
  // A raw client with a bad header gets the connection closed, nothing delivered.
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = platform::singleInstanceSocketPath(kName);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  const char bad[] = "XXXX\xFF\xFF\xFF\x7F";
  ASSERT_EQ(::write(fd, bad, 8), 8);
  char answer = 7;
  EXPECT_EQ(::read(fd, &answer, 1), 0);  // closed without an answer
  ::close(fd);
  pumpAll();
  EXPECT_TRUE(rec.only({WM_COPYDATA}).empty());
  listener.stop();
  DestroyWindow(app);
}

}  // namespace
