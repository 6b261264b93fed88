// Bitmaps: creation, pixel access, locking with format conversion, cloning,
// rotation, drawing onto a graphics, cached bitmaps and image attributes.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"
#include "platform/gdi/metafile.h"

using namespace gdiplus_impl;

GpImage::~GpImage() {
  for (cairo_surface_t* s : frames) cairo_surface_destroy(s);
}

namespace {

constexpr int64_t kMaxPixels = int64_t{1} << 28;

uint32_t premultiply(ARGB c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  auto m = [&](int sh) { return ((((c >> sh) & 0xFF) * a + 127) / 255) << sh; };
  return (a << 24) | m(16) | m(8) | m(0);
}

ARGB unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto u = [&](int sh) { return std::min<uint32_t>(255, (((p >> sh) & 0xFF) * 255 + a / 2) / a) << sh; };
  return (a << 24) | u(16) | u(8) | u(0);
}

bool supportedFormat(PixelFormat f) {
  switch (f) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
      return true;
    default:
      return false;
  }
}

std::vector<ARGB> defaultPalette(PixelFormat f) {
  std::vector<ARGB> p;
  if (f == PixelFormat1bppIndexed) return {0xFF000000, 0xFFFFFFFF};
  if (f == PixelFormat4bppIndexed) {
    static const ARGB vga[16] = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                 0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    return {vga, vga + 16};
  }
  // A 6×6×6 colour cube followed by greys.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) p.push_back(0xFF000000u | (r * 51 << 16) | (g * 51 << 8) | (b * 51));
  while (p.size() < 256) {
    const uint32_t v = static_cast<uint32_t>((p.size() - 216) * 255 / 39);
    p.push_back(0xFF000000u | (v << 16) | (v << 8) | v);
  }
  return p;
}

