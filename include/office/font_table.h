#pragma once

// The font table of the office module (libqmx10.so): the fonts an
// application's documents use, each registered once by name, with
// substitutes for fonts the machine lacks, font-engine faces in four styles,
// metrics scaled to a size and a small cache of graphics-layer fonts. The
// module also forwards the font engine's QFT_ calls as _qmx_QFT_ exports for
// modules that do not link the engine.
//
// A table is used from its application's thread only. Entries are only ever
// appended: an index stays valid for the table's life.

#include "graphics/qfreetype.h"
#include "graphics/qgdi.h"
#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

#pragma pack(push, 1)
// A font as documents describe it: 552 bytes, little-endian, exchanged by
// value between modules.
struct FontDescription {
  BYTE family;  // bits 4 to 6: the font family; not read by the table
  BYTE reserved[2];
  BYTE charSet;         // 0 Western, 2 symbol, 134 simplified Chinese
  WORD alternateIndex;  // units from the start of name to the alternate name; 0 for none
  BYTE panose[10];
  DWORD unicodeRanges[4];
  DWORD codePages[2];
  WCHAR name[256];  // the name, a 0, then at alternateIndex the alternate name and a 0
};
#pragma pack(pop)
static_assert(sizeof(FontDescription) == 552);

// The font engine's face record.
using FontFaceRecord = FontFace;

// What GetGraphicsFont and GetFontMetrics are asked for.
struct FontRequest {
  LONG size;   // twentieths of a point
  LONG index;  // into the table
  LONG style;  // 0 regular, 1 bold, 2 italic, 3 bold italic
};
static_assert(sizeof(FontRequest) == 12);

// A face's metrics scaled to a size, in the unit of the size.
struct FontMetrics {
  LONG size;
  LONG ascent;
  LONG descent;
  LONG lineHeight;
  LONG underlinePosition;
  LONG underlineThickness;
  LONG externalLeading;
  LONG strikeoutPosition;
  LONG strikeoutThickness;
};
static_assert(sizeof(FontMetrics) == 36);

// {2E46C416-FBDD-416D-BD41-6BB88BE541EA}
inline constexpr IID IID_IQFontTable = {0x2E46C416, 0xFBDD, 0x416D, {0xBD, 0x41, 0x6B, 0xB8, 0x8B, 0xE5, 0x41, 0xEA}};

struct IQFontTable : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) = 0;
  // The index of the entry with that name (case ignored), appended when
  // there is none. E_INVALIDARG for null pointers.
  virtual HRESULT STDMETHODCALLTYPE FindFont(const FontDescription* description, LONG* index) = 0;
  // The entry's description once resolved: a substituted font carries its
  // substitute's name as alternate name. E_INVALIDARG for a null buffer or
  // an index out of range.
  virtual HRESULT STDMETHODCALLTYPE GetFontInfo(LONG index, FontDescription* description) = 0;
  // A graphics-layer font for the resolved font, with a reference for the
  // caller (QGpDeleteFont). E_FAIL when none can be made.
  virtual HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest* request, QGpFont** font) = 0;
  // The face's metrics scaled to request->size; GetFontFace's failure as is.
  virtual HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest* request, FontMetrics* metrics) = 0;
  // The face of the resolved font in a style 0 to 3; the record belongs to
  // the table and lives as long as it. E_FAIL when no face can be opened.
  virtual HRESULT STDMETHODCALLTYPE GetFontFace(LONG index, LONG style, FontFaceRecord** face) = 0;

 protected:
  ~IQFontTable() = default;
};

// S_OK with a new table; E_INVALIDARG for a null out pointer, E_OUTOFMEMORY
// (null stored) when it cannot be allocated.
QZ_EXPORT HRESULT _qmx_CreateFontTable(IQFontTable** out);

// Forwards to the font engine's function of the same name without "_qmx_".
QZ_EXPORT HRESULT _qmx_QFT_CreateLibrary(QFT_Library* library);
QZ_EXPORT HRESULT _qmx_QFT_DestroyLibrary();
QZ_EXPORT LONG _qmx_QFT_GetFamilyCount();
QZ_EXPORT FontFamilyEntry* _qmx_QFT_GetFamily(LONG index);
QZ_EXPORT HRESULT _qmx_QFT_CreatePanoseMatcher(QFT_Library library, PanoseMatcher** matcher);
QZ_EXPORT HRESULT _qmx_QFT_DestoryPanoseMatcher(PanoseMatcher* matcher);
QZ_EXPORT LONG _qmx_QFT_PanoseMatch(PanoseMatcher* matcher, const BYTE* candidates, LONG count, const BYTE* wanted,
                                    WORD* best, WORD* values, LONG wantedCount);
QZ_EXPORT LONG _qmx_QFT_GetFace(LPCWSTR familyName, LONG style, FontFace* face);
QZ_EXPORT HRESULT _qmx_QFT_ReleaseFace(FontFace* face);
QZ_EXPORT DWORD _qmx_QFT_Is_CJKFont(FontFace* face);
QZ_EXPORT LONG _qmx_QFT_GetGlyph(FontFace* face, DWORD code, FontGlyph* glyph);
QZ_EXPORT LONG _qmx_QFT_Kerning(FontFace* face, const FontGlyph* left, const FontGlyph* right);
QZ_EXPORT DWORD _qmx_QFT_GetFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges);
QZ_EXPORT LONG _qmx_QFT_EnumFontFamInfo(DWORD index, FontFamilyInfo* info);
