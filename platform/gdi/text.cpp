// Font families, fonts, font collections, string formats, and drawing,
// measuring and outlining text on a graphics. Drawing and measuring share
// font_engine::layoutText, so what is measured is what is drawn.

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gdiplus_text.h"
#include "platform/gdi/text_objects.h"

#include FT_ADVANCES_H

using namespace gdiplus_impl;
using font_engine::Face;
using font_engine::Family;

namespace {

constexpr UINT kUtf8 = 65001;

std::u16string lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

GpStatus newFamily(std::shared_ptr<Family> f, GpFontFamily** out) {
  if (!out) return InvalidParameter;
  if (!f) return FontFamilyNotFound;
  auto* fam = new (std::nothrow) GpFontFamily{std::move(f)};
  if (!fam) return OutOfMemory;
  *out = fam;
  return Ok;
}

Face* primaryFace(const GpFont& font) {
  return font.family ? font_engine::faceFor(*font.family, font.style) : nullptr;
}

// The font's em in world units of the graphics (or in pixels at 96 dpi).
double emWorld(const GpFont& font, const GpGraphics* g) {
  const double dpi = g ? g->dpiY : 96.0;
  const double page = g ? pageToDeviceScale(*g, true) : 1.0;
  switch (font.unit) {
    case UnitWorld: return font.size;
    case UnitDisplay:
    case UnitPixel: return font.size / page;
    default: return font.size * dpi / unitsPerInch(font.unit) / page;
  }
}

font_engine::Format formatOf(const GpStringFormat* f) {
  if (f) return f->format;
  return font_engine::Format{};
}

const GpStringFormat& genericTypographic() {
  static const GpStringFormat f = [] {
    GpStringFormat s;
    s.format.flags = StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip;
    s.format.trimming = StringTrimmingNone;
    s.format.typographic = true;
    return s;
  }();
  return f;
}

const GpStringFormat& genericDefault() {
  static const GpStringFormat f;
  return f;
}

bool isGeneric(const GpStringFormat* f) { return f == &genericTypographic() || f == &genericDefault(); }

}  // namespace

// Families.

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family) {
  if (!name || !family) return InvalidParameter;
  const std::u16string n(name);
  if (collection && !collection->installed) {
    for (const auto& f : collection->families)
      if (lower(f->name) == lower(n)) return newFamily(f, family);
    return FontFamilyNotFound;
  }
  return newFamily(font_engine::findFamily(n), family);
}

GpStatus GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone) {
  if (!family || !clone) return InvalidParameter;
  return newFamily(family->family, clone);
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  if (!family) return InvalidParameter;
  delete family;
  return Ok;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) { return newFamily(font_engine::genericFamily(0), family); }
GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family) { return newFamily(font_engine::genericFamily(1), family); }
GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family) { return newFamily(font_engine::genericFamily(2), family); }

GpStatus GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID) {
  if (!family || !name) return InvalidParameter;
  const std::u16string& n = family->family->name;
  const size_t len = std::min<size_t>(n.size(), LF_FACESIZE - 1);
  std::copy_n(n.begin(), len, name);
  name[len] = 0;
  return Ok;
}

GpStatus GdipIsStyleAvailable(const GpFontFamily* family, INT, BOOL* available) {
  if (!family || !available) return InvalidParameter;
  // Missing styles are synthesised, so every style is available.
  *available = TRUE;
  return Ok;
}

namespace {

template <class F>
GpStatus familyMetric(const GpFontFamily* family, INT style, USHORT* out, F pick) {
  if (!family || !out) return InvalidParameter;
  Face* face = font_engine::faceFor(*family->family, style);
  if (!face) return FontStyleNotFound;
  *out = static_cast<USHORT>(pick(*face));
  return Ok;
}

}  // namespace

GpStatus GdipGetEmHeight(const GpFontFamily* family, INT style, USHORT* emHeight) {
  return familyMetric(family, style, emHeight, [](const Face& f) { return f.unitsPerEm; });
}
GpStatus GdipGetCellAscent(const GpFontFamily* family, INT style, USHORT* cellAscent) {
  return familyMetric(family, style, cellAscent, [](const Face& f) { return f.winAscent; });
}
GpStatus GdipGetCellDescent(const GpFontFamily* family, INT style, USHORT* cellDescent) {
  return familyMetric(family, style, cellDescent, [](const Face& f) { return f.winDescent; });
}
GpStatus GdipGetLineSpacing(const GpFontFamily* family, INT style, USHORT* lineSpacing) {
  return familyMetric(family, style, lineSpacing, [](const Face& f) { return f.lineSpacing; });
}

