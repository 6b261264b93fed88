#include <algorithm>
#include <chrono>

#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/user_state.h"

using namespace platform::user;

namespace {

// A queue holds at most this many posted messages, so a runaway poster gets
// ERROR_NOT_ENOUGH_QUOTA instead of exhausting memory.
constexpr size_t kMaxPosted = 10000;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_SENDMESSAGE = 0x0040;

// Set while the thread runs its pump, so that a PeekMessageW from inside a Qt
// event handler does not run the Qt loop again.
thread_local int t_pumpDepth = 0;

HWND threadOnlyFilter() { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)); }

bool inRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool windowMatches(HWND message, HWND filter) {
  if (filter == threadOnlyFilter()) return message == nullptr;
  if (filter == nullptr) return true;
  return message == filter || isDescendantOf(message, filter);
}

POINT cursorPosition() { return cursorPositionLocked(); }

// Runs the messages other threads sent to this one. Lock held on entry and on
// return (invariant 1: released around each procedure).
void runIncoming(std::unique_lock<std::mutex>& lock, ThreadQueue& q) {
  while (!q.incoming.empty()) {
    auto sent = q.incoming.front();
    q.incoming.pop_front();
    q.handling.push_back(sent);
    lock.unlock();
    LRESULT result = callProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
    lock.lock();
    q.handling.pop_back();
    if (!sent->done) {
      sent->result = result;
      sent->done = true;
      if (sent->sender) wakeQueue(*sent->sender);
    }
  }
}

HWND findPaintWindow(const std::vector<HWND>& list, DWORD threadId, HWND filter) {
  for (HWND h : list) {
    Window* w = findWindow(h);
    if (w == nullptr || !(w->style & WS_VISIBLE)) continue;
    // A window with a peer is painted when its peer paints.
    if (w->threadId == threadId && w->peer == nullptr && (!isEmptyRect(w->update) || w->internalPaint) &&
        windowMatches(h, filter))
      return h;
    if (HWND inner = findPaintWindow(w->children, threadId, filter)) return inner;
  }
  return nullptr;
}

// Takes (or with PM_NOREMOVE looks at) the next message in the order: sent,
// posted, quit, paint, timer. Lock held.
bool peekLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& q, MSG* out, HWND filter, UINT first, UINT last,
                UINT remove) {
  runIncoming(lock, q);
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!inRange(it->message, first, last) || !windowMatches(it->hwnd, filter)) continue;
    *out = *it;
    if (remove & PM_REMOVE) {
      q.posted.erase(it);
      applyKeyEffect(q, *out);
    }
    q.lastTime = out->time;
    q.lastPos = out->pt;
    return true;
  }
  DWORD now = GetTickCount();
  if (q.quitPosted && (filter == nullptr || filter == threadOnlyFilter()) && inRange(WM_QUIT, first, last)) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, now, cursorPosition()};
    if (remove & PM_REMOVE) q.quitPosted = false;
    return true;
  }
  if (inRange(WM_PAINT, first, last) && filter != threadOnlyFilter()) {
    if (HWND h = findPaintWindow(state().topLevel, q.threadId, filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, now, cursorPosition()};
      if (remove & PM_REMOVE) findWindow(h)->internalPaint = false;
      return true;
    }
  }
  if (inRange(WM_TIMER, first, last)) {
    ULONGLONG tick = GetTickCount64();
    Timer* due = nullptr;
    for (Timer& t : q.timers)
      if (t.due <= tick && windowMatches(t.window, filter) && (due == nullptr || t.due < due->due)) due = &t;
    if (due != nullptr) {
      *out = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), now, cursorPosition()};
      if (remove & PM_REMOVE) due->due = tick + due->elapse;
      return true;
    }
  }
  return false;
}

// Milliseconds until the next timer of the queue, INFINITE when none.
DWORD untilNextTimer(const ThreadQueue& q) {
  if (q.timers.empty()) return INFINITE;
  ULONGLONG tick = GetTickCount64();
  ULONGLONG next = q.timers.front().due;
  for (const Timer& t : q.timers) next = std::min(next, t.due);
  return next <= tick ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(next - tick, INFINITE - 1));
}

// Waits until a message matching the filter can be taken. Lock held.
void waitFor(std::unique_lock<std::mutex>& lock, ThreadQueue& q, HWND filter, UINT first, UINT last) {
  for (;;) {
    flushPeerChanges(lock, q);
    MSG probe{};
    if (peekLocked(lock, q, &probe, filter, first, last, PM_NOREMOVE)) return;
    DWORD timeout = untilNextTimer(q);
    if (q.pump != nullptr && t_pumpDepth == 0) {
      platform::MessagePump* pump = q.pump;
      lock.unlock();
      ++t_pumpDepth;
      pump->waitForMore(timeout);
      --t_pumpDepth;
      lock.lock();
    } else if (timeout == INFINITE) {
      q.wakeup.wait(lock);
    } else {
      q.wakeup.wait_for(lock, std::chrono::milliseconds(timeout));
    }
  }
}

