// PNG, JPEG, GIF and BMP decoding and encoding over byte buffers.

#include "platform/gdi/codecs.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace codecs {

namespace {

constexpr int64_t kMaxPixels = int64_t{1} << 28;

bool tooLarge(int64_t w, int64_t h) { return w <= 0 || h <= 0 || w * h > kMaxPixels || w > (1 << 20) || h > (1 << 20); }

uint32_t premultiply(uint32_t c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  auto m = [&](int sh) { return ((((c >> sh) & 0xFF) * a + 127) / 255) << sh; };
  return (a << 24) | m(16) | m(8) | m(0);
}

uint32_t unpremultiply(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto u = [&](int sh) { return std::min<uint32_t>(255, (((p >> sh) & 0xFF) * 255 + a / 2) / a) << sh; };
  return (a << 24) | u(16) | u(8) | u(0);
}

uint32_t* row(cairo_surface_t* s, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s));
}

cairo_surface_t* newSurface(int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  return s;
}

uint32_t le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(std::vector<BYTE>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void put16(std::vector<BYTE>& v, uint16_t x) {
  v.push_back(static_cast<BYTE>(x));
  v.push_back(static_cast<BYTE>(x >> 8));
}

// PNG.

struct PngReader {
  const BYTE* data;
  size_t size, pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void pngError(png_structp png, png_const_charp) { longjmp(png_jmpbuf(png), 1); }
void pngWarning(png_structp, png_const_charp) {}

GpStatus decodePng(const BYTE* data, size_t size, Decoded& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return OutOfMemory;
  png_infop info = png_create_info_struct(png);
  PngReader reader{data, size, 0};
  cairo_surface_t* volatile surface = nullptr;
  // Declared before setjmp: a longjmp back must not skip a destructor.
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    if (surface) cairo_surface_destroy(surface);
    return UnknownImageFormat;
  }
  png_set_user_limits(png, 1 << 20, 1 << 20);
  png_set_read_fn(png, &reader, pngRead);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (tooLarge(w, h)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return OutOfMemory;
  }
  const int colorType = png_get_color_type(png, info);
  const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  surface = newSurface(static_cast<int>(w), static_cast<int>(h));
  if (!surface) {
    png_destroy_read_struct(&png, &info, nullptr);
    return OutOfMemory;
  }
  // RGBA rows are read into the surface's memory and converted in place.
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(row(surface, static_cast<int>(y)));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_uint_32 resX = 0, resY = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER && resX && resY) {
    out.dpiX = static_cast<REAL>(resX * 0.0254);
    out.dpiY = static_cast<REAL>(resY * 0.0254);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  for (png_uint_32 y = 0; y < h; ++y) {
    uint32_t* r = row(surface, static_cast<int>(y));
    const BYTE* b = reinterpret_cast<const BYTE*>(r);
    for (png_uint_32 x = 0; x < w; ++x) {
      const uint32_t c = (static_cast<uint32_t>(b[4 * x + 3]) << 24) | (b[4 * x] << 16) | (b[4 * x + 1] << 8) | b[4 * x + 2];
      r[x] = premultiply(c);
    }
  }
  cairo_surface_mark_dirty(surface);
  out.frames.push_back(static_cast<cairo_surface_t*>(surface));
  out.format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  return Ok;
}

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* v = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
  v->insert(v->end(), data, data + n);
}
void pngFlush(png_structp) {}

