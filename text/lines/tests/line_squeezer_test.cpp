#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lines/line_break_sets.h"
#include "text/lines/line_squeezer.h"

using namespace textengine;

namespace {

LineInit Box() {
  LineInit init{};
  init.right = 9000;
  init.alignment = kAlignLeft;
  return init;
}

void AddText(LineRecord& line, LONG code, const std::u16string& text, LONG width) {
  std::vector<LONG> advances(text.size(), width);
  auto n = static_cast<LONG>(text.size());
  line.AppendRun(new TextRun(code, n, n, nullptr, nullptr, 0, nullptr, text.data(), advances.data()));
}

struct Sets {
  Sets() : sets(CreateLineBreakCharSets()) {}
  ~Sets() { sets->Release(); }
  IQLineBreakCharSets* sets;
};

std::vector<LONG> RunAdvances(const LineRecord& line, size_t run) {
  const GlyphRun* r = line.runs[run];
  return std::vector<LONG>(r->GetAdvances(), r->GetAdvances() + r->positions);
}

TEST(LineSqueezerTest, NothingCompressibleRefusesAndKeepsRuns) {
  Sets sets;
  LineRecord line(Box());
  AddText(line, kRunEastAsian, u"\u4E2D\u6587\u3002", 400);
  line.AppendRun(new SpecialCharRun(kRunSpace, 1, nullptr, nullptr, 0, 200, u' '));
  LineSqueezer squeezer(sets.sets);
  for (LONG ch : {LONG{0x3001}, LONG{0x5B57}, LONG{'a'}}) {
    EXPECT_EQ(squeezer.StartSqueeze(&line, {400, 400, 400}, 100, kRunEastAsian, ch, 400, 200, 0), 0) << ch;
  }
  EXPECT_EQ(RunAdvances(line, 0), (std::vector<LONG>{400, 400, 400}));
  EXPECT_EQ(squeezer.Snapshots(), 0u);
}

TEST(LineSqueezerTest, CategoryASharesAndOffsets) {
  Sets sets;
  LineRecord line(Box());
  AddText(line, kRunEastAsian, u"\uFF08\u3002", 400);  // an opening and a closing mark
  LineSqueezer squeezer(sets.sets);
  // U+3001 may not start a line: the amount is its minimum width less the room.
  ASSERT_EQ(squeezer.StartSqueeze(&line, {396, 394}, 395, kRunEastAsian, 0x3001, 400, 400, 0), 1);
  const auto& records = squeezer.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].width, 398);  // share 2 of room 4
  EXPECT_EQ(records[0].offset, -2);  // the opening mark moves left
  EXPECT_EQ(records[1].width, 397);  // share 3 of room 6
  EXPECT_EQ(records[1].offset, 0);   // the closing mark stays
  EXPECT_EQ(squeezer.RoomA(), 5);
  squeezer.ApplySqueeze();
  EXPECT_EQ(RunAdvances(line, 0), (std::vector<LONG>{398, 397}));
  EXPECT_EQ(line.advances[0], 398);
  EXPECT_EQ(line.offsets[0], -2);
}

TEST(LineSqueezerTest, CategoryBGivesAtLeastTheAmount) {
  Sets sets;
  LineRecord line(Box());
  AddText(line, kRunAscii, u"ab", 200);
  LineSqueezer squeezer(sets.sets);
  // 'c' overflows by 10 and fits half over the 'b'.
  ASSERT_EQ(squeezer.StartSqueeze(&line, {190, 190}, 190, kRunAscii, 'c', 200, 200, 0), 1);
  EXPECT_EQ(squeezer.Records()[0].width, 195);  // 10 / 20 of 10
  EXPECT_EQ(squeezer.Records()[1].width, 194);  // 10 / 15 of 10, truncated
  EXPECT_EQ(squeezer.TotalWidth(), 200 + 195 + 194);
}

TEST(LineSqueezerTest, UndoKeepsTheOldestSnapshot) {
  Sets sets;
  LineRecord line(Box());
  AddText(line, kRunAscii, u"ab", 200);
  LineSqueezer squeezer(sets.sets);
  ASSERT_EQ(squeezer.StartSqueeze(&line, {150, 150}, 190, kRunAscii, 'c', 200, 200, 0), 1);
  squeezer.SqueezeBy(20);
  squeezer.ApplySqueeze();
  EXPECT_LT(RunAdvances(line, 0)[0], 200);
  EXPECT_EQ(squeezer.Snapshots(), 2u);
  squeezer.UndoSqueezes(5);
  EXPECT_EQ(squeezer.Snapshots(), 1u);
  EXPECT_EQ(RunAdvances(line, 0), (std::vector<LONG>{200, 200}));
  // The squeezer's own records stay squeezed.
  EXPECT_LT(squeezer.Records()[0].width, 200);
}

}  // namespace
