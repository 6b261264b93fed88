// Font faces, family lookup, fallback and text layout over FreeType and
// fontconfig.

#include "platform/gdi/font_engine.h"
#include "platform/gdi/font_files.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/base/codepage.h"

namespace font_engine {

namespace {

constexpr UINT kUtf8 = 65001;

std::string utf8(const std::u16string& s) { return platform::fromWide(s, kUtf8); }
std::u16string utf16(const char* s) { return platform::toWide(s ? s : "", kUtf8); }

std::u16string lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

bool fontFile(const char* file) {
  if (!file) return false;
  const size_t n = std::strlen(file);
  auto ends = [&](const char* e) {
    const size_t m = std::strlen(e);
    return n >= m && strcasecmp(file + n - m, e) == 0;
  };
  return ends(".ttf") || ends(".ttc") || ends(".otf");
}

// Metric stand-ins for families that documents name but Linux lacks.
struct Alias {
  const char16_t* name;
  const char* candidates[2];
};
const Alias kAliases[] = {
    {u"times new roman", {"Liberation Serif", "DejaVu Serif"}},
    {u"arial", {"Liberation Sans", "DejaVu Sans"}},
    {u"helvetica", {"Liberation Sans", "DejaVu Sans"}},
    {u"courier new", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"microsoft sans serif", {"Liberation Sans", "DejaVu Sans"}},
    {u"tahoma", {"DejaVu Sans", "Liberation Sans"}},
    {u"verdana", {"DejaVu Sans", "Liberation Sans"}},
    {u"simsun", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},
    {u"\u5b8b\u4f53", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},        // Song
    {u"nsimsun", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},
    {u"\u65b0\u5b8b\u4f53", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},  // new Song
    {u"simhei", {"Noto Sans CJK SC", "Noto Serif CJK SC"}},
    {u"\u9ed1\u4f53", {"Noto Sans CJK SC", "Noto Serif CJK SC"}},        // Hei
    {u"microsoft yahei", {"Noto Sans CJK SC", "Noto Serif CJK SC"}},
    {u"\u5fae\u8f6f\u96c5\u9ed1", {"Noto Sans CJK SC", "Noto Serif CJK SC"}},
    {u"kaiti", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},
    {u"\u6977\u4f53", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},        // Kai
    {u"fangsong", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},
    {u"\u4eff\u5b8b", {"Noto Serif CJK SC", "Noto Sans CJK SC"}},        // FangSong
};

struct Engine {
  std::recursive_mutex mutex;
  FT_Library library = nullptr;
  std::map<std::string, Face*> faces;                                 // by file#index#synthesis
  std::map<std::u16string, std::shared_ptr<Family>> families;        // by lower-cased name
  std::map<std::pair<std::string, INT>, Face*> styled;                // by family and style
  std::unordered_map<char32_t, Face*> fallback;
  Engine() {
    FcInit();
    FT_Init_FreeType(&library);
  }
};

Engine& engine() {
  static Engine* e = new Engine;  // faces live to process exit
  return *e;
}

void readMetrics(Face* f) {
  FT_Face ft = f->ft;
  f->unitsPerEm = ft->units_per_EM ? ft->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  if (os2 && os2->version != 0xFFFF) {
    f->winAscent = os2->usWinAscent;
    f->winDescent = os2->usWinDescent;
    f->avgCharWidth = os2->xAvgCharWidth;
    f->strikeoutPosition = os2->yStrikeoutPosition;
    f->strikeoutSize = os2->yStrikeoutSize;
  } else {
    f->winAscent = ft->ascender;
    f->winDescent = -ft->descender;
    f->avgCharWidth = f->unitsPerEm / 2;
  }
  if (!f->winAscent && !f->winDescent) {
    f->winAscent = ft->ascender;
    f->winDescent = -ft->descender;
  }
  // Line spacing: the cell plus whatever gap the horizontal header adds.
  int gap = 0;
  if (hhea) gap = std::max(0, hhea->Line_Gap - ((f->winAscent + f->winDescent) - (hhea->Ascender - hhea->Descender)));
  f->lineSpacing = f->winAscent + f->winDescent + gap;
  f->maxAdvance = hhea ? hhea->advance_Width_Max : f->unitsPerEm;
  f->underlinePosition = ft->underline_position;
  f->underlineThickness = ft->underline_thickness;
  if (!f->strikeoutSize) f->strikeoutSize = std::max<int>(f->underlineThickness, f->unitsPerEm / 20);
  if (!f->strikeoutPosition) f->strikeoutPosition = f->winAscent / 3;
  f->family = utf16(ft->family_name);
  f->bold = ft->style_flags & FT_STYLE_FLAG_BOLD;
  f->italic = ft->style_flags & FT_STYLE_FLAG_ITALIC;
}

Face* openLocked(Engine& e, const std::string& path, int index, const void* data, size_t size, unsigned synthesize) {
  const std::string key = (data ? "mem:" + std::to_string(reinterpret_cast<uintptr_t>(data)) : path) + "#" +
                          std::to_string(index) + "#" + std::to_string(synthesize);
  if (!data) {
    auto it = e.faces.find(key);
    if (it != e.faces.end()) return it->second;
  }
  auto face = std::make_unique<Face>();
  FT_Error err;
  if (data) {
    face->memory.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
    err = FT_New_Memory_Face(e.library, face->memory.data(), static_cast<FT_Long>(face->memory.size()), index, &face->ft);
  } else {
    err = FT_New_Face(e.library, path.c_str(), index, &face->ft);
  }
  if (err || !face->ft || !FT_IS_SCALABLE(face->ft)) {
    if (face->ft) FT_Done_Face(face->ft);
    return nullptr;
  }
  FT_Select_Charmap(face->ft, FT_ENCODING_UNICODE);
  face->file = path;
  face->index = index;
  readMetrics(face.get());
  face->cairo = cairo_ft_font_face_create_for_ft_face(face->ft, FT_LOAD_NO_HINTING);
  if (synthesize) cairo_ft_font_face_set_synthesize(face->cairo, synthesize);
  Face* raw = face.release();
  e.faces[key] = raw;
  return raw;
}

bool fcHasFamily(const char* name) {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  bool found = false;
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && fontFile(reinterpret_cast<char*>(file)))
      found = true;
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return found;
}

}  // namespace

