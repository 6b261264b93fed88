#include <gtest/gtest.h>

#include <vector>

#include "writer/layout.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/tests/fake_options.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

constexpr DWORD twips(LONG value) { return kPackedTwips | (static_cast<DWORD>(value) & 0x3FFFFFFF); }

struct TabSpec {
  SHORT position;
  WORD flags;
  LONG leader;
};

TabList makeTabs(LONG interval, std::initializer_list<TabSpec> tabs) {
  TabList list = {};
  list.defaultInterval = interval;
  for (const TabSpec& tab : tabs) {
    list.positions[list.count] = tab.position;
    list.descriptors[list.count] = {tab.flags, tab.leader};
    ++list.count;
  }
  return list;
}

Border border(LONG width, LONG style, WORD spacing) { return {width, style, 8, spacing}; }

class PapxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_units = makeFixedCharUnits(210);
    ASSERT_EQ(_TxCreatePapxInterpreter(m_units, &options, &papx), S_OK);
    EXPECT_EQ(options.references, 2);
  }
  void TearDown() override {
    EXPECT_EQ(papx->Release(), 0u);
    releaseCharUnits(m_units);
    EXPECT_EQ(options.references, 1);
  }
  ParagraphFormat layoutOf(QAttrBag* bag) {
    ParagraphFormat format = {};
    for (LONG& v : format.values) v = -77;
    EXPECT_EQ(papx->SetParagraph(bag), S_OK);
    EXPECT_EQ(papx->GetParagraphLayout(&format), S_OK);
    return format;
  }
  TabStop tab(QAttrBag* bag, int position, int afterTab = 0, const ParagraphFormat* format = nullptr,
              int* usedDefault = nullptr) {
    papx->SetParagraph(bag);
    TabStop stop = {-1, -1, -1};
    ParagraphFormat empty = {};
    EXPECT_EQ(papx->GetTabStop(format ? format : &empty, position, afterTab, &stop, usedDefault), S_OK);
    return stop;
  }

  FakeOptions options;
  IQCharUnitConverter* m_units = nullptr;
  IQPapxInterpreter* papx = nullptr;
};

TEST_F(PapxTest, IndentsInTwipsAreWrittenAndCharacterUnitsAreLeftAlone) {
  struct Case {
    DWORD id;
    DWORD value;
    int field;
    LONG expected;
  };
  const Case cases[] = {
      {kPapLeftIndent, 200, 1, -77},             // hundredths of a character
      {kPapLeftIndent, twips(420), 1, 420},
      {kPapRightIndent, twips(360), 3, 360},
      {kPapFirstIndent, twips(-420), 2, -420},   // sign-extended from bit 29
      {kPapFirstIndent, 0x3FFFFFFF, 2, -77},
      {kPapSpaceBefore, twips(120), 4, 120},
      {kPapSpaceBefore, 50, 4, -77},             // hundredths of a line
      {kPapSpaceAfter, twips(240), 5, 240},
  };
  for (const Case& c : cases) {
    Bag bag(paraTable(), {{c.id, c.value}});
    EXPECT_EQ(layoutOf(bag).values[c.field], c.expected) << std::hex << c.id << " " << c.value;
  }
}

TEST_F(PapxTest, AutomaticSpacingIs275Twips) {
  Bag bag(paraTable(), {{kPapSpaceBefore, kPackedAuto}, {kPapSpaceAfter, twips(100)}});
  ParagraphFormat f = layoutOf(bag);
  EXPECT_EQ(f.values[4], 275);
  EXPECT_EQ(f.values[18], 1);
  EXPECT_EQ(f.values[5], 100);
  EXPECT_EQ(f.values[19], -77);
  Bag after(paraTable(), {{kPapSpaceAfter, kPackedAuto | kPackedTwips | 30}});
  f = layoutOf(after);
  EXPECT_EQ(f.values[5], 275);
  EXPECT_EQ(f.values[19], 1);
}

