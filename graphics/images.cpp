// Images, bitmaps, cached bitmaps, image attributes and metafiles.

#include "graphics/handle.h"

using qgdi::nativeOf;

namespace {

template <class Make>
GpStatus strictImage(QGpKind kind, QGpImage** out, Make make) {
  return qgdi::createStrict<GpImage>(kind, out, make);
}

// Lenient: the handle is given whatever the status, which is answered.
template <class Make>
GpStatus lenientImage(QGpKind kind, QGpImage** out, Make make) {
  if (!out) return InvalidParameter;
  return qgdi::createLenient<GpImage>(kind, out, make);
}

}  // namespace

GpStatus QGpCreateBitmapFromStream(IStream* stream, QGpImage** out) {
  return lenientImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromStream(stream, i); });
}

GpStatus QGpCreateBitmapFromStreamICM(IStream* stream, QGpImage** out) {
  return lenientImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromStreamICM(stream, i); });
}

GpStatus QGpCreateBitmapFromFile(const WCHAR* filename, QGpImage** out) {
  return strictImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromFile(filename, i); });
}

GpStatus QGpCreateBitmapFromFileICM(const WCHAR* filename, QGpImage** out) {
  return strictImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromFileICM(filename, i); });
}

GpStatus QGpCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, QGpImage** out) {
  return strictImage(QGpKind::Bitmap, out,
                     [&](GpImage** i) { return GdipCreateBitmapFromScan0(width, height, stride, format, scan0, i); });
}

GpStatus QGpCreateBitmapFromGraphics(INT width, INT height, QGpGraphics* graphics, QGpImage** out) {
  if (!graphics) return InvalidParameter;
  return strictImage(QGpKind::Bitmap, out, [&](GpImage** i) {
    return GdipCreateBitmapFromGraphics(width, height, nativeOf<GpGraphics>(graphics), i);
  });
}

GpStatus QGpCreateBitmapFromDirectDrawSurface(void* surface, QGpImage** out) {
  return lenientImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromDirectDrawSurface(surface, i); });
}

GpStatus QGpCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, QGpImage** out) {
  return lenientImage(QGpKind::Bitmap, out, [&](GpImage** i) { return GdipCreateBitmapFromHBITMAP(hbm, hpal, i); });
}

GpStatus QGpCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, QGpImage* source, QGpImage** out) {
  if (!source) return InvalidParameter;
  return strictImage(QGpKind::Bitmap, out, [&](GpImage** i) {
    return GdipCloneBitmapArea(x, y, width, height, format, nativeOf<GpImage>(source), i);
  });
}

GpStatus QGpCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, QGpImage* source, QGpImage** out) {
  if (!source) return InvalidParameter;
  return strictImage(QGpKind::Bitmap, out, [&](GpImage** i) {
    return GdipCloneBitmapAreaI(x, y, width, height, format, nativeOf<GpImage>(source), i);
  });
}

// The cached bitmap holds a copy of the bitmap as it was when cached.
GpStatus QGpCreateCachedBitmap(QGpImage* bitmap, QGpGraphics*, QGpCachedBitmap** out) {
  if (!out) return InvalidParameter;
  QGpObject* h = qgdi::newHandle(QGpKind::CachedBitmap);
  if (!h) return OutOfMemory;
  GpImage* copy = nullptr;
  if (bitmap && bitmap->native && GdipCloneImage(nativeOf<GpImage>(bitmap), &copy) == Ok) h->native = copy;
  *out = h;
  return Ok;
}

GpStatus QGpDeleteCachedBitmap(QGpCachedBitmap* cached) {
  if (!cached) return InvalidParameter;
  QGpRelease(cached);
  return Ok;
}

