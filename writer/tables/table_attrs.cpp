#include "writer/tables/table_attrs.h"

#include <array>
#include <cstring>

namespace vyntables {
namespace {

constexpr AttrValue kNone = 0;
constexpr AttrValue kAbsoluteZero = 0x80000000;
constexpr AttrValue kMinusOne = static_cast<AttrValue>(static_cast<DWORD>(-1));

struct Entry {
  DWORD index;
  DWORD kind;
  AttrValue defaultValue;
};

// count entries of plain values defaulting to 0, except where listed.
template <std::size_t Count>
struct DefTable {
  std::array<AttrDef, Count> entries{};
  AttrDefTable table{};
  explicit DefTable(std::initializer_list<Entry> listed) {
    for (DWORD i = 0; i < Count; ++i) entries[i] = {kKindInt | i, 0};
    for (const Entry& e : listed) entries[e.index] = {e.kind | e.index, e.defaultValue};
    table = {static_cast<DWORD>(Count), entries.data()};
  }
};

// The word processor's paragraph attributes: the library keeps its own copy
// so that its bags never depend on the core being loaded.
const DefTable<para::kCount>& paraTable() {
  static const DefTable<para::kCount> defs{
      {0, kKindObject, kNone},       {4, kKindObject, kNone},      {5, kKindBuffer, kNone},
      {8, kKindInt, kAbsoluteZero},  {9, kKindInt, 801},           {10, kKindInt, kAbsoluteZero},
      {11, kKindInt, kAbsoluteZero}, {12, kKindInt, 1},            {13, kKindInt, 1},
      {14, kKindInt, 1},             {15, kKindBuffer, kNone},     {16, kKindInt, 1},
      {17, kKindInt, 1},             {20, kKindInt, kAbsoluteZero}, {27, kKindInt, 4},
      {31, kKindInt, 1},             {33, kKindInt, 1},            {34, kKindBuffer, kNone},
      {35, kKindObject, kNone},      {37, kKindInt, kMinusOne},    {38, kKindInt, kMinusOne},
      {40, kKindInt, 1},             {41, kKindInt, 100},          {50, kKindInt, 0x00FFFFFF},
      {51, kKindBuffer, kNone},      {52, kKindBuffer, kNone},     {53, kKindBuffer, kNone},
      {54, kKindBuffer, kNone},      {55, kKindBuffer, kNone},
  };
  return defs;
}

}  // namespace

const AttrDefTable* cellAttrDefs() {
  static const DefTable<cell::kCount> defs{
      {0, kKindObject, kNone},  {4, kKindInt, 1},         {8, kKindInt, kMinusOne}, {9, kKindInt, kMinusOne},
      {10, kKindInt, kMinusOne}, {11, kKindInt, kMinusOne}, {12, kKindBuffer, kNone}, {13, kKindBuffer, kNone},
      {14, kKindBuffer, kNone}, {15, kKindBuffer, kNone},   {16, kKindBuffer, kNone}, {18, kKindBuffer, kNone},
  };
  return &defs.table;
}

const AttrDefTable* paraAttrDefs() { return &paraTable().table; }

const AttrDefTable* charAttrDefs() {
  static const DefTable<chr::kCount> defs{
      {0, kKindObject, kNone},   {9, kKindInt, 1},         {11, kKindInt, 200},       {12, kKindInt, 8},
      {25, kKindInt, 1},         {26, kKindInt, 100},      {33, kKindInt, 10},        {34, kKindInt, 8},
      {36, kKindInt, 0xFFFFFF},  {38, kKindInt, 8},        {40, kKindInt, 0xFFFFFF},  {45, kKindInt, kMinusOne},
      {46, kKindBuffer, kNone},  {49, kKindInt, 1024},     {50, kKindInt, 1024},
  };
  return &defs.table;
}

const AttrDefTable* rowAttrDefs() {
  // The row and table part; the paragraph part is copied from the paragraph
  // set when the table is first built, so both always agree.
  struct RowTable {
    std::array<AttrDef, row::kCount> entries{};
    AttrDefTable table{};
    RowTable() {
      const AttrDefTable* paragraph = paraAttrDefs();
      for (DWORD i = 0; i < para::kCount; ++i) entries[i] = paragraph->entries[i];
      for (DWORD i = row::kFirstRowIndex; i <= 64; ++i) entries[i] = {kKindBuffer | i, kNone};
      for (DWORD i = 65; i < row::kCount; ++i) entries[i] = {kKindInt | i, 0};
      entries[0x41] = {row::kPlacement, row::kInlineWrap};
      entries[0x44] = {row::kAlignment, 1};
      entries[0x45] = {row::kSpacing, kNone};
      entries[0x46] = {row::kShading, kNone};
      entries[0x47] = {row::kTextDistanceLeft, 182};
      entries[0x48] = {row::kTextDistanceRight, 182};
      entries[0x4B] = {row::kBorders, kNone};
      entries[0x54] = {row::kEdges, kNone};
      entries[0x55] = {row::kCellList, kNone};
      table = {row::kCount, entries.data()};
    }
  };
  static const RowTable defs;
  return &defs.table;
}

LONG readInt(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag, id, &inherited)));
}

