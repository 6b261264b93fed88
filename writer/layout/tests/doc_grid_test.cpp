#include "writer/layout/doc_grid.h"

#include <gtest/gtest.h>

#include "writer/layout/layout_attributes.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

constexpr DWORD twips(LONG value) { return kPackedTwips | (static_cast<DWORD>(value) & 0x3FFFFFFF); }
constexpr DWORD atLeast(DWORD amount) { return amount << 3 | 3; }
constexpr DWORD exactly(DWORD amount) { return amount << 3 | 7; }
constexpr DWORD percent(DWORD amount) { return amount << 3 | 1; }

class DocGridTest : public ::testing::Test {
 protected:
  void SetUp() override { create(nullptr); }
  void TearDown() override {
    EXPECT_EQ(grid->Release(), 0u);
    releaseCharUnits(m_units);
  }
  void create(ListLevelBags levels) {
    if (grid) grid->Release();
    if (!m_units) m_units = makeFixedCharUnits(210);
    ASSERT_EQ(createDocGrid(m_units, std::move(levels), &grid), S_OK);
  }
  void section(LONG type, LONG linePitch, LONG charSpacing = 0) {
    Bag bag(sectionTable(), {{kSepGridType, static_cast<AttrValue>(type)},
                             {kSepLinePitch, static_cast<AttrValue>(linePitch)},
                             {kSepGridCharSpacing, static_cast<AttrValue>(charSpacing)}});
    EXPECT_EQ(grid->SetProperties(1, bag), S_OK);
  }
  void paragraph(DWORD spacing, LONG snap = 1, LONG baseline = 4) {
    Bag bag(paraTable(), {{kPapLineSpacing, spacing},
                          {kPapSnapToLineGrid, static_cast<AttrValue>(snap)},
                          {kPapBaseline, static_cast<AttrValue>(baseline)}});
    EXPECT_EQ(grid->SetProperties(0, bag), S_OK);
  }
  int height(int single, int natural) {
    int a = -1, b = -2;
    EXPECT_EQ(grid->GetLineHeight(single, natural, &a, &b), S_OK);
    EXPECT_EQ(a, b);
    return a;
  }
  ParagraphFormat geometry(QAttrBag* para, QAttrBag* chars = nullptr, int width = 0) {
    ParagraphFormat f = {};
    EXPECT_EQ(grid->GetParagraphGeometry(para, chars, &f, width), S_OK);
    return f;
  }

  IQCharUnitConverter* m_units = nullptr;
  IQDocGrid* grid = nullptr;
};

TEST_F(DocGridTest, LineHeights) {
  struct Case {
    LONG gridType, linePitch;
    DWORD spacing;
    int single, natural, expected;
  };
  const Case cases[] = {
      {0, 0, 801, 240, 280, 280},           {0, 0, 801, 240, 100, 100},
      {1, 312, 801, 240, 280, 312},         // single spacing on a grid: the grid's ceiling
      {0, 0, atLeast(300), 240, 240, 300},  {1, 312, atLeast(300), 240, 240, 312},
      {0, 0, atLeast(300), 240, 400, 400},  {1, 312, atLeast(300), 240, 400, 624},
      {1, 100, atLeast(300), 240, 190, 300}, {1, 200, atLeast(300), 240, 300, 400},
      {0, 0, percent(150), 240, 280, 399},  {1, 312, percent(150), 240, 280, 467},
      {0, 0, exactly(333), 240, 999, 333},  {0, 0, 0, 240, 280, 280},          // no rule
      {0, 0, 0x3E8 << 3, 240, 280, 280},    // without the valid bit
      {0, 0, percent(200), 240, 240, 479},
  };
  for (const Case& c : cases) {
    section(c.gridType, c.linePitch);
    paragraph(c.spacing);
    EXPECT_EQ(height(c.single, c.natural), c.expected) << c.gridType << " " << c.spacing << " " << c.natural;
  }
  // Single spacing never changes the natural height.
  section(0, 0);
  paragraph(801);
  for (int natural : {0, 1, 239, 240, 241, 1000, 12345}) EXPECT_EQ(height(240, natural), natural);
  // A paragraph that does not snap ignores the line grid.
  section(1, 312);
  paragraph(atLeast(300), 0);
  EXPECT_EQ(height(240, 240), 300);
}

