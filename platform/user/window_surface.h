#pragma once

// Each window's client-area pixels: an ARGB32 image surface (opaque, white
// until painted) the size of the client area, made on first use and kept
// across paints; a resize keeps what fits. GetDC and BeginPaint draw there
// through the drawing layer, and the shell's binding shows it.

#include <cairo.h>

#include "platform/user/window.h"

namespace platform {

// A new reference to the window's surface (the caller destroys it), null for
// no window. Drawing through device contexts must be done (released) before
// the pixels are read.
PLATFORM_API cairo_surface_t* windowSurface(HWND window);

}  // namespace platform

namespace platform::user {
// The window is gone: its surface goes too.
void dropWindowSurface(HWND window);
}  // namespace platform::user
