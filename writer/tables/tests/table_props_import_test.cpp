#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>
#include <vector>

#include "writer/tables/table_attrs.h"
#include "writer/tables/table_props_import.h"
#include "writer/transfer/frame/attr_list.h"

namespace vyntables {
namespace {

// An attribute list written in place: numbers and nested lists.
struct Item {
  DWORD id;
  std::variant<LONG, std::vector<Item>> value;
};
Item num(DWORD id, LONG value) { return {id, value}; }
Item group(DWORD id, std::vector<Item> items) { return {id, std::move(items)}; }

QPlainAttrList* build(const std::vector<Item>& items) {
  QPlainAttrList* list = QPlainAttrList::create();
  for (const Item& item : items) {
    if (const LONG* v = std::get_if<LONG>(&item.value)) {
      list->addLong(item.id, *v);
    } else {
      QPlainAttrList* nested = build(std::get<std::vector<Item>>(item.value));
      list->addList(item.id, nested);
      nested->Release();
    }
  }
  return list;
}

class Bag {
 public:
  explicit Bag(const AttrDefTable* table) { EXPECT_EQ(AttrBagCreate(table, &m_bag), S_OK); }
  ~Bag() { AttrBagRelease(m_bag); }
  QAttrBag** ref() { return &m_bag; }
  QAttrBag* get() const { return m_bag; }

