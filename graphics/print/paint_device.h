#pragma once

// The paint device interface of the graphics device layer, which the
// printing module implements for printers.

#if __has_include("graphics/qgdi.h")
#include "graphics/qgdi.h"
#else
#include "platform/base/unknown.h"
#include "platform/gdi/gdi.h"

// {1BE43AEF-48B1-4801-9D31-621777311B56}: holds one device context.
inline constexpr IID IID_PaintDevice = {0x1BE43AEF, 0x48B1, 0x4801, {0x9D, 0x31, 0x62, 0x17, 0x77, 0x31, 0x1B, 0x56}};
constexpr int QGP_DEVICE_PRINTER = 1;

struct PaintDevice : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDeviceContext(HDC* hdc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceType(int* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDpiX(float* dpi) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDpiY(float* dpi) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDeviceContext(HDC hdc) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResetDeviceContext() = 0;

 protected:
  ~PaintDevice() = default;
};
#endif