TEST_F(DocGridTest, CharacterGridOfType7) {
  section(7, 312);
  int before = -1, after = -1;
  EXPECT_EQ(grid->GetCharCellMargins(300, &before, &after), S_OK);
  EXPECT_EQ(before, 60);
  EXPECT_EQ(after, 60);
  EXPECT_EQ(grid->GetCharCellMargins(209, &before, &after), S_OK);
  EXPECT_EQ(before, 1);  // ceil(1 × 0.5)
  int width = -1, offset = -1;
  EXPECT_EQ(grid->SnapToCharGrid(300, 0, &width, &offset), S_OK);
  EXPECT_EQ(width, 420);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(grid->SnapToCharGrid(420, 100, &width, &offset), S_OK);
  EXPECT_EQ(width, 420);
  EXPECT_EQ(offset, 210);
  section(3, 312);
  EXPECT_EQ(grid->GetCharCellMargins(300, &before, &after), S_OK);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(grid->SnapToCharGrid(300, 7, &width, &offset), S_OK);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(offset, 7);
}

TEST_F(DocGridTest, TheCharacterPitchAddsTheGridSpacing) {
  struct Case {
    LONG spacing;
    int width;
  };
  for (const Case& c : {Case{0, 210}, Case{4096, 230}, Case{-4096, 190}}) {
    section(7, 312, c.spacing);
    int width = -1;
    grid->SnapToCharGrid(1, 0, &width, nullptr);
    EXPECT_EQ(width, c.width) << c.spacing;
  }
}

TEST_F(DocGridTest, SpacingKinds) {
  struct Case {
    LONG gridType;
    DWORD spacing;
    LONG baseline;
    unsigned natural;
    int kind;
  };
  const Case cases[] = {
      {0, 0, 4, 240, 1},           {0, exactly(300), 1, 240, 3}, {0, exactly(300), 2, 240, 4},
      {0, exactly(300), 4, 240, 5}, {0, atLeast(300), 4, 300, 1}, {0, atLeast(300), 4, 240, 2},
      {1, atLeast(300), 4, 240, 1},  // the pitch 312 is above the amount
      {0, percent(150), 4, 240, 0}, {1, percent(150), 4, 240, 1},
  };
  for (const Case& c : cases) {
    section(c.gridType, 312);
    paragraph(c.spacing, 1, c.baseline);
    int kind = -1;
    EXPECT_EQ(grid->GetLineSpacingKind(c.natural, &kind), S_OK);
    EXPECT_EQ(kind, c.kind) << c.spacing << " " << c.baseline;
  }
}

TEST_F(DocGridTest, ExtendedLineHeights) {
  struct Case {
    LONG gridType;
    DWORD spacing;
    int ascent, descent, ascent2, descent2, expected;
  };
  const Case cases[] = {
      {0, 801, 200, 50, 0, 0, 250},
      {0, percent(150), 200, 50, 0, 0, 250 + 119},     // nothing above the line: as GetLineHeight
      {0, percent(150), 200, 50, 220, 30, 220 + 50 + 119},
      {1, percent(150), 200, 50, 220, 30, 467},
      // 80 per cent: total 250 - 48 = 202, 161 up, 41 down.
      {0, percent(80), 200, 50, 220, 30, 41 + 161},
  };
  for (const Case& c : cases) {
    section(c.gridType, 312);
    paragraph(c.spacing);
    int a = -1, b = -2;
    EXPECT_EQ(grid->GetLineHeightEx(240, c.ascent, c.descent, c.ascent2, c.descent2, &a, &b), S_OK);
    EXPECT_EQ(a, c.expected) << c.spacing;
    EXPECT_EQ(b, c.expected);
  }
}

