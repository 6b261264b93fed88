// The library's life and the exports over the font lists: creation and
// destruction, the family list, faces with their metrics, glyphs, kerning,
// the CJK test, Unicode ranges, family information and PANOSE matching.

#include "graphics/fonts/font_library.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/com/class_registry.h"
#include "platform/gdi/panose_mapper.h"
#include "platform/qzxml/qzxml.h"

struct PanoseMatcher {
  IPanoseMapper* mapper = nullptr;
};

namespace qfreetype {

namespace {

Library* g_library = nullptr;
LONG g_creationCount = 0;

constexpr DWORD kCjkCodePages = 0x003E0000;

void freeGlyphCache(void* object) {
  auto* face = static_cast<FT_Face>(object);
  delete static_cast<GlyphCache*>(face->generic.data);
  face->generic.data = nullptr;
}

uint64_t faceKey(const FontFaceInfo& info) { return (uint64_t{info.fileIndex} << 32) | info.faceIndex; }

// The candidate face of the family for the style: its first face of exactly
// that style, else its last face; -1 when the family is not listed.
LONG findFace(const Library& library, const char16_t* name, LONG style) {
  const std::vector<LONG>* faces = library.scanner.facesOfFamily(name);
  if (faces == nullptr || faces->empty()) return -1;
  for (LONG f : *faces)
    if (library.scanner.faces()[static_cast<size_t>(f)].style == static_cast<DWORD>(style)) return f;
  return faces->back();
}

// The cached FreeType face of the face list entry, opened on first use.
FT_Face openFace(Library& library, const FontFaceInfo& info) {
  const uint64_t key = faceKey(info);
  if (auto it = library.openFaces.find(key); it != library.openFaces.end()) return it->second;
  const FontFileEntry& file = library.scanner.files()[info.fileIndex];
  const std::string path = platform::toUtf8(file.path);
  FT_Face face = nullptr;
  if (FT_New_Face(library.freetype, path.c_str(), static_cast<FT_Long>(info.faceIndex), &face) != 0) return nullptr;
  // A face without a Unicode map answers through its symbol map.
  if (face->charmap == nullptr) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  auto* cache = new GlyphCache();
  FT_ULong glyfLength = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) != 0 || glyfLength == 0)
    cache->loadFlags = FT_LOAD_NO_SCALE | FT_LOAD_LINEAR_DESIGN;
  face->generic.data = cache;
  face->generic.finalizer = freeGlyphCache;
  library.openFaces.emplace(key, face);
  return face;
}

void fillMetrics(FontFace* record, FT_Face face, const FontOs2Info& os2) {
  record->face = face;
  record->os2 = os2;
  record->faceFlags = static_cast<DWORD>(face->face_flags);
  record->styleFlags = static_cast<DWORD>(face->style_flags);
  record->unitsPerEm = face->units_per_EM;
  record->underlineThickness = face->underline_thickness;
  record->strikeoutPosition = os2.yStrikeoutPosition;
  record->strikeoutSize = os2.yStrikeoutSize;
  const LONG ftAscender = face->ascender;
  const LONG ftDescender = std::abs(static_cast<LONG>(face->descender));
  if (QFT_Is_CJKFont(record) != 0) {
    record->averageWidth = face->max_advance_width;
    record->ascent = os2.usWinAscent;
    record->descent = os2.usWinDescent;
    record->externalLeading = static_cast<LONG>((record->ascent + record->descent) * 0.1498);
    record->height = record->ascent + record->descent + record->externalLeading;
    record->underlineThickness = static_cast<LONG>(face->units_per_EM / 20);
    record->underlinePosition = static_cast<LONG>(record->descent * 0.671);
    return;
  }
  record->averageWidth = os2.xAvgCharWidth;
  record->externalLeading = 0;
  if (ftAscender > os2.usWinAscent) {
    record->ascent = ftAscender;
    record->descent = ftDescender;
  } else if (ftAscender == os2.usWinAscent) {
    record->ascent = os2.usWinAscent;
    record->descent = std::max<LONG>(ftDescender, os2.usWinDescent);
  } else {
    record->ascent = os2.usWinAscent;
    record->descent = os2.usWinDescent;
  }
  record->height = face->height - ftAscender - ftDescender + record->ascent + record->descent;
  record->underlinePosition = -face->underline_position;
}