BYTE nearestIndex(const std::vector<ARGB>& pal, ARGB c) {
  int best = 0;
  long bestD = LONG_MAX;
  for (size_t i = 0; i < pal.size(); ++i) {
    const long dr = static_cast<long>((pal[i] >> 16) & 0xFF) - ((c >> 16) & 0xFF);
    const long dg = static_cast<long>((pal[i] >> 8) & 0xFF) - ((c >> 8) & 0xFF);
    const long db = static_cast<long>(pal[i] & 0xFF) - (c & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    if (d < bestD) bestD = d, best = static_cast<int>(i);
  }
  return static_cast<BYTE>(best);
}

// One pixel of a row in the given format, as straight ARGB.
ARGB readPixel(PixelFormat f, const BYTE* row, INT x, const std::vector<ARGB>& pal) {
  auto palette = [&](unsigned i) { return i < pal.size() ? pal[i] : 0xFF000000u; };
  switch (f) {
    case PixelFormat1bppIndexed: return palette((row[x / 8] >> (7 - x % 8)) & 1);
    case PixelFormat4bppIndexed: return palette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
    case PixelFormat8bppIndexed: return palette(row[x]);
    case PixelFormat16bppRGB555: {
      const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
      auto e = [](unsigned c) { return (c << 3) | (c >> 2); };
      return 0xFF000000u | (e((v >> 10) & 31) << 16) | (e((v >> 5) & 31) << 8) | e(v & 31);
    }
    case PixelFormat16bppRGB565: {
      const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
      const unsigned r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
      return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
    case PixelFormat24bppRGB:
      return 0xFF000000u | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    case PixelFormat32bppRGB: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return 0xFF000000u | (v & 0xFFFFFF);
    }
    case PixelFormat32bppPARGB: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return unpremultiply(v);
    }
    default: {
      uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
  }
}

void writePixel(PixelFormat f, BYTE* row, INT x, ARGB c, const std::vector<ARGB>& pal) {
  switch (f) {
    case PixelFormat1bppIndexed: {
      const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
      if (nearestIndex(pal, c) & 1) row[x / 8] |= bit;
      else row[x / 8] &= static_cast<BYTE>(~bit);
      break;
    }
    case PixelFormat4bppIndexed: {
      const BYTE i = nearestIndex(pal, c) & 0xF;
      row[x / 2] = x % 2 ? static_cast<BYTE>((row[x / 2] & 0xF0) | i) : static_cast<BYTE>((row[x / 2] & 0x0F) | (i << 4));
      break;
    }
    case PixelFormat8bppIndexed: row[x] = nearestIndex(pal, c); break;
    case PixelFormat16bppRGB555: {
      const unsigned v = (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
      row[2 * x] = static_cast<BYTE>(v), row[2 * x + 1] = static_cast<BYTE>(v >> 8);
      break;
    }
    case PixelFormat16bppRGB565: {
      const unsigned v = (((c >> 19) & 31) << 11) | (((c >> 10) & 63) << 5) | ((c >> 3) & 31);
      row[2 * x] = static_cast<BYTE>(v), row[2 * x + 1] = static_cast<BYTE>(v >> 8);
      break;
    }
    case PixelFormat24bppRGB:
      row[3 * x] = static_cast<BYTE>(c), row[3 * x + 1] = static_cast<BYTE>(c >> 8), row[3 * x + 2] = static_cast<BYTE>(c >> 16);
      break;
    case PixelFormat32bppRGB: {
      const uint32_t v = 0xFF000000u | (c & 0xFFFFFF);
      std::memcpy(row + 4 * x, &v, 4);
      break;
    }
    case PixelFormat32bppPARGB: {
      const uint32_t v = premultiply(c);
      std::memcpy(row + 4 * x, &v, 4);
      break;
    }
    default:
      std::memcpy(row + 4 * x, &c, 4);
      break;
  }
}

INT strideFor(PixelFormat f, INT width) {
  return static_cast<INT>(((static_cast<int64_t>(width) * GetPixelFormatSize(f) + 31) / 32) * 4);
}

uint32_t* surfaceRow(cairo_surface_t* s, INT y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
}

GpImage* bitmapOf(GpImage* image) { return image && image->type == ImageTypeBitmap && image->surface ? image : nullptr; }

}  // namespace

namespace gdiplus_impl {

GpStatus checkedImageSize(INT width, INT height) {
  if (width <= 0 || height <= 0) return InvalidParameter;
  if (static_cast<int64_t>(width) * height > kMaxPixels || width > 1 << 20 || height > 1 << 20) return OutOfMemory;
  return Ok;
}

cairo_surface_t* createImageSurface(INT width, INT height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

GpStatus newBitmapImage(INT width, INT height, PixelFormat format, GpImage** out) {
  GpStatus st = checkedImageSize(width, height);
  if (st != Ok) return st;
  if (!supportedFormat(format)) return InvalidParameter;
  cairo_surface_t* s = createImageSurface(width, height);
  if (!s) return OutOfMemory;
  auto* img = new (std::nothrow) GpImage;
  if (!img) {
    cairo_surface_destroy(s);
    return OutOfMemory;
  }
  img->surface = s;
  img->frames.push_back(s);
  img->format = format;
  if (format & PixelFormatIndexed) img->palette = defaultPalette(format);
  // Formats without alpha start opaque black, as their bits would.
  if (!(format & PixelFormatAlpha)) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // Memory bitmaps have their raw format's id set later by decoders.
  *out = img;
  return Ok;
}

cairo_surface_t* applyImageAttributes(cairo_surface_t* src, const GpImageAttributes* a) {
  const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(src);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = surfaceRow(src, y);
    uint32_t* o = surfaceRow(out, y);
    for (int x = 0; x < w; ++x) {
      ARGB c = unpremultiply(in[x]);
      if (!a->noOp) {
        for (const auto& [from, to] : a->remap)
          if (c == from) {
            c = to;
            break;
          }
        if (a->hasKeys) {
          auto within = [&](int sh) {
            const unsigned v = (c >> sh) & 0xFF;
            return v >= ((a->keyLow >> sh) & 0xFF) && v <= ((a->keyHigh >> sh) & 0xFF);
          };
          if (within(16) && within(8) && within(0)) c = 0;
        }
        if (a->hasMatrix) {
          double v[4] = {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, (c >> 24) / 255.0};
          double r[4];
          for (int j = 0; j < 4; ++j)
            r[j] = v[0] * a->matrix.m[0][j] + v[1] * a->matrix.m[1][j] + v[2] * a->matrix.m[2][j] + v[3] * a->matrix.m[3][j] +
                   a->matrix.m[4][j];
          auto q = [](double d) { return static_cast<uint32_t>(std::lround(std::clamp(d, 0.0, 1.0) * 255)); };
          c = (q(r[3]) << 24) | (q(r[0]) << 16) | (q(r[1]) << 8) | q(r[2]);
        }
        if (a->hasGamma && a->gamma > 0) {
          auto g = [&](int sh) {
            return static_cast<uint32_t>(std::lround(std::pow(((c >> sh) & 0xFF) / 255.0, a->gamma) * 255)) << sh;
          };
          c = (c & 0xFF000000u) | g(16) | g(8) | g(0);
        }
        if (a->hasThreshold) {
          auto t = [&](int sh) { return (((c >> sh) & 0xFF) / 255.0 >= a->threshold ? 0xFFu : 0u) << sh; };
          c = (c & 0xFF000000u) | t(16) | t(8) | t(0);
        }
        if (a->outputChannel >= 0 && a->outputChannel <= 3) {
          // Cyan, magenta, yellow, black: the channel's intensity as grey.
          const double r = ((c >> 16) & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
          const double k = 1 - std::max({r, g, b});
          double v;
          switch (a->outputChannel) {
            case 0: v = 1 - r; break;
            case 1: v = 1 - g; break;
            case 2: v = 1 - b; break;
            default: v = k; break;
          }
          const uint32_t gv = static_cast<uint32_t>(std::lround((1 - v) * 255));
          c = (c & 0xFF000000u) | (gv << 16) | (gv << 8) | gv;
        }
      }
      o[x] = premultiply(c);
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace gdiplus_impl

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  GpStatus st = checkedImageSize(width, height);
  if (st != Ok) return st;
  if (!supportedFormat(format)) return InvalidParameter;
  if (scan0 && (stride == 0 || std::abs(static_cast<int64_t>(stride)) < strideFor(format, width))) return InvalidParameter;
  GpImage* img = nullptr;
  st = newBitmapImage(width, height, format, &img);
  if (st != Ok) return st;
  if (scan0) {
    for (INT y = 0; y < height; ++y) {
      const BYTE* row = scan0 + static_cast<int64_t>(y) * stride;
      uint32_t* out = surfaceRow(img->surface, y);
      for (INT x = 0; x < width; ++x) out[x] = premultiply(readPixel(format, row, x, img->palette));
    }
    cairo_surface_mark_dirty(img->surface);
  } else if (format & PixelFormatAlpha) {
    // Fresh alpha bitmaps are transparent black, which a new surface already is.
  }
  *bitmap = img;
  return Ok;
}

GpStatus GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap) {
  if (!target || !bitmap) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = newBitmapImage(width, height, PixelFormat32bppPARGB, &img);
  if (st != Ok) return st;
  img->dpiX = target->dpiX;
  img->dpiY = target->dpiY;
  *bitmap = img;
  return Ok;
}

GpStatus GdipCloneImage(GpImage* image, GpImage** cloneImage) {
  if (!image || !cloneImage) return InvalidParameter;
  auto* img = new (std::nothrow) GpImage;
  if (!img) return OutOfMemory;
  for (cairo_surface_t* f : image->frames) {
    const int w = cairo_image_surface_get_width(f), h = cairo_image_surface_get_height(f);
    cairo_surface_t* copy = createImageSurface(w, h);
    if (!copy) {
      delete img;
      return OutOfMemory;
    }
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, f, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    img->frames.push_back(copy);
    if (f == image->surface) img->surface = copy;
  }
  img->type = image->type;
  img->format = image->format;
  img->activeFrame = image->activeFrame;
  img->dpiX = image->dpiX, img->dpiY = image->dpiY;
  img->rawFormat = image->rawFormat;
  img->palette = image->palette;
  img->paletteFlags = image->paletteFlags;
  img->metafileBits = image->metafileBits;
  img->enhanced = image->enhanced;
  img->metafileBounds = image->metafileBounds;
  *cloneImage = img;
  return Ok;
}

GpStatus GdipDisposeImage(GpImage* image) {
  if (!image) return InvalidParameter;
  delete image;
  return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return InvalidParameter;
  *width = image->type == ImageTypeMetafile ? static_cast<UINT>(image->metafileBounds.Width) : static_cast<UINT>(image->width());
  return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return InvalidParameter;
  *height = image->type == ImageTypeMetafile ? static_cast<UINT>(image->metafileBounds.Height) : static_cast<UINT>(image->height());
  return Ok;
}

GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height) {
  if (!image || !width || !height) return InvalidParameter;
  UINT w = 0, h = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  *width = static_cast<REAL>(w);
  *height = static_cast<REAL>(h);
  return Ok;
}

GpStatus GdipGetImageBounds(GpImage* image, GpRectF* srcRect, GpUnit* srcUnit) {
  if (!image || !srcRect || !srcUnit) return InvalidParameter;
  if (image->type == ImageTypeMetafile) {
    *srcRect = image->metafileBounds;
  } else {
    *srcRect = {0, 0, static_cast<REAL>(image->width()), static_cast<REAL>(image->height())};
  }
  *srcUnit = UnitPixel;
  return Ok;
}

GpStatus GdipGetImageType(GpImage* image, GpImageType* type) {
  if (!image || !type) return InvalidParameter;
  *type = image->type;
  return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
  if (!image || !format) return InvalidParameter;
  *format = image->format;
  return Ok;
}

GpStatus GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution) {
  if (!image || !resolution) return InvalidParameter;
  *resolution = image->dpiX;
  return Ok;
}

GpStatus GdipGetImageVerticalResolution(GpImage* image, REAL* resolution) {
  if (!image || !resolution) return InvalidParameter;
  *resolution = image->dpiY;
  return Ok;
}

GpStatus GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi) {
  if (!bitmapOf(bitmap) || !(xdpi > 0) || !(ydpi > 0)) return InvalidParameter;
  bitmap->dpiX = xdpi;
  bitmap->dpiY = ydpi;
  return Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  if (!bitmapOf(bitmap) || !color) return InvalidParameter;
  if (x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height()) return InvalidParameter;
  if (bitmap->locked) return WrongState;
  cairo_surface_flush(bitmap->surface);
  ARGB c = unpremultiply(surfaceRow(bitmap->surface, y)[x]);
  if (!(bitmap->format & PixelFormatAlpha)) c |= 0xFF000000u;
  *color = c;
  return Ok;
}

GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color) {
  if (!bitmapOf(bitmap)) return InvalidParameter;
  if (x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height()) return InvalidParameter;
  if (bitmap->locked) return WrongState;
  if (bitmap->format & PixelFormatIndexed) return InvalidParameter;
  cairo_surface_flush(bitmap->surface);
  if (!(bitmap->format & PixelFormatAlpha)) color |= 0xFF000000u;
  surfaceRow(bitmap->surface, y)[x] = premultiply(color);
  cairo_surface_mark_dirty(bitmap->surface);
  return Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!bitmapOf(bitmap) || !data || !supportedFormat(format)) return InvalidParameter;
  if (bitmap->locked) return WrongState;
  GpRect r = rect ? *rect : GpRect{0, 0, bitmap->width(), bitmap->height()};
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + static_cast<int64_t>(r.Width) > bitmap->width() ||
      r.Y + static_cast<int64_t>(r.Height) > bitmap->height())
    return InvalidParameter;
  if (!(flags & (ImageLockModeRead | ImageLockModeWrite))) return InvalidParameter;
  const std::vector<ARGB>& pal = (format & PixelFormatIndexed) && !bitmap->palette.empty() ? bitmap->palette : defaultPalette(format);
  BYTE* scan0;
  INT stride;
  if (flags & ImageLockModeUserInputBuf) {
    if (!data->Scan0 || std::abs(data->Stride) < strideFor(format, r.Width)) return InvalidParameter;
    scan0 = static_cast<BYTE*>(data->Scan0);
    stride = data->Stride;
  } else {
    stride = strideFor(format, r.Width);
    bitmap->lockBuffer.assign(static_cast<size_t>(stride) * r.Height, 0);
    scan0 = bitmap->lockBuffer.data();
  }
  if (flags & ImageLockModeRead) {
    cairo_surface_flush(bitmap->surface);
    for (INT y = 0; y < r.Height; ++y) {
      const uint32_t* in = surfaceRow(bitmap->surface, r.Y + y) + r.X;
      BYTE* row = scan0 + static_cast<int64_t>(y) * stride;
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = unpremultiply(in[x]);
        if (!(bitmap->format & PixelFormatAlpha)) c |= 0xFF000000u;
        writePixel(format, row, x, c, pal);
      }
    }
  }
  bitmap->locked = true;
  bitmap->lockRect = r;
  bitmap->lockMode = static_cast<INT>(flags);
  bitmap->lockFormat = format;
  data->Width = static_cast<UINT>(r.Width);
  data->Height = static_cast<UINT>(r.Height);
  data->Stride = stride;
  data->PixelFormat = format;
  data->Scan0 = scan0;
  data->Reserved = 0;
  return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data) {
  if (!bitmapOf(bitmap) || !data) return InvalidParameter;
  if (!bitmap->locked) return WrongState;
  if (bitmap->lockMode & ImageLockModeWrite) {
    const GpRect r = bitmap->lockRect;
    const std::vector<ARGB>& pal = (bitmap->lockFormat & PixelFormatIndexed) && !bitmap->palette.empty()
                                       ? bitmap->palette
                                       : defaultPalette(bitmap->lockFormat);
    const auto* scan0 = static_cast<const BYTE*>(data->Scan0);
    cairo_surface_flush(bitmap->surface);
    for (INT y = 0; y < r.Height && scan0; ++y) {
      uint32_t* out = surfaceRow(bitmap->surface, r.Y + y) + r.X;
      const BYTE* row = scan0 + static_cast<int64_t>(y) * data->Stride;
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = readPixel(bitmap->lockFormat, row, x, pal);
        if (!(bitmap->format & PixelFormatAlpha)) c |= 0xFF000000u;
        out[x] = premultiply(c);
      }
    }
    cairo_surface_mark_dirty(bitmap->surface);
  }
  bitmap->locked = false;
  bitmap->lockBuffer.clear();
  bitmap->lockBuffer.shrink_to_fit();
  return Ok;
}

GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* srcBitmap, GpBitmap** dstBitmap) {
  if (!bitmapOf(srcBitmap) || !dstBitmap) return InvalidParameter;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + static_cast<int64_t>(width) > srcBitmap->width() ||
      y + static_cast<int64_t>(height) > srcBitmap->height())
    return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = newBitmapImage(width, height, format, &img);
  if (st != Ok) return st;
  cairo_t* cr = cairo_create(img->surface);
  cairo_set_source_surface(cr, srcBitmap->surface, -x, -y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  img->dpiX = srcBitmap->dpiX, img->dpiY = srcBitmap->dpiY;
  if ((format & PixelFormatIndexed) && (srcBitmap->format & PixelFormatIndexed)) img->palette = srcBitmap->palette;
  *dstBitmap = img;
  return Ok;
}

GpStatus GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, GpBitmap* srcBitmap, GpBitmap** dstBitmap) {
  return GdipCloneBitmapAreaI(static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(width), static_cast<INT>(height), format,
                              srcBitmap, dstBitmap);
}

GpStatus GdipImageRotateFlip(GpImage* image, GpRotateFlipType type) {
  if (!bitmapOf(image) || type < RotateNoneFlipNone || type > Rotate270FlipX) return InvalidParameter;
  if (image->locked) return WrongState;
  const int w = image->width(), h = image->height();
  const int quarter = type & 3;
  const bool flip = type & 4;
  const int nw = quarter % 2 ? h : w, nh = quarter % 2 ? w : h;
  cairo_surface_t* out = createImageSurface(nw, nh);
  if (!out) return OutOfMemory;
  cairo_surface_flush(image->surface);
  for (int y = 0; y < h; ++y) {
    const uint32_t* in = surfaceRow(image->surface, y);
    for (int x = 0; x < w; ++x) {
      int nx = x, ny = y;
      switch (quarter) {
        case 1: nx = h - 1 - y, ny = x; break;
        case 2: nx = w - 1 - x, ny = h - 1 - y; break;
        case 3: nx = y, ny = w - 1 - x; break;
        default: break;
      }
      if (flip) nx = nw - 1 - nx;
      surfaceRow(out, ny)[nx] = in[x];
    }
  }
  cairo_surface_mark_dirty(out);
  for (auto& f : image->frames)
    if (f == image->surface) f = out;
  cairo_surface_destroy(image->surface);
  image->surface = out;
  if (quarter % 2) std::swap(image->dpiX, image->dpiY);
  return Ok;
}