std::shared_ptr<Family> findFamily(const std::u16string& requested) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  // Vertical ('@') families draw upright with their horizontal face.
  std::u16string name = !requested.empty() && requested[0] == u'@' ? requested.substr(1) : requested;
  const std::u16string key = lower(name);
  auto it = e.families.find(key);
  if (it != e.families.end()) return it->second;
  std::shared_ptr<Family> family;
  const std::string u8 = utf8(name);
  if (!u8.empty() && fcHasFamily(u8.c_str())) {
    family = std::make_shared<Family>();
    family->fcName = u8;
  } else {
    for (const Alias& a : kAliases) {
      if (key != a.name) continue;
      for (const char* c : a.candidates)
        if (c && fcHasFamily(c)) {
          family = std::make_shared<Family>();
          family->fcName = c;
          break;
        }
      break;
    }
  }
  if (family) family->name = name;
  e.families[key] = family;
  return family;
}

std::shared_ptr<Family> genericFamily(int which) {
  static const char16_t* names[3] = {u"Microsoft Sans Serif", u"Times New Roman", u"Courier New"};
  static const char16_t* backups[3] = {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"};
  auto f = findFamily(names[std::clamp(which, 0, 2)]);
  return f ? f : findFamily(backups[std::clamp(which, 0, 2)]);
}

Face* faceFor(const Family& family, INT style) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  const bool bold = style & FontStyleBold, italic = style & FontStyleItalic;
  if (!family.privateFaces.empty()) {
    Face* best = family.privateFaces.front();
    for (Face* f : family.privateFaces)
      if (f->bold == bold && f->italic == italic) best = f;
    return best;
  }
  const auto key = std::make_pair(family.fcName, style & 3);
  auto it = e.styled.find(key);
  if (it != e.styled.end()) return it->second;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.fcName.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  Face* face = nullptr;
  if (match) {
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    unsigned synth = 0;
    if (bold && weight < FC_WEIGHT_DEMIBOLD) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (italic && slant == FC_SLANT_ROMAN) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    if (file && fontFile(reinterpret_cast<char*>(file)))
      face = openLocked(e, reinterpret_cast<char*>(file), index, nullptr, 0, synth);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  if (!face && (style & 3)) face = faceFor(family, 0);
  e.styled[key] = face;
  return face;
}

Face* fallbackFace(char32_t ch, const Face* preferred) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  if (preferred && FT_Get_Char_Index(preferred->ft, ch)) return const_cast<Face*>(preferred);
  auto it = e.fallback.find(ch);
  if (it != e.fallback.end()) return it->second;
  Face* found = nullptr;
  FcPattern* pat = FcPatternCreate();
  FcCharSet* cs = FcCharSetCreate();
  FcCharSetAddChar(cs, ch);
  FcPatternAddCharSet(pat, FC_CHARSET, cs);
  if (preferred) {
    // Prefer a face of the same kind (sans with sans) for the missing glyphs.
    const std::string fam = utf8(preferred->family);
    const bool serif = fam.find("Serif") != std::string::npos;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(serif ? "serif" : "sans-serif"));
  }
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
  for (int i = 0; set && i < set->nfont && !found; ++i) {
    FcCharSet* fcs = nullptr;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &fcs) != FcResultMatch || !FcCharSetHasChar(fcs, ch)) continue;
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(set->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    if (!file || !fontFile(reinterpret_cast<char*>(file))) continue;
    Face* f = openLocked(e, reinterpret_cast<char*>(file), index, nullptr, 0, 0);
    if (f && FT_Get_Char_Index(f->ft, ch)) found = f;
  }
  if (set) FcFontSetDestroy(set);
  FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  e.fallback[ch] = found;
  return found;
}

