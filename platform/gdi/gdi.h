#pragma once

// Device contexts and drawing objects with the Windows names and numbers:
// the screen is a headless 1920×1080 image at 96 dpi, memory devices draw
// into their selected bitmap, printer devices into PDF.

#include "platform/base/types.h"

// Object types.
constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_METADC = 4;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_METAFILE = 9;
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_EXTPEN = 11;
constexpr DWORD OBJ_ENHMETADC = 12;
constexpr DWORD OBJ_ENHMETAFILE = 13;

// Device capabilities.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Mixing modes.
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Map modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Raster operations.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Region results and modes.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Fonts.
constexpr int LF_FACESIZE = 32;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE PROOF_QUALITY = 2;

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW keeps its 92-byte layout");

struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct BLENDFUNCTION {
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};
constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;

// Device contexts.
QZ_EXPORT HDC GetDC(HWND hWnd);
QZ_EXPORT int ReleaseDC(HWND hWnd, HDC hDC);
QZ_EXPORT HDC CreateCompatibleDC(HDC hdc);
QZ_EXPORT BOOL DeleteDC(HDC hdc);
QZ_EXPORT DWORD GetObjectType(HGDIOBJ h);
QZ_EXPORT int GetDeviceCaps(HDC hdc, int index);
QZ_EXPORT int SaveDC(HDC hdc);
QZ_EXPORT BOOL RestoreDC(HDC hdc, int nSavedDC);

// Objects.
QZ_EXPORT HGDIOBJ GetStockObject(int i);
QZ_EXPORT HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
QZ_EXPORT BOOL DeleteObject(HGDIOBJ ho);
QZ_EXPORT HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
QZ_EXPORT HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
QZ_EXPORT HBRUSH CreateSolidBrush(COLORREF color);
QZ_EXPORT HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
QZ_EXPORT HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush);
// A brush that tiles a copy of the bitmap from the device origin; null for a
// bitmap that is not one.
QZ_EXPORT HBRUSH CreatePatternBrush(HBITMAP hbm);
QZ_EXPORT HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
QZ_EXPORT HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
QZ_EXPORT LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits);
QZ_EXPORT LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* pvBits);
QZ_EXPORT int GetObjectW(HANDLE h, int c, LPVOID pv);
QZ_EXPORT HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
QZ_EXPORT HRGN CreateRectRgnIndirect(const RECT* lprect);
QZ_EXPORT int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
QZ_EXPORT int SelectClipRgn(HDC hdc, HRGN hrgn);
// Narrows the clip to the rectangle (logical units, right and bottom edges
// outside); the corners are taken to whole device pixels. A device without a
// clip takes the rectangle as its clip. Answers the kind of the new clip.
QZ_EXPORT int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
QZ_EXPORT int GetClipBox(HDC hdc, LPRECT lprect);
QZ_EXPORT BOOL PtInRegion(HRGN hrgn, int x, int y);
QZ_EXPORT int GetRgnBox(HRGN hrgn, LPRECT lprc);

// Attributes.
QZ_EXPORT int SetROP2(HDC hdc, int rop2);
QZ_EXPORT int GetROP2(HDC hdc);
QZ_EXPORT int SetBkMode(HDC hdc, int mode);
QZ_EXPORT int GetBkMode(HDC hdc);
QZ_EXPORT COLORREF SetBkColor(HDC hdc, COLORREF color);
QZ_EXPORT COLORREF GetBkColor(HDC hdc);
QZ_EXPORT COLORREF SetTextColor(HDC hdc, COLORREF color);
QZ_EXPORT COLORREF GetTextColor(HDC hdc);
QZ_EXPORT UINT SetTextAlign(HDC hdc, UINT align);
QZ_EXPORT UINT GetTextAlign(HDC hdc);
QZ_EXPORT int SetPolyFillMode(HDC hdc, int mode);
QZ_EXPORT int GetPolyFillMode(HDC hdc);
QZ_EXPORT int SetMapMode(HDC hdc, int iMode);
QZ_EXPORT int GetMapMode(HDC hdc);
QZ_EXPORT BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* lpsz);
QZ_EXPORT BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
QZ_EXPORT BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* lpsz);
QZ_EXPORT BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
QZ_EXPORT BOOL LPtoDP(HDC hdc, LPPOINT lppt, int c);
QZ_EXPORT BOOL DPtoLP(HDC hdc, LPPOINT lppt, int c);

// Drawing.
QZ_EXPORT BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
QZ_EXPORT BOOL LineTo(HDC hdc, int x, int y);
QZ_EXPORT BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
QZ_EXPORT BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
QZ_EXPORT BOOL Polyline(HDC hdc, const POINT* apt, int cpt);
QZ_EXPORT BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
QZ_EXPORT BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz);
QZ_EXPORT int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
QZ_EXPORT BOOL InvertRect(HDC hDC, const RECT* lprc);
QZ_EXPORT BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop);
QZ_EXPORT BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
QZ_EXPORT BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                          int hSrc, DWORD rop);
QZ_EXPORT BOOL AlphaBlend(HDC hdcDest, int xoriginDest, int yoriginDest, int wDest, int hDest, HDC hdcSrc, int xoriginSrc,
                          int yoriginSrc, int wSrc, int hSrc, BLENDFUNCTION ftn);
QZ_EXPORT COLORREF GetPixel(HDC hdc, int x, int y);
QZ_EXPORT COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

// System values.
QZ_EXPORT DWORD GetSysColor(int nIndex);
QZ_EXPORT HBRUSH GetSysColorBrush(int nIndex);
QZ_EXPORT int MulDiv(int nNumber, int nNumerator, int nDenominator);
