#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lines/break_rules.h"
#include "text/lines/line_break_sets.h"
#include "text/lines/stream_page.h"

using namespace textengine;

namespace {

bool IsWide(char16_t ch) { return ch >= 0x2E80; }

// Lays `text` into `line` as the breaker would: runs of ASCII (code 0, 200
// wide) and of East Asian characters (code 1, 400 wide); every space and tab
// is a special run of its own.
void Fill(LineRecord& line, const std::u16string& text) {
  size_t i = 0;
  while (i < text.size()) {
    char16_t ch = text[i];
    if (ch == u' ' || ch == u'\t') {
      line.AppendRun(new SpecialCharRun(ch == u' ' ? kRunSpace : kRunTab, 1, nullptr, nullptr, 0, 200, ch));
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] != u' ' && text[j] != u'\t' && IsWide(text[j]) == IsWide(ch)) ++j;
    auto n = static_cast<LONG>(j - i);
    std::vector<LONG> advances(j - i, IsWide(ch) ? 400 : 200);
    line.AppendRun(new TextRun(IsWide(ch) ? kRunEastAsian : kRunAscii, n, n, nullptr, nullptr, 0, nullptr,
                               text.data() + i, advances.data()));
    i = j;
  }
}

LineInit Box(LONG width, LONG lineKind = 0) {
  LineInit init{};
  init.right = width;
  init.height = 240;
  init.alignment = kAlignLeft;
  init.lineKind = lineKind;
  return init;
}

BreakCandidate Next(char16_t ch) {
  if (ch == u' ') return {kRunSpace, ch, 200, 0};
  return {IsWide(ch) ? kRunEastAsian : kRunAscii, ch, IsWide(ch) ? 400 : 200, 0};
}

ParagraphFormat Format(LONG farEastControl, LONG wordWrap) {
  ParagraphFormat format{};
  format.values[kFormatFarEastLineBreakControl] = farEastControl;
  format.values[kFormatWordWrap] = wordWrap;
  return format;
}

struct Sets {
  Sets() : sets(CreateLineBreakCharSets()) {}
  ~Sets() { sets->Release(); }
  IQLineBreakCharSets* sets;
};

struct RuleCase {
  const char* name;
  BreakRule rule;
  std::u16string line;
  char16_t next;
  LONG lineKind;
  LONG width;
  LONG expected;  // positions moved
};

TEST(BreakRulesTest, EachRuleOnRealText) {
  const RuleCase cases[] = {
      {"opening paren at the end", &EastAsianBreakRule, u"\u4E2D\u6587\uFF08", u'\u5B57', 0, 9000, 1},
      {"comma then full stop next", &EastAsianBreakRule, u"\u4E2D\u6587\u3001", u'\u3002', 0, 9000, 1},
      {"opening paren, two spaces", &EastAsianBreakRule, u"\u4E2D\uFF08  ", u'\u5B57', 0, 9000, 3},
      {"plain East Asian break", &EastAsianBreakRule, u"\u4E2D\u6587\u5B57", u'\u5B57', 0, 9000, 0},
      {"closing mark may end", &EastAsianBreakRule, u"\u4E2D\u6587\u3002", u'\u5B57', 0, 9000, 0},
      {"only closing marks", &EastAsianBreakRule, u"\u3001\u3002", u'\u3002', 0, 9000, 0},
      {"spaces after an ordinary char", &EastAsianBreakRule, u"\u4E2D  ", u'\u5B57', 0, 9000, 0},
      {"all spaces", &EastAsianBreakRule, u"  ", u'\u5B57', 0, 9000, 0},
      {"ascii opening bracket", &EastAsianBreakRule, u"see [", u'a', 0, 9000, 1},
      {"hyphen stays", &WesternWordRule, u"abc-de", u'f', 0, 9000, 2},
      {"word cut after space", &WesternWordRule, u"one tw", u'o', 0, 9000, 2},
      {"whole line is one word", &WesternWordRule, u"abcdef", u'g', 0, 9000, 6},
      {"tab before the word moves too", &WesternWordRule, u"a\tbc", u'd', 0, 9000, 3},
      {"East Asian next after a word", &WesternWordRule, u"word", u'\u5B57', 0, 9000, 0},
      {"space next after spaces", &WesternWordRule, u"ab  ", u' ', 0, 9000, 3},
      {"space next after a word", &WesternWordRule, u"ab cd", u' ', 0, 9000, 1},
      {"narrow band line", &NarrowSegmentRule, u"a", u'b', kLineBand, 300, 1},
      {"band line wide enough", &NarrowSegmentRule, u"a", u'b', kLineBand, 400, 0},
      {"band narrower than its char", &NarrowSegmentRule, u"\u5B57", u'b', kLineBand, 380, 1},
      {"not a band line", &NarrowSegmentRule, u"a", u'b', 0, 300, 0},
      {"band line of two", &NarrowSegmentRule, u"ab", u'c', kLineBand, 300, 0},
  };
  Sets sets;
  for (const RuleCase& c : cases) {
    LineRecord line(Box(c.width, c.lineKind));
    Fill(line, c.line);
    BreakCandidate next = Next(c.next);
    BreakRuleContext context{sets.sets, &next, &line, line.positions - 1};
    LONG moved = -1;
    LONG answer = c.rule(&context, &moved);
    EXPECT_EQ(moved, c.expected) << c.name;
    EXPECT_EQ(answer, c.expected > 0 ? 1 : 0) << c.name;
    EXPECT_EQ(context.breakIndex, line.positions - 1 - c.expected) << c.name;
  }
}

