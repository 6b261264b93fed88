#pragma once

// A window's peer: the on-screen object (the shell's Qt widget) that shows a
// platform window. The window manager tells the peer what changed, always on
// the window's own thread and never while it holds its lock; a window without
// a peer is headless and keeps only its state.

#include <string_view>

#include "platform/user/window.h"

namespace platform {

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // The window's rectangle (in its parent's client coordinates) or its
  // visibility or enabled state changed.
  virtual void geometryChanged(const RECT& rect) = 0;
  virtual void visibilityChanged(bool visible) = 0;
  virtual void enabledChanged(bool enabled) = 0;
  virtual void textChanged(std::u16string_view text) { (void)text; }
  // Part of the client area needs painting; the peer schedules a paint in
  // which it sends WM_PAINT.
  virtual void invalidated(const RECT& rect) = 0;
  // The client area's pixels in `rect` move by (dx, dy).
  virtual void scrolled(int dx, int dy, const RECT& rect) { (void)dx, (void)dy, (void)rect; }
  virtual void focusTaken() {}
  virtual void captureChanged(bool captured) { (void)captured; }
  virtual void cursorChanged(HCURSOR cursor) { (void)cursor; }
  virtual void caretChanged() {}
  // Pixels were drawn through a device context outside a paint: show the
  // window's surface again without asking the procedure to paint.
  virtual void pixelsChanged() {}
  // The window is being destroyed; the peer must not call back with it.
  virtual void windowDestroyed() = 0;
};

// Binds (or with nullptr unbinds) a peer. The peer must outlive its binding.
PLATFORM_API bool setWindowPeer(HWND window, WindowPeer* peer);
PLATFORM_API WindowPeer* windowPeer(HWND window);

}  // namespace platform