Face* openFile(const std::string& path, int index) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  return openLocked(e, path, index, nullptr, 0, 0);
}

Face* openMemory(const void* data, size_t size, int index) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  return openLocked(e, std::string(), index, data, size, 0);
}

std::vector<std::u16string> installedFamilies() {
  std::vector<std::u16string> out;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !fontFile(reinterpret_cast<char*>(file)))
      continue;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch) out.push_back(utf16(reinterpret_cast<char*>(fam)));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Layout.

namespace {

struct Item {
  char32_t ch;
  int index;    // UTF-16 index
  int units;    // UTF-16 units
  Face* face;
  unsigned glyph;
  double advance;
  bool space, newline, hidden;
  bool hotkey = false;
};

double advanceOf(Face* f, unsigned glyph, double em) {
  FT_Fixed adv = 0;
  FT_Get_Advance(f->ft, glyph, FT_LOAD_NO_SCALE, &adv);
  return static_cast<double>(adv) * em / f->unitsPerEm;
}

}  // namespace

Layout layoutText(Face* face, double em, const char16_t* text, INT length, const GpRectF& rect, const Format& format) {
  Layout out;
  if (!face || !text) return out;
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  if (length < 0) {
    length = 0;
    while (text[length]) ++length;
  }
  const double scale = em / face->unitsPerEm;
  out.em = em;
  out.ascent = face->winAscent * scale;
  out.descent = face->winDescent * scale;
  out.lineHeight = face->lineSpacing * scale;
  const double pad = format.typographic ? 0 : em / 6.0;

  // Characters with their faces and advances.
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(length));
  const double spaceAdvance = advanceOf(face, FT_Get_Char_Index(face->ft, U' '), em);
  for (INT i = 0; i < length;) {
    char32_t ch = text[i];
    int units = 1;
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      units = 2;
    }
    Item it{ch, i, units, face, 0, 0, false, false, false};
    bool literalPrefix = false;
    if (ch == U'\r' || ch == U'\n') {
      it.newline = true;
      if (ch == U'\r' && i + 1 < length && text[i + 1] == u'\n') it.units = 2;
    } else if (ch == U'&' && format.hotkey != HotkeyPrefixNone) {
      it.hidden = true;  // a prefix marks the next character; "&&" keeps one
      if (i + 1 < length && text[i + 1] == u'&') {
        items.push_back(it);
        i += 1;
        ch = U'&';
        it = Item{ch, i, 1, face, FT_Get_Char_Index(face->ft, ch), 0, false, false, false};
        it.advance = advanceOf(face, it.glyph, em);
        literalPrefix = true;
      }
    } else if (ch == U'\t') {
      it.space = true;
    } else {
      unsigned g = FT_Get_Char_Index(face->ft, ch);
      if (!g && !(format.flags & StringFormatFlagsNoFontFallback)) {
        if (Face* fb = fallbackFace(ch, face)) {
          it.face = fb;
          g = FT_Get_Char_Index(fb->ft, ch);
        }
      }
      it.glyph = g;
      it.advance = advanceOf(it.face, g, em);
      it.space = ch == U' ' || ch == 0x3000;
    }
    // The character after a single prefix is the hot key.
    if (format.hotkey == HotkeyPrefixShow && !it.hidden && !literalPrefix && !items.empty() && items.back().hidden)
      it.hotkey = true;
    items.push_back(it);
    i += it.units;
  }

  // Tabs advance to the next stop.
  auto tabAdvance = [&](double x) {
    double stop = format.firstTabOffset;
    if (!format.tabStops.empty()) {
      size_t k = 0;
      while (stop <= x + 1e-6) {
        stop += format.tabStops[std::min(k, format.tabStops.size() - 1)];
        if (format.tabStops[std::min(k, format.tabStops.size() - 1)] <= 0) return spaceAdvance;
        ++k;
      }
      return stop - x;
    }
    const double w = 8 * spaceAdvance;
    return w > 0 ? (std::floor(x / w) + 1) * w - x : spaceAdvance;
  };

  // Greedy line breaking at spaces, or inside words that do not fit.
  const bool wrap = rect.Width > 0 && !(format.flags & StringFormatFlagsNoWrap);
  const double avail = std::max(0.0, rect.Width - 2 * pad);
  struct Range {
    size_t first, last;  // items [first, last)
    double width;
  };
  std::vector<Range> ranges;
  size_t start = 0;
  while (start < items.size() || ranges.empty()) {
    double x = 0;
    size_t i = start, lastBreak = SIZE_MAX;
    bool hardBreak = false;
    for (; i < items.size(); ++i) {
      Item& it = items[i];
      if (it.newline) {
        hardBreak = true;
        break;
      }
      if (it.ch == U'\t') it.advance = tabAdvance(x);
      const double adv = it.hidden ? 0 : it.advance;
      if (wrap && !it.space && x + adv > avail + 1e-4 && i > start) {
        if (lastBreak != SIZE_MAX) i = lastBreak;
        break;
      }
      x += adv;
      if (it.space) lastBreak = i + 1;
    }
    size_t end = i;
    // Width without trailing spaces unless they are measured.
    double width = 0;
    size_t visibleEnd = end;
    if (!(format.flags & StringFormatFlagsMeasureTrailingSpaces))
      while (visibleEnd > start && items[visibleEnd - 1].space) --visibleEnd;
    for (size_t k = start; k < visibleEnd; ++k) width += items[k].hidden ? 0 : items[k].advance;
    ranges.push_back({start, end, width});
    if (hardBreak) {
      start = end + 1;
      if (start >= items.size()) {
        ranges.push_back({start, start, 0});
        break;
      }
    } else {
      // Spaces at a soft break stay on the line they end.
      while (end < items.size() && items[end].space && wrap) ++end;
      ranges.back().last = end;
      start = end;
      if (start >= items.size()) break;
    }
    if (items.empty()) break;
  }

  // Lines that fit the height.
  size_t visible = ranges.size();
  if (rect.Height > 0) {
    const bool whole = format.flags & StringFormatFlagsLineLimit;
    visible = 0;
    for (size_t k = 0; k < ranges.size(); ++k) {
      const double top = k * out.lineHeight, bottom = top + out.lineHeight;
      if ((whole ? bottom : top) > rect.Height + 1e-4) break;
      ++visible;
    }
    if (visible == 0 && !whole && !ranges.empty()) visible = 1;
  }
  // Trimming: the last visible line gives way when text is left over or a
  // line that may not wrap runs past the width.
  bool ellipsis = false;
  Face* ellipsisFace = face;
  unsigned ellipsisGlyph = 0;
  if (visible > 0 && rect.Width > 0 && format.trimming != StringTrimmingNone) {
    Range& r = ranges[visible - 1];
    const bool overflow = visible < ranges.size() || r.width > avail + 1e-4;
    if (overflow) {
      double ellipsisWidth = 0;
      if (format.trimming >= StringTrimmingEllipsisCharacter) {
        ellipsisGlyph = FT_Get_Char_Index(face->ft, 0x2026);
        if (!ellipsisGlyph)
          if (Face* fb = fallbackFace(0x2026, face)) ellipsisFace = fb, ellipsisGlyph = FT_Get_Char_Index(fb->ft, 0x2026);
        ellipsisWidth = advanceOf(ellipsisFace, ellipsisGlyph, em);
        ellipsis = ellipsisGlyph != 0;
      }
      const bool byWord = format.trimming == StringTrimmingWord || format.trimming == StringTrimmingEllipsisWord;
      double width = 0;
      size_t end = r.first, lastSpace = SIZE_MAX;
      for (size_t i = r.first; i < r.last && i < items.size(); ++i) {
        const double adv = items[i].hidden ? 0 : items[i].advance;
        if (width + adv + ellipsisWidth > avail + 1e-4) break;
        width += adv;
        end = i + 1;
        if (items[i].space) lastSpace = i;
      }
      if (byWord && lastSpace != SIZE_MAX && end < r.last) end = lastSpace;
      r.last = end;
      r.width = 0;
      for (size_t i = r.first; i < end; ++i) r.width += items[i].hidden ? 0 : items[i].advance;
      if (ellipsis) r.width += ellipsisWidth;
    }
  }
  const double total = visible * out.lineHeight;
  double top = rect.Y;
  if (format.lineAlign == StringAlignmentCenter) top = rect.Height > 0 ? rect.Y + (rect.Height - total) / 2 : rect.Y - total / 2;
  if (format.lineAlign == StringAlignmentFar) top = rect.Height > 0 ? rect.Y + rect.Height - total : rect.Y - total;

  double minX = 1e300, maxX = -1e300;
  for (size_t k = 0; k < visible; ++k) {
    const Range& r = ranges[k];
    double x;
    switch (format.align) {
      case StringAlignmentCenter: x = rect.Width > 0 ? rect.X + (rect.Width - r.width) / 2 : rect.X - r.width / 2; break;
      case StringAlignmentFar: x = rect.Width > 0 ? rect.X + rect.Width - pad - r.width : rect.X - pad - r.width; break;
      default: x = rect.X + pad; break;
    }
    const double lineTop = top + k * out.lineHeight;
    const int first = r.first < items.size() ? items[r.first].index : length;
    const int last = r.last < items.size() ? items[r.last].index : length;
    out.lines.push_back({first, last, x, lineTop, r.width});
    minX = std::min(minX, x - pad);
    maxX = std::max(maxX, x + r.width + pad);
    double pen = x;
    for (size_t i = r.first; i < r.last && i < items.size(); ++i) {
      const Item& it = items[i];
      if (it.hidden) continue;
      if (it.ch != U'\t' && !it.newline) out.glyphs.push_back({it.face, it.glyph, pen, lineTop + out.ascent, it.index});
      if (it.hotkey) out.hotkeys.push_back({pen, lineTop + out.ascent, it.advance});
      pen += it.advance;
    }
    if (ellipsis && k + 1 == visible) out.glyphs.push_back({ellipsisFace, ellipsisGlyph, pen, lineTop + out.ascent, -1});
  }
  out.linesFilled = static_cast<INT>(visible);
  if (visible == 0) {
    out.codepointsFitted = 0;
    out.box = {rect.X, rect.Y, 0, 0};
  } else {
    const Range& lastRange = ranges[visible - 1];
    size_t endItem = lastRange.last;
    // A hard break that ends a visible line counts as fitted.
    if (endItem < items.size() && items[endItem].newline) ++endItem;
    out.codepointsFitted = endItem < items.size() ? items[endItem].index : length;
    out.box = {static_cast<REAL>(minX), static_cast<REAL>(top), static_cast<REAL>(maxX - minX), static_cast<REAL>(total)};
  }
  return out;
}