GpStatus QGpDrawCachedBitmap(QGpGraphics* graphics, QGpCachedBitmap* cached, INT x, INT y) {
  if (!graphics) return InvalidParameter;
  GpImage* image = nativeOf<GpImage>(cached);
  if (!image) return GdipDrawCachedBitmap(nativeOf<GpGraphics>(graphics), nullptr, x, y);
  UINT w = 0, h = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  return GdipDrawImageRectI(nativeOf<GpGraphics>(graphics), image, x, y, static_cast<INT>(w), static_cast<INT>(h));
}

GpStatus QGpSetImageAttributesCachedBackground(QGpImageAttributes*, BOOL) { return NotImplemented; }
GpStatus QGpGetEncoderParameterListSize(QGpImage*, const CLSID*, UINT*) { return NotImplemented; }
GpStatus QGpGetEncoderParameterList(QGpImage*, const CLSID*, UINT, EncoderParameters*) { return NotImplemented; }
GpStatus QGpGetAllPropertyItems(QGpImage*, UINT, UINT, PropertyItem*) { return NotImplemented; }
GpStatus QGpSetPropertyItem(QGpImage*, const PropertyItem*) { return NotImplemented; }
GpStatus QGpImageForceValidation(QGpImage*) { return NotImplemented; }

GpStatus QGpLoadImageFromStream(IStream* stream, QGpImage** out) {
  if (!stream) return InvalidParameter;
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) { return GdipLoadImageFromStream(stream, i); });
}

GpStatus QGpLoadImageFromStreamICM(IStream* stream, QGpImage** out) {
  if (!stream) return InvalidParameter;
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) { return GdipLoadImageFromStreamICM(stream, i); });
}

GpStatus QGpLoadImageFromFile(const WCHAR* filename, QGpImage** out) {
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) { return GdipLoadImageFromFile(filename, i); });
}

GpStatus QGpLoadImageFromFileICM(const WCHAR* filename, QGpImage** out) {
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) { return GdipLoadImageFromFileICM(filename, i); });
}

GpStatus QGpCloneImage(QGpImage* image, QGpImage** out) {
  if (!image) return InvalidParameter;
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) { return GdipCloneImage(nativeOf<GpImage>(image), i); });
}

GpStatus QGpDisposeImage(QGpImage* image) {
  if (!image) return InvalidParameter;
  QGpRelease(image);
  return Ok;
}

GpStatus QGpSaveAddImage(QGpImage* image, QGpImage* newImage, const EncoderParameters* parameters) {
  if (!newImage) return InvalidParameter;
  return qgdi::forward(GdipSaveAddImage, image, newImage, parameters);
}

GpStatus QGpGetImageThumbnail(QGpImage* image, UINT width, UINT height, QGpImage** out, void* callback, void* callbackData) {
  if (!image) return InvalidParameter;
  return lenientImage(QGpKind::Image, out, [&](GpImage** i) {
    return GdipGetImageThumbnail(nativeOf<GpImage>(image), width, height, i, callback, callbackData);
  });
}

// Image attributes.

GpStatus QGpCreateImageAttributes(QGpImageAttributes** out) {
  if (!out) return InvalidParameter;
  qgdi::createLenient<GpImageAttributes>(QGpKind::ImageAttributes, out,
                                         [](GpImageAttributes** a) { return GdipCreateImageAttributes(a); });
  return Ok;
}

GpStatus QGpCloneImageAttributes(QGpImageAttributes* attributes, QGpImageAttributes** out) {
  if (!attributes || !out) return InvalidParameter;
  qgdi::createLenient<GpImageAttributes>(QGpKind::ImageAttributes, out, [&](GpImageAttributes** a) {
    return GdipCloneImageAttributes(nativeOf<GpImageAttributes>(attributes), a);
  });
  return Ok;
}

GpStatus QGpDisposeImageAttributes(QGpImageAttributes* attributes) {
  if (!attributes) return InvalidParameter;
  QGpRelease(attributes);
  return Ok;
}

