// Brushes: creators, clones, the hatch setters and the preset blends.

#include "graphics/handle.h"

using qgdi::nativeOf;

namespace {

constexpr ARGB kOpaqueBlack = 0xFF000000u;

template <class Make>
GpStatus makeBrush(QGpBrush** out, Make make) {
  if (!out) return InvalidParameter;
  qgdi::createLenient<GpBrush>(QGpKind::Brush, out, make);
  return Ok;
}

// A new brush handle holding a copy of the native brush; null when either
// cannot be made.
QGpObject* cloneBrush(GpBrush* b) {
  GpBrush* copy = nullptr;
  if (GdipCloneBrush(b, &copy) != Ok) copy = nullptr;
  QGpObject* h = qgdi::newHandle(QGpKind::Brush, copy);
  if (!h && copy) GdipDeleteBrush(copy);
  return h;
}

// Makes the hatch brush again from its kept attributes with one changed.
GpStatus remakeHatch(QGpBrush* brush, const INT* style, const ARGB* fore, const ARGB* back) {
  if (!brush) return InvalidParameter;
  GpBrush* b = nativeOf<GpBrush>(brush);
  INT s = 0;
  ARGB f = 0, k = 0;
  GdipGetHatchStyle(b, &s);
  GdipGetHatchForegroundColor(b, &f);
  GdipGetHatchBackgroundColor(b, &k);
  if (style) s = *style;
  if (fore) f = *fore;
  if (back) k = *back;
  if (b) GdipDeleteBrush(b);
  GpBrush* made = nullptr;
  const GpStatus st = GdipCreateHatchBrush(s, f, k, &made);
  brush->native = st == Ok ? made : nullptr;
  return st;
}

}  // namespace

GpStatus QGpCloneBrush(QGpBrush* brush, QGpBrush** out) {
  if (!brush || !out) return InvalidParameter;
  *out = cloneBrush(nativeOf<GpBrush>(brush));
  return Ok;
}

GpStatus QGpDeleteBrush(QGpBrush* brush) {
  QGpRelease(brush);
  return Ok;
}

GpStatus QGpGetBrushType(QGpBrush* brush, GpBrushType* type) {
  if (!brush || !type) return InvalidParameter;
  if (GdipGetBrushType(nativeOf<GpBrush>(brush), type) != Ok) *type = static_cast<GpBrushType>(-1);
  return Ok;
}

GpStatus QGpCreateHatchBrush(INT hatchstyle, ARGB forecol, ARGB backcol, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateHatchBrush(hatchstyle, forecol, backcol, b); });
}

GpStatus QGpSetHatchStyle(QGpBrush* brush, INT hatchstyle) { return remakeHatch(brush, &hatchstyle, nullptr, nullptr); }
GpStatus QGpSetHatchForegroundColor(QGpBrush* brush, ARGB color) { return remakeHatch(brush, nullptr, &color, nullptr); }
GpStatus QGpSetHatchBackgroundColor(QGpBrush* brush, ARGB color) { return remakeHatch(brush, nullptr, nullptr, &color); }

GpStatus QGpCreateTexture(QGpImage* image, GpWrapMode wrapmode, QGpBrush** out) {
  if (!image) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateTexture(nativeOf<GpImage>(image), wrapmode, b); });
}

GpStatus QGpCreateTexture2(QGpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height, QGpBrush** out) {
  if (!image) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateTexture2(nativeOf<GpImage>(image), wrapmode, x, y, width, height, b);
  });
}

GpStatus QGpCreateTextureIA(QGpImage* image, QGpImageAttributes* attributes, REAL x, REAL y, REAL width, REAL height,
                            QGpBrush** out) {
  if (!image) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateTextureIA(nativeOf<GpImage>(image), nativeOf<GpImageAttributes>(attributes), x, y, width, height, b);
  });
}

GpStatus QGpCreateTexture2I(QGpImage* image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height, QGpBrush** out) {
  if (!image) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateTexture2I(nativeOf<GpImage>(image), wrapmode, x, y, width, height, b);
  });
}

GpStatus QGpCreateTextureIAI(QGpImage* image, QGpImageAttributes* attributes, INT x, INT y, INT width, INT height,
                             QGpBrush** out) {
  if (!image) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateTextureIAI(nativeOf<GpImage>(image), nativeOf<GpImageAttributes>(attributes), x, y, width, height, b);
  });
}

GpStatus QGpGetTextureImage(QGpBrush* brush, QGpImage** out) {
  if (!brush || !out) return InvalidParameter;
  GpImage* image = nullptr;
  const GpStatus st = GdipGetTextureImage(nativeOf<GpBrush>(brush), &image);
  if (st != Ok) return st;
  QGpObject* h = qgdi::newHandle(QGpKind::Image, image);
  if (!h) {
    GdipDisposeImage(image);
    return OutOfMemory;
  }
  *out = h;
  return Ok;
}

GpStatus QGpCreateSolidFill(ARGB color, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateSolidFill(color, b); });
}

GpStatus QGpCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2, GpWrapMode wrapMode,
                            QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateLineBrush(point1, point2, color1, color2, wrapMode, b); });
}

GpStatus QGpCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2, GpWrapMode wrapMode,
                             QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateLineBrushI(point1, point2, color1, color2, wrapMode, b); });
}

GpStatus QGpCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                    GpWrapMode wrapMode, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateLineBrushFromRect(rect, color1, color2, mode, wrapMode, b); });
}

GpStatus QGpCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                     GpWrapMode wrapMode, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) { return GdipCreateLineBrushFromRectI(rect, color1, color2, mode, wrapMode, b); });
}

