#include "shell/app/run_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/user/queue.h"
#include "platform/user/window.h"
#include "shell/app/system_errors.h"

namespace shell {
namespace {

// A loop hook that records its calls as text and answers what the test set.
class FakeHook final : public IShellLoopHook {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE ContinueLoop(INT loopId, VARIANT_BOOL* more) override {
    log += "continue(" + std::to_string(loopId) + "," + std::to_string(*more) + ") ";
    if (continueAnswers > 0 && --continueAnswers == 0) *more = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnIdle(INT kind, VARIANT_BOOL* more) override {
    log += "idle" + std::to_string(kind) + " ";
    if (kind == stopAfterKind) *more = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnAppActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreTranslateMessage(MSG* message, VARIANT_BOOL* handled) override {
    log += "pre(" + std::to_string(message->message) + "," + std::to_string(*handled) + ") ";
    if (message->message == claim) *handled = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnModalState(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeforeWait() override {
    log += "wait ";
    return S_OK;
  }

  ULONG refs = 1;
  std::string log;
  int continueAnswers = 0;  // answer 0 on this call (counting from 1); 0 never
  INT stopAfterKind = -1;
  UINT claim = 0;
};

int g_windowMessages = 0;
LRESULT CALLBACK countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) ++g_windowMessages;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = countingProc;
      wc.lpszClassName = u"ShellRunLoopTest";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window = CreateWindowExW(0, u"ShellRunLoopTest", nullptr, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    g_windowMessages = 0;
    loop.waitMessage = [this] { ++waits; };
    loop.updateActions = [this] { ++actionUpdates; };
    loop.timeOfDay = [this] { return now; };
  }
  void TearDown() override {
    loop.SetLoopHook(nullptr);
    MSG drain;
    while (PeekMessageW(&drain, nullptr, 0, 0, PM_REMOVE)) {
    }
    DestroyWindow(window);
  }

  HWND window = nullptr;
  ShellRunLoop loop;
  FakeHook hook;
  int waits = 0;
  int actionUpdates = 0;
  double now = 0.5;
};

TEST_F(RunLoopTest, ContinueLoopAnsweringZeroEndsTheLoop) {
  hook.continueAnswers = 3;
  loop.SetLoopHook(&hook);
  EXPECT_EQ(hook.refs, 2u);
  loop.RunShellLoop();
  EXPECT_FALSE(loop.terminated());
  EXPECT_FALSE(loop.running());
  EXPECT_EQ(hook.log.rfind("continue(-1,-1) ", 0), 0u) << hook.log;
  EXPECT_EQ(waits, 2);
  loop.SetLoopHook(nullptr);
  EXPECT_EQ(hook.refs, 1u);
}

TEST_F(RunLoopTest, ClaimedMessageReachesNoWindowAndQuitIsNotOffered) {
  struct Case {
    UINT claim;
    int windowMessages;
  };
  const Case cases[] = {{WM_USER + 1, 1}, {0, 2}};
  for (const Case& c : cases) {
    hook = FakeHook();
    hook.claim = c.claim;
    g_windowMessages = 0;
    ShellRunLoop caseLoop;
    caseLoop.waitMessage = [] {};
    caseLoop.SetLoopHook(&hook);
    PostMessageW(window, WM_USER + 1, 0, 0);
    PostMessageW(window, WM_USER + 2, 0, 0);
    PostQuitMessage(0);
    caseLoop.RunShellLoop();
    EXPECT_TRUE(caseLoop.terminated());
    EXPECT_EQ(g_windowMessages, c.windowMessages);
    EXPECT_EQ(hook.log.find("pre(18"), std::string::npos) << hook.log;
    EXPECT_NE(hook.log.find("pre(1025,0) "), std::string::npos) << hook.log;
    EXPECT_NE(hook.log.find("pre(1026,0) "), std::string::npos) << hook.log;
    caseLoop.SetLoopHook(nullptr);
  }
}

TEST_F(RunLoopTest, IdleKindsRunInOrderUntilTheFlagClears) {
  struct Case {
    INT stopAfter;
    const char* log;
  };
  const Case cases[] = {
      {-1, "idle0 idle2 idle1 wait "},
      {0, "idle0 wait "},
      {2, "idle0 idle2 wait "},
      {1, "idle0 idle2 idle1 wait "},
  };
  for (const Case& c : cases) {
    hook.log.clear();
    hook.stopAfterKind = c.stopAfter;
    loop.SetLoopHook(&hook);
    loop.ShellIdle();
    EXPECT_EQ(hook.log, c.log) << c.stopAfter;
    loop.SetLoopHook(nullptr);
  }
}

struct Recorder {
  std::string* log;
  char name;
  bool clearDone;
};
void recordingIdle(void* object, void*, bool& done) {
  auto* r = static_cast<Recorder*>(object);
  *r->log += r->name;
  if (r->clearDone) done = false;
}

TEST_F(RunLoopTest, IdleHandlerThatClearsDoneSkipsEarlierHandlersActionsAndWait) {
  std::string log;
  Recorder a{&log, 'a', false}, b{&log, 'b', true}, c{&log, 'c', false};
  IdleHandlerList& list = loop.idleHandlers();
  list.AddAppEventHandler(recordingIdle, &a);
  list.AddAppEventHandler(recordingIdle, &b);
  list.AddAppEventHandler(recordingIdle, &c);
  list.setPreviousHandler([&](void*, bool&) { log += 'p'; });
  loop.SetLoopHook(&hook);
  now = 0.9;
  loop.ShellIdle();
  EXPECT_EQ(log, "cb");
  EXPECT_EQ(actionUpdates, 0);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(hook.log, "idle0 idle2 idle1 ");  // the hook's idle passes do not depend on Done

  log.clear();
  list.RemoveAppEventHandler(recordingIdle, &b);
  list.AddAppEventHandler(recordingIdle, &c);
  EXPECT_EQ(list.size(), 3u);
  loop.ShellIdle();
  EXPECT_EQ(log, "ccap");
  EXPECT_EQ(actionUpdates, 1);
  EXPECT_EQ(waits, 1);
  list.RemoveAppEventHandler(recordingIdle, &c);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(RunLoopTest, WorkRunForOtherThreadsKeepsTheLoopAwake) {
  bool ran = true;
  loop.runSynchronized = [&] { return ran; };
  loop.ShellIdle();
  EXPECT_EQ(waits, 0);
  ran = false;
  loop.ShellIdle();
  EXPECT_EQ(waits, 1);
}

TEST(ActionUpdateThrottle, AtMostEveryHundredMillisecondsAndAgainAfterMidnight) {
  constexpr double kSecond = 1.0 / 86400.0;
  struct Case {
    double now;
    bool due;
  };
  const Case cases[] = {
      {0.5, true},
      {0.5 + 0.05 * kSecond, false},
      {0.5 + 0.099 * kSecond, false},
      {0.5 + 0.1 * kSecond, true},
      {1.0 - 0.05 * kSecond, true},   // 23:59:59.95
      {0.01 * kSecond, true},         // 00:00:00.01, the next day
      {0.02 * kSecond, false},
  };
  ActionUpdateThrottle throttle(0.0);
  for (const Case& c : cases) EXPECT_EQ(throttle.take(c.now), c.due) << c.now / kSecond;
}

TEST_F(RunLoopTest, ExceptionsGoToTheHandlerAndTheLoopGoesOn) {
  int reported = 0;
  loop.handleException = [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "boom");
      ++reported;
    }
  };
  int claimed = 0;
  loop.routeMessage = [&](MSG& message) -> bool {
    if (message.message == WM_USER + 5) throw std::runtime_error("boom");
    ++claimed;
    return true;
  };
  loop.updateActions = [] { throw std::runtime_error("boom"); };
  PostMessageW(window, WM_USER + 5, 0, 0);
  PostMessageW(window, WM_USER + 6, 0, 0);
  loop.waitMessage = [] { PostQuitMessage(0); };
  loop.RunShellLoop();
  EXPECT_TRUE(loop.terminated());
  EXPECT_EQ(reported, 2);
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(g_windowMessages, 0);
}

// Divides by a zero the compiler cannot see, inside a window procedure.
volatile int g_zero = 0;
__attribute__((no_sanitize_undefined)) LRESULT CALLBACK dividingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 9) return 100 / g_zero;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(RunLoopTest, SystemErrorsComeBackToTheLoopAsExceptions) {
  installSystemErrorHandlers();
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dividingProc));
  std::vector<DWORD> codes;
  loop.handleException = [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const ESystemError& e) {
      codes.push_back(e.data().code);
      EXPECT_NE(e.data().address, nullptr);
      EXPECT_EQ(e.record().NumberParameters, 1u);
    }
    throw std::runtime_error("the handling itself failed");  // does not end the loop
  };
  PostMessageW(window, WM_USER + 9, 0, 0);
  PostMessageW(window, WM_USER + 9, 0, 0);
  loop.waitMessage = [] { PostQuitMessage(0); };
  loop.RunShellLoop();
  removeSystemErrorHandlers();
  EXPECT_TRUE(loop.terminated());
  EXPECT_EQ(codes, (std::vector<DWORD>{kIntegerDivideByZero, kIntegerDivideByZero}));
}

TEST(LocalTimeOfDay, IsAFractionOfADay) {
  double t = localTimeOfDay();
  EXPECT_GE(t, 0.0);
  EXPECT_LT(t, 1.0);
}

}  // namespace
}  // namespace shell
