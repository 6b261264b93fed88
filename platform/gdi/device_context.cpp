// The GDI handle table, device contexts, drawing objects, their attributes
// and the coordinate mapping.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/base/error.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/window_surface.h"

using namespace gdi_impl;
using gdiplus_impl::Matrix;

namespace gdi_impl {

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kStockCount = 20;

struct Slot {
  std::unique_ptr<GdiObject> object;
  uint32_t generation = 1;
};

// One table per process (invariant 1); lookups are an index and a compare.
struct HandleTable {
  std::mutex mutex;
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  HGDIOBJ stock[kStockCount] = {};
  HGDIOBJ defaultBitmap = nullptr;
  cairo_surface_t* screen = nullptr;
};

HandleTable& table() {
  static HandleTable* t = new HandleTable;  // lives to process exit, as the handles do
  return *t;
}

HGDIOBJ insertLocked(HandleTable& t, std::unique_ptr<GdiObject> object) {
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = std::move(object);
  const uint64_t value = (static_cast<uint64_t>(t.slots[index].generation) << 32) | (index + 1u);
  return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(value));
}

Slot* slotOf(HandleTable& t, HGDIOBJ handle) {
  const uint64_t value = reinterpret_cast<uintptr_t>(handle);
  const uint32_t index = static_cast<uint32_t>(value & 0xFFFFFFFFu);
  const uint32_t generation = static_cast<uint32_t>(value >> 32);
  if (index == 0 || index > t.slots.size()) return nullptr;
  Slot& s = t.slots[index - 1];
  return s.object && s.generation == generation ? &s : nullptr;
}

std::unique_ptr<GdiObject> makeStock(int i) {
  auto brush = [](UINT style, COLORREF c) {
    auto b = std::make_unique<BrushObject>();
    b->style = style;
    b->color = c;
    return b;
  };
  auto pen = [](int style, COLORREF c) {
    auto p = std::make_unique<PenObject>();
    p->style = style;
    p->color = c;
    return p;
  };
  auto font = [](const char16_t* face, LONG height) {
    auto f = std::make_unique<FontObject>();
    f->logfont.lfHeight = height;
    f->logfont.lfWeight = FW_NORMAL;
    f->logfont.lfCharSet = DEFAULT_CHARSET;
    for (int k = 0; face[k] && k < LF_FACESIZE - 1; ++k) f->logfont.lfFaceName[k] = face[k];
    return f;
  };
  switch (i) {
    case WHITE_BRUSH: return brush(BS_SOLID, 0xFFFFFF);
    case LTGRAY_BRUSH: return brush(BS_SOLID, 0xC0C0C0);
    case GRAY_BRUSH: return brush(BS_SOLID, 0x808080);
    case DKGRAY_BRUSH: return brush(BS_SOLID, 0x404040);
    case BLACK_BRUSH: return brush(BS_SOLID, 0);
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case DC_BRUSH: return brush(BS_SOLID, 0xFFFFFF);
    case WHITE_PEN: return pen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    case DC_PEN: return pen(PS_SOLID, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(u"DejaVu Sans Mono", -13);
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case DEFAULT_GUI_FONT: return font(u"DejaVu Sans", -12);
    case DEFAULT_PALETTE: return std::make_unique<PaletteObject>();
    default: return nullptr;
  }
}

void initStock(HandleTable& t) {
  if (t.stock[0]) return;
  for (int i = 0; i < kStockCount; ++i) {
    auto o = makeStock(i);
    if (!o) continue;
    o->stock = true;
    t.stock[i] = insertLocked(t, std::move(o));
  }
  auto bmp = std::make_unique<BitmapObject>();
  bmp->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  bmp->bitsPixel = 1;
  bmp->stock = true;
  t.defaultBitmap = insertLocked(t, std::move(bmp));
}

void initState(HandleTable& t, DcState& s) {
  initStock(t);
  s.pen = t.stock[BLACK_PEN];
  s.brush = t.stock[WHITE_BRUSH];
  s.font = t.stock[SYSTEM_FONT];
}

}  // namespace