WORD clampCount(int64_t n) { return static_cast<WORD>(std::clamp<int64_t>(n, 0, 0xFFFF)); }

WORD be16(const FT_Byte* p) { return WORD((p[0] << 8) | p[1]); }

}  // namespace

GlyphCache::Slot& GlyphCache::slot(DWORD code) {
  auto& page = m_pages[(code >> 8) % kPages];
  if (!page) page = std::make_unique<std::array<Slot, 256>>();
  return (*page)[code & 0xFF];
}

GlyphCache& glyphCacheOf(FT_Face face) { return *static_cast<GlyphCache*>(face->generic.data); }

Library* currentLibrary() { return g_library; }

void ensureFullScan(Library& library) {
  if (library.fullScan != 0) return;
  library.fullScan = 1;
  library.scanner.ScanAllFonts();
}

}  // namespace qfreetype

using namespace qfreetype;

HRESULT QFT_CreateLibrary(QFT_Library* out) {
  if (out == nullptr) return E_FAIL;
  try {
    if (g_library == nullptr) {
      FT_Library ft = nullptr;
      if (FT_Init_FreeType(&ft) != 0) return E_FAIL;
      auto* library = new (std::nothrow) Library(ft);
      if (library == nullptr) {
        FT_Done_FreeType(ft);
        return E_FAIL;
      }
      g_library = library;
      library->scanner.ScanDefaultFonts();
      library->fullScan = 0;
    }
  } catch (...) {
    return E_FAIL;
  }
  _XCoInitialize(nullptr);
  *out = g_library;
  ++g_creationCount;
  return S_OK;
}

HRESULT QFT_DestroyLibrary() {
  if (g_library == nullptr) {
    g_creationCount = 0;
    return 0;
  }
  if (--g_creationCount > 0) {
    _XCoUninitialize();
    return 0;
  }
  Library* library = std::exchange(g_library, nullptr);
  // Done_FreeType closes every face still open, the cached ones included.
  FT_Library ft = library->freetype;
  library->openFaces.clear();
  delete library;
  FT_Done_FreeType(ft);
  g_creationCount = 0;
  _XCoUninitialize();
  return 0;
}

LONG QFT_GetFamilyCount() {
  if (g_library == nullptr) return 0;
  try {
    ensureFullScan(*g_library);
  } catch (...) {
  }
  return static_cast<LONG>(g_library->scanner.families().size());
}

FontFamilyEntry* QFT_GetFamily(LONG index) {
  if (g_library == nullptr || index < 0) return nullptr;
  auto& families = const_cast<std::deque<FontFamilyEntry>&>(g_library->scanner.families());
  if (static_cast<size_t>(index) >= families.size()) return nullptr;
  return &families[static_cast<size_t>(index)];
}

LONG QFT_GetFace(LPCWSTR familyName, LONG style, FontFace* record) {
  if (g_library == nullptr || record == nullptr || familyName == nullptr || g_library->freetype == nullptr) return 0;
  try {
    LONG candidate = findFace(*g_library, familyName, style);
    if (candidate < 0 && g_library->fullScan == 0) {
      ensureFullScan(*g_library);
      candidate = findFace(*g_library, familyName, style);
    }
    if (candidate < 0) return 0;
    const FontFaceInfo& info = g_library->scanner.faces()[static_cast<size_t>(candidate)];
    FT_Face face = openFace(*g_library, info);
    if (face == nullptr) return 0;
    FT_Reference_Face(face);  // the caller's own reference, dropped by QFT_ReleaseFace
    fillMetrics(record, face, info.os2);
    return 1;
  } catch (...) {
    return 0;
  }
}

HRESULT QFT_ReleaseFace(FontFace* record) {
  if (record == nullptr) return E_FAIL;
  auto face = static_cast<FT_Face>(std::exchange(record->face, nullptr));
  if (face == nullptr) return S_OK;
  return FT_Done_Face(face) == 0 ? S_OK : E_FAIL;
}