// Fonts.

GpStatus GdipCreateFont(const GpFontFamily* fontFamily, REAL emSize, INT style, GpUnit unit, GpFont** font) {
  if (!fontFamily || !font || !(emSize > 0) || unit == UnitDisplay || unit < UnitWorld || unit > UnitMillimeter)
    return InvalidParameter;
  auto* f = new (std::nothrow) GpFont{fontFamily->family, emSize, style, unit};
  if (!f) return OutOfMemory;
  *font = f;
  return Ok;
}

namespace {

GpStatus fontFromLogfont(HDC hdc, const LOGFONTW& lf, GpFont** font) {
  std::u16string name(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  if (!name.empty() && name[0] == u'@') name.erase(0, 1);
  auto family = name.empty() ? font_engine::genericFamily(0) : font_engine::findFamily(name);
  if (!family) family = font_engine::genericFamily(0);
  if (!family) return FontFamilyNotFound;
  const int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
  Face* face = font_engine::faceFor(*family, 0);
  double em = 0;
  if (lf.lfHeight < 0) {
    em = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    em = face && (face->winAscent + face->winDescent) ? lf.lfHeight * double(face->unitsPerEm) / (face->winAscent + face->winDescent)
                                                      : lf.lfHeight;
  } else {
    em = 12.0 * (dpi ? dpi : 96) / 72.0;
  }
  INT style = 0;
  if (lf.lfWeight >= 600) style |= FontStyleBold;
  if (lf.lfItalic) style |= FontStyleItalic;
  if (lf.lfUnderline) style |= FontStyleUnderline;
  if (lf.lfStrikeOut) style |= FontStyleStrikeout;
  auto* f = new (std::nothrow) GpFont{family, static_cast<REAL>(em), style, UnitPixel};
  if (!f) return OutOfMemory;
  *font = f;
  return Ok;
}

}  // namespace

GpStatus GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font) {
  if (!logfont || !font) return InvalidParameter;
  return fontFromLogfont(hdc, *logfont, font);
}

GpStatus GdipCreateFontFromLogfontA(HDC hdc, const LOGFONTA* logfont, GpFont** font) {
  if (!logfont || !font) return InvalidParameter;
  LOGFONTW w{};
  std::memcpy(&w, logfont, offsetof(LOGFONTA, lfFaceName));
  const std::u16string name = platform::toWide(std::string(logfont->lfFaceName, strnlen(logfont->lfFaceName, LF_FACESIZE)), 0);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), LF_FACESIZE - 1), w.lfFaceName);
  return fontFromLogfont(hdc, w, font);
}

GpStatus GdipCreateFontFromDC(HDC hdc, GpFont** font) {
  if (!hdc || !font) return InvalidParameter;
  LOGFONTW lf{};
  HGDIOBJ current = GetCurrentObject(hdc, OBJ_FONT);
  if (!current || GetObjectW(current, sizeof lf, &lf) != static_cast<int>(sizeof lf)) return InvalidParameter;
  return fontFromLogfont(hdc, lf, font);
}

GpStatus GdipCloneFont(GpFont* font, GpFont** cloneFont) {
  if (!font || !cloneFont) return InvalidParameter;
  auto* f = new (std::nothrow) GpFont(*font);
  if (!f) return OutOfMemory;
  *cloneFont = f;
  return Ok;
}

GpStatus GdipDeleteFont(GpFont* font) {
  if (!font) return InvalidParameter;
  delete font;
  return Ok;
}

GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family) {
  if (!font || !family) return InvalidParameter;
  return newFamily(font->family, family);
}

GpStatus GdipGetFontStyle(GpFont* font, INT* style) {
  if (!font || !style) return InvalidParameter;
  *style = font->style;
  return Ok;
}

GpStatus GdipGetFontSize(GpFont* font, REAL* size) {
  if (!font || !size) return InvalidParameter;
  *size = font->size;
  return Ok;
}

