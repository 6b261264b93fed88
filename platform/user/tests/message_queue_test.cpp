#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

TEST(RegisteredMessages, OneIdPerNameWithoutCase) {
  UINT a = RegisterWindowMessageW(u"VYNTEXT{DB5602FE-919E-405D-B68D-B907F3E1E4C2}");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(u"vyntext{db5602fe-919e-405d-b68d-b907f3e1e4c2}"), a);
  EXPECT_EQ(RegisterWindowMessageA("VYNTEXT{DB5602FE-919E-405D-B68D-B907F3E1E4C2}"), a);
  UINT b = RegisterWindowMessageW(u"VYNNYX{388309D3-FBC8-4AC9-A4AE-B3BDD42F9F1D}");
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
  EXPECT_EQ(RegisterWindowMessageW(std::u16string(256, u'x').c_str()), 0u);
}

TEST(Queue, PostedMessagesKeepTheirOrderAndQuitComesLast) {
  Recorder rec;
  HWND h = makeWindow(&rec);
  for (UINT i = 0; i < 5; ++i) PostMessageW(h, WM_USER + i, i, 0);
  PostQuitMessage(3);
  PostMessageW(h, WM_USER + 9, 0, 0);  // posted after the quit, still read before it
  MSG msg{};
  std::vector<UINT> order;
  while (GetMessageW(&msg, nullptr, 0, 0)) order.push_back(msg.message);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_USER + 9}));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // the quit was taken once
  DestroyWindow(h);
}

TEST(Queue, PeekWithoutRemovingAndFilters) {
  Recorder rec;
  HWND a = makeWindow(&rec);
  HWND b = makeWindow(&rec);
  PostMessageW(a, WM_USER + 1, 0, 0);
  PostMessageW(b, WM_USER + 2, 0, 0);
  PostMessageW(a, WM_APP, 0, 0);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageW(&msg, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x999990)), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  DestroyWindow(a);
  DestroyWindow(b);
  pumpAll();
}

// A thread that owns a window and pumps until told to stop.
struct PumpingThread {
  Recorder rec;
  std::promise<HWND> ready;
  std::atomic<bool> pump{true};
  std::atomic<DWORD> procThread{0};
  std::thread thread;
  explicit PumpingThread(bool pumps) {
    pump = pumps;
    thread = std::thread([this] {
      rec.handler = [this](HWND, UINT msg, WPARAM w, LPARAM, LRESULT* r) {
        if (msg != WM_USER + 5) return false;
        procThread = GetCurrentThreadId();
        *r = static_cast<LRESULT>(w * 2);
        return true;
      };
      HWND h = makeWindow(&rec);
      ready.set_value(h);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (!pump) {
          // Stop pumping until the quit arrives by other means.
          while (!stopSleeping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
          break;
        }
        DispatchMessageW(&msg);
      }
      DestroyWindow(h);
    });
  }
  std::atomic<bool> stopSleeping{false};
  ~PumpingThread() {
    stopSleeping = true;
    PostThreadMessageW(threadId(), WM_QUIT, 0, 0);
    thread.join();
  }
  DWORD threadId() {
    return GetWindowThreadProcessId(window, nullptr);
  }
  HWND window = nullptr;
};

TEST(Queue, SendToAnotherThreadRunsThereInsideItsLoop) {
  PumpingThread other(true);
  other.window = other.ready.get_future().get();
  EXPECT_EQ(SendMessageW(other.window, WM_USER + 5, 21, 0), 42);
  EXPECT_NE(other.procThread.load(), 0u);
  EXPECT_NE(other.procThread.load(), GetCurrentThreadId());
  DWORD_PTR result = 0;
  EXPECT_EQ(SendMessageTimeoutW(other.window, WM_USER + 5, 4, 0, SMTO_NORMAL, 1000, &result), 1);
  EXPECT_EQ(result, 8u);
  PostThreadMessageW(other.threadId(), WM_QUIT, 0, 0);
}