TEST(BreakRulesTest, ListFollowsTheParagraphSwitches) {
  struct Case {
    LONG farEast, wordWrap;
    std::vector<BreakRule> expected;
  };
  const Case cases[] = {
      {0, 1, {&NarrowSegmentRule}},
      {1, 1, {&EastAsianBreakRule, &NarrowSegmentRule}},
      {0, 0, {&WesternWordRule, &NarrowSegmentRule}},
      {1, 0, {&EastAsianBreakRule, &WesternWordRule, &NarrowSegmentRule}},
  };
  for (const Case& c : cases) {
    std::vector<BreakRule> rules{&WesternWordRule}, second{&EastAsianBreakRule};
    BuildBreakRules(Format(c.farEast, c.wordWrap), &rules, &second);
    EXPECT_EQ(rules, c.expected) << c.farEast << c.wordWrap;
    EXPECT_TRUE(second.empty());
  }
}

TEST(BreakRulesTest, FlattenKeepsArraysRefreshRebuildsThem) {
  LineRecord line(Box(9000));
  Fill(line, u"ab \u5B57");
  line.advances[0] = 123;  // a change made through the arrays
  FlattenRunArrays(&line);
  EXPECT_EQ(line.advances, (std::vector<LONG>{123, 200, 200, 400}));
  EXPECT_EQ(line.runCodes, (std::vector<LONG>{0, 0, kRunSpace, 1}));
  RefreshRunArrays(&line);
  EXPECT_EQ(line.advances, (std::vector<LONG>{200, 200, 200, 400}));
  EXPECT_EQ(line.chars, (std::vector<WCHAR>{u'a', u'b', u' ', u'\u5B57'}));

  line.advances.clear();
  line.offsets.clear();
  line.chars.clear();
  line.runCodes.clear();
  RefreshRunArrays(&line);  // a line without arrays keeps none
  EXPECT_TRUE(line.advances.empty());
  FlattenRunArrays(&line);
  EXPECT_EQ(line.advances, (std::vector<LONG>{200, 200, 200, 400}));
  EXPECT_EQ(line.offsets, (std::vector<LONG>{0, 0, 0, 0}));
}

// A formatter stand-in: gives positions back by dropping them from the line
// and keeps a column pair to watch the boundary move.
struct RecordingPass final : BreakPassSite {
  void GiveBackPositions(LineRecord* line, LONG moved) override {
    given += moved;
    line->DropTrailingPositions(moved);
  }
  LinePainter* CurrentColumn() override { return &current; }
  LineRecord* LastLineOf(LinePainter*) override { return lastLine; }
  LinePainter* PrecedingColumn(LinePainter*) override { return &preceding; }

