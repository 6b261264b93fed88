// Loading and saving pictures, the codec lists, frames, palettes,
// thumbnails, conversions to and from GDI bitmaps, and file streams.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/base/codepage.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gdiplus_image.h"
#include "platform/gdi/gp_objects.h"
#include "platform/gdi/metafile.h"

using namespace gdiplus_impl;

namespace {

constexpr UINT kUtf8 = 65001;
constexpr size_t kMaxFile = size_t{1} << 31;

// A stream over a plain file.
class FileStream final : public IStream {
 public:
  explicit FileStream(std::FILE* f) : m_file(f) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IStream || riid == IID_ISequentialStream) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG r = --m_refs;
    if (!r) delete this;
    return r;
  }
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv) return E_POINTER;
    const size_t n = std::fread(pv, 1, cb, m_file);
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (!pv) return E_POINTER;
    const size_t n = std::fwrite(pv, 1, cb, m_file);
    if (pcbWritten) *pcbWritten = static_cast<ULONG>(n);
    return n == cb ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* pos) override {
    const int whence = origin == STREAM_SEEK_SET ? SEEK_SET : origin == STREAM_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (origin > STREAM_SEEK_END || fseeko(m_file, move.QuadPart, whence) != 0) return E_INVALIDARG;
    if (pos) pos->QuadPart = static_cast<ULONGLONG>(ftello(m_file));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return std::fflush(m_file) == 0 ? S_OK : E_FAIL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* st, DWORD) override {
    if (!st) return E_POINTER;
    *st = STATSTG{};
    st->type = STGTY_STREAM;
    const off_t here = ftello(m_file);
    fseeko(m_file, 0, SEEK_END);
    st->cbSize.QuadPart = static_cast<ULONGLONG>(ftello(m_file));
    fseeko(m_file, here, SEEK_SET);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  ~FileStream() { std::fclose(m_file); }
  std::FILE* m_file;
  std::atomic<ULONG> m_refs{1};
};

GpStatus readFile(const WCHAR* name, std::vector<BYTE>& out) {
  if (!name) return InvalidParameter;
  std::FILE* f = std::fopen(platform::fromWide(name, kUtf8).c_str(), "rb");
  if (!f) return FileNotFound;
  BYTE buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > kMaxFile) {
      std::fclose(f);
      return OutOfMemory;
    }
    out.insert(out.end(), buf, buf + n);
  }
  std::fclose(f);
  return Ok;
}

GpStatus readStream(IStream* stream, std::vector<BYTE>& out) {
  if (!stream) return InvalidParameter;
  BYTE buf[65536];
  for (;;) {
    ULONG got = 0;
    const HRESULT hr = stream->Read(buf, sizeof buf, &got);
    if (FAILED(hr)) return got ? Ok : Win32Error;
    if (out.size() + got > kMaxFile) return OutOfMemory;
    out.insert(out.end(), buf, buf + got);
    if (got < sizeof buf) return Ok;
  }
}

GpStatus imageFromBytes(const std::vector<BYTE>& bytes, GpImage** out) {
  if (bytes.empty()) return OutOfMemory;
  const codecs::Kind kind = codecs::sniff(bytes.data(), bytes.size());
  if (kind == codecs::Kind::Wmf || kind == codecs::Kind::Emf) return metafile::imageFromBytes(bytes, out);
  codecs::Decoded d;
  GpStatus st = codecs::decode(bytes.data(), bytes.size(), d);
  if (st != Ok) return st;
  auto* img = new (std::nothrow) GpImage;
  if (!img) {
    for (auto* s : d.frames) cairo_surface_destroy(s);
    return OutOfMemory;
  }
  img->frames = d.frames;
  img->surface = d.frames.front();
  img->format = d.format;
  img->dpiX = d.dpiX;
  img->dpiY = d.dpiY;
  img->palette = d.palette;
  img->rawFormat = codecs::formatGuid(d.kind);
  *out = img;
  return Ok;
}

// Strings and signatures of the codec lists, laid out after the records.
struct CodecDescription {
  codecs::Kind kind;
  const char16_t* name;
  const char16_t* description;
  const char16_t* extension;
  const char16_t* mime;
  std::vector<BYTE> signature;
};

