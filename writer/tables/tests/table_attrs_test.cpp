#include <gtest/gtest.h>

#include <cstring>

#include "writer/tables/table_attrs.h"

namespace vyntables {
namespace {

// A bag of a table type, released at the end of the scope.
class Bag {
 public:
  explicit Bag(const AttrDefTable* table) { EXPECT_EQ(AttrBagCreate(table, &m_bag), S_OK); }
  ~Bag() { AttrBagRelease(m_bag); }
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  QAttrBag* get() const { return m_bag; }
  void set(DWORD id, AttrValue value) { ASSERT_EQ(AttrBagSet(m_bag, id, value), S_OK); }
  // Takes over a counted buffer's creation reference.
  void setBuffer(DWORD id, void* buffer) {
    set(id, reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
  }

 private:
  QAttrBag* m_bag = nullptr;
};

TEST(TableAttrs, RowSetBeginsWithTheParagraphSetEvenWhenAskedFirst) {
  const AttrDefTable* rows = rowAttrDefs();  // before the paragraph set is touched
  const AttrDefTable* paragraphs = paraAttrDefs();
  ASSERT_EQ(rows->count, 86u);
  ASSERT_EQ(paragraphs->count, 56u);
  for (DWORD i = 0; i < 56; ++i) {
    EXPECT_EQ(rows->entries[i].id, paragraphs->entries[i].id) << i;
    EXPECT_EQ(rows->entries[i].defaultValue, paragraphs->entries[i].defaultValue) << i;
  }
  for (DWORD i = 56; i <= 64; ++i) EXPECT_EQ(rows->entries[i].id, i) << i;
  EXPECT_EQ(cellAttrDefs()->count, 19u);
  EXPECT_EQ(charAttrDefs()->count, 51u);
}

TEST(TableAttrs, EveryEntryCarriesItsOwnIndex) {
  for (const AttrDefTable* table : {cellAttrDefs(), rowAttrDefs(), paraAttrDefs(), charAttrDefs()}) {
    for (DWORD i = 0; i < table->count; ++i) EXPECT_EQ(table->entries[i].id & kAttrIndexMask, i);
  }
}

struct DefaultCase {
  const AttrDefTable* (*table)();
  DWORD id;
  LONG value;
};

TEST(TableAttrs, DefaultsOfAnEmptyBag) {
  const DefaultCase cases[] = {
      {cellAttrDefs, cell::kVerticalAlign, 1},      {cellAttrDefs, cell::kPaddingLeft, -1},
      {cellAttrDefs, cell::kPaddingBottom, -1},     {cellAttrDefs, cell::kVerticalMerge, 0},
      {cellAttrDefs, cell::kDiagonalCount, 0},      {rowAttrDefs, row::kPlacement, 4},
      {rowAttrDefs, row::kAlignment, 1},            {rowAttrDefs, row::kTextDistanceLeft, 182},
      {rowAttrDefs, row::kTextDistanceRight, 182},  {rowAttrDefs, row::kTextDistanceTop, 0},
      {rowAttrDefs, row::kHeight, 0},               {rowAttrDefs, para::kTableMark, 0},
      {rowAttrDefs, para::kNesting, 0},
  };
  for (const DefaultCase& c : cases) {
    Bag bag(c.table());
    EXPECT_EQ(readInt(bag.get(), c.id), c.value) << std::hex << c.id;
  }
  Bag rowBag(rowAttrDefs());
  DWORD inherited = 0;
  EXPECT_EQ(AttrBagGetInherited(rowBag.get(), row::kCellList, &inherited), 0u);
  EXPECT_EQ(AttrBagGetInherited(rowBag.get(), row::kEdges, &inherited), 0u);
}

TEST(TableAttrs, AbsentCellPaddingResolvesToTheRowPadding) {
  Bag rowBag(rowAttrDefs());
  rowBag.set(row::kPaddingLeft, 108);
  rowBag.set(row::kPaddingTop, 30);
  Bag cellBag(cellAttrDefs());
  cellBag.set(cell::kPaddingTop, 0);
  EXPECT_EQ(cellPadding(cellBag.get(), rowBag.get(), Side::Left), 108);
  EXPECT_EQ(cellPadding(cellBag.get(), rowBag.get(), Side::Top), 0);  // the cell's own 0 stands
  EXPECT_EQ(cellPadding(cellBag.get(), rowBag.get(), Side::Right), 0);
  cellBag.set(cell::kPaddingRight, static_cast<DWORD>(-5));
  EXPECT_EQ(cellPadding(cellBag.get(), rowBag.get(), Side::Right), 0);
}

TEST(TableAttrs, WidthsWithThePercentFlag) {
  EXPECT_TRUE(isPercent(0x80000032));
  EXPECT_EQ(widthOf(0x80000032), 50u);
  EXPECT_FALSE(isPercent(50));
  EXPECT_EQ(widthOf(50), 50u);
  EXPECT_EQ(nestingWord(1), 0x20001u);
  EXPECT_EQ(nestingWord(2), 0x20002u);
}

TEST(TableAttrs, CompositeRecordsAreLittleEndianFieldByField) {
  std::uint8_t bytes[kDiagonalLineBytes] = {};
  writeBorder(bytes, {0x0102, 0x0304, 0xFF112233});
  const std::uint8_t border[] = {0x02, 0x01, 0x04, 0x03, 0x33, 0x22, 0x11, 0xFF};
  EXPECT_EQ(std::memcmp(bytes, border, sizeof(border)), 0);
  BorderRecord back = readBorder(bytes);
  EXPECT_EQ(back.width, 0x0102);
  EXPECT_EQ(back.style, 0x0304);
  EXPECT_EQ(back.color, 0xFF112233u);

  DiagonalLine line{50, 4, 0, 2, {10, 1, 8}};
  writeDiagonal(bytes, line);
  EXPECT_EQ(bytes[0], 50);
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[12], 2);
  EXPECT_EQ(bytes[16], 10);
  DiagonalLine again = readDiagonal(bytes);
  EXPECT_EQ(again.startOffset, 50);
  EXPECT_EQ(again.endSide, 2);
  EXPECT_EQ(again.line.color, 8u);

