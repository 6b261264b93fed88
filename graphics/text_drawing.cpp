// Drawing and measuring text on a graphics: the native text path, the GDI
// text path of fonts without a native font (text drawn into a bitmap and
// blended with the brush's alpha), shadowed text and characters at given
// positions.
//
// Invariants:
//  1. The GDI text path measures, draws and blends exactly the caller's
//     `length` units; it never reads past them.
//  2. Measuring a font without a native font uses the same GDI font, at the
//     same size, as drawing it, so the measured box is the drawn box.

#include <algorithm>

#include "graphics/text_support.h"

using qgdi::colorRef;
using qgdi::nativeOf;

namespace {

// The page unit and scale of a graphics, for conversions from device pixels.
struct Page {
  GpUnit unit = UnitPixel;
  REAL scale = 1;
  explicit Page(GpGraphics* g) {
    GdipGetPageUnit(g, &unit);
    GdipGetPageScale(g, &scale);
  }
};

// Lends the graphics' device context for one call.
class LentDC {
 public:
  explicit LentDC(GpGraphics* g) : m_graphics(g) { m_status = GdipGetDC(g, &m_hdc); }
  ~LentDC() {
    if (m_status == Ok) GdipReleaseDC(m_graphics, m_hdc);
  }
  LentDC(const LentDC&) = delete;
  LentDC& operator=(const LentDC&) = delete;
  GpStatus status() const { return m_status; }
  HDC get() const { return m_hdc; }

 private:
  GpGraphics* m_graphics;
  HDC m_hdc = nullptr;
  GpStatus m_status;
};

// A GDI font selected into a device context for one scope.
class SelectedFont {
 public:
  SelectedFont(HDC hdc, HFONT font) : m_hdc(hdc), m_font(font) {
    if (m_font) m_old = SelectObject(hdc, font);
  }
  ~SelectedFont() {
    if (m_old) SelectObject(m_hdc, m_old);
  }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

 private:
  HDC m_hdc;
  HFONT m_font;
  HGDIOBJ m_old = nullptr;
};

class OwnedFont {
 public:
  explicit OwnedFont(HFONT f) : m_font(f) {}
  ~OwnedFont() {
    if (m_font) DeleteObject(m_font);
  }
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;
  HFONT get() const { return m_font; }

 private:
  HFONT m_font;
};

bool validText(const WCHAR* text, INT length) { return length >= 0 && (length == 0 || text); }

// The GDI text path (invariant 1): the text goes into a bitmap holding the
// pixels under the box, and the bitmap is blended back with the colour's
// alpha as constant alpha.
GpStatus drawThroughGdi(QGpGraphicsHandle& g, const QGpFontHandle& font, const WCHAR* text, INT length,
                        const GpRectF& layout, ARGB color) {
  length = qgdi::textLength(text, length);
  if (!validText(text, length)) return InvalidParameter;
  if (!g.native || !g.tool) return GenericError;
  float r[4] = {layout.X, layout.Y, layout.Width, layout.Height};
  g.tool->RectFToDevice(r, 0);
  const float points = qgdi::fontPoints(font, g);
  LentDC target(nativeOf<GpGraphics>(&g));
  if (target.status() != Ok) return target.status();
  OwnedFont gdiFont(qgdi::createFallbackFont(font, points, target.get()));
  if (!gdiFont.get()) return GenericError;
  const int x = static_cast<int>(r[0]), y = static_cast<int>(r[1]);
  int w = 0, h = 0;
  if (r[2] != 0) {
    w = static_cast<int>(r[2]);
    h = static_cast<int>(r[3]);
  } else {
    SelectedFont selected(target.get(), gdiFont.get());
    SIZE extent{};
    GetTextExtentPoint32W(target.get(), text, length, &extent);
    w = extent.cx;
    h = extent.cy;
  }
  if (w <= 0 || h <= 0 || length == 0) return Ok;
  HDC memory = CreateCompatibleDC(target.get());
  HBITMAP bitmap = memory ? CreateCompatibleBitmap(target.get(), w, h) : nullptr;
  if (bitmap) {
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, target.get(), x, y, SRCCOPY);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, colorRef(color));
    {
      SelectedFont selected(memory, gdiFont.get());
      TextOutW(memory, 0, 0, text, length);
    }
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(color >> 24), 0};
    AlphaBlend(target.get(), x, y, w, h, memory, 0, 0, w, h, blend);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
  }
  if (memory) DeleteDC(memory);
  return bitmap ? Ok : OutOfMemory;
}

// One brush for one drawing: a caller's handle (resolved on the graphics
// and written back on the native path, resolved without write-back on the
// GDI path) or a native brush of the layer's own.
struct TextBrush {
  QGpObject* handle = nullptr;
  GpBrush* native = nullptr;
};

GpStatus drawText(QGpGraphicsHandle& g, const WCHAR* text, INT length, QGpFontHandle& font, const GpRectF* layout,
                  QGpObject* format, TextBrush brush) {
  if (font.native) {
    GpBrush* b = brush.native;
    if (brush.handle) {
      qgdi::resolveBrush(&g, brush.handle);
      b = nativeOf<GpBrush>(brush.handle);
    }
    return GdipDrawString(nativeOf<GpGraphics>(&g), text, length, nativeOf<GpFont>(&font), layout, qgdi::formatOr(format),
                          b);
  }
  if (!layout) return InvalidParameter;
  ARGB color = 0xFF000000;
  GpBrush* b = brush.handle ? nativeOf<GpBrush>(brush.handle) : brush.native;
  if (b) GdipGetSolidFillColor(static_cast<GpSolidFill*>(b), &color);
  color = qgdi::resolveColor(&g, color);
  return drawThroughGdi(g, font, text, length, *layout, color);
}