const std::vector<CodecDescription>& codecTable() {
  static const std::vector<CodecDescription> table = {
      {codecs::Kind::Bmp, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", {'B', 'M'}},
      {codecs::Kind::Jpeg, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"image/jpeg", {0xFF, 0xD8}},
      {codecs::Kind::Gif, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif", {'G', 'I', 'F', '8', '9', 'a'}},
      {codecs::Kind::Png, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
  };
  return table;
}

size_t stringBytes(const char16_t* s) { return (std::char_traits<char16_t>::length(s) + 1) * sizeof(char16_t); }

UINT codecListSize() {
  size_t size = 0;
  for (const auto& c : codecTable())
    size += sizeof(ImageCodecInfo) + stringBytes(c.name) + stringBytes(u"") + stringBytes(c.description) +
            stringBytes(c.extension) + stringBytes(c.mime) + 2 * c.signature.size();
  return static_cast<UINT>(size);
}

GpStatus fillCodecList(UINT num, UINT size, ImageCodecInfo* codecs, DWORD flags) {
  if (!codecs || num != codecTable().size() || size != codecListSize()) return InvalidParameter;
  auto* base = reinterpret_cast<BYTE*>(codecs);
  BYTE* tail = base + sizeof(ImageCodecInfo) * num;
  auto put = [&](const char16_t* s) {
    const size_t n = stringBytes(s);
    std::memcpy(tail, s, n);
    auto* p = reinterpret_cast<WCHAR*>(tail);
    tail += n;
    return p;
  };
  for (size_t i = 0; i < codecTable().size(); ++i) {
    const CodecDescription& c = codecTable()[i];
    ImageCodecInfo& info = codecs[i];
    info.Clsid = codecs::codecClsid(c.kind);
    info.FormatID = codecs::formatGuid(c.kind);
    info.CodecName = put(c.name);
    info.DllName = put(u"");
    info.FormatDescription = put(c.description);
    info.FilenameExtension = put(c.extension);
    info.MimeType = put(c.mime);
    info.Flags = flags;
    info.Version = 1;
    info.SigCount = 1;
    info.SigSize = static_cast<DWORD>(c.signature.size());
    std::memcpy(tail, c.signature.data(), c.signature.size());
    info.SigPattern = tail;
    tail += c.signature.size();
    std::memset(tail, 0xFF, c.signature.size());
    info.SigMask = tail;
    tail += c.signature.size();
  }
  return Ok;
}

// The JPEG quality parameter, when one is given.
long qualityOf(const EncoderParameters* params) {
  static const GUID kQuality = {0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
  if (!params) return 75;
  for (UINT i = 0; i < params->Count && i < 64; ++i) {
    const EncoderParameter& p = params->Parameter[i];
    if (p.Guid == kQuality && p.NumberOfValues >= 1 && p.Value && p.Type == 4 /* long */)
      return static_cast<long>(*static_cast<const ULONG*>(p.Value));
  }
  return 75;
}

GpStatus encodeImage(GpImage* image, const CLSID* clsid, const EncoderParameters* params, std::vector<BYTE>& out) {
  if (!image || !clsid) return InvalidParameter;
  if (image->type != ImageTypeBitmap || !image->surface) return NotImplemented;
  if (image->locked) return WrongState;
  const codecs::Kind kind = codecs::kindOfClsid(*clsid);
  if (kind == codecs::Kind::Unknown) return FileNotFound;
  return codecs::encode(image->surface, (image->format & PixelFormatAlpha) != 0, kind, qualityOf(params), image->dpiX,
                        image->dpiY, out);
}

const GUID kFrameDimensionTime = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
const GUID kFrameDimensionPage = {0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};

GUID frameDimensionOf(const GpImage* image) {
  return image->rawFormat == codecs::formatGuid(codecs::Kind::Gif) ? kFrameDimensionTime : kFrameDimensionPage;
}

}  // namespace

GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image) {
  if (!filename || !image) return InvalidParameter;
  std::vector<BYTE> bytes;
  GpStatus st = readFile(filename, bytes);
  if (st != Ok) return st;
  return imageFromBytes(bytes, image);
}

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (!stream || !image) return InvalidParameter;
  std::vector<BYTE> bytes;
  GpStatus st = readStream(stream, bytes);
  if (st != Ok) return st;
  return imageFromBytes(bytes, image);
}

GpStatus GdipLoadImageFromFileICM(const WCHAR* filename, GpImage** image) { return GdipLoadImageFromFile(filename, image); }
GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image) { return GdipLoadImageFromStream(stream, image); }

