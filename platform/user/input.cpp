#include "platform/user/input.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "platform/user/user_state.h"

using namespace platform::user;
using platform::CaretState;
using platform::WindowPeer;

namespace {

constexpr UINT kDefaultBlinkTime = 530;

struct Cursor {
  platform::CursorShape shape;
};

// Process-wide input state, guarded by State::mutex.
struct InputState {
  BYTE keys[256] = {};
  POINT cursorPos{};
  HCURSOR cursor = nullptr;
  int showCount = 0;
  UINT blinkTime = kDefaultBlinkTime;
  std::set<Cursor*> cursors;  // every live cursor, standard ones included
  Cursor* standard[32] = {};
  // The last press, for double clicks.
  HWND lastDownWindow = nullptr;
  UINT lastDownMessage = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPos{};
  HWND mouseWindow = nullptr;  // the window that last had the pointer
};

InputState& input() {
  static InputState* s = new InputState;
  return *s;
}

constexpr int kStandardIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};

Cursor* standardCursor(int id) {
  InputState& in = input();
  for (size_t i = 0; i < std::size(kStandardIds); ++i) {
    if (kStandardIds[i] != id) continue;
    if (in.standard[i] == nullptr) {
      in.standard[i] = new Cursor;
      in.standard[i]->shape.standardId = id;
      in.cursors.insert(in.standard[i]);
    }
    return in.standard[i];
  }
  return nullptr;
}

Window* ownWindow(HWND hwnd, ThreadQueue& q) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->threadId != q.threadId) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return w;
}

HWND rootOf(HWND hwnd) {
  HWND cur = hwnd;
  while (Window* w = findWindow(cur)) {
    if (w->parent == nullptr) break;
    cur = w->parent;
  }
  return cur;
}

// The nearest window up the parent chain that has a peer.
WindowPeer* shownPeerOf(HWND hwnd) {
  for (Window* w = findWindow(hwnd); w != nullptr; w = w->parent ? findWindow(w->parent) : nullptr)
    if (w->peer) return w->peer;
  return nullptr;
}

void notifyCaret(HWND hwnd) {
  WindowPeer* peer = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    peer = shownPeerOf(hwnd);
  }
  if (peer) peer->caretChanged();
}

void setKeyIn(BYTE* keys, int vk, bool down) {
  BYTE& k = keys[vk & 0xFF];
  if (down) {
    if (!(k & 0x80)) k ^= 0x01;  // toggles on each press, not on repeats
    k |= 0x80;
  } else {
    k &= static_cast<BYTE>(~0x80);
  }
}

void setKey(int vk, bool down) { setKeyIn(input().keys, vk, down); }

bool keyDown(int vk) { return (input().keys[vk & 0xFF] & 0x80) != 0; }

// The calling thread's key state as of its last input message (the process
// state for a thread without a queue).
const BYTE* syncKeys() {
  ThreadQueue* q = queueOf(threadId());
  return q ? q->keys : input().keys;
}

