#include <cstring>

#include <gtest/gtest.h>

#include "writer/transfer/export/tests/property_test_kit.h"

namespace {

constexpr DWORD kIndent = 0x03FF001C, kSpacing = 0x03030073, kLineSpacing = 0x03030045;
constexpr DWORD kType = 0x03FF0014;

struct ParagraphExport : ::testing::Test {
  ExportAttrList* collect(TestBag& bag) { return CollectParagraphAttributes(&pool, &numbering, bag.get(), nullptr); }
  AttrListPool pool;
  ExportNumbering numbering;
};

DWORD absolute(LONG value) { return 0x80000000u | (static_cast<DWORD>(value) & 0x3FFFFFFF); }

TEST_F(ParagraphExport, IndentsAbsoluteAndRelative) {
  struct Case {
    DWORD index;
    DWORD value;
    DWORD id;
    LONG expected;
  } cases[] = {
      {8, absolute(-360), 0x03FF0015, -360}, {8, 2, 0x03FF0016, 200},
      {20, absolute(720), 0x03FF0017, 720},  {20, 3, 0x03FF0018, 300},
      {25, absolute(-1), 0x03FF0019, -1},    {25, 1, 0x03FF001A, 100},
  };
  for (const Case& c : cases) {
    TestBag bag(56);
    bag.set(c.index, c.value);
    IQAttrList* indent = nestedOf(collect(bag), kIndent);
    ASSERT_NE(indent, nullptr);
    EXPECT_EQ(idsOf(indent), std::vector<DWORD>{c.id}) << c.index;
    EXPECT_EQ(intOf(indent, c.id), c.expected) << c.index;
    pool.reset();
  }
}

TEST_F(ParagraphExport, SpacingAutomaticWins) {
  struct Case {
    DWORD before;
    DWORD id;
    LONG expected;
  } cases[] = {
      {0x40000000u | 0x80000000u | 55, 0x03FF003A, 1},
      {0x40000000u | 7, 0x03FF003A, 1},
      {absolute(240), 0x03FF0030, 240},
      {2, 0x03FF0038, 200},
  };
  for (const Case& c : cases) {
    TestBag bag(56);
    bag.set(10, c.before);
    IQAttrList* spacing = nestedOf(collect(bag), kSpacing);
    EXPECT_EQ(idsOf(spacing), std::vector<DWORD>{c.id});
    EXPECT_EQ(intOf(spacing, c.id), c.expected);
    pool.reset();
  }
}

TEST_F(ParagraphExport, LineSpacing) {
  struct Case {
    DWORD value;
    LONG type, amount;
  } cases[] = {{0x12, 0, 2}, {24, 2, 300}, {0x16, 1, 2}, {5, 2, 0}, {7, 1, 0}};
  for (const Case& c : cases) {
    TestBag bag(56);
    bag.set(9, c.value);
    IQAttrList* line = nestedOf(collect(bag), kLineSpacing);
    EXPECT_EQ(intOf(line, kType), c.type) << c.value;
    EXPECT_EQ(intOf(line, 0x03FF003D), c.amount) << c.value;
    pool.reset();
  }
}

// A tab-stop record as the paragraph set points to it.
std::vector<BYTE> tabRecord(SHORT count, std::vector<std::pair<WORD, DWORD>> stops) {
  std::vector<BYTE> bytes(134 + 6 * 64, 0);
  bytes[4] = static_cast<BYTE>(count);
  bytes[5] = static_cast<BYTE>(static_cast<WORD>(count) >> 8);
  for (size_t i = 0; i < stops.size(); ++i) {
    SHORT position = static_cast<SHORT>(100 * (i + 1));
    bytes[6 + 2 * i] = static_cast<BYTE>(position);
    bytes[7 + 2 * i] = static_cast<BYTE>(position >> 8);
    BYTE* stop = bytes.data() + 134 + 6 * i;
    stop[0] = static_cast<BYTE>(stops[i].first);
    stop[1] = static_cast<BYTE>(stops[i].first >> 8);
    for (int b = 0; b < 4; ++b) stop[2 + b] = static_cast<BYTE>(stops[i].second >> (8 * b));
  }
  return bytes;
}

TEST_F(ParagraphExport, TabStopsWithLeaders) {
  struct Case {
    WORD flags;
    DWORD leader;
    LONG type;
    std::optional<std::u16string> text;
  } cases[] = {
      {0x43, 1, 3, u"."},           {0xC1, 0xAB002A, 1, u"*"}, {0x02, 1, 2, std::nullopt},
      {0x45, 5, 0, u"\u00B7"},     {0x40, 0, 0, u""},          {0x40, 0xFFFFFF, 0, u"."},
  };
  for (const Case& c : cases) {
    auto record = tabRecord(1, {{c.flags, c.leader}});
    TestBag bag(56);
    bag.setPointer(15, record.data());
    IQAttrList* tabs = nestedOf(collect(bag), 0x0303005A);
    ASSERT_NE(tabs, nullptr);
    auto stops = allNestedOf(tabs, 0x0303005B);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(intOf(stops[0], 0x03FF000E), 100);
    EXPECT_EQ(intOf(stops[0], kType), c.type) << c.flags;
    EXPECT_EQ(textOf(stops[0], 0x0303005C), c.text) << c.flags;
    pool.reset();
  }
}

TEST_F(ParagraphExport, TabCountIsClampedToTheRecord) {
  struct Case {
    SHORT count;
    size_t expected;
  } cases[] = {{-3, 0}, {2, 2}, {64, 64}, {500, 64}};
  for (const Case& c : cases) {
    auto record = tabRecord(c.count, {});
    TestBag bag(56);
    bag.setPointer(15, record.data());
    IQAttrList* tabs = nestedOf(collect(bag), 0x0303005A);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(allNestedOf(tabs, 0x0303005B).size(), c.expected) << c.count;
    pool.reset();
  }
}

TEST_F(ParagraphExport, ListInfoNeedsANumberedList) {
  numbering.lists = {{31, 2}};
  struct Case {
    LONG list;
    std::optional<LONG> restart;
    bool written;
    std::optional<LONG> restartFlag, start;
  } cases[] = {
      {31, -2, true, 1, std::nullopt},
      {31, 5, true, 1, 5},
      {31, -1, true, std::nullopt, std::nullopt},
      {99, 5, false, std::nullopt, std::nullopt},
      {0, 5, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    TestBag bag(56);
    bag.set(36, static_cast<DWORD>(c.list)).set(37, 1);
    if (c.restart) bag.set(38, static_cast<DWORD>(*c.restart));
    ExportAttrList* list = collect(bag);
    IQAttrList* info = nestedOf(list, 0x0303006C);
    EXPECT_EQ(info != nullptr, c.written) << c.list;
    if (!info) {
      EXPECT_EQ(list->GetCount(), 0u);
    } else {
      EXPECT_EQ(intOf(info, 2), 2);
      EXPECT_EQ(intOf(info, 0x0303006E), 1);
      EXPECT_EQ(intOf(info, 0x03FF000F), c.restartFlag);
      EXPECT_EQ(intOf(info, 0x03FF000D), c.start);
    }
    pool.reset();
  }
}

TEST_F(ParagraphExport, OnlyABottomBorder) {
  BYTE border[16] = {};
  border[0] = 15;          // width
  border[4] = 3;           // style → 22
  border[8] = 0x40;        // colour 0x40
  border[12] = 4;          // space
  TestBag bag(56);
  bag.setPointer(52, border);
  ExportAttrList* list = collect(bag);
  IQAttrList* borders = nestedOf(list, 0x01000046);
  ASSERT_NE(borders, nullptr);
  EXPECT_EQ(idsOf(borders), std::vector<DWORD>{0x0100004B});
  IQAttrList* bottom = nestedOf(borders, 0x0100004B);
  EXPECT_EQ(idsOf(bottom), (std::vector<DWORD>{0x01FF0001, 0x0100004E, 4, 0x0100004C}));
  EXPECT_EQ(intOf(bottom, 0x01FF0001), 15);
  EXPECT_EQ(intOf(bottom, 0x0100004E), 4);
  EXPECT_EQ(intOf(bottom, 4), 22);
  EXPECT_EQ(intOf(bottom, 0x0100004C), 0x40);
}

TEST_F(ParagraphExport, SingleValuesAlignAndInversions) {
  struct Case {
    DWORD index;
    LONG value;
    DWORD outer;  // 0: written at the top level
    DWORD id;
    LONG expected;
  } cases[] = {
      {13, 1, 0, 0x03030069, 1},           {21, 1, 0, 0x03030062, 1},
      {24, 1, 0, 0x0303005F, 1},           {40, 1, 0, 0x0303006A, 1},
      {28, 0, 0, 0x03030060, 1},           {28, 1, 0, 0x03030060, 0},
      {29, 0, 0, 0x03030061, 1},           {12, 3, 0x03030071, 0x03FF002A, 2},
      {12, 5, 0x03030071, 0x03FF002A, 4},  {12, 9, 0x03030071, 0x03FF002A, 3},
      {27, 3, 0x03030071, 0x0303003D, 3},  {27, 4, 0x03030071, 0x0303003D, 2},
      {39, 1, 0x03030073, 0x03FF003C, 1},
  };
  for (const Case& c : cases) {
    TestBag bag(56);
    bag.set(c.index, static_cast<DWORD>(c.value));
    IQAttrList* list = collect(bag);
    if (c.outer != 0) list = nestedOf(list, c.outer);
    EXPECT_EQ(idsOf(list), std::vector<DWORD>{c.id}) << c.index << " " << c.value;
    EXPECT_EQ(intOf(list, c.id), c.expected) << c.index << " " << c.value;
    pool.reset();
  }
}

}  // namespace