namespace {

GpStatus asBitmap(GpStatus st, GpImage* img, GpBitmap** bitmap) {
  if (st != Ok) return st;
  if (img->type != ImageTypeBitmap) {
    delete img;
    return UnknownImageFormat;
  }
  *bitmap = img;
  return Ok;
}

}  // namespace

GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap) {
  if (!filename || !bitmap) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipLoadImageFromFile(filename, &img);
  return asBitmap(st, img, bitmap);
}

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!stream || !bitmap) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipLoadImageFromStream(stream, &img);
  return asBitmap(st, img, bitmap);
}

GpStatus GdipCreateBitmapFromFileICM(const WCHAR* filename, GpBitmap** bitmap) { return GdipCreateBitmapFromFile(filename, bitmap); }
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap) { return GdipCreateBitmapFromStream(stream, bitmap); }

GpStatus GdipCreateBitmapFromDirectDrawSurface(void*, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                             const EncoderParameters* encoderParams) {
  if (!image || !filename || !clsidEncoder) return InvalidParameter;
  std::vector<BYTE> bytes;
  GpStatus st = encodeImage(image, clsidEncoder, encoderParams, bytes);
  if (st != Ok) return st;
  std::FILE* f = std::fopen(platform::fromWide(filename, kUtf8).c_str(), "wb");
  if (!f) return Win32Error;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0 && ok) ? Ok : Win32Error;
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams) {
  if (!image || !stream || !clsidEncoder) return InvalidParameter;
  std::vector<BYTE> bytes;
  GpStatus st = encodeImage(image, clsidEncoder, encoderParams, bytes);
  if (st != Ok) return st;
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  return SUCCEEDED(hr) && written == bytes.size() ? Ok : Win32Error;
}

GpStatus GdipSaveAdd(GpImage* image, const EncoderParameters*) {
  if (!image) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters*) {
  if (!image || !newImage) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipGetImageDecodersSize(UINT* numDecoders, UINT* size) {
  if (!numDecoders || !size) return InvalidParameter;
  *numDecoders = static_cast<UINT>(codecTable().size());
  *size = codecListSize();
  return Ok;
}

GpStatus GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders) {
  return fillCodecList(numDecoders, size, decoders, 0x00010002 | 0x00000020 /* decoder, built-in, supports bitmap */);
}

GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size) { return GdipGetImageDecodersSize(numEncoders, size); }

GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  return fillCodecList(numEncoders, size, encoders, 0x00010001 | 0x00000020 /* encoder, built-in, supports bitmap */);
}

GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format) {
  if (!image || !format) return InvalidParameter;
  *format = image->rawFormat;
  return Ok;
}

GpStatus GdipGetImageFlags(GpImage* image, UINT* flags) {
  if (!image || !flags) return InvalidParameter;
  UINT f = 0;
  if (image->format & PixelFormatAlpha) f |= 0x2;  // has alpha
  if (image->type == ImageTypeBitmap) f |= 0x10000;  // read-only pixels from a file are still writable here
  *flags = f;
  return Ok;
}

GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, UINT* count) {
  if (!image || !count) return InvalidParameter;
  *count = 1;
  return Ok;
}

GpStatus GdipImageGetFrameDimensionsList(GpImage* image, GUID* dimensionIDs, UINT count) {
  if (!image || !dimensionIDs || count != 1) return InvalidParameter;
  dimensionIDs[0] = frameDimensionOf(image);
  return Ok;
}

GpStatus GdipImageGetFrameCount(GpImage* image, const GUID* dimensionID, UINT* count) {
  if (!image || !dimensionID || !count) return InvalidParameter;
  if (*dimensionID != frameDimensionOf(image)) return InvalidParameter;
  *count = static_cast<UINT>(std::max<size_t>(image->frames.size(), 1));
  return Ok;
}

GpStatus GdipImageSelectActiveFrame(GpImage* image, const GUID* dimensionID, UINT frameIndex) {
  if (!image || !dimensionID || *dimensionID != frameDimensionOf(image)) return InvalidParameter;
  if (frameIndex >= image->frames.size()) return InvalidParameter;
  if (image->locked) return WrongState;
  image->activeFrame = frameIndex;
  image->surface = image->frames[frameIndex];
  return Ok;
}

