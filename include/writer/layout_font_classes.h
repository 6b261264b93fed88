#pragma once

// Font classes of UTF-16 characters: which of a run's fonts measures and
// draws a character, and which blocks are set one em wide. One table serves
// the page layout's calculators and run adjuster, the text itemizer and the
// core's script look-up, so all three always agree.
//
// A character's block is the first row whose last code is not below it: a
// character in a gap between two rows takes the row after the gap, and only
// U+FFFE and U+FFFF lie in no block. Class 4 rows send the character to the
// per-character table, which covers U+00A0 to U+02AF; U+0080 to U+009F (in
// the gap before the first class 4 row) take that table's default, class 2.

#include <array>
#include <cstdint>

namespace layout_font_classes {

enum FontClass : int {
  kFontClassNone = -1,            // no block (U+FFFE, U+FFFF): measured with the ASCII font
  kFontClassAscii = 0,            // the ASCII font
  kFontClassEastAsian = 1,        // East Asian text
  kFontClassOther = 2,            // the font for other characters
  kFontClassAmbiguous = 3,        // East Asian font with the East Asian hint, else the other font
  kFontClassPerCharacter = 4,     // look the character up in FontClassTable
  kFontClassNotEastAsian = 5,     // not East Asian, the ASCII font
};

struct UnicodeBlockRow {
  int block;
  char16_t first;
  char16_t last;
  int fontClass;
};

// 102 rows sorted by code; the block numbers run from 0 to 102 without 27.
inline constexpr UnicodeBlockRow UnicodeBlockTable[] = {
    {0, 0x0000, 0x007F, 0}, {1, 0x00A0, 0x00FF, 4}, {2, 0x0100, 0x017F, 4}, {3, 0x0180, 0x024F, 4},
    {4, 0x0250, 0x02AF, 4}, {5, 0x02B0, 0x02FF, 3}, {6, 0x0300, 0x036F, 3}, {7, 0x0370, 0x03CF, 3},
    {8, 0x03D0, 0x03FF, 2}, {9, 0x0400, 0x04FF, 3}, {10, 0x0500, 0x052F, 2}, {11, 0x0530, 0x058F, 2},
    {12, 0x0590, 0x05CF, 2}, {13, 0x05D0, 0x05FF, 2}, {14, 0x0600, 0x0652, 2}, {15, 0x0653, 0x06FF, 2},
    {16, 0x0700, 0x074F, 2}, {17, 0x0780, 0x07BF, 2}, {18, 0x0900, 0x097F, 2}, {19, 0x0980, 0x09FF, 2},
    {20, 0x0A00, 0x0A7F, 2}, {21, 0x0A80, 0x0AFF, 2}, {22, 0x0B00, 0x0B7F, 2}, {23, 0x0B80, 0x0BFF, 2},
    {24, 0x0C00, 0x0C7F, 2}, {25, 0x0C80, 0x0CFF, 2}, {26, 0x0D00, 0x0D7F, 2}, {28, 0x0E00, 0x0E7F, 2},
    {29, 0x0E80, 0x0EFF, 2}, {30, 0x0F00, 0x0FFF, 2}, {31, 0x1000, 0x109F, 2}, {32, 0x10A0, 0x10CF, 2},
    {33, 0x10D0, 0x10FF, 2}, {34, 0x1100, 0x11FF, 2}, {35, 0x1200, 0x137F, 2}, {36, 0x13A0, 0x13FF, 2},
    {37, 0x1400, 0x167F, 2}, {38, 0x1680, 0x169F, 2}, {39, 0x16A0, 0x16FF, 2}, {40, 0x1700, 0x171F, 2},
    {41, 0x1720, 0x173F, 2}, {42, 0x1740, 0x175F, 2}, {43, 0x1760, 0x177F, 2}, {44, 0x1780, 0x17FF, 2},
    {45, 0x1800, 0x18AF, 2}, {46, 0x1E00, 0x1EFF, 3}, {47, 0x1F00, 0x1FFF, 2}, {48, 0x2000, 0x206F, 3},
    {49, 0x2070, 0x209F, 3}, {50, 0x20A0, 0x20CF, 3}, {51, 0x20D0, 0x20FF, 3}, {52, 0x2100, 0x214F, 3},
    {53, 0x2150, 0x218F, 3}, {54, 0x2190, 0x21FF, 3}, {55, 0x2200, 0x22FF, 3}, {56, 0x2300, 0x23FF, 3},
    {57, 0x2400, 0x243F, 3}, {58, 0x2440, 0x245F, 3}, {59, 0x2460, 0x24FF, 3}, {60, 0x2500, 0x257F, 3},
    {61, 0x2580, 0x259F, 3}, {62, 0x25A0, 0x25FF, 3}, {63, 0x2600, 0x26FF, 3}, {64, 0x2700, 0x27BF, 3},
    {65, 0x27C0, 0x27EF, 5}, {66, 0x27F0, 0x27FF, 5}, {67, 0x2800, 0x28FF, 5}, {68, 0x2900, 0x297F, 5},
    {69, 0x2980, 0x29FF, 5}, {70, 0x2A00, 0x2AFF, 5}, {71, 0x2E80, 0x2EFF, 5}, {72, 0x2F00, 0x2FDF, 5},
    {73, 0x2FF0, 0x2FFF, 5}, {74, 0x3000, 0x303F, 1}, {75, 0x3040, 0x309F, 1}, {76, 0x30A0, 0x30FF, 1},
    {77, 0x3100, 0x312F, 1}, {78, 0x3130, 0x318F, 1}, {79, 0x3190, 0x319F, 1}, {80, 0x31A0, 0x31BF, 5},
    {81, 0x31F0, 0x31FF, 5}, {82, 0x3200, 0x32FF, 1}, {83, 0x3300, 0x33FF, 1}, {84, 0x3400, 0x4DBF, 1},
    {85, 0x4E00, 0x9FFF, 1}, {86, 0xA000, 0xA48F, 5}, {87, 0xA490, 0xA4CF, 5}, {88, 0xAC00, 0xD7A3, 1},
    {89, 0xD800, 0xDB7F, 5}, {90, 0xDB80, 0xDBFF, 5}, {91, 0xDC00, 0xDFFF, 5}, {92, 0xE000, 0xF8FF, 3},
    {93, 0xF900, 0xFAFF, 1}, {94, 0xFB00, 0xFB4F, 3}, {95, 0xFB50, 0xFDFF, 3}, {96, 0xFE00, 0xFE0F, 5},
    {97, 0xFE20, 0xFE2F, 1}, {98, 0xFE30, 0xFE4F, 1}, {99, 0xFE50, 0xFE6F, 1}, {100, 0xFE70, 0xFEFE, 3},
    {101, 0xFF00, 0xFFEF, 1}, {102, 0xFFF0, 0xFFFD, 2},
};
static_assert(std::size(UnicodeBlockTable) == 102);

inline constexpr char16_t kFontClassTableFirst = 0x00A0;
inline constexpr char16_t kFontClassTableLast = 0x02AF;

namespace detail {
struct CodeRange {
  char16_t first;
  char16_t last;
};
// The codes of U+00A0 to U+02AF that take class 3; every other code there takes class 2.
inline constexpr CodeRange kAmbiguousLatin[] = {
    {0x00A1, 0x00A1}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00AA, 0x00AA}, {0x00AD, 0x00AD},
    {0x00AF, 0x00B4}, {0x00B6, 0x00BA}, {0x00BC, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7},
    {0x0100, 0x0101}, {0x0113, 0x0113}, {0x011B, 0x011B}, {0x012B, 0x012B}, {0x0144, 0x0144},
    {0x0148, 0x0148}, {0x014D, 0x014D}, {0x016B, 0x016B}, {0x0192, 0x0192}, {0x01FA, 0x01FF},
    {0x0251, 0x0251}, {0x0261, 0x0261},
};
constexpr std::array<std::uint8_t, kFontClassTableLast - kFontClassTableFirst + 1> makeFontClassTable() {
  std::array<std::uint8_t, kFontClassTableLast - kFontClassTableFirst + 1> table{};
  for (auto& entry : table) entry = kFontClassOther;
  for (CodeRange range : kAmbiguousLatin)
    for (unsigned code = range.first; code <= range.last; ++code) table[code - kFontClassTableFirst] = kFontClassAmbiguous;
  return table;
}
}  // namespace detail