void runPump() {
  platform::MessagePump* pump = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    pump = currentQueue(lock).pump;
  }
  if (pump != nullptr && t_pumpDepth == 0) {
    ++t_pumpDepth;
    pump->processPending();
    --t_pumpDepth;
  }
}

bool postTo(ThreadQueue& q, const MSG& msg, bool front) {
  if (q.posted.size() >= kMaxPosted) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  if (front) q.posted.push_front(msg);
  else q.posted.push_back(msg);
  wakeQueue(q);
  return true;
}

// Sends and waits. False (with the last error set) when the window is gone or
// the time ran out.
bool sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, LRESULT* result) {
  *result = 0;
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  ThreadQueue& me = currentQueue(lock);
  Window* w = findWindow(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (w->threadId == me.threadId) {
    lock.unlock();
    *result = callProcedure(hwnd, msg, wParam, lParam);
    return true;
  }
  ThreadQueue* target = queueOf(w->threadId);
  if (target == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  auto sent = std::make_shared<SentMessage>();
  sent->window = hwnd;
  sent->message = msg;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = &me;
  target->incoming.push_back(sent);
  wakeQueue(*target);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!sent->done) {
    // Messages sent to us meanwhile run now, so two threads sending to each
    // other do not deadlock.
    runIncoming(lock, me);
    if (sent->done) break;
    if (timeoutMs == INFINITE) {
      me.wakeup.wait(lock);
    } else if (me.wakeup.wait_until(lock, deadline) == std::cv_status::timeout && !sent->done) {
      sent->sender = nullptr;
      SetLastError(ERROR_TIMEOUT);
      return false;
    }
  }
  *result = sent->result;
  return true;
}

}  // namespace