GpStatus GdipGetImagePaletteSize(GpImage* image, INT* size) {
  if (!image || !size) return InvalidParameter;
  *size = static_cast<INT>(8 + 4 * std::max<size_t>(image->palette.size(), 1));
  return Ok;
}

GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size) {
  if (!image || !palette) return InvalidParameter;
  const size_t count = image->palette.size();
  if (size < static_cast<INT>(8 + 4 * std::max<size_t>(count, 1))) return InvalidParameter;
  palette->Flags = image->paletteFlags;
  palette->Count = static_cast<UINT>(count);
  std::copy(image->palette.begin(), image->palette.end(), palette->Entries);
  return Ok;
}

GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette) {
  if (!image || !palette || palette->Count > 256) return InvalidParameter;
  image->paletteFlags = palette->Flags;
  image->palette.assign(palette->Entries, palette->Entries + palette->Count);
  return Ok;
}

GpStatus GdipGetImageThumbnail(GpImage* image, UINT thumbWidth, UINT thumbHeight, GpImage** thumbImage, void*, void*) {
  if (!image || !thumbImage) return InvalidParameter;
  if (thumbWidth == 0 && thumbHeight == 0) thumbWidth = thumbHeight = 120;
  if (thumbWidth == 0 || thumbHeight == 0) return OutOfMemory;
  GpImage* thumb = nullptr;
  GpStatus st = newBitmapImage(static_cast<INT>(thumbWidth), static_cast<INT>(thumbHeight), PixelFormat32bppPARGB, &thumb);
  if (st != Ok) return st;
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(thumb, &g);
  GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
  GdipSetPixelOffsetMode(g, PixelOffsetModeHalf);
  st = GdipDrawImageRect(g, image, 0, 0, static_cast<REAL>(thumbWidth), static_cast<REAL>(thumbHeight));
  GdipDeleteGraphics(g);
  if (st != Ok) {
    delete thumb;
    return st;
  }
  *thumbImage = thumb;
  return Ok;
}

GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
  if (!hbm || !bitmap) return InvalidParameter;
  auto* b = gdi_impl::lookup<gdi_impl::BitmapObject>(hbm, OBJ_BITMAP);
  if (!b) return InvalidParameter;
  const int w = cairo_image_surface_get_width(b->surface), h = cairo_image_surface_get_height(b->surface);
  GpImage* img = nullptr;
  GpStatus st = newBitmapImage(w, h, PixelFormat32bppRGB, &img);
  if (st != Ok) return st;
  cairo_surface_flush(b->surface);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b->surface) + y * cairo_image_surface_get_stride(b->surface));
    auto* out = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img->surface) + y * cairo_image_surface_get_stride(img->surface));
    for (int x = 0; x < w; ++x) out[x] = 0xFF000000u | (in[x] & 0xFFFFFF);
  }
  cairo_surface_mark_dirty(img->surface);
  *bitmap = img;
  return Ok;
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background) {
  if (!bitmap || !hbmReturn || !bitmap->surface) return InvalidParameter;
  const int w = bitmap->width(), h = bitmap->height();
  HDC screen = GetDC(nullptr);
  HBITMAP hbm = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  auto* b = gdi_impl::lookup<gdi_impl::BitmapObject>(hbm, OBJ_BITMAP);
  if (!b) return OutOfMemory;
  cairo_t* cr = cairo_create(b->surface);
  setSourceArgb(cr, background | 0xFF000000u);
  cairo_paint(cr);
  cairo_set_source_surface(cr, bitmap->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  *hbmReturn = hbm;
  return Ok;
}

GpStatus GdipCreateStreamOnFile(const WCHAR* filename, UINT access, IStream** stream) {
  if (!filename || !stream) return InvalidParameter;
  const bool write = access & (GENERIC_WRITE_ACCESS);
  std::FILE* f = std::fopen(platform::fromWide(filename, kUtf8).c_str(), write ? "w+b" : "rb");
  if (!f) return write ? AccessDenied : FileNotFound;
  auto* s = new (std::nothrow) FileStream(f);
  if (!s) {
    std::fclose(f);
    return OutOfMemory;
  }
  *stream = s;
  return Ok;
}

GpStatus GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size) {
  if (!image || !clsidEncoder || !size) return InvalidParameter;
  return NotImplemented;
}

