#include <gtest/gtest.h>

#include "writer/transfer/export/tests/property_test_kit.h"

namespace {

constexpr DWORD kUnderline = 0x03040084, kUnderlineWord = 0x03040085, kType = 0x03FF0014;
constexpr DWORD kFont = 0x0304007B;

struct CharacterExport : ::testing::Test {
  ExportAttrList* collect(TestBag& bag) { return CollectCharacterAttributes(&pool, &numbering, bag.get(), nullptr); }
  AttrListPool pool;
  ExportNumbering numbering;
};

TEST_F(CharacterExport, UnderlineWordFollowsKind) {
  struct Case {
    LONG kind;
    std::optional<LONG> word;  // nothing: no underline element
  } cases[] = {{2, 1}, {1, 0}, {0, std::nullopt}};
  for (const Case& c : cases) {
    TestBag bag(51);
    bag.set(15, c.kind).set(16, 12);
    ExportAttrList* list = collect(bag);
    IQAttrList* underline = nestedOf(list, kUnderline);
    EXPECT_EQ(underline != nullptr, c.word.has_value()) << c.kind;
    EXPECT_EQ(intOf(underline, kUnderlineWord), c.word) << c.kind;
    if (underline) {
      EXPECT_EQ(intOf(underline, kType), 20);
    }
    pool.reset();
  }
}

TEST_F(CharacterExport, ConvertersThatWriteNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<DWORD, LONG>> values;
  } cases[] = {
      {"underline style without kind", {{16, 3}}},
      {"strike kind without strike", {{43, 3}}},
      {"empty set", {}},
      {"unnumbered style", {{0, 1234}}},
      {"language zero", {{49, 0}, {50, 0}}},
  };
  for (const Case& c : cases) {
    TestBag bag(51);
    for (auto [index, value] : c.values) bag.set(index, value);
    EXPECT_EQ(collect(bag)->GetCount(), 0u) << c.name;
    pool.reset();
  }
}

TEST_F(CharacterExport, SingleValuesAndMaps) {
  struct Case {
    DWORD index;
    LONG value;
    DWORD id;
    LONG expected;
  } cases[] = {
      {13, 1, 0x0304008C, 1},      {14, 1, 0x0304008D, 1},   {23, 1, 0x0304008E, 1},
      {25, 0, 0x03040098, 0},      {28, -6, 0x0304009A, -6}, {30, 16, 0x03040096, 16},
      {27, 40, 0x03040095, 40},    {47, 1, 0x03FF001E, 1},   {48, 1, 0x03040093, 1},
      {22, -33, 0x0304009B, 2},    {22, 5, 0x0304009B, 1},   {22, 0, 0x0304009B, 0},
      {24, 1, 0x03040094, 3},      {24, 2, 0x03040094, 2},   {24, 7, 0x03040094, 0},
      {26, 90, 0x03040097, 9000},  {36, 5, 0x03040092, 0},   {36, 0x00FF00FF, 0x03040092, 0x00FF00FF},
  };
  for (const Case& c : cases) {
    TestBag bag(51);
    bag.set(c.index, static_cast<DWORD>(c.value));
    ExportAttrList* list = collect(bag);
    EXPECT_EQ(idsOf(list), std::vector<DWORD>{c.id}) << c.index << " " << c.value;
    EXPECT_EQ(intOf(list, c.id), c.expected) << c.index << " " << c.value;
    pool.reset();
  }
}

TEST_F(CharacterExport, StrikeNeedsBothIndices) {
  struct Case {
    LONG kind;
    LONG expected;
  } cases[] = {{3, 2}, {1, 1}};
  for (const Case& c : cases) {
    TestBag bag(51);
    bag.set(18, 0).set(43, c.kind);
    EXPECT_EQ(intOf(collect(bag), 0x03040090), c.expected);
    pool.reset();
  }
}

TEST_F(CharacterExport, EmphasizeTypeIsPresenceOfIndex20) {
  TestBag bag(51);
  bag.set(19, 0).set(20, 5).set(21, 3);
  IQAttrList* emphasize = nestedOf(collect(bag), 0x0304008A);
  ASSERT_NE(emphasize, nullptr);
  EXPECT_EQ(intOf(emphasize, kType), 1);
  EXPECT_EQ(intOf(emphasize, 0x03FF0021), 0);  // a colour below 32
}

TEST_F(CharacterExport, FontsUseTheWalksNumbersOrMinusOne) {
  numbering.fonts = {{4, 0}, {9, 1}};
  TestBag bag(51);
  bag.set(8, 4).set(9, 9).set(10, 77).set(11, 24).set(12, 0x00123456);
  ExportAttrList* list = collect(bag);
  EXPECT_EQ(idsOf(list), std::vector<DWORD>{kFont});
  IQAttrList* font = nestedOf(list, kFont);
  EXPECT_EQ(idsOf(font), (std::vector<DWORD>{0x03040080, 0x0304007F, 0x0304007C, 0x0304007D, 0x0304007E}));
  EXPECT_EQ(intOf(font, 0x0304007C), 0);
  EXPECT_EQ(intOf(font, 0x0304007D), 1);
  EXPECT_EQ(intOf(font, 0x0304007E), -1);
  EXPECT_EQ(intOf(font, 0x0304007F), 24);
  EXPECT_EQ(intOf(font, 0x03040080), 0x00123456);
}

TEST_F(CharacterExport, StyleIsWrittenUnderItsNumber) {
  numbering.styles = {{0x5000, 3}};
  TestBag bag(51);
  bag.set(0, 0x5000).set(13, 1);
  ExportAttrList* list = collect(bag);
  EXPECT_EQ(idsOf(list), (std::vector<DWORD>{6, 0x0304008C}));
  EXPECT_EQ(intOf(list, 6), 3);
}

TEST_F(CharacterExport, FillAlwaysCarriesOnAndTypeAndThePattern) {
  TestBag bag(51);
  bag.set(38, 0x00FF0000);
  IQAttrList* fill = nestedOf(collect(bag), 0x0901000B);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(intOf(fill, 0x09FF0001), 1);
  EXPECT_EQ(intOf(fill, 0x09FF0002), 1);
  IQAttrList* pattern = nestedOf(fill, 0x09030001);
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(idsOf(pattern), std::vector<DWORD>{0x09FF0005});
  EXPECT_EQ(intOf(pattern, 0x09FF0005), 0x00FF0000);
}

TEST_F(CharacterExport, BorderUsesTheStyleMap) {
  struct Case {
    LONG style;
    LONG expected;
  } cases[] = {{0, 0}, {1, 1}, {2, 6}, {3, 22}, {7, 3}, {8, 10}, {19, 21}, {20, 23}, {24, 27}, {25, 1}};
  for (const Case& c : cases) {
    TestBag bag(51);
    bag.set(31, 0).set(32, c.style).set(33, 8);
    IQAttrList* border = nestedOf(collect(bag), 0x01000047);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(intOf(border, 4), c.expected) << c.style;
    EXPECT_EQ(intOf(border, 0x01FF0001), 8);
    pool.reset();
  }
}

}  // namespace