GpStatus encodePng(cairo_surface_t* s, bool alpha, REAL dpiX, REAL dpiY, std::vector<BYTE>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return OutOfMemory;
  png_infop info = png_create_info_struct(png);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<BYTE> line(static_cast<size_t>(w) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return GenericError;
  }
  png_set_write_fn(png, &out, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, static_cast<png_uint_32>(dpiX / 0.0254 + 0.5), static_cast<png_uint_32>(dpiY / 0.0254 + 0.5),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  cairo_surface_flush(s);
  for (int y = 0; y < h; ++y) {
    const uint32_t* r = row(s, y);
    size_t k = 0;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = unpremultiply(r[x]);
      line[k++] = static_cast<BYTE>(c >> 16);
      line[k++] = static_cast<BYTE>(c >> 8);
      line[k++] = static_cast<BYTE>(c);
      if (alpha) line[k++] = static_cast<BYTE>(c >> 24);
    }
    png_write_row(png, line.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return Ok;
}

// JPEG.

struct JpegError {
  jpeg_error_mgr base;
  jmp_buf jump;
  bool truncated = false;
};

void jpegExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }
void jpegMessage(j_common_ptr) {}
// Warnings are tolerated, as real files carry many; only a stream that ended
// early marks the picture as damaged.
void jpegEmit(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegError*>(cinfo->err)->truncated = true;
}

GpStatus decodeJpeg(const BYTE* data, size_t size, Decoded& out) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegExit;
  err.base.output_message = jpegMessage;
  err.base.emit_message = jpegEmit;
  cairo_surface_t* volatile surface = nullptr;
  std::vector<BYTE> line;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    if (surface) cairo_surface_destroy(surface);
    return UnknownImageFormat;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&cinfo);
    return UnknownImageFormat;
  }
  if (tooLarge(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return OutOfMemory;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  surface = newSurface(w, h);
  if (!surface) {
    jpeg_destroy_decompress(&cinfo);
    return OutOfMemory;
  }
  line.resize(static_cast<size_t>(w) * cinfo.output_components);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {line.data()};
    const int y = static_cast<int>(cinfo.output_scanline);
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint32_t* r = row(surface, y);
    for (int x = 0; x < w; ++x) {
      uint32_t c;
      if (cmyk) {
        // Adobe writes inverted CMYK.
        const unsigned k = line[4 * x + 3];
        c = 0xFF000000u | ((line[4 * x] * k / 255) << 16) | ((line[4 * x + 1] * k / 255) << 8) | (line[4 * x + 2] * k / 255);
      } else {
        c = 0xFF000000u | (line[3 * x] << 16) | (line[3 * x + 1] << 8) | line[3 * x + 2];
      }
      r[x] = c;
    }
  }
  if (cinfo.density_unit == 1 && cinfo.X_density && cinfo.Y_density) {
    out.dpiX = cinfo.X_density;
    out.dpiY = cinfo.Y_density;
  } else if (cinfo.density_unit == 2 && cinfo.X_density && cinfo.Y_density) {
    out.dpiX = static_cast<REAL>(cinfo.X_density * 2.54);
    out.dpiY = static_cast<REAL>(cinfo.Y_density * 2.54);
  }
  jpeg_finish_decompress(&cinfo);
  // A stream that ended early was padded by the library: the picture is damaged.
  const bool damaged = err.truncated;
  jpeg_destroy_decompress(&cinfo);
  if (damaged) {
    cairo_surface_destroy(surface);
    return UnknownImageFormat;
  }
  cairo_surface_mark_dirty(surface);
  out.frames.push_back(static_cast<cairo_surface_t*>(surface));
  out.format = PixelFormat24bppRGB;
  return Ok;
}

