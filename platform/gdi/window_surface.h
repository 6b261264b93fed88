#pragma once

// Window device contexts. The drawing layer knows no windows: the windowing
// layer installs a source that lends each window's client-area pixels as an
// image surface, and GetDC/ReleaseDC of a window draw there. Without a
// source, GetDC of a window fails with ERROR_INVALID_HANDLE.

#include <cairo.h>

#include "platform/base/types.h"

namespace platform {

class WindowSurfaceSource {
 public:
  virtual ~WindowSurfaceSource() = default;
  // A new reference to the image surface of the window's client area (its
  // origin the client area's top-left), or null when there is no such window.
  virtual cairo_surface_t* acquireWindowSurface(HWND window) = 0;
  // A device context of the window was released: its drawing is done.
  virtual void windowSurfaceReleased(HWND window) = 0;
};

// Installs (or with nullptr removes) the source; it must outlive its use.
PLATFORM_API void setWindowSurfaceSource(WindowSurfaceSource* source);

}  // namespace platform
