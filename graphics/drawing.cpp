// Drawing and filling on a graphics: palette resolution of pens and brushes,
// counter-clockwise arcs and pies, images with an opacity and Windows
// metafiles played from a stream.

#include <algorithm>

#include "graphics/handle.h"

using qgdi::nativeOf;
using qgdi::startAngle;
using qgdi::sweepAngle;

namespace {

template <class Fn, class... A>
GpStatus drawWithPen(Fn fn, QGpObject* graphics, QGpObject* pen, A... rest) {
  if (!graphics) return InvalidParameter;
  qgdi::resolvePen(graphics, pen);
  return qgdi::call(fn, graphics, pen, rest...);
}

template <class Fn, class... A>
GpStatus fillWithBrush(Fn fn, QGpObject* graphics, QGpObject* brush, A... rest) {
  if (!graphics) return InvalidParameter;
  qgdi::resolveBrush(graphics, brush);
  return qgdi::call(fn, graphics, brush, rest...);
}

}  // namespace

#define QGP_DEFINE_PEN_DRAWER(name, gdip, params, args) \
  GpStatus name params { return drawWithPen(gdip, QGP_EXPAND args); }
#define QGP_DEFINE_BRUSH_FILLER(name, gdip, params, args) \
  GpStatus name params { return fillWithBrush(gdip, QGP_EXPAND args); }
#define QGP_EXPAND(...) __VA_ARGS__

QGP_PEN_DRAWERS(QGP_DEFINE_PEN_DRAWER)
QGP_BRUSH_FILLERS(QGP_DEFINE_BRUSH_FILLER)