LONG cellPadding(QAttrBag* cellBag, QAttrBag* rowBag, Side side) {
  static constexpr DWORD kCellIds[] = {cell::kPaddingLeft, cell::kPaddingRight, cell::kPaddingTop,
                                       cell::kPaddingBottom};
  static constexpr DWORD kRowIds[] = {row::kPaddingLeft, row::kPaddingRight, row::kPaddingTop, row::kPaddingBottom};
  int s = static_cast<int>(side);
  LONG value = cellBag ? readInt(cellBag, kCellIds[s]) : -1;
  if (value >= 0) return value;
  return rowBag ? readInt(rowBag, kRowIds[s]) : 0;
}

// ---- Little-endian fields -----------------------------------------------

void writeU16(std::uint8_t* bytes, std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}
void writeU32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
std::uint16_t readU16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
std::uint32_t readU32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void writeBorder(std::uint8_t* bytes, const BorderRecord& border) {
  writeU16(bytes, border.width);
  writeU16(bytes + 2, border.style);
  writeU32(bytes + 4, border.color);
}
BorderRecord readBorder(const std::uint8_t* bytes) { return {readU16(bytes), readU16(bytes + 2), readU32(bytes + 4)}; }

void writeShading(std::uint8_t* bytes, const ShadingRecord& shading) {
  writeU32(bytes, static_cast<std::uint32_t>(shading.foreground));
  writeU32(bytes + 4, static_cast<std::uint32_t>(shading.background));
  writeU32(bytes + 8, static_cast<std::uint32_t>(shading.pattern));
}
ShadingRecord readShading(const std::uint8_t* bytes) {
  return {static_cast<std::int32_t>(readU32(bytes)), static_cast<std::int32_t>(readU32(bytes + 4)),
          static_cast<std::int32_t>(readU32(bytes + 8))};
}

void writeDiagonal(std::uint8_t* bytes, const DiagonalLine& line) {
  writeU32(bytes, static_cast<std::uint32_t>(line.startOffset));
  writeU32(bytes + 4, static_cast<std::uint32_t>(line.startSide));
  writeU32(bytes + 8, static_cast<std::uint32_t>(line.endOffset));
  writeU32(bytes + 12, static_cast<std::uint32_t>(line.endSide));
  writeBorder(bytes + 16, line.line);
}
DiagonalLine readDiagonal(const std::uint8_t* bytes) {
  DiagonalLine line;
  line.startOffset = static_cast<std::int32_t>(readU32(bytes));
  line.startSide = static_cast<std::int32_t>(readU32(bytes + 4));
  line.endOffset = static_cast<std::int32_t>(readU32(bytes + 8));
  line.endSide = static_cast<std::int32_t>(readU32(bytes + 12));
  line.line = readBorder(bytes + 16);
  return line;
}

void* makeBorderBuffer(const BorderRecord& border) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(kBorderRecordBytes));
  if (bytes) writeBorder(bytes, border);
  return bytes;
}

void* makeShadingBuffer(const ShadingRecord& shading) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(kShadingRecordBytes));
  if (bytes) writeShading(bytes, shading);
  return bytes;
}

void* makeSpacingBuffer(const CellSpacing& spacing) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(4));
  if (bytes) {
    writeU16(bytes, spacing.horizontal);
    writeU16(bytes + 2, spacing.vertical);
  }
  return bytes;
}

const std::uint8_t* readBufferAttr(QAttrBag* bag, DWORD id, DWORD minimum) {
  if (bag == nullptr) return nullptr;
  DWORD inherited = 0;
  auto* bytes = reinterpret_cast<const std::uint8_t*>(AttrBagGetInherited(bag, id, &inherited));
  if (bytes == nullptr || QCountedBufferSize(bytes) < minimum) return nullptr;
  return bytes;
}

namespace {

const std::uint8_t* bufferAttr(QAttrBag* bag, DWORD id, DWORD minimum) { return readBufferAttr(bag, id, minimum); }

}  // namespace

bool readRowBorderSet(QAttrBag* bag, DWORD id, BorderRecord* borders) {
  const std::uint8_t* bytes = bufferAttr(bag, id, kRowBorderSetBytes);
  if (bytes == nullptr) return false;
  for (int i = 0; i < kRowBorderCount; ++i) borders[i] = readBorder(bytes + kBorderRecordBytes * i);
  return true;
}

bool readBorderAttr(QAttrBag* bag, DWORD id, BorderRecord* border) {
  const std::uint8_t* bytes = bufferAttr(bag, id, kBorderRecordBytes);
  if (bytes) *border = readBorder(bytes);
  return bytes != nullptr;
}

bool readShadingAttr(QAttrBag* bag, DWORD id, ShadingRecord* shading) {
  const std::uint8_t* bytes = bufferAttr(bag, id, kShadingRecordBytes);
  if (bytes) *shading = readShading(bytes);
  return bytes != nullptr;
}

bool readSpacingAttr(QAttrBag* bag, DWORD id, CellSpacing* spacing) {
  const std::uint8_t* bytes = bufferAttr(bag, id, 4);
  if (bytes) *spacing = {readU16(bytes), readU16(bytes + 2)};
  return bytes != nullptr;
}

std::size_t readEdges(QAttrBag* rowBag, std::int32_t* edges, std::size_t capacity) {
  const std::uint8_t* bytes = bufferAttr(rowBag, row::kEdges, 4);
  if (bytes == nullptr) return 0;
  std::size_t count = QCountedBufferSize(bytes) / 4;
  for (std::size_t i = 0; i < count && i < capacity; ++i) edges[i] = static_cast<std::int32_t>(readU32(bytes + 4 * i));
  return count;
}

}  // namespace vyntables