// Drawing images.

namespace {

GpStatus drawImage(GpGraphics* g, GpImage* image, const GpPointF* pts, GpRectF src, GpUnit srcUnit,
                   const GpImageAttributes* attributes) {
  if (!g || !image || !pts) return InvalidParameter;
  if (srcUnit != UnitPixel && srcUnit != UnitWorld) {
    const double upi = unitsPerInch(srcUnit);
    if (upi <= 0) return InvalidParameter;
    src = {static_cast<REAL>(src.X * image->dpiX / upi), static_cast<REAL>(src.Y * image->dpiY / upi),
           static_cast<REAL>(src.Width * image->dpiX / upi), static_cast<REAL>(src.Height * image->dpiY / upi)};
  }
  if (src.Width == 0 || src.Height == 0) return InvalidParameter;
  if (image->type == ImageTypeMetafile) {
    // Metafiles play through GDI onto the graphics' device context.
    HDC hdc = nullptr;
    GpStatus st = GdipGetDC(g, &hdc);
    if (st != Ok) return st;
    const Matrix m = deviceMatrix(*g);
    const GpPointF a = m.apply(pts[0]);
    const GpPointF b = m.apply({pts[1].X + pts[2].X - pts[0].X, pts[1].Y + pts[2].Y - pts[0].Y});
    const RECT r{static_cast<LONG>(std::lround(a.X)), static_cast<LONG>(std::lround(a.Y)), static_cast<LONG>(std::lround(b.X)),
                 static_cast<LONG>(std::lround(b.Y))};
    const bool ok = metafile::playImage(hdc, *image, r);
    GdipReleaseDC(g, hdc);
    return ok ? Ok : GenericError;
  }
  if (!image->surface) return InvalidParameter;
  cairo_surface_t* surface = image->surface;
  bool own = false;
  if (attributes) {
    surface = applyImageAttributes(surface, attributes);
    own = true;
  }
  beginDraw(*g);
  cairo_t* cr = g->cr;
  // Map the source rectangle onto the parallelogram (top-left, top-right, bottom-left).
  cairo_matrix_t m;
  cairo_matrix_init(&m, (pts[1].X - pts[0].X) / src.Width, (pts[1].Y - pts[0].Y) / src.Width, (pts[2].X - pts[0].X) / src.Height,
                    (pts[2].Y - pts[0].Y) / src.Height, pts[0].X, pts[0].Y);
  cairo_transform(cr, &m);
  cairo_translate(cr, -src.X, -src.Y);
  cairo_rectangle(cr, src.X, src.Y, src.Width, src.Height);
  cairo_clip(cr);
  // Pixel centres of the image sit at integers like the graphics' own.
  cairo_set_source_surface(cr, surface, -0.5, -0.5);
  cairo_pattern_t* p = cairo_get_source(cr);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  const GpInterpolationMode im = g->state.interpolation;
  cairo_pattern_set_filter(p, im == InterpolationModeNearestNeighbor ? CAIRO_FILTER_NEAREST
                              : (im == InterpolationModeHighQualityBicubic || im == InterpolationModeBicubic)
                                  ? CAIRO_FILTER_BEST
                                  : CAIRO_FILTER_BILINEAR);
  // Unscaled, pixel-aligned copies take the source pixels exactly.
  const bool identityScale = std::fabs((pts[1].X - pts[0].X) - src.Width) < 1e-4 && std::fabs((pts[2].Y - pts[0].Y) - src.Height) < 1e-4 &&
                             pts[1].Y == pts[0].Y && pts[2].X == pts[0].X;
  if (identityScale) cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  endDraw(*g);
  if (own) cairo_surface_destroy(surface);
  return Ok;
}

GpRectF wholeImage(GpImage* image) {
  if (image->type == ImageTypeMetafile) return image->metafileBounds;
  return {0, 0, static_cast<REAL>(image->width()), static_cast<REAL>(image->height())};
}

void rectPoints(REAL x, REAL y, REAL w, REAL h, GpPointF* pts) {
  pts[0] = {x, y};
  pts[1] = {x + w, y};
  pts[2] = {x, y + h};
}

}  // namespace

GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y) {
  if (!graphics || !image) return InvalidParameter;
  GpRectF src = wholeImage(image);
  // Images keep their physical size: pixels at the image's resolution.
  const REAL w = image->type == ImageTypeMetafile ? src.Width : src.Width * graphics->dpiX / image->dpiX;
  const REAL h = image->type == ImageTypeMetafile ? src.Height : src.Height * graphics->dpiY / image->dpiY;
  GpPointF pts[3];
  rectPoints(x, y, w, h, pts);
  return drawImage(graphics, image, pts, src, UnitPixel, nullptr);
}

GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y) {
  return GdipDrawImage(graphics, image, static_cast<REAL>(x), static_cast<REAL>(y));
}

GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height) {
  if (!graphics || !image) return InvalidParameter;
  GpPointF pts[3];
  rectPoints(x, y, width, height, pts);
  return drawImage(graphics, image, pts, wholeImage(image), UnitPixel, nullptr);
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
  return GdipDrawImageRect(graphics, image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                           static_cast<REAL>(height));
}

GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth, REAL dstheight, REAL srcx,
                               REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                               void*, void*) {
  GpPointF pts[3];
  rectPoints(dstx, dsty, dstwidth, dstheight, pts);
  return drawImage(graphics, image, pts, {srcx, srcy, srcwidth, srcheight}, srcUnit, imageAttributes);
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth, INT dstheight, INT srcx,
                                INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                void* callback, void* callbackData) {
  return GdipDrawImageRectRect(graphics, image, static_cast<REAL>(dstx), static_cast<REAL>(dsty), static_cast<REAL>(dstwidth),
                               static_cast<REAL>(dstheight), static_cast<REAL>(srcx), static_cast<REAL>(srcy),
                               static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight), srcUnit, imageAttributes, callback,
                               callbackData);
}

GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints, INT count) {
  if (!graphics || !image || !dstpoints || count != 3) return count == 4 ? NotImplemented : InvalidParameter;
  return drawImage(graphics, image, dstpoints, wholeImage(image), UnitPixel, nullptr);
}

GpStatus GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const GpPoint* dstpoints, INT count) {
  if (!dstpoints || count != 3) return count == 4 ? NotImplemented : InvalidParameter;
  GpPointF pts[3];
  for (int i = 0; i < 3; ++i) pts[i] = {static_cast<REAL>(dstpoints[i].X), static_cast<REAL>(dstpoints[i].Y)};
  return GdipDrawImagePoints(graphics, image, pts, 3);
}

GpStatus GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const GpPointF* points, INT count, REAL srcx, REAL srcy,
                                 REAL srcwidth, REAL srcheight, GpUnit srcUnit, const GpImageAttributes* imageAttributes, void*,
                                 void*) {
  if (!points || count != 3) return count == 4 ? NotImplemented : InvalidParameter;
  return drawImage(graphics, image, points, {srcx, srcy, srcwidth, srcheight}, srcUnit, imageAttributes);
}

GpStatus GdipDrawImagePointsRectI(GpGraphics* graphics, GpImage* image, const GpPoint* points, INT count, INT srcx, INT srcy,
                                  INT srcwidth, INT srcheight, GpUnit srcUnit, const GpImageAttributes* imageAttributes,
                                  void* callback, void* callbackData) {
  if (!points || count != 3) return count == 4 ? NotImplemented : InvalidParameter;
  GpPointF pts[3];
  for (int i = 0; i < 3; ++i) pts[i] = {static_cast<REAL>(points[i].X), static_cast<REAL>(points[i].Y)};
  return GdipDrawImagePointsRect(graphics, image, pts, 3, static_cast<REAL>(srcx), static_cast<REAL>(srcy),
                                 static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight), srcUnit, imageAttributes, callback,
                                 callbackData);
}

