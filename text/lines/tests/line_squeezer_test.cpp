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

TEST(LineSqueezerTest, SqueezeMoreTakesTheWholeWidthOfTheNextCharacter) {
  struct Case {
    const char* name;
    LONG kind;
    LONG character;
    LONG width;
    uint16_t switches;
    LONG expected;
  };
  const Case cases[] = {
      {"closing mark after a squeeze", kRunEastAsian, 0x3002, 100, kSwitchSqueezeEastAsian, 1},
      {"East Asian text without the switch", kRunEastAsian, 0x3002, 100, 0, 0},
      {"ordinary character after a closing mark", kRunEastAsian, 0x5B57, 100, kSwitchSqueezeEastAsian, 0},
      {"more than the room left", kRunEastAsian, 0x3002, 900, kSwitchSqueezeEastAsian, 0},
      {"object run", kRunObject, 1, 10, kSwitchSqueezeEastAsian, 0},
  };
  for (const Case& c : cases) {
    Sets sets;
    LineRecord line(Box());
    AddText(line, kRunEastAsian, u"\uFF08\u4E2D\u3001", 400);
    line.switches = c.switches;
    LineSqueezer squeezer(sets.sets);
    ASSERT_EQ(squeezer.StartSqueeze(&line, {200, 400, 200}, 300, kRunEastAsian, 0x3002, 400, 400, 0), 1) << c.name;
    LONG before = squeezer.TotalWidth();
    EXPECT_EQ(squeezer.SqueezeMore(c.kind, c.character, c.width, c.width, 0), c.expected) << c.name;
    EXPECT_EQ(squeezer.Snapshots(), c.expected ? 2u : 1u) << c.name;
    if (c.expected) {
      EXPECT_EQ(squeezer.TotalWidth(), before - c.width) << c.name;
    }
  }
}

// Pads a Western stretch to whole cells of 400: half the room left in the
// last cell, rounded up, on each side.
class CellMetrics final : public IQDocGrid {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetProperties(int, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharCellMargins(int width, int* before, int* after) override {
    widths.push_back(width);
    int cells = (width + 399) / 400;
    int room = cells * 400 - width;
    *before = *after = (room + 1) / 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SnapToCharGrid(int w, int o, int* ow, int* oo) override {
    *ow = w;
    *oo = o;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLineHeight(int, int n, int* h, int* a) override {
    *h = *a = n;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLineSpacingKind(unsigned, int* k) override {
    *k = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetParagraphGeometry(QAttrBag*, QAttrBag*, ParagraphFormat*, int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLineHeightEx(int, int, int, int, int, int* h, int* a) override {
    *h = *a = 0;
    return S_OK;
  }
  std::vector<int> widths;
};

TEST(LineSqueezerTest, InterScriptSpaceAroundAWesternStretch) {
  CellMetrics metrics;
  {
    // "ab" then a space then "c": a stretch 700 wide gets 50 on each side.
    LineRecord line(Box());
    AddText(line, kRunEastAsian, u"\u4E2D", 400);
    AddText(line, kRunAscii, u"ab", 200);
    line.AppendRun(new SpecialCharRun(kRunSpace, 1, nullptr, nullptr, 0, 100, u' '));
    AddText(line, kRunAscii, u"c", 200);
    EXPECT_EQ(AddInterScriptSpace(kRunEastAsian, &metrics, &line), 100);
    EXPECT_EQ(metrics.widths.back(), 700);
    EXPECT_EQ(line.advances, (std::vector<LONG>{400, 250, 200, 100, 250}));
    EXPECT_EQ(line.offsets[1], 50);  // the first character's glyph moves right
    EXPECT_EQ(RunAdvances(line, 1), (std::vector<LONG>{250, 200}));
    EXPECT_EQ(RunAdvances(line, 3), (std::vector<LONG>{250}));
  }
  const struct {
    const char* name;
    LONG lastCode;
    LONG nextKind;
  } none[] = {
      {"two East Asian characters", kRunEastAsian, kRunEastAsian},
      {"Western text follows Western text", kRunAscii, kRunAscii},
      {"a space follows", kRunAscii, kRunSpace},
  };
  for (const auto& c : none) {
    LineRecord line(Box());
    AddText(line, c.lastCode, c.lastCode == kRunAscii ? u"ab" : u"\u4E2D\u6587", 300);
    auto before = line.advances;
    EXPECT_EQ(AddInterScriptSpace(c.nextKind, &metrics, &line), 0) << c.name;
    EXPECT_EQ(line.advances, before) << c.name;
  }
}

}  // namespace