 private:
  QAttrBag* m_bag = nullptr;
};

LONG importCell(const std::vector<Item>& items, Bag& bag) {
  QPlainAttrList* list = build(items);
  LONG width = -7;
  EXPECT_EQ(ImportCellProps(list, bag.ref(), &width), S_OK);
  list->Release();
  return width;
}

void importRow(const std::vector<Item>& items, Bag& bag, LONG* indent = nullptr) {
  QPlainAttrList* list = build(items);
  LONG ignored = 0;
  EXPECT_EQ(ImportRowProps(list, bag.ref(), indent ? indent : &ignored), S_OK);
  list->Release();
}

void importTable(const std::vector<Item>& items, Bag& bag) {
  QPlainAttrList* list = build(items);
  EXPECT_EQ(ImportTableProps(list, bag.ref()), S_OK);
  list->Release();
}

struct IntCase {
  const char* what;
  std::vector<Item> list;
  DWORD id;
  LONG expected;
};

TEST(TablePropsImport, CellIntegersThroughTheCellMap) {
  const IntCase cases[] = {
      {"alignment 7", {num(0x2C, 7)}, cell::kVerticalAlign, 1},
      {"alignment 2", {num(0x2C, 2)}, cell::kVerticalAlign, 3},
      {"alignment 3", {num(0x2C, 3)}, cell::kVerticalAlign, 0},
      {"text flow 9", {num(0x11, 9)}, cell::kTextFlow, 0},
      {"text flow 1", {num(0x11, 1)}, cell::kTextFlow, 13},
      {"width", {num(0x24, 1500)}, cell::kWidth, 1500},
      {"negative width", {num(0x24, -3)}, cell::kWidth, 0},
      {"merge 1", {num(0x2E, 1)}, cell::kVerticalMerge, 2},
      {"merge 3", {num(0x2E, 3)}, cell::kVerticalMerge, 1},
      {"top margin", {group(0x2D, {num(0x07, 45)})}, cell::kPaddingTop, 45},
      {"right margin", {group(0x2D, {num(0x08, 60)})}, cell::kPaddingRight, 60},
  };
  for (const IntCase& c : cases) {
    Bag bag(cellAttrDefs());
    importCell(c.list, bag);
    EXPECT_EQ(readInt(bag.get(), c.id), c.expected) << c.what;
  }
}

TEST(TablePropsImport, CellWidthIsHandedBack) {
  Bag bag(cellAttrDefs());
  EXPECT_EQ(importCell({num(0x24, 2000)}, bag), 2000);
  Bag empty(cellAttrDefs());
  EXPECT_EQ(importCell({}, empty), 0);
}

TEST(TablePropsImport, RowIntegersThroughTheRowMap) {
  const IntCase cases[] = {
      {"exact height", {group(0x25, {num(0x26, 1), num(0x01, 300)})}, row::kHeight, static_cast<LONG>(0x8000012C)},
      {"at least height", {group(0x25, {num(0x01, 300)})}, row::kHeight, 300},
      {"cant split", {num(0x22, 1)}, row::kCantSplit, 1},
      {"heading", {num(0x23, 1)}, row::kHeading, 1},
      {"centre", {num(0x28, 1)}, row::kAlignment, 2},
      {"odd alignment", {num(0x28, 9)}, row::kAlignment, 1},
      {"table width", {group(0x24, {num(0x01, 9000)})}, row::kPreferredWidth, 9000},
      {"row margin right", {group(0x2B, {num(0x08, 115)})}, row::kPaddingRight, 115},
      {"row margin top", {group(0x2B, {num(0x07, 20)})}, row::kPaddingTop, 20},
  };
  for (const IntCase& c : cases) {
    Bag bag(rowAttrDefs());
    importRow(c.list, bag);
    EXPECT_EQ(readInt(bag.get(), c.id), c.expected) << c.what;
  }
}

TEST(TablePropsImport, RowLeftIndentAndSpacing) {
  Bag bag(rowAttrDefs());
  LONG indent = -1;
  importRow({num(0x29, 100), num(0x2A, 15)}, bag, &indent);
  EXPECT_EQ(indent, 100);
  CellSpacing spacing;
  ASSERT_TRUE(readSpacingAttr(bag.get(), row::kSpacing, &spacing));
  EXPECT_EQ(spacing.horizontal, 30);
  EXPECT_EQ(spacing.vertical, 30);
  LONG untouched = 77;
  importRow({}, bag, &untouched);
  EXPECT_EQ(untouched, 77);
}

TEST(TablePropsImport, CellBordersGoThroughTheBorderStyleTable) {
  Bag bag(cellAttrDefs());
  importCell({group(0x0E, {group(0x07, {num(0x04, 3), num(0x01FF0001, 15), num(0x0100004C, 0xFF0000)}),
                           group(0x06, {num(0x04, 6)}),
                           group(0x09, {num(0x0100004C, 0xFF00FF)})})},
             bag);
  BorderRecord top;
  ASSERT_TRUE(readBorderAttr(bag.get(), cell::kBorderTop, &top));
  EXPECT_EQ(top.style, 7);
  EXPECT_EQ(top.width, 15);
  EXPECT_EQ(top.color, 0xFF0000u);
  BorderRecord left;
  ASSERT_TRUE(readBorderAttr(bag.get(), cell::kBorderLeft, &left));
  EXPECT_EQ(left.style, 4);
  EXPECT_EQ(left.width, 0);
  EXPECT_EQ(left.color, 8u);
  BorderRecord bottom;
  EXPECT_FALSE(readBorderAttr(bag.get(), cell::kBorderBottom, &bottom));  // a colour alone stores nothing
}

TEST(TablePropsImport, RowBorderSetIsAlwaysStored) {
  Bag bag(rowAttrDefs());
  importRow({group(0x0E, {group(0x07, {num(0x0100004C, 0)}), group(0x0A, {num(0x04, 99), num(0x01FF0001, 10)})})},
            bag);
  DWORD inherited = 0;
  auto* bytes = reinterpret_cast<const std::uint8_t*>(AttrBagGetInherited(bag.get(), row::kBorders, &inherited));
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(QCountedBufferSize(bytes), 48u);
  BorderRecord top = readBorder(bytes);
  EXPECT_EQ(top.style, 1);
  EXPECT_EQ(top.color, 8u);  // colour 0 becomes 8
  BorderRecord insideH = readBorder(bytes + 4 * 8);
  EXPECT_EQ(insideH.style, 1);
  EXPECT_EQ(insideH.width, 10);
  BorderRecord right = readBorder(bytes + 3 * 8);
  EXPECT_EQ(right.style, 1);
  EXPECT_EQ(right.width, 0);
}

TEST(TablePropsImport, ShadingRecordsWithTheirDefaults) {
  Bag cellBag(cellAttrDefs());
  importCell({group(0x0901000B, {group(0x09030001, {num(0x09FF0005, 0), num(0x09030006, 3)})})}, cellBag);
  ShadingRecord shading;
  ASSERT_TRUE(readShadingAttr(cellBag.get(), cell::kShading, &shading));
  EXPECT_EQ(shading.foreground, 8);
  EXPECT_EQ(shading.background, 0xFFFFFF);
  EXPECT_EQ(shading.pattern, 9);

  Bag rowBag(rowAttrDefs());
  importRow({group(0x0901000B, {group(0x09030001, {num(0x09FF0005, 0x112233), num(0x09FF0006, 0x445566),
                                                   num(0x09030006, 80)})})},
            rowBag);
  ASSERT_TRUE(readShadingAttr(rowBag.get(), row::kShading, &shading));
  EXPECT_EQ(shading.foreground, 0x112233);
  EXPECT_EQ(shading.background, 0x445566);
  EXPECT_EQ(shading.pattern, 14);
}

TEST(TablePropsImport, DiagonalPointsDecodeToSideAndOffset) {
  struct Case {
    LONG value, side, offset;
  } cases[] = {{25000, 4, 50}, {0, 1, 0}, {9900, 1, 99}, {10000, 2, 0}, {31000, 8, 10},
               {45000, 1, 50}, {-2500, 1, 0}, {-99999, 1, 0}};
  for (const Case& c : cases) {
    DiagonalPoint p = decodeDiagonalPoint(c.value);
    EXPECT_EQ(p.side, c.side) << c.value;
    EXPECT_EQ(p.offset, c.offset) << c.value;
  }
}

TEST(TablePropsImport, DiagonalLinesAreStoredWithTheirCount) {
  Bag bag(cellAttrDefs());
  importCell({group(0x32, {group(0x33, {num(0x34, 25000), num(0x35, 10000), group(0x0F, {num(0x04, 1)})}),
                           num(0x20, 5), group(0x33, {num(0x34, -500)})})},
             bag);
  EXPECT_EQ(readInt(bag.get(), cell::kDiagonalCount), 2);
  DWORD inherited = 0;
  auto* bytes = reinterpret_cast<const std::uint8_t*>(AttrBagGetInherited(bag.get(), cell::kDiagonals, &inherited));
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(QCountedBufferSize(bytes), 48u);
  DiagonalLine first = readDiagonal(bytes);
  EXPECT_EQ(first.startSide, 4);
  EXPECT_EQ(first.startOffset, 50);
  EXPECT_EQ(first.endSide, 2);
  EXPECT_EQ(first.line.style, 1);
  DiagonalLine second = readDiagonal(bytes + 24);
  EXPECT_EQ(second.startSide, 1);
  EXPECT_EQ(second.startOffset, 0);

  Bag none(cellAttrDefs());
  importCell({group(0x32, {})}, none);
  EXPECT_EQ(readInt(none.get(), cell::kDiagonalCount), 0);
}

TEST(TablePropsImport, PositionPartsReplaceOnlyTheirBytes) {
  Bag bag(rowAttrDefs());
  importTable({group(0x13, {num(0x19, 5)})}, bag);
  EXPECT_EQ(readInt(bag.get(), row::kPlacement), 0x00020004);
  importTable({group(0x13, {num(0x1A, 1), num(0x18, 1)})}, bag);
  EXPECT_EQ(readInt(bag.get(), row::kPlacement), 0x01020000);
  importTable({group(0x13, {num(0x19, 1)})}, bag);
  EXPECT_EQ(readInt(bag.get(), row::kPlacement), 0x01000000);
}

TEST(TablePropsImport, PositionDistancesAndCodes) {
  const IntCase cases[] = {
      {"left distance", {group(0x13, {num(0x14, 200)})}, row::kTextDistanceLeft, 200},
      {"top distance", {group(0x13, {num(0x15, 90)})}, row::kTextDistanceTop, 90},
      {"x", {group(0x13, {num(0x1B, 1440)})}, row::kHorizontalPosition, 1440},
      {"x code 3", {group(0x13, {num(0x1C, 3)})}, row::kHorizontalPosition, 0xFFFC},
      {"x code 9", {group(0x13, {num(0x1C, 9)})}, row::kHorizontalPosition, 0},
      {"y code 5", {group(0x13, {num(0x1E, 5)})}, row::kVerticalPosition, 0xFFEC},
      {"y code 9", {group(0x13, {num(0x1E, 9)})}, row::kVerticalPosition, 0xFFFC},
  };
  for (const IntCase& c : cases) {
    Bag bag(rowAttrDefs());
    importTable(c.list, bag);
    EXPECT_EQ(readInt(bag.get(), c.id), c.expected) << c.what;
  }
}

TEST(TablePropsImport, SharedBagsAreCopiedBeforeWriting) {
  Bag bag(rowAttrDefs());
  QAttrBag* shared = bag.get();
  AttrBagAddRef(shared);
  importRow({num(0x22, 1)}, bag);
  EXPECT_NE(bag.get(), shared);
  EXPECT_EQ(readInt(shared, row::kCantSplit), 0);
  EXPECT_EQ(readInt(bag.get(), row::kCantSplit), 1);
  AttrBagRelease(shared);
}

TEST(TablePropsImport, WrongValueTypesAndMissingArgumentsDoNotCrash) {
  Bag bag(cellAttrDefs());
  importCell({group(0x2C, {num(1, 2)}), num(0x0E, 4), num(0x32, 1)}, bag);
  EXPECT_EQ(readInt(bag.get(), cell::kVerticalAlign), 1);
  LONG width = 0;
  EXPECT_EQ(ImportCellProps(nullptr, bag.ref(), &width), E_INVALIDARG);
  EXPECT_EQ(ImportTableProps(nullptr, bag.ref()), E_INVALIDARG);
  QPlainAttrList* list = build({});
  EXPECT_EQ(ImportRowProps(list, nullptr, &width), E_INVALIDARG);
  list->Release();
}

}  // namespace
}  // namespace vyntables