GpStatus QGpCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
                                             GpWrapMode wrapMode, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateLineBrushFromRectWithAngle(rect, color1, color2, angle, isAngleScalable, wrapMode, b);
  });
}

GpStatus QGpCreateLineBrushFromRectWithAngleI(const GpRect* rect, ARGB color1, ARGB color2, REAL angle, BOOL isAngleScalable,
                                              GpWrapMode wrapMode, QGpBrush** out) {
  return makeBrush(out, [&](GpBrush** b) {
    return GdipCreateLineBrushFromRectWithAngleI(rect, color1, color2, angle, isAngleScalable, wrapMode, b);
  });
}

GpStatus QGpGetLineColors(QGpBrush* brush, ARGB* colors) {
  if (!brush || !colors) return InvalidParameter;
  if (GdipGetLineColors(nativeOf<GpBrush>(brush), colors) != Ok) colors[0] = colors[1] = kOpaqueBlack;
  return Ok;
}

GpStatus QGpGetLineRect(QGpBrush* brush, GpRectF* rect) {
  if (!brush || !rect) return InvalidParameter;
  GdipGetLineRect(nativeOf<GpBrush>(brush), rect);
  return Ok;
}

// The preset colours are counted, not the blend factors.
GpStatus QGpGetLinePresetBlendCount(QGpBrush* brush, INT* count) {
  return qgdi::forwardChecked(GdipGetLinePresetBlendCount, brush, count);
}

GpStatus QGpGetPathGradientPresetBlendCount(QGpBrush* brush, INT* count) {
  return qgdi::forwardChecked(GdipGetPathGradientPresetBlendCount, brush, count);
}

namespace {

using GetPreset = GpStatus (*)(GpBrush*, ARGB*, REAL*, INT);
using SetPreset = GpStatus (*)(GpBrush*, const ARGB*, const REAL*, INT);

GpStatus getPreset(GetPreset fn, QGpBrush* brush, ARGB* blend, REAL* positions, INT count) {
  if (!brush) return InvalidParameter;
  if (count <= 0) return Ok;
  std::vector<ARGB> colors(static_cast<size_t>(count), kOpaqueBlack);
  if (fn(nativeOf<GpBrush>(brush), colors.data(), positions, count) != Ok) colors.assign(colors.size(), kOpaqueBlack);
  if (blend) std::copy(colors.begin(), colors.end(), blend);
  return Ok;
}

GpStatus setPreset(SetPreset fn, QGpBrush* brush, const ARGB* blend, const REAL* positions, INT count) {
  if (!brush) return InvalidParameter;
  if (count <= 0 || !blend) return Ok;
  const std::vector<ARGB> colors(blend, blend + count);
  fn(nativeOf<GpBrush>(brush), colors.data(), positions, count);
  return Ok;
}

}  // namespace

GpStatus QGpGetLinePresetBlend(QGpBrush* brush, ARGB* blend, REAL* positions, INT count) {
  return getPreset(GdipGetLinePresetBlend, brush, blend, positions, count);
}

GpStatus QGpSetLinePresetBlend(QGpBrush* brush, const ARGB* blend, const REAL* positions, INT count) {
  return setPreset(GdipSetLinePresetBlend, brush, blend, positions, count);
}

GpStatus QGpGetPathGradientPresetBlend(QGpBrush* brush, ARGB* blend, REAL* positions, INT count) {
  if (!blend || !positions) return InvalidParameter;
  return getPreset(GdipGetPathGradientPresetBlend, brush, blend, positions, count);
}

GpStatus QGpSetPathGradientPresetBlend(QGpBrush* brush, const ARGB* blend, const REAL* positions, INT count) {
  if (!blend || !positions) return InvalidParameter;
  return setPreset(GdipSetPathGradientPresetBlend, brush, blend, positions, count);
}

GpStatus QGpCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode, QGpBrush** out) {
  if (!points) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) { return GdipCreatePathGradient(points, count, wrapMode, b); });
}

GpStatus QGpCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode, QGpBrush** out) {
  if (!points) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) { return GdipCreatePathGradientI(points, count, wrapMode, b); });
}

GpStatus QGpCreatePathGradientFromPath(QGpPath* path, QGpBrush** out) {
  if (!path) return InvalidParameter;
  return makeBrush(out, [&](GpBrush** b) { return GdipCreatePathGradientFromPath(nativeOf<GpPath>(path), b); });
}

GpStatus QGpGetPathGradientSurroundColorsWithCount(QGpBrush* brush, ARGB* colors, INT* count) {
  if (!brush || !colors || !count) return InvalidParameter;
  GpBrush* b = nativeOf<GpBrush>(brush);
  INT n = 0;
  GdipGetPathGradientSurroundColorCount(b, &n);
  if (n > 0 && *count >= n) {
    INT got = n;
    if (GdipGetPathGradientSurroundColorsWithCount(b, colors, &got) == Ok) *count = n;
  }
  return Ok;
}

GpStatus QGpSetPathGradientSurroundColorsWithCount(QGpBrush* brush, const ARGB* colors, INT* count) {
  if (!brush || !colors || !count) return InvalidParameter;
  GpBrush* b = nativeOf<GpBrush>(brush);
  const INT n = *count;
  INT points = 0;
  GdipGetPathGradientPointCount(b, &points);
  if (n > 0 && points >= n) {
    const std::vector<ARGB> copy(colors, colors + n);
    INT set = n;
    if (GdipSetPathGradientSurroundColorsWithCount(b, copy.data(), &set) == Ok) *count = set;
  }
  return Ok;
}

GpStatus QGpGetPathGradientPath(QGpBrush* brush, QGpPath* path) {
  return brush && path ? NotImplemented : InvalidParameter;
}
