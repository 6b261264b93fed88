#pragma once

// The character-size calculators behind _TxCreateCharSizeCalcer and
// _TxCreateAsiaCharSizeCalcer. The font engine's glyph look-up, kerning and
// CJK test are reached through a GlyphEngine, so that tests can watch and
// shape what the engine answers.

#include "writer/layout.h"

namespace vynlayout {

struct GlyphEngine {
  LONG (*getGlyph)(FontFace* face, DWORD code, FontGlyph* glyph);
  LONG (*kerning)(FontFace* face, const FontGlyph* left, const FontGlyph* right);
  DWORD (*isCJKFont)(FontFace* face);
};

// QFT_GetGlyph, QFT_Kerning and QFT_Is_CJKFont.
const GlyphEngine& fontEngine();

enum class CalcerKind { Western, EastAsian };

// A calculator with one reference; the font table (may be null) is referenced.
HRESULT createCharSizeCalcer(CalcerKind kind, IQFontTable* fonts, const GlyphEngine& engine, IQCharSizeCalcer** out);

}  // namespace vynlayout