GpStatus GdipGetFontUnit(GpFont* font, GpUnit* unit) {
  if (!font || !unit) return InvalidParameter;
  *unit = font->unit;
  return Ok;
}

GpStatus GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height) {
  if (!font || !height) return InvalidParameter;
  Face* face = primaryFace(*font);
  if (!face) return GenericError;
  *height = static_cast<REAL>(emWorld(*font, graphics) * face->lineSpacing / face->unitsPerEm);
  return Ok;
}

GpStatus GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height) {
  if (!font || !height) return InvalidParameter;
  Face* face = primaryFace(*font);
  if (!face) return GenericError;
  double emPixels = font->size;
  if (font->unit != UnitPixel && font->unit != UnitWorld && font->unit != UnitDisplay)
    emPixels = font->size * dpi / unitsPerInch(font->unit);
  *height = static_cast<REAL>(emPixels * face->lineSpacing / face->unitsPerEm);
  return Ok;
}

GpStatus GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfont) {
  if (!font || !logfont) return InvalidParameter;
  *logfont = LOGFONTW{};
  double em = emWorld(*font, graphics);
  if (graphics) em *= pageToDeviceScale(*graphics, true);
  logfont->lfHeight = -static_cast<LONG>(std::lround(em));
  logfont->lfWeight = (font->style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  logfont->lfItalic = (font->style & FontStyleItalic) ? 1 : 0;
  logfont->lfUnderline = (font->style & FontStyleUnderline) ? 1 : 0;
  logfont->lfStrikeOut = (font->style & FontStyleStrikeout) ? 1 : 0;
  logfont->lfCharSet = DEFAULT_CHARSET;
  logfont->lfQuality = PROOF_QUALITY;
  const std::u16string& n = font->family->name;
  std::copy_n(n.begin(), std::min<size_t>(n.size(), LF_FACESIZE - 1), logfont->lfFaceName);
  return Ok;
}

GpStatus GdipGetLogFontA(GpFont* font, GpGraphics* graphics, LOGFONTA* logfont) {
  if (!font || !logfont) return InvalidParameter;
  LOGFONTW w;
  GpStatus s = GdipGetLogFontW(font, graphics, &w);
  if (s != Ok) return s;
  std::memcpy(logfont, &w, offsetof(LOGFONTA, lfFaceName));
  std::memset(logfont->lfFaceName, 0, LF_FACESIZE);
  const std::string narrow = platform::fromWide(font->family->name, 0);
  std::memcpy(logfont->lfFaceName, narrow.data(), std::min<size_t>(narrow.size(), LF_FACESIZE - 1));
  return Ok;
}

// Collections.

GpStatus GdipNewInstalledFontCollection(GpFontCollection** fontCollection) {
  if (!fontCollection) return InvalidParameter;
  static GpFontCollection installed{true, {}};
  *fontCollection = &installed;
  return Ok;
}

GpStatus GdipNewPrivateFontCollection(GpFontCollection** fontCollection) {
  if (!fontCollection) return InvalidParameter;
  auto* c = new (std::nothrow) GpFontCollection;
  if (!c) return OutOfMemory;
  *fontCollection = c;
  return Ok;
}

GpStatus GdipDeletePrivateFontCollection(GpFontCollection** fontCollection) {
  if (!fontCollection || !*fontCollection || (*fontCollection)->installed) return InvalidParameter;
  delete *fontCollection;
  *fontCollection = nullptr;
  return Ok;
}

namespace {

std::vector<std::u16string> collectionNames(GpFontCollection* c) {
  if (c->installed) return font_engine::installedFamilies();
  std::vector<std::u16string> names;
  for (const auto& f : c->families) names.push_back(f->name);
  return names;
}

GpStatus addPrivateFace(GpFontCollection* c, Face* face) {
  if (!face) return FileNotFound;
  for (auto& f : c->families) {
    if (lower(f->name) == lower(face->family)) {
      f->privateFaces.push_back(face);
      return Ok;
    }
  }
  auto f = std::make_shared<Family>();
  f->name = face->family;
  f->privateFaces.push_back(face);
  c->families.push_back(f);
  return Ok;
}

}  // namespace

GpStatus GdipGetFontCollectionFamilyCount(GpFontCollection* fontCollection, INT* numFound) {
  if (!fontCollection || !numFound) return InvalidParameter;
  *numFound = static_cast<INT>(collectionNames(fontCollection).size());
  return Ok;
}

GpStatus GdipGetFontCollectionFamilyList(GpFontCollection* fontCollection, INT numSought, GpFontFamily* gpfamilies[],
                                         INT* numFound) {
  if (!fontCollection || !gpfamilies || !numFound || numSought <= 0) return InvalidParameter;
  *numFound = 0;
  if (!fontCollection->installed) {
    for (const auto& f : fontCollection->families) {
      if (*numFound >= numSought) break;
      newFamily(f, &gpfamilies[(*numFound)++]);
    }
    return Ok;
  }
  for (const auto& name : font_engine::installedFamilies()) {
    if (*numFound >= numSought) break;
    auto f = font_engine::findFamily(name);
    if (f && newFamily(f, &gpfamilies[*numFound]) == Ok) ++*numFound;
  }
  return Ok;
}

GpStatus GdipPrivateAddFontFile(GpFontCollection* fontCollection, const WCHAR* filename) {
  if (!fontCollection || !filename || fontCollection->installed) return InvalidParameter;
  const std::string path = platform::fromWide(filename, kUtf8);
  Face* first = font_engine::openFile(path, 0);
  if (!first) return FileNotFound;
  const long count = first->ft->num_faces;
  GpStatus s = addPrivateFace(fontCollection, first);
  for (long i = 1; i < count && i < 64 && s == Ok; ++i) s = addPrivateFace(fontCollection, font_engine::openFile(path, static_cast<int>(i)));
  return s;
}

GpStatus GdipPrivateAddMemoryFont(GpFontCollection* fontCollection, const void* memory, INT length) {
  if (!fontCollection || !memory || length <= 0 || fontCollection->installed) return InvalidParameter;
  Face* face = font_engine::openMemory(memory, static_cast<size_t>(length), 0);
  if (!face) return GenericError;
  return addPrivateFace(fontCollection, face);
}

// String formats.

GpStatus GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format) {
  if (!format) return InvalidParameter;
  auto* f = new (std::nothrow) GpStringFormat;
  if (!f) return OutOfMemory;
  f->format.flags = formatAttributes;
  f->language = language;
  *format = f;
  return Ok;
}

