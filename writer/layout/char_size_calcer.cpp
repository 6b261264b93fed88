// CharSizeCalcer and AsiaCharSizeCalcer: advance widths, font metrics and
// glyph bearings of characters, in twips, from a run's character bag.
//
// Invariants:
//   1. A width table holds one glyph record per code U+0000 to U+00FF of one
//      (font, style); a record with a zero advance is not yet filled (or the
//      face lacks the code) and is asked again next time. Records are in
//      font units, so one table serves every size.
//   2. A kerning row holds the kerning in font units of one first character
//      against every second character below 128; -1 means not yet asked.
//   3. Neither cache is emptied while the calculator lives.

#include "writer/layout/char_size_calcer.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout_font_classes.h"

namespace vynlayout {
namespace lfc = layout_font_classes;

namespace {

constexpr DWORD kFaceFixedPitch = 0x4;
constexpr DWORD kFaceHasKerning = 0x40;
constexpr int kKerningColumns = 128;

struct WidthTable {
  LONG fontId = 0;
  LONG style = 0;
  std::array<FontGlyph, 256> records{};
};

struct KerningFont {
  LONG fontId;
  DWORD styleFlags;
  std::vector<WORD> firsts;
  std::vector<std::array<LONG, kKerningColumns>> rows;
};

class CharSizeCalcer final : public LayoutObject<IQCharSizeCalcer, IID_IQCharSizeCalcer> {
 public:
  CharSizeCalcer(CalcerKind kind, IQFontTable* fonts, const GlyphEngine& engine)
      : m_western(kind == CalcerKind::Western), m_fonts(fonts), m_engine(engine) {
    if (m_fonts) m_fonts->AddRef();
  }
  ~CharSizeCalcer() override {
    if (m_fonts) m_fonts->Release();
  }

  HRESULT STDMETHODCALLTYPE GetFontMetrics(QAttrBag* bag, WCHAR ch, LayoutFontMetrics* out) override;
  HRESULT STDMETHODCALLTYPE GetCharWidths(QAttrBag* bag, const WCHAR* text, int count, int* widths) override;
  HRESULT STDMETHODCALLTYPE GetGlyphBearing(QAttrBag* bag, WCHAR ch, int* percent) override;

 private:
  DWORD fontSlot(QAttrBag* bag, WCHAR ch) const;
  FontRequest fontKey(QAttrBag* bag, WCHAR ch);
  FontFace* face(const FontRequest& key);
  WidthTable& widthTable(const FontRequest& key);
  LONG lookupKerning(LONG fontId, FontFace* face, const FontGlyph& first, const FontGlyph& second);