TEST_F(PapxTest, FlagsAndAlignmentAreCopied) {
  Bag bag(paraTable(), {{kPapAlignment, 4}, {kPapWordWrap, 1}, {kPapWidowControl, 2}, {kPapKeepWithNext, 3},
                        {kPapKeepTogether, 4}, {kPapPageBreakBefore, 5}, {kPapEastAsianBreak, 6},
                        {kPapHangingPunctuation, 7}, {kPapFlag12, 8}, {kPapSpaceLatin, 9}, {kPapSpaceDigits, 10},
                        {kPapBaseline, 11}});
  const ParagraphFormat f = layoutOf(bag);
  const std::vector<std::pair<int, LONG>> expected = {{8, 4},   {9, 0},   {10, 0},  {11, 1}, {12, 2},
                                                      {13, 3},  {14, 4},  {15, 5},  {16, 6}, {17, 7},
                                                      {20, 8},  {21, 9},  {22, 10}, {24, 11}, {0, -77},
                                                      {23, -77}, {25, -77}, {26, -77}};
  for (auto [field, value] : expected) EXPECT_EQ(f.values[field], value) << field;
}

TEST_F(PapxTest, BorderRoomAboveAndBelow) {
  struct Case {
    std::optional<Border> top, bottom, between;
    LONG above, below;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, 0, 0},
      {border(20, 1, 40), border(10, 1, 30), std::nullopt, 60, 40},
      {border(20, 0, 40), std::nullopt, std::nullopt, 0, 0},           // line style 0: no border
      {std::nullopt, std::nullopt, border(15, 1, 50), 25, 40},          // the between border's own room
      {border(20, 1, 40), std::nullopt, border(15, 1, 50), 60, 40},
  };
  for (const Case& c : cases) {
    Bag bag(paraTable());
    if (c.top) bag.setBuffer(kPapBorderTop, &*c.top, sizeof(Border));
    if (c.bottom) bag.setBuffer(kPapBorderBottom, &*c.bottom, sizeof(Border));
    if (c.between) bag.setBuffer(kPapBorderBetween, &*c.between, sizeof(Border));
    const ParagraphFormat f = layoutOf(bag);
    EXPECT_EQ(f.values[6], c.above);
    EXPECT_EQ(f.values[7], c.below);
  }
  // A buffer too short for a border counts as none.
  Bag damaged(paraTable());
  const Border top = border(20, 1, 40);
  damaged.setBuffer(kPapBorderTop, &top, 6);
  EXPECT_EQ(layoutOf(damaged).values[6], 0);
}

TEST_F(PapxTest, ExplicitTabsSkipBarTabs) {
  const TabList list = makeTabs(0, {{720, 4, 0}, {1440, 0, 0}, {2880, 2 | 0x40, 1}});
  Bag bag(paraTable());
  bag.setBuffer(kPapTabs, &list, sizeof list);
  struct Case {
    int position;
    TabStop expected;
  };
  const Case cases[] = {{100, {1440, 0x1100, 0}}, {1440, {2880, 0x1102, u'.'}}, {1439, {1440, 0x1100, 0}}};
  for (const Case& c : cases) {
    int usedDefault = -1;
    const TabStop stop = tab(bag, c.position, 0, nullptr, &usedDefault);
    EXPECT_EQ(stop.position, c.expected.position) << c.position;
    EXPECT_EQ(stop.alignment, c.expected.alignment);
    EXPECT_EQ(stop.leader, c.expected.leader);
    EXPECT_EQ(usedDefault, 0);
  }
}

TEST_F(PapxTest, LeaderStylesAndCharacters) {
  struct Case {
    WORD flags;
    LONG leader;
    LONG expected;
  };
  const Case cases[] = {{0x40, 1, u'.'},   {0x40, 2, u'-'},     {0x40, 3, u'_'},  {0x40, 4, 0x00B7},
                        {0x40, 5, 0x00B7}, {0x40, 9, u' '},     {0x00, 4, 0},     {0xC0, u'*', u'*'},
                        {0xC0, 0x7F00002A, 0x2A}};
  for (const Case& c : cases) {
    const TabList list = makeTabs(0, {{1000, c.flags, c.leader}});
    Bag bag(paraTable());
    bag.setBuffer(kPapTabs, &list, sizeof list);
    EXPECT_EQ(tab(bag, 0).leader, c.expected) << c.flags << " " << c.leader;
  }
}