  LinePainter preceding{nullptr, 0};
  LinePainter current{nullptr, 1};
  LineRecord* lastLine = nullptr;
  LONG given = 0;
};

struct PassCase {
  const char* name;
  std::u16string line;
  char16_t next;
  LONG farEast, wordWrap;
  LONG expected;
  std::u16string kept;  // the line after the pass
};

TEST(BreakRulesTest, PassMovesPositionsOnToTheNextLine) {
  const PassCase cases[] = {
      {"opening bracket moves", u"ab (", u'c', 1, 0, 1, u"ab "},
      {"one word stays whole", u"hello", u'w', 1, 0, 0, u"hello"},
      {"East Asian after East Asian", u"\u4E2D\u6587", u'\u5B57', 1, 0, 0, u"\u4E2D\u6587"},
      // The first move leaves the bracket last; the pass starts over with the
      // moved character as candidate and the bracket goes too.
      {"rules restart after a move", u"see (\u4E2D", u'\u3002', 1, 0, 1, u"see "},
      {"kinsoku: closing mark pulls one", u"\u4E2D\u6587\u5B57", u'\u3002', 1, 1, 1, u"\u4E2D\u6587"},
      {"no far-east control", u"\u4E2D\u6587\uFF08", u'\u5B57', 0, 1, 0, u"\u4E2D\u6587\uFF08"},
      {"Latin word is not cut", u"the quick bro", u'w', 0, 0, 1, u"the quick "},
      {"word wrap on cuts words", u"the quick bro", u'w', 0, 1, 0, u"the quick bro"},
  };
  Sets sets;
  for (const PassCase& c : cases) {
    LineRecord line(Box(9000));
    Fill(line, c.line);
    RecordingPass site;
    site.preceding.end = 50;
    site.current.start = 50;
    BreakCandidate next = Next(c.next);
    EXPECT_EQ(ApplyBreakRules(sets.sets, Format(c.farEast, c.wordWrap), &site, &line, &next), c.expected) << c.name;
    EXPECT_EQ(std::u16string(line.chars.begin(), line.chars.end()), c.kept) << c.name;
    LONG moved = static_cast<LONG>(c.line.size() - c.kept.size());
    EXPECT_EQ(site.given, moved) << c.name;
    EXPECT_EQ(site.current.start, 50 - moved) << c.name;
    EXPECT_EQ(site.preceding.end, 50 - moved) << c.name;
  }
}

TEST(BreakRulesTest, ColumnBoundaryStaysWhenTheLineIsTheColumnsLast) {
  Sets sets;
  LineRecord line(Box(9000));
  Fill(line, u"\u4E2D\u6587\uFF08");
  RecordingPass site;
  site.lastLine = &line;
  site.current.start = 10;
  BreakCandidate next = Next(u'\u5B57');
  EXPECT_EQ(ApplyBreakRules(sets.sets, Format(1, 1), &site, &line, &next), 1);
  EXPECT_EQ(site.given, 1);
  EXPECT_EQ(site.current.start, 10);
  // The candidate was rewritten from the new last position of the line.
  EXPECT_EQ(next.character, u'\u6587');
  EXPECT_EQ(next.code, kRunEastAsian);
  EXPECT_EQ(next.advance, 400);
}

TEST(BreakRulesTest, PositionsThatDoNotCountLimitTheMove) {
  Sets sets;
  LineRecord line(Box(9000));
  Fill(line, u"\u4E2D\uFF08");
  line.switches |= kSwitchHitStart1;
  RecordingPass site;
  BreakCandidate next = Next(u'\u5B57');
  EXPECT_EQ(ApplyBreakRules(sets.sets, Format(1, 1), &site, &line, &next), 0);
  EXPECT_EQ(site.given, 0);
  EXPECT_EQ(line.positions, 2);
}

}  // namespace
