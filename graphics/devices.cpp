// Paint devices, the shared screen device, the unit transform tool and the
// graphics handle.

#include <algorithm>
#include <cmath>

#include "foundation/allocator.h"
#include "graphics/handle.h"
#include "platform/base/sync.h"

namespace qgdi {
// Set by tests to make the next tool allocation fail.
bool g_failToolAllocation = false;
}  // namespace qgdi

namespace {

LONG g_liveObjects = 0;

// Paint devices and tools come from the foundation allocator one word larger,
// with their reference count in that word.
template <class T, class... A>
T* allocateCounted(A... a) {
  void* block = _XFastAllocate(static_cast<UINT>(sizeof(void*) + sizeof(T)));
  if (!block) return nullptr;
  *static_cast<LONG*>(block) = 1;
  InterlockedIncrement(&g_liveObjects);
  return new (static_cast<char*>(block) + sizeof(void*)) T(a...);
}

LONG* countOf(void* object) { return reinterpret_cast<LONG*>(static_cast<char*>(object) - sizeof(void*)); }

template <class T>
ULONG releaseCounted(T* object) {
  const LONG left = InterlockedDecrement(countOf(object));
  if (left == 0) {
    object->~T();
    _XFastDeallocate(countOf(object), static_cast<UINT>(sizeof(void*) + sizeof(T)));
    InterlockedDecrement(&g_liveObjects);
  }
  return static_cast<ULONG>(left);
}

class Device final : public PaintDevice {
 public:
  explicit Device(HDC hdc) : m_initial(hdc), m_current(hdc) {}
  virtual ~Device() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_PaintDevice) {
      *out = static_cast<PaintDevice*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(countOf(this))); }
  ULONG STDMETHODCALLTYPE Release() override { return releaseCounted(this); }

  HRESULT STDMETHODCALLTYPE GetDeviceContext(HDC* hdc) override {
    if (!hdc) return E_INVALIDARG;
    *hdc = m_current;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceType(int* type) override {
    if (!type) return E_INVALIDARG;
    if (!m_current) return E_FAIL;
    switch (GetObjectType(m_current)) {
      case OBJ_DC:
        *type = QGP_DEVICE_DISPLAY;
        break;
      case OBJ_MEMDC:
        *type = QGP_DEVICE_MEMORY;
        break;
      default:
        *type = QGP_DEVICE_OTHER;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDpiX(float* dpi) override { return caps(LOGPIXELSX, dpi); }
  HRESULT STDMETHODCALLTYPE GetDpiY(float* dpi) override { return caps(LOGPIXELSY, dpi); }
  HRESULT STDMETHODCALLTYPE SetDeviceContext(HDC hdc) override {
    if (!hdc) return E_INVALIDARG;
    m_current = hdc;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ResetDeviceContext() override {
    m_current = m_initial;
    return S_OK;
  }

 private:
  HRESULT caps(int index, float* dpi) {
    if (!dpi) return E_INVALIDARG;
    if (!m_current) return E_FAIL;
    *dpi = static_cast<float>(GetDeviceCaps(m_current, index));
    return S_OK;
  }

  HDC m_initial;
  HDC m_current;
};

// Units per inch of the physical units (Point, Inch, Document, Millimeter).
double unitsPerInch(int unit) {
  switch (unit) {
    case UnitPoint:
      return 72.0;
    case UnitInch:
      return 1.0;
    case UnitDocument:
      return 300.0;
    case UnitMillimeter:
      return 25.4;
    default:
      return 0.0;
  }
}

bool isPhysical(int unit) { return unit >= UnitPoint && unit <= UnitMillimeter; }
bool isDevice(int unit) { return unit == UnitDisplay || unit == UnitPixel; }

class Tool final : public UnitTransTool {
 public:
  virtual ~Tool() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_UnitTransTool) {
      *out = static_cast<UnitTransTool*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(countOf(this))); }
  ULONG STDMETHODCALLTYPE Release() override { return releaseCounted(this); }

  HRESULT STDMETHODCALLTYPE ConvertUnits(float* v, int from, float fromScale, int to, float toScale,
                                         float worldScale) override {
    return ConvertValues(v, 4, from, fromScale, to, toScale, worldScale);
  }
  HRESULT STDMETHODCALLTYPE ConvertUnitsRect(int* v, int from, float fromScale, int to, float toScale,
                                             float worldScale) override {
    if (!v) return E_INVALIDARG;
    float f[4] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
    const HRESULT hr = ConvertUnits(f, from, fromScale, to, toScale, worldScale);
    for (int i = 0; i < 4; ++i) v[i] = static_cast<int>(f[i]);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ConvertUnitsPointF(float* pt, int from, float fromScale, int to, float toScale,
                                               float worldScale) override {
    return ConvertValues(pt, 2, from, fromScale, to, toScale, worldScale);
  }
  HRESULT STDMETHODCALLTYPE ConvertUnitsPoint(int* pt, int from, float fromScale, int to, float toScale,
                                              float worldScale) override {
    if (!pt) return E_INVALIDARG;
    float f[2] = {static_cast<float>(pt[0]), static_cast<float>(pt[1])};
    const HRESULT hr = ConvertUnitsPointF(f, from, fromScale, to, toScale, worldScale);
    pt[0] = static_cast<int>(f[0]);
    pt[1] = static_cast<int>(f[1]);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ConvertFromPage(float* v, int to, float toScale, float worldScale) override {
    GpGraphics* g = native();
    if (!g) return E_FAIL;
    GpUnit unit = UnitPixel;
    REAL scale = 1;
    GdipGetPageUnit(g, &unit);
    GdipGetPageScale(g, &scale);
    return ConvertUnits(v, unit, scale, to, toScale, worldScale);
  }
  HRESULT STDMETHODCALLTYPE ConvertFromPageRect(int* v, int to, float toScale, float worldScale) override {
    if (!v) return E_INVALIDARG;
    float f[4] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
    const HRESULT hr = ConvertFromPage(f, to, toScale, worldScale);
    for (int i = 0; i < 4; ++i) v[i] = static_cast<int>(f[i]);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ConvertFromPagePointF(float* pt, int to, float toScale, float worldScale) override {
    if (!pt) return E_INVALIDARG;
    float f[4] = {pt[0], pt[1], 0, 0};
    const HRESULT hr = ConvertFromPage(f, to, toScale, worldScale);
    pt[0] = f[0];
    pt[1] = f[1];
    return hr;
  }
  HRESULT STDMETHODCALLTYPE ConvertFromPagePoint(int* pt, int to, float toScale, float worldScale) override {
    if (!pt) return E_INVALIDARG;
    float f[2] = {static_cast<float>(pt[0]), static_cast<float>(pt[1])};
    const HRESULT hr = ConvertFromPagePointF(f, to, toScale, worldScale);
    pt[0] = static_cast<int>(f[0]);
    pt[1] = static_cast<int>(f[1]);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE RectFToDevice(float* v, int) override {
    if (!v) return E_INVALIDARG;
    double sx, sy;
    if (!native()) return S_FALSE;
    if (!scales(-1.0f, sx, sy)) return E_FAIL;
    return toDevice(v, sx, sy);
  }
  HRESULT STDMETHODCALLTYPE RectToDevice(int* v, int reserved) override {
    if (!v) return E_INVALIDARG;
    float f[4] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
    const HRESULT hr = RectFToDevice(f, reserved);
    if (hr != S_OK) return hr;
    for (int i = 0; i < 4; ++i) v[i] = static_cast<int>(f[i] + 0.5f);
    if (v[2] == 0) v[2] = 1;
    if (v[3] == 0) v[3] = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PointFToDevice(float* pt, int) override {
    if (!pt) return E_INVALIDARG;
    if (!native()) return S_FALSE;
    float f[4] = {pt[0], pt[1], 0, 0};
    const HRESULT hr = toDevice(f, 1.0, 1.0);
    pt[0] = f[0];
    pt[1] = f[1];
    return hr;
  }
  HRESULT STDMETHODCALLTYPE PointToDevice(int* pt, int reserved) override {
    if (!pt) return E_INVALIDARG;
    float f[2] = {static_cast<float>(pt[0]), static_cast<float>(pt[1])};
    const HRESULT hr = PointFToDevice(f, reserved);
    if (hr != S_OK) return hr;
    pt[0] = static_cast<int>(f[0] + 0.5f);
    pt[1] = static_cast<int>(f[1] + 0.5f);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetGraphics(QGpGraphics* graphics) override {
    m_graphics = graphics;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ConvertValues(float* v, int count, int from, float fromScale, int to, float toScale,
                                          float worldScale) override {
    if (!v || count < 1 || count > 4) return E_INVALIDARG;
    // Only the caller's values are read and written: a point or a single
    // length converts through a full rectangle of its own.
    float rect[4] = {0, 0, 0, 0};
    std::copy_n(v, count, rect);
    const HRESULT hr = convertRect(rect, from, fromScale, to, toScale, worldScale);
    if (SUCCEEDED(hr)) std::copy_n(rect, count, v);
    return hr;
  }

 private:
  // Converts the four values x, y, width and height of a full rectangle.
  HRESULT convertRect(float* v, int from, float fromScale, int to, float toScale, float worldScale) {
    if (from < UnitWorld || from > UnitMillimeter || to < UnitWorld || to > UnitMillimeter) return E_FAIL;
    if (from == to) {
      if (fromScale != toScale)
        for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(v[i] * static_cast<double>(fromScale) / toScale);
      return S_OK;
    }
    if (isDevice(from) && isDevice(to)) return S_FALSE;
    if (isPhysical(from) && isPhysical(to)) {
      const double f = fromScale / unitsPerInch(from) * unitsPerInch(to) / toScale;
      for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(v[i] * f);
      return S_OK;
    }
    if (from == UnitWorld && isDevice(to)) {
      for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(v[i] / static_cast<double>(toScale));
      return S_OK;
    }
    if (isDevice(from) && to == UnitWorld) {
      for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(v[i] * static_cast<double>(fromScale));
      return S_OK;
    }
    // The rest goes between device pixels and a physical unit; World counts
    // as device pixels for this, in both directions.
    double dpiX, dpiY, sx, sy;
    if (!dpi(dpiX, dpiY) || !scales(worldScale, sx, sy)) return E_FAIL;
    if (isPhysical(from)) {
      const double inch = fromScale / unitsPerInch(from);
      const double outScale = to == UnitWorld ? 1.0 : toScale;
      v[0] = static_cast<float>(v[0] * inch * dpiX * sx / outScale);
      v[2] = static_cast<float>(v[2] * inch * dpiX * sx / outScale);
      v[1] = static_cast<float>(v[1] * inch * dpiY * sy / outScale);
      v[3] = static_cast<float>(v[3] * inch * dpiY * sy / outScale);
    } else {
      const double back = unitsPerInch(to) / toScale;
      v[0] = static_cast<float>(v[0] * fromScale / (dpiX * sx) * back);
      v[2] = static_cast<float>(v[2] * fromScale / (dpiX * sx) * back);
      v[1] = static_cast<float>(v[1] * fromScale / (dpiY * sy) * back);
      v[3] = static_cast<float>(v[3] * fromScale / (dpiY * sy) * back);
    }
    return S_OK;
  }

  GpGraphics* native() const { return m_graphics ? static_cast<GpGraphics*>(m_graphics->native) : nullptr; }

  bool dpi(double& x, double& y) const {
    GpGraphics* g = native();
    REAL dx = 0, dy = 0;
    if (!g || GdipGetDpiX(g, &dx) != Ok || GdipGetDpiY(g, &dy) != Ok) return false;
    x = dx;
    y = dy;
    return true;
  }

  bool worldElements(REAL m[6]) const {
    GpGraphics* g = native();
    if (!g) return false;
    GpMatrix* matrix = nullptr;
    if (GdipCreateMatrix(&matrix) != Ok) return false;
    const bool ok = GdipGetWorldTransform(g, matrix) == Ok && GdipGetMatrixElements(matrix, m) == Ok;
    GdipDeleteMatrix(matrix);
    return ok;
  }

  bool scales(float worldScale, double& sx, double& sy) const {
    if (worldScale != -1.0f) {
      sx = sy = worldScale;
      return true;
    }
    REAL m[6];
    if (!worldElements(m)) return false;
    sx = std::fabs(m[0]) < 1e-6 ? std::fabs(m[2]) : std::sqrt(double(m[0]) * m[0] + double(m[2]) * m[2]);
    sy = std::fabs(m[3]) < 1e-6 ? std::fabs(m[1]) : std::sqrt(double(m[1]) * m[1] + double(m[3]) * m[3]);
    return true;
  }

  // World and page coordinates to device pixels.
  HRESULT toDevice(float* v, double sx, double sy) const {
    GpGraphics* g = native();
    GpMatrix* matrix = nullptr;
    if (GdipCreateMatrix(&matrix) != Ok) return E_FAIL;
    GpPointF p{v[0], v[1]};
    const bool ok = GdipGetWorldTransform(g, matrix) == Ok && GdipTransformMatrixPoints(matrix, &p, 1) == Ok;
    GdipDeleteMatrix(matrix);
    if (!ok) return E_FAIL;
    GpUnit unit = UnitPixel;
    REAL pageScale = 1;
    GdipGetPageUnit(g, &unit);
    GdipGetPageScale(g, &pageScale);
    if (unit == UnitPixel) {
      v[0] = p.X;
      v[1] = p.Y;
      v[2] = static_cast<float>(v[2] * sx);
      v[3] = static_cast<float>(v[3] * sy);
      return S_OK;
    }
    double dpiX, dpiY;
    if (!dpi(dpiX, dpiY)) return E_FAIL;
    const double k = pageScale / 72.0;
    v[0] = static_cast<float>(p.X * k * dpiX);
    v[1] = static_cast<float>(p.Y * k * dpiY);
    v[2] = static_cast<float>(v[2] * k * dpiX * sx);
    v[3] = static_cast<float>(v[3] * k * dpiY * sy);
    return S_OK;
  }

  QGpGraphics* m_graphics = nullptr;
};

UnitTransTool* newTool() {
  if (qgdi::g_failToolAllocation) {
    qgdi::g_failToolAllocation = false;
    return nullptr;
  }
  return allocateCounted<Tool>();
}

// The screen's device context, shared by every desktop paint device.
HDC g_screen = nullptr;
int g_screenUses = 0;

// Binds a new tool to a graphics whose native object was made; on failure the
// handle is destroyed.
GpStatus finishGraphics(QGpGraphicsHandle* g, QGpGraphics** out) {
  UnitTransTool* tool = newTool();
  if (!tool) {
    delete g;
    return OutOfMemory;
  }
  tool->SetGraphics(g);
  g->tool = tool;
  *out = g;
  return Ok;
}

}  // namespace

namespace qgdi {
LONG liveDeviceObjects() { return g_liveObjects; }
}  // namespace qgdi

QGpGraphicsHandle::~QGpGraphicsHandle() {
  if (tool) {
    tool->SetGraphics(nullptr);  // references callers still hold stay safe
    tool->Release();
  }
  if (device) device->Release();
  palette.reset();
}

HRESULT QGpCreatePaintDevice(HDC hdc, PaintDevice** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  Device* d = allocateCounted<Device>(hdc);
  if (!d) return E_OUTOFMEMORY;
  const HRESULT hr = d->QueryInterface(IID_PaintDevice, reinterpret_cast<void**>(out));
  d->Release();
  return hr;
}

HRESULT QGpGetDesktopPaintDevice(PaintDevice** out) {
  if (!out) return E_INVALIDARG;
  if (!g_screen) g_screen = GetDC(nullptr);
  ++g_screenUses;
  return QGpCreatePaintDevice(g_screen, out);
}

HRESULT QGpReleaseDesktopPaintDevice(PaintDevice* device) {
  if (!device) return E_INVALIDARG;
  device->Release();
  if (--g_screenUses <= 0) {
    g_screenUses = 0;
    if (g_screen) ReleaseDC(nullptr, g_screen);
    g_screen = nullptr;
  }
  return S_OK;
}

GpStatus QGpCreateFromDevice(PaintDevice* device, QGpGraphics** out) {
  if (!device || !out) return InvalidParameter;
  auto* g = new (std::nothrow) QGpGraphicsHandle;
  if (!g) return OutOfMemory;
  device->AddRef();
  g->device = device;
  HDC hdc = nullptr;
  device->GetDeviceContext(&hdc);
  GpGraphics* native = nullptr;
  const GpStatus st = GdipCreateFromHDC(hdc, &native);
  if (st != Ok) {
    delete g;
    return st;
  }
  g->native = native;
  return finishGraphics(g, out);
}

GpStatus QGpGetImageGraphicsContext(QGpImage* image, QGpGraphics** out) {
  if (!image || !out) return InvalidParameter;
  GpGraphics* native = nullptr;
  const GpStatus st = GdipGetImageGraphicsContext(static_cast<GpImage*>(image->native), &native);
  if (st != Ok) return st;
  auto* g = new (std::nothrow) QGpGraphicsHandle;
  if (!g) {
    GdipDeleteGraphics(native);
    return OutOfMemory;
  }
  g->native = native;
  return finishGraphics(g, out);
}

GpStatus QGpDeleteGraphics(QGpGraphics* graphics) {
  QGpRelease(graphics);
  return Ok;
}

GpStatus QGpGetDevice(QGpGraphics* graphics, PaintDevice** out) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g || !out) return InvalidParameter;
  *out = g->device;
  if (g->device) g->device->AddRef();
  return Ok;
}

GpStatus QGpReleaseDevice(QGpGraphics* graphics, PaintDevice* device) {
  if (!graphics || !device) return InvalidParameter;
  device->Release();
  return Ok;
}

GpStatus QGpGetUnitTransTool(QGpGraphics* graphics, UnitTransTool** out) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g || !out) return InvalidParameter;
  *out = g->tool;
  if (g->tool) g->tool->AddRef();
  return Ok;
}

GpStatus QGpGetClip(QGpGraphics* graphics, QGpRegion** out) {
  if (!graphics || !out) return InvalidParameter;
  GpRegion* clip = nullptr;
  GpStatus st = GdipCreateRegion(&clip);
  if (st != Ok) return st;
  st = GdipGetClip(static_cast<GpGraphics*>(graphics->native), clip);
  if (st == Ok)
    st = qgdi::createStrict<GpRegion>(QGpKind::Region, out, [&](GpRegion** r) { return GdipCloneRegion(clip, r); });
  GdipDeleteRegion(clip);
  return st;
}

GpStatus QGpResetPageTransform(QGpGraphics* graphics) { return qgdi::forward(GdipResetWorldTransform, graphics); }
GpStatus QGpGetHDC(QGpGraphics* graphics, HDC* hdc) { return qgdi::forward(GdipGetDC, graphics, hdc); }
GpStatus QGpReleaseHDC(QGpGraphics* graphics, HDC hdc) { return qgdi::forward(GdipReleaseDC, graphics, hdc); }
