#pragma once

// The shell's run loop. Every message is offered first to the core's loop
// hook; when the queue is empty the idle handlers run, the actions of the
// visible forms are updated (at most every 100 ms) and the hook gets its idle
// passes before the thread waits.
//
// Invariants:
//   1. The hook is read afresh at every call site: the core may install,
//      replace or remove it from inside any call.
//   2. An exception raised while a message is routed or during an idle step
//      goes to the exception handler and the loop goes on; none leaves
//      RunShellLoop.
//   3. WM_QUIT ends the loop and is offered to nobody.
//   4. A system error (signal) during a pass of RunShellLoop comes back to
//      the loop as an ESystemError and is handled as in 2, once the
//      handlers are installed (installSystemErrorHandlers).

#include <exception>
#include <functional>
#include <vector>

#include "platform/user/messages.h"
#include "include/shell/loop_hook.h"

namespace shell {

// An idle handler: (object, sender, Done). Clearing Done asks the loop to
// come back at once instead of waiting.
using ShellIdleProc = void (*)(void* object, void* sender, bool& done);

// Idle handlers in order of addition. The dispatcher calls them from the
// last added to the first while Done stays true, then the handler that was
// installed before the list, when there was one.
class IdleHandlerList {
 public:
  void AddAppEventHandler(ShellIdleProc code, void* object);
  // Removes every entry equal to the pair.
  void RemoveAppEventHandler(ShellIdleProc code, void* object);
  void setPreviousHandler(std::function<void(void* sender, bool& done)> handler) { m_previous = std::move(handler); }
  void dispatch(void* sender, bool& done);
  size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    ShellIdleProc code;
    void* object;
  };
  std::vector<Entry> m_entries;
  std::function<void(void*, bool&)> m_previous;
};

// Lets actions update at most once per 100 ms. Times are the time of day in
// days; a time before the last update (the day changed) counts as elapsed.
class ActionUpdateThrottle {
 public:
  static constexpr double kInterval = 1.0 / 864000.0;
  explicit ActionUpdateThrottle(double stamp = 0.0) : m_last(stamp) {}
  // True when an update is due at `now`; the stamp then becomes `now`.
  bool take(double now);
  double last() const { return m_last; }

 private:
  double m_last;
};

// The local time of day in days.
double localTimeOfDay();

class ShellRunLoop {
 public:
  ShellRunLoop();
  ~ShellRunLoop();
  ShellRunLoop(const ShellRunLoop&) = delete;
  ShellRunLoop& operator=(const ShellRunLoop&) = delete;

  // Holds a reference to the hook until replaced; null removes it.
  void SetLoopHook(IShellLoopHook* hook);
  IShellLoopHook* loopHook() const { return m_hook; }

  bool terminated() const { return m_terminated; }
  void terminate() { m_terminated = true; }
  bool running() const { return m_running; }

  IdleHandlerList& idleHandlers() { return m_idleHandlers; }
  // While suspended the idle handler list is not called (frozen windows).
  void setIdleHandlersSuspended(bool suspended) { m_idleSuspended = suspended; }
  bool idleHandlersSuspended() const { return m_idleSuspended; }
  ActionUpdateThrottle& actionThrottle() { return m_throttle; }

  // What the surrounding application adds; each may stay empty.
  std::function<bool(MSG& message)> routeMessage;     // the application's own routing: true claims the message
  std::function<void()> updateActions;                // lets the visible, enabled forms update their actions
  std::function<void(std::exception_ptr)> handleException;
  std::function<bool()> runSynchronized;              // true when work queued for this thread ran
  std::function<double()> timeOfDay = localTimeOfDay;
  std::function<void()> waitMessage;                  // defaults to the queue's WaitMessage

  // Runs until the application terminates or the hook's ContinueLoop answers 0.
  void RunShellLoop();
  // Takes one message and routes it; false when the queue was empty.
  bool ProcessShellMessage(MSG& message);
  // The idle step (invariant 2 applies to it).
  void ShellIdle();
  void HandleShellMessage();

 private:
  void report(std::exception_ptr error);

  IShellLoopHook* m_hook = nullptr;
  bool m_terminated = false;
  bool m_running = false;
  bool m_idleSuspended = false;
  IdleHandlerList m_idleHandlers;
  ActionUpdateThrottle m_throttle;
};

}  // namespace shell
