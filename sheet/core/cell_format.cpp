#include "sheet/core/cell_format.h"

#include <cstdint>

#include "sheet/core/book_tables.h"

namespace nyxcore {
namespace {

void takeBits(BYTE& target, BYTE source, BYTE bits) { target = static_cast<BYTE>((target & ~bits) | (source & bits)); }
void takeBits(WORD& target, WORD source, WORD bits) { target = static_cast<WORD>((target & ~bits) | (source & bits)); }

// Style bytes per border bit from kAttrBorderStyleFirst: {byte, nibble bits}.
constexpr struct {
  int byte;
  BYTE bits;
} kBorderStyles[6] = {{0, 0x0F}, {0, 0xF0}, {1, 0x0F}, {1, 0xF0}, {2, 0x0F}, {2, 0xF0}};

CellFormat* internOrNull(const CellFormat& record, BookTables& tables) {
  if (record.font == nullptr || record.numberFormat == nullptr) return nullptr;
  return tables.formats.InternFormat(record);
}

}  // namespace

void takeAttributes(DWORD mask, const CellFormat& s, CellFormat& t) {
  if (mask & kAttrLocked) takeBits(t.protection, s.protection, 0x01);
  if (mask & kAttrHidden) takeBits(t.protection, s.protection, 0x02);
  if (mask & kAttrHorizontal) takeBits(t.protection, s.protection, 0x1C);
  if (mask & kAttrVertical) takeBits(t.protection, s.protection, 0xE0);
  if (mask & kAttrWrap) takeBits(t.textControl, s.textControl, 0x01);
  if (mask & kAttrShrink) takeBits(t.textControl, s.textControl, 0x02);
  if (mask & kAttrIndent) takeBits(t.textControl, s.textControl, 0x3C);
  if (mask & kAttrReadingOrder) takeBits(t.textControl, s.textControl, 0xC0);
  if (mask & kAttrRotation) t.rotation = s.rotation;
  for (int i = 0; i < 6; ++i) {
    if (mask & (kAttrBorderColourFirst << i)) t.borderColour[i] = s.borderColour[i];
    if (mask & (kAttrBorderStyleFirst << i)) {
      int b = kBorderStyles[i].byte;
      takeBits(t.borderStyle[b], s.borderStyle[b], kBorderStyles[i].bits);
    }
  }
  if (mask & kAttrPattern) t.pattern = s.pattern;
  if (mask & kAttrPatternColour) t.patternColour = s.patternColour;
  if (mask & kAttrBackground) t.background = s.background;
  if (mask & kAttrNumberFormat) t.numberFormat = s.numberFormat;
}

void takeFontAttributes(DWORD f, const FontFormat& s, FontFormat& t) {
  if (f & kFontHeight) t.height = s.height;
  if (f & kFontFamily) t.family = s.family;
  if (f & kFontCharset) t.charset = s.charset;
  if (f & kFontBold) takeBits(t.style, s.style, 0x0001);
  if (f & kFontItalic) takeBits(t.style, s.style, 0x0002);
  if (f & kFontStrikeout) takeBits(t.style, s.style, 0x0004);
  if (f & kFontUnderline) takeBits(t.style, s.style, 0x0078);
  if (f & kFontPosition) takeBits(t.style, s.style, 0x0780);
  if (f & kFontColour) t.colour = s.colour;
  if (f & kFontFace) std::copy(std::begin(s.face), std::end(s.face), t.face);
}

FontFormat defaultFont() {
  FontFormat font;
  font.height = 240;
  font.charset = 134;
  font.colour = 255;
  font.face[0] = u'宋';
  font.face[1] = u'体';
  return font;
}

DWORD fontHash(const FontFormat& font) {
  DWORD n = 0;
  for (int i = 0; i < kFaceUnits && font.face[i] != 0; ++i) n = font.face[i] + 5 * n;
  DWORD x = font.height;
  x = 2 * x + (font.style & 1);
  x = 2 * x + ((font.style >> 1) & 1);
  x = 2 * x + ((font.style >> 2) & 1);
  x = 32 * x + ((font.style >> 3) & 0xF);
  x = 16 * x + ((font.style >> 7) & 0xF);
  x = 16 * x + font.colour;
  x = 256 * x + n;
  return x;
}

FontFormat* FontPool::InternFont(const FontFormat& font) {
  if (auto* node = m_index.find(&font)) return const_cast<FontFormat*>(node->value);
  if (m_count >= kFontPoolCapacity) return nullptr;
  FontFormat* slot = &m_fonts[m_count];
  *slot = font;
  m_index.insert(slot);
  ++m_count;
  return slot;
}

void FontPool::clear() {
  m_index.clear();
  m_count = 0;
}

// Every field takes part (FNV-1a over the packed fields), so that records
// that share colours and number format still spread over the buckets; only
// membership of the index is defined, not its order.
DWORD formatHash(const CellFormat& f) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  mix(f.protection | (f.textControl << 8) | (f.rotation << 16) | (std::uint64_t{f.pattern} << 24) |
      (std::uint64_t{f.patternColour} << 32) | (std::uint64_t{f.background} << 40));
  std::uint64_t borders = 0;
  for (BYTE b : f.borderColour) borders = (borders << 8) | b;
  for (BYTE b : f.borderStyle) borders = (borders << 8) | b;
  mix(borders);
  mix(reinterpret_cast<std::uintptr_t>(f.numberFormat));
  mix(reinterpret_cast<std::uintptr_t>(f.font));
  mix(reinterpret_cast<std::uintptr_t>(f.style));
  mix((std::uint64_t{f.attributeMask} << 32) | f.fontMask);
  return static_cast<DWORD>(h ^ (h >> 32));
}

