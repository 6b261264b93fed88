#pragma once

// The view geometry of one document view: magnification and scroll
// position, conversion between document units (twips) and device pixels,
// graphics handles that draw in twips, the shell view's scroll bars kept in
// step with the document's extent, and invalidation.
//
// Scroll positions are the scroll bars' positions in twips; without a
// shell view they are kept here. Conversions truncate toward zero.
// InvalidateRect(0, 0, 0, 0) invalidates the whole view.

#include <atomic>

#include "platform/base/com_ptr.h"
#include "graphics/qgdi.h"
#include "shell/view_host.h"
#include "writer/layout_engine.h"
#include "writer/view.h"

namespace vyn::view {

using platform::ComPtr;

class ViewGeometry final : public IQViewGeometry {
 public:
  static constexpr LONG kMinZoom = 10;
  static constexpr LONG kMaxZoom = 500;

  // Over the shell view (may be null: no scroll bars, no client area,
  // screen resolution) and the engine's page info (not counted).
  static HRESULT Create(IShellControlHost* shellView, IQLayoutPageInfo* pageInfo, ViewGeometry** out);
  // For printing: everything is visible and one pixel is two twips.
  static HRESULT CreateOffscreen(ViewGeometry** out);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE DeviceToDocument(POINT* points, LONG count) override;
  HRESULT STDMETHODCALLTYPE DocumentToDevice(POINT* points, LONG count) override;
  HRESULT STDMETHODCALLTYPE GetClientRect(QViewRect* rect) override;
  LONG STDMETHODCALLTYPE GetZoom() override;
  // S_FALSE outside 10 to 500 percent, nothing changed.
  HRESULT STDMETHODCALLTYPE SetZoom(LONG percent) override;
  HRESULT STDMETHODCALLTYPE BeginPaint(HDC dc, DWORD deviceUnits, QGpObject** graphics) override;
  HRESULT STDMETHODCALLTYPE EndPaint(QGpObject* graphics) override;
  HRESULT STDMETHODCALLTYPE InvalidateRect(LONG x, LONG y, LONG width, LONG height) override;
  // A negative value leaves that axis.
  HRESULT STDMETHODCALLTYPE ScrollTo(LONG x, LONG y) override;

  // Fits the scroll bars to the provider's extent and the visible size.
  HRESULT UpdateScrollBars(IQLayoutPageInfo* extent);
  void SetPageInfo(IQLayoutPageInfo* pageInfo) { m_pageInfo = pageInfo; }
  IQLayoutPageInfo* pageInfo() const { return m_pageInfo; }
  double twipsPerPixelX() const { return m_twipsX; }
  double twipsPerPixelY() const { return m_twipsY; }
  LONG scrollX() const;
  LONG scrollY() const;

 private:
  ViewGeometry() = default;
  ~ViewGeometry();
  HRESULT Init(IShellControlHost* shellView, IQLayoutPageInfo* pageInfo);
  HRESULT InvalidateAll();
  HRESULT FitBar(IShellScrollBar* bar, LONG extent, LONG visible, LONG* stored);

  std::atomic<ULONG> m_refs{1};
  IQLayoutPageInfo* m_pageInfo = nullptr;  // not counted
  double m_zoom = 1.0;
  IShellControlHost* m_shellView = nullptr;  // not counted
  ComPtr<IShellScrollBar> m_hbar;
  ComPtr<IShellScrollBar> m_vbar;
  double m_twipsX = 15.0;
  double m_twipsY = 15.0;
  bool m_offscreen = false;
  // The scroll position while there are no scroll bars.
  LONG m_scrollX = 0;
  LONG m_scrollY = 0;
  // The handle BeginPaint made and the device under it.
  QGpObject* m_graphics = nullptr;
  PaintDevice* m_device = nullptr;
};

}  // namespace vyn::view