DeviceContext::~DeviceContext() {
  if (pageContext) cairo_destroy(pageContext);
  if (surface) cairo_surface_destroy(surface);
}

HGDIOBJ insertObject(std::unique_ptr<GdiObject> object) {
  HandleTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  initStock(t);
  return insertLocked(t, std::move(object));
}

GdiObject* lookupObject(HGDIOBJ handle) {
  if (!handle) return nullptr;
  HandleTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Slot* s = slotOf(t, handle);
  return s ? s->object.get() : nullptr;
}

void eraseObject(HGDIOBJ handle) {
  HandleTable& t = table();
  std::unique_ptr<GdiObject> doomed;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    Slot* s = slotOf(t, handle);
    if (!s) return;
    doomed = std::move(s->object);
    ++s->generation;
    t.freeSlots.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle) & 0xFFFFFFFFu) - 1);
  }
}

DeviceContext* lookupDC(HDC hdc) {
  GdiObject* o = lookupObject(hdc);
  return o && (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? static_cast<DeviceContext*>(o) : nullptr;
}

HDC createSurfaceDC(cairo_surface_t* surface, int dpiX, int dpiY, bool vector, double surfaceScale) {
  auto dc = std::make_unique<DeviceContext>(DeviceKind::Memory);
  initState(table(), dc->state);
  dc->surface = cairo_surface_reference(surface);
  dc->dpiX = dpiX;
  dc->dpiY = dpiY;
  dc->vector = vector;
  dc->surfaceScale = surfaceScale;
  if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
    dc->width = cairo_image_surface_get_width(surface);
    dc->height = cairo_image_surface_get_height(surface);
  }
  return static_cast<HDC>(insertObject(std::move(dc)));
}

Matrix logicalToDevice(const DeviceContext& dc) {
  const DcState& s = dc.state;
  double sx = 1, sy = 1;
  switch (s.mapMode) {
    case MM_TEXT:
      break;
    case MM_LOMETRIC: sx = dc.dpiX / 254.0, sy = -dc.dpiY / 254.0; break;
    case MM_HIMETRIC: sx = dc.dpiX / 2540.0, sy = -dc.dpiY / 2540.0; break;
    case MM_LOENGLISH: sx = dc.dpiX / 100.0, sy = -dc.dpiY / 100.0; break;
    case MM_HIENGLISH: sx = dc.dpiX / 1000.0, sy = -dc.dpiY / 1000.0; break;
    case MM_TWIPS: sx = dc.dpiX / 1440.0, sy = -dc.dpiY / 1440.0; break;
    default:
      sx = s.windowExt.cx ? static_cast<double>(s.viewportExt.cx) / s.windowExt.cx : 1;
      sy = s.windowExt.cy ? static_cast<double>(s.viewportExt.cy) / s.windowExt.cy : 1;
      if (s.mapMode == MM_ISOTROPIC) {
        const double m = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
      }
      break;
  }
  const Matrix mapping{sx, 0, 0, sy, s.viewportOrg.x - s.windowOrg.x * sx, s.viewportOrg.y - s.windowOrg.y * sy};
  return Matrix::multiply(Matrix::multiply(s.world, mapping), s.post);
}

}  // namespace gdi_impl

// Device contexts.

namespace {
std::atomic<platform::WindowSurfaceSource*> g_windowSource{nullptr};
}  // namespace

void platform::setWindowSurfaceSource(WindowSurfaceSource* source) { g_windowSource = source; }

HDC GetDC(HWND hWnd) {
  HandleTable& t = table();
  if (hWnd) {
    platform::WindowSurfaceSource* source = g_windowSource;
    cairo_surface_t* surface = source ? source->acquireWindowSurface(hWnd) : nullptr;
    if (surface == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    auto dc = std::make_unique<DeviceContext>(DeviceKind::Screen);
    initState(t, dc->state);
    dc->surface = surface;  // the source's new reference
    dc->width = cairo_image_surface_get_width(surface);
    dc->height = cairo_image_surface_get_height(surface);
    dc->window = hWnd;
    return static_cast<HDC>(insertObject(std::move(dc)));
  }
  cairo_surface_t* screen;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!t.screen) {
      t.screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
      cairo_t* cr = cairo_create(t.screen);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    screen = t.screen;
  }
  auto dc = std::make_unique<DeviceContext>(DeviceKind::Screen);
  initState(t, dc->state);
  dc->surface = cairo_surface_reference(screen);
  dc->width = kScreenWidth;
  dc->height = kScreenHeight;
  return static_cast<HDC>(insertObject(std::move(dc)));
}

