#pragma once

// The window manager's state, private to this library.
//
// Invariants:
//  1. Every field below is read and written with State::mutex held, and no
//     window procedure, timer procedure, peer or pump is ever called with it
//     held: callers copy what they need, unlock, call, and lock again.
//  2. A handle in `windows` names a live window; a destroyed window's handle
//     is never reused, so a stale handle is simply not found.
//  3. A window belongs to the thread that created it; only that thread runs
//     its procedure, pumps its posted messages and changes its focus, capture
//     and caret state. Other threads post, send (and wait) or read.
//  4. A thread's queue exists from the thread's first call until it ends;
//     `queues` maps thread ids to live queues only.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/window_peer.h"

namespace platform::user {

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::vector<BYTE> classExtra;
  int windowCount = 0;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // nullptr for top-level and message-only windows
  HWND owner = nullptr;
  bool messageOnly = false;
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect{};                 // parent's client coordinates (screen for top-level)
  std::u16string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;
  DWORD threadId = 0;
  bool iconic = false;
  bool zoomed = false;
  RECT update{};  // empty when nothing needs painting
  bool updateErase = false;
  bool internalPaint = false;
  bool redraw = true;
  bool inPaint = false;
  bool destroying = false;
  std::map<std::u16string, HANDLE> props;
  WindowPeer* peer = nullptr;
  unsigned peerStale = 0;  // changes made by other threads, for the peer (PeerChange bits)
  RECT staleInvalid{};
  COMPOSITIONFORM composition{};
};

enum PeerChange : unsigned { kPeerGeometry = 1, kPeerVisibility = 2, kPeerEnabled = 4, kPeerInvalidate = 8 };

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  ULONGLONG due = 0;
};

struct ThreadQueue;

// A message sent to a window of another thread. The sender waits for `done`
// or gives up (then `sender` is cleared); the receiver completes it either way.
struct SentMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  ThreadQueue* sender = nullptr;
};

struct ThreadQueue {
  DWORD threadId = 0;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  std::vector<std::shared_ptr<SentMessage>> handling;  // sends being run, innermost last
  std::condition_variable wakeup;
  std::vector<Timer> timers;
  bool quitPosted = false;
  int quitCode = 0;
  MessagePump* pump = nullptr;
  HWND capture = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  CaretState caret;
  DWORD lastTime = 0;
  POINT lastPos{};
  // The keyboard as it was when the last input message was taken from this
  // queue (what GetKeyState answers); the physical state is process-wide.
  BYTE keys[256] = {};
  std::vector<HWND> stalePeers;  // windows whose peers have changes to hear
};

struct State {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevel;  // z-order, topmost first
  std::unordered_map<DWORD, ThreadQueue*> queues;
  std::map<std::u16string, std::shared_ptr<WindowClass>> classes;  // by lower-cased name
  ATOM nextClassAtom = 0xC000;
  UINT_PTR nextHandle = 0x10020;
  HWND foreground = nullptr;
  HWND desktop = nullptr;
};

State& state();
// The calling thread's id, looked up once per thread (the lookup is a system call).
DWORD threadId();
// The calling thread's queue, made on first use. Lock held.
ThreadQueue& currentQueue(std::unique_lock<std::mutex>& lock);
ThreadQueue* queueOf(DWORD threadId);
Window* findWindow(HWND hwnd);
// Wakes a queue's thread (condition and pump). Lock held.
void wakeQueue(ThreadQueue& queue);

// Calls a window's procedure on the calling thread (which must own it).
// Lock not held.
LRESULT callProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Geometry helpers (lock held).
POINT clientOrigin(const Window& w);  // screen position of the client area's (0, 0)
bool isVisibleChain(const Window& w);
bool isDescendantOf(HWND child, HWND ancestor);

// Window destruction bookkeeping for the other files (lock held): forgets the
// input state and timers that name the window.
void forgetWindowInQueue(ThreadQueue& queue, HWND hwnd);

// The double-click state, reset when input leaves a window.
void noteWindowGone(HWND hwnd);

std::u16string lowerName(std::u16string_view name);
inline bool isEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT unionOf(const RECT& a, const RECT& b);
RECT intersectionOf(const RECT& a, const RECT& b);

}  // namespace platform::user

namespace platform::user {

// Posts a message to the front of its window's queue (the character that
// TranslateMessage makes is read before anything posted after its key).
bool postMessageFront(const MSG& msg);

// Peers are told on their window's thread only (invariant 3). Answers the
// peer to tell now, or nullptr: either there is none, or the change was made
// on another thread and is kept for the window's thread, which is woken and
// tells the peer the next time it looks at its queue. Lock held.
WindowPeer* peerForChange(Window& w, unsigned change, const RECT* invalid = nullptr);
// Tells the peers of the calling thread's windows what other threads changed.
// Lock held on entry and return, released around the calls.
void flushPeerChanges(std::unique_lock<std::mutex>& lock, ThreadQueue& q);

// Brings a queue's key state up to an input message being taken. Lock held.
void applyKeyEffect(ThreadQueue& queue, const MSG& msg);

// The pointer position, for messages made while the lock is held.
POINT cursorPositionLocked();

}  // namespace platform::user