GpStatus encodeJpeg(cairo_surface_t* s, long quality, REAL dpiX, REAL dpiY, std::vector<BYTE>& out) {
  jpeg_compress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegExit;
  err.base.output_message = jpegMessage;
  unsigned char* buffer = nullptr;
  unsigned long bufferSize = 0;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::vector<BYTE> line(static_cast<size_t>(w) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return GenericError;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, static_cast<int>(std::clamp(quality, 0L, 100L)), TRUE);
  cinfo.density_unit = 1;
  cinfo.X_density = static_cast<UINT16>(dpiX + 0.5f);
  cinfo.Y_density = static_cast<UINT16>(dpiY + 0.5f);
  jpeg_start_compress(&cinfo, TRUE);
  cairo_surface_flush(s);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint32_t* r = row(s, static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < w; ++x) {
      // Transparent pixels are composed over white.
      const uint32_t c = r[x], a = c >> 24;
      line[3 * x] = static_cast<BYTE>(((c >> 16) & 0xFF) + 255 - a);
      line[3 * x + 1] = static_cast<BYTE>(((c >> 8) & 0xFF) + 255 - a);
      line[3 * x + 2] = static_cast<BYTE>((c & 0xFF) + 255 - a);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  out.assign(buffer, buffer + bufferSize);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return Ok;
}

// GIF.

struct GifReader {
  const BYTE* data;
  size_t size, pos;
};

int gifRead(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<GifReader*>(gif->UserData);
  const size_t take = std::min(static_cast<size_t>(std::max(n, 0)), r->size - r->pos);
  std::memcpy(out, r->data + r->pos, take);
  r->pos += take;
  return static_cast<int>(take);
}

// Every frame of an animation is kept as a whole screen; together they hold
// at most this many pixels (128 MB), so that a few hundred bytes of frames
// cannot ask for gigabytes. A single picture may use all of kMaxPixels.
constexpr int64_t kMaxAnimationPixels = int64_t{1} << 25;

// Reads the file record by record rather than all at once, so that every
// frame's size is checked before anything is allocated for it: each frame
// counts the screen's pixels or its own rectangle's, whichever is larger,
// against kMaxPixels for the first and kMaxAnimationPixels for them all.
GpStatus decodeGif(const BYTE* data, size_t size, Decoded& out) {
  GifReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, gifRead, &error);
  if (!gif) return UnknownImageFormat;
  const int w = gif->SWidth, h = gif->SHeight;
  const int64_t screen = static_cast<int64_t>(w) * h;
  GpStatus status = Ok;
  if (tooLarge(w, h)) status = OutOfMemory;
  GraphicsControlBlock gcb{};
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  std::vector<GifPixelType> raster;
  int64_t decoded = 0;
  // The area the previous frame asks to clear before the next is drawn.
  struct Area {
    int left, top, right, bottom;
  } dispose{0, 0, 0, 0};
  bool done = false;
  while (status == Ok && !done) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      status = UnknownImageFormat;
      break;
    }
    switch (type) {
      case TERMINATE_RECORD_TYPE: done = true; break;
      case EXTENSION_RECORD_TYPE: {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
          status = UnknownImageFormat;
          break;
        }
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] == 4)
          DGifExtensionToGCB(4, block + 1, &gcb);
        while (block != nullptr && status == Ok)
          if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) status = UnknownImageFormat;
        break;
      }
      case IMAGE_DESC_RECORD_TYPE: {
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
          status = UnknownImageFormat;
          break;
        }
        const GifImageDesc& desc = gif->Image;
        const int left = desc.Left, top = desc.Top, iw = desc.Width, ih = desc.Height;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (iw <= 0 || ih <= 0 || !map) {
          status = UnknownImageFormat;
          break;
        }
        // A frame larger than the screen is clipped, but read whole.
        decoded += std::max(screen, static_cast<int64_t>(iw) * ih);
        if (decoded > kMaxPixels || (!out.frames.empty() && decoded > kMaxAnimationPixels)) {
          status = OutOfMemory;
          break;
        }
        raster.assign(static_cast<size_t>(iw) * ih, 0);
        // Interlaced rows come in four passes.
        static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < (desc.Interlace ? 4 : 1) && status == Ok; ++pass)
          for (int y = desc.Interlace ? kStart[pass] : 0; y < ih; y += desc.Interlace ? kStep[pass] : 1)
            if (DGifGetLine(gif, &raster[static_cast<size_t>(y) * iw], iw) == GIF_ERROR) {
              status = UnknownImageFormat;
              break;
            }
        if (status != Ok) break;
        cairo_surface_t* s = newSurface(w, h);
        if (!s) {
          status = OutOfMemory;
          break;
        }
        // Each frame starts from the one before, less what that one disposes.
        if (!out.frames.empty()) {
          cairo_surface_t* previous = out.frames.back();
          for (int y = 0; y < h; ++y) std::memcpy(row(s, y), row(previous, y), static_cast<size_t>(w) * 4);
          for (int y = dispose.top; y < dispose.bottom; ++y)
            std::fill(row(s, y) + dispose.left, row(s, y) + dispose.right, 0u);
        }
        for (int y = 0; y < ih; ++y)
          for (int x = 0; x < iw; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            const int idx = raster[static_cast<size_t>(y) * iw + x];
            if (idx == gcb.TransparentColor || idx >= map->ColorCount) continue;
            const GifColorType c = map->Colors[idx];
            row(s, cy)[cx] = 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
          }
        cairo_surface_mark_dirty(s);
        out.frames.push_back(s);
        dispose = {0, 0, 0, 0};
        if (gcb.DisposalMode == DISPOSE_BACKGROUND)
          dispose = {std::clamp(left, 0, w), std::clamp(top, 0, h), std::clamp(left + iw, 0, w),
                     std::clamp(top + ih, 0, h)};
        gcb = GraphicsControlBlock{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        break;
      }
      default: break;
    }
  }
  if (status == Ok && out.frames.empty()) status = UnknownImageFormat;
  if (status == Ok && gif->SColorMap)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType c = gif->SColorMap->Colors[i];
      out.palette.push_back(0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue);
    }
  DGifCloseFile(gif, &error);
  if (status != Ok) {
    for (auto* s : out.frames) cairo_surface_destroy(s);
    out.frames.clear();
    return status;
  }
  out.format = PixelFormat8bppIndexed;
  return Ok;
}

