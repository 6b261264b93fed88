#pragma once

// The picture part of the flat drawing interface: loading and saving through
// the codec lists, frames, palettes, thumbnails, GDI bitmaps, file streams and
// metafiles.

#include "platform/base/guid.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_types.h"
#include "platform/gdi/stream.h"

constexpr UINT GENERIC_READ_ACCESS = 0x80000000u;
constexpr UINT GENERIC_WRITE_ACCESS = 0x40000000u;

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

struct EncoderParameter {
  GUID Guid;
  ULONG NumberOfValues;
  ULONG Type;
  void* Value;
};

struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};

// The 18-byte header of a Windows metafile, as in the file.
#pragma pack(push, 2)
struct METAHEADER {
  WORD mtType;
  WORD mtHeaderSize;
  WORD mtVersion;
  DWORD mtSize;
  WORD mtNoObjects;
  DWORD mtMaxRecord;
  WORD mtNoParameters;
};
#pragma pack(pop)

struct ENHMETAHEADER3 {
  DWORD iType;
  DWORD nSize;
  RECTL rclBounds;
  RECTL rclFrame;
  DWORD dSignature;
  DWORD nVersion;
  DWORD nBytes;
  DWORD nRecords;
  WORD nHandles;
  WORD sReserved;
  DWORD nDescription;
  DWORD offDescription;
  DWORD nPalEntries;
  SIZE szlDevice;
  SIZE szlMillimeters;
};

enum GpMetafileType : INT {
  MetafileTypeInvalid = 0,
  MetafileTypeWmf = 1,
  MetafileTypeWmfPlaceable = 2,
  MetafileTypeEmf = 3,
};

struct MetafileHeader {
  GpMetafileType Type;
  UINT Size;
  UINT Version;
  UINT EmfPlusFlags;
  REAL DpiX;
  REAL DpiY;
  INT X;
  INT Y;
  INT Width;
  INT Height;
  union {
    METAHEADER WmfHeader;
    ENHMETAHEADER3 EmfHeader;
  };
  INT EmfPlusHeaderSize;
  INT LogicalDpiX;
  INT LogicalDpiY;
};

// The 22-byte header in front of a placeable Windows metafile.
#pragma pack(push, 2)
struct WmfPlaceableFileHeader {
  UINT Key;
  SHORT Hmf;
  SHORT BoundingBox[4];  // left, top, right, bottom
  SHORT Inch;
  UINT Reserved;
  SHORT Checksum;
};
#pragma pack(pop)

QZ_DECLARE_HANDLE(HMETAFILE);
QZ_DECLARE_HANDLE(HENHMETAFILE);

using EnumerateMetafileProc = BOOL (*)(INT recordType, UINT flags, UINT dataSize, const BYTE* data, void* callbackData);

// Loading and saving.
QZ_EXPORT GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image);
QZ_EXPORT GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);
QZ_EXPORT GpStatus GdipLoadImageFromFileICM(const WCHAR* filename, GpImage** image);
QZ_EXPORT GpStatus GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
QZ_EXPORT GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateBitmapFromFileICM(const WCHAR* filename, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateBitmapFromDirectDrawSurface(void* surface, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                                       const EncoderParameters* encoderParams);
QZ_EXPORT GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder,
                                         const EncoderParameters* encoderParams);
QZ_EXPORT GpStatus GdipSaveAdd(GpImage* image, const EncoderParameters* encoderParams);
QZ_EXPORT GpStatus GdipSaveAddImage(GpImage* image, GpImage* newImage, const EncoderParameters* encoderParams);
QZ_EXPORT GpStatus GdipGetImageDecodersSize(UINT* numDecoders, UINT* size);
QZ_EXPORT GpStatus GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders);
QZ_EXPORT GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size);
QZ_EXPORT GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);
QZ_EXPORT GpStatus GdipGetEncoderParameterListSize(GpImage* image, const CLSID* clsidEncoder, UINT* size);
QZ_EXPORT GpStatus GdipGetEncoderParameterList(GpImage* image, const CLSID* clsidEncoder, UINT size, EncoderParameters* buffer);
QZ_EXPORT GpStatus GdipCreateStreamOnFile(const WCHAR* filename, UINT access, IStream** stream);

// Properties, frames and palettes.
QZ_EXPORT GpStatus GdipGetImageRawFormat(GpImage* image, GUID* format);
QZ_EXPORT GpStatus GdipGetImageFlags(GpImage* image, UINT* flags);
QZ_EXPORT GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, UINT* count);
QZ_EXPORT GpStatus GdipImageGetFrameDimensionsList(GpImage* image, GUID* dimensionIDs, UINT count);
QZ_EXPORT GpStatus GdipImageGetFrameCount(GpImage* image, const GUID* dimensionID, UINT* count);
QZ_EXPORT GpStatus GdipImageSelectActiveFrame(GpImage* image, const GUID* dimensionID, UINT frameIndex);
QZ_EXPORT GpStatus GdipGetImagePaletteSize(GpImage* image, INT* size);
QZ_EXPORT GpStatus GdipGetImagePalette(GpImage* image, ColorPalette* palette, INT size);
QZ_EXPORT GpStatus GdipSetImagePalette(GpImage* image, const ColorPalette* palette);
QZ_EXPORT GpStatus GdipGetImageThumbnail(GpImage* image, UINT thumbWidth, UINT thumbHeight, GpImage** thumbImage,
                                         void* callback, void* callbackData);