GpStatus QGpDrawArc(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep) {
  return drawWithPen(GdipDrawArc, graphics, pen, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpDrawArcI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return drawWithPen(GdipDrawArcI, graphics, pen, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpDrawPie(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL start, REAL sweep) {
  return drawWithPen(GdipDrawPie, graphics, pen, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpDrawPieI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return drawWithPen(GdipDrawPieI, graphics, pen, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpFillPie(QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height, REAL start,
                    REAL sweep) {
  return fillWithBrush(GdipFillPie, graphics, brush, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpFillPieI(QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height, REAL start, REAL sweep) {
  return fillWithBrush(GdipFillPieI, graphics, brush, x, y, width, height, startAngle(start), sweepAngle(sweep));
}

GpStatus QGpGraphicsClear(QGpGraphics* graphics, ARGB color) { return qgdi::forward(GdipGraphicsClear, graphics, color); }

GpStatus QGpComment(QGpGraphics*, UINT, const BYTE*) { return NotImplemented; }

// Images with an opacity: 255 draws plainly; anything else draws through
// temporary image attributes whose colour matrix scales alpha.

namespace {

class AlphaAttributes {
 public:
  explicit AlphaAttributes(UINT opacity) {
    if (GdipCreateImageAttributes(&m_attributes) != Ok) {
      m_attributes = nullptr;
      return;
    }
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i) m.m[i][i] = 1.0f;
    m.m[3][3] = static_cast<REAL>(opacity) / 255.0f;
    GdipSetImageAttributesColorMatrix(m_attributes, 1, TRUE, &m, nullptr, 0);
  }
  ~AlphaAttributes() {
    if (m_attributes) GdipDisposeImageAttributes(m_attributes);
  }
  AlphaAttributes(const AlphaAttributes&) = delete;
  AlphaAttributes& operator=(const AlphaAttributes&) = delete;
  GpImageAttributes* get() const { return m_attributes; }

 private:
  GpImageAttributes* m_attributes = nullptr;
};

struct Target {
  GpGraphics* graphics;
  GpImage* image;
  UINT width = 0;
  UINT height = 0;
};

// Null when graphics or image is missing; the size is read for the opacity
// paths.
bool target(QGpObject* graphics, QGpObject* image, Target& t) {
  t.graphics = nativeOf<GpGraphics>(graphics);
  t.image = nativeOf<GpImage>(image);
  GdipGetImageWidth(t.image, &t.width);
  GdipGetImageHeight(t.image, &t.height);
  return true;
}

}  // namespace

GpStatus QGpDrawImage(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImageI(t.graphics, t.image, static_cast<INT>(x), static_cast<INT>(y));
  AlphaAttributes a(opacity);
  return GdipDrawImageRectRect(t.graphics, t.image, x, y, static_cast<REAL>(t.width), static_cast<REAL>(t.height), 0, 0,
                               static_cast<REAL>(t.width), static_cast<REAL>(t.height), UnitPixel, a.get(), nullptr,
                               nullptr);
}

GpStatus QGpDrawImageI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImageI(t.graphics, t.image, x, y);
  AlphaAttributes a(opacity);
  const INT w = static_cast<INT>(t.width), h = static_cast<INT>(t.height);
  return GdipDrawImageRectRectI(t.graphics, t.image, x, y, w, h, 0, 0, w, h, UnitPixel, a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImageRect(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, REAL width, REAL height, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImageRect(t.graphics, t.image, x, y, width, height);
  AlphaAttributes a(opacity);
  return GdipDrawImageRectRect(t.graphics, t.image, x, y, width, height, 0, 0, static_cast<REAL>(t.width),
                               static_cast<REAL>(t.height), UnitPixel, a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImageRectI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, INT width, INT height, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImageRectI(t.graphics, t.image, x, y, width, height);
  AlphaAttributes a(opacity);
  return GdipDrawImageRectRectI(t.graphics, t.image, x, y, width, height, 0, 0, static_cast<INT>(t.width),
                                static_cast<INT>(t.height), UnitPixel, a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImagePoints(QGpGraphics* graphics, QGpImage* image, const GpPointF* points, INT count, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImagePoints(t.graphics, t.image, points, count);
  AlphaAttributes a(opacity);
  return GdipDrawImagePointsRect(t.graphics, t.image, points, count, 0, 0, static_cast<REAL>(t.width),
                                 static_cast<REAL>(t.height), UnitPixel, a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImagePointsI(QGpGraphics* graphics, QGpImage* image, const GpPoint* points, INT count, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImagePointsI(t.graphics, t.image, points, count);
  AlphaAttributes a(opacity);
  return GdipDrawImagePointsRectI(t.graphics, t.image, points, count, 0, 0, static_cast<INT>(t.width),
                                  static_cast<INT>(t.height), UnitPixel, a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImagePointRect(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth,
                               REAL srcheight, GpUnit srcUnit, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImagePointRect(t.graphics, t.image, x, y, srcx, srcy, srcwidth, srcheight, srcUnit);
  AlphaAttributes a(opacity);
  return GdipDrawImageRectRect(t.graphics, t.image, x, y, srcwidth, srcheight, srcx, srcy, srcwidth, srcheight, UnitPixel,
                               a.get(), nullptr, nullptr);
}

GpStatus QGpDrawImagePointRectI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth,
                                INT srcheight, GpUnit srcUnit, UINT opacity) {
  if (!graphics) return InvalidParameter;
  opacity &= 0xFFu;
  Target t;
  target(graphics, image, t);
  if (opacity == 255) return GdipDrawImagePointRectI(t.graphics, t.image, x, y, srcx, srcy, srcwidth, srcheight, srcUnit);
  AlphaAttributes a(opacity);
  return GdipDrawImageRectRectI(t.graphics, t.image, x, y, srcwidth, srcheight, srcx, srcy, srcwidth, srcheight, UnitPixel,
                                a.get(), nullptr, nullptr);
}

// Windows metafiles from a stream.

namespace {

constexpr ULONGLONG kMaxMetafileBytes = 64ull << 20;
constexpr UINT kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableHeaderBytes = 22;

// The stream's bytes from its start, at most the cap; only what was read.
std::vector<BYTE> readStream(IStream* stream) {
  std::vector<BYTE> bytes;
  LARGE_INTEGER zero{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return bytes;
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return bytes;
  const size_t size = static_cast<size_t>(std::min<ULONGLONG>(stat.cbSize.QuadPart, kMaxMetafileBytes));
  bytes.resize(size);
  size_t done = 0;
  while (done < size) {
    const ULONG want = static_cast<ULONG>(std::min<size_t>(4096, size - done));
    ULONG got = 0;
    if (FAILED(stream->Read(bytes.data() + done, want, &got))) break;
    done += std::min<ULONG>(got, want);
    if (got < want) break;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

GpStatus QGpPlayMetafile(QGpGraphics* graphics, IStream* stream, const GpRect* rect, INT) {
  if (!graphics || !stream || !rect) return InvalidParameter;
  stream->AddRef();
  const std::vector<BYTE> bytes = readStream(stream);
  stream->Release();
  size_t offset = 0;
  if (bytes.size() >= 4 &&
      (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<UINT>(bytes[3]) << 24) == kPlaceableKey) {
    if (bytes.size() < kPlaceableHeaderBytes) return GenericError;
    offset = kPlaceableHeaderBytes;
  }
  HMETAFILE mf = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - offset), bytes.data() + offset);
  if (!mf) return GenericError;
  GpGraphics* g = nativeOf<GpGraphics>(graphics);
  HDC hdc = nullptr;
  GpStatus st = GdipGetDC(g, &hdc);
  if (st == Ok) {
    const int saved = SaveDC(hdc);
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetViewportExtEx(hdc, rect->Width, rect->Height, nullptr);
    SetViewportOrgEx(hdc, rect->X, rect->Y, nullptr);
    PlayMetaFile(hdc, mf);
    RestoreDC(hdc, saved);
    GdipReleaseDC(g, hdc);
  }
  DeleteMetaFile(mf);
  return st;
}