GpStatus GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth,
                                REAL srcheight, GpUnit srcUnit) {
  if (!graphics || !image) return InvalidParameter;
  GpPointF pts[3];
  rectPoints(x, y, srcwidth, srcheight, pts);
  return drawImage(graphics, image, pts, {srcx, srcy, srcwidth, srcheight}, srcUnit, nullptr);
}

GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth,
                                 INT srcheight, GpUnit srcUnit) {
  return GdipDrawImagePointRect(graphics, image, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(srcx),
                                static_cast<REAL>(srcy), static_cast<REAL>(srcwidth), static_cast<REAL>(srcheight), srcUnit);
}

// Cached bitmaps hold a copy made for fast drawing.

GpStatus GdipCreateCachedBitmap(GpBitmap* bitmap, GpGraphics* graphics, GpCachedBitmap** cachedBitmap) {
  if (!bitmapOf(bitmap) || !graphics || !cachedBitmap) return InvalidParameter;
  GpImage* copy = nullptr;
  GpStatus st = GdipCloneImage(bitmap, &copy);
  if (st != Ok) return st;
  auto* c = new (std::nothrow) GpCachedBitmap{std::shared_ptr<GpImage>(copy)};
  if (!c) return OutOfMemory;
  *cachedBitmap = c;
  return Ok;
}

