#pragma once

// The process's one font library: the scanner with its lists, the FreeType
// library, and the open FreeType faces kept for reuse.
//
// Faces are opened once per (file, face index) and handed out with a
// reference of their own (FT_Reference_Face), so QFT_ReleaseFace's
// FT_Done_Face only drops the caller's reference. Each cached face carries
// its glyph and kerning caches in its generic slot; they go with the face.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "graphics/fonts/font_scanner.h"

namespace qfreetype {

// Glyph records and kerning values of one face, looked up by character and
// by glyph pair. Glyphs sit in pages of 256 characters made on first use.
class GlyphCache {
 public:
  enum class State : BYTE { Unknown, Missing, Loaded };
  struct Slot {
    State state = State::Unknown;
    FontGlyph glyph{};
  };
  Slot& slot(DWORD code);
  std::unordered_map<uint64_t, LONG>& kerning() { return m_kerning; }
  // TrueType outlines load without recursion into composites (which also
  // means unscaled and unhinted); CFF outlines, which have no composites and
  // load only their metrics that way, load unscaled.
  FT_Int32 loadFlags = FT_LOAD_NO_RECURSE | FT_LOAD_LINEAR_DESIGN;

 private:
  static constexpr DWORD kPages = 0x110000 / 256;
  std::vector<std::unique_ptr<std::array<Slot, 256>>> m_pages{kPages};
  std::unordered_map<uint64_t, LONG> m_kerning;
};

struct Library {
  explicit Library(FT_Library ft) : scanner(defaultFontsFolder()), freetype(ft) {}
  FontScanner scanner;
  LONG fullScan = 0;
  FT_Library freetype;
  std::unordered_map<uint64_t, FT_Face> openFaces;  // (file << 32 | face index) -> cached face
};

// The library, or null when none was created.
Library* currentLibrary();
// Runs the full scan once.
void ensureFullScan(Library& library);
GlyphCache& glyphCacheOf(FT_Face face);

}  // namespace qfreetype