TEST_F(DocGridTest, GeometryInCharacterAndLineUnits) {
  Bag para(paraTable(), {{kPapLeftIndent, 200}, {kPapSpaceBefore, 50}, {kPapRightIndent, 100},
                         {kPapSpaceAfter, twips(77)}});
  ParagraphFormat f = geometry(para);
  EXPECT_EQ(f.values[1], 419);
  EXPECT_EQ(f.values[4], 119);
  EXPECT_EQ(f.values[3], 209);
  EXPECT_EQ(f.values[5], 0) << "twips come from the interpreter";
  section(1, 312);
  f = geometry(para);
  EXPECT_EQ(f.values[4], 155);  // 50 hundredths of the 312-twip line pitch
  Bag automatic(paraTable(), {{kPapSpaceBefore, kPackedAuto}});
  f = geometry(automatic);
  EXPECT_EQ(f.values[4], 0);
}

TEST_F(DocGridTest, FirstLineIndentsInCharactersFollowTheCharacterSize) {
  Bag chars(charTable(), {{kChpSize, 240}});
  Bag para(paraTable(), {{kPapFirstIndent, 200}});
  EXPECT_EQ(geometry(para, chars).values[2], 479);
  EXPECT_EQ(geometry(para).values[2], 200) << "without characters the value stays";
  section(7, 312);
  EXPECT_EQ(geometry(para, chars).values[2], 630);
  EXPECT_EQ(geometry(para, chars).values[8], 1);
}

TEST_F(DocGridTest, HangingIndentsFoldIntoTheLeftIndent) {
  struct Case {
    DWORD left, first;
    LONG expectedLeft, expectedFirst;
  };
  const Case cases[] = {
      {twips(420), twips(-420), 0, -420},
      {twips(840), twips(-420), 420, -420},
      {twips(840), static_cast<DWORD>(-200) & 0x3FFFFFFF, 0, -200},  // first line in characters
      {200, twips(-420), 419, -420},                                 // left in characters: unchanged
  };
  for (const Case& c : cases) {
    Bag para(paraTable(), {{kPapLeftIndent, c.left}, {kPapFirstIndent, c.first}});
    const ParagraphFormat f = geometry(para);
    EXPECT_EQ(f.values[1], c.expectedLeft) << std::hex << c.left << " " << c.first;
    EXPECT_EQ(f.values[2], c.expectedFirst);
  }
}

TEST_F(DocGridTest, GridType3SpreadsTheRemainder) {
  section(3, 312, 2048);  // pitch 220.0 exactly, integer pitch 220
  Bag para(paraTable(), {{kPapAutoRightIndent, 1}, {kPapRightIndent, twips(0)}});
  EXPECT_EQ(geometry(para, nullptr, 1000).values[3], 1000 % 220);
  section(3, 312, 1000);  // pitch 214.8828125, integer 214
  Bag plain(paraTable(), {{kPapRightIndent, twips(0)}});
  // 9000 / 214.88 = 41 cells of 0.8828125 extra: 36.
  EXPECT_EQ(geometry(plain, nullptr, 9000).values[3], 36);
}

TEST_F(DocGridTest, IndentsMissingFromAListParagraphComeFromItsLevel) {
  Bag level(paraTable(), {{kPapLeftIndent, twips(720)}});
  LONG askedLevel = -1;
  create([&](AttrValue list, LONG levelIndex) -> QAttrBag* {
    askedLevel = levelIndex;
    return list == 0x1234 ? level.get() : nullptr;
  });
  Bag para(paraTable(), {{kPapList, 0x1234}, {kPapListLevel, 2}});
  EXPECT_EQ(geometry(para).values[1], 720);
  EXPECT_EQ(askedLevel, 2);
  Bag own(paraTable(), {{kPapList, 0x1234}, {kPapLeftIndent, twips(100)}});
  EXPECT_EQ(geometry(own).values[1], 100);
}

TEST_F(DocGridTest, ADamagedSectionNeverDividesByZero) {
  section(7, 0, -210 * 4096 / 20);  // character pitch 0, line pitch 0
  paragraph(percent(150));
  EXPECT_EQ(height(240, 280), 280);
  int width = -1, before = -1;
  EXPECT_EQ(grid->SnapToCharGrid(300, 5, &width, nullptr), S_OK);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(grid->GetCharCellMargins(300, &before, nullptr), S_OK);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(grid->SetProperties(1, nullptr), S_OK);
  EXPECT_EQ(grid->SetProperties(5, nullptr), S_OK);
}

}  // namespace
}  // namespace vynlayout::test