int gifWrite(GifFileType* gif, const GifByteType* data, int n) {
  auto* v = static_cast<std::vector<BYTE>*>(gif->UserData);
  v->insert(v->end(), data, data + n);
  return n;
}

GpStatus encodeGif(cairo_surface_t* s, std::vector<BYTE>& out) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_flush(s);
  // A 6×7×6 colour cube, index 255 for transparency.
  std::vector<GifByteType> pixels(static_cast<size_t>(w) * h);
  bool transparent = false;
  for (int y = 0; y < h; ++y) {
    const uint32_t* r = row(s, y);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = unpremultiply(r[x]);
      if ((c >> 24) < 0x80) {
        pixels[static_cast<size_t>(y) * w + x] = 255;
        transparent = true;
        continue;
      }
      const int ri = (((c >> 16) & 0xFF) * 5 + 127) / 255, gi = (((c >> 8) & 0xFF) * 6 + 127) / 255, bi = ((c & 0xFF) * 5 + 127) / 255;
      pixels[static_cast<size_t>(y) * w + x] = static_cast<GifByteType>((ri * 7 + gi) * 6 + bi);
    }
  }
  GifColorType colors[256] = {};
  for (int ri = 0; ri < 6; ++ri)
    for (int gi = 0; gi < 7; ++gi)
      for (int bi = 0; bi < 6; ++bi)
        colors[(ri * 7 + gi) * 6 + bi] = {static_cast<GifByteType>(ri * 51), static_cast<GifByteType>(gi * 255 / 6),
                                          static_cast<GifByteType>(bi * 51)};
  int error = 0;
  GifFileType* gif = EGifOpen(&out, gifWrite, &error);
  if (!gif) return GenericError;
  ColorMapObject* map = GifMakeMapObject(256, colors);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK;
  if (ok && transparent) {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, 255};
    GifByteType ext[4];
    const size_t len = EGifGCBToExtension(&gcb, ext);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(gif, &pixels[static_cast<size_t>(y) * w], w) == GIF_OK;
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return ok ? Ok : GenericError;
}

// BMP, after the documented file header and info headers.