namespace platform::user {

bool postMessageFront(const MSG& msg) {
  std::unique_lock<std::mutex> lock(state().mutex);
  Window* w = findWindow(msg.hwnd);
  if (w == nullptr) return false;
  ThreadQueue* q = queueOf(w->threadId);
  return q != nullptr && postTo(*q, msg, true);
}

}  // namespace platform::user

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == nullptr) return PostThreadMessageW(threadId(), msg, wParam, lParam);
  State& s = state();
  std::unique_lock<std::mutex> lock(s.mutex);
  MSG m{hwnd, msg, wParam, lParam, GetTickCount(), cursorPositionLocked()};
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : s.topLevel) {
      Window* w = findWindow(top);
      if (ThreadQueue* q = queueOf(w->threadId)) {
        m.hwnd = top;
        postTo(*q, m, false);
      }
    }
    return TRUE;
  }
  Window* w = findWindow(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  ThreadQueue* q = queueOf(w->threadId);
  if (q == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return postTo(*q, m, false) ? TRUE : FALSE;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessageW(hwnd, msg, wParam, lParam); }

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::unique_lock<std::mutex> lock(state().mutex);
  if (threadId == platform::user::threadId()) currentQueue(lock);
  ThreadQueue* q = queueOf(threadId);
  if (q == nullptr) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return postTo(*q, MSG{nullptr, msg, wParam, lParam, GetTickCount(), cursorPositionLocked()}, false) ? TRUE : FALSE;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  sendMessage(hwnd, msg, wParam, lParam, INFINITE, &result);
  return result;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            PDWORD_PTR result) {
  LRESULT r = 0;
  bool ok = sendMessage(hwnd, msg, wParam, lParam, timeout == INFINITE ? INFINITE - 1 : timeout, &r);
  if (result) *result = ok ? static_cast<DWORD_PTR>(r) : 0;
  return ok ? 1 : 0;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& me = currentQueue(lock);
  Window* w = findWindow(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->threadId == me.threadId) {
    lock.unlock();
    callProcedure(hwnd, msg, wParam, lParam);
    return TRUE;
  }
  ThreadQueue* target = queueOf(w->threadId);
  if (target == nullptr) return FALSE;
  auto sent = std::make_shared<SentMessage>();
  sent->window = hwnd;
  sent->message = msg;
  sent->wParam = wParam;
  sent->lParam = lParam;
  target->incoming.push_back(std::move(sent));
  wakeQueue(*target);
  return TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (msg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  runPump();
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  flushPeerChanges(lock, q);
  return peekLocked(lock, q, msg, hwnd, first, last, remove) ? TRUE : FALSE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  return PeekMessageW(msg, hwnd, first, last, remove);
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (msg == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hwnd != nullptr && hwnd != threadOnlyFilter() && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  runPump();
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  while (!peekLocked(lock, q, msg, hwnd, first, last, PM_REMOVE)) waitFor(lock, q, hwnd, first, last);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT first, UINT last) { return GetMessageW(msg, hwnd, first, last); }

BOOL WaitMessage() {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  waitFor(lock, q, nullptr, 0, 0);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  char16_t ch = platform::characterForKey(static_cast<int>(msg->wParam));
  if (ch == 0) return FALSE;
  MSG out = *msg;
  out.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  out.wParam = ch;
  if (msg->hwnd != nullptr) return postMessageFront(out) ? TRUE : FALSE;
  return FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    // Only a procedure that a live timer of this thread names is called.
    TIMERPROC proc = nullptr;
    {
      std::unique_lock<std::mutex> lock(state().mutex);
      ThreadQueue& q = currentQueue(lock);
      for (const Timer& t : q.timers)
        if (t.window == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam)
          proc = t.proc;
    }
    if (proc != nullptr) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (msg->hwnd == nullptr) return 0;
  return callProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg) { return DispatchMessageW(msg); }

void PostQuitMessage(int code) {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  q.quitPosted = true;
  q.quitCode = code;
  wakeQueue(q);
}

BOOL InSendMessage() {
  std::unique_lock<std::mutex> lock(state().mutex);
  return currentQueue(lock).handling.empty() ? FALSE : TRUE;
}

BOOL ReplyMessage(LRESULT result) {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  if (q.handling.empty()) return FALSE;
  auto& sent = q.handling.back();
  if (sent->done) return FALSE;
  sent->result = result;
  sent->done = true;
  if (sent->sender) wakeQueue(*sent->sender);
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& q = currentQueue(lock);
  UINT status = 0;
  if (!q.posted.empty()) status |= QS_POSTMESSAGE;
  if (!q.incoming.empty()) status |= QS_SENDMESSAGE;
  if (findPaintWindow(state().topLevel, q.threadId, nullptr)) status |= QS_PAINT;
  if (untilNextTimer(q) == 0) status |= QS_TIMER;
  status &= flags;
  return MAKELONG(static_cast<WORD>(status), static_cast<WORD>(status));
}

LONG GetMessageTime() {
  std::unique_lock<std::mutex> lock(state().mutex);
  return static_cast<LONG>(currentQueue(lock).lastTime);
}

DWORD GetMessagePos() {
  std::unique_lock<std::mutex> lock(state().mutex);
  POINT p = currentQueue(lock).lastPos;
  return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
}

// ---- timers ----

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& me = currentQueue(lock);
  ThreadQueue* q = &me;
  if (hwnd != nullptr) {
    Window* w = findWindow(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->threadId != me.threadId) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  ULONGLONG due = GetTickCount64() + elapse;
  auto existing = std::find_if(q->timers.begin(), q->timers.end(),
                               [&](const Timer& t) { return t.window == hwnd && t.id == id; });
  if (existing != q->timers.end() && (hwnd != nullptr || id != 0)) {
    // Setting an existing timer restarts it with the new period.
    existing->elapse = elapse;
    existing->proc = proc;
    existing->due = due;
    wakeQueue(*q);
    return hwnd != nullptr ? (id != 0 ? id : 1) : id;
  }
  if (hwnd == nullptr) {
    // A thread timer gets a fresh id.
    static UINT_PTR nextId = 0x7FF0;
    do {
      id = ++nextId;
    } while (std::any_of(q->timers.begin(), q->timers.end(),
                         [&](const Timer& t) { return t.window == nullptr && t.id == id; }));
  }
  q->timers.push_back(Timer{hwnd, id, elapse, proc, due});
  wakeQueue(*q);
  return hwnd != nullptr ? (id != 0 ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::unique_lock<std::mutex> lock(state().mutex);
  ThreadQueue& me = currentQueue(lock);
  ThreadQueue* q = &me;
  if (hwnd != nullptr) {
    Window* w = findWindow(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    q = queueOf(w->threadId);
    if (q == nullptr) return FALSE;
  }
  auto removed = std::erase_if(q->timers, [&](const Timer& t) { return t.window == hwnd && t.id == id; });
  std::erase_if(q->posted, [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id; });
  return removed ? TRUE : FALSE;
}

namespace platform {

void setThreadMessagePump(MessagePump* pump) {
  std::unique_lock<std::mutex> lock(user::state().mutex);
  user::currentQueue(lock).pump = pump;
}

}  // namespace platform