void drawGlyphs(cairo_t* cr, const Layout& layout, const char16_t* text, bool antialias) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  const bool withText = cairo_surface_has_show_text_glyphs(cairo_get_target(cr));
  size_t i = 0;
  while (i < layout.glyphs.size()) {
    Face* face = layout.glyphs[i].face;
    size_t j = i;
    while (j < layout.glyphs.size() && layout.glyphs[j].face == face) ++j;
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(j - i);
    for (size_t k = i; k < j; ++k) glyphs.push_back({layout.glyphs[k].glyph, layout.glyphs[k].x, layout.glyphs[k].y});
    cairo_set_font_face(cr, face->cairo);
    cairo_set_font_size(cr, layout.em);
    if (withText && text) {
      std::string bytes;
      std::vector<cairo_text_cluster_t> clusters;
      for (size_t k = i; k < j; ++k) {
        const int idx = layout.glyphs[k].charIndex;
        // A trimming ellipsis has no character of the text behind it.
        const bool pair = idx >= 0 && text[idx] >= 0xD800 && text[idx] < 0xDC00;
        const std::string one = idx < 0 ? std::string("\xE2\x80\xA6")
                                        : platform::fromWide(std::u16string_view(text + idx, pair ? 2 : 1), kUtf8);
        bytes += one;
        clusters.push_back({static_cast<int>(one.size()), 1});
      }
      cairo_show_text_glyphs(cr, bytes.data(), static_cast<int>(bytes.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                             clusters.data(), static_cast<int>(clusters.size()), static_cast<cairo_text_cluster_flags_t>(0));
    } else {
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
    i = j;
  }
}

namespace {

struct OutlineSink {
  GpPath* path;
  double ox, oy, scale;
  FT_Vector last{};
  bool open = false;
  GpPointF map(const FT_Vector* v) const {
    return {static_cast<REAL>(ox + v->x * scale), static_cast<REAL>(oy - v->y * scale)};
  }
};

void closeFigure(OutlineSink* s) {
  if (s->open && !s->path->types.empty()) s->path->types.back() |= PathPointTypeCloseSubpath;
  s->open = false;
}

int moveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  closeFigure(s);
  s->path->points.push_back(s->map(to));
  s->path->types.push_back(PathPointTypeStart);
  s->last = *to;
  s->open = true;
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->path->points.push_back(s->map(to));
  s->path->types.push_back(PathPointTypeLine);
  s->last = *to;
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->path->points.insert(s->path->points.end(), {s->map(c1), s->map(c2), s->map(to)});
  s->path->types.insert(s->path->types.end(), {PathPointTypeBezier, PathPointTypeBezier, PathPointTypeBezier});
  s->last = *to;
  return 0;
}

int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  const FT_Vector p0 = s->last;
  FT_Vector c1{p0.x + 2 * (c->x - p0.x) / 3, p0.y + 2 * (c->y - p0.y) / 3};
  FT_Vector c2{to->x + 2 * (c->x - to->x) / 3, to->y + 2 * (c->y - to->y) / 3};
  return cubicTo(&c1, &c2, to, user);
}

}  // namespace

void appendOutlines(const Layout& layout, GpPath& path) {
  Engine& e = engine();
  std::lock_guard<std::recursive_mutex> lock(e.mutex);
  const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  for (const PlacedGlyph& g : layout.glyphs) {
    if (FT_Load_Glyph(g.face->ft, g.glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
    if (g.face->ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    OutlineSink sink{&path, g.x, g.y, layout.em / g.face->unitsPerEm};
    FT_Outline_Decompose(&g.face->ft->glyph->outline, &funcs, &sink);
    closeFigure(&sink);
  }
  path.startNewFigure = true;
}

}  // namespace font_engine

namespace platform {

std::vector<std::string> installedFontFiles() {
  std::vector<std::string> out;
  FcPattern* pat = FcPatternCreate();
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pat, os);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    const std::string path = reinterpret_cast<const char*>(file);
    if (path.size() < 4) continue;
    const std::string ext = path.substr(path.size() - 4);
    if (strcasecmp(ext.c_str(), ".ttf") == 0 || strcasecmp(ext.c_str(), ".ttc") == 0) out.push_back(path);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform
