#pragma once

// The font library (libqfreetype.so): the installed TrueType fonts listed by
// family, faces opened through FreeType with their metrics in font units,
// unscaled glyph metrics, kerning, the CJK test, Unicode ranges, family
// information and PANOSE matching. One library per process, used from the
// user-interface thread only.
//
// The records below are copied byte for byte between modules, so their
// layouts are fixed (see the static_asserts). A FontFace is allocated by the
// caller as sizeof(FontFace) with a null face handle.

#include <cstddef>

#include "platform/base/hresult.h"

#pragma pack(push, 1)

// A face's OS/2 table, values in native byte order.
struct FontOs2Info {
  WORD version;
  SHORT xAvgCharWidth;
  WORD usWeightClass;
  WORD usWidthClass;
  WORD fsType;
  SHORT ySubscriptXSize;
  SHORT ySubscriptYSize;
  SHORT ySubscriptXOffset;
  SHORT ySubscriptYOffset;
  SHORT ySuperscriptXSize;
  SHORT ySuperscriptYSize;
  SHORT ySuperscriptXOffset;
  SHORT ySuperscriptYOffset;
  SHORT yStrikeoutSize;
  SHORT yStrikeoutPosition;
  SHORT sFamilyClass;
  BYTE panose[10];
  DWORD ulUnicodeRange1;
  DWORD ulUnicodeRange2;
  DWORD ulUnicodeRange3;
  DWORD ulUnicodeRange4;
  DWORD ulCodePageRange1;  // 0 for a version 0 table
  DWORD ulCodePageRange2;
  BYTE vendor[4];  // always zero
  WORD fsSelection;
  WORD usFirstCharIndex;
  WORD usLastCharIndex;
  SHORT sTypoAscender;
  SHORT sTypoDescender;
  SHORT sTypoLineGap;
  WORD usWinAscent;
  WORD usWinDescent;
  BYTE reserved[18];
};
static_assert(sizeof(FontOs2Info) == 104);

constexpr DWORD FONT_TABLE_VHEA = 0x20;
constexpr DWORD FONT_TABLE_KERN = 0x40;
constexpr DWORD FONT_STYLE_BOLD = 1;
constexpr DWORD FONT_STYLE_ITALIC = 2;

// One face of one font file.
struct FontFaceInfo {
  FontOs2Info os2;
  DWORD tableFlags;   // FONT_TABLE_VHEA, FONT_TABLE_KERN
  DWORD style;        // FONT_STYLE_BOLD | FONT_STYLE_ITALIC; 0 regular
  DWORD faceIndex;    // inside a collection, 0 for a plain file
  DWORD familyIndex;  // into the family list
  DWORD fileIndex;    // into the file list
};
static_assert(sizeof(FontFaceInfo) == 124);

// The metrics of one glyph in font units.
struct FontGlyph {
  WORD code;  // the low 16 bits of the character asked for
  LONG advanceWidth;
  LONG advanceHeight;
  LONG unitsPerEm;
  LONG left;       // xMin of the glyph's box
  LONG top;        // yMax
  LONG boxHeight;  // yMax - yMin
  LONG bottom;     // yMin
  DWORD glyphIndex;
};
static_assert(sizeof(FontGlyph) == 34);

// What QFT_EnumFontFamInfo writes for one family.
struct FontFamilyInfo {
  DWORD fontType;      // always 4, TrueType
  DWORD signature[6];  // ulUnicodeRange1..4, ulCodePageRange1..2
  WCHAR name[64];
};
static_assert(sizeof(FontFamilyInfo) == 156);

#pragma pack(pop)

// An entry of the family list.
struct FontFamilyEntry {
  WCHAR name[256];
  LONG representative;  // index into the face list, -1 while none
};
static_assert(sizeof(FontFamilyEntry) == 516);

// An open face and its metrics, in font units.
struct FontFace {
  DWORD unitsPerEm;
  LONG ascent;
  LONG descent;  // positive
  LONG height;   // ascent + descent + gap
  LONG underlinePosition;  // below the baseline, positive downwards
  LONG underlineThickness;
  LONG externalLeading;
  LONG strikeoutPosition;
  LONG strikeoutSize;
  DWORD faceFlags;   // FreeType's face_flags
  DWORD styleFlags;  // FreeType's style_flags: 1 italic, 2 bold
  LONG averageWidth;
  FontOs2Info os2;
  void* face;  // the FreeType face; null when closed
};
static_assert(offsetof(FontFace, os2) == 48);
static_assert(sizeof(void*) != 8 || sizeof(FontFace) == 160);

// The Unicode ranges of QFT_GetFontUnicodeRanges.
struct FontUnicodeRange {
  WORD first;
  WORD count;
};
struct FontUnicodeRanges {
  DWORD size;  // set by the caller: the buffer's size in bytes
  DWORD flags;
  DWORD glyphCount;
  DWORD rangeCount;  // the ranges written
  FontUnicodeRange ranges[1];
};

using QFT_Library = void*;
struct PanoseMatcher;

// The library: creation counts and the second caller shares the first's
// library; E_FAIL for a null out-pointer or when FreeType cannot start.
QZ_EXPORT HRESULT QFT_CreateLibrary(QFT_Library* library);
QZ_EXPORT HRESULT QFT_DestroyLibrary();
// The number of families; the first call runs the full scan of the fonts.
QZ_EXPORT LONG QFT_GetFamilyCount();
// The family at the index or null; never starts the full scan. The entry
// stays where it is while the library lives.
QZ_EXPORT FontFamilyEntry* QFT_GetFamily(LONG index);

// 1 when a face of the family (exact name, case ignored) was opened.
QZ_EXPORT LONG QFT_GetFace(LPCWSTR familyName, LONG style, FontFace* face);
QZ_EXPORT HRESULT QFT_ReleaseFace(FontFace* face);
// Code-page bits 17 to 21 of the face (Japanese, Chinese, Korean), else 0.
QZ_EXPORT DWORD QFT_Is_CJKFont(FontFace* face);
// 1 when the character's glyph was loaded into glyph; else 0, glyph untouched.
QZ_EXPORT LONG QFT_GetGlyph(FontFace* face, DWORD code, FontGlyph* glyph);
QZ_EXPORT LONG QFT_Kerning(FontFace* face, const FontGlyph* left, const FontGlyph* right);
// Bytes needed (null buffer) or written; 0 on failure.
QZ_EXPORT DWORD QFT_GetFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges);
// 0 when filled, 1 on failure.
QZ_EXPORT LONG QFT_EnumFontFamInfo(DWORD index, FontFamilyInfo* info);
QZ_EXPORT HRESULT QFT_CreatePanoseMatcher(QFT_Library library, PanoseMatcher** matcher);
QZ_EXPORT HRESULT QFT_DestoryPanoseMatcher(PanoseMatcher* matcher);
// The number of candidate indexes written to best (best first), 0 without a
// matcher or mapper.
QZ_EXPORT LONG QFT_PanoseMatch(PanoseMatcher* matcher, const BYTE* candidates, LONG count, const BYTE* wanted,
                               WORD* best, WORD* values, LONG wantedCount);