int ReleaseDC(HWND hWnd, HDC hDC) {
  DeviceContext* dc = lookupDC(hDC);
  if (!dc || dc->kind != DeviceKind::Screen) return 0;
  HWND window = dc->window;
  if (window != nullptr && hWnd != window) return 0;  // another window's device
  eraseObject(hDC);
  if (window != nullptr) {
    if (platform::WindowSurfaceSource* source = g_windowSource) source->windowSurfaceReleased(window);
  }
  return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
  HandleTable& t = table();
  auto dc = std::make_unique<DeviceContext>(DeviceKind::Memory);
  initState(t, dc->state);
  if (hdc) {
    DeviceContext* ref = lookupDC(hdc);
    if (!ref) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    dc->dpiX = ref->dpiX;
    dc->dpiY = ref->dpiY;
  }
  BitmapObject* bmp = lookup<BitmapObject>(t.defaultBitmap, OBJ_BITMAP);
  dc->state.bitmap = t.defaultBitmap;
  dc->surface = cairo_surface_reference(bmp->surface);
  dc->width = dc->height = 1;
  return static_cast<HDC>(insertObject(std::move(dc)));
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  eraseObject(hdc);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
  GdiObject* o = lookupObject(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return o->type;
}

int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return 0;
  const bool printer = dc->kind == DeviceKind::Printer;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE: return static_cast<int>(std::lround(dc->width * 25.4 / dc->dpiX));
    case VERTSIZE: return static_cast<int>(std::lround(dc->height * 25.4 / dc->dpiY));
    case HORZRES: return dc->width;
    case VERTRES: return dc->height;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case PHYSICALWIDTH: return printer ? dc->width + 2 * dc->offsetX : 0;
    case PHYSICALHEIGHT: return printer ? dc->height + 2 * dc->offsetY : 0;
    case PHYSICALOFFSETX: return printer ? dc->offsetX : 0;
    case PHYSICALOFFSETY: return printer ? dc->offsetY : 0;
    default: return 0;
  }
}

int SaveDC(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  const int n = static_cast<int>(dc->saved.size());
  const int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
  if (level < 1 || level > n) return FALSE;
  DcState restored = dc->saved[level - 1];
  dc->saved.resize(level - 1);
  // The selected bitmap decides the surface of a memory device.
  if (dc->kind == DeviceKind::Memory && restored.bitmap != dc->state.bitmap) {
    if (auto* bmp = lookup<BitmapObject>(restored.bitmap, OBJ_BITMAP)) {
      cairo_surface_destroy(dc->surface);
      dc->surface = cairo_surface_reference(bmp->surface);
      dc->width = cairo_image_surface_get_width(bmp->surface);
      dc->height = cairo_image_surface_get_height(bmp->surface);
    }
  }
  dc->state = std::move(restored);
  return TRUE;
}

// Objects.

HGDIOBJ GetStockObject(int i) {
  if (i < 0 || i >= kStockCount) return nullptr;
  HandleTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  initStock(t);
  return t.stock[i];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = lookupDC(hdc);
  GdiObject* o = lookupObject(h);
  if (!dc || !o) return nullptr;
  HGDIOBJ old = nullptr;
  switch (o->type) {
    case OBJ_PEN: old = dc->state.pen, dc->state.pen = h; break;
    case OBJ_BRUSH: old = dc->state.brush, dc->state.brush = h; break;
    case OBJ_FONT: old = dc->state.font, dc->state.font = h; break;
    case OBJ_BITMAP: {
      if (dc->kind != DeviceKind::Memory) return nullptr;
      auto* bmp = static_cast<BitmapObject*>(o);
      old = dc->state.bitmap;
      dc->state.bitmap = h;
      cairo_surface_destroy(dc->surface);
      dc->surface = cairo_surface_reference(bmp->surface);
      dc->width = cairo_image_surface_get_width(bmp->surface);
      dc->height = cairo_image_surface_get_height(bmp->surface);
      break;
    }
    case OBJ_REGION: {
      SelectClipRgn(hdc, static_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(SIMPLEREGION));
    }
    default: return nullptr;
  }
  return old;
}