GpStatus decodeBmp(const BYTE* d, size_t n, Decoded& out) {
  if (n < 14 + 12 || d[0] != 'B' || d[1] != 'M') return UnknownImageFormat;
  const uint32_t offBits = le32(d + 10);
  const uint32_t headerSize = le32(d + 14);
  if (headerSize < 12 || headerSize > n - 14) return UnknownImageFormat;
  int64_t w, h;
  int bpp;
  uint32_t compression = 0, colorsUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};
  if (headerSize == 12) {
    w = le16(d + 18);
    h = static_cast<int16_t>(le16(d + 20));
    bpp = le16(d + 24);
  } else {
    if (headerSize < 40) return UnknownImageFormat;
    w = static_cast<int32_t>(le32(d + 18));
    h = static_cast<int32_t>(le32(d + 22));
    bpp = le16(d + 28);
    compression = le32(d + 30);
    const uint32_t xppm = le32(d + 38), yppm = le32(d + 42);
    colorsUsed = le32(d + 46);
    if (xppm && yppm) {
      out.dpiX = static_cast<REAL>(xppm * 0.0254);
      out.dpiY = static_cast<REAL>(yppm * 0.0254);
    }
    if (compression == 3 || compression == 6) {
      // Masks follow a 40-byte header, or sit inside the larger headers.
      const size_t at = 14 + 40;
      if (at + 12 > n) return UnknownImageFormat;
      masks[0] = le32(d + at), masks[1] = le32(d + at + 4), masks[2] = le32(d + at + 8);
      if (headerSize >= 56 || compression == 6) masks[3] = at + 16 <= n ? le32(d + at + 12) : 0;
    }
  }
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (tooLarge(w, h)) return w > 0 && h > 0 ? OutOfMemory : UnknownImageFormat;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return UnknownImageFormat;
  if (compression != 0 && compression != 3 && compression != 6) return UnknownImageFormat;
  if (compression != 0 && bpp != 16 && bpp != 32) return UnknownImageFormat;
  // Palette.
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    const size_t entry = headerSize == 12 ? 3 : 4;
    size_t count = colorsUsed ? colorsUsed : (size_t{1} << bpp);
    if (count > 256) return UnknownImageFormat;
    const size_t at = 14 + headerSize;
    if (at + count * entry > n) return UnknownImageFormat;
    for (size_t i = 0; i < count; ++i) {
      const BYTE* p = d + at + i * entry;
      palette.push_back(0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0]);
    }
  }
  const uint64_t stride = ((static_cast<uint64_t>(w) * bpp + 31) / 32) * 4;
  if (offBits > n || stride * static_cast<uint64_t>(h) > n - offBits) return UnknownImageFormat;
  if (bpp == 16 && compression == 0) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  const bool hasAlpha = bpp == 32 && masks[3] != 0;
  auto channel = [](uint32_t v, uint32_t mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint32_t max = mask >> shift;
    return ((v & mask) >> shift) * 255 / max;
  };
  cairo_surface_t* s = newSurface(static_cast<int>(w), static_cast<int>(h));
  if (!s) return OutOfMemory;
  for (int64_t y = 0; y < h; ++y) {
    const BYTE* src = d + offBits + stride * static_cast<uint64_t>(topDown ? y : h - 1 - y);
    uint32_t* dst = row(s, static_cast<int>(y));
    for (int64_t x = 0; x < w; ++x) {
      uint32_t c = 0xFF000000u;
      switch (bpp) {
        case 1:
        case 4:
        case 8: {
          const unsigned idx = bpp == 8 ? src[x] : bpp == 4 ? (src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF : (src[x / 8] >> (7 - x % 8)) & 1;
          c = idx < palette.size() ? palette[idx] : 0xFF000000u;
          break;
        }
        case 16: {
          const uint32_t v = le16(src + 2 * x);
          c = 0xFF000000u | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) | channel(v, masks[2]);
          break;
        }
        case 24:
          c = 0xFF000000u | (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x];
          break;
        default: {
          const uint32_t v = le32(src + 4 * x);
          if (compression == 0) {
            c = 0xFF000000u | (v & 0xFFFFFF);
          } else {
            c = (hasAlpha ? channel(v, masks[3]) << 24 : 0xFF000000u) | (channel(v, masks[0]) << 16) | (channel(v, masks[1]) << 8) |
                channel(v, masks[2]);
          }
          break;
        }
      }
      dst[x] = premultiply(c);
    }
  }
  cairo_surface_mark_dirty(s);
  out.frames.push_back(s);
  if (bpp <= 8) {
    out.palette.assign(palette.begin(), palette.end());
    out.format = bpp == 1 ? PixelFormat1bppIndexed : bpp == 4 ? PixelFormat4bppIndexed : PixelFormat8bppIndexed;
  } else {
    out.format = hasAlpha ? PixelFormat32bppARGB : bpp == 32 ? PixelFormat32bppRGB : bpp == 16 ? PixelFormat16bppRGB555
                                                                                                : PixelFormat24bppRGB;
  }
  return Ok;
}

GpStatus encodeBmp(cairo_surface_t* s, bool alpha, REAL dpiX, REAL dpiY, std::vector<BYTE>& out) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Alpha pictures use the 124-byte header with an alpha mask; others 24 bits.
  const uint32_t headerSize = alpha ? 124 : 40;
  const int bpp = alpha ? 32 : 24;
  const uint32_t stride = ((static_cast<uint32_t>(w) * bpp + 31) / 32) * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(h);
  out.clear();
  out.push_back('B');
  out.push_back('M');
  put32(out, 14 + headerSize + imageSize);
  put32(out, 0);
  put32(out, 14 + headerSize);
  put32(out, headerSize);
  put32(out, static_cast<uint32_t>(w));
  put32(out, static_cast<uint32_t>(h));
  put16(out, 1);
  put16(out, static_cast<uint16_t>(bpp));
  put32(out, alpha ? 3 : 0);
  put32(out, imageSize);
  put32(out, static_cast<uint32_t>(dpiX / 0.0254 + 0.5));
  put32(out, static_cast<uint32_t>(dpiY / 0.0254 + 0.5));
  put32(out, 0);
  put32(out, 0);
  if (alpha) {
    put32(out, 0x00FF0000);
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, 0x73524742);  // 'sRGB'
    while (out.size() < 14 + headerSize) out.push_back(0);
  }
  cairo_surface_flush(s);
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* r = row(s, y);
    const size_t start = out.size();
    for (int x = 0; x < w; ++x) {
      const uint32_t c = unpremultiply(r[x]);
      out.push_back(static_cast<BYTE>(c));
      out.push_back(static_cast<BYTE>(c >> 8));
      out.push_back(static_cast<BYTE>(c >> 16));
      if (alpha) out.push_back(static_cast<BYTE>(c >> 24));
    }
    while (out.size() - start < stride) out.push_back(0);
  }
  return Ok;
}

