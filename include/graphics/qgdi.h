#pragma once

// The graphics device layer: every drawing object is a handle with a plain
// reference count over an object of the flat drawing interface (Gdip…).
// The QGp functions take the arguments of the Gdip function of the same name
// after the prefix, with handles in place of the drawing objects, and answer
// its Status values. On top of that the layer keeps a paint device, a unit
// transform tool and palettes per graphics, resolves palette colours in pens
// and brushes before they draw, turns arc and pie angles counter-clockwise
// and draws simple images with an opacity.
//
// Rules common to the wrappers:
//  - the handle a function works on (its first argument) must not be null
//    (InvalidParameter); any other handle argument may be null and passes a
//    null object;
//  - creators give the caller one reference; QGpDelete… and QGpDispose…
//    release one; QGpAddRef and QGpRelease work on every handle.

#include "platform/gdi/gdiplus.h"
#include "platform/storage/storage.h"

// One opaque record behind every handle; the names say what a function expects.
struct QGpObject;
using QGpGraphics = QGpObject;
using QGpMatrix = QGpObject;
using QGpPath = QGpObject;
using QGpRegion = QGpObject;
using QGpBrush = QGpObject;
using QGpPen = QGpObject;
using QGpCustomLineCap = QGpObject;
using QGpImage = QGpObject;
using QGpImageAttributes = QGpObject;
using QGpCachedBitmap = QGpObject;

// The printer set of the printing module, reached through QGpGetPrinterSet.
struct IQPrinterSet;

// {1BE43AEF-48B1-4801-9D31-621777311B56}: holds one device context.
inline constexpr IID IID_PaintDevice = {0x1BE43AEF, 0x48B1, 0x4801, {0x9D, 0x31, 0x62, 0x17, 0x77, 0x31, 0x1B, 0x56}};
// {B3AF7D81-8E43-4D19-AE02-CEE61ABB41AA}: the unit converter of one graphics.
inline constexpr IID IID_UnitTransTool = {0xB3AF7D81, 0x8E43, 0x4D19, {0xAE, 0x02, 0xCE, 0xE6, 0x1A, 0xBB, 0x41, 0xAA}};

// Device types answered by GetDeviceType.
constexpr int QGP_DEVICE_DISPLAY = 0;
constexpr int QGP_DEVICE_PRINTER = 1;
constexpr int QGP_DEVICE_MEMORY = 2;
constexpr int QGP_DEVICE_OTHER = -1;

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