BOOL DeleteObject(HGDIOBJ ho) {
  GdiObject* o = lookupObject(ho);
  if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC) return FALSE;
  if (o->stock) return TRUE;
  eraseObject(ho);
  return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return nullptr;
  }
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto p = std::make_unique<PenObject>();
  p->style = iStyle;
  p->width = std::max(cWidth, 0);
  p->color = color & 0xFFFFFF;
  return static_cast<HPEN>(insertObject(std::move(p)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<BrushObject>();
  b->style = BS_SOLID;
  b->color = color & 0xFFFFFF;
  return static_cast<HBRUSH>(insertObject(std::move(b)));
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color) {
  if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_unique<BrushObject>();
  b->style = BS_HATCHED;
  b->color = color & 0xFFFFFF;
  b->hatch = iHatch;
  return static_cast<HBRUSH>(insertObject(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  auto* bitmap = lookup<BitmapObject>(hbm, OBJ_BITMAP);
  if (!bitmap || !bitmap->surface) return nullptr;
  // The brush keeps its own copy: later drawing into the bitmap leaves it alone.
  const int w = cairo_image_surface_get_width(bitmap->surface), h = cairo_image_surface_get_height(bitmap->surface);
  if (w <= 0 || h <= 0) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, bitmap->surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return nullptr;
  }
  auto b = std::make_unique<BrushObject>();
  b->style = BS_PATTERN;
  b->pattern = copy;
  return static_cast<HBRUSH>(insertObject(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  if (!plbrush) return nullptr;
  switch (plbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plbrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(plbrush->lbHatch), plbrush->lbColor);
    case BS_NULL: {
      auto b = std::make_unique<BrushObject>();
      b->style = BS_NULL;
      return static_cast<HBRUSH>(insertObject(std::move(b)));
    }
    default: return nullptr;
  }
}

namespace {

constexpr int kMaxBitmapSide = 1 << 15;

HBITMAP newBitmap(int cx, int cy, int bits) {
  if (cx <= 0 || cy <= 0 || cx > kMaxBitmapSide || cy > kMaxBitmapSide ||
      static_cast<int64_t>(cx) * cy > (int64_t{1} << 28)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto b = std::make_unique<BitmapObject>();
  b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
  if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->bitsPixel = bits;
  return static_cast<HBITMAP>(insertObject(std::move(b)));
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  if (!lookupDC(hdc)) return nullptr;
  return newBitmap(cx, cy, 32);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
  if (nPlanes != 1 || (nBitCount != 1 && nBitCount != 32 && nBitCount != 24)) return nullptr;
  HBITMAP h = newBitmap(nWidth, nHeight, static_cast<int>(nBitCount));
  if (h && lpBits && nBitCount == 32) SetBitmapBits(h, static_cast<DWORD>(nWidth) * nHeight * 4, lpBits);
  return h;
}

LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits) {
  auto* b = lookup<BitmapObject>(hbit, OBJ_BITMAP);
  if (!b || cb < 0 || !lpvBits) return 0;
  cairo_surface_flush(b->surface);
  const int w = cairo_image_surface_get_width(b->surface), h = cairo_image_surface_get_height(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  const BYTE* data = cairo_image_surface_get_data(b->surface);
  const LONG total = std::min<LONG>(cb, w * h * 4);
  auto* out = static_cast<BYTE*>(lpvBits);
  for (LONG i = 0; i < total; i += 4) {
    const int y = (i / 4) / w, x = (i / 4) % w;
    std::memcpy(out + i, data + y * stride + x * 4, static_cast<size_t>(std::min<LONG>(4, total - i)));
  }
  return total;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits) {
  auto* b = lookup<BitmapObject>(hbm, OBJ_BITMAP);
  if (!b || !pvBits) return 0;
  cairo_surface_flush(b->surface);
  const int w = cairo_image_surface_get_width(b->surface), h = cairo_image_surface_get_height(b->surface);
  const int stride = cairo_image_surface_get_stride(b->surface);
  BYTE* data = cairo_image_surface_get_data(b->surface);
  const LONG total = std::min<LONG>(static_cast<LONG>(std::min<DWORD>(cb, 0x7FFFFFFF)), w * h * 4);
  const auto* in = static_cast<const BYTE*>(pvBits);
  for (LONG i = 0; i < total; i += 4) {
    const int y = (i / 4) / w, x = (i / 4) % w;
    std::memcpy(data + y * stride + x * 4, in + i, static_cast<size_t>(std::min<LONG>(4, total - i)));
  }
  cairo_surface_mark_dirty(b->surface);
  return total;
}

int GetObjectW(HANDLE h, int c, LPVOID pv) {
  GdiObject* o = lookupObject(h);
  if (!o) return 0;
  switch (o->type) {
    case OBJ_BITMAP: {
      auto* b = static_cast<BitmapObject*>(o);
      if (!pv) return sizeof(BITMAP);
      if (c < static_cast<int>(sizeof(BITMAP))) return 0;
      BITMAP bm{};
      bm.bmWidth = cairo_image_surface_get_width(b->surface);
      bm.bmHeight = cairo_image_surface_get_height(b->surface);
      bm.bmWidthBytes = bm.bmWidth * 4;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->bitsPixel);
      std::memcpy(pv, &bm, sizeof bm);
      return sizeof(BITMAP);
    }
    case OBJ_FONT: {
      auto* f = static_cast<FontObject*>(o);
      if (!pv) return sizeof(LOGFONTW);
      const int n = std::min<int>(c, sizeof(LOGFONTW));
      std::memcpy(pv, &f->logfont, static_cast<size_t>(std::max(n, 0)));
      return n;
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<BrushObject*>(o);
      if (!pv) return sizeof(LOGBRUSH);
      if (c < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      std::memcpy(pv, &lb, sizeof lb);
      return sizeof(LOGBRUSH);
    }
    default:
      return 0;
  }
}

// Regions.

namespace {

int regionKind(const RegionNodePtr& n) {
  if (!n) return ERROR;
  if (gdiplus_impl::regionBounds(n).isEmpty()) return NULLREGION;
  return n->kind == RegionNode::Kind::Rect ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  auto r = std::make_unique<RegionObject>();
  const int l = std::min(x1, x2), t = std::min(y1, y2);
  r->node = gdiplus_impl::makeRectNode({static_cast<REAL>(l), static_cast<REAL>(t), static_cast<REAL>(std::abs(x2 - x1)),
                                        static_cast<REAL>(std::abs(y2 - y1))});
  return static_cast<HRGN>(insertObject(std::move(r)));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  auto* dst = lookup<RegionObject>(hrgnDst, OBJ_REGION);
  auto* a = lookup<RegionObject>(hrgnSrc1, OBJ_REGION);
  auto* b = lookup<RegionObject>(hrgnSrc2, OBJ_REGION);
  if (!dst || !a) return ERROR;
  if (iMode == RGN_COPY) {
    dst->node = a->node;
    return regionKind(dst->node);
  }
  if (!b) return ERROR;
  GpCombineMode mode;
  switch (iMode) {
    case RGN_AND: mode = CombineModeIntersect; break;
    case RGN_OR: mode = CombineModeUnion; break;
    case RGN_XOR: mode = CombineModeXor; break;
    case RGN_DIFF: mode = CombineModeExclude; break;
    default: return ERROR;
  }
  dst->node = gdiplus_impl::combineNodes(a->node, b->node, mode);
  return regionKind(dst->node);
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->state.clip.reset();
    return SIMPLEREGION;
  }
  auto* r = lookup<RegionObject>(hrgn, OBJ_REGION);
  if (!r) return ERROR;
  dc->state.clip = r->node;  // nodes are immutable, so sharing is a copy
  return regionKind(r->node);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return ERROR;
  const Matrix m = logicalToDevice(*dc);
  const GpPointF a = m.apply({static_cast<REAL>(left), static_cast<REAL>(top)});
  const GpPointF z = m.apply({static_cast<REAL>(right), static_cast<REAL>(bottom)});
  // The mapping may mirror an axis; the rectangle is the same either way.
  const double x0 = std::round(std::min(a.X, z.X)), x1 = std::round(std::max(a.X, z.X));
  const double y0 = std::round(std::min(a.Y, z.Y)), y1 = std::round(std::max(a.Y, z.Y));
  RegionNodePtr rect = gdiplus_impl::makeRectNode(
      {static_cast<REAL>(x0), static_cast<REAL>(y0), static_cast<REAL>(x1 - x0), static_cast<REAL>(y1 - y0)});
  dc->state.clip = dc->state.clip ? gdiplus_impl::combineNodes(dc->state.clip, rect, CombineModeIntersect) : rect;
  return regionKind(dc->state.clip);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || !lprect) return ERROR;
  gdiplus_impl::RectD b{0, 0, static_cast<double>(dc->width), static_cast<double>(dc->height)};
  if (dc->state.clip) {
    gdiplus_impl::RectD c = gdiplus_impl::regionBounds(dc->state.clip);
    b = {std::max(b.x0, c.x0), std::max(b.y0, c.y0), std::min(b.x1, c.x1), std::min(b.y1, c.y1)};
  }
  if (b.isEmpty()) {
    *lprect = {0, 0, 0, 0};
    return NULLREGION;
  }
  Matrix inv = logicalToDevice(*dc);
  inv.invert();
  GpPointF a = inv.apply({static_cast<REAL>(b.x0), static_cast<REAL>(b.y0)});
  GpPointF z = inv.apply({static_cast<REAL>(b.x1), static_cast<REAL>(b.y1)});
  *lprect = {static_cast<LONG>(std::lround(std::min(a.X, z.X))), static_cast<LONG>(std::lround(std::min(a.Y, z.Y))),
             static_cast<LONG>(std::lround(std::max(a.X, z.X))), static_cast<LONG>(std::lround(std::max(a.Y, z.Y)))};
  return dc->state.clip ? regionKind(dc->state.clip) : SIMPLEREGION;
}

BOOL PtInRegion(HRGN hrgn, int x, int y) {
  auto* r = lookup<RegionObject>(hrgn, OBJ_REGION);
  return r && gdiplus_impl::regionContains(r->node, x + 0.5, y + 0.5);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  auto* r = lookup<RegionObject>(hrgn, OBJ_REGION);
  if (!r || !lprc) return ERROR;
  gdiplus_impl::RectD b = gdiplus_impl::regionBounds(r->node);
  if (b.isEmpty()) {
    *lprc = {0, 0, 0, 0};
    return NULLREGION;
  }
  *lprc = {static_cast<LONG>(std::floor(b.x0)), static_cast<LONG>(std::floor(b.y0)), static_cast<LONG>(std::ceil(b.x1)),
           static_cast<LONG>(std::ceil(b.y1))};
  return regionKind(r->node);
}

// Attributes.

#define QZ_DC_ATTRIBUTE(SetName, GetName, Type, field, Check)  \
  Type SetName(HDC hdc, Type value) {                          \
    DeviceContext* dc = lookupDC(hdc);                          \
    if (!dc || !(Check)) return 0;                              \
    Type old = dc->state.field;                                 \
    dc->state.field = value;                                    \
    return old;                                                 \
  }                                                             \
  Type GetName(HDC hdc) {                                       \
    DeviceContext* dc = lookupDC(hdc);                          \
    return dc ? dc->state.field : 0;                            \
  }

QZ_DC_ATTRIBUTE(SetROP2, GetROP2, int, rop2, value >= R2_BLACK && value <= R2_WHITE)
QZ_DC_ATTRIBUTE(SetBkMode, GetBkMode, int, bkMode, value == TRANSPARENT || value == OPAQUE)
QZ_DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor, true)
QZ_DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor, true)
QZ_DC_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, textAlign, true)
QZ_DC_ATTRIBUTE(SetPolyFillMode, GetPolyFillMode, int, polyFillMode, value == ALTERNATE || value == WINDING)
#undef QZ_DC_ATTRIBUTE

int SetMapMode(HDC hdc, int iMode) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || iMode < MM_TEXT || iMode > MM_ANISOTROPIC) return 0;
  const int old = dc->state.mapMode;
  dc->state.mapMode = iMode;
  if (iMode != MM_ISOTROPIC && iMode != MM_ANISOTROPIC) {
    dc->state.windowExt = {1, 1};
    dc->state.viewportExt = {1, 1};
  }
  return old;
}