TEST(Queue, SendTimeoutToAThreadThatDoesNotPump) {
  PumpingThread other(false);
  other.window = other.ready.get_future().get();
  PostMessageW(other.window, WM_USER, 0, 0);  // wakes it into its non-pumping sleep
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  DWORD_PTR result = 99;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SendMessageTimeoutW(other.window, WM_USER + 5, 1, 0, SMTO_NORMAL, 100, &result), 0);
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(result, 0u);
  EXPECT_GE(elapsed, std::chrono::milliseconds(100));
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
}

TEST(Queue, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  Recorder mine;
  HWND local = makeWindow(&mine);
  mine.handler = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_USER + 7) return false;
    *r = 7;
    return true;
  };
  PumpingThread other(true);
  other.window = other.ready.get_future().get();
  // The other thread, while handling our send, sends back to us.
  other.rec.handler = [local](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_USER + 6) return false;
    *r = SendMessageW(local, WM_USER + 7, 0, 0) + 1;
    return true;
  };
  EXPECT_EQ(SendMessageW(other.window, WM_USER + 6, 0, 0), 8);
  DestroyWindow(local);
}

TEST(Timers, DeliverTheirIdsRestartAndStop) {
  Recorder rec;
  HWND h = makeWindow(&rec);
  auto start = GetTickCount64();
  EXPECT_EQ(SetTimer(h, 7, 20, nullptr), 7u);
  MSG msg{};
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_GE(GetTickCount64() - start, 20u);
  KillTimer(h, 7);

  SetTimer(h, 5, 15, nullptr);
  SetTimer(h, 6, 25, nullptr);
  std::set<WPARAM> ids;
  while (ids.size() < 2) {
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    if (msg.message == WM_TIMER) ids.insert(msg.wParam);
  }
  EXPECT_EQ(ids, (std::set<WPARAM>{5, 6}));
  // Setting an existing id restarts it with the new period.
  SetTimer(h, 5, 200, nullptr);
  start = GetTickCount64();
  do {
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  } while (!(msg.message == WM_TIMER && msg.wParam == 5));
  EXPECT_GE(GetTickCount64() - start, 190u);
  KillTimer(h, 5);
  KillTimer(h, 6);
  EXPECT_FALSE(KillTimer(h, 6));
  Sleep(40);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  DestroyWindow(h);
}

std::vector<UINT_PTR> g_timerCalls;
void CALLBACK timerProc(HWND, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) g_timerCalls.push_back(id);
}

TEST(Timers, ThreadTimersCallTheirProcedureAndForgedOnesAreIgnored) {
  g_timerCalls.clear();
  UINT_PTR id = SetTimer(nullptr, 0, 10, timerProc);
  ASSERT_NE(id, 0u);
  MSG msg{};
  do {
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    DispatchMessageW(&msg);
  } while (g_timerCalls.empty());
  EXPECT_EQ(g_timerCalls[0], id);
  KillTimer(nullptr, id);
  // A WM_TIMER naming a procedure that no timer has is not called.
  MSG forged{nullptr, WM_TIMER, 1234, reinterpret_cast<LPARAM>(&timerProc), 0, {}};
  DispatchMessageW(&forged);
  EXPECT_EQ(g_timerCalls.size(), 1u);
}

TEST(Queue, WaitMessageWakesForAPostFromAnotherThread) {
  Recorder rec;
  HWND h = makeWindow(&rec);
  std::thread poster([h] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PostMessageW(h, WM_USER + 11, 0, 0);
  });
  auto start = std::chrono::steady_clock::now();
  WaitMessage();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 11u);
  poster.join();
  DestroyWindow(h);
}

TEST(Queue, CopyDataReachesTheProcedureWithItsBytes) {
  Recorder rec;
  std::string seen;
  rec.handler = [&](HWND, UINT msg, WPARAM, LPARAM l, LRESULT* r) {
    if (msg != WM_COPYDATA) return false;
    auto* cds = reinterpret_cast<COPYDATASTRUCT*>(l);
    seen.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    *r = 1;
    return true;
  };
  HWND h = makeWindow(&rec);
  std::string payload = "a.vyn\r\n";
  COPYDATASTRUCT cds{0, static_cast<DWORD>(payload.size()), payload.data()};
  EXPECT_EQ(SendMessageW(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 1);
  EXPECT_EQ(seen, payload);
  DestroyWindow(h);
}

}  // namespace