// Rectangles are four values x, y, width, height; points two. ConvertUnits
// reads and writes all four, ConvertValues as many as its caller counts.
// Units are the GpUnit numbers; a world scale of -1 takes the scale from the
// graphics' world transform.
struct UnitTransTool : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ConvertUnits(float* v, int fromUnit, float fromScale, int toUnit, float toScale,
                                                 float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertUnitsRect(int* v, int fromUnit, float fromScale, int toUnit, float toScale,
                                                     float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertUnitsPointF(float* pt, int fromUnit, float fromScale, int toUnit, float toScale,
                                                       float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertUnitsPoint(int* pt, int fromUnit, float fromScale, int toUnit, float toScale,
                                                      float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertFromPage(float* v, int toUnit, float toScale, float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertFromPageRect(int* v, int toUnit, float toScale, float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertFromPagePointF(float* pt, int toUnit, float toScale, float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertFromPagePoint(int* pt, int toUnit, float toScale, float worldScale) = 0;
  virtual HRESULT STDMETHODCALLTYPE RectFToDevice(float* v, int reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE RectToDevice(int* v, int reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE PointFToDevice(float* pt, int reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE PointToDevice(int* pt, int reserved) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetGraphics(QGpGraphics* graphics) = 0;
  // ConvertUnits for the first `count` (1 to 4) values of x, y, width and
  // height: only those are read and written, so a caller may pass a point or
  // a single length. E_INVALIDARG for another count.
  virtual HRESULT STDMETHODCALLTYPE ConvertValues(float* v, int count, int fromUnit, float fromScale, int toUnit,
                                                  float toScale, float worldScale) = 0;

 protected:
  ~UnitTransTool() = default;
};

// Handles, start-up, the printer set and the allocator entries.
QZ_EXPORT LONG QGpAddRef(QGpObject* handle);
QZ_EXPORT LONG QGpRelease(QGpObject* handle);
// The token is pointer-sized (the office module's graphics start-up keeps it
// in a ULONG_PTR).
QZ_EXPORT GpStatus QGpStartup(ULONG_PTR reserved, ULONG_PTR* token);
QZ_EXPORT GpStatus QGpShutdown(ULONG_PTR token);
QZ_EXPORT GpStatus QGpGetPrinterSet(IQPrinterSet** out);
QZ_EXPORT GpStatus QGpAlloc(SIZE_T size);
QZ_EXPORT GpStatus QGpFree(void* block);
QZ_EXPORT GpStatus QGpSetBreakAlloc(LONG number);

// Paint devices (HRESULT results) and graphics.
QZ_EXPORT HRESULT QGpCreatePaintDevice(HDC hdc, PaintDevice** out);
QZ_EXPORT HRESULT QGpGetDesktopPaintDevice(PaintDevice** out);
QZ_EXPORT HRESULT QGpReleaseDesktopPaintDevice(PaintDevice* device);
QZ_EXPORT GpStatus QGpCreateFromDevice(PaintDevice* device, QGpGraphics** out);
QZ_EXPORT GpStatus QGpGetImageGraphicsContext(QGpImage* image, QGpGraphics** out);
QZ_EXPORT GpStatus QGpDeleteGraphics(QGpGraphics* graphics);
QZ_EXPORT GpStatus QGpGetDevice(QGpGraphics* graphics, PaintDevice** out);
QZ_EXPORT GpStatus QGpReleaseDevice(QGpGraphics* graphics, PaintDevice* device);
QZ_EXPORT GpStatus QGpGetUnitTransTool(QGpGraphics* graphics, UnitTransTool** out);
QZ_EXPORT GpStatus QGpGetClip(QGpGraphics* graphics, QGpRegion** out);
QZ_EXPORT GpStatus QGpResetPageTransform(QGpGraphics* graphics);
QZ_EXPORT GpStatus QGpGetHDC(QGpGraphics* graphics, HDC* hdc);
QZ_EXPORT GpStatus QGpReleaseHDC(QGpGraphics* graphics, HDC hdc);

// Palettes. A colour below 0x01000000 other than 0x00FFFFFF names a palette
// entry: bits 0-15 the index (signed), bits 16-23 the palette (0 global,
// otherwise the drawing graphics' own). Blocks are flags, count, entries.
QZ_EXPORT GpStatus QGpSetGlobalPalette(const ColorPalette* palette);
QZ_EXPORT GpStatus QGpSetGlobalPaletteMap(const ARGB* colors, INT count);
QZ_EXPORT GpStatus QGpGetGlobalPaletteSize(INT* size);
QZ_EXPORT GpStatus QGpGetGlobalPalette(ColorPalette* palette, INT size);
QZ_EXPORT GpStatus QGpSetGraphicsPalette(QGpGraphics* graphics, const ColorPalette* palette);
QZ_EXPORT GpStatus QGpSetGraphicsPaletteMap(QGpGraphics* graphics, const ARGB* colors, INT count);
QZ_EXPORT GpStatus QGpGetGraphicsPaletteSize(QGpGraphics* graphics, INT* size);
QZ_EXPORT GpStatus QGpGetGraphicsPalette(QGpGraphics* graphics, ColorPalette* palette, INT size);
QZ_EXPORT GpStatus QGpColorDeCode(QGpGraphics* graphics, ARGB* color);

// Brushes.
QZ_EXPORT GpStatus QGpCloneBrush(QGpBrush* brush, QGpBrush** out);
QZ_EXPORT GpStatus QGpDeleteBrush(QGpBrush* brush);
QZ_EXPORT GpStatus QGpGetBrushType(QGpBrush* brush, GpBrushType* type);
QZ_EXPORT GpStatus QGpCreateHatchBrush(INT hatchstyle, ARGB forecol, ARGB backcol, QGpBrush** out);
QZ_EXPORT GpStatus QGpSetHatchStyle(QGpBrush* brush, INT hatchstyle);
QZ_EXPORT GpStatus QGpSetHatchForegroundColor(QGpBrush* brush, ARGB color);
QZ_EXPORT GpStatus QGpSetHatchBackgroundColor(QGpBrush* brush, ARGB color);
QZ_EXPORT GpStatus QGpCreateTexture(QGpImage* image, GpWrapMode wrapmode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateTexture2(QGpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateTextureIA(QGpImage* image, QGpImageAttributes* attributes, REAL x, REAL y, REAL width, REAL height,
                                      QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateTexture2I(QGpImage* image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateTextureIAI(QGpImage* image, QGpImageAttributes* attributes, INT x, INT y, INT width, INT height,
                                       QGpBrush** out);
// The texture's picture as a new image handle that the caller disposes of.
QZ_EXPORT GpStatus QGpGetTextureImage(QGpBrush* brush, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateSolidFill(ARGB color, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                                      GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2,
                                       GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                              GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                               GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                                       BOOL isAngleScalable, GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreateLineBrushFromRectWithAngleI(const GpRect* rect, ARGB color1, ARGB color2, REAL angle,
                                                        BOOL isAngleScalable, GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpGetLineColors(QGpBrush* brush, ARGB* colors);
QZ_EXPORT GpStatus QGpGetLineRect(QGpBrush* brush, GpRectF* rect);
// The preset blend counts answer how many preset colours the brush holds.
QZ_EXPORT GpStatus QGpGetLinePresetBlendCount(QGpBrush* brush, INT* count);
QZ_EXPORT GpStatus QGpGetLinePresetBlend(QGpBrush* brush, ARGB* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus QGpSetLinePresetBlend(QGpBrush* brush, const ARGB* blend, const REAL* positions, INT count);
QZ_EXPORT GpStatus QGpCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode, QGpBrush** out);
QZ_EXPORT GpStatus QGpCreatePathGradientFromPath(QGpPath* path, QGpBrush** out);
QZ_EXPORT GpStatus QGpGetPathGradientSurroundColorsWithCount(QGpBrush* brush, ARGB* colors, INT* count);
QZ_EXPORT GpStatus QGpSetPathGradientSurroundColorsWithCount(QGpBrush* brush, const ARGB* colors, INT* count);
QZ_EXPORT GpStatus QGpGetPathGradientPath(QGpBrush* brush, QGpPath* path);
QZ_EXPORT GpStatus QGpGetPathGradientPresetBlendCount(QGpBrush* brush, INT* count);
QZ_EXPORT GpStatus QGpGetPathGradientPresetBlend(QGpBrush* brush, ARGB* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus QGpSetPathGradientPresetBlend(QGpBrush* brush, const ARGB* blend, const REAL* positions, INT count);

// Pens (always in world units) and line caps.
QZ_EXPORT GpStatus QGpCreatePen1(ARGB color, REAL width, GpUnit unit, QGpPen** out);
QZ_EXPORT GpStatus QGpCreatePen2(QGpBrush* brush, REAL width, GpUnit unit, QGpPen** out);
QZ_EXPORT GpStatus QGpClonePen(QGpPen* pen, QGpPen** out);
QZ_EXPORT GpStatus QGpDeletePen(QGpPen* pen);
QZ_EXPORT GpStatus QGpSetPenUnit(QGpPen* pen, GpUnit unit);
QZ_EXPORT GpStatus QGpGetPenUnit(QGpPen* pen, GpUnit* unit);
QZ_EXPORT GpStatus QGpGetPenColor(QGpPen* pen, ARGB* color);
QZ_EXPORT GpStatus QGpGetPenBrushFill(QGpPen* pen, QGpBrush** out);
QZ_EXPORT GpStatus QGpGetPenCustomStartCap(QGpPen* pen, QGpCustomLineCap** out);
QZ_EXPORT GpStatus QGpGetPenCustomEndCap(QGpPen* pen, QGpCustomLineCap** out);
QZ_EXPORT GpStatus QGpGetPenDashArray(QGpPen* pen, REAL* dash, INT count);
QZ_EXPORT GpStatus QGpGetPenCompoundArray(QGpPen* pen, REAL* dash, INT count);
QZ_EXPORT GpStatus QGpCreateCustomLineCap(QGpPath* fillPath, QGpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                          QGpCustomLineCap** out);
QZ_EXPORT GpStatus QGpDeleteCustomLineCap(QGpCustomLineCap* cap);
QZ_EXPORT GpStatus QGpCloneCustomLineCap(QGpCustomLineCap* cap, QGpCustomLineCap** out);
QZ_EXPORT GpStatus QGpGetCustomLineCapType(QGpCustomLineCap* cap, INT* type);
// Adjustable arrow caps are not offered: NotImplemented.
QZ_EXPORT GpStatus QGpCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, QGpCustomLineCap** out);
QZ_EXPORT GpStatus QGpSetAdjustableArrowCapHeight(QGpCustomLineCap* cap, REAL height);
QZ_EXPORT GpStatus QGpGetAdjustableArrowCapHeight(QGpCustomLineCap* cap, REAL* height);
QZ_EXPORT GpStatus QGpSetAdjustableArrowCapWidth(QGpCustomLineCap* cap, REAL width);
QZ_EXPORT GpStatus QGpGetAdjustableArrowCapWidth(QGpCustomLineCap* cap, REAL* width);
QZ_EXPORT GpStatus QGpSetAdjustableArrowCapMiddleInset(QGpCustomLineCap* cap, REAL middleInset);
QZ_EXPORT GpStatus QGpGetAdjustableArrowCapMiddleInset(QGpCustomLineCap* cap, REAL* middleInset);
QZ_EXPORT GpStatus QGpSetAdjustableArrowCapFillState(QGpCustomLineCap* cap, BOOL fillState);
QZ_EXPORT GpStatus QGpGetAdjustableArrowCapFillState(QGpCustomLineCap* cap, BOOL* fillState);

// Paths: creation and deletion (the path family's other members live with
// the text and path functions).
QZ_EXPORT GpStatus QGpCreatePath(GpFillMode fillMode, QGpPath** out);
QZ_EXPORT GpStatus QGpDeletePath(QGpPath* path);

// Regions.
QZ_EXPORT GpStatus QGpCreateRegion(QGpRegion** out);
QZ_EXPORT GpStatus QGpCreateRegionRect(const GpRectF* rect, QGpRegion** out);
QZ_EXPORT GpStatus QGpCreateRegionRectI(const GpRect* rect, QGpRegion** out);
QZ_EXPORT GpStatus QGpCreateRegionPath(QGpPath* path, QGpRegion** out);
QZ_EXPORT GpStatus QGpCreateRegionRgnData(const BYTE* data, INT size, QGpRegion** out);
QZ_EXPORT GpStatus QGpCloneRegion(QGpRegion* region, QGpRegion** out);
QZ_EXPORT GpStatus QGpDeleteRegion(QGpRegion* region);

// Matrices.
QZ_EXPORT GpStatus QGpCreateMatrix(QGpMatrix** out);
QZ_EXPORT GpStatus QGpCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, QGpMatrix** out);
QZ_EXPORT GpStatus QGpCreateMatrix3(const GpRectF* rect, const GpPointF* points, QGpMatrix** out);
QZ_EXPORT GpStatus QGpCreateMatrix3I(const GpRect* rect, const GpPoint* points, QGpMatrix** out);
QZ_EXPORT GpStatus QGpCloneMatrix(QGpMatrix* matrix, QGpMatrix** out);
QZ_EXPORT GpStatus QGpDeleteMatrix(QGpMatrix* matrix);
QZ_EXPORT GpStatus QGpMultiplyMatrix(QGpMatrix* matrix, QGpMatrix* other, GpMatrixOrder order);

// Images, bitmaps, image attributes and metafiles.
QZ_EXPORT GpStatus QGpCreateBitmapFromStream(IStream* stream, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromFile(const WCHAR* filename, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromStreamICM(IStream* stream, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromFileICM(const WCHAR* filename, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromGraphics(INT width, INT height, QGpGraphics* graphics, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromDirectDrawSurface(void* surface, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, QGpImage** out);
QZ_EXPORT GpStatus QGpCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, QGpImage* source,
                                      QGpImage** out);
QZ_EXPORT GpStatus QGpCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, QGpImage* source,
                                       QGpImage** out);
// A cached bitmap keeps its own copy of the bitmap and draws it at its size.
QZ_EXPORT GpStatus QGpCreateCachedBitmap(QGpImage* bitmap, QGpGraphics* graphics, QGpCachedBitmap** out);
QZ_EXPORT GpStatus QGpDeleteCachedBitmap(QGpCachedBitmap* cached);
QZ_EXPORT GpStatus QGpDrawCachedBitmap(QGpGraphics* graphics, QGpCachedBitmap* cached, INT x, INT y);
QZ_EXPORT GpStatus QGpSetImageAttributesCachedBackground(QGpImageAttributes* attributes, BOOL enable);
QZ_EXPORT GpStatus QGpLoadImageFromStream(IStream* stream, QGpImage** out);
QZ_EXPORT GpStatus QGpLoadImageFromFile(const WCHAR* filename, QGpImage** out);
QZ_EXPORT GpStatus QGpLoadImageFromStreamICM(IStream* stream, QGpImage** out);
QZ_EXPORT GpStatus QGpLoadImageFromFileICM(const WCHAR* filename, QGpImage** out);
QZ_EXPORT GpStatus QGpCloneImage(QGpImage* image, QGpImage** out);
QZ_EXPORT GpStatus QGpDisposeImage(QGpImage* image);
QZ_EXPORT GpStatus QGpSaveAddImage(QGpImage* image, QGpImage* newImage, const EncoderParameters* parameters);
QZ_EXPORT GpStatus QGpGetImageThumbnail(QGpImage* image, UINT width, UINT height, QGpImage** out, void* callback,
                                        void* callbackData);
QZ_EXPORT GpStatus QGpGetEncoderParameterListSize(QGpImage* image, const CLSID* encoder, UINT* size);
QZ_EXPORT GpStatus QGpGetEncoderParameterList(QGpImage* image, const CLSID* encoder, UINT size, EncoderParameters* buffer);
QZ_EXPORT GpStatus QGpGetAllPropertyItems(QGpImage* image, UINT totalBufferSize, UINT numProperties, PropertyItem* items);
QZ_EXPORT GpStatus QGpSetPropertyItem(QGpImage* image, const PropertyItem* item);
QZ_EXPORT GpStatus QGpImageForceValidation(QGpImage* image);
QZ_EXPORT GpStatus QGpCreateImageAttributes(QGpImageAttributes** out);
QZ_EXPORT GpStatus QGpCloneImageAttributes(QGpImageAttributes* attributes, QGpImageAttributes** out);
QZ_EXPORT GpStatus QGpDisposeImageAttributes(QGpImageAttributes* attributes);
// The image-attribute setters always enable the adjustment they set
// (QGpResetImageAttributes clears it); the colour matrix takes no grey matrix.
QZ_EXPORT GpStatus QGpSetImageAttributesColorMatrix(QGpImageAttributes* attributes, INT type, BOOL enable,
                                                    const ColorMatrix* colorMatrix, const ColorMatrix* grayMatrix, INT flags);
QZ_EXPORT GpStatus QGpSetImageAttributesThreshold(QGpImageAttributes* attributes, INT type, BOOL enable, REAL threshold);
QZ_EXPORT GpStatus QGpSetImageAttributesGamma(QGpImageAttributes* attributes, INT type, BOOL enable, REAL gamma);
QZ_EXPORT GpStatus QGpSetImageAttributesNoOp(QGpImageAttributes* attributes, INT type, BOOL enable);
QZ_EXPORT GpStatus QGpSetImageAttributesColorKeys(QGpImageAttributes* attributes, INT type, BOOL enable, ARGB low, ARGB high);
QZ_EXPORT GpStatus QGpSetImageAttributesOutputChannel(QGpImageAttributes* attributes, INT type, BOOL enable, INT channelFlags);
QZ_EXPORT GpStatus QGpSetImageAttributesOutputChannelColorProfile(QGpImageAttributes* attributes, INT type, BOOL enable,
                                                                  const WCHAR* profile);
QZ_EXPORT GpStatus QGpSetImageAttributesRemapTable(QGpImageAttributes* attributes, INT type, BOOL enable, UINT mapSize,
                                                   const ColorMap* map);
QZ_EXPORT GpStatus QGpGetImageDecodersSize(UINT* count, UINT* size);
QZ_EXPORT GpStatus QGpGetImageDecoders(UINT count, UINT size, ImageCodecInfo* decoders);
QZ_EXPORT GpStatus QGpGetImageEncodersSize(UINT* count, UINT* size);
QZ_EXPORT GpStatus QGpGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
QZ_EXPORT GpStatus QGpGetMetafileHeaderFromFile(const WCHAR* filename, MetafileHeader* header);
QZ_EXPORT GpStatus QGpGetMetafileHeaderFromStream(IStream* stream, MetafileHeader* header);
QZ_EXPORT GpStatus QGpCreateStreamOnFile(const WCHAR* filename, UINT access, IStream** stream);
QZ_EXPORT GpStatus QGpCreateMetafileFromFile(const WCHAR* filename, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateMetafileFromStream(IStream* stream, QGpImage** out);
QZ_EXPORT GpStatus QGpCreateMetafileFromWmfFile(const WCHAR* filename, const WmfPlaceableFileHeader* placeable, QGpImage** out);

// Drawing: arcs and pies take counter-clockwise angles; the simple image
// functions take an opacity of which only the low 8 bits count (255 opaque).
QZ_EXPORT GpStatus QGpDrawArc(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                              REAL sweepAngle);
QZ_EXPORT GpStatus QGpDrawArcI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                               REAL sweepAngle);
QZ_EXPORT GpStatus QGpDrawPie(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                              REAL sweepAngle);
QZ_EXPORT GpStatus QGpDrawPieI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                               REAL sweepAngle);
QZ_EXPORT GpStatus QGpFillPie(QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                              REAL sweepAngle);
QZ_EXPORT GpStatus QGpFillPieI(QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                               REAL sweepAngle);
// The colour is used as ARGB as it stands, never as a palette entry.
QZ_EXPORT GpStatus QGpGraphicsClear(QGpGraphics* graphics, ARGB color);
QZ_EXPORT GpStatus QGpDrawImage(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImageI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImageRect(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, REAL width, REAL height,
                                    UINT opacity);
QZ_EXPORT GpStatus QGpDrawImageRectI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, INT width, INT height, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImagePoints(QGpGraphics* graphics, QGpImage* image, const GpPointF* points, INT count, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImagePointsI(QGpGraphics* graphics, QGpImage* image, const GpPoint* points, INT count, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImagePointRect(QGpGraphics* graphics, QGpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                         REAL srcwidth, REAL srcheight, GpUnit srcUnit, UINT opacity);
QZ_EXPORT GpStatus QGpDrawImagePointRectI(QGpGraphics* graphics, QGpImage* image, INT x, INT y, INT srcx, INT srcy,
                                          INT srcwidth, INT srcheight, GpUnit srcUnit, UINT opacity);
// Plays a Windows metafile (placeable or plain) held in a stream into the
// rectangle; GenericError when the stream holds no metafile.
QZ_EXPORT GpStatus QGpPlayMetafile(QGpGraphics* graphics, IStream* stream, const GpRect* rect, INT reserved);
QZ_EXPORT GpStatus QGpComment(QGpGraphics* graphics, UINT sizeData, const BYTE* data);

// Plain forwarders: the first handle is required, other handles pass their
// objects (null for null), and the answer is the drawing interface's.
#define QGP_FORWARDERS(X) \
  X(QGpFlush, GdipFlush, (QGpGraphics* graphics, GpFlushIntention intention), (graphics, intention)) \
  X(QGpSetCompositingMode, GdipSetCompositingMode, (QGpGraphics* graphics, GpCompositingMode compositingMode), (graphics, compositingMode)) \
  X(QGpGetCompositingMode, GdipGetCompositingMode, (QGpGraphics* graphics, GpCompositingMode* compositingMode), (graphics, compositingMode)) \
  X(QGpSetRenderingOrigin, GdipSetRenderingOrigin, (QGpGraphics* graphics, INT x, INT y), (graphics, x, y)) \
  X(QGpGetRenderingOrigin, GdipGetRenderingOrigin, (QGpGraphics* graphics, INT* x, INT* y), (graphics, x, y)) \
  X(QGpSetCompositingQuality, GdipSetCompositingQuality, (QGpGraphics* graphics, INT compositingQuality), (graphics, compositingQuality)) \
  X(QGpGetCompositingQuality, GdipGetCompositingQuality, (QGpGraphics* graphics, INT* compositingQuality), (graphics, compositingQuality)) \
  X(QGpSetSmoothingMode, GdipSetSmoothingMode, (QGpGraphics* graphics, GpSmoothingMode smoothingMode), (graphics, smoothingMode)) \
  X(QGpGetSmoothingMode, GdipGetSmoothingMode, (QGpGraphics* graphics, GpSmoothingMode* smoothingMode), (graphics, smoothingMode)) \
  X(QGpSetPixelOffsetMode, GdipSetPixelOffsetMode, (QGpGraphics* graphics, GpPixelOffsetMode pixelOffsetMode), (graphics, pixelOffsetMode)) \
  X(QGpGetPixelOffsetMode, GdipGetPixelOffsetMode, (QGpGraphics* graphics, GpPixelOffsetMode* pixelOffsetMode), (graphics, pixelOffsetMode)) \
  X(QGpSetTextRenderingHint, GdipSetTextRenderingHint, (QGpGraphics* graphics, INT mode), (graphics, mode)) \
  X(QGpGetTextRenderingHint, GdipGetTextRenderingHint, (QGpGraphics* graphics, INT* mode), (graphics, mode)) \
  X(QGpSetTextContrast, GdipSetTextContrast, (QGpGraphics* graphics, UINT contrast), (graphics, contrast)) \
  X(QGpGetTextContrast, GdipGetTextContrast, (QGpGraphics* graphics, UINT* contrast), (graphics, contrast)) \
  X(QGpSetInterpolationMode, GdipSetInterpolationMode, (QGpGraphics* graphics, GpInterpolationMode interpolationMode), (graphics, interpolationMode)) \
  X(QGpGetInterpolationMode, GdipGetInterpolationMode, (QGpGraphics* graphics, GpInterpolationMode* interpolationMode), (graphics, interpolationMode)) \
  X(QGpSetWorldTransform, GdipSetWorldTransform, (QGpGraphics* graphics, QGpMatrix* matrix), (graphics, matrix)) \
  X(QGpResetWorldTransform, GdipResetWorldTransform, (QGpGraphics* graphics), (graphics)) \
  X(QGpMultiplyWorldTransform, GdipMultiplyWorldTransform, (QGpGraphics* graphics, QGpMatrix* matrix, GpMatrixOrder order), (graphics, matrix, order)) \
  X(QGpTranslateWorldTransform, GdipTranslateWorldTransform, (QGpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order), (graphics, dx, dy, order)) \
  X(QGpScaleWorldTransform, GdipScaleWorldTransform, (QGpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order), (graphics, sx, sy, order)) \
  X(QGpRotateWorldTransform, GdipRotateWorldTransform, (QGpGraphics* graphics, REAL angle, GpMatrixOrder order), (graphics, angle, order)) \
  X(QGpGetWorldTransform, GdipGetWorldTransform, (QGpGraphics* graphics, QGpMatrix* matrix), (graphics, matrix)) \
  X(QGpGetPageUnit, GdipGetPageUnit, (QGpGraphics* graphics, GpUnit* unit), (graphics, unit)) \
  X(QGpGetPageScale, GdipGetPageScale, (QGpGraphics* graphics, REAL* scale), (graphics, scale)) \
  X(QGpSetPageUnit, GdipSetPageUnit, (QGpGraphics* graphics, GpUnit unit), (graphics, unit)) \
  X(QGpSetPageScale, GdipSetPageScale, (QGpGraphics* graphics, REAL scale), (graphics, scale)) \
  X(QGpGetDpiX, GdipGetDpiX, (QGpGraphics* graphics, REAL* dpi), (graphics, dpi)) \
  X(QGpGetDpiY, GdipGetDpiY, (QGpGraphics* graphics, REAL* dpi), (graphics, dpi)) \
  X(QGpTransformPoints, GdipTransformPoints, (QGpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace, GpPointF* points, INT count), (graphics, destSpace, srcSpace, points, count)) \
  X(QGpTransformPointsI, GdipTransformPointsI, (QGpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace, GpPoint* points, INT count), (graphics, destSpace, srcSpace, points, count)) \
  X(QGpSetClipGraphics, GdipSetClipGraphics, (QGpGraphics* graphics, QGpGraphics* srcgraphics, GpCombineMode combineMode), (graphics, srcgraphics, combineMode)) \
  X(QGpSetClipRect, GdipSetClipRect, (QGpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode combineMode), (graphics, x, y, width, height, combineMode)) \
  X(QGpSetClipRectI, GdipSetClipRectI, (QGpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode combineMode), (graphics, x, y, width, height, combineMode)) \
  X(QGpSetClipPath, GdipSetClipPath, (QGpGraphics* graphics, QGpPath* path, GpCombineMode combineMode), (graphics, path, combineMode)) \
  X(QGpSetClipRegion, GdipSetClipRegion, (QGpGraphics* graphics, QGpRegion* region, GpCombineMode combineMode), (graphics, region, combineMode)) \
  X(QGpResetClip, GdipResetClip, (QGpGraphics* graphics), (graphics)) \
  X(QGpTranslateClip, GdipTranslateClip, (QGpGraphics* graphics, REAL dx, REAL dy), (graphics, dx, dy)) \
  X(QGpTranslateClipI, GdipTranslateClipI, (QGpGraphics* graphics, INT dx, INT dy), (graphics, dx, dy)) \
  X(QGpGetClipBounds, GdipGetClipBounds, (QGpGraphics* graphics, GpRectF* rect), (graphics, rect)) \
  X(QGpGetClipBoundsI, GdipGetClipBoundsI, (QGpGraphics* graphics, GpRect* rect), (graphics, rect)) \
  X(QGpIsClipEmpty, GdipIsClipEmpty, (QGpGraphics* graphics, BOOL* result), (graphics, result)) \
  X(QGpGetVisibleClipBounds, GdipGetVisibleClipBounds, (QGpGraphics* graphics, GpRectF* rect), (graphics, rect)) \
  X(QGpGetVisibleClipBoundsI, GdipGetVisibleClipBoundsI, (QGpGraphics* graphics, GpRect* rect), (graphics, rect)) \
  X(QGpIsVisibleClipEmpty, GdipIsVisibleClipEmpty, (QGpGraphics* graphics, BOOL* result), (graphics, result)) \
  X(QGpIsVisiblePoint, GdipIsVisiblePoint, (QGpGraphics* graphics, REAL x, REAL y, BOOL* result), (graphics, x, y, result)) \
  X(QGpIsVisiblePointI, GdipIsVisiblePointI, (QGpGraphics* graphics, INT x, INT y, BOOL* result), (graphics, x, y, result)) \
  X(QGpIsVisibleRect, GdipIsVisibleRect, (QGpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result), (graphics, x, y, width, height, result)) \
  X(QGpIsVisibleRectI, GdipIsVisibleRectI, (QGpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result), (graphics, x, y, width, height, result)) \
  X(QGpSaveGraphics, GdipSaveGraphics, (QGpGraphics* graphics, GraphicsState* state), (graphics, state)) \
  X(QGpRestoreGraphics, GdipRestoreGraphics, (QGpGraphics* graphics, GraphicsState state), (graphics, state)) \
  X(QGpBeginContainer, GdipBeginContainer, (QGpGraphics* graphics, const GpRectF* dstrect, const GpRectF* srcrect, GpUnit unit, GraphicsContainer* state), (graphics, dstrect, srcrect, unit, state)) \
  X(QGpBeginContainerI, GdipBeginContainerI, (QGpGraphics* graphics, const GpRect* dstrect, const GpRect* srcrect, GpUnit unit, GraphicsContainer* state), (graphics, dstrect, srcrect, unit, state)) \
  X(QGpBeginContainer2, GdipBeginContainer2, (QGpGraphics* graphics, GraphicsContainer* state), (graphics, state)) \
  X(QGpEndContainer, GdipEndContainer, (QGpGraphics* graphics, GraphicsContainer state), (graphics, state)) \
  X(QGpGetTextureTransform, GdipGetTextureTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpSetTextureTransform, GdipSetTextureTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpResetTextureTransform, GdipResetTextureTransform, (QGpBrush* brush), (brush)) \
  X(QGpMultiplyTextureTransform, GdipMultiplyTextureTransform, (QGpBrush* brush, QGpMatrix* matrix, GpMatrixOrder order), (brush, matrix, order)) \
  X(QGpTranslateTextureTransform, GdipTranslateTextureTransform, (QGpBrush* brush, REAL dx, REAL dy, GpMatrixOrder order), (brush, dx, dy, order)) \
  X(QGpScaleTextureTransform, GdipScaleTextureTransform, (QGpBrush* brush, REAL sx, REAL sy, GpMatrixOrder order), (brush, sx, sy, order)) \
  X(QGpRotateTextureTransform, GdipRotateTextureTransform, (QGpBrush* brush, REAL angle, GpMatrixOrder order), (brush, angle, order)) \
  X(QGpSetTextureWrapMode, GdipSetTextureWrapMode, (QGpBrush* brush, GpWrapMode wrapmode), (brush, wrapmode)) \
  X(QGpSetSolidFillColor, GdipSetSolidFillColor, (QGpBrush* brush, ARGB color), (brush, color)) \
  X(QGpSetLineColors, GdipSetLineColors, (QGpBrush* brush, ARGB color1, ARGB color2), (brush, color1, color2)) \
  X(QGpGetLineRectI, GdipGetLineRectI, (QGpBrush* brush, GpRect* rect), (brush, rect)) \
  X(QGpSetLineGammaCorrection, GdipSetLineGammaCorrection, (QGpBrush* brush, BOOL useGammaCorrection), (brush, useGammaCorrection)) \
  X(QGpGetLineBlend, GdipGetLineBlend, (QGpBrush* brush, REAL* blend, REAL* positions, INT count), (brush, blend, positions, count)) \
  X(QGpSetLineBlend, GdipSetLineBlend, (QGpBrush* brush, const REAL* blend, const REAL* positions, INT count), (brush, blend, positions, count)) \
  X(QGpSetLineSigmaBlend, GdipSetLineSigmaBlend, (QGpBrush* brush, REAL focus, REAL scale), (brush, focus, scale)) \
  X(QGpSetLineLinearBlend, GdipSetLineLinearBlend, (QGpBrush* brush, REAL focus, REAL scale), (brush, focus, scale)) \
  X(QGpSetLineWrapMode, GdipSetLineWrapMode, (QGpBrush* brush, GpWrapMode wrapmode), (brush, wrapmode)) \
  X(QGpGetLineTransform, GdipGetLineTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpSetLineTransform, GdipSetLineTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpResetLineTransform, GdipResetLineTransform, (QGpBrush* brush), (brush)) \
  X(QGpMultiplyLineTransform, GdipMultiplyLineTransform, (QGpBrush* brush, QGpMatrix* matrix, GpMatrixOrder order), (brush, matrix, order)) \
  X(QGpTranslateLineTransform, GdipTranslateLineTransform, (QGpBrush* brush, REAL dx, REAL dy, GpMatrixOrder order), (brush, dx, dy, order)) \
  X(QGpScaleLineTransform, GdipScaleLineTransform, (QGpBrush* brush, REAL sx, REAL sy, GpMatrixOrder order), (brush, sx, sy, order)) \
  X(QGpRotateLineTransform, GdipRotateLineTransform, (QGpBrush* brush, REAL angle, GpMatrixOrder order), (brush, angle, order)) \
  X(QGpSetPathGradientCenterColor, GdipSetPathGradientCenterColor, (QGpBrush* brush, ARGB colors), (brush, colors)) \
  X(QGpSetPathGradientPath, GdipSetPathGradientPath, (QGpBrush* brush, QGpPath* path), (brush, path)) \
  X(QGpGetPathGradientCenterPoint, GdipGetPathGradientCenterPoint, (QGpBrush* brush, GpPointF* points), (brush, points)) \
  X(QGpGetPathGradientCenterPointI, GdipGetPathGradientCenterPointI, (QGpBrush* brush, GpPoint* points), (brush, points)) \
  X(QGpSetPathGradientCenterPoint, GdipSetPathGradientCenterPoint, (QGpBrush* brush, const GpPointF* points), (brush, points)) \
  X(QGpSetPathGradientCenterPointI, GdipSetPathGradientCenterPointI, (QGpBrush* brush, const GpPoint* points), (brush, points)) \
  X(QGpGetPathGradientRect, GdipGetPathGradientRect, (QGpBrush* brush, GpRectF* rect), (brush, rect)) \
  X(QGpGetPathGradientRectI, GdipGetPathGradientRectI, (QGpBrush* brush, GpRect* rect), (brush, rect)) \
  X(QGpSetPathGradientGammaCorrection, GdipSetPathGradientGammaCorrection, (QGpBrush* brush, BOOL useGammaCorrection), (brush, useGammaCorrection)) \
  X(QGpGetPathGradientBlend, GdipGetPathGradientBlend, (QGpBrush* brush, REAL* blend, REAL* positions, INT count), (brush, blend, positions, count)) \
  X(QGpSetPathGradientBlend, GdipSetPathGradientBlend, (QGpBrush* brush, const REAL* blend, const REAL* positions, INT count), (brush, blend, positions, count)) \
  X(QGpSetPathGradientSigmaBlend, GdipSetPathGradientSigmaBlend, (QGpBrush* brush, REAL focus, REAL scale), (brush, focus, scale)) \
  X(QGpSetPathGradientLinearBlend, GdipSetPathGradientLinearBlend, (QGpBrush* brush, REAL focus, REAL scale), (brush, focus, scale)) \
  X(QGpSetPathGradientWrapMode, GdipSetPathGradientWrapMode, (QGpBrush* brush, GpWrapMode wrapmode), (brush, wrapmode)) \
  X(QGpGetPathGradientTransform, GdipGetPathGradientTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpSetPathGradientTransform, GdipSetPathGradientTransform, (QGpBrush* brush, QGpMatrix* matrix), (brush, matrix)) \
  X(QGpResetPathGradientTransform, GdipResetPathGradientTransform, (QGpBrush* brush), (brush)) \
  X(QGpMultiplyPathGradientTransform, GdipMultiplyPathGradientTransform, (QGpBrush* brush, QGpMatrix* matrix, GpMatrixOrder order), (brush, matrix, order)) \
  X(QGpTranslatePathGradientTransform, GdipTranslatePathGradientTransform, (QGpBrush* brush, REAL dx, REAL dy, GpMatrixOrder order), (brush, dx, dy, order)) \
  X(QGpScalePathGradientTransform, GdipScalePathGradientTransform, (QGpBrush* brush, REAL sx, REAL sy, GpMatrixOrder order), (brush, sx, sy, order)) \
  X(QGpRotatePathGradientTransform, GdipRotatePathGradientTransform, (QGpBrush* brush, REAL angle, GpMatrixOrder order), (brush, angle, order)) \
  X(QGpSetPathGradientFocusScales, GdipSetPathGradientFocusScales, (QGpBrush* brush, REAL xScale, REAL yScale), (brush, xScale, yScale)) \
  X(QGpSetPenWidth, GdipSetPenWidth, (QGpPen* pen, REAL width), (pen, width)) \
  X(QGpSetPenLineCap197819, GdipSetPenLineCap197819, (QGpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap), (pen, startCap, endCap, dashCap)) \
  X(QGpSetPenStartCap, GdipSetPenStartCap, (QGpPen* pen, GpLineCap startCap), (pen, startCap)) \
  X(QGpSetPenEndCap, GdipSetPenEndCap, (QGpPen* pen, GpLineCap endCap), (pen, endCap)) \
  X(QGpSetPenDashCap197819, GdipSetPenDashCap197819, (QGpPen* pen, GpDashCap dashCap), (pen, dashCap)) \
  X(QGpSetPenLineJoin, GdipSetPenLineJoin, (QGpPen* pen, GpLineJoin lineJoin), (pen, lineJoin)) \
  X(QGpSetPenCustomStartCap, GdipSetPenCustomStartCap, (QGpPen* pen, QGpCustomLineCap* customCap), (pen, customCap)) \
  X(QGpSetPenCustomEndCap, GdipSetPenCustomEndCap, (QGpPen* pen, QGpCustomLineCap* customCap), (pen, customCap)) \
  X(QGpSetPenMiterLimit, GdipSetPenMiterLimit, (QGpPen* pen, REAL miterLimit), (pen, miterLimit)) \
  X(QGpSetPenMode, GdipSetPenMode, (QGpPen* pen, GpPenAlignment penMode), (pen, penMode)) \
  X(QGpSetPenTransform, GdipSetPenTransform, (QGpPen* pen, QGpMatrix* matrix), (pen, matrix)) \
  X(QGpGetPenTransform, GdipGetPenTransform, (QGpPen* pen, QGpMatrix* matrix), (pen, matrix)) \
  X(QGpResetPenTransform, GdipResetPenTransform, (QGpPen* pen), (pen)) \
  X(QGpMultiplyPenTransform, GdipMultiplyPenTransform, (QGpPen* pen, QGpMatrix* matrix, GpMatrixOrder order), (pen, matrix, order)) \
  X(QGpTranslatePenTransform, GdipTranslatePenTransform, (QGpPen* pen, REAL dx, REAL dy, GpMatrixOrder order), (pen, dx, dy, order)) \
  X(QGpScalePenTransform, GdipScalePenTransform, (QGpPen* pen, REAL sx, REAL sy, GpMatrixOrder order), (pen, sx, sy, order)) \
  X(QGpRotatePenTransform, GdipRotatePenTransform, (QGpPen* pen, REAL angle, GpMatrixOrder order), (pen, angle, order)) \
  X(QGpSetPenColor, GdipSetPenColor, (QGpPen* pen, ARGB argb), (pen, argb)) \
  X(QGpSetPenBrushFill, GdipSetPenBrushFill, (QGpPen* pen, QGpBrush* brush), (pen, brush)) \
  X(QGpSetPenDashStyle, GdipSetPenDashStyle, (QGpPen* pen, GpDashStyle dashstyle), (pen, dashstyle)) \
  X(QGpSetPenDashOffset, GdipSetPenDashOffset, (QGpPen* pen, REAL offset), (pen, offset)) \
  X(QGpSetPenDashArray, GdipSetPenDashArray, (QGpPen* pen, const REAL* dash, INT count), (pen, dash, count)) \
  X(QGpSetPenCompoundArray, GdipSetPenCompoundArray, (QGpPen* pen, const REAL* dash, INT count), (pen, dash, count)) \
  X(QGpSetInfinite, GdipSetInfinite, (QGpRegion* region), (region)) \
  X(QGpSetEmpty, GdipSetEmpty, (QGpRegion* region), (region)) \
  X(QGpCombineRegionRect, GdipCombineRegionRect, (QGpRegion* region, const GpRectF* rect, GpCombineMode combineMode), (region, rect, combineMode)) \
  X(QGpCombineRegionRectI, GdipCombineRegionRectI, (QGpRegion* region, const GpRect* rect, GpCombineMode combineMode), (region, rect, combineMode)) \
  X(QGpCombineRegionPath, GdipCombineRegionPath, (QGpRegion* region, QGpPath* path, GpCombineMode combineMode), (region, path, combineMode)) \
  X(QGpCombineRegionRegion, GdipCombineRegionRegion, (QGpRegion* region, QGpRegion* region2, GpCombineMode combineMode), (region, region2, combineMode)) \
  X(QGpTranslateRegion, GdipTranslateRegion, (QGpRegion* region, REAL dx, REAL dy), (region, dx, dy)) \
  X(QGpTranslateRegionI, GdipTranslateRegionI, (QGpRegion* region, INT dx, INT dy), (region, dx, dy)) \
  X(QGpTransformRegion, GdipTransformRegion, (QGpRegion* region, QGpMatrix* matrix), (region, matrix)) \
  X(QGpGetRegionBounds, GdipGetRegionBounds, (QGpRegion* region, QGpGraphics* graphics, GpRectF* rect), (region, graphics, rect)) \
  X(QGpGetRegionBoundsI, GdipGetRegionBoundsI, (QGpRegion* region, QGpGraphics* graphics, GpRect* rect), (region, graphics, rect)) \
  X(QGpIsEmptyRegion, GdipIsEmptyRegion, (QGpRegion* region, QGpGraphics* graphics, BOOL* result), (region, graphics, result)) \
  X(QGpIsInfiniteRegion, GdipIsInfiniteRegion, (QGpRegion* region, QGpGraphics* graphics, BOOL* result), (region, graphics, result)) \
  X(QGpIsEqualRegion, GdipIsEqualRegion, (QGpRegion* region, QGpRegion* region2, QGpGraphics* graphics, BOOL* result), (region, region2, graphics, result)) \
  X(QGpGetRegionDataSize, GdipGetRegionDataSize, (QGpRegion* region, UINT* bufferSize), (region, bufferSize)) \
  X(QGpGetRegionData, GdipGetRegionData, (QGpRegion* region, BYTE* buffer, UINT bufferSize, UINT* sizeFilled), (region, buffer, bufferSize, sizeFilled)) \
  X(QGpIsVisibleRegionPoint, GdipIsVisibleRegionPoint, (QGpRegion* region, REAL x, REAL y, QGpGraphics* graphics, BOOL* result), (region, x, y, graphics, result)) \
  X(QGpIsVisibleRegionPointI, GdipIsVisibleRegionPointI, (QGpRegion* region, INT x, INT y, QGpGraphics* graphics, BOOL* result), (region, x, y, graphics, result)) \
  X(QGpIsVisibleRegionRect, GdipIsVisibleRegionRect, (QGpRegion* region, REAL x, REAL y, REAL width, REAL height, QGpGraphics* graphics, BOOL* result), (region, x, y, width, height, graphics, result)) \
  X(QGpIsVisibleRegionRectI, GdipIsVisibleRegionRectI, (QGpRegion* region, INT x, INT y, INT width, INT height, QGpGraphics* graphics, BOOL* result), (region, x, y, width, height, graphics, result)) \
  X(QGpGetRegionScansCount, GdipGetRegionScansCount, (QGpRegion* region, UINT* count, QGpMatrix* matrix), (region, count, matrix)) \
  X(QGpGetRegionScans, GdipGetRegionScans, (QGpRegion* region, GpRectF* rects, INT* count, QGpMatrix* matrix), (region, rects, count, matrix)) \
  X(QGpGetRegionScansI, GdipGetRegionScansI, (QGpRegion* region, GpRect* rects, INT* count, QGpMatrix* matrix), (region, rects, count, matrix)) \
  X(QGpSetMatrixElements, GdipSetMatrixElements, (QGpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy), (matrix, m11, m12, m21, m22, dx, dy)) \
  X(QGpTranslateMatrix, GdipTranslateMatrix, (QGpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order), (matrix, offsetX, offsetY, order)) \
  X(QGpScaleMatrix, GdipScaleMatrix, (QGpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order), (matrix, scaleX, scaleY, order)) \
  X(QGpRotateMatrix, GdipRotateMatrix, (QGpMatrix* matrix, REAL angle, GpMatrixOrder order), (matrix, angle, order)) \
  X(QGpShearMatrix, GdipShearMatrix, (QGpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order), (matrix, shearX, shearY, order)) \
  X(QGpInvertMatrix, GdipInvertMatrix, (QGpMatrix* matrix), (matrix)) \
  X(QGpTransformMatrixPoints, GdipTransformMatrixPoints, (QGpMatrix* matrix, GpPointF* pts, INT count), (matrix, pts, count)) \
  X(QGpTransformMatrixPointsI, GdipTransformMatrixPointsI, (QGpMatrix* matrix, GpPoint* pts, INT count), (matrix, pts, count)) \
  X(QGpVectorTransformMatrixPoints, GdipVectorTransformMatrixPoints, (QGpMatrix* matrix, GpPointF* pts, INT count), (matrix, pts, count)) \
  X(QGpVectorTransformMatrixPointsI, GdipVectorTransformMatrixPointsI, (QGpMatrix* matrix, GpPoint* pts, INT count), (matrix, pts, count)) \
  X(QGpGetMatrixElements, GdipGetMatrixElements, (QGpMatrix* matrix, REAL* matrixOut), (matrix, matrixOut)) \
  X(QGpBitmapLockBits, GdipBitmapLockBits, (QGpImage* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData), (bitmap, rect, flags, format, lockedBitmapData)) \
  X(QGpBitmapUnlockBits, GdipBitmapUnlockBits, (QGpImage* bitmap, BitmapData* lockedBitmapData), (bitmap, lockedBitmapData)) \
  X(QGpBitmapGetPixel, GdipBitmapGetPixel, (QGpImage* bitmap, INT x, INT y, ARGB* color), (bitmap, x, y, color)) \
  X(QGpBitmapSetPixel, GdipBitmapSetPixel, (QGpImage* bitmap, INT x, INT y, ARGB color), (bitmap, x, y, color)) \
  X(QGpBitmapSetResolution, GdipBitmapSetResolution, (QGpImage* bitmap, REAL xdpi, REAL ydpi), (bitmap, xdpi, ydpi)) \
  X(QGpSaveImageToFile, GdipSaveImageToFile, (QGpImage* image, const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams), (image, filename, clsidEncoder, encoderParams)) \
  X(QGpSaveImageToStream, GdipSaveImageToStream, (QGpImage* image, IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams), (image, stream, clsidEncoder, encoderParams)) \
  X(QGpSaveAdd, GdipSaveAdd, (QGpImage* image, const EncoderParameters* encoderParams), (image, encoderParams)) \
  X(QGpGetImageBounds, GdipGetImageBounds, (QGpImage* image, GpRectF* srcRect, GpUnit* srcUnit), (image, srcRect, srcUnit)) \
  X(QGpGetImageDimension, GdipGetImageDimension, (QGpImage* image, REAL* width, REAL* height), (image, width, height)) \
  X(QGpGetImageType, GdipGetImageType, (QGpImage* image, GpImageType* type), (image, type)) \
  X(QGpGetImageWidth, GdipGetImageWidth, (QGpImage* image, UINT* width), (image, width)) \
  X(QGpGetImageHeight, GdipGetImageHeight, (QGpImage* image, UINT* height), (image, height)) \
  X(QGpGetImageHorizontalResolution, GdipGetImageHorizontalResolution, (QGpImage* image, REAL* resolution), (image, resolution)) \
  X(QGpGetImageVerticalResolution, GdipGetImageVerticalResolution, (QGpImage* image, REAL* resolution), (image, resolution)) \
  X(QGpGetImageFlags, GdipGetImageFlags, (QGpImage* image, UINT* flags), (image, flags)) \
  X(QGpGetImageRawFormat, GdipGetImageRawFormat, (QGpImage* image, GUID* format), (image, format)) \
  X(QGpGetImagePixelFormat, GdipGetImagePixelFormat, (QGpImage* image, PixelFormat* format), (image, format)) \
  X(QGpImageGetFrameDimensionsCount, GdipImageGetFrameDimensionsCount, (QGpImage* image, UINT* count), (image, count)) \
  X(QGpImageGetFrameDimensionsList, GdipImageGetFrameDimensionsList, (QGpImage* image, GUID* dimensionIDs, UINT count), (image, dimensionIDs, count)) \
  X(QGpImageGetFrameCount, GdipImageGetFrameCount, (QGpImage* image, const GUID* dimensionID, UINT* count), (image, dimensionID, count)) \
  X(QGpImageSelectActiveFrame, GdipImageSelectActiveFrame, (QGpImage* image, const GUID* dimensionID, UINT frameIndex), (image, dimensionID, frameIndex)) \
  X(QGpImageRotateFlip, GdipImageRotateFlip, (QGpImage* image, GpRotateFlipType rfType), (image, rfType)) \
  X(QGpGetImagePalette, GdipGetImagePalette, (QGpImage* image, ColorPalette* palette, INT size), (image, palette, size)) \
  X(QGpSetImagePalette, GdipSetImagePalette, (QGpImage* image, const ColorPalette* palette), (image, palette)) \
  X(QGpGetImagePaletteSize, GdipGetImagePaletteSize, (QGpImage* image, INT* size), (image, size)) \
  X(QGpGetPropertyCount, GdipGetPropertyCount, (QGpImage* image, UINT* numOfProperty), (image, numOfProperty)) \
  X(QGpSetImageAttributesToIdentity, GdipSetImageAttributesToIdentity, (QGpImageAttributes* imageattr, INT type), (imageattr, type)) \
  X(QGpResetImageAttributes, GdipResetImageAttributes, (QGpImageAttributes* imageattr, INT type), (imageattr, type)) \
  X(QGpSetImageAttributesWrapMode, GdipSetImageAttributesWrapMode, (QGpImageAttributes* imageAttr, GpWrapMode wrap, ARGB argb, BOOL clamp), (imageAttr, wrap, argb, clamp)) \
  X(QGpGetImageAttributesAdjustedPalette, GdipGetImageAttributesAdjustedPalette, (QGpImageAttributes* imageattr, ColorPalette* colorPalette, INT colorAdjustType), (imageattr, colorPalette, colorAdjustType)) \
  X(QGpGetMetafileHeaderFromMetafile, GdipGetMetafileHeaderFromMetafile, (QGpImage* metafile, MetafileHeader* header), (metafile, header)) \
  X(QGpPlayMetafileRecord, GdipPlayMetafileRecord, (QGpImage* metafile, INT recordType, UINT flags, UINT dataSize, const BYTE* data), (metafile, recordType, flags, dataSize, data)) \
  X(QGpDrawImageRectRect, GdipDrawImageRectRect, (QGpGraphics* graphics, QGpImage* image, REAL dstx, REAL dsty, REAL dstwidth, REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit, QGpImageAttributes* imageAttributes, void* callback, void* callbackData), (graphics, image, dstx, dsty, dstwidth, dstheight, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData)) \
  X(QGpDrawImageRectRectI, GdipDrawImageRectRectI, (QGpGraphics* graphics, QGpImage* image, INT dstx, INT dsty, INT dstwidth, INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit, QGpImageAttributes* imageAttributes, void* callback, void* callbackData), (graphics, image, dstx, dsty, dstwidth, dstheight, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData)) \
  X(QGpDrawImagePointsRect, GdipDrawImagePointsRect, (QGpGraphics* graphics, QGpImage* image, const GpPointF* points, INT count, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit, QGpImageAttributes* imageAttributes, void* callback, void* callbackData), (graphics, image, points, count, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData)) \
  X(QGpDrawImagePointsRectI, GdipDrawImagePointsRectI, (QGpGraphics* graphics, QGpImage* image, const GpPoint* points, INT count, INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit, QGpImageAttributes* imageAttributes, void* callback, void* callbackData), (graphics, image, points, count, srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData)) \
  X(QGpEnumerateMetafileSrcRectDestRect, GdipEnumerateMetafileSrcRectDestRect, (QGpGraphics* graphics, QGpImage* metafile, const GpRectF* destRect, const GpRectF* srcRect, GpUnit srcUnit, EnumerateMetafileProc callback, void* callbackData, QGpImageAttributes* imageAttributes), (graphics, metafile, destRect, srcRect, srcUnit, callback, callbackData, imageAttributes)) \
  X(QGpEnumerateMetafileSrcRectDestRectI, GdipEnumerateMetafileSrcRectDestRectI, (QGpGraphics* graphics, QGpImage* metafile, const GpRect* destRect, const GpRect* srcRect, GpUnit srcUnit, EnumerateMetafileProc callback, void* callbackData, QGpImageAttributes* imageAttributes), (graphics, metafile, destRect, srcRect, srcUnit, callback, callbackData, imageAttributes))

// Getters and cap setters that answer Ok once every pointer argument is
// given, whatever the drawing interface reported.
#define QGP_CHECKED_GETTERS(X) \
  X(QGpGetHatchStyle, GdipGetHatchStyle, (QGpBrush* brush, INT* hatchstyle), (brush, hatchstyle)) \
  X(QGpGetHatchForegroundColor, GdipGetHatchForegroundColor, (QGpBrush* brush, ARGB* forecol), (brush, forecol)) \
  X(QGpGetHatchBackgroundColor, GdipGetHatchBackgroundColor, (QGpBrush* brush, ARGB* backcol), (brush, backcol)) \
  X(QGpGetSolidFillColor, GdipGetSolidFillColor, (QGpBrush* brush, ARGB* color), (brush, color)) \
  X(QGpGetTextureWrapMode, GdipGetTextureWrapMode, (QGpBrush* brush, GpWrapMode* wrapmode), (brush, wrapmode)) \
  X(QGpGetLineWrapMode, GdipGetLineWrapMode, (QGpBrush* brush, GpWrapMode* wrapmode), (brush, wrapmode)) \
  X(QGpGetLineGammaCorrection, GdipGetLineGammaCorrection, (QGpBrush* brush, BOOL* useGammaCorrection), (brush, useGammaCorrection)) \
  X(QGpGetLineBlendCount, GdipGetLineBlendCount, (QGpBrush* brush, INT* count), (brush, count)) \
  X(QGpGetPathGradientGammaCorrection, GdipGetPathGradientGammaCorrection, (QGpBrush* brush, BOOL* useGammaCorrection), (brush, useGammaCorrection)) \
  X(QGpGetPathGradientBlendCount, GdipGetPathGradientBlendCount, (QGpBrush* brush, INT* count), (brush, count)) \
  X(QGpGetPathGradientPointCount, GdipGetPathGradientPointCount, (QGpBrush* brush, INT* count), (brush, count)) \
  X(QGpGetPathGradientSurroundColorCount, GdipGetPathGradientSurroundColorCount, (QGpBrush* brush, INT* count), (brush, count)) \
  X(QGpGetPathGradientCenterColor, GdipGetPathGradientCenterColor, (QGpBrush* brush, ARGB* colors), (brush, colors)) \
  X(QGpGetPathGradientWrapMode, GdipGetPathGradientWrapMode, (QGpBrush* brush, GpWrapMode* wrapmode), (brush, wrapmode)) \
  X(QGpGetPathGradientFocusScales, GdipGetPathGradientFocusScales, (QGpBrush* brush, REAL* xScale, REAL* yScale), (brush, xScale, yScale)) \
  X(QGpGetPenWidth, GdipGetPenWidth, (QGpPen* pen, REAL* width), (pen, width)) \
  X(QGpGetPenStartCap, GdipGetPenStartCap, (QGpPen* pen, GpLineCap* startCap), (pen, startCap)) \
  X(QGpGetPenEndCap, GdipGetPenEndCap, (QGpPen* pen, GpLineCap* endCap), (pen, endCap)) \
  X(QGpGetPenDashCap197819, GdipGetPenDashCap197819, (QGpPen* pen, GpDashCap* dashCap), (pen, dashCap)) \
  X(QGpGetPenLineJoin, GdipGetPenLineJoin, (QGpPen* pen, GpLineJoin* lineJoin), (pen, lineJoin)) \
  X(QGpGetPenMiterLimit, GdipGetPenMiterLimit, (QGpPen* pen, REAL* miterLimit), (pen, miterLimit)) \
  X(QGpGetPenMode, GdipGetPenMode, (QGpPen* pen, GpPenAlignment* penMode), (pen, penMode)) \
  X(QGpGetPenFillType, GdipGetPenFillType, (QGpPen* pen, GpPenType* type), (pen, type)) \
  X(QGpGetPenDashStyle, GdipGetPenDashStyle, (QGpPen* pen, GpDashStyle* dashstyle), (pen, dashstyle)) \
  X(QGpGetPenDashOffset, GdipGetPenDashOffset, (QGpPen* pen, REAL* offset), (pen, offset)) \
  X(QGpGetPenDashCount, GdipGetPenDashCount, (QGpPen* pen, INT* count), (pen, count)) \
  X(QGpGetPenCompoundCount, GdipGetPenCompoundCount, (QGpPen* pen, INT* count), (pen, count)) \
  X(QGpSetCustomLineCapStrokeCaps, GdipSetCustomLineCapStrokeCaps, (QGpCustomLineCap* customCap, GpLineCap startCap, GpLineCap endCap), (customCap, startCap, endCap)) \
  X(QGpSetCustomLineCapStrokeJoin, GdipSetCustomLineCapStrokeJoin, (QGpCustomLineCap* customCap, GpLineJoin lineJoin), (customCap, lineJoin)) \
  X(QGpSetCustomLineCapBaseCap, GdipSetCustomLineCapBaseCap, (QGpCustomLineCap* customCap, GpLineCap baseCap), (customCap, baseCap)) \
  X(QGpSetCustomLineCapBaseInset, GdipSetCustomLineCapBaseInset, (QGpCustomLineCap* customCap, REAL inset), (customCap, inset)) \
  X(QGpSetCustomLineCapWidthScale, GdipSetCustomLineCapWidthScale, (QGpCustomLineCap* customCap, REAL widthScale), (customCap, widthScale)) \
  X(QGpGetCustomLineCapStrokeCaps, GdipGetCustomLineCapStrokeCaps, (QGpCustomLineCap* customCap, GpLineCap* startCap, GpLineCap* endCap), (customCap, startCap, endCap)) \
  X(QGpGetCustomLineCapStrokeJoin, GdipGetCustomLineCapStrokeJoin, (QGpCustomLineCap* customCap, GpLineJoin* lineJoin), (customCap, lineJoin)) \
  X(QGpGetCustomLineCapBaseCap, GdipGetCustomLineCapBaseCap, (QGpCustomLineCap* customCap, GpLineCap* baseCap), (customCap, baseCap)) \
  X(QGpGetCustomLineCapBaseInset, GdipGetCustomLineCapBaseInset, (QGpCustomLineCap* customCap, REAL* inset), (customCap, inset)) \
  X(QGpGetCustomLineCapWidthScale, GdipGetCustomLineCapWidthScale, (QGpCustomLineCap* customCap, REAL* widthScale), (customCap, widthScale)) \
  X(QGpIsMatrixInvertible, GdipIsMatrixInvertible, (QGpMatrix* matrix, BOOL* result), (matrix, result)) \
  X(QGpIsMatrixIdentity, GdipIsMatrixIdentity, (QGpMatrix* matrix, BOOL* result), (matrix, result)) \
  X(QGpIsMatrixEqual, GdipIsMatrixEqual, (QGpMatrix* matrix, QGpMatrix* matrix2, BOOL* result), (matrix, matrix2, result))

// Pen drawing: the pen's colour is resolved on the graphics first.
#define QGP_PEN_DRAWERS(X) \
  X(QGpDrawLine, GdipDrawLine, (QGpGraphics* graphics, QGpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2), (graphics, pen, x1, y1, x2, y2)) \
  X(QGpDrawLineI, GdipDrawLineI, (QGpGraphics* graphics, QGpPen* pen, INT x1, INT y1, INT x2, INT y2), (graphics, pen, x1, y1, x2, y2)) \
  X(QGpDrawLines, GdipDrawLines, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawLinesI, GdipDrawLinesI, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawBezier, GdipDrawBezier, (QGpGraphics* graphics, QGpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4), (graphics, pen, x1, y1, x2, y2, x3, y3, x4, y4)) \
  X(QGpDrawBezierI, GdipDrawBezierI, (QGpGraphics* graphics, QGpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4), (graphics, pen, x1, y1, x2, y2, x3, y3, x4, y4)) \
  X(QGpDrawBeziers, GdipDrawBeziers, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawBeziersI, GdipDrawBeziersI, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawRectangle, GdipDrawRectangle, (QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height), (graphics, pen, x, y, width, height)) \
  X(QGpDrawRectangleI, GdipDrawRectangleI, (QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height), (graphics, pen, x, y, width, height)) \
  X(QGpDrawRectangles, GdipDrawRectangles, (QGpGraphics* graphics, QGpPen* pen, const GpRectF* rects, INT count), (graphics, pen, rects, count)) \
  X(QGpDrawRectanglesI, GdipDrawRectanglesI, (QGpGraphics* graphics, QGpPen* pen, const GpRect* rects, INT count), (graphics, pen, rects, count)) \
  X(QGpDrawEllipse, GdipDrawEllipse, (QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height), (graphics, pen, x, y, width, height)) \
  X(QGpDrawEllipseI, GdipDrawEllipseI, (QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height), (graphics, pen, x, y, width, height)) \
  X(QGpDrawPolygon, GdipDrawPolygon, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawPolygonI, GdipDrawPolygonI, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawPath, GdipDrawPath, (QGpGraphics* graphics, QGpPen* pen, QGpPath* path), (graphics, pen, path)) \
  X(QGpDrawCurve, GdipDrawCurve, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawCurveI, GdipDrawCurveI, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawCurve2, GdipDrawCurve2, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count, REAL tension), (graphics, pen, points, count, tension)) \
  X(QGpDrawCurve2I, GdipDrawCurve2I, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count, REAL tension), (graphics, pen, points, count, tension)) \
  X(QGpDrawCurve3, GdipDrawCurve3, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count, INT offset, INT numberOfSegments, REAL tension), (graphics, pen, points, count, offset, numberOfSegments, tension)) \
  X(QGpDrawCurve3I, GdipDrawCurve3I, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count, INT offset, INT numberOfSegments, REAL tension), (graphics, pen, points, count, offset, numberOfSegments, tension)) \
  X(QGpDrawClosedCurve, GdipDrawClosedCurve, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawClosedCurveI, GdipDrawClosedCurveI, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count), (graphics, pen, points, count)) \
  X(QGpDrawClosedCurve2, GdipDrawClosedCurve2, (QGpGraphics* graphics, QGpPen* pen, const GpPointF* points, INT count, REAL tension), (graphics, pen, points, count, tension)) \
  X(QGpDrawClosedCurve2I, GdipDrawClosedCurve2I, (QGpGraphics* graphics, QGpPen* pen, const GpPoint* points, INT count, REAL tension), (graphics, pen, points, count, tension))

// Brush filling: the brush's colours are resolved on the graphics first.
#define QGP_BRUSH_FILLERS(X) \
  X(QGpFillRectangle, GdipFillRectangle, (QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height), (graphics, brush, x, y, width, height)) \
  X(QGpFillRectangleI, GdipFillRectangleI, (QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height), (graphics, brush, x, y, width, height)) \
  X(QGpFillRectangles, GdipFillRectangles, (QGpGraphics* graphics, QGpBrush* brush, const GpRectF* rects, INT count), (graphics, brush, rects, count)) \
  X(QGpFillRectanglesI, GdipFillRectanglesI, (QGpGraphics* graphics, QGpBrush* brush, const GpRect* rects, INT count), (graphics, brush, rects, count)) \
  X(QGpFillPolygon, GdipFillPolygon, (QGpGraphics* graphics, QGpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode), (graphics, brush, points, count, fillMode)) \
  X(QGpFillPolygonI, GdipFillPolygonI, (QGpGraphics* graphics, QGpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode), (graphics, brush, points, count, fillMode)) \
  X(QGpFillPolygon2, GdipFillPolygon2, (QGpGraphics* graphics, QGpBrush* brush, const GpPointF* points, INT count), (graphics, brush, points, count)) \
  X(QGpFillPolygon2I, GdipFillPolygon2I, (QGpGraphics* graphics, QGpBrush* brush, const GpPoint* points, INT count), (graphics, brush, points, count)) \
  X(QGpFillEllipse, GdipFillEllipse, (QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height), (graphics, brush, x, y, width, height)) \
  X(QGpFillEllipseI, GdipFillEllipseI, (QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height), (graphics, brush, x, y, width, height)) \
  X(QGpFillPath, GdipFillPath, (QGpGraphics* graphics, QGpBrush* brush, QGpPath* path), (graphics, brush, path)) \
  X(QGpFillClosedCurve, GdipFillClosedCurve, (QGpGraphics* graphics, QGpBrush* brush, const GpPointF* points, INT count), (graphics, brush, points, count)) \
  X(QGpFillClosedCurveI, GdipFillClosedCurveI, (QGpGraphics* graphics, QGpBrush* brush, const GpPoint* points, INT count), (graphics, brush, points, count)) \
  X(QGpFillClosedCurve2, GdipFillClosedCurve2, (QGpGraphics* graphics, QGpBrush* brush, const GpPointF* points, INT count, REAL tension, GpFillMode fillMode), (graphics, brush, points, count, tension, fillMode)) \
  X(QGpFillClosedCurve2I, GdipFillClosedCurve2I, (QGpGraphics* graphics, QGpBrush* brush, const GpPoint* points, INT count, REAL tension, GpFillMode fillMode), (graphics, brush, points, count, tension, fillMode)) \
  X(QGpFillRegion, GdipFillRegion, (QGpGraphics* graphics, QGpBrush* brush, QGpRegion* region), (graphics, brush, region))

#define QGP_DECLARE(name, gdip, params, args) QZ_EXPORT GpStatus name params;
QGP_FORWARDERS(QGP_DECLARE)
QGP_CHECKED_GETTERS(QGP_DECLARE)
QGP_PEN_DRAWERS(QGP_DECLARE)
QGP_BRUSH_FILLERS(QGP_DECLARE)
#undef QGP_DECLARE

// ---------------------------------------------------------------------------
// Text and fonts.
//
// A family name that begins with '@' (a vertical East Asian family) makes a
// font without a native font: the handle keeps a logical font (the whole
// name, '@' included), its size and unit, and the text is drawn through GDI
// into a bitmap that is blended onto the graphics with the brush's alpha.
// Such families have no vertical faces here; the text is drawn upright.
// Wherever a caller gives no string format, the layer's default format is
// used: generic typographic with StringFormatFlagsMeasureTrailingSpaces.
using QGpFontFamily = QGpObject;
using QGpFont = QGpObject;
using QGpFontCollection = QGpObject;
using QGpStringFormat = QGpObject;

// Font families. The generic families (fontconfig's sans-serif, serif and
// monospace) belong to the layer: callers never delete them.
QZ_EXPORT GpStatus QGpCreateFontFamilyFromName(const WCHAR* name, QGpFontCollection* collection, QGpFontFamily** out);
QZ_EXPORT GpStatus QGpCloneFontFamily(QGpFontFamily* family, QGpFontFamily** out);
QZ_EXPORT GpStatus QGpDeleteFontFamily(QGpFontFamily* family);
QZ_EXPORT GpStatus QGpGetGenericFontFamilySansSerif(QGpFontFamily** out);
QZ_EXPORT GpStatus QGpGetGenericFontFamilySerif(QGpFontFamily** out);
QZ_EXPORT GpStatus QGpGetGenericFontFamilyMonospace(QGpFontFamily** out);

// Fonts. A family that does not exist gives a font of the generic
// sans-serif family.
QZ_EXPORT GpStatus QGpCreateFont(QGpFontFamily* family, REAL emSize, INT style, GpUnit unit, QGpFont** out);
QZ_EXPORT GpStatus QGpCreateFontFromFamilyName(const WCHAR* name, REAL emSize, INT style, GpUnit unit,
                                               QGpFontCollection* collection, QGpFont** out);
QZ_EXPORT GpStatus QGpCreateFontFromLogfontW(PaintDevice* device, const LOGFONTW* logfont, QGpFont** out);
QZ_EXPORT GpStatus QGpCreateFontFromLogfontA(PaintDevice* device, const LOGFONTA* logfont, QGpFont** out);
QZ_EXPORT GpStatus QGpCreateFontFromDevice(PaintDevice* device, QGpFont** out);
QZ_EXPORT GpStatus QGpCloneFont(QGpFont* font, QGpFont** out);
QZ_EXPORT GpStatus QGpDeleteFont(QGpFont* font);
QZ_EXPORT GpStatus QGpGetFamily(QGpFont* font, QGpFontFamily** out);
QZ_EXPORT GpStatus QGpGetFontStyle(QGpFont* font, INT* style);
QZ_EXPORT GpStatus QGpGetFontSize(QGpFont* font, REAL* size);
QZ_EXPORT GpStatus QGpGetFontUnit(QGpFont* font, GpUnit* unit);
QZ_EXPORT GpStatus QGpGetFontHeight(QGpFont* font, QGpGraphics* graphics, REAL* height);
QZ_EXPORT GpStatus QGpGetFontHeightGivenDPI(QGpFont* font, REAL dpi, REAL* height);
QZ_EXPORT GpStatus QGpGetLogFontA(QGpFont* font, QGpGraphics* graphics, LOGFONTA* logfont);
QZ_EXPORT GpStatus QGpGetLogFontW(QGpFont* font, QGpGraphics* graphics, LOGFONTW* logfont);
// The average character width in the graphics' page unit; 2.0 without a
// graphics. A graphics made on an image measures on a 96-dpi memory device.
QZ_EXPORT GpStatus QGpGetFontWidth(QGpFont* font, QGpGraphics* graphics, REAL* width);

// Font collections.
QZ_EXPORT GpStatus QGpNewInstalledFontCollection(QGpFontCollection** out);
QZ_EXPORT GpStatus QGpNewPrivateFontCollection(QGpFontCollection** out);
// Both release the handle and set the caller's variable to null.
QZ_EXPORT GpStatus QGpDeleteInstalledFontCollection(QGpFontCollection** collection);
QZ_EXPORT GpStatus QGpDeletePrivateFontCollection(QGpFontCollection** collection);
// Every family found becomes a new handle in the caller's array.
QZ_EXPORT GpStatus QGpGetFontCollectionFamilyList(QGpFontCollection* collection, INT count, QGpFontFamily** families,
                                                  INT* found);

// String formats: a new format is a copy of the default format with the
// given flags added; the generic formats are not offered (NotImplemented).
QZ_EXPORT GpStatus QGpCreateStringFormat(INT flags, LANGID language, QGpStringFormat** out);
QZ_EXPORT GpStatus QGpStringFormatGetGenericDefault(QGpStringFormat** out);
QZ_EXPORT GpStatus QGpStringFormatGetGenericTypographic(QGpStringFormat** out);
QZ_EXPORT GpStatus QGpCloneStringFormat(QGpStringFormat* format, QGpStringFormat** out);
QZ_EXPORT GpStatus QGpDeleteStringFormat(QGpStringFormat* format);
QZ_EXPORT GpStatus QGpSetStringFormatTabStops(QGpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops);
QZ_EXPORT GpStatus QGpGetStringFormatTabStops(QGpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops);
QZ_EXPORT GpStatus QGpSetStringFormatMeasurableCharacterRanges(QGpStringFormat* format, INT rangeCount,
                                                               const CharacterRange* ranges);
QZ_EXPORT GpStatus QGpGetStringFormatMeasurableCharacterRangeCount(QGpStringFormat* format, INT* count);
QZ_EXPORT GpStatus QGpGetStringFormatDigitSubstitution(QGpStringFormat* format, LANGID* language,
                                                       GpStringDigitSubstitute* substitute);

// Text. Lengths count UTF-16 units (-1: up to the terminating zero).
QZ_EXPORT GpStatus QGpDrawString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, const GpRectF* layoutRect,
                                 QGpStringFormat* format, QGpBrush* brush);
// An '@' font measures with the GDI font its text is drawn with: one line,
// at the layout rectangle's origin.
QZ_EXPORT GpStatus QGpMeasureString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font,
                                    const GpRectF* layoutRect, QGpStringFormat* format, GpRectF* boundingBox,
                                    INT* codepointsFitted, INT* linesFilled);
// Effects: 0 plain; 1 with an opaque black shadow one device pixel right of
// and below the text (the answer is the drawing's); any other effect draws
// nothing and answers NotImplemented.
constexpr INT QGP_TEXT_EFFECT_NONE = 0;
constexpr INT QGP_TEXT_EFFECT_SHADOW = 1;
QZ_EXPORT GpStatus QGpDrawEffectString(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font,
                                       const GpRectF* layoutRect, QGpStringFormat* format, QGpBrush* brush, INT effect);
// Draws character i of the text at positions[i] (x, y pairs) for the first
// min(count, length) characters; the answer is the last character's.
QZ_EXPORT GpStatus QGpDrawStrings(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font, INT count,
                                  const GpPointF* positions, QGpStringFormat* format, QGpBrush* brush, INT effect);
// Not offered: NotImplemented.
QZ_EXPORT GpStatus QGpMeasureCharacterRanges(QGpGraphics* graphics, const WCHAR* text, INT length, QGpFont* font,
                                             const GpRectF* layoutRect, QGpStringFormat* format, INT regionCount,
                                             QGpRegion** regions);
QZ_EXPORT GpStatus QGpDrawDriverString(QGpGraphics* graphics, const USHORT* text, INT length, QGpFont* font,
                                       QGpBrush* brush, const GpPointF* positions, INT flags, QGpMatrix* matrix);
QZ_EXPORT GpStatus QGpMeasureDriverString(QGpGraphics* graphics, const USHORT* text, INT length, QGpFont* font,
                                          const GpPointF* positions, INT flags, QGpMatrix* matrix, GpRectF* boundingBox);

// ---------------------------------------------------------------------------
// Paths and path iterators.
//
// Arc and pie angles turn counter-clockwise, in degrees, on the y-down page:
// start 0 is the positive x axis and a sweep of +90 goes up to the negative
// y axis. The drawing interface turns clockwise; the layer hands it
// 360 - start and -sweep.
using QGpPathIterator = QGpObject;

QZ_EXPORT GpStatus QGpCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, QGpPath** out);
QZ_EXPORT GpStatus QGpCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode, QGpPath** out);
QZ_EXPORT GpStatus QGpClonePath(QGpPath* path, QGpPath** out);
// Reverses the order of the points (markers and figures follow them).
QZ_EXPORT GpStatus QGpReversePath(QGpPath* path);
QZ_EXPORT GpStatus QGpAddPathArc(QGpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus QGpAddPathArcI(QGpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus QGpAddPathPie(QGpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus QGpAddPathPieI(QGpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
// The integers become floats: the same rectangle as QGpAddPathRectangle.
QZ_EXPORT GpStatus QGpAddPathRectangleI(QGpPath* path, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus QGpCreatePathIter(QGpPathIterator** out, QGpPath* path);
QZ_EXPORT GpStatus QGpDeletePathIter(QGpPathIterator* iterator);
QZ_EXPORT GpStatus QGpPathIterRewind(QGpPathIterator* iterator);
// 1 when the handle holds an iterator, else 0.
QZ_EXPORT GpStatus QGpPathIterIsValid(QGpPathIterator* iterator, BOOL* valid);
// The iterator and the result count are required; the other pointers and a
// null path pass as they are; the answer is Ok once the arguments are valid.
QZ_EXPORT GpStatus QGpPathIterNextSubpath(QGpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex,
                                          BOOL* isClosed);
QZ_EXPORT GpStatus QGpPathIterNextSubpathPath(QGpPathIterator* iterator, INT* resultCount, QGpPath* path, BOOL* isClosed);
QZ_EXPORT GpStatus QGpPathIterNextPathType(QGpPathIterator* iterator, INT* resultCount, BYTE* pathType, INT* startIndex,
                                           INT* endIndex);
QZ_EXPORT GpStatus QGpPathIterNextMarker(QGpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex);
QZ_EXPORT GpStatus QGpPathIterNextMarkerPath(QGpPathIterator* iterator, INT* resultCount, QGpPath* path);
QZ_EXPORT GpStatus QGpPathIterGetCount(QGpPathIterator* iterator, INT* count);
QZ_EXPORT GpStatus QGpPathIterGetSubpathCount(QGpPathIterator* iterator, INT* count);
QZ_EXPORT GpStatus QGpPathIterHasCurve(QGpPathIterator* iterator, BOOL* hasCurve);
QZ_EXPORT GpStatus QGpPathIterEnumerate(QGpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types, INT count);
QZ_EXPORT GpStatus QGpPathIterCopyData(QGpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types,
                                       INT startIndex, INT endIndex);

// ---------------------------------------------------------------------------
// XOR feedback and inversion, drawn with GDI on the graphics' device context
// in device pixels mapped through the unit transform tool and clipped to the
// graphics' clip. Drawing the same thing twice restores the pixels. Colours
// are used as stored (a palette reference draws its low 24 bits); pens keep
// their dash style, except that a custom dash draws solid. Answers: InvalidParameter for a null graphics, pen
// or brush, or a brush that is not a solid colour; GenericError when the
// graphics has no native graphics or tool, or the drawing failed.
QZ_EXPORT GpStatus QGpXorDrawRectangle(QGpGraphics* graphics, QGpPen* pen, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus QGpXorDrawRectangleI(QGpGraphics* graphics, QGpPen* pen, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus QGpXorFillRectangle(QGpGraphics* graphics, QGpBrush* brush, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus QGpXorFillRectangleI(QGpGraphics* graphics, QGpBrush* brush, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus QGpInvertRectangle(QGpGraphics* graphics, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus QGpInvertRectangleI(QGpGraphics* graphics, INT x, INT y, INT width, INT height);
// Every figure as a polyline (closed figures return to their first point);
// a path without figures draws nothing and answers Ok.
QZ_EXPORT GpStatus QGpXorDrawPath(QGpGraphics* graphics, QGpPen* pen, QGpPath* path);
// The flattened figures filled by the alternate rule.
QZ_EXPORT GpStatus QGpXorFillPath(QGpGraphics* graphics, QGpBrush* brush, QGpPath* path);

// Forwarders of the text and path families (the first handle is required).
#define QGP_TEXT_PATH_FORWARDERS(X) \
  X(QGpGetFamilyName, GdipGetFamilyName, (QGpFontFamily* family, WCHAR* name, LANGID language), (family, name, language)) \
  X(QGpGetFontCollectionFamilyCount, GdipGetFontCollectionFamilyCount, (QGpFontCollection* collection, INT* numFound), (collection, numFound)) \
  X(QGpPrivateAddFontFile, GdipPrivateAddFontFile, (QGpFontCollection* collection, const WCHAR* filename), (collection, filename)) \
  X(QGpPrivateAddMemoryFont, GdipPrivateAddMemoryFont, (QGpFontCollection* collection, const void* memory, INT length), (collection, memory, length)) \
  X(QGpSetStringFormatFlags, GdipSetStringFormatFlags, (QGpStringFormat* format, INT flags), (format, flags)) \
  X(QGpSetStringFormatAlign, GdipSetStringFormatAlign, (QGpStringFormat* format, GpStringAlignment align), (format, align)) \
  X(QGpSetStringFormatLineAlign, GdipSetStringFormatLineAlign, (QGpStringFormat* format, GpStringAlignment align), (format, align)) \
  X(QGpSetStringFormatTrimming, GdipSetStringFormatTrimming, (QGpStringFormat* format, GpStringTrimming trimming), (format, trimming)) \
  X(QGpSetStringFormatHotkeyPrefix, GdipSetStringFormatHotkeyPrefix, (QGpStringFormat* format, INT hotkeyPrefix), (format, hotkeyPrefix)) \
  X(QGpSetStringFormatDigitSubstitution, GdipSetStringFormatDigitSubstitution, (QGpStringFormat* format, LANGID language, GpStringDigitSubstitute substitute), (format, language, substitute)) \
  X(QGpResetPath, GdipResetPath, (QGpPath* path), (path)) \
  X(QGpGetPointCount, GdipGetPointCount, (QGpPath* path, INT* count), (path, count)) \
  X(QGpGetPathTypes, GdipGetPathTypes, (QGpPath* path, BYTE* types, INT count), (path, types, count)) \
  X(QGpGetPathPoints, GdipGetPathPoints, (QGpPath* path, GpPointF* points, INT count), (path, points, count)) \
  X(QGpGetPathPointsI, GdipGetPathPointsI, (QGpPath* path, GpPoint* points, INT count), (path, points, count)) \
  X(QGpGetPathFillMode, GdipGetPathFillMode, (QGpPath* path, GpFillMode* fillmode), (path, fillmode)) \
  X(QGpSetPathFillMode, GdipSetPathFillMode, (QGpPath* path, GpFillMode fillmode), (path, fillmode)) \
  X(QGpGetPathData, GdipGetPathData, (QGpPath* path, GpPathData* pathData), (path, pathData)) \
  X(QGpStartPathFigure, GdipStartPathFigure, (QGpPath* path), (path)) \
  X(QGpClosePathFigure, GdipClosePathFigure, (QGpPath* path), (path)) \
  X(QGpClosePathFigures, GdipClosePathFigures, (QGpPath* path), (path)) \
  X(QGpSetPathMarker, GdipSetPathMarker, (QGpPath* path), (path)) \
  X(QGpClearPathMarkers, GdipClearPathMarkers, (QGpPath* path), (path)) \
  X(QGpGetPathLastPoint, GdipGetPathLastPoint, (QGpPath* path, GpPointF* lastPoint), (path, lastPoint)) \
  X(QGpAddPathLine, GdipAddPathLine, (QGpPath* path, REAL x1, REAL y1, REAL x2, REAL y2), (path, x1, y1, x2, y2)) \
  X(QGpAddPathLine2, GdipAddPathLine2, (QGpPath* path, const GpPointF* points, INT count), (path, points, count)) \
  X(QGpAddPathBezier, GdipAddPathBezier, (QGpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4), (path, x1, y1, x2, y2, x3, y3, x4, y4)) \
  X(QGpAddPathBeziers, GdipAddPathBeziers, (QGpPath* path, const GpPointF* points, INT count), (path, points, count)) \
  X(QGpAddPathCurve, GdipAddPathCurve, (QGpPath* path, const GpPointF* points, INT count), (path, points, count)) \
  X(QGpAddPathCurve2, GdipAddPathCurve2, (QGpPath* path, const GpPointF* points, INT count, REAL tension), (path, points, count, tension)) \
  X(QGpAddPathCurve3, GdipAddPathCurve3, (QGpPath* path, const GpPointF* points, INT count, INT offset, INT numberOfSegments, REAL tension), (path, points, count, offset, numberOfSegments, tension)) \
  X(QGpAddPathClosedCurve, GdipAddPathClosedCurve, (QGpPath* path, const GpPointF* points, INT count), (path, points, count)) \
  X(QGpAddPathClosedCurve2, GdipAddPathClosedCurve2, (QGpPath* path, const GpPointF* points, INT count, REAL tension), (path, points, count, tension)) \
  X(QGpAddPathRectangle, GdipAddPathRectangle, (QGpPath* path, REAL x, REAL y, REAL width, REAL height), (path, x, y, width, height)) \
  X(QGpAddPathRectangles, GdipAddPathRectangles, (QGpPath* path, const GpRectF* rects, INT count), (path, rects, count)) \
  X(QGpAddPathEllipse, GdipAddPathEllipse, (QGpPath* path, REAL x, REAL y, REAL width, REAL height), (path, x, y, width, height)) \
  X(QGpAddPathPolygon, GdipAddPathPolygon, (QGpPath* path, const GpPointF* points, INT count), (path, points, count)) \
  X(QGpAddPathPath, GdipAddPathPath, (QGpPath* path, QGpPath* addingPath, BOOL connect), (path, addingPath, connect)) \
  X(QGpAddPathString, GdipAddPathString, (QGpPath* path, const WCHAR* text, INT length, QGpFontFamily* family, INT style, REAL emSize, const GpRectF* layoutRect, QGpStringFormat* format), (path, text, length, family, style, emSize, layoutRect, format)) \
  X(QGpAddPathStringI, GdipAddPathStringI, (QGpPath* path, const WCHAR* text, INT length, QGpFontFamily* family, INT style, REAL emSize, const GpRect* layoutRect, QGpStringFormat* format), (path, text, length, family, style, emSize, layoutRect, format)) \
  X(QGpAddPathLineI, GdipAddPathLineI, (QGpPath* path, INT x1, INT y1, INT x2, INT y2), (path, x1, y1, x2, y2)) \
  X(QGpAddPathLine2I, GdipAddPathLine2I, (QGpPath* path, const GpPoint* points, INT count), (path, points, count)) \
  X(QGpAddPathBezierI, GdipAddPathBezierI, (QGpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4), (path, x1, y1, x2, y2, x3, y3, x4, y4)) \
  X(QGpAddPathBeziersI, GdipAddPathBeziersI, (QGpPath* path, const GpPoint* points, INT count), (path, points, count)) \
  X(QGpAddPathCurveI, GdipAddPathCurveI, (QGpPath* path, const GpPoint* points, INT count), (path, points, count)) \
  X(QGpAddPathCurve2I, GdipAddPathCurve2I, (QGpPath* path, const GpPoint* points, INT count, REAL tension), (path, points, count, tension)) \
  X(QGpAddPathCurve3I, GdipAddPathCurve3I, (QGpPath* path, const GpPoint* points, INT count, INT offset, INT numberOfSegments, REAL tension), (path, points, count, offset, numberOfSegments, tension)) \
  X(QGpAddPathClosedCurveI, GdipAddPathClosedCurveI, (QGpPath* path, const GpPoint* points, INT count), (path, points, count)) \
  X(QGpAddPathClosedCurve2I, GdipAddPathClosedCurve2I, (QGpPath* path, const GpPoint* points, INT count, REAL tension), (path, points, count, tension)) \
  X(QGpAddPathRectanglesI, GdipAddPathRectanglesI, (QGpPath* path, const GpRect* rects, INT count), (path, rects, count)) \
  X(QGpAddPathEllipseI, GdipAddPathEllipseI, (QGpPath* path, INT x, INT y, INT width, INT height), (path, x, y, width, height)) \
  X(QGpAddPathPolygonI, GdipAddPathPolygonI, (QGpPath* path, const GpPoint* points, INT count), (path, points, count)) \
  X(QGpFlattenPath, GdipFlattenPath, (QGpPath* path, QGpMatrix* matrix, REAL flatness), (path, matrix, flatness)) \
  X(QGpWindingModeOutline, GdipWindingModeOutline, (QGpPath* path, QGpMatrix* matrix, REAL flatness), (path, matrix, flatness)) \
  X(QGpWidenPath, GdipWidenPath, (QGpPath* path, QGpPen* pen, QGpMatrix* matrix, REAL flatness), (path, pen, matrix, flatness)) \
  X(QGpWarpPath, GdipWarpPath, (QGpPath* path, QGpMatrix* matrix, const GpPointF* points, INT count, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpWarpMode warpMode, REAL flatness), (path, matrix, points, count, srcx, srcy, srcwidth, srcheight, warpMode, flatness)) \
  X(QGpTransformPath, GdipTransformPath, (QGpPath* path, QGpMatrix* matrix), (path, matrix)) \
  X(QGpGetPathWorldBounds, GdipGetPathWorldBounds, (QGpPath* path, GpRectF* bounds, QGpMatrix* matrix, QGpPen* pen), (path, bounds, matrix, pen)) \
  X(QGpGetPathWorldBoundsI, GdipGetPathWorldBoundsI, (QGpPath* path, GpRect* bounds, QGpMatrix* matrix, QGpPen* pen), (path, bounds, matrix, pen)) \
  X(QGpIsVisiblePathPoint, GdipIsVisiblePathPoint, (QGpPath* path, REAL x, REAL y, QGpGraphics* graphics, BOOL* result), (path, x, y, graphics, result)) \
  X(QGpIsVisiblePathPointI, GdipIsVisiblePathPointI, (QGpPath* path, INT x, INT y, QGpGraphics* graphics, BOOL* result), (path, x, y, graphics, result)) \
  X(QGpIsOutlineVisiblePathPoint, GdipIsOutlineVisiblePathPoint, (QGpPath* path, REAL x, REAL y, QGpPen* pen, QGpGraphics* graphics, BOOL* result), (path, x, y, pen, graphics, result)) \
  X(QGpIsOutlineVisiblePathPointI, GdipIsOutlineVisiblePathPointI, (QGpPath* path, INT x, INT y, QGpPen* pen, QGpGraphics* graphics, BOOL* result), (path, x, y, pen, graphics, result))

// Forwarders whose result pointers are required too (InvalidParameter).
#define QGP_TEXT_REQUIRED_FORWARDERS(X) \
  X(QGpIsStyleAvailable, GdipIsStyleAvailable, (QGpFontFamily* family, INT style, BOOL* available), (family, style, available)) \
  X(QGpGetEmHeight, GdipGetEmHeight, (QGpFontFamily* family, INT style, USHORT* emHeight), (family, style, emHeight)) \
  X(QGpGetCellAscent, GdipGetCellAscent, (QGpFontFamily* family, INT style, USHORT* cellAscent), (family, style, cellAscent)) \
  X(QGpGetCellDescent, GdipGetCellDescent, (QGpFontFamily* family, INT style, USHORT* cellDescent), (family, style, cellDescent)) \
  X(QGpGetLineSpacing, GdipGetLineSpacing, (QGpFontFamily* family, INT style, USHORT* lineSpacing), (family, style, lineSpacing))

// Getters that answer Ok once every pointer is given.
#define QGP_TEXT_CHECKED_GETTERS(X) \
  X(QGpGetFontStyle, GdipGetFontStyle, (QGpFont* font, INT* style), (font, style)) \
  X(QGpGetFontHeightGivenDPI, GdipGetFontHeightGivenDPI, (QGpFont* font, REAL dpi, REAL* height), (font, dpi, height)) \
  X(QGpGetStringFormatFlags, GdipGetStringFormatFlags, (QGpStringFormat* format, INT* flags), (format, flags)) \
  X(QGpGetStringFormatAlign, GdipGetStringFormatAlign, (QGpStringFormat* format, GpStringAlignment* align), (format, align)) \
  X(QGpGetStringFormatLineAlign, GdipGetStringFormatLineAlign, (QGpStringFormat* format, GpStringAlignment* align), (format, align)) \
  X(QGpGetStringFormatTrimming, GdipGetStringFormatTrimming, (QGpStringFormat* format, GpStringTrimming* trimming), (format, trimming)) \
  X(QGpGetStringFormatHotkeyPrefix, GdipGetStringFormatHotkeyPrefix, (QGpStringFormat* format, INT* hotkeyPrefix), (format, hotkeyPrefix)) \
  X(QGpGetStringFormatTabStopCount, GdipGetStringFormatTabStopCount, (QGpStringFormat* format, INT* count), (format, count))

#define QGP_DECLARE(name, gdip, params, args) QZ_EXPORT GpStatus name params;
QGP_TEXT_PATH_FORWARDERS(QGP_DECLARE)
QGP_TEXT_REQUIRED_FORWARDERS(QGP_DECLARE)
QGP_TEXT_CHECKED_GETTERS(QGP_DECLARE)
#undef QGP_DECLARE
