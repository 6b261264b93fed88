#include "platform/user/window.h"

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/user_state.h"
#include "platform/user/window_surface.h"
#include "platform/gdi/gdi.h"

using namespace platform::user;
using platform::CaretState;
using platform::WindowPeer;

namespace {

constexpr int kDefaultX = 100;
constexpr int kDefaultY = 100;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

bool isAtom(LPCWSTR name) { return reinterpret_cast<ULONG_PTR>(name) < 0x10000; }

std::shared_ptr<WindowClass> findClass(LPCWSTR name) {
  State& s = state();
  if (name == nullptr) return nullptr;
  if (isAtom(name)) {
    auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    for (auto& [key, cls] : s.classes)
      if (cls->atom == atom) return cls;
    return nullptr;
  }
  auto it = s.classes.find(lowerName(name));
  return it == s.classes.end() ? nullptr : it->second;
}

Window* windowOrError(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (w == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<HWND>* siblingsOf(Window& w) {
  if (w.messageOnly) return nullptr;
  if (w.parent == nullptr) return &state().topLevel;
  Window* p = findWindow(w.parent);
  return p ? &p->children : nullptr;
}

// Reads or writes a pointer-sized or 32-bit slot of the extra bytes.
template <typename T>
bool extraSlot(std::vector<BYTE>& bytes, int offset, T* oldValue, const T* newValue) {
  if (offset < 0 || static_cast<size_t>(offset) + sizeof(T) > bytes.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  std::memcpy(oldValue, bytes.data() + offset, sizeof(T));
  if (newValue) std::memcpy(bytes.data() + offset, newValue, sizeof(T));
  return true;
}

// The window procedure runs only on the window's own thread.
WNDPROC procedureFor(HWND hwnd) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Window* w = findWindow(hwnd);
  if (w == nullptr || w->threadId != threadId()) return nullptr;
  return w->proc;
}

void notifyGeometry(HWND hwnd) {
  WindowPeer* peer = nullptr;
  RECT rect{};
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return;
    peer = peerForChange(*w, kPeerGeometry);
    rect = w->rect;
  }
  if (peer) peer->geometryChanged(rect);
}

void collectTree(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  Window* w = findWindow(hwnd);
  if (w == nullptr) return;
  for (HWND child : w->children) collectTree(child, out);
}

}  // namespace

namespace platform::user {

LRESULT callProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = procedureFor(hwnd);
  if (proc == nullptr) return 0;
  return proc(hwnd, message, wParam, lParam);
}

}  // namespace platform::user

