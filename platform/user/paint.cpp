#include "platform/user/paint.h"

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "platform/user/user_state.h"

using namespace platform::user;
using platform::CaretState;
using platform::WindowPeer;

namespace {

RECT clientOf(const Window& w) { return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }

// Adds a rectangle (client coordinates) to a window's update rectangle, and
// to its children's when asked. Lock held; peers to tell are collected.
void invalidateLocked(Window& w, const RECT* rect, bool erase, bool children,
                      std::vector<std::pair<WindowPeer*, RECT>>& peers) {
  if (!w.redraw) return;
  RECT client = clientOf(w);
  RECT r = rect ? intersectionOf(*rect, client) : client;
  if (isEmptyRect(r)) return;
  w.update = unionOf(w.update, r);
  w.updateErase = w.updateErase || erase;
  if (WindowPeer* peer = peerForChange(w, kPeerInvalidate, &r)) peers.emplace_back(peer, r);
  if (!children) return;
  for (HWND h : w.children) {
    Window* c = findWindow(h);
    if (c == nullptr) continue;
    RECT inChild = r;
    inChild.left -= c->rect.left, inChild.right -= c->rect.left;
    inChild.top -= c->rect.top, inChild.bottom -= c->rect.top;
    invalidateLocked(*c, &inChild, erase, true, peers);
  }
}

void validateLocked(Window& w, const RECT* rect, bool children) {
  if (rect == nullptr) {
    w.update = RECT{};
    w.updateErase = false;
  } else {
    // The update area is kept as one rectangle: a validated rectangle that
    // covers it whole, or one of its full-width or full-height sides, shrinks it.
    RECT& u = w.update;
    if (rect->left <= u.left && rect->right >= u.right) {
      if (rect->top <= u.top && rect->bottom >= u.bottom) u = RECT{};
      else if (rect->top <= u.top && rect->bottom > u.top) u.top = rect->bottom;
      else if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = rect->top;
    } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
      if (rect->left <= u.left && rect->right > u.left) u.left = rect->right;
      else if (rect->right >= u.right && rect->left < u.right) u.right = rect->left;
    }
    if (isEmptyRect(u)) u = RECT{}, w.updateErase = false;
  }
  if (!children) return;
  for (HWND h : w.children)
    if (Window* c = findWindow(h)) validateLocked(*c, nullptr, true);
}

void tellPeers(const std::vector<std::pair<WindowPeer*, RECT>>& peers) {
  for (auto& [peer, rect] : peers) peer->invalidated(rect);
}