CellFormat* FormatPool::InternFormat(const CellFormat& format) {
  if (FormatPtrTraits::equal(&format, &m_default)) return &m_default;
  if (auto* node = m_index.find(&format)) return const_cast<CellFormat*>(node->value);
  if (m_count >= kFormatPoolCapacity) return nullptr;
  CellFormat* slot = &m_formats[m_count++];
  *slot = format;
  m_index.insert(slot);
  return slot;
}

FormatPool::Node* FormatPool::LinkFormat(CellFormat* format) {
  if (auto* node = m_index.find(format)) return node;
  return m_index.insert(format);
}

bool BordersEqual(const CellFormat& a, const CellFormat& b) {
  if ((a.attributeMask & kAttrBorderGroup) != (b.attributeMask & kAttrBorderGroup)) return false;
  for (int i = 0; i < 6; ++i)
    if (a.borderColour[i] != b.borderColour[i]) return false;
  for (int i = 0; i < 3; ++i)
    if (a.borderStyle[i] != b.borderStyle[i]) return false;
  return true;
}

CellFormat* ApplyFormatDescription(const CellFormat& base, const CellFormat& d, BookTables& tables, DWORD options) {
  CellFormat result = base;
  DWORD a = d.attributeMask;
  if (options & kOptionNoBorders) a &= ~kAttrBorderGroup;
  if (d.fontMask > kFontNoAttributes && d.font != nullptr) {
    FontFormat font = base.font != nullptr ? *base.font : FontFormat{};
    takeFontAttributes(d.fontMask, *d.font, font);
    result.font = tables.fonts.InternFont(font);
  }
  takeAttributes(a, d, result);
  result.attributeMask = base.attributeMask | a;
  result.fontMask = base.fontMask | d.fontMask;
  return internOrNull(result, tables);
}

CellFormat* ApplyStyleToFormat(const CellFormat& base, const StyleRecord& style, BookTables& tables) {
  const CellFormat& s = style.format;
  CellFormat result = base;
  if (s.fontMask > kFontNoAttributes && s.font != nullptr) {
    FontFormat font = base.font != nullptr ? *base.font : FontFormat{};
    takeFontAttributes(s.fontMask, *s.font, font);
    result.font = tables.fonts.InternFont(font);
  }
  takeAttributes(s.attributeMask, s, result);
  result.attributeMask = base.attributeMask & ~s.attributeMask;
  result.fontMask = base.fontMask & ~s.fontMask;
  result.style = const_cast<StyleRecord*>(&style);
  return internOrNull(result, tables);
}

void InheritMissingAttributes(CellFormat& t, const CellFormat& parent, FontPool& fonts) {
  if ((t.fontMask & kFontAll) != kFontAll && parent.fontMask > kFontNoAttributes && parent.font != nullptr) {
    FontFormat font = t.font != nullptr ? *t.font : *parent.font;
    takeFontAttributes(parent.fontMask & ~t.fontMask, *parent.font, font);
    t.font = fonts.InternFont(font);
  }
  if (!(t.attributeMask & kAttrNumberFormat) && (parent.attributeMask & kAttrNumberFormat))
    t.numberFormat = parent.numberFormat;
  DWORD missing = 0;
  for (DWORD group : {kAttrProtectionGroup, kAttrAlignmentGroup, kAttrBorderGroup, kAttrFillGroup})
    if ((t.attributeMask & group) != group) missing |= group & parent.attributeMask & ~t.attributeMask;
  takeAttributes(missing, parent, t);
  NormaliseFill(t);
}

void CopyBorderAttributes(CellFormat& t, const CellFormat& source) {
  if (!(source.attributeMask & kAttrBorderGroup)) return;
  takeAttributes(source.attributeMask & kAttrBorderGroup, source, t);
  t.attributeMask = source.attributeMask;
}

