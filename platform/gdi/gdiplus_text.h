#pragma once

// The text part of the flat drawing interface: font families, fonts, font
// collections, string formats, and drawing and measuring strings.

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_types.h"

// Font families.
QZ_EXPORT GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* fontCollection, GpFontFamily** fontFamily);
QZ_EXPORT GpStatus GdipCloneFontFamily(GpFontFamily* fontFamily, GpFontFamily** clonedFontFamily);
QZ_EXPORT GpStatus GdipDeleteFontFamily(GpFontFamily* fontFamily);
QZ_EXPORT GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** nativeFamily);
QZ_EXPORT GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** nativeFamily);
QZ_EXPORT GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** nativeFamily);
QZ_EXPORT GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID language);
QZ_EXPORT GpStatus GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* isStyleAvailable);
QZ_EXPORT GpStatus GdipGetEmHeight(const GpFontFamily* family, INT style, USHORT* emHeight);
QZ_EXPORT GpStatus GdipGetCellAscent(const GpFontFamily* family, INT style, USHORT* cellAscent);
QZ_EXPORT GpStatus GdipGetCellDescent(const GpFontFamily* family, INT style, USHORT* cellDescent);
QZ_EXPORT GpStatus GdipGetLineSpacing(const GpFontFamily* family, INT style, USHORT* lineSpacing);

// Fonts.
QZ_EXPORT GpStatus GdipCreateFont(const GpFontFamily* fontFamily, REAL emSize, INT style, GpUnit unit, GpFont** font);
QZ_EXPORT GpStatus GdipCreateFontFromDC(HDC hdc, GpFont** font);
QZ_EXPORT GpStatus GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font);
QZ_EXPORT GpStatus GdipCreateFontFromLogfontA(HDC hdc, const LOGFONTA* logfont, GpFont** font);
QZ_EXPORT GpStatus GdipCloneFont(GpFont* font, GpFont** cloneFont);
QZ_EXPORT GpStatus GdipDeleteFont(GpFont* font);
QZ_EXPORT GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family);
QZ_EXPORT GpStatus GdipGetFontStyle(GpFont* font, INT* style);
QZ_EXPORT GpStatus GdipGetFontSize(GpFont* font, REAL* size);
QZ_EXPORT GpStatus GdipGetFontUnit(GpFont* font, GpUnit* unit);
QZ_EXPORT GpStatus GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height);
QZ_EXPORT GpStatus GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height);
QZ_EXPORT GpStatus GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfontW);
QZ_EXPORT GpStatus GdipGetLogFontA(GpFont* font, GpGraphics* graphics, LOGFONTA* logfontA);

// Font collections.
QZ_EXPORT GpStatus GdipNewInstalledFontCollection(GpFontCollection** fontCollection);
QZ_EXPORT GpStatus GdipNewPrivateFontCollection(GpFontCollection** fontCollection);
QZ_EXPORT GpStatus GdipDeletePrivateFontCollection(GpFontCollection** fontCollection);
QZ_EXPORT GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* fontCollection, INT* numFound);
QZ_EXPORT GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* fontCollection, INT numSought, GpFontFamily* gpfamilies[],
                                                   INT* numFound);
QZ_EXPORT GpStatus GdipPrivateAddFontFile(GpFontCollection* fontCollection, const WCHAR* filename);
QZ_EXPORT GpStatus GdipPrivateAddMemoryFont(GpFontCollection* fontCollection, const void* memory, INT length);

// String formats.
QZ_EXPORT GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format);
QZ_EXPORT GpStatus GdipStringFormatGetGenericDefault(GpStringFormat** format);
QZ_EXPORT GpStatus GdipStringFormatGetGenericTypographic(GpStringFormat** format);
QZ_EXPORT GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** newFormat);
QZ_EXPORT GpStatus GdipDeleteStringFormat(GpStringFormat* format);
QZ_EXPORT GpStatus GdipSetStringFormatFlags(GpStringFormat* format, INT flags);
QZ_EXPORT GpStatus GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags);
QZ_EXPORT GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align);
QZ_EXPORT GpStatus GdipGetStringFormatAlign(const GpStringFormat* format, GpStringAlignment* align);
QZ_EXPORT GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align);
QZ_EXPORT GpStatus GdipGetStringFormatLineAlign(const GpStringFormat* format, GpStringAlignment* align);
QZ_EXPORT GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, GpStringTrimming trimming);
QZ_EXPORT GpStatus GdipGetStringFormatTrimming(const GpStringFormat* format, GpStringTrimming* trimming);
QZ_EXPORT GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix);
QZ_EXPORT GpStatus GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, INT* hotkeyPrefix);
QZ_EXPORT GpStatus GdipSetStringFormatTabStops(GpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops);
QZ_EXPORT GpStatus GdipGetStringFormatTabStops(const GpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops);
QZ_EXPORT GpStatus GdipGetStringFormatTabStopCount(const GpStringFormat* format, INT* count);
QZ_EXPORT GpStatus GdipSetStringFormatDigitSubstitution(GpStringFormat* format, LANGID language, GpStringDigitSubstitute substitute);
QZ_EXPORT GpStatus GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, LANGID* language,
                                                        GpStringDigitSubstitute* substitute);
QZ_EXPORT GpStatus GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount,
                                                                const CharacterRange* ranges);
QZ_EXPORT GpStatus GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, INT* count);

// Text.
QZ_EXPORT GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                  const GpRectF* layoutRect, const GpStringFormat* stringFormat, const GpBrush* brush);
QZ_EXPORT GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                     const GpRectF* layoutRect, const GpStringFormat* stringFormat, GpRectF* boundingBox,
                                     INT* codepointsFitted, INT* linesFilled);
QZ_EXPORT GpStatus GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                              const GpRectF* layoutRect, const GpStringFormat* stringFormat, INT regionCount,
                                              GpRegion** regions);
QZ_EXPORT GpStatus GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style,
                                     REAL emSize, const GpRectF* layoutRect, const GpStringFormat* format);
QZ_EXPORT GpStatus GdipAddPathStringI(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style,
                                      REAL emSize, const GpRect* layoutRect, const GpStringFormat* format);

// GDI text.
// A face name starting with '@' asks for the vertical family: East Asian
// glyphs are turned a quarter left against the baseline, so that with an
// escapement of -900 they stand upright in a line running down. The
// escapement (tenths of a degree, counter-clockwise) turns the baseline of
// TextOutW about the reference point.
QZ_EXPORT HFONT CreateFontIndirectW(const LOGFONTW* lplf);
QZ_EXPORT HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                            DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                            DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
QZ_EXPORT BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* lptm);
QZ_EXPORT BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* lptm);
QZ_EXPORT BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl);
QZ_EXPORT BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);
