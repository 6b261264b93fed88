#pragma once

// The objects behind GDI handles and the process-wide handle table.
//
// Invariants:
//  1. A handle is (generation << 32) | (slot + 1); a deleted slot bumps its
//     generation, so a stale handle never finds the object that reuses it.
//  2. Stock objects are never deleted; DeleteObject on them succeeds and
//     does nothing.
//  3. Device coordinates put pixel (x, y) over the square x..x+1, y..y+1;
//     GDI lines run through pixel centres, fills cover the pixels whose
//     centres lie inside.

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gp_objects.h"

namespace gdi_impl {

struct GdiObject {
  explicit GdiObject(DWORD t) : type(t) {}
  virtual ~GdiObject() = default;
  DWORD type;
  bool stock = false;
  int selectedCount = 0;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(OBJ_PEN) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(OBJ_BRUSH) {}
  ~BrushObject() override {
    if (pattern) cairo_surface_destroy(pattern);
  }
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  cairo_surface_t* pattern = nullptr;  // BS_PATTERN: an RGB24 copy of the bitmap
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(OBJ_BITMAP) {}
  ~BitmapObject() override {
    if (surface) cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = nullptr;  // RGB24 or ARGB32
  int bitsPixel = 32;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(OBJ_REGION) {}
  RegionNodePtr node;  // device pixels
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(OBJ_FONT) {}
  LOGFONTW logfont{};  // the face name without a vertical family's '@'
  bool vertical = false;  // asked for as '@' face: East Asian glyphs turn
};

struct MetafileObject : GdiObject {
  explicit MetafileObject(DWORD t) : GdiObject(t) {}
  std::vector<BYTE> bits;
};

struct PaletteObject : GdiObject {
  PaletteObject() : GdiObject(OBJ_PAL) {}
};

enum class DeviceKind { Screen, Memory, Printer };

struct DcState {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
  RegionNodePtr clip;  // device pixels; null means none
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0}, viewportOrg{0, 0};
  SIZE windowExt{1, 1}, viewportExt{1, 1};
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF;
  COLORREF textColor = 0;
  UINT textAlign = 0;
  int polyFillMode = ALTERNATE;
  POINT current{0, 0};
  // Logical to page space (metafile world transforms), and page space after
  // the window-to-viewport mapping to the device (metafile playback frames).
  gdiplus_impl::Matrix world, post;
};


struct DeviceContext : GdiObject {
  explicit DeviceContext(DeviceKind k) : GdiObject(k == DeviceKind::Memory ? OBJ_MEMDC : OBJ_DC), kind(k) {}
  ~DeviceContext() override;
  DeviceKind kind;
  cairo_surface_t* surface = nullptr;  // owned reference; null for a printer between pages
  cairo_t* pageContext = nullptr;      // printers: the context of the PDF surface
  int width = 0, height = 0;           // device pixels
  int dpiX = 96, dpiY = 96;
  int offsetX = 0, offsetY = 0;        // printers: physical offsets
  double surfaceScale = 1;             // surface units per device pixel
  bool vector = false;
  HWND window = nullptr;               // a window's device: the window it draws in
  DcState state;
  std::vector<DcState> saved;
  // Printers: the print job of the device; releasing it abandons an
  // unfinished job.
  std::shared_ptr<void> job;
};

// The handle table.
HGDIOBJ insertObject(std::unique_ptr<GdiObject> object);
GdiObject* lookupObject(HGDIOBJ handle);
void eraseObject(HGDIOBJ handle);
template <class T>
T* lookup(HGDIOBJ handle, DWORD type) {
  GdiObject* o = lookupObject(handle);
  return o && o->type == type ? static_cast<T*>(o) : nullptr;
}
DeviceContext* lookupDC(HDC hdc);

// A device context that draws on the given surface (a graphics lends it).
HDC createSurfaceDC(cairo_surface_t* surface, int dpiX, int dpiY, bool vector, double surfaceScale);

// Logical to device coordinates under the DC's mapping.
gdiplus_impl::Matrix logicalToDevice(const DeviceContext& dc);

}  // namespace gdi_impl