  writeShading(bytes, {-1, 0xFFFFFF, 9});
  ShadingRecord shading = readShading(bytes);
  EXPECT_EQ(shading.foreground, -1);
  EXPECT_EQ(shading.background, 0xFFFFFF);
  EXPECT_EQ(shading.pattern, 9);
}

TEST(TableAttrs, BufferAttributesRoundTripThroughABag) {
  Bag rowBag(rowAttrDefs());
  rowBag.setBuffer(row::kSpacing, makeSpacingBuffer({30, 40}));
  CellSpacing spacing;
  ASSERT_TRUE(readSpacingAttr(rowBag.get(), row::kSpacing, &spacing));
  EXPECT_EQ(spacing.horizontal, 30);
  EXPECT_EQ(spacing.vertical, 40);
  ShadingRecord shading;
  EXPECT_FALSE(readShadingAttr(rowBag.get(), row::kShading, &shading));

  auto* edges = static_cast<std::uint8_t*>(QCountedBufferAlloc(12));
  writeU32(edges, 100);
  writeU32(edges + 4, 1100);
  writeU32(edges + 8, static_cast<std::uint32_t>(-20));
  rowBag.setBuffer(row::kEdges, edges);
  std::int32_t read[4] = {};
  ASSERT_EQ(readEdges(rowBag.get(), read, 4), 3u);
  EXPECT_EQ(read[0], 100);
  EXPECT_EQ(read[1], 1100);
  EXPECT_EQ(read[2], -20);

  Bag cellBag(cellAttrDefs());
  cellBag.setBuffer(cell::kBorderTop, makeBorderBuffer(kImportBorderStart));
  BorderRecord border;
  ASSERT_TRUE(readBorderAttr(cellBag.get(), cell::kBorderTop, &border));
  EXPECT_EQ(border.style, 1);
  EXPECT_EQ(border.color, 8u);
  EXPECT_FALSE(readBorderAttr(cellBag.get(), cell::kBorderLeft, &border));
}

}  // namespace
}  // namespace vyntables