// ---- classes ----

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr || wc->cbWndExtra < 0 ||
      wc->cbClsExtra < 0 || wc->cbWndExtra > 40000 || wc->cbClsExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::u16string key = isAtom(wc->lpszClassName) ? std::u16string() : lowerName(wc->lpszClassName);
  if (key.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (s.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  if (s.nextClassAtom == 0xFFFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->atom = s.nextClassAtom++;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->wndExtra = wc->cbWndExtra;
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->smallIcon = wc->cbSize >= sizeof(WNDCLASSEXW) ? wc->hIconSm : nullptr;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  cls->classExtra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  s.classes[key] = cls;
  return cls->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,         wc->lpfnWndProc,  wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance,     wc->hIcon,        wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName,  wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto cls = findClass(name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (cls->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  s.classes.erase(lowerName(cls->name));
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR name, WNDCLASSEXW* out) {
  if (out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(state().mutex);
  auto cls = findClass(name);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->cbSize = sizeof(WNDCLASSEXW);
  out->style = cls->style;
  out->lpfnWndProc = cls->proc;
  out->cbClsExtra = static_cast<int>(cls->classExtra.size());
  out->cbWndExtra = cls->wndExtra;
  out->hInstance = cls->instance;
  out->hIcon = cls->icon;
  out->hCursor = cls->cursor;
  out->hbrBackground = cls->background;
  out->lpszMenuName = nullptr;
  out->lpszClassName = name;
  out->hIconSm = cls->smallIcon;
  return cls->atom;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int max) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr || buffer == nullptr || max <= 0) return 0;
  size_t n = std::min<size_t>(w->cls->name.size(), static_cast<size_t>(max - 1));
  std::copy_n(w->cls->name.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

static ULONG_PTR classLong(HWND hwnd, int index, const LONG_PTR* newValue) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return 0;
  WindowClass& c = *w->cls;
  auto swap = [&](auto& field) -> ULONG_PTR {
    auto old = reinterpret_cast<ULONG_PTR>(field);
    if (newValue) field = reinterpret_cast<std::remove_reference_t<decltype(field)>>(*newValue);
    return old;
  };
  switch (index) {
    case GCLP_HCURSOR: return swap(c.cursor);
    case GCLP_HICON: return swap(c.icon);
    case GCLP_HBRBACKGROUND: return swap(c.background);
    case GCLP_WNDPROC: return swap(c.proc);
    case GCLP_HMODULE: return swap(c.instance);
    case GCL_STYLE: {
      ULONG_PTR old = c.style;
      if (newValue) c.style = static_cast<UINT>(*newValue);
      return old;
    }
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return c.classExtra.size();
    case GCW_ATOM: return c.atom;
    default: {
      LONG_PTR old = 0;
      if (!extraSlot<LONG_PTR>(c.classExtra, index, &old, newValue)) return 0;
      return static_cast<ULONG_PTR>(old);
    }
  }
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) { return classLong(hwnd, index, nullptr); }
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) { return classLong(hwnd, index, &value); }

// ---- creation and destruction ----

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  HWND hwnd = nullptr;
  {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    ThreadQueue& q = currentQueue(lock);
    auto cls = findClass(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    bool messageOnly = parent == HWND_MESSAGE;
    bool child = (style & WS_CHILD) && !messageOnly;
    Window* parentWindow = nullptr;
    if (parent != nullptr && !messageOnly) {
      parentWindow = findWindow(parent);
      if (parentWindow == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    if (child && parentWindow == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);  // a child window needs a parent
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    hwnd = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w->handle = hwnd;
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->messageOnly = messageOnly;
    w->threadId = q.threadId;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    if (child) {
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(menu);
    } else if (parentWindow != nullptr) {
      // A top-level window's "parent" is its owner, a top-level window too.
      HWND owner = parent;
      while (Window* ow = findWindow(owner)) {
        if (ow->parent == nullptr) break;
        owner = ow->parent;
      }
      w->owner = owner;
    }
    if (x == CW_USEDEFAULT) x = child ? 0 : kDefaultX, y = child ? 0 : kDefaultY;
    if (width == CW_USEDEFAULT) width = child ? 0 : kDefaultWidth, height = child ? 0 : kDefaultHeight;
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (windowName) w->text = windowName;
    ++cls->windowCount;
    if (child)
      parentWindow->children.push_back(hwnd);
    else if (!messageOnly)
      s.topLevel.insert(s.topLevel.begin(), hwnd);
    s.windows.emplace(hwnd, std::move(w));
  }
  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                   className, exStyle};
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  RECT r{};
  GetClientRect(hwnd, &r);
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
  GetWindowRect(hwnd, &r);
  POINT origin{r.left, r.top};
  if (HWND p = GetParent(hwnd); p != nullptr && (style & WS_CHILD)) ScreenToClient(p, &origin);
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> tree;
  std::vector<HWND> owned;
  {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    Window* w = windowOrError(hwnd);
    if (w == nullptr) return FALSE;
    if (w->threadId != threadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    if (w->destroying) return TRUE;
    collectTree(hwnd, tree);
    for (HWND h : tree)
      if (Window* tw = findWindow(h)) tw->destroying = true;
    for (auto& [h, ow] : s.windows)
      if (ow->owner == hwnd && !ow->destroying) owned.push_back(h);
  }
  for (HWND h : owned) DestroyWindow(h);
  // Focus and capture leave the dying windows first, with their messages.
  HWND focus = GetFocus();
  if (focus != nullptr && std::find(tree.begin(), tree.end(), focus) != tree.end()) SetFocus(nullptr);
  HWND capture = GetCapture();
  if (capture != nullptr && std::find(tree.begin(), tree.end(), capture) != tree.end()) ReleaseCapture();
  for (HWND h : tree) SendMessageW(h, WM_DESTROY, 0, 0);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) SendMessageW(*it, WM_NCDESTROY, 0, 0);
  std::vector<WindowPeer*> peers;
  {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    ThreadQueue& q = currentQueue(lock);
    for (HWND h : tree) {
      Window* w = findWindow(h);
      if (w == nullptr) continue;
      if (w->peer) peers.push_back(w->peer);
      if (auto* sib = siblingsOf(*w)) std::erase(*sib, h);
      forgetWindowInQueue(q, h);
      --w->cls->windowCount;
      s.windows.erase(h);
    }
  }
  for (HWND h : tree) platform::user::dropWindowSurface(h);
  for (WindowPeer* peer : peers) peer->windowDestroyed();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return findWindow(hwnd) != nullptr;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(proc, hwnd, msg, wParam, lParam);
}

// ---- window longs, text, properties ----

static LONG_PTR windowLong(HWND hwnd, int index, const LONG_PTR* newValue) {
  DWORD oldStyle = 0, newStyle = 0;
  bool styleChanged = false;
  LONG_PTR result = 0;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    if (w == nullptr) return 0;
    SetLastError(ERROR_SUCCESS);
    switch (index) {
      case GWLP_WNDPROC:
        result = reinterpret_cast<LONG_PTR>(w->proc);
        if (newValue) w->proc = reinterpret_cast<WNDPROC>(*newValue);
        break;
      case GWLP_HINSTANCE:
        result = reinterpret_cast<LONG_PTR>(w->instance);
        if (newValue) w->instance = reinterpret_cast<HINSTANCE>(*newValue);
        break;
      case GWLP_HWNDPARENT:
        result = reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
        if (newValue && w->parent == nullptr) w->owner = reinterpret_cast<HWND>(*newValue);
        break;
      case GWLP_ID:
        result = w->id;
        if (newValue) w->id = *newValue;
        break;
      case GWLP_USERDATA:
        result = w->userData;
        if (newValue) w->userData = *newValue;
        break;
      case GWL_STYLE:
        result = static_cast<LONG>(w->style);
        if (newValue) {
          oldStyle = w->style;
          // Visibility and the child bit change only through their own calls.
          newStyle = (static_cast<DWORD>(*newValue) & ~(WS_VISIBLE | WS_CHILD)) | (w->style & (WS_VISIBLE | WS_CHILD));
          w->style = newStyle;
          styleChanged = oldStyle != newStyle;
        }
        break;
      case GWL_EXSTYLE:
        result = static_cast<LONG>(w->exStyle);
        if (newValue) w->exStyle = static_cast<DWORD>(*newValue);
        break;
      default:
        if (!extraSlot<LONG_PTR>(w->extra, index, &result, newValue)) return 0;
        break;
    }
  }
  if (styleChanged && ((oldStyle ^ newStyle) & WS_DISABLED)) {
    WindowPeer* peer = nullptr;
    {
      std::lock_guard<std::mutex> lock(state().mutex);
      if (Window* w = findWindow(hwnd)) peer = peerForChange(*w, kPeerEnabled);
    }
    if (peer) peer->enabledChanged(!(newStyle & WS_DISABLED));
  }
  return result;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return windowLong(hwnd, index, nullptr); }
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return windowLong(hwnd, index, &value); }
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return windowLong(hwnd, index, nullptr); }
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return windowLong(hwnd, index, &value); }

