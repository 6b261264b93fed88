#pragma once

// Font faces for drawing and measuring text: families resolved through
// fontconfig (with metric stand-ins for the common Windows families), faces
// opened once with FreeType and kept for the life of the process, glyphs for
// characters a face lacks taken from a face fontconfig picks, and the one
// layout routine that drawing, measuring and outlines share.

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdiplus_types.h"
#include "platform/gdi/gp_objects.h"

namespace font_engine {

// One face of a font file, opened once and never closed (invariant: the
// cache owns every face; callers hold plain pointers).
struct Face {
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
  std::string file;
  int index = 0;
  std::vector<unsigned char> memory;  // the bytes of a face loaded from memory
  std::u16string family;
  bool bold = false, italic = false;
  // Design metrics in font units.
  int unitsPerEm = 2048;
  int winAscent = 0, winDescent = 0;
  int lineSpacing = 0;
  int avgCharWidth = 0;
  int maxAdvance = 0;
  int underlinePosition = 0, underlineThickness = 0, strikeoutPosition = 0, strikeoutSize = 0;
};

// A family as callers know it: its name and its faces per style.
struct Family {
  std::u16string name;
  std::string fcName;                      // the fontconfig family that serves it
  std::vector<Face*> privateFaces;         // faces of a private collection, if any
};

// Finds an installed family by name (or a stand-in for it); null when none.
std::shared_ptr<Family> findFamily(const std::u16string& name);
// The family a generic name stands for: 0 sans serif, 1 serif, 2 monospace.
std::shared_ptr<Family> genericFamily(int which);
// The face of a family for a style (bold 1, italic 2); never null for a
// family that was found.
Face* faceFor(const Family& family, INT style);
// A face that has a glyph for the character, for fallback; null when none.
Face* fallbackFace(char32_t ch, const Face* preferred);
// Opens a face from a file or from memory; null when FreeType refuses it.
Face* openFile(const std::string& path, int index);
Face* openMemory(const void* data, size_t size, int index);
// Every installed family name, sorted.
std::vector<std::u16string> installedFamilies();

struct PlacedGlyph {
  Face* face;
  unsigned glyph;
  double x, y;    // baseline origin, world units
  int charIndex;  // UTF-16 index of the character; -1 for a trimming ellipsis
};

struct LineBox {
  int first, last;  // UTF-16 range [first, last)
  double x, y, width;
};

struct Span {
  double x, baseline, width;
};

struct Layout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<Span> hotkeys;  // characters a shown hot-key prefix marks
  std::vector<LineBox> lines;
  double em = 0, ascent = 0, descent = 0, lineHeight = 0;
  GpRectF box{};
  INT codepointsFitted = 0;
  INT linesFilled = 0;
};

struct Format {
  INT flags = 0;
  GpStringAlignment align = StringAlignmentNear;
  GpStringAlignment lineAlign = StringAlignmentNear;
  GpStringTrimming trimming = StringTrimmingCharacter;
  GpHotkeyPrefix hotkey = HotkeyPrefixNone;
  REAL firstTabOffset = 0;
  std::vector<REAL> tabStops;
  bool typographic = false;  // no padding around lines
};

// Lays text out in the rectangle (width or height 0: unbounded) with the
// font's face at `em` world units per em.
Layout layoutText(Face* face, double em, const char16_t* text, INT length, const GpRectF& rect, const Format& format);

// Shows the laid-out glyphs with the context's source and matrix; vector
// surfaces also receive the characters, so their text can be extracted.
void drawGlyphs(cairo_t* cr, const Layout& layout, const char16_t* text, bool antialias);

// Appends the outlines of the laid-out glyphs to a path.
void appendOutlines(const Layout& layout, GpPath& path);

}  // namespace font_engine
