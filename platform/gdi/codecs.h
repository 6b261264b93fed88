#pragma once

// Picture codecs over byte buffers: PNG (libpng), JPEG (libjpeg), GIF
// (giflib) and BMP (our own). Decoders never trust the bytes: every codec
// error becomes a Status, and pictures above 2^28 pixels are refused with
// OutOfMemory before anything is allocated for them.

#include <cairo.h>

#include <vector>

#include "platform/base/guid.h"
#include "platform/gdi/gdiplus_types.h"

namespace codecs {

enum class Kind { Bmp, Jpeg, Gif, Png, Wmf, Emf, Unknown };

Kind sniff(const BYTE* data, size_t size);

struct Decoded {
  std::vector<cairo_surface_t*> frames;  // premultiplied ARGB32, owned by the caller
  PixelFormat format = PixelFormat32bppARGB;
  REAL dpiX = 96, dpiY = 96;
  std::vector<ARGB> palette;
  Kind kind = Kind::Unknown;
};

GpStatus decode(const BYTE* data, size_t size, Decoded& out);

// Encodes one surface; quality is 0-100 for JPEG.
GpStatus encode(cairo_surface_t* surface, bool alpha, Kind kind, long quality, REAL dpiX, REAL dpiY, std::vector<BYTE>& out);

// Published identifiers.
GUID formatGuid(Kind kind);
GUID codecClsid(Kind kind);
Kind kindOfClsid(const CLSID& clsid);

}  // namespace codecs
