#include <gtest/gtest.h>

#include "writer/transfer/export/tests/property_test_kit.h"

namespace {

constexpr DWORD kColumns = 0x0302001C, kColumn = 0x03020022, kWidth = 0x03020030, kSpace = 0x03FF0013;
constexpr DWORD kCount = 0x03020021, kEqual = 0x0302001D;

struct SectionExport : ::testing::Test {
  ExportAttrList* collect(TestBag& bag) { return CollectSectionAttributes(&pool, &numbering, bag.get(), nullptr); }
  AttrListPool pool;
  ExportNumbering numbering;
};

std::vector<BYTE> columnsRecord(BYTE count, BYTE equal, bool separator) {
  std::vector<BYTE> bytes(184, 0);
  bytes[0] = count;
  bytes[1] = equal;
  for (int i = 0; i < 44; ++i) {
    bytes[2 + 2 * i] = static_cast<BYTE>(10 + i);   // space
    bytes[90 + 2 * i] = static_cast<BYTE>(100 + i);  // width
  }
  bytes[180] = separator ? 1 : 0;
  return bytes;
}

TEST_F(SectionExport, UnequalColumnsLastWithoutSpace) {
  auto record = columnsRecord(3, 0, true);
  TestBag bag(51);
  bag.setPointer(21, record.data());
  IQAttrList* columns = nestedOf(collect(bag), kColumns);
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(intOf(columns, 0x0302001E), 1);
  EXPECT_EQ(intOf(columns, kCount), 3);
  EXPECT_EQ(intOf(columns, kEqual), 0);
  auto each = allNestedOf(columns, kColumn);
  ASSERT_EQ(each.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(intOf(each[i], kWidth), 100 + i);
    EXPECT_EQ(intOf(each[i], kSpace), i < 2 ? std::optional<LONG>(10 + i) : std::nullopt);
  }
}

TEST_F(SectionExport, EqualColumnsWriteOneColumn) {
  for (BYTE count : {1, 2, 5}) {
    auto record = columnsRecord(count, 1, false);
    TestBag bag(51);
    bag.setPointer(21, record.data());
    IQAttrList* columns = nestedOf(collect(bag), kColumns);
    EXPECT_EQ(intOf(columns, 0x0302001E), std::nullopt);
    EXPECT_EQ(intOf(columns, kCount), count);
    EXPECT_EQ(intOf(columns, kEqual), 1);
    auto each = allNestedOf(columns, kColumn);
    ASSERT_EQ(each.size(), 1u);
    EXPECT_EQ(idsOf(each[0]), std::vector<DWORD>{kSpace});
    EXPECT_EQ(intOf(each[0], kSpace), 10);
    pool.reset();
  }
}

TEST_F(SectionExport, ColumnCountIsClampedToTheRecord) {
  auto record = columnsRecord(255, 0, false);
  TestBag bag(51);
  bag.setPointer(21, record.data());
  IQAttrList* columns = nestedOf(collect(bag), kColumns);
  EXPECT_EQ(intOf(columns, kCount), 44);
  EXPECT_EQ(allNestedOf(columns, kColumn).size(), 44u);
}

TEST_F(SectionExport, ChapterSeparators) {
  struct Case {
    const char16_t* text;
    LONG expected;
  } cases[] = {{u"x", 0}, {u"_", 0}, {u"\u3002", 1}, {u"\uFF1A", 2}, {u"\u2014", 3}, {u"\u2014\u2014", 4}, {u"", 0}};
  for (const Case& c : cases) {
    TestBag bag(51);
    bag.setPointer(47, c.text);
    IQAttrList* pages = nestedOf(collect(bag), 0x03020024);
    EXPECT_EQ(idsOf(pages), std::vector<DWORD>{0x03020028});
    EXPECT_EQ(intOf(pages, 0x03020028), c.expected);
    pool.reset();
  }
}

TEST_F(SectionExport, GutterDistanceAndPosition) {
  struct Case {
    std::vector<std::pair<DWORD, LONG>> values;
    std::vector<DWORD> ids;
    std::optional<LONG> position;
  } cases[] = {
      {{{17, 360}}, {0x03FF0010}, std::nullopt},
      {{{18, 0}}, {0x03FF000E}, 1},
      {{{17, 5}, {18, 1}}, {0x03FF0010, 0x03FF000E}, 0},
  };
  for (const Case& c : cases) {
    TestBag bag(51);
    for (auto [index, value] : c.values) bag.set(index, value);
    IQAttrList* gutter = nestedOf(collect(bag), 0x03020010);
    ASSERT_NE(gutter, nullptr);
    EXPECT_EQ(idsOf(gutter), c.ids);
    EXPECT_EQ(intOf(gutter, 0x03FF000E), c.position);
    pool.reset();
  }
}

TEST_F(SectionExport, HeaderDistanceAlone) {
  TestBag bag(51);
  bag.set(19, 720);
  ExportAttrList* list = collect(bag);
  EXPECT_EQ(idsOf(list), std::vector<DWORD>{0x0302002F});
  EXPECT_EQ(intOf(nestedOf(list, 0x0302002F), 0x03FF0010), 720);
}

TEST_F(SectionExport, PageMarginsOrderAndSingleValues) {
  TestBag bag(51);
  bag.set(8, 7).set(9, 13).set(11, 11906).set(13, 1440).set(14, 1441).set(15, 1800).set(16, 1801).set(48, 1).set(49, 1).set(
      50, 1);
  ExportAttrList* list = collect(bag);
  EXPECT_EQ(idsOf(list), (std::vector<DWORD>{4, 0x03020017, 0x0100003D, 0x01000040, 0x03020015, 0x03020016, 0x01000045}));
  EXPECT_EQ(intOf(list, 4), 2);
  EXPECT_EQ(intOf(list, 0x03020017), 1);
  EXPECT_EQ(intOf(list, 0x01000045), 2);
  EXPECT_EQ(idsOf(nestedOf(list, 0x01000040)), (std::vector<DWORD>{0x01000041, 0x01000043, 0x01000042, 0x01000044}));
  EXPECT_EQ(intOf(nestedOf(list, 0x01000040), 0x01000041), 1800);
  EXPECT_EQ(idsOf(nestedOf(list, 0x0100003D)), std::vector<DWORD>{0x0100003E});
}

TEST_F(SectionExport, NoteSettings) {
  TestBag bag(51);
  bag.set(31, 1).set(33, 1).set(35, 0).set(36, 4);
  ExportAttrList* list = collect(bag);
  IQAttrList* footnotes = nestedOf(list, 0x0302000B);
  EXPECT_EQ(idsOf(footnotes), (std::vector<DWORD>{0x03FF000E, 0x03FF000D}));
  EXPECT_EQ(intOf(footnotes, 0x03FF000E), 2);
  IQAttrList* endnotes = nestedOf(list, 0x0302000C);
  EXPECT_EQ(idsOf(endnotes), (std::vector<DWORD>{0x03FF000E, 9}));
  EXPECT_EQ(intOf(endnotes, 0x03FF000E), 0);
}

}  // namespace
