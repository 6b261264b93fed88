#pragma once

// The vocabulary of table bags: the cell set, the row set (the paragraph
// attributes followed by the row and table attributes), the library's copies
// of the word processor's paragraph and character sets, and the encodings of
// the composite values that table bags hold.
//
// A table lives in the text: the paragraph ending a cell carries mark 1 in
// para::kTableMark, the one ending a row mark 2, and every paragraph of a
// table carries the nesting word (kind 2 in the high 16 bits, depth in the
// low 16). The bag of the row-end paragraph is the row bag; the cells' bags
// sit in a vector atom that the row bag references (row::kCellList).

#include <cstdint>

#include "office/attr_bag.h"

namespace vyntables {

// Value kinds in the top nibble of an id.
inline constexpr DWORD kKindBuffer = 0x00000000;
inline constexpr DWORD kKindObject = 0xA0000000;
inline constexpr DWORD kKindInt = 0xE0000000;

// Bit 31 of a width: the low 31 bits are a percentage.
inline constexpr DWORD kPercentFlag = 0x80000000;
inline constexpr DWORD kWidthMask = 0x7FFFFFFF;
// Bit 31 of a row height: exactly this height (clear: at least).
inline constexpr DWORD kExactHeightFlag = 0x80000000;

namespace cell {
inline constexpr DWORD kCount = 19;
inline constexpr DWORD kBase = 0xA0000000;
inline constexpr DWORD kVerticalMerge = 0xE0000003;  // 0 none, 1 first, 2 continuation
inline constexpr DWORD kVerticalAlign = 0xE0000004;  // 1 top, 2 centre, 3 bottom
inline constexpr DWORD kTextFlow = 0xE0000005;       // bit 0: vertical text
inline constexpr DWORD kWidth = 0xE0000007;
inline constexpr DWORD kPaddingLeft = 0xE0000008;    // -1: the row's padding
inline constexpr DWORD kPaddingRight = 0xE0000009;
inline constexpr DWORD kPaddingTop = 0xE000000A;
inline constexpr DWORD kPaddingBottom = 0xE000000B;
inline constexpr DWORD kBorderLeft = 0x0000000C;
inline constexpr DWORD kBorderTop = 0x0000000D;
inline constexpr DWORD kBorderBottom = 0x0000000E;
inline constexpr DWORD kBorderRight = 0x0000000F;
inline constexpr DWORD kShading = 0x00000010;
inline constexpr DWORD kDiagonalCount = 0xE0000011;  // 0 and -1: none
inline constexpr DWORD kDiagonals = 0x00000012;
}  // namespace cell

namespace para {
inline constexpr DWORD kCount = 56;
inline constexpr DWORD kTableMark = 0xE0000006;  // 0, 1 cell end, 2 row end, 4 diagonal separator
inline constexpr DWORD kNesting = 0xE0000007;    // kind << 16 | depth
inline constexpr DWORD kKeepWithNext = 0xE0000016;
inline constexpr DWORD kHidden = 0xE0000017;
inline constexpr DWORD kPageBreakBefore = 0xE0000018;
}  // namespace para

namespace chr {
inline constexpr DWORD kCount = 51;
}

namespace row {
inline constexpr DWORD kCount = 86;
inline constexpr DWORD kFirstRowIndex = 56;
inline constexpr DWORD kPlacement = 0xE0000041;  // wrap 0..15, horizontal ref 16..23, vertical ref 24..31
inline constexpr DWORD kHorizontalPosition = 0xE0000042;
inline constexpr DWORD kVerticalPosition = 0xE0000043;
inline constexpr DWORD kAlignment = 0xE0000044;  // 1 left, 2 centre, 3 right
inline constexpr DWORD kSpacing = 0x00000045;
inline constexpr DWORD kShading = 0x00000046;
inline constexpr DWORD kTextDistanceLeft = 0xE0000047;
inline constexpr DWORD kTextDistanceRight = 0xE0000048;
inline constexpr DWORD kTextDistanceTop = 0xE0000049;
inline constexpr DWORD kTextDistanceBottom = 0xE000004A;
inline constexpr DWORD kBorders = 0x0000004B;
inline constexpr DWORD kPreferredWidth = 0xE000004C;
inline constexpr DWORD kHeight = 0xE000004D;
inline constexpr DWORD kCantSplit = 0xE000004E;
inline constexpr DWORD kHeading = 0xE000004F;
inline constexpr DWORD kPaddingLeft = 0xE0000050;
inline constexpr DWORD kPaddingRight = 0xE0000051;
inline constexpr DWORD kPaddingTop = 0xE0000052;
inline constexpr DWORD kPaddingBottom = 0xE0000053;
inline constexpr DWORD kEdges = 0x00000054;
inline constexpr DWORD kCellList = 0xA0000055;
inline constexpr DWORD kInlineWrap = 4;
}  // namespace row

// Container kind of a table in the nesting word.
inline constexpr DWORD kTableContainer = 2;
inline constexpr DWORD nestingWord(DWORD depth) { return kTableContainer << 16 | (depth & 0xFFFF); }

// The definition tables, built once and never freed. The row set's first 56
// entries are those of the paragraph set.
const AttrDefTable* cellAttrDefs();
const AttrDefTable* rowAttrDefs();
const AttrDefTable* paraAttrDefs();
const AttrDefTable* charAttrDefs();

// A plain attribute through the inherited read (bag, base bags, default).
LONG readInt(QAttrBag* bag, DWORD id);

enum class Side { Left, Right, Top, Bottom };
// The cell's padding of a side, or the row's when the cell's is negative.
LONG cellPadding(QAttrBag* cellBag, QAttrBag* rowBag, Side side);

inline bool isPercent(DWORD value) { return (value & kPercentFlag) != 0; }
inline DWORD widthOf(DWORD value) { return value & kWidthMask; }

// ---- Composite values, little-endian in counted buffers -----------------

struct BorderRecord {
  std::uint16_t width = 0;  // twips
  std::uint16_t style = 0;  // 0: no line
  std::uint32_t color = 0;  // 0xFFRRGGBB, or a marker up to 0xFFFFFF
};
inline constexpr DWORD kBorderRecordBytes = 8;
// What an imported border description starts from.
inline constexpr BorderRecord kImportBorderStart = {0, 1, 8};

// top, left, bottom, right, inside horizontal, inside vertical
inline constexpr int kRowBorderCount = 6;
inline constexpr DWORD kRowBorderSetBytes = kBorderRecordBytes * kRowBorderCount;

struct ShadingRecord {
  std::int32_t foreground = 8;
  std::int32_t background = 0xFFFFFF;
  std::int32_t pattern = 0;
};
inline constexpr DWORD kShadingRecordBytes = 12;

struct DiagonalLine {
  std::int32_t startOffset = 0;  // percent along the start side, 0..99
  std::int32_t startSide = 0;    // 1, 2, 4 or 8
  std::int32_t endOffset = 0;
  std::int32_t endSide = 0;
  BorderRecord line;
};
inline constexpr DWORD kDiagonalLineBytes = 24;

struct CellSpacing {
  std::uint16_t horizontal = 0;
  std::uint16_t vertical = 0;
};

void writeBorder(std::uint8_t* bytes, const BorderRecord& border);
BorderRecord readBorder(const std::uint8_t* bytes);
void writeShading(std::uint8_t* bytes, const ShadingRecord& shading);
ShadingRecord readShading(const std::uint8_t* bytes);
void writeDiagonal(std::uint8_t* bytes, const DiagonalLine& line);
DiagonalLine readDiagonal(const std::uint8_t* bytes);
void writeU16(std::uint8_t* bytes, std::uint16_t value);
void writeU32(std::uint8_t* bytes, std::uint32_t value);
std::uint16_t readU16(const std::uint8_t* bytes);
std::uint32_t readU32(const std::uint8_t* bytes);

// Counted buffers (count 1) holding one value; null when memory runs out.
void* makeBorderBuffer(const BorderRecord& border);
void* makeShadingBuffer(const ShadingRecord& shading);
void* makeSpacingBuffer(const CellSpacing& spacing);
// Reads of a buffer attribute; false when it is absent or too short.
bool readBorderAttr(QAttrBag* bag, DWORD id, BorderRecord* border);
bool readShadingAttr(QAttrBag* bag, DWORD id, ShadingRecord* shading);
bool readSpacingAttr(QAttrBag* bag, DWORD id, CellSpacing* spacing);
// The six records of a row border set (top, left, bottom, right, inside
// horizontal, inside vertical); false when absent or too short.
bool readRowBorderSet(QAttrBag* bag, DWORD id, BorderRecord* borders);
// A counted buffer attribute of at least minimum bytes, or null.
const std::uint8_t* readBufferAttr(QAttrBag* bag, DWORD id, DWORD minimum);
// The n + 1 edges of a row bag (empty when absent).
std::size_t readEdges(QAttrBag* rowBag, std::int32_t* edges, std::size_t capacity);

}  // namespace vyntables
