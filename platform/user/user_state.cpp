#include "platform/user/user_state.h"

#include <algorithm>
#include <utility>

#include "platform/base/sync.h"

namespace platform::user {

namespace {

// Ends a thread's queue with the thread: sends waiting on it are completed
// with 0 and its windows are forgotten without messages (the thread can no
// longer run their procedures).
struct QueueOwner {
  ThreadQueue* queue = nullptr;
  ~QueueOwner() {
    if (queue == nullptr) return;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (auto& sent : queue->incoming) {
      sent->done = true;
      if (sent->sender != nullptr) wakeQueue(*sent->sender);
    }
    std::vector<HWND> mine;
    for (auto& [hwnd, w] : s.windows)
      if (w->threadId == queue->threadId) mine.push_back(hwnd);
    for (HWND hwnd : mine) {
      Window* w = findWindow(hwnd);
      if (w == nullptr) continue;
      if (w->parent != nullptr) {
        if (Window* p = findWindow(w->parent)) std::erase(p->children, hwnd);
      }
      std::erase(s.topLevel, hwnd);
      if (w->cls) --w->cls->windowCount;
      noteWindowGone(hwnd);
      s.windows.erase(hwnd);
    }
    if (s.foreground != nullptr && findWindow(s.foreground) == nullptr) s.foreground = nullptr;
    s.queues.erase(queue->threadId);
    delete queue;
  }
};
thread_local QueueOwner t_queue;

}  // namespace

State& state() {
  // Never destroyed: threads may still end after static destruction began.
  static State* s = new State;
  return *s;
}

DWORD threadId() {
  thread_local DWORD id = GetCurrentThreadId();
  return id;
}

ThreadQueue& currentQueue(std::unique_lock<std::mutex>&) {
  if (t_queue.queue == nullptr) {
    auto* q = new ThreadQueue;
    q->threadId = threadId();
    state().queues[q->threadId] = q;
    t_queue.queue = q;
  }
  return *t_queue.queue;
}

ThreadQueue* queueOf(DWORD threadId) {
  auto& queues = state().queues;
  auto it = queues.find(threadId);
  return it == queues.end() ? nullptr : it->second;
}

Window* findWindow(HWND hwnd) {
  auto& windows = state().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

void wakeQueue(ThreadQueue& queue) {
  queue.wakeup.notify_all();
  if (queue.pump != nullptr) queue.pump->wake();
}

POINT clientOrigin(const Window& w) {
  POINT p{w.rect.left, w.rect.top};
  for (HWND parent = w.parent; parent != nullptr;) {
    Window* pw = findWindow(parent);
    if (pw == nullptr) break;
    p.x += pw->rect.left;
    p.y += pw->rect.top;
    parent = pw->parent;
  }
  return p;
}

bool isVisibleChain(const Window& w) {
  const Window* cur = &w;
  while (cur != nullptr) {
    if (!(cur->style & WS_VISIBLE)) return false;
    cur = cur->parent ? findWindow(cur->parent) : nullptr;
  }
  return true;
}

bool isDescendantOf(HWND child, HWND ancestor) {
  for (Window* w = findWindow(child); w != nullptr && w->parent != nullptr; w = findWindow(w->parent))
    if (w->parent == ancestor) return true;
  return false;
}

void forgetWindowInQueue(ThreadQueue& q, HWND hwnd) {
  std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.timers, [hwnd](const Timer& t) { return t.window == hwnd; });
  if (q.capture == hwnd) q.capture = nullptr;
  if (q.focus == hwnd) q.focus = nullptr;
  if (q.active == hwnd) q.active = nullptr;
  if (q.caret.window == hwnd) q.caret = CaretState{};
  if (state().foreground == hwnd) state().foreground = nullptr;
  noteWindowGone(hwnd);
}

WindowPeer* peerForChange(Window& w, unsigned change, const RECT* invalid) {
  if (w.peer == nullptr) return nullptr;
  if (w.threadId == threadId()) return w.peer;
  ThreadQueue* q = queueOf(w.threadId);
  if (q == nullptr) return nullptr;
  if (w.peerStale == 0) q->stalePeers.push_back(w.handle);
  w.peerStale |= change;
  if (invalid) w.staleInvalid = unionOf(w.staleInvalid, *invalid);
  wakeQueue(*q);
  return nullptr;
}

void flushPeerChanges(std::unique_lock<std::mutex>& lock, ThreadQueue& q) {
  while (!q.stalePeers.empty()) {
    HWND hwnd = q.stalePeers.back();
    q.stalePeers.pop_back();
    Window* w = findWindow(hwnd);
    if (w == nullptr || w->peer == nullptr || w->peerStale == 0) continue;
    WindowPeer* peer = w->peer;
    unsigned change = std::exchange(w->peerStale, 0u);
    RECT invalid = std::exchange(w->staleInvalid, RECT{});
    RECT rect = w->rect;
    bool visible = (w->style & WS_VISIBLE) != 0;
    bool enabled = !(w->style & WS_DISABLED);
    lock.unlock();
    if (change & kPeerGeometry) peer->geometryChanged(rect);
    if (change & kPeerVisibility) peer->visibilityChanged(visible);
    if (change & kPeerEnabled) peer->enabledChanged(enabled);
    if ((change & kPeerInvalidate) && !isEmptyRect(invalid)) peer->invalidated(invalid);
    lock.lock();
  }
}

std::u16string lowerName(std::u16string_view name) {
  std::u16string out(name);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

RECT unionOf(const RECT& a, const RECT& b) {
  if (isEmptyRect(a)) return b;
  if (isEmptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT intersectionOf(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (isEmptyRect(r)) return RECT{};
  return r;
}

}  // namespace platform::user