static bool isPointerIndex(int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA;
}

LONG GetWindowLongW(HWND hwnd, int index) {
  if (isPointerIndex(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (index >= 0) {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    LONG old = 0;
    if (w == nullptr || !extraSlot<LONG>(w->extra, index, &old, nullptr)) return 0;
    return old;
  }
  return static_cast<LONG>(windowLong(hwnd, index, nullptr));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (isPointerIndex(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (index >= 0) {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    LONG old = 0;
    if (w == nullptr || !extraSlot<LONG>(w->extra, index, &old, &value)) return 0;
    return old;
  }
  LONG_PTR wide = value;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) wide = static_cast<LONG_PTR>(static_cast<DWORD>(value));
  return static_cast<LONG>(windowLong(hwnd, index, &wide));
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int max) {
  if (buffer == nullptr || max <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE data) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr || name == nullptr || isAtom(name)) return FALSE;
  w->props[lowerName(name)] = data;
  return TRUE;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  if (w == nullptr || name == nullptr || isAtom(name)) return nullptr;
  auto it = w->props.find(lowerName(name));
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  if (w == nullptr || name == nullptr || isAtom(name)) return nullptr;
  auto it = w->props.find(lowerName(name));
  if (it == w->props.end()) return nullptr;
  HANDLE old = it->second;
  w->props.erase(it);
  return old;
}

// ---- the tree ----

HWND GetDesktopWindow() {
  // A fixed handle that is never a window of ours: its rectangle is the screen.
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10010));
}

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  HWND old = nullptr;
  {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    Window* w = windowOrError(child);
    if (w == nullptr) return nullptr;
    Window* np = nullptr;
    if (newParent != nullptr && newParent != GetDesktopWindow()) {
      np = windowOrError(newParent);
      if (np == nullptr || newParent == child || isDescendantOf(newParent, child)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    }
    old = w->parent ? w->parent : GetDesktopWindow();
    if (auto* sib = siblingsOf(*w)) std::erase(*sib, child);
    w->messageOnly = false;
    if (np != nullptr) {
      w->parent = newParent;
      np->children.insert(np->children.begin(), child);
    } else {
      w->parent = nullptr;
      s.topLevel.insert(s.topLevel.begin(), child);
    }
  }
  notifyGeometry(child);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT:
    case GA_ROOTOWNER: {
      HWND cur = hwnd;
      while (Window* cw = findWindow(cur)) {
        if (cw->parent) cur = cw->parent;
        else if (flags == GA_ROOTOWNER && cw->owner) cur = cw->owner;
        else break;
      }
      return cur;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return nullptr;
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  auto* sib = siblingsOf(*w);
  if (sib == nullptr || sib->empty()) return nullptr;
  auto it = std::find(sib->begin(), sib->end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return sib->front();
    case GW_HWNDLAST: return sib->back();
    case GW_HWNDNEXT: return (it == sib->end() || it + 1 == sib->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib->end() || it == sib->begin()) ? nullptr : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  if (hwnd == nullptr || hwnd == GetDesktopWindow())
    return state().topLevel.empty() ? nullptr : state().topLevel.front();
  Window* w = windowOrError(hwnd);
  return (w == nullptr || w->children.empty()) ? nullptr : w->children.front();
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return isDescendantOf(hwnd, parent);
}

// Enumeration works on a snapshot, so the callback may create and destroy
// windows; windows destroyed meanwhile are skipped.
static BOOL enumerate(std::vector<HWND> snapshot, WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (HWND h : snapshot) {
    if (!IsWindow(h)) continue;
    if (!proc(h, lParam)) return FALSE;
  }
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> snapshot;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    snapshot = state().topLevel;
  }
  return enumerate(std::move(snapshot), proc, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> snapshot;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (parent == nullptr) {
      for (HWND top : state().topLevel) collectTree(top, snapshot);
    } else {
      collectTree(parent, snapshot);
      if (!snapshot.empty()) snapshot.erase(snapshot.begin());
    }
  }
  return enumerate(std::move(snapshot), proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> snapshot;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (HWND top : state().topLevel)
      if (Window* w = findWindow(top); w && w->threadId == threadId) snapshot.push_back(top);
  }
  return enumerate(std::move(snapshot), proc, lParam);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  std::lock_guard<std::mutex> lock(state().mutex);
  auto cls = className ? findClass(className) : nullptr;
  if (className && !cls) return nullptr;
  for (HWND top : state().topLevel) {
    Window* w = findWindow(top);
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return top;
  }
  return nullptr;
}

// ---- geometry, visibility, enabling ----

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  return w != nullptr && isVisibleChain(*w);
}