int GetMapMode(HDC hdc) {
  DeviceContext* dc = lookupDC(hdc);
  return dc ? dc->state.mapMode : 0;
}

namespace {

bool scalable(const DeviceContext& dc) { return dc.state.mapMode == MM_ISOTROPIC || dc.state.mapMode == MM_ANISOTROPIC; }

}  // namespace

BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* lpsz) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (lpsz) *lpsz = dc->state.viewportExt;
  if (!scalable(*dc)) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->state.viewportExt = {x, y};
  return TRUE;
}

BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* lpsz) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (lpsz) *lpsz = dc->state.windowExt;
  if (!scalable(*dc)) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->state.windowExt = {x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.viewportOrg;
  dc->state.viewportOrg = {x, y};
  return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc) return FALSE;
  if (lppt) *lppt = dc->state.windowOrg;
  dc->state.windowOrg = {x, y};
  return TRUE;
}

BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || (!lppt && c > 0)) return FALSE;
  const Matrix m = logicalToDevice(*dc);
  for (int i = 0; i < c; ++i) {
    GpPointF p = m.apply({static_cast<REAL>(lppt[i].x), static_cast<REAL>(lppt[i].y)});
    lppt[i] = {static_cast<LONG>(std::lround(p.X)), static_cast<LONG>(std::lround(p.Y))};
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c) {
  DeviceContext* dc = lookupDC(hdc);
  if (!dc || (!lppt && c > 0)) return FALSE;
  Matrix m = logicalToDevice(*dc);
  if (!m.invert()) return FALSE;
  for (int i = 0; i < c; ++i) {
    GpPointF p = m.apply({static_cast<REAL>(lppt[i].x), static_cast<REAL>(lppt[i].y)});
    lppt[i] = {static_cast<LONG>(std::lround(p.X)), static_cast<LONG>(std::lround(p.Y))};
  }
  return TRUE;
}

