#include "writer/core/view/view_geometry.h"

#include <climits>
#include <new>

#include "platform/gdi/gdi.h"

namespace vyn::view {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kScreenDpi = 96.0;

LONG truncated(double value) { return static_cast<LONG>(value); }

}  // namespace

HRESULT ViewGeometry::Create(IShellControlHost* shellView, IQLayoutPageInfo* pageInfo, ViewGeometry** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  auto* geometry = new (std::nothrow) ViewGeometry();
  if (geometry == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = geometry->Init(shellView, pageInfo);
  if (FAILED(hr)) {
    geometry->Release();
    return hr;
  }
  *out = geometry;
  return S_OK;
}

HRESULT ViewGeometry::CreateOffscreen(ViewGeometry** out) {
  if (out == nullptr) return E_POINTER;
  auto* geometry = new (std::nothrow) ViewGeometry();
  *out = geometry;
  if (geometry == nullptr) return E_OUTOFMEMORY;
  geometry->m_offscreen = true;
  geometry->m_twipsX = 2.0;
  geometry->m_twipsY = 2.0;
  return S_OK;
}

HRESULT ViewGeometry::Init(IShellControlHost* shellView, IQLayoutPageInfo* pageInfo) {
  m_pageInfo = pageInfo;
  m_shellView = shellView;
  double dpiX = kScreenDpi;
  double dpiY = kScreenDpi;
  if (shellView != nullptr) {
    ComPtr<ICanvas> canvas;
    if (FAILED(shellView->GetCanvas(canvas.put())) || !canvas) return E_FAIL;
    HDC dc = canvas->GetDC();
    if (dc == nullptr) return E_FAIL;
    PaintDevice* device = nullptr;
    HRESULT hr = QGpCreatePaintDevice(dc, &device);
    if (SUCCEEDED(hr) && device != nullptr) {
      float x = 0.0f;
      float y = 0.0f;
      if (SUCCEEDED(device->GetDpiX(&x)) && x > 0.0f) dpiX = x;
      if (SUCCEEDED(device->GetDpiY(&y)) && y > 0.0f) dpiY = y;
      device->Release();
    }
    canvas->ReleaseDC(dc);
    if (FAILED(hr)) return hr;
    if (device == nullptr) return E_FAIL;
    hr = shellView->GetHorzScrollBar(m_hbar.put());
    if (FAILED(hr)) return hr;
    hr = shellView->GetVertScrollBar(m_vbar.put());
    if (FAILED(hr)) return hr;
  }
  m_twipsX = kTwipsPerInch / dpiX;
  m_twipsY = kTwipsPerInch / dpiY;
  return S_OK;
}

ViewGeometry::~ViewGeometry() {
  if (m_graphics != nullptr) QGpDeleteGraphics(m_graphics);
  if (m_device != nullptr) m_device->Release();
}

HRESULT ViewGeometry::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQViewGeometry) {
    *out = static_cast<IQViewGeometry*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ViewGeometry::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

LONG ViewGeometry::scrollX() const {
  INT position = m_scrollX;
  if (m_hbar) m_hbar->GetPosition(&position);
  return position;
}

LONG ViewGeometry::scrollY() const {
  INT position = m_scrollY;
  if (m_vbar) m_vbar->GetPosition(&position);
  return position;
}

HRESULT ViewGeometry::DeviceToDocument(POINT* points, LONG count) {
  if (points == nullptr && count > 0) return E_POINTER;
  const LONG sx = scrollX();
  const LONG sy = scrollY();
  for (LONG i = 0; i < count; ++i) {
    points[i].x = truncated(sx + points[i].x * m_twipsX / m_zoom);
    points[i].y = truncated(sy + points[i].y * m_twipsY / m_zoom);
  }
  return S_OK;
}

HRESULT ViewGeometry::DocumentToDevice(POINT* points, LONG count) {
  if (points == nullptr && count > 0) return E_POINTER;
  const LONG sx = scrollX();
  const LONG sy = scrollY();
  for (LONG i = 0; i < count; ++i) {
    points[i].x = truncated((points[i].x - sx) / m_twipsX * m_zoom);
    points[i].y = truncated((points[i].y - sy) / m_twipsY * m_zoom);
  }
  return S_OK;
}

HRESULT ViewGeometry::GetClientRect(QViewRect* rect) {
  if (rect == nullptr) return E_POINTER;
  if (m_offscreen) {
    *rect = QViewRect{0, 0, INT_MAX, INT_MAX};
    return S_OK;
  }
  const LONG width = m_shellView ? m_shellView->GetWidth() : 0;
  const LONG height = m_shellView ? m_shellView->GetHeight() : 0;
  *rect = QViewRect{scrollX(), scrollY(), truncated(width * m_twipsX / m_zoom), truncated(height * m_twipsY / m_zoom)};
  return S_OK;
}

LONG ViewGeometry::GetZoom() { return truncated(m_zoom * 100.0 + 0.0005); }

HRESULT ViewGeometry::SetZoom(LONG percent) {
  if (percent < kMinZoom || percent > kMaxZoom) return S_FALSE;
  m_zoom = percent * 0.01;
  if (m_pageInfo != nullptr) UpdateScrollBars(m_pageInfo);
  InvalidateAll();
  return S_OK;
}

HRESULT ViewGeometry::BeginPaint(HDC dc, DWORD deviceUnits, QGpObject** graphics) {
  if (graphics == nullptr) return E_POINTER;
  *graphics = nullptr;
  if (dc == nullptr) return E_INVALIDARG;
  RECT box{};
  GetClipBox(dc, &box);
  PaintDevice* device = nullptr;
  HRESULT hr = QGpCreatePaintDevice(dc, &device);
  if (FAILED(hr) || device == nullptr) return FAILED(hr) ? hr : E_FAIL;
  QGpObject* handle = nullptr;
  if (QGpCreateFromDevice(device, &handle) != Ok || handle == nullptr) {
    device->Release();
    return E_FAIL;
  }
  QGpSetClipRectI(handle, box.left - 1, box.top - 1, box.right - box.left + 2, box.bottom - box.top + 2,
                  CombineModeReplace);
  if (deviceUnits == 0) {
    // One world unit is one twip, magnified and moved by the scroll position.
    QGpSetPageUnit(handle, UnitPoint);
    QGpSetPageScale(handle, 0.05f);
    QGpMatrix* matrix = nullptr;
    if (QGpCreateMatrix2(1, 0, 0, 1, 0, 0, &matrix) == Ok && matrix != nullptr) {
      QGpScaleMatrix(matrix, static_cast<REAL>(m_zoom), static_cast<REAL>(m_zoom), MatrixOrderAppend);
      QGpTranslateMatrix(matrix, static_cast<REAL>(-truncated(scrollX() * m_zoom)),
                         static_cast<REAL>(-truncated(scrollY() * m_zoom)), MatrixOrderAppend);
      QGpSetWorldTransform(handle, matrix);
      QGpDeleteMatrix(matrix);
    }
  }
  // A paint left open is ended by the next one.
  if (m_graphics != nullptr) QGpDeleteGraphics(m_graphics);
  if (m_device != nullptr) m_device->Release();
  m_graphics = handle;
  m_device = device;
  QGpAddRef(handle);
  *graphics = handle;
  return S_OK;
}

HRESULT ViewGeometry::EndPaint(QGpObject* graphics) {
  if (graphics == nullptr) return E_INVALIDARG;
  GpStatus status = QGpDeleteGraphics(graphics);
  if (graphics == m_graphics) {
    m_graphics = nullptr;
    if (m_device != nullptr) m_device->Release();
    m_device = nullptr;
  }
  return status == Ok ? S_OK : E_FAIL;
}

HRESULT ViewGeometry::InvalidateAll() { return m_shellView ? m_shellView->Invalidate(nullptr) : S_OK; }

HRESULT ViewGeometry::InvalidateRect(LONG x, LONG y, LONG width, LONG height) {
  if (x == 0 && y == 0 && width == 0 && height == 0) return InvalidateAll();
  if (m_shellView == nullptr) return S_OK;
  POINT corners[2] = {{x, y}, {x + width, y + height}};
  DocumentToDevice(corners, 2);
  RECT device{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return m_shellView->Invalidate(&device);
}

HRESULT ViewGeometry::ScrollTo(LONG x, LONG y) {
  bool changed = false;
  auto move = [&changed](IShellScrollBar* bar, LONG value, LONG* stored) {
    if (value < 0) return;
    if (bar == nullptr) {
      if (*stored != value) changed = true;
      *stored = value;
      return;
    }
    INT position = 0;
    bar->GetPosition(&position);
    if (position == value) return;
    bar->SetPosition(value);
    INT now = position;
    bar->GetPosition(&now);
    if (now != position) changed = true;
  };
  move(m_hbar.get(), x, &m_scrollX);
  move(m_vbar.get(), y, &m_scrollY);
  if (changed) InvalidateAll();
  return S_OK;
}

HRESULT ViewGeometry::FitBar(IShellScrollBar* bar, LONG extent, LONG visible, LONG* stored) {
  if (bar == nullptr) {
    if (*stored + visible > extent) *stored = extent - visible > 0 ? extent - visible : 0;
    return S_OK;
  }
  bar->SetMax(extent);
  bar->SetPageSize(visible);
  bar->SetLargeChange(visible);
  HRESULT hr = bar->SetSmallChange(visible / 10);
  INT position = 0;
  bar->GetPosition(&position);
  if (position + visible > extent) {
    hr = bar->SetPosition(extent - visible);
    InvalidateAll();
  }
  return hr;
}

HRESULT ViewGeometry::UpdateScrollBars(IQLayoutPageInfo* extent) {
  if (extent == nullptr) return E_INVALIDARG;
  if (m_offscreen) return S_OK;
  const LONG clientWidth = m_shellView ? m_shellView->GetWidth() : 0;
  const LONG clientHeight = m_shellView ? m_shellView->GetHeight() : 0;
  const LONG visibleWidth = truncated(m_twipsX / m_zoom * clientWidth);
  const LONG visibleHeight = truncated(m_twipsY / m_zoom * clientHeight);
  LONG width = 0;
  LONG height = 0;
  HRESULT hr = extent->GetExtent(&width, &height);
  if (FAILED(hr)) return hr;
  FitBar(m_hbar.get(), width, visibleWidth, &m_scrollX);
  return FitBar(m_vbar.get(), height, visibleHeight, &m_scrollY);
}

}  // namespace vyn::view
