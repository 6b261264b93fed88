// The font engine's calls under the office module's names, for modules that
// reach the engine only through this module.

#include "office/font_table.h"

HRESULT _qmx_QFT_CreateLibrary(QFT_Library* library) { return QFT_CreateLibrary(library); }
HRESULT _qmx_QFT_DestroyLibrary() { return QFT_DestroyLibrary(); }
LONG _qmx_QFT_GetFamilyCount() { return QFT_GetFamilyCount(); }
FontFamilyEntry* _qmx_QFT_GetFamily(LONG index) { return QFT_GetFamily(index); }
HRESULT _qmx_QFT_CreatePanoseMatcher(QFT_Library library, PanoseMatcher** matcher) {
  return QFT_CreatePanoseMatcher(library, matcher);
}
HRESULT _qmx_QFT_DestoryPanoseMatcher(PanoseMatcher* matcher) { return QFT_DestoryPanoseMatcher(matcher); }
LONG _qmx_QFT_PanoseMatch(PanoseMatcher* matcher, const BYTE* candidates, LONG count, const BYTE* wanted, WORD* best,
                          WORD* values, LONG wantedCount) {
  return QFT_PanoseMatch(matcher, candidates, count, wanted, best, values, wantedCount);
}
LONG _qmx_QFT_GetFace(LPCWSTR familyName, LONG style, FontFace* face) { return QFT_GetFace(familyName, style, face); }
HRESULT _qmx_QFT_ReleaseFace(FontFace* face) { return QFT_ReleaseFace(face); }
DWORD _qmx_QFT_Is_CJKFont(FontFace* face) { return QFT_Is_CJKFont(face); }
LONG _qmx_QFT_GetGlyph(FontFace* face, DWORD code, FontGlyph* glyph) { return QFT_GetGlyph(face, code, glyph); }
LONG _qmx_QFT_Kerning(FontFace* face, const FontGlyph* left, const FontGlyph* right) {
  return QFT_Kerning(face, left, right);
}
DWORD _qmx_QFT_GetFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges) {
  return QFT_GetFontUnicodeRanges(familyName, ranges);
}
LONG _qmx_QFT_EnumFontFamInfo(DWORD index, FontFamilyInfo* info) { return QFT_EnumFontFamInfo(index, info); }
