#pragma once

// Writes small TrueType fonts and collections for the tests: head, hhea,
// maxp, OS/2, name, cmap (format 4), hmtx, loca, glyf (rectangles), post and
// optionally kern and vhea, so that FreeType opens them.

#include <cstdint>
#include <string>
#include <vector>

namespace sfnt {

struct Glyph {
  uint32_t code;
  int16_t xMin, yMin, xMax, yMax;
  uint16_t advance;
};

struct NameRecord {
  uint16_t platform = 3, encoding = 1, language = 0x0409, nameId = 1;
  std::vector<uint8_t> bytes;  // as stored in the file
  bool pointOutside = false;   // a damaged offset past the table
};

// UTF-16BE bytes of a text.
std::vector<uint8_t> utf16be(const std::u16string& text);

struct Kern {
  uint16_t left, right;  // glyph indexes
  int16_t value;
};

struct Face {
  uint16_t unitsPerEm = 1000;
  int16_t ascender = 800, descender = -200, lineGap = 90;
  bool os2 = true;
  uint16_t os2Version = 1;
  int16_t xAvgCharWidth = 500;
  uint16_t weight = 400;
  uint16_t fsSelection = 0x40;
  uint16_t winAscent = 800, winDescent = 200;
  uint32_t unicodeRange[4] = {1, 0, 0, 0};
  uint32_t codePage1 = 1, codePage2 = 0;
  int16_t strikeoutSize = 50, strikeoutPosition = 250;
  uint8_t panose[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  int16_t underlinePosition = -100, underlineThickness = 50;
  std::vector<NameRecord> names;
  bool nameTable = true;
  bool outlines = true;  // glyf (with loca); false writes neither
  bool vhea = false;
  std::vector<Glyph> glyphs;  // glyph i + 1 (glyph 0 is .notdef)
  std::vector<Kern> kerning;
};

// A face named `family` (one Windows English record) with the glyphs given.
Face namedFace(const std::u16string& family, std::vector<Glyph> glyphs = {});

std::vector<uint8_t> font(const Face& face);
std::vector<uint8_t> collection(const std::vector<Face>& faces);
void write(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sfnt
