#pragma once

// The value types, enumerations and opaque object types of the flat drawing
// interface (the Gdip… functions). Numbers are the documented ones; callers
// compare them directly.

#include "platform/base/types.h"

enum GpStatus : INT {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};
using Status = GpStatus;

using REAL = float;
using ARGB = DWORD;
using GraphicsState = UINT;
using GraphicsContainer = UINT;

struct GpPointF {
  REAL X;
  REAL Y;
};
struct GpPoint {
  INT X;
  INT Y;
};
struct GpRectF {
  REAL X;
  REAL Y;
  REAL Width;
  REAL Height;
};
struct GpRect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};
struct GpSizeF {
  REAL Width;
  REAL Height;
};

enum GpUnit : INT {
  UnitWorld = 0,
  UnitDisplay = 1,
  UnitPixel = 2,
  UnitPoint = 3,
  UnitInch = 4,
  UnitDocument = 5,
  UnitMillimeter = 6,
};
enum GpFillMode : INT { FillModeAlternate = 0, FillModeWinding = 1 };
enum GpMatrixOrder : INT { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
enum GpCombineMode : INT {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5,
};
enum GpWrapMode : INT {
  WrapModeTile = 0,
  WrapModeTileFlipX = 1,
  WrapModeTileFlipY = 2,
  WrapModeTileFlipXY = 3,
  WrapModeClamp = 4,
};
enum GpBrushType : INT {
  BrushTypeSolidColor = 0,
  BrushTypeHatchFill = 1,
  BrushTypeTextureFill = 2,
  BrushTypePathGradient = 3,
  BrushTypeLinearGradient = 4,
};
enum GpPenType : INT {
  PenTypeSolidColor = 0,
  PenTypeHatchFill = 1,
  PenTypeTextureFill = 2,
  PenTypePathGradient = 3,
  PenTypeLinearGradient = 4,
  PenTypeUnknown = -1,
};
enum GpLineCap : INT {
  LineCapFlat = 0,
  LineCapSquare = 1,
  LineCapRound = 2,
  LineCapTriangle = 3,
  LineCapNoAnchor = 0x10,
  LineCapSquareAnchor = 0x11,
  LineCapRoundAnchor = 0x12,
  LineCapDiamondAnchor = 0x13,
  LineCapArrowAnchor = 0x14,
  LineCapCustom = 0xff,
};
enum GpDashCap : INT { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
enum GpLineJoin : INT { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
enum GpDashStyle : INT {
  DashStyleSolid = 0,
  DashStyleDash = 1,
  DashStyleDot = 2,
  DashStyleDashDot = 3,
  DashStyleDashDotDot = 4,
  DashStyleCustom = 5,
};
enum GpPenAlignment : INT { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum GpLinearGradientMode : INT {
  LinearGradientModeHorizontal = 0,
  LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2,
  LinearGradientModeBackwardDiagonal = 3,
};
enum GpHatchStyle : INT { HatchStyleMin = 0, HatchStyleMax = 52 };
enum GpSmoothingMode : INT {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  SmoothingModeAntiAlias8x8 = 5,
};
enum GpPixelOffsetMode : INT {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4,
};
enum GpCompositingMode : INT { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum GpCompositingQuality : INT { CompositingQualityDefault = 0 };
enum GpInterpolationMode : INT {
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};
enum GpTextRenderingHint : INT { TextRenderingHintSystemDefault = 0 };
enum GpCoordinateSpace : INT { CoordinateSpaceWorld = 0, CoordinateSpacePage = 1, CoordinateSpaceDevice = 2 };
enum GpFlushIntention : INT { FlushIntentionFlush = 0, FlushIntentionSync = 1 };
enum GpWarpMode : INT { WarpModePerspective = 0, WarpModeBilinear = 1 };

// Point types of a path: the low three bits give the kind, the rest are flags.
constexpr BYTE PathPointTypeStart = 0;
constexpr BYTE PathPointTypeLine = 1;
constexpr BYTE PathPointTypeBezier = 3;
constexpr BYTE PathPointTypePathTypeMask = 0x07;
constexpr BYTE PathPointTypeDashMode = 0x10;
constexpr BYTE PathPointTypePathMarker = 0x20;
constexpr BYTE PathPointTypeCloseSubpath = 0x80;

// Font styles (bits) and string format values.
constexpr INT FontStyleRegular = 0;
constexpr INT FontStyleBold = 1;
constexpr INT FontStyleItalic = 2;
constexpr INT FontStyleBoldItalic = 3;
constexpr INT FontStyleUnderline = 4;
constexpr INT FontStyleStrikeout = 8;

enum GpStringAlignment : INT { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum GpStringTrimming : INT {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5,
};
enum GpStringDigitSubstitute : INT {
  StringDigitSubstituteUser = 0,
  StringDigitSubstituteNone = 1,
  StringDigitSubstituteNational = 2,
  StringDigitSubstituteTraditional = 3,
};
enum GpHotkeyPrefix : INT { HotkeyPrefixNone = 0, HotkeyPrefixShow = 1, HotkeyPrefixHide = 2 };
constexpr INT StringFormatFlagsDirectionRightToLeft = 0x0001;
constexpr INT StringFormatFlagsDirectionVertical = 0x0002;
constexpr INT StringFormatFlagsNoFitBlackBox = 0x0004;
constexpr INT StringFormatFlagsDisplayFormatControl = 0x0020;
constexpr INT StringFormatFlagsNoFontFallback = 0x0400;
constexpr INT StringFormatFlagsMeasureTrailingSpaces = 0x0800;
constexpr INT StringFormatFlagsNoWrap = 0x1000;
constexpr INT StringFormatFlagsLineLimit = 0x2000;
constexpr INT StringFormatFlagsNoClip = 0x4000;

struct CharacterRange {
  INT First;
  INT Length;
};

// Pixel formats: bits 8-15 give the bits per pixel; the flags say indexed,
// GDI-compatible, alpha, premultiplied alpha, extended and canonical.
using PixelFormat = INT;
constexpr PixelFormat PixelFormatIndexed = 0x00010000;
constexpr PixelFormat PixelFormatGDI = 0x00020000;
constexpr PixelFormat PixelFormatAlpha = 0x00040000;
constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
constexpr PixelFormat PixelFormatCanonical = 0x00200000;
constexpr PixelFormat PixelFormatUndefined = 0;
constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
constexpr PixelFormat PixelFormat4bppIndexed = 0x00030402;
constexpr PixelFormat PixelFormat8bppIndexed = 0x00030803;
constexpr PixelFormat PixelFormat16bppRGB555 = 0x00021005;
constexpr PixelFormat PixelFormat16bppRGB565 = 0x00021006;
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;
constexpr inline UINT GetPixelFormatSize(PixelFormat f) { return (static_cast<UINT>(f) >> 8) & 0xFF; }

enum GpImageType : INT { ImageTypeUnknown = 0, ImageTypeBitmap = 1, ImageTypeMetafile = 2 };
enum GpImageLockMode : INT {
  ImageLockModeRead = 1,
  ImageLockModeWrite = 2,
  ImageLockModeUserInputBuf = 4,
};
enum GpRotateFlipType : INT {
  RotateNoneFlipNone = 0,
  Rotate90FlipNone = 1,
  Rotate180FlipNone = 2,
  Rotate270FlipNone = 3,
  RotateNoneFlipX = 4,
  Rotate90FlipX = 5,
  Rotate180FlipX = 6,
  Rotate270FlipX = 7,
};

struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  ::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

struct ColorPalette {
  UINT Flags;
  UINT Count;
  ARGB Entries[1];
};

struct ColorMatrix {
  REAL m[5][5];
};

struct GdiplusStartupInput {
  UINT GdiplusVersion;
  void* DebugEventCallback;
  BOOL SuppressBackgroundThread;
  BOOL SuppressExternalCodecs;
};
struct GdiplusStartupOutput {
  void* NotificationHook;
  void* NotificationUnhook;
};

// Opaque objects; their layout belongs to the drawing library.
struct GpGraphics;
struct GpMatrix;
struct GpPath;
struct GpPathIterator;
struct GpRegion;
struct GpBrush;
struct GpPen;
struct GpCustomLineCap;
struct GpImage;
struct GpCachedBitmap;
struct GpImageAttributes;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;
// The brush kinds share one object type, as do bitmaps, metafiles and images:
// the object knows its kind, and a function given the wrong kind answers
// InvalidParameter.
using GpSolidFill = GpBrush;
using GpHatch = GpBrush;
using GpTexture = GpBrush;
using GpLineGradient = GpBrush;
using GpPathGradient = GpBrush;
using GpAdjustableArrowCap = GpCustomLineCap;
using GpBitmap = GpImage;
using GpMetafile = GpImage;
