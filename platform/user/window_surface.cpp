#include "platform/user/window_surface.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/window_surface.h"
#include "platform/user/user_state.h"
#include "platform/user/window_peer.h"

namespace {

// Guarded by `mutex`; the window manager's lock is never taken inside it.
class WindowSurfaces final : public platform::WindowSurfaceSource {
 public:
  cairo_surface_t* acquireWindowSurface(HWND window) override {
    RECT client{};
    if (!GetClientRect(window, &client)) return nullptr;
    int width = std::max<int>(1, client.right), height = std::max<int>(1, client.bottom);
    std::lock_guard<std::mutex> lock(m_mutex);
    cairo_surface_t*& surface = m_surfaces[window];
    if (surface == nullptr || cairo_image_surface_get_width(surface) != width ||
        cairo_image_surface_get_height(surface) != height) {
      cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
      cairo_t* cr = cairo_create(made);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      if (surface != nullptr) {
        cairo_set_source_surface(cr, surface, 0, 0);  // a resize keeps what fits
        cairo_paint(cr);
        cairo_surface_destroy(surface);
      }
      cairo_destroy(cr);
      surface = made;
    }
    return cairo_surface_reference(surface);
  }

  // Drawing outside a paint shows at once: the peer is told on the
  // window's thread (a paint shows its pixels when it ends anyway).
  void windowSurfaceReleased(HWND window) override {
    platform::WindowPeer* peer = nullptr;
    {
      std::lock_guard<std::mutex> lock(platform::user::state().mutex);
      platform::user::Window* w = platform::user::findWindow(window);
      if (w == nullptr || w->inPaint || w->threadId != platform::user::threadId()) return;
      peer = w->peer;
    }
    if (peer) peer->pixelsChanged();
  }

  void drop(HWND window) {
    cairo_surface_t* surface = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto it = m_surfaces.find(window);
      if (it == m_surfaces.end()) return;
      surface = it->second;
      m_surfaces.erase(it);
    }
    if (surface) cairo_surface_destroy(surface);
  }

 private:
  std::mutex m_mutex;
  std::unordered_map<HWND, cairo_surface_t*> m_surfaces;
};

WindowSurfaces& surfaces() {
  static WindowSurfaces* s = new WindowSurfaces;
  return *s;
}

// Window device contexts come from here as soon as the window manager is loaded.
const bool g_installed = [] {
  platform::setWindowSurfaceSource(&surfaces());
  return true;
}();

}  // namespace

namespace platform {

cairo_surface_t* windowSurface(HWND window) {
  cairo_surface_t* surface = surfaces().acquireWindowSurface(window);
  if (surface) cairo_surface_flush(surface);
  return surface;
}

}  // namespace platform

namespace platform::user {
void dropWindowSurface(HWND window) { surfaces().drop(window); }
}  // namespace platform::user
