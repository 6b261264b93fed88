#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lines/engine_state.h"
#include "text/lines/line_record.h"
#include "text/lines/tests/kit/render_host_double.h"

using namespace textengine;

namespace {

LineInit Init(LONG width, LONG alignment, LONG lineKind = 0) {
  LineInit init{};
  init.left = 0;
  init.right = width;
  init.height = 20;
  init.alignment = alignment;
  init.lineKind = lineKind;
  return init;
}

// Text runs of ASCII (code 0), East Asian (code 1) and tabs/spaces/marks as
// one special run per character, all 10 wide (marks 0 wide).
void Fill(LineRecord& line, const std::u16string& text, LONG code = 0) {
  size_t i = 0;
  while (i < text.size()) {
    char16_t ch = text[i];
    if (ch == 9 || ch == 32 || (ch >= 11 && ch <= 15)) {
      LONG runCode = ch == 9 ? kRunTab : ch == 32 ? kRunSpace : ch == 13 ? kRunParagraphEnd : kRunBreakChar;
      line.AppendRun(new SpecialCharRun(runCode, 1, nullptr, nullptr, 0, (ch >= 11 && ch <= 15) ? 0 : 10,
                                        static_cast<WCHAR>(ch)));
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !(text[j] == 9 || text[j] == 32 || (text[j] >= 11 && text[j] <= 15))) ++j;
    std::vector<LONG> advances(j - i, 10);
    line.AppendRun(new TextRun(code, static_cast<LONG>(j - i), static_cast<LONG>(j - i), nullptr, nullptr, 0, nullptr,
                               reinterpret_cast<const WCHAR*>(text.data() + i), advances.data()));
    i = j;
  }
}

std::vector<LONG> Xs(LineRecord& line) {
  std::vector<LONG> xs(static_cast<size_t>(line.positions) + 1);
  line.PositionXs(0, xs.data(), false);
  return xs;
}

TEST(LineRecordTest, Alignments) {
  struct Case {
    LONG width, alignment, lineKind;
    std::u16string text;
    std::vector<LONG> xs;
  };
  const Case cases[] = {
      {35, kAlignCentre, 0, u"abc", {2, 12, 22, 32}},     // 5 free: shift 2
      {35, kAlignRight, 0, u"abc ", {5, 15, 25, 35, 45}},  // trailing space is not content
      {40, kAlignJustify, kLineLastOfParagraph, u"a b", {0, 10, 20, 30}},
      {50, kAlignJustify, 0, u"a b c", {0, 10, 20, 30, 40, 50}},  // 2 spaces widen by 10
      {80, kAlignJustify, 0, u"a b\tc d", {0, 10, 20, 30, 40, 50, 70, 80}},  // only after the tab
      {30, kAlignDistribute, 0, u"a", {10, 20}},  // one position: centred
      {40, kAlignDistribute, 0, u"abc", {0, 15, 30, 40}},
      {99, 77, 0, u"a b", {0, 10, 89, 99}},  // unknown alignment justifies
  };
  for (const Case& c : cases) {
    LineRecord line(Init(c.width, c.alignment, c.lineKind));
    Fill(line, c.text);
    EXPECT_EQ(Xs(line), c.xs) << std::string(c.text.begin(), c.text.end()) << " " << c.alignment;
    // Alignment runs once: a second call gives the same values.
    EXPECT_EQ(Xs(line), c.xs);
    EXPECT_TRUE(line.switches & kSwitchPositionsFixed);
  }
}

TEST(LineRecordTest, EastAsianJustificationWidensBetweenCharacters) {
  LineRecord line(Init(50, kAlignJustify));
  Fill(line, u"\u6587\u5B57\u5217", 1);  // 30 wide, 20 free over two collected positions
  EXPECT_EQ(Xs(line), (std::vector<LONG>{0, 20, 40, 50}));
}

TEST(LineRecordTest, PageMarkMovesToTheRightEnd) {
  LineRecord line(Init(100, kAlignLeft));
  Fill(line, u"ab\x0C");
  Fill(line, u"c");
  EXPECT_EQ(Xs(line), (std::vector<LONG>{0, 10, 20, 100, 110}));
}

TEST(LineRecordTest, Baselines) {
  struct Case {
    LONG rule, height, ascent, descent, baseline;
  };
  const Case cases[] = {
      {2, 20, 12, 4, 16}, {2, 20, 18, 4, 16}, {0, 20, 12, 4, 12}, {1, 20, 12, 4, 14},
      {3, 20, 12, 4, 4},  {4, 20, 12, 4, 10}, {5, 20, 12, 4, 16}, {4, 20, 18, 4, 10},
      {9, 20, 12, 4, 0},
  };
  for (const Case& c : cases) {
    LineInit init = Init(100, kAlignLeft);
    init.height = c.height;
    init.baselineRule = c.rule;
    LineRecord line(init);
    const LONG metrics[] = {c.ascent + c.descent, c.descent, c.ascent};
    const LONG advances[] = {10};
    const WCHAR a = u'a';
    line.AppendRun(new TextRun(0, 1, 1, nullptr, metrics, 0, nullptr, &a, advances));
    EXPECT_EQ(line.LineHeight(), c.height);
    EXPECT_EQ(line.baseline, c.baseline) << c.rule << " " << c.ascent;
    EXPECT_EQ(*line.runs[0]->extra, c.baseline - c.ascent);  // the run's top
  }
}

TEST(LineRecordTest, LineHeightGrowsWithTheMetricsService) {
  auto* grid = new textkit::PlainDocGrid();
  g_currentLineMetrics = grid;
  LineRecord line(Init(100, kAlignLeft));
  const LONG metrics[] = {30, 6, 24};
  const LONG advances[] = {10};
  const WCHAR a = u'a';
  line.AppendRun(new TextRun(0, 1, 1, nullptr, metrics, 0, nullptr, &a, advances));
  EXPECT_EQ(line.LineHeight(), 30);
  g_currentLineMetrics = nullptr;
  grid->Release();
}

TEST(LineRecordTest, HitTests) {
  struct Case {
    LONG x;
    LONG character, edge, resultX;
  };
  const Case cases[] = {
      {4, 0, 0x1000, 4},    // left of the first middle
      {-50, 0, 0x1000, -50},
      {6, 0, 0, 0},         // past the first middle
      {16, 1, 0, 10},       // right half of the second position
      {26, 3, 0x2000, 20},  // past the last middle
      {99, 3, 0x2000, 20},  // past the last
  };
  for (const Case& c : cases) {
    LineRecord line(Init(100, kAlignLeft));
    Fill(line, u"abc");
    HitResult hit{};
    LONG bits = -1;
    line.HitTest(c.x, false, &hit, &bits);
    EXPECT_EQ(hit.character, c.character) << c.x;
    EXPECT_EQ(hit.edge, c.edge) << c.x;
    EXPECT_EQ(hit.x, c.resultX) << c.x;
  }
}

TEST(LineRecordTest, CharacterXAndEndMarks) {
  LineRecord line(Init(100, kAlignLeft));
  Fill(line, u"abc");
  line.AppendRun(new EndMarkRun(1));
  LONG x = -1, top = -1, height = -1, index = -1;
  EXPECT_EQ(line.XOfCharacter(2, 5, &x, &top, &height, &index), 0);
  EXPECT_EQ(x, 25);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(line.XOfCharacter(3, 0, &x, &top, &height, &index), 1);  // the end mark
}

TEST(LineRecordTest, UsedWidthDropAndLastCharacter) {
  LineRecord line(Init(100, kAlignLeft));
  Fill(line, u"ab cd  \r");
  EXPECT_EQ(line.UsedWidth(), 50);
  WCHAR last = 0;
  EXPECT_EQ(line.LastCharacter(&last), 1);
  EXPECT_EQ(last, 13);
  EXPECT_EQ(line.DropTrailingPositions(4), 4);  // the mark, two spaces and d
  EXPECT_EQ(line.positions, 4);
  EXPECT_EQ(line.countedChars, 4);
  EXPECT_EQ(line.LastCharacter(&last), 1);
  EXPECT_EQ(last, u'c');
  line.Clear();
  EXPECT_EQ(line.LastCharacter(&last), 0);
  EXPECT_EQ(g_runBytes, 0);
}

TEST(LineRecordTest, RunEnumeratorSkipsRunsWithoutPositions) {
  LineRecord line(Init(100, kAlignLeft));
  Fill(line, u"ab");
  line.AppendRun(new SpanRun(3, nullptr, 0));
  Fill(line, u"\t");
  static_cast<SpecialCharRun*>(line.runs.back())->tabAlignment = 0x1101;
  IUnknown* unknown = nullptr;
  ASSERT_EQ(line.EnumerateRuns(&unknown), S_OK);
  auto* runs = static_cast<IQRunEnum*>(unknown);
  RunRecord record{};
  EXPECT_EQ(runs->Current(&record), 1);  // before the first Next
  EXPECT_EQ(runs->Next(), 0);
  EXPECT_EQ(runs->Current(&record), 0);
  EXPECT_EQ(record.code, 0);
  EXPECT_EQ(record.positions, 2);
  EXPECT_EQ(runs->Next(), 0);
  EXPECT_EQ(runs->Current(&record), 0);
  EXPECT_EQ(record.code, kRunTab);
  EXPECT_EQ(record.tabAlignment, 0x1101);
  EXPECT_EQ(runs->Next(), 1);
  EXPECT_EQ(runs->Release(), 0u);
}

}  // namespace
