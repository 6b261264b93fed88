#include <gtest/gtest.h>

#include "text/lines/line_break_sets.h"

namespace {

struct SetCase {
  LONG ch;
  LONG noEnd, noStart, wideOpening, widePunct, narrowClosing;
};

TEST(LineBreakCharSetsTest, Membership) {
  const SetCase cases[] = {
      {0x00B7, 1, 1, 0, 1, 0},  // middle dot
      {0xFF0E, 1, 1, 0, 1, 0},  // full-width full stop
      {',', 0, 1, 0, 0, 1},
      {0, 1, 1, 1, 1, 1},       // the terminator is found in every set
      {'(', 1, 0, 0, 0, 0},
      {0x300C, 1, 0, 1, 1, 0},
      {0x3001, 0, 1, 0, 1, 0},
      {'A', 0, 0, 0, 0, 0},
      {0x10000 + ',', 0, 1, 0, 0, 1},  // the code unit is what counts
  };
  IQLineBreakCharSets* sets = textengine::CreateLineBreakCharSets();
  for (const SetCase& c : cases) {
    EXPECT_EQ(sets->IsNoLineEndChar(0, c.ch, 0), c.noEnd) << c.ch;
    EXPECT_EQ(sets->IsNoLineStartChar(7, c.ch, 9), c.noStart) << c.ch;
    EXPECT_EQ(sets->IsWideOpeningBracket(0, c.ch, 0), c.wideOpening) << c.ch;
    EXPECT_EQ(sets->IsWidePunctuation(0, c.ch, 0), c.widePunct) << c.ch;
    EXPECT_EQ(sets->IsNarrowClosingPunctuation(0, c.ch, 0), c.narrowClosing) << c.ch;
  }
  EXPECT_EQ(sets->Release(), 0u);
}

TEST(LineBreakCharSetsTest, CountingAndInterfaces) {
  IQLineBreakCharSets* sets = textengine::CreateLineBreakCharSets();
  void* out = nullptr;
  EXPECT_EQ(sets->QueryInterface(IID_IQLineBreakCharSets, &out), S_OK);
  EXPECT_EQ(out, sets);
  EXPECT_EQ(sets->QueryInterface(IID_IQFlowSite, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(sets->Release(), 1u);
  EXPECT_EQ(sets->Release(), 0u);
}

}  // namespace