GpStatus GdipDeleteCachedBitmap(GpCachedBitmap* cachedBitmap) {
  if (!cachedBitmap) return InvalidParameter;
  delete cachedBitmap;
  return Ok;
}

GpStatus GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cachedBitmap, INT x, INT y) {
  if (!graphics || !cachedBitmap || !cachedBitmap->image) return InvalidParameter;
  GpImage* img = cachedBitmap->image.get();
  GpPointF pts[3];
  rectPoints(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(img->width()), static_cast<REAL>(img->height()), pts);
  return drawImage(graphics, img, pts, wholeImage(img), UnitPixel, nullptr);
}

// Image attributes.

GpStatus GdipCreateImageAttributes(GpImageAttributes** imageattr) {
  if (!imageattr) return InvalidParameter;
  auto* a = new (std::nothrow) GpImageAttributes;
  if (!a) return OutOfMemory;
  *imageattr = a;
  return Ok;
}

GpStatus GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** cloneImageattr) {
  if (!imageattr || !cloneImageattr) return InvalidParameter;
  auto* a = new (std::nothrow) GpImageAttributes(*imageattr);
  if (!a) return OutOfMemory;
  *cloneImageattr = a;
  return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* imageattr) {
  if (!imageattr) return InvalidParameter;
  delete imageattr;
  return Ok;
}

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* a, INT type, BOOL enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix*, INT flags) {
  if (!a || type < 0 || type > 4 || flags < 0 || flags > 2) return InvalidParameter;
  if (enableFlag && !colorMatrix) return InvalidParameter;
  a->hasMatrix = enableFlag;
  if (enableFlag) a->matrix = *colorMatrix;
  return Ok;
}

GpStatus GdipSetImageAttributesGamma(GpImageAttributes* a, INT type, BOOL enableFlag, REAL gamma) {
  if (!a || type < 0 || type > 4 || (enableFlag && !(gamma > 0))) return InvalidParameter;
  a->hasGamma = enableFlag;
  a->gamma = gamma;
  return Ok;
}

GpStatus GdipSetImageAttributesThreshold(GpImageAttributes* a, INT type, BOOL enableFlag, REAL threshold) {
  if (!a || type < 0 || type > 4) return InvalidParameter;
  a->hasThreshold = enableFlag;
  a->threshold = threshold;
  return Ok;
}

GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* a, INT type, BOOL enableFlag, ARGB colorLow, ARGB colorHigh) {
  if (!a || type < 0 || type > 4) return InvalidParameter;
  a->hasKeys = enableFlag;
  a->keyLow = colorLow;
  a->keyHigh = colorHigh;
  return Ok;
}

GpStatus GdipSetImageAttributesNoOp(GpImageAttributes* a, INT type, BOOL enableFlag) {
  if (!a || type < 0 || type > 4) return InvalidParameter;
  a->noOp = enableFlag;
  return Ok;
}

GpStatus GdipResetImageAttributes(GpImageAttributes* a, INT type) {
  if (!a || type < 0 || type > 4) return InvalidParameter;
  const GpWrapMode wrap = a->wrapMode;
  const ARGB wrapColor = a->wrapColor;
  *a = GpImageAttributes{};
  a->wrapMode = wrap;
  a->wrapColor = wrapColor;
  return Ok;
}

GpStatus GdipSetImageAttributesToIdentity(GpImageAttributes* a, INT type) { return GdipResetImageAttributes(a, type); }

GpStatus GdipSetImageAttributesWrapMode(GpImageAttributes* a, GpWrapMode wrap, ARGB argb, BOOL) {
  if (!a || wrap < WrapModeTile || wrap > WrapModeClamp) return InvalidParameter;
  a->wrapMode = wrap;
  a->wrapColor = argb;
  return Ok;
}