DWORD QFT_Is_CJKFont(FontFace* record) {
  if (record == nullptr) return 0;
  return record->os2.ulCodePageRange1 & kCjkCodePages;
}

LONG QFT_GetGlyph(FontFace* record, DWORD code, FontGlyph* glyph) {
  if (record == nullptr || record->face == nullptr || glyph == nullptr) return 0;
  auto face = static_cast<FT_Face>(record->face);
  if (code > 0x10FFFF) return 0;
  try {
    GlyphCache::Slot& slot = glyphCacheOf(face).slot(code);
    if (slot.state == GlyphCache::State::Unknown) {
      slot.state = GlyphCache::State::Missing;
      // The whole code point is looked up: U+1F600 is not U+F600.
      const FT_UInt index = FT_Get_Char_Index(face, code);
      if (index != 0 && FT_Load_Glyph(face, index, glyphCacheOf(face).loadFlags) == 0) {
        const FT_GlyphSlot g = face->glyph;
        FontGlyph& out = slot.glyph;
        out.code = static_cast<WORD>(code);
        out.advanceWidth = static_cast<LONG>(g->linearHoriAdvance);
        out.advanceHeight = static_cast<LONG>(g->linearVertAdvance);
        out.unitsPerEm = face->units_per_EM;
        out.left = static_cast<LONG>(g->metrics.horiBearingX);
        out.top = static_cast<LONG>(g->metrics.horiBearingY);
        out.boxHeight = static_cast<LONG>(g->metrics.height);
        out.bottom = out.top - out.boxHeight;
        out.glyphIndex = index;
        slot.state = GlyphCache::State::Loaded;
      }
    }
    if (slot.state != GlyphCache::State::Loaded) return 0;
    *glyph = slot.glyph;
    return 1;
  } catch (...) {
    return 0;
  }
}

LONG QFT_Kerning(FontFace* record, const FontGlyph* left, const FontGlyph* right) {
  if (record == nullptr || record->face == nullptr || left == nullptr || right == nullptr) return 0;
  auto face = static_cast<FT_Face>(record->face);
  if (!FT_HAS_KERNING(face)) return 0;
  const uint64_t pair = (uint64_t{left->glyphIndex} << 32) | right->glyphIndex;
  auto& kerning = glyphCacheOf(face).kerning();
  if (auto it = kerning.find(pair); it != kerning.end()) return it->second;
  FT_Vector delta{};
  const LONG value =
      FT_Get_Kerning(face, left->glyphIndex, right->glyphIndex, FT_KERNING_UNSCALED, &delta) == 0 ? delta.x : 0;
  try {
    kerning.emplace(pair, value);
  } catch (...) {
  }
  return value;
}