// Left and right variants are posted as the generic key.
int genericKey(int vk) {
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

WPARAM mouseKeys() {
  WPARAM keys = 0;
  if (keyDown(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (keyDown(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (keyDown(VK_MBUTTON)) keys |= MK_MBUTTON;
  if (keyDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (keyDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

HWND keyboardTarget(ThreadQueue& q) {
  if (q.focus && findWindow(q.focus)) return q.focus;
  if (q.active && findWindow(q.active)) return q.active;
  return nullptr;
}

}  // namespace

namespace platform::user {

void noteWindowGone(HWND hwnd) {
  InputState& in = input();
  if (in.lastDownWindow == hwnd) in.lastDownWindow = nullptr;
  if (in.mouseWindow == hwnd) in.mouseWindow = nullptr;
}

POINT cursorPositionLocked() { return input().cursorPos; }

void applyKeyEffect(ThreadQueue& q, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: setKeyIn(q.keys, static_cast<int>(msg.wParam), true); break;
    case WM_KEYUP: case WM_SYSKEYUP: setKeyIn(q.keys, static_cast<int>(msg.wParam), false); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: setKeyIn(q.keys, VK_LBUTTON, true); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: setKeyIn(q.keys, VK_RBUTTON, true); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: setKeyIn(q.keys, VK_MBUTTON, true); break;
    case WM_LBUTTONUP: setKeyIn(q.keys, VK_LBUTTON, false); break;
    case WM_RBUTTONUP: setKeyIn(q.keys, VK_RBUTTON, false); break;
    case WM_MBUTTONUP: setKeyIn(q.keys, VK_MBUTTON, false); break;
    default: break;
  }
}

}  // namespace platform::user

char16_t platform::characterForKey(int vk) {
  bool shift, caps, ctrl, alt;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    const BYTE* keys = syncKeys();
    shift = (keys[VK_SHIFT] & 0x80) != 0;
    caps = (keys[VK_CAPITAL] & 0x01) != 0;
    ctrl = (keys[VK_CONTROL] & 0x80) != 0;
    alt = (keys[VK_MENU] & 0x80) != 0;
  }
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl && !alt) return static_cast<char16_t>(vk - 'A' + 1);
    bool upper = shift != caps;
    return static_cast<char16_t>(upper ? vk : vk - 'A' + 'a');
  }
  if (ctrl && !alt) {
    switch (vk) {
      case VK_BACK: return 0x7F;
      case VK_RETURN: return 0x0A;
      case VK_ESCAPE: return 0x1B;
      default: return 0;
    }
  }
  if (vk >= '0' && vk <= '9') {
    static const char16_t shifted[] = u")!@#$%^&*(";
    return shift ? shifted[vk - '0'] : static_cast<char16_t>(vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    case 0xBA: return shift ? u':' : u';';
    case 0xBB: return shift ? u'+' : u'=';
    case 0xBC: return shift ? u'<' : u',';
    case 0xBD: return shift ? u'_' : u'-';
    case 0xBE: return shift ? u'>' : u'.';
    case 0xBF: return shift ? u'?' : u'/';
    case 0xC0: return shift ? u'~' : u'`';
    case 0xDB: return shift ? u'{' : u'[';
    case 0xDC: return shift ? u'|' : u'\\';
    case 0xDD: return shift ? u'}' : u']';
    case 0xDE: return shift ? u'"' : u'\'';
    default: return 0;
  }
}

namespace platform::user {

}  // namespace platform::user

// ---- capture, focus, activation ----

HWND SetCapture(HWND hwnd) {
  HWND old = nullptr;
  WindowPeer *oldPeer = nullptr, *newPeer = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (ownWindow(hwnd, q) == nullptr) return nullptr;
    old = q.capture;
    q.capture = hwnd;
    if (old != hwnd) {
      oldPeer = shownPeerOf(old);
      newPeer = shownPeerOf(hwnd);
    }
  }
  if (old != nullptr && old != hwnd) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  if (oldPeer && oldPeer != newPeer) oldPeer->captureChanged(false);
  if (newPeer && old != hwnd) newPeer->captureChanged(true);
  return old;
}

BOOL ReleaseCapture() {
  HWND old = nullptr;
  WindowPeer* peer = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    old = q.capture;
    q.capture = nullptr;
    peer = shownPeerOf(old);
  }
  if (old != nullptr) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  if (peer) peer->captureChanged(false);
  return TRUE;
}

HWND GetCapture() {
  std::unique_lock<std::mutex> lock(state().mutex);
  return currentQueue(lock).capture;
}

static HWND activate(HWND hwnd, bool focusIt);

HWND SetFocus(HWND hwnd) {
  HWND old = nullptr;
  HWND root = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    old = q.focus;
    if (hwnd != nullptr) {
      if (ownWindow(hwnd, q) == nullptr) return nullptr;
      root = rootOf(hwnd);
      if (q.active != root) {
        lock.unlock();
        activate(root, false);
        lock.lock();
      }
    }
    if (old == hwnd) return old;
  }
  if (old != nullptr && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  WindowPeer* peer = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (hwnd != nullptr && findWindow(hwnd) == nullptr) return nullptr;
    q.focus = hwnd;
    peer = shownPeerOf(hwnd);
  }
  if (hwnd != nullptr) {
    SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (peer) peer->focusTaken();
  }
  return old;
}

HWND GetFocus() {
  std::unique_lock<std::mutex> lock(state().mutex);
  return currentQueue(lock).focus;
}

// Makes a top-level window the thread's active (and the foreground) window:
// WM_NCACTIVATE and WM_ACTIVATE go to the old window, then the new. When
// `focusIt` is set and the focus is not inside the new window, it moves there.
static HWND activate(HWND hwnd, bool focusIt) {
  HWND old = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (hwnd != nullptr) {
      if (ownWindow(hwnd, q) == nullptr) return nullptr;
      hwnd = rootOf(hwnd);
    }
    old = q.active;
    if (old == hwnd) return old;
    q.active = hwnd;
    if (hwnd != nullptr) state().foreground = hwnd;
  }
  if (old != nullptr && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd != nullptr) {
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    HWND focus = GetFocus();
    if (focusIt && focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
  }
  return old;
}

HWND SetActiveWindow(HWND hwnd) { return activate(hwnd, true); }

HWND GetActiveWindow() {
  std::unique_lock<std::mutex> lock(state().mutex);
  return currentQueue(lock).active;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
  if (thread == threadId()) {
    activate(hwnd, true);
  } else {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().foreground = rootOf(hwnd);
  }
  return TRUE;
}

HWND GetForegroundWindow() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().foreground;
}

// ---- keyboard state ----

SHORT GetKeyState(int vk) {
  std::lock_guard<std::mutex> lock(state().mutex);
  BYTE k = syncKeys()[vk & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return static_cast<SHORT>((input().keys[vk & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(PBYTE keys) {
  if (keys == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(state().mutex);
  std::memcpy(keys, syncKeys(), 256);
  return TRUE;
}

BOOL SetKeyboardState(PBYTE keys) {
  if (keys == nullptr) return FALSE;
  std::unique_lock<std::mutex> lock(state().mutex);
  std::memcpy(currentQueue(lock).keys, keys, 256);
  return TRUE;
}

// ---- the caret ----

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  HWND previous = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (ownWindow(hwnd, q) == nullptr) return FALSE;
    previous = q.caret.window;
    q.caret = CaretState{};
    q.caret.window = hwnd;
    q.caret.size = SIZE{width > 0 ? width : 1, height > 0 ? height : 1};
    q.caret.hideCount = 1;
    q.caret.solid = bitmap == nullptr || bitmap == reinterpret_cast<HBITMAP>(1);
  }
  if (previous && previous != hwnd) notifyCaret(previous);
  notifyCaret(hwnd);
  return TRUE;
}

BOOL DestroyCaret() {
  HWND previous = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    previous = q.caret.window;
    q.caret = CaretState{};
  }
  if (previous == nullptr) return FALSE;
  notifyCaret(previous);
  return TRUE;
}

static BOOL changeCaretHide(HWND hwnd, int delta) {
  HWND window = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (q.caret.window == nullptr || (hwnd != nullptr && hwnd != q.caret.window)) return FALSE;
    if (delta < 0 && q.caret.hideCount == 0) return FALSE;
    q.caret.hideCount += delta;
    window = q.caret.window;
  }
  notifyCaret(window);
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) { return changeCaretHide(hwnd, -1); }
BOOL HideCaret(HWND hwnd) { return changeCaretHide(hwnd, +1); }

BOOL SetCaretPos(int x, int y) {
  HWND window = nullptr;
  {
    std::unique_lock<std::mutex> lock(state().mutex);
    ThreadQueue& q = currentQueue(lock);
    if (q.caret.window == nullptr) return FALSE;
    q.caret.position = POINT{x, y};
    window = q.caret.window;
  }
  notifyCaret(window);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT p) {
  if (p == nullptr) return FALSE;
  std::unique_lock<std::mutex> lock(state().mutex);
  *p = currentQueue(lock).caret.position;
  return TRUE;
}

UINT GetCaretBlinkTime() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return input().blinkTime;
}

BOOL SetCaretBlinkTime(UINT ms) {
  std::lock_guard<std::mutex> lock(state().mutex);
  input().blinkTime = ms;
  return TRUE;
}

// ---- cursors ----

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  auto id = reinterpret_cast<ULONG_PTR>(name);
  std::lock_guard<std::mutex> lock(state().mutex);
  // Our modules carry no cursor resources; only the system's standard ids load.
  Cursor* c = (instance == nullptr && id < 0x10000) ? standardCursor(static_cast<int>(id)) : nullptr;
  if (c == nullptr) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HCURSOR>(c);
}

static HCURSOR registerCursor(std::unique_ptr<Cursor> c) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Cursor* raw = c.release();
  input().cursors.insert(raw);
  return reinterpret_cast<HCURSOR>(raw);
}

HCURSOR CreateCursor(HINSTANCE, int xHot, int yHot, int width, int height, const void* andPlane,
                     const void* xorPlane) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || andPlane == nullptr || xorPlane == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Monochrome masks, rows padded to 16 bits: AND 1 keeps the screen (XOR 1
  // inverts it, shown black here), AND 0 paints black (XOR 0) or white.
  size_t stride = static_cast<size_t>((width + 15) / 16) * 2;
  auto c = std::make_unique<Cursor>();
  c->shape.width = width;
  c->shape.height = height;
  c->shape.hotSpot = POINT{std::clamp(xHot, 0, width - 1), std::clamp(yHot, 0, height - 1)};
  c->shape.pixels = new std::uint32_t[static_cast<size_t>(width) * height];
  auto* a = static_cast<const BYTE*>(andPlane);
  auto* x = static_cast<const BYTE*>(xorPlane);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      size_t byte = row * stride + col / 8;
      int bit = 7 - col % 8;
      bool andBit = (a[byte] >> bit) & 1;
      bool xorBit = (x[byte] >> bit) & 1;
      std::uint32_t px = 0;
      if (!andBit) px = xorBit ? 0xFFFFFFFFu : 0xFF000000u;
      else if (xorBit) px = 0xFF000000u;
      c->shape.pixels[row * width + col] = px;
    }
  }
  return registerCursor(std::move(c));
}

BOOL DestroyCursor(HCURSOR cursor) {
  std::lock_guard<std::mutex> lock(state().mutex);
  InputState& in = input();
  auto* c = reinterpret_cast<Cursor*>(cursor);
  if (!in.cursors.count(c)) return FALSE;
  if (c->shape.standardId != 0) return TRUE;  // shared, never destroyed
  in.cursors.erase(c);
  if (in.cursor == cursor) in.cursor = nullptr;
  delete[] c->shape.pixels;
  delete c;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = nullptr;
  WindowPeer* peer = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    InputState& in = input();
    if (cursor != nullptr && !in.cursors.count(reinterpret_cast<Cursor*>(cursor))) return in.cursor;
    old = in.cursor;
    in.cursor = cursor;
    if (old != cursor) peer = shownPeerOf(in.mouseWindow);
  }
  if (peer) peer->cursorChanged(cursor);
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return input().cursor;
}

int ShowCursor(BOOL show) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return show ? ++input().showCount : --input().showCount;
}

BOOL GetCursorPos(LPPOINT p) {
  if (p == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(state().mutex);
  *p = input().cursorPos;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard<std::mutex> lock(state().mutex);
  input().cursorPos = POINT{x, y};
  return TRUE;
}

// ---- input-method composition point ----
// The input context of a window is the window itself.

HIMC ImmGetContext(HWND hwnd) { return IsWindow(hwnd) ? reinterpret_cast<HIMC>(hwnd) : nullptr; }
BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

BOOL ImmSetCompositionWindow(HIMC himc, COMPOSITIONFORM* form) {
  if (form == nullptr) return FALSE;
  WindowPeer* peer = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(reinterpret_cast<HWND>(himc));
    if (w == nullptr) return FALSE;
    w->composition = *form;
    peer = shownPeerOf(w->handle);
  }
  if (peer) peer->caretChanged();
  return TRUE;
}

BOOL ImmGetCompositionWindow(HIMC himc, COMPOSITIONFORM* form) {
  if (form == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(reinterpret_cast<HWND>(himc));
  if (w == nullptr) return FALSE;
  *form = w->composition;
  return TRUE;
}

namespace platform {

HCURSOR createCursorFromImage(int width, int height, const std::uint32_t* argb, POINT hotSpot) {
  if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || argb == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto c = std::make_unique<Cursor>();
  c->shape.width = width;
  c->shape.height = height;
  c->shape.hotSpot = POINT{std::clamp<LONG>(hotSpot.x, 0, width - 1), std::clamp<LONG>(hotSpot.y, 0, height - 1)};
  c->shape.pixels = new std::uint32_t[static_cast<size_t>(width) * height];
  std::copy_n(argb, static_cast<size_t>(width) * height, c->shape.pixels);
  return registerCursor(std::move(c));
}

bool describeCursor(HCURSOR cursor, CursorShape* shape) {
  std::lock_guard<std::mutex> lock(user::state().mutex);
  auto* c = reinterpret_cast<Cursor*>(cursor);
  if (!input().cursors.count(c)) return false;
  if (shape) *shape = c->shape;
  return true;
}

CaretState caretOf(DWORD threadId) {
  std::lock_guard<std::mutex> lock(user::state().mutex);
  user::ThreadQueue* q = user::queueOf(threadId);
  return q ? q->caret : CaretState{};
}

bool caretBlinkPhaseOn(ULONGLONG tick) {
  UINT blink = GetCaretBlinkTime();
  if (blink == 0 || blink == INFINITE) return true;
  return (tick / blink) % 2 == 0;
}

HWND deliverMouseInput(HWND window, UINT message, POINT clientPoint, WPARAM extraKeys, int wheelDelta) {
  bool wheel = message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
  HWND target = nullptr;
  MSG msg{};
  {
    std::unique_lock<std::mutex> lock(user::state().mutex);
    user::Window* w = user::findWindow(window);
    if (w == nullptr) return nullptr;
    user::ThreadQueue* q = user::queueOf(w->threadId);
    if (q == nullptr) return nullptr;
    POINT origin = user::clientOrigin(*w);
    POINT screen{clientPoint.x + origin.x, clientPoint.y + origin.y};
    InputState& in = input();
    in.cursorPos = screen;
    switch (message) {
      case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: setKey(VK_LBUTTON, true); break;
      case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: setKey(VK_RBUTTON, true); break;
      case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: setKey(VK_MBUTTON, true); break;
      case WM_LBUTTONUP: setKey(VK_LBUTTON, false); break;
      case WM_RBUTTONUP: setKey(VK_RBUTTON, false); break;
      case WM_MBUTTONUP: setKey(VK_MBUTTON, false); break;
      default: break;
    }
    target = window;
    if (wheel) {
      if (HWND focus = keyboardTarget(*q)) target = focus;
    } else if (q->capture != nullptr) {
      target = q->capture;
    } else if (user::Window* tw = user::findWindow(window); tw && (tw->style & WS_DISABLED)) {
      return nullptr;  // a disabled window takes no mouse input
    }
    user::Window* tw = user::findWindow(target);
    if (tw == nullptr) return nullptr;
    POINT tOrigin = user::clientOrigin(*tw);
    POINT client{screen.x - tOrigin.x, screen.y - tOrigin.y};
    // A press close in time and place to the last one on the same window
    // becomes a double click when the class asks for them.
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (press) {
      DWORD now = GetTickCount();
      int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
      bool isDouble = in.lastDownWindow == target && in.lastDownMessage == message &&
                      now - in.lastDownTime <= GetDoubleClickTime() &&
                      std::abs(screen.x - in.lastDownPos.x) <= dx && std::abs(screen.y - in.lastDownPos.y) <= dy;
      if (isDouble && (tw->cls->style & CS_DBLCLKS)) {
        message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        in.lastDownWindow = nullptr;
      } else {
        in.lastDownWindow = target;
        in.lastDownMessage = message;
        in.lastDownTime = now;
        in.lastDownPos = screen;
      }
    }
    in.mouseWindow = target;
    WPARAM keys = mouseKeys() | extraKeys;
    msg.hwnd = target;
    msg.message = message;
    msg.time = GetTickCount();
    msg.pt = screen;
    if (wheel) {
      msg.wParam = MAKEWPARAM(static_cast<int>(keys & 0xFFFF), wheelDelta);
      msg.lParam = MAKELPARAM(screen.x, screen.y);
    } else {
      msg.wParam = keys;
      msg.lParam = MAKELPARAM(client.x, client.y);
    }
  }
  if (!wheel && GetCapture() == nullptr && GetWindowThreadProcessId(target, nullptr) == threadId())
    SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, message));
  PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return target;
}

HWND deliverKeyInput(int vk, bool down, UINT scanCode) {
  HWND target = nullptr;
  UINT message = 0;
  LPARAM lParam = 0;
  {
    std::unique_lock<std::mutex> lock(user::state().mutex);
    user::ThreadQueue& q = user::currentQueue(lock);
    bool repeat = down && keyDown(vk);
    setKey(vk, down);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) setKey(VK_SHIFT, down);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) setKey(VK_CONTROL, down);
    if (vk == VK_LMENU || vk == VK_RMENU) setKey(VK_MENU, down);
    target = keyboardTarget(q);
    if (target == nullptr) return nullptr;
    bool alt = keyDown(VK_MENU) || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
    bool sys = alt && !keyDown(VK_CONTROL);
    message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    DWORD bits = 1 | ((scanCode & 0xFF) << 16);
    if (alt) bits |= 1u << 29;
    if (repeat || !down) bits |= 1u << 30;
    if (!down) bits |= 1u << 31;
    lParam = static_cast<LPARAM>(bits);
  }
  PostMessageW(target, message, static_cast<WPARAM>(genericKey(vk)), lParam);
  return target;
}

HWND deliverText(std::u16string_view text) {
  HWND target = nullptr;
  {
    std::unique_lock<std::mutex> lock(user::state().mutex);
    target = keyboardTarget(user::currentQueue(lock));
  }
  if (target == nullptr) return nullptr;
  for (char16_t unit : text) PostMessageW(target, WM_CHAR, unit, 1);
  return target;
}

}  // namespace platform