GUID imageFormat(uint32_t first) { return {first, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}; }
GUID codec(uint32_t first) { return {first, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}}; }

}  // namespace

Kind sniff(const BYTE* d, size_t n) {
  if (n >= 8 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0) return Kind::Png;
  if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return Kind::Jpeg;
  if (n >= 6 && (std::memcmp(d, "GIF87a", 6) == 0 || std::memcmp(d, "GIF89a", 6) == 0)) return Kind::Gif;
  if (n >= 2 && d[0] == 'B' && d[1] == 'M') return Kind::Bmp;
  if (n >= 4 && le32(d) == 0x9AC6CDD7u) return Kind::Wmf;
  if (n >= 44 && le32(d) == 1 && le32(d + 40) == 0x464D4520u) return Kind::Emf;
  if (n >= 18 && (le16(d) == 1 || le16(d) == 2) && le16(d + 2) == 9) return Kind::Wmf;
  return Kind::Unknown;
}

GpStatus decode(const BYTE* data, size_t size, Decoded& out) {
  if (!data || size == 0) return InvalidParameter;
  out.kind = sniff(data, size);
  try {
    switch (out.kind) {
      case Kind::Png: return decodePng(data, size, out);
      case Kind::Jpeg: return decodeJpeg(data, size, out);
      case Kind::Gif: return decodeGif(data, size, out);
      case Kind::Bmp: return decodeBmp(data, size, out);
      default: return UnknownImageFormat;
    }
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

GpStatus encode(cairo_surface_t* surface, bool alpha, Kind kind, long quality, REAL dpiX, REAL dpiY, std::vector<BYTE>& out) {
  if (!surface) return InvalidParameter;
  try {
    switch (kind) {
      case Kind::Png: return encodePng(surface, alpha, dpiX, dpiY, out);
      case Kind::Jpeg: return encodeJpeg(surface, quality, dpiX, dpiY, out);
      case Kind::Gif: return encodeGif(surface, out);
      case Kind::Bmp: return encodeBmp(surface, alpha, dpiX, dpiY, out);
      default: return FileNotFound;
    }
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

GUID formatGuid(Kind kind) {
  switch (kind) {
    case Kind::Bmp: return imageFormat(0xB96B3CAB);
    case Kind::Emf: return imageFormat(0xB96B3CAC);
    case Kind::Wmf: return imageFormat(0xB96B3CAD);
    case Kind::Jpeg: return imageFormat(0xB96B3CAE);
    case Kind::Png: return imageFormat(0xB96B3CAF);
    case Kind::Gif: return imageFormat(0xB96B3CB0);
    default: return imageFormat(0xB96B3CAA);  // memory bitmap
  }
}

GUID codecClsid(Kind kind) {
  switch (kind) {
    case Kind::Bmp: return codec(0x557CF400);
    case Kind::Jpeg: return codec(0x557CF401);
    case Kind::Gif: return codec(0x557CF402);
    case Kind::Emf: return codec(0x557CF403);
    case Kind::Wmf: return codec(0x557CF404);
    case Kind::Png: return codec(0x557CF406);
    default: return GUID{};
  }
}

Kind kindOfClsid(const CLSID& clsid) {
  for (Kind k : {Kind::Bmp, Kind::Jpeg, Kind::Gif, Kind::Png})
    if (codecClsid(k) == clsid) return k;
  return Kind::Unknown;
}

}  // namespace codecs