DWORD QFT_GetFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges) {
  FontFace record{};
  if (QFT_GetFace(familyName, 0, &record) != 1) return 0;
  auto face = static_cast<FT_Face>(record.face);
  DWORD result = 0;
  try {
    const FT_CharMap charmap = face->charmap;
    FT_ULong length = 0;
    if (charmap != nullptr && FT_Get_CMap_Format(charmap) == 4 &&
        FT_Load_Sfnt_Table(face, TTAG_cmap, 0, nullptr, &length) == 0 && length >= 4) {
      std::vector<FT_Byte> cmap(length);
      FT_Load_Sfnt_Table(face, TTAG_cmap, 0, cmap.data(), &length);
      // The subtable of the selected map.
      const WORD tables = be16(&cmap[2]);
      const FT_Byte* sub = nullptr;
      size_t subLength = 0;
      for (WORD i = 0; i < tables && 4 + 8 * size_t{i} + 8 <= length; ++i) {
        const FT_Byte* rec = &cmap[4 + 8 * size_t{i}];
        const DWORD offset = (DWORD(rec[4]) << 24) | (DWORD(rec[5]) << 16) | (DWORD(rec[6]) << 8) | rec[7];
        if (be16(rec) != charmap->platform_id || be16(rec + 2) != charmap->encoding_id) continue;
        if (offset + size_t{14} > length || be16(&cmap[offset]) != 4) continue;
        sub = &cmap[offset];
        subLength = std::min<size_t>(be16(sub + 2), length - offset);
        break;
      }
      // segCount is checked against the subtable: end codes, the pad and the
      // start codes must all lie inside it.
      const size_t segCount = sub ? be16(sub + 6) / 2 : 0;
      if (sub != nullptr && segCount > 1 && 16 + 4 * segCount <= subLength) {
        const size_t n = segCount - 1;
        const FT_Byte* endCodes = sub + 14;
        const FT_Byte* startCodes = sub + 16 + 2 * segCount;
        if (ranges == nullptr) {
          result = static_cast<DWORD>(16 + 4 * n);
        } else if (ranges->size >= 16) {
          DWORD left = ranges->size - 16;
          DWORD glyphs = 0;
          DWORD written = 0;
          for (size_t i = 0; i < n && left >= 4; ++i, left -= 4) {
            const WORD start = be16(startCodes + 2 * i);
            const WORD end = be16(endCodes + 2 * i);
            const WORD count = clampCount(int64_t{end} - start + 1);
            ranges->ranges[written] = {start, count};
            ++written;
            glyphs += count;
          }
          ranges->flags = 0;
          ranges->glyphCount = glyphs;
          ranges->rangeCount = written;
          result = ranges->size - left;
        }
      }
    }
  } catch (...) {
    result = 0;
  }
  QFT_ReleaseFace(&record);
  return result;
}

LONG QFT_EnumFontFamInfo(DWORD index, FontFamilyInfo* info) {
  if (g_library == nullptr || g_library->freetype == nullptr || info == nullptr) return 1;
  const auto& families = g_library->scanner.families();
  if (index >= families.size()) return 1;
  const FontFamilyEntry& family = families[index];
  if (family.representative < 0 || static_cast<size_t>(family.representative) >= g_library->scanner.faces().size())
    return 1;
  const FontOs2Info& os2 = g_library->scanner.faces()[static_cast<size_t>(family.representative)].os2;
  info->fontType = 4;
  const DWORD signature[6] = {os2.ulUnicodeRange1, os2.ulUnicodeRange2, os2.ulUnicodeRange3,
                              os2.ulUnicodeRange4, os2.ulCodePageRange1, os2.ulCodePageRange2};
  std::copy(std::begin(signature), std::end(signature), info->signature);
  const size_t length = std::min<size_t>(std::char_traits<char16_t>::length(family.name), 63);
  std::copy_n(family.name, length, info->name);
  info->name[length] = 0;
  return 0;
}

HRESULT QFT_CreatePanoseMatcher(QFT_Library, PanoseMatcher** out) {
  if (out == nullptr) return E_FAIL;
  auto* matcher = new (std::nothrow) PanoseMatcher();
  if (matcher == nullptr) return E_FAIL;
  void* mapper = nullptr;
  if (SUCCEEDED(_XCoCreateInstance(CLSID_PanoseMapper, nullptr, CLSCTX_INPROC_SERVER, IID_IPanoseMapper, &mapper)))
    matcher->mapper = static_cast<IPanoseMapper*>(mapper);
  *out = matcher;
  return S_OK;
}

HRESULT QFT_DestoryPanoseMatcher(PanoseMatcher* matcher) {
  if (matcher != nullptr) {
    if (matcher->mapper != nullptr) matcher->mapper->Release();
    delete matcher;
  }
  return S_OK;
}

LONG QFT_PanoseMatch(PanoseMatcher* matcher, const BYTE* candidates, LONG count, const BYTE* wanted, WORD* best,
                     WORD* values, LONG wantedCount) {
  if (matcher == nullptr || matcher->mapper == nullptr || wanted == nullptr || count < 0 || wantedCount < 0) return 0;
  IPanoseMapper* mapper = matcher->mapper;
  mapper->BeginMatching();
  const USHORT written = mapper->PickFonts(best, values, wanted, static_cast<ULONG>(wantedCount), candidates,
                                           static_cast<ULONG>(count), 10, wanted[0]);
  mapper->EndMatching();
  return written;
}
