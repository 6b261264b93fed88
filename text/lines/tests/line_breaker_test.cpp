#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "floating_object_double.h"
#include "text/lines/line_break_sets.h"
#include "text/lines/line_breaker.h"
#include "text/lines/line_painter.h"
#include "text/lines/tests/kit/render_host_double.h"

using namespace textengine;

namespace {

// A text item: each character 200 wide (ASCII) or 400 (others), not
// compressible, unless a test changes its metrics.
struct Text {
  Text(const std::u16string& s, LONG code) : text(s), metrics(s.size()) {
    for (size_t i = 0; i < s.size(); ++i) {
      auto w = static_cast<uint16_t>(s[i] < 0x2E80 ? 200 : 400);
      metrics[i] = CharMetrics{w, w, w, w, 0, 0, {}};
    }
    Refresh(code);
  }
  void Refresh(LONG code) {
    payload = ItemPayload{};
    payload.code = code;
    payload.count = static_cast<LONG>(text.size());
    payload.text = text.data();
    payload.metrics = metrics.data();
  }
  std::u16string text;
  std::vector<CharMetrics> metrics;
  ItemPayload payload{};
};

ItemPayload Special(LONG code, WCHAR ch, LONG width) {
  ItemPayload p{};
  p.code = code;
  p.character = ch;
  p.width = width;
  p.count = 1;
  return p;
}

// Finds one stop at a fixed place with a fixed alignment; 0 stop: none found.
class TabFinder final : public IQPapxInterpreter {
 public:
  TabFinder(LONG stop, LONG alignment) : m_stop(stop), m_alignment(alignment) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetParagraph(QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetParagraphLayout(ParagraphFormat*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTabStop(const ParagraphFormat*, int, int, TabStop* out, int*) override {
    if (m_stop == 0) return S_FALSE;
    *out = TabStop{m_stop, m_alignment, 0};
    return S_OK;
  }

 private:
  LONG m_stop, m_alignment;
};

class Site final : public BreakerSite {
 public:
  const ParagraphFormat& Format() override { return format; }
  bool PeekItem(size_t n, LONG* kind, ItemPayload* payload) override {
    if (n >= ahead.size()) return false;
    *kind = ahead[n].first;
    *payload = ahead[n].second;
    return true;
  }
  LONG SegmentMinimum(LineRecord*) override { return segmentMinimum; }
  void ReclaimLine(LineRecord* line, LONG bits) override {
    reclaimed.push_back(line);
    takenBits = bits;
  }
  LONG ColumnDirection() override { return direction; }
  void GiveBackPositions(LineRecord* line, LONG moved) override {
    givenBack += moved;
    line->DropTrailingPositions(moved);
  }
  LinePainter* CurrentColumn() override { return previousLine ? &column : nullptr; }
  LineRecord* LastLineOf(LinePainter*) override { return previousLine; }
  LinePainter* PrecedingColumn(LinePainter*) override { return nullptr; }

  ParagraphFormat format{};
  std::vector<std::pair<LONG, ItemPayload>> ahead;
  LinePainter column{nullptr, 0};
  LineRecord* previousLine = nullptr;
  LONG segmentMinimum = 0;
  std::vector<LineRecord*> reclaimed;
  LONG takenBits = -1;
  LONG givenBack = 0;
  LONG direction = 0;
};

struct Fixture {
  explicit Fixture(LONG lineEnd, LONG squeezing = 0, LONG spaceEnds = 1, IQPapxInterpreter* finder = nullptr)
      : sets(CreateLineBreakCharSets()), line(std::make_unique<LineRecord>(Init(lineEnd))) {
    // Inter-script spacing on, with the kit's metrics: they pad nothing and
    // leave tabs as they are.
    const LONG switches[6] = {1, 1, 1, squeezing, 1, spaceEnds};
    breaker.StartBreaker(&site, switches, sets, metrics, finder);
    breaker.OpenLine(line.get(), 0, lineEnd);
  }
  ~Fixture() {
    line.reset();
    sets->Release();
    metrics->Release();
  }
  static LineInit Init(LONG lineEnd) {
    LineInit init{};
    init.right = lineEnd;
    init.alignment = kAlignLeft;
    return init;
  }
  LONG Put(Text& t, LONG start = 0) { return breaker.BreakItem(kContentText, t.payload, start, true); }
  LONG Put(const ItemPayload& p) { return breaker.BreakItem(kContentSpecial, p, 0, true); }
  std::vector<LONG> Advances() const { return line->advances; }

  IQLineBreakCharSets* sets;
  IQDocGrid* metrics = new textkit::PlainDocGrid();
  Site site;
  LineBreaker breaker;
  std::unique_ptr<LineRecord> line;
};

TEST(LineBreakerTest, WordEndingAtTheLimitKeepsItsAdvances) {
  Fixture f(1000);
  Text word(u"abcde", kRunAscii);
  for (auto& m : word.metrics) m.endAdvance = 150;
  EXPECT_EQ(f.Put(word), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 5);
  EXPECT_EQ(f.Advances(), (std::vector<LONG>{200, 200, 200, 200, 200}));
  EXPECT_EQ(f.breaker.Pen(), 1000);
}

TEST(LineBreakerTest, ClosingMarkAtItsEndAdvance) {
  struct Case {
    LONG lineEnd;
    LONG expectedResult;
    LONG expectedConsumed;
    std::vector<LONG> advances;
  };
  const Case cases[] = {
      {1000, kBreakContinue, 3, {400, 400, 200}},  // overflows by 200 < 400 - 200
      {950, kBreakLineComplete, 2, {400, 400}},    // overflows by 250: the mark does not fit
  };
  for (const Case& c : cases) {
    Fixture f(c.lineEnd);
    Text t(u"\u4E2D\u6587\u3002", kRunEastAsian);
    t.metrics[2].endAdvance = 200;
    EXPECT_EQ(f.Put(t), c.expectedResult) << c.lineEnd;
    EXPECT_EQ(f.breaker.Consumed(), c.expectedConsumed) << c.lineEnd;
    EXPECT_EQ(f.Advances(), c.advances) << c.lineEnd;
  }
}

TEST(LineBreakerTest, FirstCharacterAfterATabStaysAndTheNextEndsTheLine) {
  auto* finder = new textkit::PapxInterpreter(900);  // left stops every 900
  Fixture f(1000, 0, 1, finder);
  EXPECT_EQ(f.Put(Special(kRunTab, u'\t', 0)), kBreakContinue);
  EXPECT_EQ(f.breaker.Pen(), 900);
  Text t(u"ab", kRunAscii);
  EXPECT_EQ(f.Put(t), kBreakLineComplete);
  EXPECT_EQ(f.breaker.Consumed(), 1);
  EXPECT_EQ(f.Advances(), (std::vector<LONG>{900, 200}));
  EXPECT_EQ(f.breaker.Pen(), 1100);
  f.line.reset();
  finder->Release();
}

TEST(LineBreakerTest, TooWideCharacterOnAnEmptyLine) {
  Fixture f(300);
  Text t(u"\u4E2D\u6587", kRunEastAsian);
  EXPECT_EQ(f.Put(t), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 1);
  EXPECT_EQ(f.Advances(), (std::vector<LONG>{300}));  // the room that was left
  EXPECT_EQ(f.breaker.Pen(), 400);                     // the full advance
}

TEST(LineBreakerTest, DecimalTab) {
  TabFinder finder(2000, 0x1103);
  {
    Fixture f(5000, 0, 1, &finder);
    f.Put(Special(kRunTab, u'\t', 0));
    EXPECT_TRUE(f.breaker.TabPending());
    Text t(u"12.5", kRunAscii);
    EXPECT_EQ(f.Put(t), kBreakContinue);
    EXPECT_FALSE(f.breaker.TabPending());
    EXPECT_EQ(f.Advances(), (std::vector<LONG>{1600, 200, 200, 200, 200}));  // "12" ends at the stop
    EXPECT_EQ(f.breaker.Pen(), 2400);
  }
  {
    Fixture f(5000, 0, 1, &finder);
    f.Put(Special(kRunTab, u'\t', 0));
    Text t(u"abc", kRunAscii);
    f.Put(t);
    EXPECT_TRUE(f.breaker.TabPending());
    EXPECT_EQ(f.Advances()[0], 0);
    EXPECT_EQ(f.Put(Special(kRunLineBreak, 11, 0)), kBreakLineEnds);
    EXPECT_FALSE(f.breaker.TabPending());
    EXPECT_EQ(f.Advances()[0], 1400);  // "abc" ends at the stop
  }
}

TEST(LineBreakerTest, TabsBeyondTheLineEnd) {
  struct Case {
    const char* name;
    LONG stop;        // 0: the finder finds none
    LONG pen;         // where the line opens
    bool nonEmpty;    // a character is placed first
    LONG expected;
  };
  const Case cases[] = {
      {"stop beyond the end, non-empty line", 1500, 0, true, kBreakLineEnds},
      {"stop beyond the end, empty line", 1500, 0, false, kBreakLineFull},
      {"pen 31681 past the end", 0, 1000 + 31681 - 400, true, kBreakLineEnds},
      {"pen 31680 past the end", 0, 1000 + 31680 - 400, true, kBreakContinue},
  };
  for (const Case& c : cases) {
    TabFinder finder(c.stop, 0x1100);
    Fixture f(1000, 0, 1, &finder);
    f.breaker.OpenLine(f.line.get(), c.pen, 1000);
    if (c.nonEmpty) {
      Text t(u"\u4E2D", kRunEastAsian);
      f.Put(t);
    }
    LONG before = f.line->positions;
    EXPECT_EQ(f.Put(Special(kRunTab, u'\t', 0)), c.expected) << c.name;
    EXPECT_EQ(f.line->positions - before, c.expected == kBreakLineEnds ? 0 : 1) << c.name;
  }
}

TEST(LineBreakerTest, NarrowClosingMarkHangsBeforeASpace) {
  struct Case {
    const char* name;
    LONG hanging;
    bool spaceNext;
    LONG expectedConsumed;
  };
  const Case cases[] = {
      {"space next, hanging on", 1, true, 6},
      {"ASCII next, hanging on", 1, false, 5},
      {"space next, hanging off", 0, true, 5},
  };
  for (const Case& c : cases) {
    Fixture f(1000);
    f.site.format.values[kFormatHangingPunctuation] = c.hanging;
    Text next(u"x", kRunAscii);
    if (c.spaceNext) f.site.ahead.push_back({kContentSpecial, Special(kRunSpace, u' ', 200)});
    f.site.ahead.push_back({kContentText, next.payload});
    Text t(u"abcde,", kRunAscii);
    EXPECT_EQ(f.Put(t), kBreakLineComplete) << c.name;
    EXPECT_EQ(f.breaker.Consumed(), c.expectedConsumed) << c.name;
    EXPECT_EQ(f.breaker.Pen(), 200 * c.expectedConsumed) << c.name;
  }
}

TEST(LineBreakerTest, OverflowingSpace) {
  for (LONG spaceEnds : {0, 1}) {
    Fixture f(1000, 0, spaceEnds);
    Text t(u"abcde", kRunAscii);
    f.Put(t);
    LONG result = f.Put(Special(kRunSpace, u' ', 200));
    EXPECT_EQ(result, spaceEnds ? kBreakLineEnds : kBreakContinue);
    EXPECT_EQ(f.breaker.Consumed(), spaceEnds ? 0 : 1);
    EXPECT_EQ(f.line->positions, spaceEnds ? 5 : 6);
  }
}

TEST(LineBreakerTest, SqueezingHoldsAClosingMarkOnTheLine) {
  Fixture f(1500, 1);
  Text t(u"\u4E2D\u3001\u6587\u3001", kRunEastAsian);
  t.metrics[1].squeeze = t.metrics[3].squeeze = 200;
  EXPECT_EQ(f.Put(t), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 4);
  EXPECT_TRUE(f.line->switches & kSwitchSqueezing);
  ASSERT_NE(f.line->squeezer, nullptr);
  EXPECT_EQ(f.Advances(), (std::vector<LONG>{400, 350, 400, 350}));
  std::vector<LONG> runAdvances;
  for (GlyphRun* run : f.line->runs)
    runAdvances.insert(runAdvances.end(), run->GetAdvances(), run->GetAdvances() + run->positions);
  EXPECT_EQ(runAdvances, f.Advances());
  EXPECT_EQ(std::accumulate(runAdvances.begin(), runAdvances.end(), 0), 1500);
}

TEST(LineBreakerTest, RunsAfterASqueezeKeepTheirOwnWidths) {
  Fixture f(1500, 1);
  Text t(u"\u4E2D\u3001\u6587\u3001", kRunEastAsian);
  t.metrics[1].squeeze = t.metrics[3].squeeze = 200;
  ASSERT_EQ(f.Put(t), kBreakContinue);
  // A tab without a finder stays where the pen is; the next character stays
  // because it follows the tab, the closing mark after it is squeezed in.
  EXPECT_EQ(f.Put(Special(kRunTab, u'\t', 0)), kBreakContinue);
  Text more(u"\u5B57\u3002", kRunEastAsian);
  more.metrics[1].squeeze = 200;
  f.line->switches |= kSwitchSqueezeEastAsian;
  EXPECT_EQ(f.Put(more), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 2);
  std::vector<LONG> runAdvances;
  for (GlyphRun* run : f.line->runs)
    runAdvances.insert(runAdvances.end(), run->GetAdvances(), run->GetAdvances() + run->positions);
  EXPECT_EQ(runAdvances, f.Advances());
  ASSERT_EQ(runAdvances.size(), 7u);
  EXPECT_EQ(runAdvances[4], 0);    // the tab
  EXPECT_EQ(runAdvances[5], 400);  // the character after it was not squeezed
  EXPECT_LT(runAdvances[6], 400);  // the closing mark was
  EXPECT_LT(runAdvances[1], 350);  // and the earlier marks gave more
}

TEST(LineBreakerTest, ResultsOfTheOtherKinds) {
  Fixture f(1000);
  EXPECT_EQ(f.Put(Special(kRunBreakChar, 12, 0)), kBreakChar12);
  EXPECT_EQ(f.Put(Special(kRunBreakChar, 14, 0)), kBreakChar14);
  EXPECT_EQ(f.Put(Special(kRunBreakChar, 15, 0)), kBreakChar15);
  EXPECT_EQ(f.Put(Special(kRunParagraphEnd, 13, 0)), kBreakParagraphEnd);
  EXPECT_TRUE(f.line->lineKind & kLineLastOfParagraph);
  ItemPayload span{};
  span.count = 3;
  EXPECT_EQ(f.breaker.BreakItem(kContentSpan, span, 0, true), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 3);
  EXPECT_EQ(f.breaker.BreakItem(kContentPlacedObject, span, 0, true), kBreakNothing);
  ItemPayload mark{};
  mark.count = 1;
  EXPECT_EQ(f.breaker.BreakItem(kContentEndMark, mark, 0, true), kBreakLineEnds);
  EXPECT_TRUE(f.line->switches & kSwitchEndedByEndMark);
}

TEST(LineBreakerTest, CentreTabCentresTheTextOnTheStop) {
  TabFinder finder(2000, 0x1101);
  Fixture f(5000, 0, 1, &finder);
  f.Put(Special(kRunTab, u'\t', 0));
  EXPECT_EQ(f.breaker.Limit(), 4000);
  Text t(u"abcd", kRunAscii);
  f.Put(t);
  f.Put(Special(kRunLineBreak, 11, 0));
  EXPECT_EQ(f.Advances()[0], 1600);  // "abcd" (800) is centred on 2000
}

TEST(LineBreakerTest, LineStartRuleMovesTheOpeningBracketOn) {
  Fixture f(5000);
  f.site.format.values[kFormatFarEastLineBreakControl] = 1;
  LineRecord previous(Fixture::Init(5000));
  const std::u16string word = u"ab", bracket = u"(";
  const LONG advances[2] = {200, 200};
  previous.AppendRun(new TextRun(kRunAscii, 2, 2, nullptr, nullptr, 0, nullptr, word.data(), advances));
  previous.AppendRun(new SpecialCharRun(kRunSpace, 1, nullptr, nullptr, 0, 200, u' '));
  previous.AppendRun(new TextRun(kRunAscii, 1, 1, nullptr, nullptr, 0, nullptr, bracket.data(), advances));
  f.site.previousLine = &previous;
  Text t(u"cd", kRunAscii);
  EXPECT_EQ(f.Put(t), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 0);  // the formatter takes the items again
  EXPECT_EQ(f.site.givenBack, 1);
  EXPECT_EQ(previous.positions, 3);
  // A previous line that ends its paragraph is left alone.
  previous.lineKind |= kLineLastOfParagraph;
  f.site.givenBack = 0;
  EXPECT_EQ(f.Put(t), kBreakContinue);
  EXPECT_EQ(f.breaker.Consumed(), 2);
  EXPECT_EQ(f.site.givenBack, 0);
}

TEST(LineBreakerTest, NarrowBandLineIsTakenBack) {
  struct Case {
    const char* name;
    LONG width;        // of the previous band line
    LONG positions;
    LONG minimum;      // what its segment asked for
    bool reclaimed;
  };
  const Case cases[] = {
      {"narrow, one position", 300, 1, 0, true},
      {"wide, one position", 2000, 1, 0, false},
      {"narrower than its segment", 2000, 1, 2500, true},
      {"narrow, two positions", 300, 2, 0, false},
  };
  for (const Case& c : cases) {
    Fixture f(5000);
    LineInit init = Fixture::Init(c.width);
    init.lineKind = kLineBand | kLineFirstOfParagraph;
    init.layoutOffsets[kFirstLineOffset] = 360;
    LineRecord previous(init);
    Text old(std::u16string(static_cast<size_t>(c.positions), u'x'), kRunAscii);
    std::vector<LONG> advances(old.text.size(), 200);
    previous.AppendRun(new TextRun(kRunAscii, c.positions, c.positions, nullptr, nullptr, 0, nullptr,
                                   old.text.data(), advances.data()));
    f.site.previousLine = &previous;
    f.site.segmentMinimum = c.minimum;
    Text t(u"cd", kRunAscii);
    f.Put(t);
    EXPECT_EQ(f.site.reclaimed.size(), c.reclaimed ? 1u : 0u) << c.name;
    if (c.reclaimed) {
      EXPECT_EQ(f.breaker.Consumed(), 0) << c.name;
      EXPECT_EQ(f.site.takenBits, kLineFirstOfParagraph) << c.name;
      EXPECT_TRUE(f.line->lineKind & kLineFirstOfParagraph) << c.name;
      EXPECT_EQ(f.breaker.Pen(), 360) << c.name;  // the first-line offset moves with it
      EXPECT_EQ(f.line->layoutOffsets[kTextLeftOffset], 360) << c.name;
    }
  }
}

TEST(LineBreakerTest, InlineObjects) {
  struct Case {
    const char* name;
    LONG width;
    LONG direction;
    LONG kind;
    LONG expected;
    LONG expectedWidth;
  };
  const Case cases[] = {
      {"fits", 1000, 0, 1, kBreakContinue, 1000},
      {"overflows a non-empty line", 3000, 0, 1, kBreakLineEnds, 0},
      {"vertical text swaps type 2", 3000, 1, 2, kBreakContinue, 500},
  };
  for (const Case& c : cases) {
    Fixture f(2500);
    f.site.direction = c.direction;
    Text first(u"ab", kRunAscii);
    f.Put(first);
    auto* object = new enginetest::FloatingObject("o", c.kind, c.width, 500);
    ItemPayload p{};
    p.object = object;
    p.count = 1;
    LONG result = f.breaker.BreakItem(kContentInlineObject, p, 0, true);
    EXPECT_EQ(result, c.expected) << c.name;
    if (c.expected != kBreakLineEnds) {
      EXPECT_EQ(f.line->runs.back()->code, kRunObject) << c.name;
      EXPECT_EQ(f.line->runs.back()->GetWidth(), c.expectedWidth) << c.name;
      EXPECT_EQ(f.breaker.Pen(), 400 + c.expectedWidth) << c.name;
      EXPECT_EQ((f.line->switches & kSwitchHoldsType2Object) != 0, c.kind == 2) << c.name;
    }
    f.line.reset();
    object->Release();
  }
}

}  // namespace