HRESULT MergeFormatMasked(DWORD attributes, DWORD fonts, const CellFormat& source, CellFormat& target,
                          NumberFormatTable* numberFormats, FontPool& fontPool) {
  if (fonts != 0 && source.font != nullptr) {
    if (fonts == kFontAll) {
      target.font = fontPool.InternFont(*source.font);
    } else {
      FontFormat font = target.font != nullptr ? *target.font : FontFormat{};
      // The face name is taken only when the mask names it; a change of size
      // alone keeps the target's face.
      takeFontAttributes(fonts, *source.font, font);
      target.font = fontPool.InternFont(font);
    }
  }
  if (attributes & kAttrNumberFormat) {
    NumberFormatRecord* record = nullptr;
    if (numberFormats != nullptr && source.numberFormat != nullptr)
      record = numberFormats->Register(source.numberFormat->text);
    if (record == nullptr) return NYX_E_NUMBERFORMAT;
    target.numberFormat = record;
  }
  takeAttributes(attributes & ~kAttrNumberFormat, source, target);
  target.style = nullptr;
  target.attributeMask = attributes;
  target.fontMask = fonts;
  return S_OK;
}

HRESULT BuildFormat(DWORD attributes, DWORD fonts, const CellFormat& d, CellFormat& target,
                    NumberFormatTable* numberFormats, FontPool* fontPool) {
  StyleRecord* style = target.style;
  target = d;
  target.style = style;
  target.attributeMask = attributes;
  target.fontMask = fonts;
  if ((attributes & kAttrNumberFormat) && numberFormats != nullptr) {
    NumberFormatRecord* record = d.numberFormat != nullptr ? numberFormats->Register(d.numberFormat->text) : nullptr;
    if (record == nullptr) return NYX_E_NUMBERFORMAT;
    target.numberFormat = record;
  } else if (numberFormats != nullptr) {
    target.numberFormat = numberFormats->Register(kGeneralFormatText);
  }
  if (fontPool != nullptr) {
    FontFormat font = fonts > kFontNoAttributes && d.font != nullptr ? *d.font : defaultFont();
    target.font = fontPool->InternFont(font);
    if (target.font == nullptr) return NYX_E_POOLFULL;
  }
  return S_OK;
}

void NormaliseFill(CellFormat& d) {
  if (!(d.attributeMask & kAttrBackground)) return;
  if (!(d.attributeMask & kAttrPattern)) {
    d.pattern = 1;
    d.attributeMask |= kAttrPattern;
  }
  if (!(d.attributeMask & kAttrPatternColour) && d.pattern == 1) {
    BYTE background = d.background;
    d.background = d.patternColour;
    d.patternColour = background == 254 ? 255 : background;
    d.attributeMask = (d.attributeMask & ~kAttrBackground) | kAttrPatternColour;
  }
}

}  // namespace nyxcore

namespace nyxcore {

StyleRecord* FindOrCreateStyle(const StyleRecord& sd, BookTables& tables, INYX_BookStyles* notifier, INT notify) {
  if (StyleRecord* found = tables.styles.find(sd.name)) {
    if (notify == 0 || notifier == nullptr) return found;
    // The notifier's own failure leaves the style as it was; what the table
    // holds afterwards is the answer either way.
    notifier->SetStyle(sd.name, sd.format.attributeMask, sd.format.fontMask, &sd.format);
    return tables.styles.find(sd.name);
  }
  StyleRecord record;
  if (FAILED(BuildFormat(sd.format.attributeMask, sd.format.fontMask, sd.format, record.format, &tables.numberFormats,
                         &tables.fonts)))
    return nullptr;
  std::copy(std::begin(sd.name), std::end(sd.name), record.name);
  std::u16string name(sd.name);
  StyleRecord* style = tables.styles.add(name, record);
  if (style != nullptr && CaselessTextTraits::equal(name, u"Normal")) tables.styles.setNormal(style);
  return style;
}

CellFormat* ImportFormat(const CellFormat& src, BookTables& tables) {
  CellFormat copy = src;
  copy.numberFormat = src.numberFormat != nullptr ? tables.numberFormats.ImportNumberFormat(*src.numberFormat) : nullptr;
  copy.font = src.font != nullptr ? tables.fonts.InternFont(*src.font) : nullptr;
  if (copy.font == nullptr || copy.numberFormat == nullptr) return nullptr;
  if (src.style != nullptr) {
    copy.style = FindOrCreateStyle(*src.style, tables, nullptr, 0);
    if (copy.style == nullptr) return nullptr;
  }
  return tables.formats.InternFormat(copy);
}

}  // namespace nyxcore