GpStatus GdipStringFormatGetGenericDefault(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  *format = const_cast<GpStringFormat*>(&genericDefault());
  return Ok;
}

GpStatus GdipStringFormatGetGenericTypographic(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  *format = const_cast<GpStringFormat*>(&genericTypographic());
  return Ok;
}

GpStatus GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** newFormat) {
  if (!format || !newFormat) return InvalidParameter;
  auto* f = new (std::nothrow) GpStringFormat(*format);
  if (!f) return OutOfMemory;
  *newFormat = f;
  return Ok;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  if (!format) return InvalidParameter;
  // The generic formats are shared and outlive every caller.
  if (!isGeneric(format)) delete format;
  return Ok;
}

namespace {

GpStringFormat* writable(GpStringFormat* f) { return f && !isGeneric(f) ? f : nullptr; }

}  // namespace

GpStatus GdipSetStringFormatFlags(GpStringFormat* format, INT flags) {
  if (!writable(format)) return InvalidParameter;
  format->format.flags = flags;
  return Ok;
}
GpStatus GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags) {
  if (!format || !flags) return InvalidParameter;
  *flags = format->format.flags;
  return Ok;
}
GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align) {
  if (!writable(format) || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  format->format.align = align;
  return Ok;
}
GpStatus GdipGetStringFormatAlign(const GpStringFormat* format, GpStringAlignment* align) {
  if (!format || !align) return InvalidParameter;
  *align = format->format.align;
  return Ok;
}
GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align) {
  if (!writable(format) || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
  format->format.lineAlign = align;
  return Ok;
}
GpStatus GdipGetStringFormatLineAlign(const GpStringFormat* format, GpStringAlignment* align) {
  if (!format || !align) return InvalidParameter;
  *align = format->format.lineAlign;
  return Ok;
}
GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, GpStringTrimming trimming) {
  if (!writable(format) || trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath) return InvalidParameter;
  format->format.trimming = trimming;
  return Ok;
}
GpStatus GdipGetStringFormatTrimming(const GpStringFormat* format, GpStringTrimming* trimming) {
  if (!format || !trimming) return InvalidParameter;
  *trimming = format->format.trimming;
  return Ok;
}
GpStatus GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix) {
  if (!writable(format) || hotkeyPrefix < HotkeyPrefixNone || hotkeyPrefix > HotkeyPrefixHide) return InvalidParameter;
  format->format.hotkey = static_cast<GpHotkeyPrefix>(hotkeyPrefix);
  return Ok;
}
GpStatus GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, INT* hotkeyPrefix) {
  if (!format || !hotkeyPrefix) return InvalidParameter;
  *hotkeyPrefix = format->format.hotkey;
  return Ok;
}
GpStatus GdipSetStringFormatTabStops(GpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops) {
  if (!writable(format) || count < 0 || (count > 0 && !tabStops) || firstTabOffset < 0) return InvalidParameter;
  format->format.firstTabOffset = firstTabOffset;
  format->format.tabStops.assign(tabStops, tabStops + count);
  return Ok;
}
GpStatus GdipGetStringFormatTabStopCount(const GpStringFormat* format, INT* count) {
  if (!format || !count) return InvalidParameter;
  *count = static_cast<INT>(format->format.tabStops.size());
  return Ok;
}
GpStatus GdipGetStringFormatTabStops(const GpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops) {
  if (!format || !firstTabOffset || !tabStops || count < 0) return InvalidParameter;
  *firstTabOffset = format->format.firstTabOffset;
  const size_t n = std::min<size_t>(static_cast<size_t>(count), format->format.tabStops.size());
  std::copy_n(format->format.tabStops.begin(), n, tabStops);
  return Ok;
}
GpStatus GdipSetStringFormatDigitSubstitution(GpStringFormat* format, LANGID language, GpStringDigitSubstitute substitute) {
  if (!writable(format) || substitute < StringDigitSubstituteUser || substitute > StringDigitSubstituteTraditional)
    return InvalidParameter;
  format->digitLanguage = language;
  format->digitMethod = substitute;
  return Ok;
}
GpStatus GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, LANGID* language, GpStringDigitSubstitute* substitute) {
  if (!format) return InvalidParameter;
  if (language) *language = format->digitLanguage;
  if (substitute) *substitute = format->digitMethod;
  return Ok;
}
GpStatus GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount, const CharacterRange* ranges) {
  if (!writable(format) || rangeCount < 0 || rangeCount > 32 || (rangeCount && !ranges)) return rangeCount > 32 ? ValueOverflow : InvalidParameter;
  format->ranges.assign(ranges, ranges + rangeCount);
  return Ok;
}
GpStatus GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, INT* count) {
  if (!format || !count) return InvalidParameter;
  *count = static_cast<INT>(format->ranges.size());
  return Ok;
}