QZ_EXPORT GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE hpal, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbmReturn, ARGB background);

struct ColorMap {
  ARGB oldColor;
  ARGB newColor;
};

struct PropertyItem {
  ULONG id;
  ULONG length;
  WORD type;
  void* value;
};

// Image attributes beyond the basic ones in gdiplus.h.
QZ_EXPORT GpStatus GdipSetImageAttributesOutputChannel(GpImageAttributes* imageattr, INT type, BOOL enableFlag, INT channelFlags);
QZ_EXPORT GpStatus GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes* imageattr, INT type, BOOL enableFlag,
                                                                   const WCHAR* colorProfileFilename);
QZ_EXPORT GpStatus GdipSetImageAttributesRemapTable(GpImageAttributes* imageattr, INT type, BOOL enableFlag, UINT mapSize,
                                                    const ColorMap* map);
QZ_EXPORT GpStatus GdipGetImageAttributesAdjustedPalette(GpImageAttributes* imageattr, ColorPalette* colorPalette, INT colorAdjustType);

// Property items: pictures here carry none.
QZ_EXPORT GpStatus GdipGetPropertyCount(GpImage* image, UINT* numOfProperty);
QZ_EXPORT GpStatus GdipGetPropertyIdList(GpImage* image, UINT numOfProperty, ULONG* list);
QZ_EXPORT GpStatus GdipGetPropertyItemSize(GpImage* image, ULONG propId, UINT* size);
QZ_EXPORT GpStatus GdipGetPropertyItem(GpImage* image, ULONG propId, UINT propSize, PropertyItem* buffer);
QZ_EXPORT GpStatus GdipGetPropertySize(GpImage* image, UINT* totalBufferSize, UINT* numProperties);
QZ_EXPORT GpStatus GdipGetAllPropertyItems(GpImage* image, UINT totalBufferSize, UINT numProperties, PropertyItem* allItems);
QZ_EXPORT GpStatus GdipSetPropertyItem(GpImage* image, const PropertyItem* item);
QZ_EXPORT GpStatus GdipImageForceValidation(GpImage* image);

// Metafiles.
QZ_EXPORT GpStatus GdipCreateMetafileFromFile(const WCHAR* file, GpMetafile** metafile);
QZ_EXPORT GpStatus GdipCreateMetafileFromStream(IStream* stream, GpMetafile** metafile);
QZ_EXPORT GpStatus GdipCreateMetafileFromWmfFile(const WCHAR* file, const WmfPlaceableFileHeader* placeable, GpMetafile** metafile);
QZ_EXPORT GpStatus GdipGetMetafileHeaderFromFile(const WCHAR* filename, MetafileHeader* header);
QZ_EXPORT GpStatus GdipGetMetafileHeaderFromStream(IStream* stream, MetafileHeader* header);
QZ_EXPORT GpStatus GdipGetMetafileHeaderFromMetafile(GpMetafile* metafile, MetafileHeader* header);
QZ_EXPORT GpStatus GdipPlayMetafileRecord(const GpMetafile* metafile, INT recordType, UINT flags, UINT dataSize, const BYTE* data);
QZ_EXPORT GpStatus GdipEnumerateMetafileSrcRectDestRect(GpGraphics* graphics, const GpMetafile* metafile, const GpRectF* destRect,
                                                        const GpRectF* srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
                                                        void* callbackData, const GpImageAttributes* imageAttributes);
QZ_EXPORT GpStatus GdipEnumerateMetafileSrcRectDestRectI(GpGraphics* graphics, const GpMetafile* metafile, const GpRect* destRect,
                                                         const GpRect* srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
                                                         void* callbackData, const GpImageAttributes* imageAttributes);
QZ_EXPORT GpStatus GdipComment(GpGraphics* graphics, UINT sizeData, const BYTE* data);

// GDI metafiles.
QZ_EXPORT HMETAFILE SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData);
QZ_EXPORT UINT GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData);
QZ_EXPORT BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf);
QZ_EXPORT BOOL DeleteMetaFile(HMETAFILE hmf);
QZ_EXPORT HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb);
QZ_EXPORT BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect);
QZ_EXPORT BOOL DeleteEnhMetaFile(HENHMETAFILE hmf);
QZ_EXPORT UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, ENHMETAHEADER3* lpEnhMetaHeader);