// One font class for each code U+00A0 to U+02AF (528 entries).
inline constexpr auto FontClassTable = detail::makeFontClassTable();
static_assert(FontClassTable.size() == 528);

// The index in UnicodeBlockTable of a character's row, -1 for U+FFFE and U+FFFF.
constexpr int UnicodeBlockIndex(char16_t ch) {
  int low = 0, high = static_cast<int>(std::size(UnicodeBlockTable));
  while (low < high) {
    const int middle = (low + high) / 2;
    if (UnicodeBlockTable[middle].last < ch)
      low = middle + 1;
    else
      high = middle;
  }
  return low < static_cast<int>(std::size(UnicodeBlockTable)) ? low : -1;
}

// The block row of a character, or null for U+FFFE and U+FFFF.
constexpr const UnicodeBlockRow* FindUnicodeBlock(char16_t ch) {
  const int index = UnicodeBlockIndex(ch);
  return index < 0 ? nullptr : &UnicodeBlockTable[index];
}

// The block number of a character, -1 for none.
constexpr int UnicodeBlockOf(char16_t ch) {
  const int index = UnicodeBlockIndex(ch);
  return index < 0 ? -1 : UnicodeBlockTable[index].block;
}

// The font class of a character: 0 to 3 or 5, kFontClassNone without a block.
// Class 4 is resolved through FontClassTable and never answered.
constexpr int FontClassOf(char16_t ch) {
  const int index = UnicodeBlockIndex(ch);
  if (index < 0) return kFontClassNone;
  const int fontClass = UnicodeBlockTable[index].fontClass;
  if (fontClass != kFontClassPerCharacter) return fontClass;
  if (ch < kFontClassTableFirst || ch > kFontClassTableLast) return kFontClassOther;
  return FontClassTable[ch - kFontClassTableFirst];
}

// Blocks whose characters are set one em wide: Hiragana, Katakana, Bopomofo,
// Hangul compatibility jamo, CJK compatibility, CJK unified ideographs,
// Hangul syllables and CJK compatibility ideographs.
constexpr bool IsFullEmBlock(int block) {
  switch (block) {
    case 75: case 76: case 77: case 78: case 83: case 85: case 88: case 93:
      return true;
    default:
      return false;
  }
}
constexpr bool IsFullEmChar(char16_t ch) { return IsFullEmBlock(UnicodeBlockOf(ch)); }

static_assert(FontClassOf(0x07C0) == kFontClassOther);
static_assert(FontClassOf(0xFFFE) == kFontClassNone);
static_assert(FontClassOf(0x0085) == kFontClassOther);

}  // namespace layout_font_classes