BOOL IsIconic(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  return w != nullptr && w->iconic;
}

BOOL IsZoomed(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  return w != nullptr && w->zoomed;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  bool wasVisible = false;
  bool show = cmd != SW_HIDE;
  bool activate = false;
  WindowPeer* peer = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    if (w == nullptr) return FALSE;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    activate = w->parent == nullptr && !w->messageOnly && !(w->exStyle & WS_EX_NOACTIVATE) &&
               (cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE ||
                cmd == SW_SHOWDEFAULT || cmd == SW_SHOWMINIMIZED);
    if (cmd == SW_SHOWMAXIMIZED) w->zoomed = true, w->iconic = false;
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE) w->iconic = true;
    if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) w->iconic = w->zoomed = false;
  }
  if (show != wasVisible) {
    SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    {
      std::lock_guard<std::mutex> lock(state().mutex);
      Window* w = findWindow(hwnd);
      if (w == nullptr) return wasVisible;
      if (show) w->style |= WS_VISIBLE;
      else w->style &= ~WS_VISIBLE;
      peer = peerForChange(*w, kPeerVisibility);
    }
    if (peer) peer->visibilityChanged(show);
    if (show) InvalidateRect(hwnd, nullptr, TRUE);
  }
  if (cmd == SW_SHOWMAXIMIZED) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND parent = GetParent(hwnd);
    if (parent == nullptr || !(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) {
      SetWindowPos(hwnd, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (activate && show) SetActiveWindow(hwnd);
  if (!show && GetActiveWindow() == hwnd) SetActiveWindow(nullptr);
  return wasVisible ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled = false;
  WindowPeer* peer = nullptr;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    if (w == nullptr) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    peer = peerForChange(*w, kPeerEnabled);
  }
  if (!enable) {
    HWND focus = GetFocus();
    if (focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (peer) peer->enabledChanged(enable != FALSE);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  return w != nullptr && !(w->style & WS_DISABLED);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = windowOrError(hwnd);
    if (w == nullptr) return FALSE;
    if (flags & SWP_NOMOVE) pos.x = w->rect.left, pos.y = w->rect.top;
    if (flags & SWP_NOSIZE) pos.cx = w->rect.right - w->rect.left, pos.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool moved = false, sized = false;
  {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return FALSE;
    RECT next{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    moved = next.left != w->rect.left || next.top != w->rect.top;
    sized = (next.right - next.left) != (w->rect.right - w->rect.left) ||
            (next.bottom - next.top) != (w->rect.bottom - w->rect.top);
    w->rect = next;
    if (!(flags & SWP_NOZORDER)) {
      if (auto* sib = siblingsOf(*w)) {
        std::erase(*sib, hwnd);
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
          sib->insert(sib->begin(), hwnd);
        } else if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST) {
          if (insertAfter == HWND_BOTTOM) sib->push_back(hwnd);
          else sib->insert(sib->begin(), hwnd);
        } else {
          auto it = std::find(sib->begin(), sib->end(), insertAfter);
          sib->insert(it == sib->end() ? sib->begin() : it + 1, hwnd);
        }
        if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
        if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
      }
    }
  }
  if (moved) pos.flags &= ~SWP_NOMOVE;
  else pos.flags |= SWP_NOMOVE;
  if (sized) pos.flags &= ~SWP_NOSIZE;
  else pos.flags |= SWP_NOSIZE;
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (moved || sized) notifyGeometry(hwnd);
  if (sized && !(flags & SWP_NOREDRAW)) InvalidateRect(hwnd, nullptr, TRUE);
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return FALSE;
  POINT o = clientOrigin(*w);
  *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  if (hwnd == GetDesktopWindow()) return GetWindowRect(hwnd, rect);
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

static bool originOf(HWND hwnd, POINT* origin) {
  if (hwnd == nullptr || hwnd == GetDesktopWindow()) {
    *origin = POINT{0, 0};
    return true;
  }
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(hwnd);
  if (w == nullptr) return false;
  *origin = clientOrigin(*w);
  return true;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT p) {
  POINT o{};
  if (p == nullptr || hwnd == nullptr || !originOf(hwnd, &o)) return FALSE;
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT p) {
  POINT o{};
  if (p == nullptr || hwnd == nullptr || !originOf(hwnd, &o)) return FALSE;
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a{}, b{};
  if (!originOf(from, &a) || !originOf(to, &b)) return 0;
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) points[i].x += dx, points[i].y += dy;
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The deepest visible window under a screen point; disabled children give
// their parent.
static HWND hitTest(const std::vector<HWND>& list, POINT screen) {
  for (HWND h : list) {
    Window* w = findWindow(h);
    if (w == nullptr || !(w->style & WS_VISIBLE)) continue;
    POINT o = clientOrigin(*w);
    RECT r{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
    if (w->parent != nullptr && (w->style & WS_DISABLED)) return nullptr;
    HWND inner = hitTest(w->children, screen);
    return inner ? inner : h;
  }
  return nullptr;
}

HWND WindowFromPoint(POINT p) {
  std::lock_guard<std::mutex> lock(state().mutex);
  return hitTest(state().topLevel, p);
}

HWND ChildWindowFromPoint(HWND parent, POINT p) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = windowOrError(parent);
  if (w == nullptr) return nullptr;
  RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom) return nullptr;
  for (HWND h : w->children) {
    Window* c = findWindow(h);
    if (c && p.x >= c->rect.left && p.x < c->rect.right && p.y >= c->rect.top && p.y < c->rect.bottom) return h;
  }
  return parent;
}

// ---- the default procedure ----

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (cs && cs->lpszName) {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (Window* w = findWindow(hwnd)) w->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_SETTEXT: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      WindowPeer* peer = nullptr;
      std::u16string copy;
      {
        std::lock_guard<std::mutex> lock(state().mutex);
        Window* w = findWindow(hwnd);
        if (w == nullptr) return FALSE;
        w->text = text ? text : u"";
        copy = w->text;
        peer = w->peer;
      }
      if (peer) peer->textChanged(copy);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      std::lock_guard<std::mutex> lock(state().mutex);
      Window* w = findWindow(hwnd);
      if (w == nullptr) return 0;
      size_t n = std::min<size_t>(w->text.size(), wParam - 1);
      std::copy_n(w->text.data(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> lock(state().mutex);
      Window* w = findWindow(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      // The class brush, or a system colour given as its index plus one.
      HBRUSH brush = nullptr;
      {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (Window* w = findWindow(hwnd)) brush = w->cls->background;
      }
      auto value = reinterpret_cast<uintptr_t>(brush);
      if (value != 0 && value <= 31) brush = GetSysColorBrush(static_cast<int>(value - 1));
      HDC hdc = reinterpret_cast<HDC>(wParam);
      if (brush == nullptr || hdc == nullptr) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      return FillRect(hdc, &client, brush) ? 1 : 0;
    }
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETREDRAW: {
      std::lock_guard<std::mutex> lock(state().mutex);
      if (Window* w = findWindow(hwnd)) w->redraw = wParam != 0;
      return 0;
    }
    case WM_SETCURSOR: {
      // The parent decides first; otherwise the class cursor in the client area.
      HWND parent = GetParent(hwnd);
      if (parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
      if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
        if (auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR))) {
          SetCursor(cursor);
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      HWND parent = GetParent(hwnd);
      if (parent && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return SendMessageW(parent, msg, wParam, lParam);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos == nullptr) return 0;
      if (!(pos->flags & SWP_NOMOVE)) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
      if (!(pos->flags & SWP_NOSIZE))
        SendMessageW(hwnd, WM_SIZE, IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(pos->cx, pos->cy));
      return 0;
    }
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    case WM_NCACTIVATE: return TRUE;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_GETDLGCODE: return 0;
    default: return 0;
  }
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// ---- rectangles ----

BOOL SetRect(LPRECT r, int l, int t, int rt, int b) {
  if (r == nullptr) return FALSE;
  *r = RECT{l, t, rt, b};
  return TRUE;
}
BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL IsRectEmpty(const RECT* r) { return r == nullptr || isEmptyRect(*r); }
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (r == nullptr) return FALSE;
  r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
  return TRUE;
}
BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (r == nullptr) return FALSE;
  r->left -= dx, r->right += dx, r->top -= dy, r->bottom += dy;
  return TRUE;
}
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  *dst = intersectionOf(*a, *b);
  return !isEmptyRect(*dst);
}
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  *dst = unionOf(*a, *b);
  if (isEmptyRect(*dst)) *dst = RECT{};
  return !isEmptyRect(*dst);
}
BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (dst == nullptr || src == nullptr) return FALSE;
  *dst = *src;
  return TRUE;
}

// ---- peers ----

namespace platform {

bool setWindowPeer(HWND hwnd, WindowPeer* peer) {
  std::lock_guard<std::mutex> lock(user::state().mutex);
  user::Window* w = user::findWindow(hwnd);
  if (w == nullptr) return false;
  w->peer = peer;
  return true;
}

WindowPeer* windowPeer(HWND hwnd) {
  std::lock_guard<std::mutex> lock(user::state().mutex);
  user::Window* w = user::findWindow(hwnd);
  return w ? w->peer : nullptr;
}

}  // namespace platform