GpStatus QGpSetImageAttributesColorMatrix(QGpImageAttributes* attributes, INT type, BOOL, const ColorMatrix* colorMatrix,
                                          const ColorMatrix*, INT flags) {
  return qgdi::forward(GdipSetImageAttributesColorMatrix, attributes, type, TRUE, colorMatrix,
                       static_cast<const ColorMatrix*>(nullptr), flags);
}

GpStatus QGpSetImageAttributesThreshold(QGpImageAttributes* attributes, INT type, BOOL, REAL threshold) {
  return qgdi::forward(GdipSetImageAttributesThreshold, attributes, type, TRUE, threshold);
}

GpStatus QGpSetImageAttributesGamma(QGpImageAttributes* attributes, INT type, BOOL, REAL gamma) {
  return qgdi::forward(GdipSetImageAttributesGamma, attributes, type, TRUE, gamma);
}

GpStatus QGpSetImageAttributesNoOp(QGpImageAttributes* attributes, INT type, BOOL) {
  return qgdi::forward(GdipSetImageAttributesNoOp, attributes, type, TRUE);
}

GpStatus QGpSetImageAttributesColorKeys(QGpImageAttributes* attributes, INT type, BOOL, ARGB low, ARGB high) {
  return qgdi::forward(GdipSetImageAttributesColorKeys, attributes, type, TRUE, low, high);
}

GpStatus QGpSetImageAttributesOutputChannel(QGpImageAttributes* attributes, INT type, BOOL, INT channelFlags) {
  return qgdi::forward(GdipSetImageAttributesOutputChannel, attributes, type, TRUE, channelFlags);
}

GpStatus QGpSetImageAttributesOutputChannelColorProfile(QGpImageAttributes* attributes, INT type, BOOL, const WCHAR* profile) {
  return qgdi::forward(GdipSetImageAttributesOutputChannelColorProfile, attributes, type, TRUE, profile);
}

GpStatus QGpSetImageAttributesRemapTable(QGpImageAttributes* attributes, INT type, BOOL, UINT mapSize, const ColorMap* map) {
  return qgdi::forward(GdipSetImageAttributesRemapTable, attributes, type, TRUE, mapSize, map);
}

// Codec lists, metafile headers and file streams: no handles involved.

GpStatus QGpGetImageDecodersSize(UINT* count, UINT* size) { return GdipGetImageDecodersSize(count, size); }
GpStatus QGpGetImageDecoders(UINT count, UINT size, ImageCodecInfo* decoders) {
  return GdipGetImageDecoders(count, size, decoders);
}
GpStatus QGpGetImageEncodersSize(UINT* count, UINT* size) { return GdipGetImageEncodersSize(count, size); }
GpStatus QGpGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  return GdipGetImageEncoders(count, size, encoders);
}
GpStatus QGpGetMetafileHeaderFromFile(const WCHAR* filename, MetafileHeader* header) {
  return GdipGetMetafileHeaderFromFile(filename, header);
}
GpStatus QGpGetMetafileHeaderFromStream(IStream* stream, MetafileHeader* header) {
  return GdipGetMetafileHeaderFromStream(stream, header);
}
GpStatus QGpCreateStreamOnFile(const WCHAR* filename, UINT access, IStream** stream) {
  return GdipCreateStreamOnFile(filename, access, stream);
}

GpStatus QGpCreateMetafileFromFile(const WCHAR* filename, QGpImage** out) {
  return lenientImage(QGpKind::Metafile, out, [&](GpImage** i) { return GdipCreateMetafileFromFile(filename, i); });
}

GpStatus QGpCreateMetafileFromStream(IStream* stream, QGpImage** out) {
  return lenientImage(QGpKind::Metafile, out, [&](GpImage** i) { return GdipCreateMetafileFromStream(stream, i); });
}

GpStatus QGpCreateMetafileFromWmfFile(const WCHAR* filename, const WmfPlaceableFileHeader* placeable, QGpImage** out) {
  return lenientImage(QGpKind::Metafile, out,
                      [&](GpImage** i) { return GdipCreateMetafileFromWmfFile(filename, placeable, i); });
}