// Drawing and measuring.

namespace {

void decorate(GpGraphics& g, const font_engine::Layout& layout, Face* face, INT style) {
  if (!face) return;
  const double s = layout.em / face->unitsPerEm;
  for (const auto& h : layout.hotkeys) {
    const double t = std::max(face->underlineThickness * s, 0.5);
    cairo_rectangle(g.cr, h.x, h.baseline - face->underlinePosition * s - t / 2, h.width, t);
  }
  if (!layout.hotkeys.empty()) cairo_fill(g.cr);
  if (!(style & (FontStyleUnderline | FontStyleStrikeout))) return;
  for (const auto& line : layout.lines) {
    const double baseline = line.y + layout.ascent;
    if (style & FontStyleUnderline) {
      const double t = std::max(face->underlineThickness * s, 0.5);
      cairo_rectangle(g.cr, line.x, baseline - face->underlinePosition * s - t / 2, line.width, t);
    }
    if (style & FontStyleStrikeout) {
      const double t = std::max(face->strikeoutSize * s, 0.5);
      cairo_rectangle(g.cr, line.x, baseline - face->strikeoutPosition * s - t / 2, line.width, t);
    }
  }
  cairo_fill(g.cr);
}

}  // namespace

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const GpRectF* layoutRect,
                        const GpStringFormat* stringFormat, const GpBrush* brush) {
  if (!graphics || !string || !font || !layoutRect || !brush) return InvalidParameter;
  Face* face = primaryFace(*font);
  if (!face) return FontFamilyNotFound;
  const font_engine::Format fmt = formatOf(stringFormat);
  const font_engine::Layout layout = font_engine::layoutText(face, emWorld(*font, graphics), string, length, *layoutRect, fmt);
  beginDraw(*graphics);
  if (!(fmt.flags & StringFormatFlagsNoClip) && layoutRect->Width > 0 && layoutRect->Height > 0) {
    cairo_rectangle(graphics->cr, layoutRect->X, layoutRect->Y, layoutRect->Width, layoutRect->Height);
    cairo_clip(graphics->cr);
  }
  setBrushSource(*graphics, *brush);
  const INT hint = graphics->state.textHint;
  font_engine::drawGlyphs(graphics->cr, layout, string, !(hint == 1 || hint == 2));
  decorate(*graphics, layout, face, font->style);
  const bool ok = cairo_status(graphics->cr) == CAIRO_STATUS_SUCCESS;
  endDraw(*graphics);
  return ok ? Ok : GenericError;
}

GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const GpRectF* layoutRect,
                           const GpStringFormat* stringFormat, GpRectF* boundingBox, INT* codepointsFitted, INT* linesFilled) {
  if (!graphics || !string || !font || !layoutRect || !boundingBox) return InvalidParameter;
  Face* face = primaryFace(*font);
  if (!face) return FontFamilyNotFound;
  const font_engine::Layout layout =
      font_engine::layoutText(face, emWorld(*font, graphics), string, length, *layoutRect, formatOf(stringFormat));
  *boundingBox = layout.box;
  if (codepointsFitted) *codepointsFitted = layout.codepointsFitted;
  if (linesFilled) *linesFilled = layout.linesFilled;
  return Ok;
}

GpStatus GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                    const GpRectF* layoutRect, const GpStringFormat* stringFormat, INT regionCount,
                                    GpRegion** regions) {
  if (!graphics || !string || !font || !layoutRect || !stringFormat || !regions) return InvalidParameter;
  if (regionCount < static_cast<INT>(stringFormat->ranges.size())) return InvalidParameter;
  Face* face = primaryFace(*font);
  if (!face) return FontFamilyNotFound;
  const font_engine::Layout layout =
      font_engine::layoutText(face, emWorld(*font, graphics), string, length, *layoutRect, stringFormat->format);
  for (size_t r = 0; r < stringFormat->ranges.size(); ++r) {
    if (!regions[r]) return InvalidParameter;
    const CharacterRange cr = stringFormat->ranges[r];
    RegionNodePtr node = makeEmptyNode();
    for (size_t k = 0; k < layout.glyphs.size(); ++k) {
      const auto& g = layout.glyphs[k];
      if (g.charIndex < 0 || g.charIndex < cr.First || g.charIndex >= cr.First + cr.Length) continue;
      FT_Fixed adv = 0;
      FT_Get_Advance(g.face->ft, g.glyph, FT_LOAD_NO_SCALE, &adv);
      const double w = static_cast<double>(adv) * layout.em / g.face->unitsPerEm;
      node = combineNodes(node,
                          makeRectNode({static_cast<REAL>(g.x), static_cast<REAL>(g.y - layout.ascent), static_cast<REAL>(w),
                                        static_cast<REAL>(layout.lineHeight)}),
                          CombineModeUnion);
    }
    regions[r]->root = node;
  }
  return Ok;
}

GpStatus GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
                           const GpRectF* layoutRect, const GpStringFormat* format) {
  if (!path || !string || !family || !layoutRect || !(emSize > 0)) return InvalidParameter;
  Face* face = font_engine::faceFor(*family->family, style);
  if (!face) return FontStyleNotFound;
  const font_engine::Layout layout = font_engine::layoutText(face, emSize, string, length, *layoutRect, formatOf(format));
  font_engine::appendOutlines(layout, *path);
  return Ok;
}

GpStatus GdipAddPathStringI(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family, INT style, REAL emSize,
                            const GpRect* layoutRect, const GpStringFormat* format) {
  if (!layoutRect) return InvalidParameter;
  GpRectF r{static_cast<REAL>(layoutRect->X), static_cast<REAL>(layoutRect->Y), static_cast<REAL>(layoutRect->Width),
            static_cast<REAL>(layoutRect->Height)};
  return GdipAddPathString(path, string, length, family, style, emSize, &r, format);
}
