#include "shell/forms/main_thread.h"

#include <atomic>
#include <exception>
#include <stdexcept>

#include "platform/base/sync.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"

namespace shell {
namespace {

constexpr UINT kRunWorkMessage = 0xB020;
std::atomic<DWORD> g_mainThread{0};
std::atomic<HWND> g_host{nullptr};

struct Work {
  const std::function<void()>* work;
  std::exception_ptr error;
};

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunWorkMessage) {
    auto* work = reinterpret_cast<Work*>(lParam);
    try {
      (*work->work)();
    } catch (...) {
      work->error = std::current_exception();
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void setShellMainThread() {
  g_mainThread = GetCurrentThreadId();
  HWND old = g_host.exchange(nullptr);
  if (old && IsWindow(old)) DestroyWindow(old);
  registerShellWindowClass(u"TShellMainThreadHost", hostProc);
  g_host = CreateWindowExW(0, u"TShellMainThreadHost", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                           nullptr);
}

bool onShellMainThread() {
  const DWORD main = g_mainThread;
  return main == 0 || main == GetCurrentThreadId();
}

void runOnShellMainThread(const std::function<void()>& work) {
  const HWND host = g_host;
  if (onShellMainThread() || !host) {
    work();
    return;
  }
  Work call{&work, nullptr};
  SendMessageW(host, kRunWorkMessage, 0, reinterpret_cast<LPARAM>(&call));
  if (call.error) std::rethrow_exception(call.error);
}

}  // namespace shell