GpStatus GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size, EncoderParameters* buffer) {
  if (!image || !clsidEncoder || !buffer || !size) return InvalidParameter;
  return NotImplemented;
}

// Image attributes beyond the basic ones.

GpStatus GdipSetImageAttributesOutputChannel(GpImageAttributes* a, INT type, BOOL enableFlag, INT channelFlags) {
  if (!a || type < 0 || type > 4 || (enableFlag && (channelFlags < 0 || channelFlags > 3))) return InvalidParameter;
  a->outputChannel = enableFlag ? channelFlags : -1;
  return Ok;
}

GpStatus GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes* a, INT type, BOOL, const WCHAR*) {
  if (!a || type < 0 || type > 4) return InvalidParameter;
  // Colour profiles are not applied; the channel output works without one.
  return Ok;
}

GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* a, INT type, BOOL enableFlag, UINT mapSize, const ColorMap* map) {
  if (!a || type < 0 || type > 4 || (enableFlag && (!map || mapSize == 0 || mapSize > 65536))) return InvalidParameter;
  a->remap.clear();
  if (enableFlag)
    for (UINT i = 0; i < mapSize; ++i) a->remap.emplace_back(map[i].oldColor, map[i].newColor);
  return Ok;
}

GpStatus GdipGetImageAttributesAdjustedPalette(GpImageAttributes* a, ColorPalette* palette, INT type) {
  if (!a || !palette || type < 0 || type > 4 || palette->Count == 0 || palette->Count > 256) return InvalidParameter;
  // Each entry goes through the same adjustments as a pixel.
  cairo_surface_t* s = createImageSurface(static_cast<INT>(palette->Count), 1);
  if (!s) return OutOfMemory;
  auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  for (UINT i = 0; i < palette->Count; ++i) {
    const ARGB c = palette->Entries[i];
    const uint32_t al = c >> 24;
    auto m = [&](int sh) { return ((((c >> sh) & 0xFF) * al + 127) / 255) << sh; };
    row[i] = (al << 24) | m(16) | m(8) | m(0);
  }
  cairo_surface_mark_dirty(s);
  cairo_surface_t* out = applyImageAttributes(s, a);
  const auto* adjusted = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(out));
  for (UINT i = 0; i < palette->Count; ++i) {
    const uint32_t p = adjusted[i], al = p >> 24;
    auto u = [&](int sh) { return al ? std::min<uint32_t>(255, (((p >> sh) & 0xFF) * 255 + al / 2) / al) << sh : 0; };
    palette->Entries[i] = (al << 24) | u(16) | u(8) | u(0);
  }
  cairo_surface_destroy(out);
  cairo_surface_destroy(s);
  return Ok;
}

// Property items.

GpStatus GdipGetPropertyCount(GpImage* image, UINT* numOfProperty) {
  if (!image || !numOfProperty) return InvalidParameter;
  *numOfProperty = 0;
  return Ok;
}

GpStatus GdipGetPropertyIdList(GpImage* image, UINT numOfProperty, ULONG* list) {
  if (!image || !list || numOfProperty != 0) return InvalidParameter;
  return Ok;
}

GpStatus GdipGetPropertyItemSize(GpImage* image, ULONG, UINT* size) {
  if (!image || !size) return InvalidParameter;
  return PropertyNotFound;
}

GpStatus GdipGetPropertyItem(GpImage* image, ULONG, UINT, PropertyItem* buffer) {
  if (!image || !buffer) return InvalidParameter;
  return PropertyNotFound;
}

GpStatus GdipGetPropertySize(GpImage* image, UINT* totalBufferSize, UINT* numProperties) {
  if (!image || !totalBufferSize || !numProperties) return InvalidParameter;
  *totalBufferSize = 0;
  *numProperties = 0;
  return Ok;
}

GpStatus GdipGetAllPropertyItems(GpImage* image, UINT totalBufferSize, UINT numProperties, PropertyItem* allItems) {
  if (!image || !allItems || totalBufferSize != 0 || numProperties != 0) return InvalidParameter;
  return Ok;
}

GpStatus GdipSetPropertyItem(GpImage* image, const PropertyItem* item) {
  if (!image || !item) return InvalidParameter;
  return PropertyNotSupported;
}

GpStatus GdipImageForceValidation(GpImage* image) {
  if (!image) return InvalidParameter;
  // Pictures are decoded when they are loaded, so they are already valid.
  return Ok;
}