  bool m_western;
  IQFontTable* m_fonts;
  GlyphEngine m_engine;
  std::map<DWORD, std::unique_ptr<WidthTable>> m_widths;
  std::vector<KerningFont> m_kerning;
};

DWORD CharSizeCalcer::fontSlot(QAttrBag* bag, WCHAR ch) const {
  if (!m_western) return kChpFontEastAsian;
  switch (lfc::FontClassOf(ch)) {
    case lfc::kFontClassOther:
      return kChpFontOther;
    case lfc::kFontClassAmbiguous:
      return readLong(bag, kChpEastAsianHint) != 0 ? kChpFontEastAsian : kChpFontOther;
    default:
      return kChpFontAscii;
  }
}

// The key of the character's font; the East Asian calculator measures with
// font 1 when the run's East Asian font has a face that is not a CJK face.
FontRequest CharSizeCalcer::fontKey(QAttrBag* bag, WCHAR ch) {
  FontRequest key = {};
  key.index = readLong(bag, fontSlot(bag, ch));
  key.size = readLong(bag, kChpSize);
  if (readLong(bag, kChpItalic) != 0) key.style |= 0x2;
  if (readLong(bag, kChpBold) != 0) key.style |= 0x1;
  if (!m_western) {
    FontFace* found = face(key);
    if (found && !m_engine.isCJKFont(found)) key.index = 1;
  }
  return key;
}

FontFace* CharSizeCalcer::face(const FontRequest& key) {
  FontFaceRecord* found = nullptr;
  if (FAILED(m_fonts->GetFontFace(key.index, key.style, &found))) return nullptr;
  return found;
}

WidthTable& CharSizeCalcer::widthTable(const FontRequest& key) {
  const DWORD mapKey = (static_cast<DWORD>(key.index) << 16) + static_cast<DWORD>(key.style);
  std::unique_ptr<WidthTable>& table = m_widths[mapKey];
  if (!table) {
    table = std::make_unique<WidthTable>();
    table->fontId = key.index;
    table->style = key.style;
  }
  return *table;
}

// The kerning of a pair in font units (invariant 2).
LONG CharSizeCalcer::lookupKerning(LONG fontId, FontFace* face, const FontGlyph& first, const FontGlyph& second) {
  if (second.code >= kKerningColumns) return m_engine.kerning(face, &first, &second);
  KerningFont* font = nullptr;
  for (KerningFont& entry : m_kerning)
    if (entry.fontId == fontId && entry.styleFlags == face->styleFlags) font = &entry;
  if (!font) font = &m_kerning.emplace_back(KerningFont{fontId, face->styleFlags, {}, {}});
  for (std::size_t j = 0; j < font->firsts.size(); ++j) {
    if (font->firsts[j] != first.code) continue;
    LONG& value = font->rows[j][second.code];
    if (value == -1) value = m_engine.kerning(face, &first, &second);
    return value;
  }
  const LONG value = m_engine.kerning(face, &first, &second);
  if (value != 0) {
    font->firsts.push_back(first.code);
    font->rows.emplace_back().fill(-1);
    font->rows.back()[second.code] = value;
  }
  return value;
}

HRESULT CharSizeCalcer::GetFontMetrics(QAttrBag* bag, WCHAR ch, LayoutFontMetrics* out) {
  if (!m_fonts) return E_FAIL;
  if (!out) return E_POINTER;
  try {
    const FontRequest key = fontKey(bag, ch);
    m_fonts->GetFontMetrics(&key, &out->metrics);
    if (FontFace* found = face(key)) {
      out->isFixedPitch = static_cast<LONG>(found->faceFlags & kFaceFixedPitch);
      if (out->isFixedPitch && found->unitsPerEm != 0)
        out->fixedPitchWidth = MulDiv(key.size, found->averageWidth, static_cast<int>(found->unitsPerEm));
    }
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CharSizeCalcer::GetCharWidths(QAttrBag* bag, const WCHAR* text, int count, int* widths) {
  if (!m_fonts || count <= 0) return S_OK;
  if (!text || !widths) return E_POINTER;
  try {
    FontRequest key = fontKey(bag, text[0]);
    if (readLong(bag, kChpSuperSub) != 0) key.size = static_cast<LONG>(std::trunc(key.size * (m_western ? 0.65 : 0.5)));
    const LONG size = key.size;
    FontFace* found = face(key);
    if (!found) return E_FAIL;
    const DWORD threshold = readDword(bag, kChpKerning);
    const bool kerning = (found->faceFlags & kFaceHasKerning) && threshold != 0 && static_cast<DWORD>(size) >= threshold;
    const bool fixed = (found->faceFlags & kFaceFixedPitch) != 0;
    const bool smallCaps = readLong(bag, kChpCaps) == 1;
    float scale = static_cast<float>(static_cast<double>(readDword(bag, kChpScaling)) * 0.01);
    if (scale == 0.0f) scale = 1.0f;
    WidthTable& table = widthTable(key);

    FontGlyph current = {};
    FontGlyph previous = {};
    for (int i = 0; i < count; ++i) {
      const WCHAR ch = text[i];
      double width = 0;
      if (!m_western && lfc::IsFullEmChar(ch)) {
        width = size;
      } else {
        double factor = 1.0;
        DWORD code = ch;
        if (smallCaps && code >= 'a' && code <= 'z') {
          factor = 0.8;
          code -= 32;
        }
        bool glyphFound = false;
        if (code >= 0x100) {
          current = FontGlyph{};
          glyphFound = m_engine.getGlyph(found, code, &current) != 0;
        } else {
          FontGlyph& record = table.records[code];  // invariant 1
          if (record.advanceWidth != 0) {
            glyphFound = true;
          } else {
            FontGlyph fetched = {};
            glyphFound = m_engine.getGlyph(found, code, &fetched) != 0 ||
                         m_engine.getGlyph(found, (code & 0xFF) | 0xF000, &fetched) != 0;
            if (!glyphFound) {
              fetched = FontGlyph{};
              fetched.code = static_cast<WORD>(code);
            }
            record = fetched;
          }
          current = record;
        }
        if (glyphFound && current.unitsPerEm != 0)
          width = std::trunc(MulDiv(size, current.advanceWidth, current.unitsPerEm) * factor);
        else
          width = size;
      }
      widths[i] = static_cast<int>(std::trunc(width * scale));
      if (kerning && i > 0 && !fixed && found->unitsPerEm != 0) {
        const LONG pair = lookupKerning(key.index, found, previous, current);
        if (pair != 0) widths[i - 1] += MulDiv(size, pair, static_cast<int>(found->unitsPerEm));
      }
      previous = current;
    }
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CharSizeCalcer::GetGlyphBearing(QAttrBag* bag, WCHAR ch, int* percent) {
  if (!m_fonts) return E_FAIL;
  if (!percent) return E_POINTER;
  const FontRequest key = fontKey(bag, ch);
  FontFace* found = face(key);
  FontGlyph glyph = {};
  if (!found || !m_engine.getGlyph(found, ch, &glyph) || glyph.unitsPerEm == 0) return E_FAIL;
  *percent = static_cast<int>(std::trunc(static_cast<double>(glyph.left) / glyph.unitsPerEm * 100));
  return S_OK;
}

const GlyphEngine kFontEngine = {QFT_GetGlyph, QFT_Kerning, QFT_Is_CJKFont};

}  // namespace

const GlyphEngine& fontEngine() { return kFontEngine; }

HRESULT createCharSizeCalcer(CalcerKind kind, IQFontTable* fonts, const GlyphEngine& engine, IQCharSizeCalcer** out) {
  return createObject<CharSizeCalcer>(out, kind, fonts, engine);
}

}  // namespace vynlayout

HRESULT _TxCreateCharSizeCalcer(void*, IQFontTable* fonts, IQCharSizeCalcer** out) {
  return vynlayout::createCharSizeCalcer(vynlayout::CalcerKind::Western, fonts, vynlayout::fontEngine(), out);
}

HRESULT _TxCreateAsiaCharSizeCalcer(void*, IQFontTable* fonts, IQCharSizeCalcer** out) {
  return vynlayout::createCharSizeCalcer(vynlayout::CalcerKind::EastAsian, fonts, vynlayout::fontEngine(), out);
}