// System values.

DWORD GetSysColor(int nIndex) {
  // The classic scheme.
  static constexpr COLORREF kColors[] = {
      RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
      RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
      RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
      RGB(212, 208, 200)};
  if (nIndex < 0 || nIndex >= static_cast<int>(std::size(kColors))) return 0;
  return kColors[nIndex];
}

HBRUSH GetSysColorBrush(int nIndex) {
  // One brush per index, kept for the life of the process like stock objects.
  static HBRUSH brushes[31] = {};
  if (nIndex < 0 || nIndex >= 31) return nullptr;
  if (!brushes[nIndex]) {
    auto b = std::make_unique<BrushObject>();
    b->color = GetSysColor(nIndex);
    b->stock = true;
    brushes[nIndex] = static_cast<HBRUSH>(insertObject(std::move(b)));
  }
  return brushes[nIndex];
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
  if (nDenominator == 0) return -1;
  const int64_t p = static_cast<int64_t>(nNumber) * nNumerator;
  int64_t q = p / nDenominator;
  const int64_t r = p % nDenominator;
  // Rounds half away from zero.
  if (2 * (r < 0 ? -r : r) >= (nDenominator < 0 ? -int64_t{nDenominator} : nDenominator)) q += ((p < 0) != (nDenominator < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}
