#include "shell/app/run_loop.h"

#include <ctime>

#include "platform/user/queue.h"
#include "shell/app/system_errors.h"

namespace shell {

void IdleHandlerList::AddAppEventHandler(ShellIdleProc code, void* object) {
  m_entries.push_back({code, object});
}

void IdleHandlerList::RemoveAppEventHandler(ShellIdleProc code, void* object) {
  for (size_t i = m_entries.size(); i-- > 0;) {
    if (m_entries[i].code == code && m_entries[i].object == object) m_entries.erase(m_entries.begin() + i);
  }
}

void IdleHandlerList::dispatch(void* sender, bool& done) {
  // A handler may add or remove entries while it runs: walk by index and
  // re-check the bound each step.
  for (size_t i = m_entries.size(); i-- > 0 && done;) {
    if (i >= m_entries.size()) continue;
    Entry entry = m_entries[i];
    entry.code(entry.object, sender, done);
  }
  if (done && m_previous) m_previous(sender, done);
}

bool ActionUpdateThrottle::take(double now) {
  // Times in days lose a few nanoseconds to rounding; a gap that is 100 ms
  // up to that rounding counts as elapsed.
  constexpr double kRounding = 1e-12;
  if (now >= m_last && now - m_last < kInterval - kRounding) return false;
  m_last = now;
  return true;
}

double localTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return secondsOfDay / 86400.0;
}

ShellRunLoop::ShellRunLoop() : m_throttle(localTimeOfDay()) {}

ShellRunLoop::~ShellRunLoop() {
  SetLoopHook(nullptr);
}

void ShellRunLoop::SetLoopHook(IShellLoopHook* hook) {
  if (hook) hook->AddRef();
  IShellLoopHook* old = m_hook;
  m_hook = hook;
  if (old) old->Release();
}

void ShellRunLoop::report(std::exception_ptr error) {
  if (!handleException) return;
  try {
    handleException(error);
  } catch (...) {
    // An error of the handling itself (an unwritable report) ends that
    // handling only; the loop goes on (invariant 2).
  }
}

void ShellRunLoop::RunShellLoop() {
  struct RunningMark {
    bool& flag;
    explicit RunningMark(bool& f) : flag(f) { flag = true; }
    ~RunningMark() { flag = false; }
  } mark(m_running);
  while (!m_terminated) {
    try {
      if (IShellLoopHook* hook = m_hook) {
        VARIANT_BOOL more = VARIANT_TRUE;
        hook->ContinueLoop(-1, &more);
        if (more == VARIANT_FALSE) break;
      }
      // A system error in a handler comes back here as an exception.
      guardSystemErrors([this] { HandleShellMessage(); });
    } catch (...) {
      report(std::current_exception());
    }
  }
}

bool ShellRunLoop::ProcessShellMessage(MSG& message) {
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    m_terminated = true;
    return true;
  }
  if (IShellLoopHook* hook = m_hook) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    hook->PreTranslateMessage(&message, &handled);
    if (handled != VARIANT_FALSE) return true;
  }
  if (routeMessage && routeMessage(message)) return true;
  TranslateMessage(&message);
  DispatchMessageW(&message);
  return true;
}

void ShellRunLoop::ShellIdle() {
  bool done = true;
  try {
    if (!m_idleSuspended) m_idleHandlers.dispatch(this, done);
    if (done && m_throttle.take(timeOfDay()) && updateActions) updateActions();
  } catch (...) {
    report(std::current_exception());
  }
  if (IShellLoopHook* hook = m_hook) {
    VARIANT_BOOL more = VARIANT_TRUE;
    hook->OnIdle(SHELL_IDLE_FIRST, &more);
    if (more != VARIANT_FALSE && (hook = m_hook)) hook->OnIdle(SHELL_IDLE_SECOND, &more);
    if (more != VARIANT_FALSE && (hook = m_hook)) hook->OnIdle(SHELL_IDLE_LAST, &more);
  }
  if (runSynchronized && runSynchronized()) done = false;
  if (!done) return;
  if (IShellLoopHook* hook = m_hook) hook->BeforeWait();
  if (waitMessage) {
    waitMessage();
  } else {
    WaitMessage();
  }
}

void ShellRunLoop::HandleShellMessage() {
  MSG message{};
  if (!ProcessShellMessage(message)) ShellIdle();
}

}  // namespace shell