// The text once in opaque black one device pixel right of and below the
// layout rectangle, then in the caller's brush at it.
GpStatus drawShadowed(QGpGraphicsHandle& g, const WCHAR* text, INT length, QGpFontHandle& font, const GpRectF* layout,
                      QGpObject* format, QGpObject* brush) {
  if (!layout) return InvalidParameter;
  const Page page(nativeOf<GpGraphics>(&g));
  float offset[2] = {1.0f, 1.0f};
  if (g.tool) g.tool->ConvertUnitsPointF(offset, UnitPixel, 1.0f, page.unit, page.scale, -1.0f);
  GpRectF shifted = *layout;
  shifted.X += offset[0];
  shifted.Y += offset[1];
  GpSolidFill* black = nullptr;
  GpStatus st = GdipCreateSolidFill(0xFF000000, &black);
  if (st != Ok) return st;
  st = drawText(g, text, length, font, &shifted, format, {nullptr, black});
  GdipDeleteBrush(black);
  const GpStatus front = drawText(g, text, length, font, layout, format, {brush, nullptr});
  return st != Ok ? st : front;
}

// The measuring side of the GDI text path (invariant 2): one line at the
// layout rectangle's origin, converted to the page unit.
GpStatus measureThroughGdi(QGpGraphicsHandle& g, const QGpFontHandle& font, const WCHAR* text, INT length,
                           const GpRectF* layout, GpRectF* box, INT* fitted, INT* lines) {
  length = qgdi::textLength(text, length);
  if (!layout || !box || !validText(text, length)) return InvalidParameter;
  if (!g.native || !g.tool) return GenericError;
  const float points = qgdi::fontPoints(font, g);
  SIZE extent{};
  {
    LentDC target(nativeOf<GpGraphics>(&g));
    if (target.status() != Ok) return target.status();
    OwnedFont gdiFont(qgdi::createFallbackFont(font, points, target.get()));
    if (!gdiFont.get()) return GenericError;
    SelectedFont selected(target.get(), gdiFont.get());
    if (!GetTextExtentPoint32W(target.get(), text, length, &extent)) return GenericError;
  }
  const Page page(nativeOf<GpGraphics>(&g));
  float v[4] = {0, 0, static_cast<float>(extent.cx), static_cast<float>(extent.cy)};
  g.tool->ConvertUnits(v, UnitPixel, 1.0f, page.unit, page.scale, -1.0f);
  *box = GpRectF{layout->X, layout->Y, length ? v[2] : 0.0f, v[3]};
  if (fitted) *fitted = length;
  if (lines) *lines = length ? 1 : 0;
  return Ok;
}

}  // namespace

GpStatus QGpDrawString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, const GpRectF* layoutRect,
                       QGpStringFormat* format, QGpBrush* brush) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  QGpFontHandle* f = qgdi::fontOf(font);
  if (!g || !f || !brush) return InvalidParameter;
  return drawText(*g, text, length, *f, layoutRect, format, {brush, nullptr});
}

GpStatus QGpMeasureString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, const GpRectF* layoutRect,
                          QGpStringFormat* format, GpRectF* boundingBox, INT* codepointsFitted, INT* linesFilled) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) return InvalidParameter;
  QGpFontHandle* f = qgdi::fontOf(font);
  if (f && !f->native) return measureThroughGdi(*g, *f, text, length, layoutRect, boundingBox, codepointsFitted, linesFilled);
  return GdipMeasureString(nativeOf<GpGraphics>(g), text, length, nativeOf<GpFont>(f), layoutRect, qgdi::formatOr(format),
                           boundingBox, codepointsFitted, linesFilled);
}

GpStatus QGpDrawEffectString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, const GpRectF* layoutRect,
                             QGpStringFormat* format, QGpBrush* brush, INT effect) {
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) return InvalidParameter;
  switch (effect) {
    case QGP_TEXT_EFFECT_NONE:
      return QGpDrawString(graphics, text, length, font, layoutRect, format, brush);
    case QGP_TEXT_EFFECT_SHADOW: {
      QGpFontHandle* f = qgdi::fontOf(font);
      if (!f || !brush) return InvalidParameter;
      return drawShadowed(*g, text, length, *f, layoutRect, format, brush);
    }
    default:
      return NotImplemented;
  }
}

GpStatus QGpDrawStrings(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, INT count,
                        const GpPointF* positions, QGpStringFormat* format, QGpBrush* brush, INT effect) {
  if (!graphics) return InvalidParameter;
  const INT n = std::min(count, qgdi::textLength(text, length));
  if (n <= 0 || !positions || !text) return InvalidParameter;
  GpStatus st = Ok;
  for (INT i = 0; i < n; ++i) {
    const GpRectF at{positions[i].X, positions[i].Y, 0, 0};
    st = QGpDrawEffectString(graphics, text + i, 1, font, &at, format, brush, effect);
  }
  return st;
}

GpStatus QGpMeasureCharacterRanges(QGpGraphics*, const WCHAR*, INT, QGpFont*, const GpRectF*, QGpStringFormat*, INT,
                                   QGpRegion**) {
  return NotImplemented;
}

GpStatus QGpDrawDriverString(QGpGraphics*, const USHORT*, INT, QGpFont*, QGpBrush*, const GpPointF*, INT, QGpMatrix*) {
  return NotImplemented;
}

GpStatus QGpMeasureDriverString(QGpGraphics*, const USHORT*, INT, QGpFont*, const GpPointF*, INT, QGpMatrix*, GpRectF*) {
  return NotImplemented;
}