bool invalidate(HWND hwnd, const RECT* rect, bool erase, bool children) {
  std::vector<std::pair<WindowPeer*, RECT>> peers;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return false;
    }
    invalidateLocked(*w, rect, erase, children, peers);
    if (ThreadQueue* q = queueOf(w->threadId)) wakeQueue(*q);
  }
  tellPeers(peers);
  return true;
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) return TRUE;  // the whole screen: nothing of ours to mark
  return invalidate(hwnd, rect, erase != FALSE, false) ? TRUE : FALSE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard<std::mutex> lock(state().mutex);
  Window* w = findWindow(hwnd);
  if (w == nullptr) return FALSE;
  validateLocked(*w, rect, false);
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  bool needsErase = false;
  RECT update{};
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return FALSE;
    update = w->update;
    needsErase = w->updateErase;
  }
  if (rect) *rect = update;
  if (erase && needsErase && !isEmptyRect(update)) {
    HDC hdc = GetDC(hwnd);
    SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (hdc) ReleaseDC(hwnd, hdc);
    std::lock_guard<std::mutex> lock(state().mutex);
    if (Window* w = findWindow(hwnd)) w->updateErase = false;
  }
  return isEmptyRect(update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  bool needsPaint = false;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return FALSE;
    needsPaint = isVisibleChain(*w) && (!isEmptyRect(w->update) || w->internalPaint);
  }
  if (needsPaint) SendMessageW(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  if (hwnd == nullptr) return TRUE;
  bool children = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_INVALIDATE) {
    if (!invalidate(hwnd, rect, (flags & RDW_ERASE) != 0, children)) return FALSE;
  }
  if (flags & RDW_INTERNALPAINT) {
    std::lock_guard<std::mutex> lock(state().mutex);
    if (Window* w = findWindow(hwnd)) w->internalPaint = true;
  }
  if (flags & RDW_VALIDATE) {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return FALSE;
    validateLocked(*w, rect, children);
    if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  }
  if (flags & RDW_UPDATENOW) {
    std::vector<HWND> order{hwnd};
    if (children) EnumChildWindows(hwnd, [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      }, reinterpret_cast<LPARAM>(&order));
    for (HWND h : order) UpdateWindow(h);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (ps == nullptr) return nullptr;
  std::memset(ps, 0, sizeof(*ps));
  bool erase = false;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    ps->rcPaint = w->update;
    erase = w->updateErase;
    w->update = RECT{};
    w->updateErase = false;
    w->internalPaint = false;
    w->inPaint = true;
  }
  ps->fRestore = HideCaret(hwnd);
  // The device draws on the window's surface, clipped to what needs painting.
  ps->hdc = GetDC(hwnd);
  if (ps->hdc != nullptr) {
    HRGN clip = CreateRectRgnIndirect(&ps->rcPaint);
    SelectClipRgn(ps->hdc, clip);
    DeleteObject(clip);
  }
  ps->fErase = erase ? (SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps->hdc), 0) == 0) : FALSE;
  return ps->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  // Released while the window is still painting, so the peer shows the
  // pixels once, as the paint ends.
  if (ps != nullptr && ps->hdc != nullptr) ReleaseDC(hwnd, ps->hdc);
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return FALSE;
    w->inPaint = false;
  }
  if (ps != nullptr && ps->fRestore) ShowCaret(hwnd);
  return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN, LPRECT updateOut,
                   UINT flags) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return QZ_REGION_ERROR;
  RECT area = scroll ? intersectionOf(*scroll, client) : client;
  if (clip) area = intersectionOf(area, *clip);
  // What the moved bits leave uncovered: a band along the side they left.
  RECT uncovered{};
  if (dx > 0) uncovered = RECT{area.left, area.top, std::min(area.left + dx, area.right), area.bottom};
  if (dx < 0) uncovered = RECT{std::max(area.right + dx, area.left), area.top, area.right, area.bottom};
  if (dy > 0) uncovered = unionOf(uncovered, RECT{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)});
  if (dy < 0) uncovered = unionOf(uncovered, RECT{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom});
  WindowPeer* peer = nullptr;
  std::vector<HWND> children;
  {
    std::lock_guard<std::mutex> lock(state().mutex);
    Window* w = findWindow(hwnd);
    if (w == nullptr) return QZ_REGION_ERROR;
    // Another thread's scroll repaints the area rather than moving bits.
    peer = peerForChange(*w, kPeerInvalidate, &area);
    // The part of the update area inside the scrolled rectangle moves too.
    if (!isEmptyRect(w->update) && !isEmptyRect(area)) {
      RECT inside = intersectionOf(w->update, area);
      if (!isEmptyRect(inside)) {
        OffsetRect(&inside, dx, dy);
        w->update = unionOf(w->update, intersectionOf(inside, area));
      }
    }
    if (flags & SW_SCROLLCHILDREN) children = w->children;
  }
  if (peer && !isEmptyRect(area)) peer->scrolled(dx, dy, area);
  for (HWND child : children) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT p{r.left, r.top};
    ScreenToClient(hwnd, &p);
    SetWindowPos(child, nullptr, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (flags & SW_INVALIDATE) InvalidateRect(hwnd, &uncovered, (flags & SW_ERASE) ? TRUE : FALSE);
  if (updateOut) *updateOut = uncovered;
  return isEmptyRect(uncovered) ? QZ_NULLREGION : QZ_SIMPLEREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip) {
  UINT flags = SW_INVALIDATE | SW_ERASE | (rect == nullptr ? SW_SCROLLCHILDREN : 0);
  return ScrollWindowEx(hwnd, dx, dy, rect, clip, nullptr, nullptr, flags) != QZ_REGION_ERROR ? TRUE : FALSE;
}