TEST_F(PapxTest, DefaultStopsEvery500TwipsWithoutAnInterval) {
  const TabList list = makeTabs(0, {});
  Bag bag(paraTable());
  bag.setBuffer(kPapTabs, &list, sizeof list);
  struct Case {
    int position;
    LONG expected;
  };
  for (const Case& c : {Case{499, 500}, Case{500, 1000}, Case{-300, 500}, Case{0, 500}}) {
    int usedDefault = -1;
    EXPECT_EQ(tab(bag, c.position, 0, nullptr, &usedDefault).position, c.expected) << c.position;
    EXPECT_EQ(usedDefault, 1);
  }
}

TEST_F(PapxTest, TheIntervalComesFromTheOptionThenTheList) {
  const TabList list = makeTabs(600, {});
  Bag bag(paraTable());
  bag.setBuffer(kPapTabs, &list, sizeof list);
  EXPECT_EQ(tab(bag, 100).position, 600);
  options.values[kOptionDefaultTab] = 720;
  EXPECT_EQ(tab(bag, 100).position, 720);
  options.values[kOptionDefaultTab] = static_cast<AttrValue>(-5);
  EXPECT_EQ(tab(bag, 100).position, 600);
}

TEST_F(PapxTest, HangingIndentStopsAtTheLeftIndent) {
  ParagraphFormat format = {};
  format.values[1] = 420;
  format.values[2] = -420;
  Bag bag(paraTable());
  EXPECT_EQ(tab(bag, 0, 0, &format).position, 840);
  EXPECT_EQ(tab(bag, 0, 1, &format).position, 500);
  EXPECT_EQ(tab(bag, 600, 1, &format).position, 840) << "the default stop lies beyond the indent";
  EXPECT_EQ(tab(bag, 900, 0, &format).position, 1000);
  // An explicit tab before the indent wins.
  const TabList list = makeTabs(0, {{300, 0, 0}});
  bag.setBuffer(kPapTabs, &list, sizeof list);
  EXPECT_EQ(tab(bag, 0, 0, &format).position, 300);
  EXPECT_EQ(tab(bag, 0, 1, &format).position, 300);
}

TEST_F(PapxTest, WithoutAParagraphTheDefaultStopsStillAnswer) {
  TabStop stop = {};
  ParagraphFormat format = {};
  EXPECT_EQ(papx->GetTabStop(&format, 10, 0, &stop, nullptr), S_OK);
  EXPECT_EQ(stop.position, 500);
  EXPECT_EQ(papx->GetTabStop(&format, 10, 1, &stop, nullptr), S_OK);
  EXPECT_EQ(stop.position, 500);
}

TEST_F(PapxTest, ATabCountBeyondTheCapacityIsBounded) {
  TabList list = makeTabs(0, {{100, 0, 0}});
  list.count = 0xFFFF;
  Bag bag(paraTable());
  bag.setBuffer(kPapTabs, &list, sizeof list);
  EXPECT_EQ(tab(bag, 50).position, 100);
  EXPECT_EQ(tab(bag, 100).position, 500);
  Bag shortList(paraTable());
  shortList.setBuffer(kPapTabs, &list, 100);
  EXPECT_EQ(tab(shortList, 50).position, 500);
}

TEST_F(PapxTest, TheParagraphBagIsHeldUntilReplaced) {
  Bag bag(paraTable());
  EXPECT_EQ(papx->SetParagraph(bag), S_OK);
  EXPECT_EQ(QCountedHeaderOf(bag.get())->count, 2);
  EXPECT_EQ(papx->SetParagraph(nullptr), S_OK);
  EXPECT_EQ(QCountedHeaderOf(bag.get())->count, 1);
  EXPECT_EQ(papx->GetParagraphLayout(nullptr), E_POINTER);
}

}  // namespace
}  // namespace vynlayout::test
