#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "floating_object_double.h"
#include "formatter_site.h"
#include "note_double.h"
#include "text/lines/float_manager.h"
#include "text/lines/line_builder.h"
#include "text/lines/note_area.h"
#include "text/lines/line_formatter.h"
#include "text/lines/line_record.h"

using namespace textengine;

namespace {

class LineFormatterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (page) DestroyStreamPage(page);
    if (host) host->Release();
    for (QAttrBag* bag : bags) bag->Release();
    EXPECT_EQ(g_liveObjects, 0);
  }
  // A host over `text` with the kit's services; the page is opened but not
  // laid out (the caller lays it out).
  void Make(const std::u16string& text, QAttrBag* paragraph = nullptr) {
    host = new textkit::RenderHost();
    iterator = new textkit::RenderIterator(text, 0);
    if (paragraph) iterator->SetParagraphBag(paragraph);
    host->RegisterService(IID_IQRenderIterator, iterator);
    iterator->Release();
    auto* papx = new textkit::PapxInterpreter();
    host->RegisterService(IID_IQPapxInterpreter, papx);
    papx->Release();
    auto* measurer = new textkit::FixedAdvanceMeasurer();
    host->RegisterService(IID_IQRunAdjuster, measurer);
    measurer->Release();
    auto* grid = new textkit::PlainDocGrid();
    host->RegisterService(IID_IQDocGrid, grid);
    grid->Release();
    site = new enginetest::FlowSite();
    host->RegisterService(IID_IQFlowSite, site);
    site->Release();
  }
  // Opens the page: binds the formatter and lays the flow out once.
  HRESULT Open() {
    page = NewStreamPage();
    return OpenStreamPage(page, nullptr, host, nullptr, &first);
  }
  TextLineFormatter* Formatter() const { return static_cast<TextLineFormatter*>(page->formatter); }
  std::vector<size_t> LinesPerColumn() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < page->cursor; ++i) out.push_back(page->columns[i]->lines.size());
    return out;
  }
  // The height of one line of the kit's text.
  LONG LineHeight() {
    return 288;
  }
  QAttrBag* Bag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    bags.push_back(textkit::MakeBag(values));
    return bags.back();
  }

  textkit::RenderHost* host = nullptr;
  textkit::RenderIterator* iterator = nullptr;
  enginetest::FlowSite* site = nullptr;
  StreamPage* page = nullptr;
  LinePainter* first = nullptr;
  std::vector<QAttrBag*> bags;
};

// Seven lines of "abcd " (five characters of 200 in a 1000 wide column).
std::u16string SevenLines() { return u"abcd abcd abcd abcd abcd abcd abcd\r"; }

TEST_F(LineFormatterTest, FlowOfSevenLinesFillsThreeThreeOne) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  EXPECT_EQ(LinesPerColumn(), (std::vector<size_t>{3, 3, 1}));
  ASSERT_FALSE(site->used.empty());
  EXPECT_EQ(site->used.back(), 3);
  ASSERT_FALSE(site->progress.empty());
  EXPECT_EQ(site->progress.back(), 35);
  // The columns cover the flow in order.
  EXPECT_EQ(page->columns[0]->start, 0);
  EXPECT_EQ(page->columns[0]->end, 15);
  EXPECT_EQ(page->columns[1]->start, 15);
  EXPECT_EQ(page->columns[2]->end, 35);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(page->columns[i]->laidOut);
}

TEST_F(LineFormatterTest, EmptyFlowFinishesTheColumnAndStillReportsColumns) {
  Make(u"");
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(page->cursor, 1u);
  EXPECT_TRUE(page->columns[0]->laidOut);
  EXPECT_TRUE(page->columns[0]->lines.empty());
  EXPECT_EQ(site->used, (std::vector<LONG>{1}));
  // Laying the column out again answers 1 at once.
  LONG result = 0;
  page->columns[0]->laidOut = false;
  EXPECT_EQ(Formatter()->LayoutColumn(page->columns[0], &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(page->columns[0]->laidOut);
}

TEST_F(LineFormatterTest, NoColumnForTheStartAnswersOne) {
  Make(u"abc\r");
  site->columnsLeft = 0;
  EXPECT_EQ(Open(), 1);  // the page's one layout answers the flow's answer
  EXPECT_EQ(page->cursor, 0u);
  EXPECT_EQ(Formatter()->LayoutFlow(), 1);
  EXPECT_TRUE(site->used.empty());
}

// Records what the formatter hands a page's owner.
struct OwnerLog {
  static std::vector<LinePainter*> queued;
  static std::vector<StreamPage*> dropped;
  static HRESULT Queue(RenderEngine*, LinePainter* column) {
    queued.push_back(column);
    return S_OK;
  }
  static HRESULT Drop(RenderEngine*, StreamPage* page) {
    dropped.push_back(page);
    return S_OK;
  }
};
std::vector<LinePainter*> OwnerLog::queued;
std::vector<StreamPage*> OwnerLog::dropped;

TEST_F(LineFormatterTest, DeferredLayoutQueuesColumnsWithTheOwner) {
  Make(u"abcd abcd\r");
  site->box.width = 1000;
  site->box.height = LineHeight();
  page = NewStreamPage();
  page->deferredLayout = true;
  // The owner is only handed on, never read, by the engine.
  int ownerStandIn = 0;
  page->owner = reinterpret_cast<RenderEngine*>(&ownerStandIn);
  const OwnerQueues queues{OwnerLog::Queue, OwnerLog::Drop};
  SetOwnerQueues(&queues);
  OwnerLog::queued.clear();
  OwnerLog::dropped.clear();
  // Opening with an owner leaves the layout to it, so bind by hand.
  page->context = platform::ComPtr<IQRenderHost>(host);
  page->iterator = platform::ComPtr<IQRenderIterator>(iterator);
  IUnknown* service = nullptr;
  host->QueryService(IID_IQPapxInterpreter, &service);
  page->interpreter = platform::ComPtr<IQPapxInterpreter>::adopt(static_cast<IQPapxInterpreter*>(service));
  host->QueryService(IID_IQFlowSite, &service);
  page->flowSite = platform::ComPtr<IQFlowSite>::adopt(static_cast<IQFlowSite*>(service));
  page->flowSite->SetColumnFactory(StaticColumnFactory());
  page->flowLength = 10;
  page->formatter = NewTextLineFormatter();
  ASSERT_EQ(page->formatter->Bind(page), S_OK);
  // The first step takes the first column and lays nothing out.
  EXPECT_EQ(Formatter()->LayoutFlow(), 0);
  EXPECT_TRUE(page->laidOut);
  ASSERT_EQ(page->cursor, 1u);
  LinePainter* column = page->columns[0];
  EXPECT_FALSE(column->laidOut);
  EXPECT_TRUE(column->lines.empty());
  EXPECT_EQ(page->state.frontierStart, 0);
  EXPECT_EQ(page->state.frontierCount, 10);
  EXPECT_EQ(OwnerLog::queued, (std::vector<LinePainter*>{column}));
  EXPECT_TRUE(site->used.empty());
  // A later step lays that column out; the rest of the flow waits in the
  // owner's queue from the column's end.
  LONG result = 0;
  EXPECT_EQ(Formatter()->LayoutColumn(column, &result), 0);
  ASSERT_EQ(column->lines.size(), 1u);
  EXPECT_TRUE(column->laidOut);
  EXPECT_EQ(page->state.frontierStart, 5);
  EXPECT_EQ(page->state.frontierCount, 5);
  ASSERT_EQ(page->cursor, 2u);
  LinePainter* second = page->columns[1];
  EXPECT_TRUE(second->lines.empty());
  EXPECT_FALSE(second->laidOut);
  EXPECT_EQ(OwnerLog::queued, (std::vector<LinePainter*>{column, second}));
  // The owner's next step lays the rest out from the queued column.
  EXPECT_EQ(Formatter()->LayoutColumn(second, &result), 1);
  EXPECT_EQ(second->lines.size(), 1u);
  EXPECT_EQ(page->state.frontierCount, 0);
  EXPECT_EQ(OwnerLog::queued.size(), 2u);
  // Restarting empties the owner's pending work for the page.
  EXPECT_EQ(Formatter()->RestartAtColumn(0, column), 0);
  EXPECT_EQ(OwnerLog::dropped, (std::vector<StreamPage*>{page}));
  SetOwnerQueues(nullptr);
  EXPECT_EQ(QueuePendingColumn(page->owner, page->columns[0]), E_NOTIMPL);
  page->owner = nullptr;
}

// ---- The formatter's interface ------------------------------------------------

// Stored lengths carry bit 31.
AttrValue Twips(LONG v) { return static_cast<AttrValue>(0x80000000u | (static_cast<uint32_t>(v) & 0x3FFFFFFF)); }

TEST_F(LineFormatterTest, QueryInterfaceAndGetLineFormatter) {
  Make(u"ab\r");
  ASSERT_EQ(Open(), S_OK);
  IQLineFormatter* face = Formatter();
  struct Case {
    IID iid;
    HRESULT hr;
  };
  for (const Case& c : {Case{IID_IUnknown, S_OK}, Case{IID_IQLineFormatter, S_OK}, Case{IID_IQFlowSite, E_NOINTERFACE},
                        Case{IID_IQInlineLayoutHook, E_NOINTERFACE}}) {
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(face->QueryInterface(c.iid, &out), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(out, static_cast<void*>(face));
      face->Release();
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
  IQLineFormatter* self = nullptr;
  ASSERT_EQ(face->GetLineFormatter(&self), S_OK);
  EXPECT_EQ(self, face);
  EXPECT_EQ(face->AddRef(), 3u);  // the page's, GetLineFormatter's and this one
  face->Release();
  self->Release();
}

TEST_F(LineFormatterTest, GetNextColumnAtTheLastColumnAsksTheSiteForTheCurrentPosition) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(page->cursor, 3u);
  const size_t asked = site->asked.size();
  LinePainter* next = nullptr;
  ASSERT_EQ(Formatter()->GetNextColumn(page->columns[2], &next, -1), S_OK);
  ASSERT_EQ(site->asked.size(), asked + 1);
  EXPECT_EQ(site->asked.back(), 35);
  EXPECT_EQ(next, page->columns[3]);
  // A column that has a follower hands that one out, cleared.
  ASSERT_EQ(Formatter()->GetNextColumn(page->columns[0], &next, -1), S_OK);
  EXPECT_EQ(next, page->columns[1]);
  EXPECT_TRUE(next->lines.empty());
  EXPECT_EQ(site->asked.size(), asked + 1);
}

TEST_F(LineFormatterTest, SetColumnHeightsStopsAtTheLastColumnAndAnswersTwo) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(page->cursor, 3u);
  const LONG source[4] = {0, 0, 0, 5000};
  EXPECT_EQ(Formatter()->SetColumnHeights(page->columns[1], source, 10), 2);
  EXPECT_EQ(page->columns[0]->box.height, 3 * LineHeight());
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(page->columns[i]->box.height, 5000);
    EXPECT_EQ(page->columns[i]->bottomLimit, 5000);
    EXPECT_EQ(page->columns[i]->maximumHeight, 5000);
  }
  // The characters laid out since the column's start were taken back.
  EXPECT_EQ(Formatter()->CurrentPosition(), 15);
}

TEST_F(LineFormatterTest, LayoutStateOfAFullColumnReportsNoRoom) {
  Make(u"abcd abcd abcd abcd abcd abcd\r");
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(LinesPerColumn(), (std::vector<size_t>{3, 3}));
  LayoutState state{};
  ASSERT_EQ(Formatter()->GetLayoutState(&state), S_OK);
  EXPECT_EQ(state.column, page->columns[1]);
  EXPECT_EQ(state.columnStart, 15);
  EXPECT_EQ(state.position, 30);
  EXPECT_EQ(state.roomLeft, 0);
  EXPECT_EQ(state.pendingLineHeight, 0);
  EXPECT_EQ(state.relayoutRunning, 0);
  page->columns[1]->bottomLimit -= 100;  // overfull
  ASSERT_EQ(Formatter()->GetLayoutState(&state), S_OK);
  EXPECT_EQ(state.roomLeft, 0);
  page->columns[1]->bottomLimit += 700;
  ASSERT_EQ(Formatter()->GetLayoutState(&state), S_OK);
  EXPECT_EQ(state.roomLeft, 600);
}

TEST_F(LineFormatterTest, ColumnKeepingLinesContinuesAfterThem) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[1];
  while (column->lines.size() > 1) column->RemoveLine(column->lines.back());
  column->fillHeight = LineHeight();
  column->laidOut = false;
  LONG result = 0;
  EXPECT_EQ(Formatter()->LayoutColumn(column, &result), 0);
  ASSERT_EQ(column->lines.size(), 3u);
  EXPECT_EQ(column->lines[0]->lineKind & kLineFirstOfColumn, kLineFirstOfColumn);
  EXPECT_EQ(column->lines[1]->lineKind & kLineFirstOfColumn, 0);
  EXPECT_EQ(column->lines[1]->top, LineHeight());
  EXPECT_EQ(column->end, 30);
}

TEST_F(LineFormatterTest, PageBreakMarkEndingThePreviousColumnKeepsTheFormat) {
  QAttrBag* indented = Bag({{para::kLeftIndent, Twips(400)}});
  Make(u"abcd\r", indented);
  ASSERT_EQ(Open(), S_OK);
  auto* formatter = Formatter();
  LineInit init{};
  init.right = 1000;
  struct Case {
    WCHAR last;
    LONG expectedIndent;
  };
  for (Case c : {Case{12, 0}, Case{13, 400}}) {
    LineRecord line(init);
    line.AppendRun(new SpecialCharRun(kRunBreakChar, 1, nullptr, nullptr, 0, 0, c.last));
    line.lineKind = kLineLastOfParagraph;
    // A format without the indent, as a section break would leave it.
    const_cast<ParagraphFormat&>(formatter->Format()).values[kFormatLeftIndent] = 0;
    formatter->StartParagraphAt(page->columns[0], 0, &line);
    EXPECT_EQ(formatter->Format().values[kFormatLeftIndent], c.expectedIndent) << int(c.last);
  }
}

// ---- Line placement ---------------------------------------------------------

TEST_F(LineFormatterTest, IndentsOfLines) {
  struct Case {
    const char* name;
    LONG left, first, right;
    LONG firstLeft, otherLeft, firstWidth;
  };
  const Case cases[] = {
      {"plain", 0, 0, 0, 0, 0, 1000},
      {"first-line indent", 200, 200, 0, 400, 200, 600},
      {"hanging indent", 400, -200, 0, 400, 600, 600},
      {"right indent beyond the room", 0, 0, 5000, 0, 0, 1},
  };
  for (const Case& c : cases) {
    QAttrBag* bag = Bag({{para::kLeftIndent, Twips(c.left)}, {para::kFirstLineIndent, Twips(c.first)},
                         {para::kRightIndent, Twips(c.right)}});
    Make(u"ab ab ab ab ab\r", bag);
    site->box.width = 1000;
    ASSERT_EQ(Open(), S_OK) << c.name;
    const auto& lines = page->columns[0]->lines;
    ASSERT_GE(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[0]->left, c.firstLeft) << c.name;
    EXPECT_EQ(lines[1]->left, c.otherLeft) << c.name;
    EXPECT_EQ(lines[0]->availableWidth, c.firstWidth) << c.name;
    LONG chars = 0;
    for (auto* line : lines) chars += line->countedChars;
    EXPECT_EQ(chars, 15) << c.name;
    DestroyStreamPage(page);
    page = nullptr;
    host->Release();
    host = nullptr;
  }
}

TEST_F(LineFormatterTest, OversizedFirstLineIsPlacedOnce) {
  Make(u"abcd abcd\r");
  site->box.width = 1000;
  site->box.height = 100;  // lower than a line
  ASSERT_EQ(Open(), S_OK);
  EXPECT_EQ(LinesPerColumn(), (std::vector<size_t>{1, 1}));
  EXPECT_EQ(site->used.back(), 2);
}

// Lays the first column out again after placing squares in it.
struct Squares {
  explicit Squares(LinePainter* column) : column(column) {}
  ~Squares() {
    for (auto* o : objects) o->Release();
  }
  void Add(LONG x, LONG y, LONG w, LONG h) {
    auto* o = new enginetest::FloatingObject("o", 1, w, h);
    o->record.wrapType = kWrapSquare;
    o->record.horizontalReference = o->record.verticalReference = 2;
    o->record.overlapAllowed = 1;
    objects.push_back(o);
    column->Manager()->Place(o, column, o->record, x, y, -1, nullptr, nullptr, nullptr);
  }
  LinePainter* column;
  std::vector<enginetest::FloatingObject*> objects;
};

void LayOutAgain(TextLineFormatter* formatter, LinePainter* column) {
  while (!column->lines.empty()) column->RemoveLine(column->lines.back());
  column->fillHeight = 0;
  column->laidOut = false;
  LONG result = 0;
  formatter->LayoutColumn(column, &result);
}

TEST_F(LineFormatterTest, FreeIntervalOfExactly360IsNotUsedByAWiderLine) {
  struct Case {
    LONG squareX;
    LONG rightIndent;
    LONG firstLeft;
  };
  // A square from squareX to squareX + 500 leaves [0, squareX) free on its left.
  for (Case c : {Case{360, 0, 860}, Case{361, 0, 0}, Case{360, 1640, 0}}) {
    QAttrBag* bag = Bag({{para::kRightIndent, Twips(c.rightIndent)}});
    Make(u"ab\r", bag);
    site->box.width = 2000;
    ASSERT_EQ(Open(), S_OK);
    {
      Squares squares(page->columns[0]);
      squares.Add(c.squareX, 0, 500, 2000);
      LayOutAgain(Formatter(), page->columns[0]);
      ASSERT_FALSE(page->columns[0]->lines.empty());
      EXPECT_EQ(page->columns[0]->lines[0]->left, c.firstLeft) << c.squareX << " " << c.rightIndent;
      DestroyStreamPage(page);
      page = nullptr;
    }
    host->Release();
    host = nullptr;
  }
}

TEST_F(LineFormatterTest, HundredNarrowFloatsInOneBandMakeEverySegment) {
  Make(u"ab\r");
  site->box.width = 100 * 440 + 400;
  ASSERT_EQ(Open(), S_OK);
  Squares squares(page->columns[0]);
  for (LONG i = 0; i < 100; ++i) squares.Add(400 + 440 * i, 0, 40, 2000);
  LayOutAgain(Formatter(), page->columns[0]);
  const auto& segments = Formatter()->Segments();
  ASSERT_EQ(segments.size(), 101u);
  EXPECT_EQ(segments[0].left, 0);
  EXPECT_EQ(segments[0].right, 400);
  EXPECT_EQ(segments[100].left, 400 + 440 * 99 + 40);
  for (const auto& s : segments) EXPECT_EQ(s.flags & kSegmentShaped, kSegmentShaped);
  EXPECT_EQ(page->columns[0]->lines[0]->left, 0);
}

// ---- Keep rules ---------------------------------------------------------------------

TEST_F(LineFormatterTest, KeepRulesMoveParagraphs) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<DWORD, AttrValue>> values;
    std::u16string text;
    LONG linesHigh;
    std::vector<size_t> expected;
  };
  const Case cases[] = {
      {"rules off", {}, u"abcd\rabcd abcd abcd\r", 3, {3, 1}},
      {"keep together moves the paragraph", {{para::kKeepTogether, 1}}, u"abcd\rabcd abcd abcd\r", 3, {1, 3}},
      {"keep together at the column top splits", {{para::kKeepTogether, 1}}, u"abcd abcd abcd abcd\r", 3, {3, 1}},
      {"widow control moves one line", {{para::kWidowControl, 2}}, u"abcd\rabcd abcd abcd abcd\r", 4, {3, 2}},
      {"widow control moves a short paragraph whole", {{para::kWidowControl, 2}}, u"abcd\rabcd abcd abcd\r", 3,
       {1, 3}},
      {"keep with next chains", {{para::kKeepWithNext, 1}}, u"abcd\rabcd\rabcd\rabcd\r", 3, {3, 1}},
  };
  for (const Case& c : cases) {
    QAttrBag* bag = Bag(c.values);
    Make(c.text, bag);
    site->box.width = 1000;
    site->box.height = c.linesHigh * LineHeight();
    ASSERT_EQ(Open(), S_OK) << c.name;
    EXPECT_EQ(LinesPerColumn(), c.expected) << c.name;
    DestroyStreamPage(page);
    page = nullptr;
    host->Release();
    host = nullptr;
  }
}


TEST_F(LineFormatterTest, ParagraphsKeepingWithTheNextMoveWithIt) {
  // Four one-line paragraphs in columns three lines high; the fourth opens
  // the second column and takes along the chain that keeps with it.
  struct Case {
    const char* name;
    std::vector<LONG> keeping;  // starts of the paragraphs that keep with the next
    std::vector<size_t> expected;
  };
  const Case cases[] = {
      {"no paragraph keeps", {}, {3, 1}},
      {"the third keeps with the fourth", {10}, {2, 2}},
      {"two paragraphs move with the third", {5, 10}, {1, 3}},
      {"a chain from the column's top stays", {0, 5, 10}, {3, 1}},
  };
  for (const Case& c : cases) {
    Make(u"abcd\rabcd\rabcd\rabcd\r");
    QAttrBag* keeps = Bag({{para::kKeepWithNext, 1}});
    QAttrBag* plain = Bag({});
    for (LONG start : {0, 5, 10, 15}) {
      const bool keeping = std::find(c.keeping.begin(), c.keeping.end(), start) != c.keeping.end();
      iterator->SetParagraphBagFrom(start, keeping ? keeps : plain);
    }
    site->box.width = 1000;
    site->box.height = 3 * LineHeight();
    ASSERT_EQ(Open(), S_OK) << c.name;
    EXPECT_EQ(LinesPerColumn(), c.expected) << c.name;
    // Every character was laid out once.
    LONG chars = 0;
    for (size_t i = 0; i < page->cursor; ++i)
      for (auto* line : page->columns[i]->lines) chars += line->countedChars;
    EXPECT_EQ(chars, 20) << c.name;
    DestroyStreamPage(page);
    page = nullptr;
    host->Release();
    host = nullptr;
  }
}


// ---- Breaks -------------------------------------------------------------------------

TEST_F(LineFormatterTest, PageBreakReportsFifteenAndContinuesInTheSitesColumn) {
  Make(u"abcd\r\x0F" u"efgh\r");
  site->box.width = 1000;
  site->switchOnPageBreak = true;
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(site->breaks, (std::vector<LONG>{15}));
  ASSERT_EQ(page->cursor, 2u);
  LONG chars[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i)
    for (auto* line : page->columns[i]->lines) chars[i] += line->countedChars;
  EXPECT_EQ(chars[0], 6);  // the paragraph and the mark
  EXPECT_EQ(chars[1], 5);
  EXPECT_EQ(page->columns[1]->start, 6);
  EXPECT_EQ(site->used.back(), 2);
}

TEST_F(LineFormatterTest, BreakMarkThatDoesNotFitStaysInItsColumn) {
  for (WCHAR mark : {u'\x0E', u'\x0F'}) {
    Make(std::u16string(u"abcd abcd abcde") + mark + u"efgh\r");
    site->box.width = 1000;
    site->box.height = 3 * LineHeight() + 100;
    ASSERT_EQ(Open(), S_OK);
    // The mark that no longer fits below the third line stays on it.
    ASSERT_EQ(LinesPerColumn(), (std::vector<size_t>{3, 1}));
    LineRecord* last = page->columns[0]->lines.back();
    EXPECT_EQ(last->countedChars, 6);
    WCHAR code = 0;
    last->LastCharacter(&code);
    EXPECT_EQ(code, mark);
    EXPECT_LE(page->columns[0]->fillHeight, page->columns[0]->bottomLimit);
    EXPECT_EQ(site->breaks, (std::vector<LONG>{mark}));
    EXPECT_EQ(page->columns[1]->start, 16);
    DestroyStreamPage(page);
    page = nullptr;
    host->Release();
    host = nullptr;
  }
}


// ---- Start-up ------------------------------------------------------------------------

TEST_F(LineFormatterTest, SectionLayoutModeSevenTurnsSqueezingOffAndTheSetIsReleased) {
  struct Case {
    AttrValue mode;
    LONG squeezing;
  };
  for (Case c : {Case{7, 0}, Case{6, 1}, Case{0, 1}}) {
    QAttrBag* section = Bag({{0xE000001C, c.mode}});
    Make(u"ab\r");
    site->section = section;
    const ULONG before = section->AddRef() - 1;
    section->Release();
    ASSERT_EQ(Open(), S_OK);
    EXPECT_EQ(Formatter()->Switch(3), c.squeezing) << c.mode;
    // Every set the site handed out was released once handed on.
    EXPECT_EQ(section->AddRef() - 1, before) << c.mode;
    section->Release();
    DestroyStreamPage(page);
    page = nullptr;
    host->Release();
    host = nullptr;
  }
}


// ---- Positions of a column -------------------------------------------------------------

TEST_F(LineFormatterTest, QueryPointKindHitsUpTo120UnitsLeftOfALine) {
  Make(u"abcd\r", Bag({{para::kLeftIndent, Twips(400)}}));
  site->box.width = 2000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_EQ(column->lines.size(), 1u);
  ASSERT_EQ(column->lines[0]->left, 400);
  struct Case {
    LONG x, y;
    LONG answer;
  };
  for (Case c : {Case{300, 10, 0}, Case{280, 10, 0}, Case{279, 10, 1}, Case{500, 10, 0}, Case{500, 400, 1}}) {
    PointKindAnswer answer{};
    EXPECT_EQ(column->QueryPointKind(c.x, c.y, &answer), c.answer) << c.x << "," << c.y;
    if (c.answer == 0) {
      EXPECT_EQ(answer.flag, 1);
    }
  }
}

TEST_F(LineFormatterTest, PositionFromPointFallsBackToTheNearestLine) {
  Make(u"abcd abcd\r");
  site->box.width = 1000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_EQ(column->lines.size(), 2u);
  PointAnswer answer{};
  ASSERT_EQ(column->PositionFromPoint(450, 100, 0, &answer), 0);  // inside the first line
  EXPECT_EQ(answer.position, 1);
  EXPECT_EQ(answer.placement, 0);
  ASSERT_EQ(column->PositionFromPoint(450, 5000, 0, &answer), 0);  // below the last line
  EXPECT_EQ(answer.position, 6);
  EXPECT_EQ(column->PositionFromPoint(450, 5000, 0x1000000, &answer), 1);
}

TEST_F(LineFormatterTest, CaretFromPositionWithLineEndFlags) {
  Make(u"abcd abcd\r");
  site->box.width = 1000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_EQ(column->lines.size(), 2u);
  ASSERT_EQ(column->lines[0]->countedChars, 5);
  CaretRecord caret{};
  EXPECT_EQ(column->CaretFromPosition(10, 0x1000, &caret), 1);  // the column's end
  EXPECT_EQ(column->CaretFromPosition(10, 0, &caret), 0);
  ASSERT_EQ(column->CaretFromPosition(5, 0, &caret), 0);  // the first line's end
  EXPECT_EQ(caret.lineStart, 0);
  EXPECT_EQ(caret.caretX, 1000);
  ASSERT_EQ(column->CaretFromPosition(5, 0x1000, &caret), 0);  // the next line's start
  EXPECT_EQ(caret.lineStart, 5);
  EXPECT_EQ(caret.caretX, 0);
  EXPECT_EQ(caret.band, 1);
  ASSERT_EQ(column->CaretFromPosition(5, 0x2000, &caret), 0);
  EXPECT_EQ(caret.lineStart, 0);
  EXPECT_EQ(caret.caretX, 800);  // before the line's last character
  EXPECT_EQ(caret.lineTop, 0);
  EXPECT_EQ(caret.band, 0);
  EXPECT_EQ(caret.column, column);
}

TEST_F(LineFormatterTest, DirectionFiveAndUnturnedColumns) {
  Make(u"abcd abcd\r");
  site->box = ColumnBox{100, 50, 1000, 2000, 5, 0, nullptr, nullptr, 0};
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_FALSE(column->lines.empty());
  // The top right corner on the page is the column's (0, 0).
  PointAnswer answer{};
  ASSERT_EQ(column->PositionFromPoint(100 + 2000, 50, 0x1000000, &answer), 0);
  EXPECT_EQ(answer.position, 0);
  // Two characters along the line is two characters down the page.
  ASSERT_EQ(column->PositionFromPoint(100 + 2000 - 10, 50 + 550, 0, &answer), 0);
  EXPECT_EQ(answer.position, 2);
  CaretRecord caret{};
  ASSERT_EQ(column->CaretFromPosition(2, 0, &caret), 0);
  EXPECT_EQ(caret.caretX, 100 + 2000);  // the first line's top is at the right edge
  EXPECT_EQ(caret.lineTop, 50 + 400);
  // Flagged 0x100000: column coordinates in and out.
  column->box.flags |= 0x100000;
  ASSERT_EQ(column->PositionFromPoint(550, 10, 0, &answer), 0);
  EXPECT_EQ(answer.position, 2);
  ASSERT_EQ(column->CaretFromPosition(2, 0, &caret), 0);
  EXPECT_EQ(caret.caretX, 400);
  EXPECT_EQ(caret.lineTop, 0);
}


// ---- Notes ----------------------------------------------------------------------------

using enginetest::Note;

TEST_F(LineFormatterTest, ReservingNotes) {
  Make(u"ab\r");
  site->box.width = 1000;
  site->box.height = 2000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_EQ(column->fillHeight, LineHeight());
  auto* separator = new Note(100);
  auto* tall = new Note(2000);
  auto* small = new Note(300);
  EXPECT_EQ(Formatter()->ReserveNoteSpace(column, 0, separator->Unknown()), 0);
  EXPECT_EQ(column->bottomLimit, 1900);
  EXPECT_EQ(Formatter()->ReserveNoteSpace(column, 1, tall->Unknown()), 1);  // taller than the room left
  EXPECT_EQ(column->bottomLimit, 1900);
  EXPECT_EQ(Formatter()->ReserveNoteSpace(column, 1, small->Unknown()), 0);
  EXPECT_EQ(column->bottomLimit, 1600);
  ASSERT_NE(column->noteArea, nullptr);
  EXPECT_EQ(column->noteArea->lists[0].size(), 2u);
  EXPECT_EQ(ReservedHeight(column->noteArea), 400);
  // A note whose layout takes the rest leaves room for the pending line only.
  auto* rest = new Note(200, true);
  EXPECT_EQ(ReserveNote(column, 2, rest->Unknown(), 288, false), 0);
  EXPECT_EQ(column->bottomLimit, column->fillHeight + 288);
  // Painting stacks the notes after the separator below it; the separator is
  // painted last with the context's separator flag set for that call only.
  PaintContext context{};
  PaintNoteList(column->noteArea, nullptr, 0, 1000, &context);
  EXPECT_EQ(small->painted, (std::vector<LONG>{1100}));
  EXPECT_EQ(separator->painted, (std::vector<LONG>{1000}));
  EXPECT_EQ(small->separatorFlags, (std::vector<LONG>{0}));
  EXPECT_EQ(separator->separatorFlags, (std::vector<LONG>{1}));
  EXPECT_EQ(context.separator, 0);
  for (Note* n : {separator, tall, small, rest}) n->Release();
}

TEST_F(LineFormatterTest, TrimmingNotes) {
  struct Case {
    const char* name;
    std::vector<LONG> first;   // anchors; the first entry is the separator
    std::vector<LONG> second;
    LONG position;
    size_t firstLeft, secondLeft;
    LONG kept;
  };
  const Case cases[] = {
      {"before every note drops the separator too", {0, 10, 20}, {}, 5, 0, 0, 0},
      {"after some notes keeps those", {0, 10, 20}, {}, 15, 2, 0, 200},
      {"second list reaching the position goes whole", {0, 10}, {0, 12, 30}, 20, 2, 0, 200},
      {"second list before the position stays", {0, 10}, {0, 12, 14}, 20, 2, 3, 500},
      {"separator-only second list still trims the first", {0, 10, 20}, {0}, 15, 2, 1, 300},
  };
  for (const Case& c : cases) {
    NoteArea* area = NewNoteArea(nullptr);
    std::vector<Note*> notes;
    for (int list = 0; list < 2; ++list) {
      for (LONG anchor : list == 0 ? c.first : c.second) {
        notes.push_back(new Note(100));
        AddNoteEntry(area, anchor, notes.back(), 100, list == 0);
      }
    }
    EXPECT_EQ(TrimNotes(area, c.position), c.kept) << c.name;
    EXPECT_EQ(area->lists[0].size(), c.firstLeft) << c.name;
    EXPECT_EQ(area->lists[1].size(), c.secondLeft) << c.name;
    FreeNoteArea(area);
    for (Note* n : notes) EXPECT_EQ(n->Release(), 0u) << c.name;  // the area released its references
  }
}

TEST_F(LineFormatterTest, TrimmingADroppedNoteTrimsTheNotesItHolds) {
  // The first list: separator, a note at 10 and, at 20, a note that reserved
  // nothing itself but holds notes of its own (their anchors lie in its text).
  struct Case {
    const char* name;
    LONG position;
    size_t outerLeft;
    size_t innerLeft;  // entries left in the inner note's own list
  };
  const Case cases[] = {
      {"the holder stays, its notes too", 21, 3, 3},
      {"the holder goes and trims its notes", 15, 2, 2},
      {"trimming before every inner note drops its separator", 3, 0, 0},
  };
  for (const Case& c : cases) {
    NoteArea* area = NewNoteArea(nullptr);
    auto* separator = new Note(100);
    auto* plain = new Note(100);
    auto* holder = new Note(0);
    holder->own = NewNoteArea(nullptr);
    std::vector<Note*> inner;
    for (LONG anchor : {0, 5, 30}) {
      inner.push_back(new Note(50));
      AddNoteEntry(holder->own, anchor, inner.back(), 50, true);
    }
    AddNoteEntry(area, 0, separator, 100, true);
    AddNoteEntry(area, 10, plain, 100, true);
    AddNoteEntry(area, 20, holder, 0, true);
    TrimNotes(area, c.position);
    EXPECT_EQ(area->lists[0].size(), c.outerLeft) << c.name;
    EXPECT_EQ(holder->own->lists[0].size(), c.innerLeft) << c.name;
    FreeNoteArea(area);
    for (Note* n : {separator, plain, holder}) EXPECT_EQ(n->Release(), 0u) << c.name;
    for (Note* n : inner) EXPECT_EQ(n->Release(), 0u) << c.name;
  }
}

TEST_F(LineFormatterTest, TrimmingAColumnsNotesRestoresItsBottomLimit) {
  Make(u"ab\r");
  site->box.width = 1000;
  site->box.height = 2000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  auto* separator = new Note(100);
  auto* note = new Note(300);
  ASSERT_EQ(Formatter()->ReserveNoteSpace(column, 0, separator->Unknown()), 0);
  ASSERT_EQ(Formatter()->ReserveNoteSpace(column, 1, note->Unknown()), 0);
  EXPECT_EQ(column->TrimNoteArea(2), S_OK);
  EXPECT_EQ(column->bottomLimit, 1600);
  EXPECT_EQ(column->TrimNoteArea(0), S_OK);
  EXPECT_EQ(column->noteArea, nullptr);
  EXPECT_EQ(column->bottomLimit, 2000);
  separator->Release();
  note->Release();
}


TEST_F(LineFormatterTest, RestartAtColumnLaysTheColumnOutAgain) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(page->cursor, 3u);
  EXPECT_EQ(Formatter()->RestartAtColumn(15, page->columns[1]), 0);
  ASSERT_GE(page->cursor, 2u);
  LinePainter* column = page->columns[1];
  EXPECT_EQ(column->start, 15);
  EXPECT_EQ(column->lines.size(), 3u);
  EXPECT_TRUE(column->laidOut);
  // The first layout's three columns, then the one column kept by the restart.
  EXPECT_EQ(site->used, (std::vector<LONG>{3, 1}));
  EXPECT_EQ(site->asked.back(), 30);  // the flow went on into a new third column
}


// ---- Inline hooks ----------------------------------------------------------------------

// A hook that asks once for its line to be taken back.
class Hook final : public textkit::KitObject<IQInlineLayoutHook> {
 public:
  explicit Hook(bool always = false) : KitObject(IID_IQInlineLayoutHook), always(always) {}
  LONG STDMETHODCALLTYPE LineFinished(const LayoutNotice* notice) override {
    positions.push_back(notice->position);
    return always || positions.size() == 1 ? 1 : 0;
  }
  bool always;
  std::vector<LONG> positions;
};

// Text in which marker characters stand for objects of one character: nested
// content of a type, or a placed object with its placement record.
class MarkedIterator final : public textkit::KitObject<IQRenderIterator> {
 public:
  struct Marker {
    char16_t character;
    bool placed;       // a placed object, else nested content
    LONG type;         // nested content's type
    IUnknown* object;  // not counted: the test keeps it alive
    LONG placement[19];
  };
  MarkedIterator(std::u16string text, std::vector<Marker> markers)
      : KitObject(IID_IQRenderIterator), m_text(std::move(text)), m_markers(std::move(markers)) {}
  HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink* sink) override {
    const auto length = static_cast<LONG>(m_text.size());
    if (m_position >= length) return 1;
    LONG end = m_position;
    while (end < length && m_text[static_cast<size_t>(end)] != 13) ++end;
    if (end < length) ++end;
    while (m_position < end) {
      if (const Marker* marker = Find(m_text[static_cast<size_t>(m_position)])) {
        if (marker->placed) {
          sink->AddPlacedObject(nullptr, marker->object, marker->placement);
        } else {
          sink->AddNestedContent(marker->type, 1, marker->object);
        }
        ++m_position;
        continue;
      }
      LONG stop = m_position;
      while (stop < end && Find(m_text[static_cast<size_t>(stop)]) == nullptr) ++stop;
      sink->AddText(reinterpret_cast<const WCHAR*>(m_text.data()) + m_position, stop - m_position, nullptr);
      m_position = stop;
    }
    return 0;
  }
  HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int) override {
    *out = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(int position) override {
    m_position = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRange(int range[2]) override {
    range[0] = 0;
    range[1] = static_cast<int>(m_text.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateSubIterator(int, int, int, IQRenderIterator** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset(int, int, int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PlaceListNumber(void*, QAttrBag*) override { return 1; }

 private:
  const Marker* Find(char16_t c) const {
    for (const Marker& m : m_markers)
      if (m.character == c) return &m;
    return nullptr;
  }
  std::u16string m_text;
  std::vector<Marker> m_markers;
  LONG m_position = 0;
};

TEST_F(LineFormatterTest, InlineHookEndsTheColumnAtItsLinesTop) {
  for (bool always : {false, true}) {
  Make(u"");
  auto* hook = new Hook(always);
  auto* hooked = new MarkedIterator(u"abcd abcd #bcd abcd abcd\r", {{u'#', false, 2, hook, {}}});
  host->RegisterService(IID_IQRenderIterator, hooked);
  hooked->Release();
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  // The object joins the second line ("abcd #"); its hook takes that line
  // back once, so the first column ends at the line's top.
  EXPECT_EQ(LinesPerColumn(), (std::vector<size_t>{1, 3, 1}));
  EXPECT_EQ(page->columns[0]->bottomLimit, LineHeight());
  EXPECT_EQ(page->columns[0]->end, 5);
  EXPECT_EQ(page->columns[1]->start, 5);
  // A hook asking again at the next column's first line leaves the line
  // there: the layout does not chase it from column to column.
  EXPECT_EQ(hook->positions, (std::vector<LONG>{5, 5})) << always;
  DestroyStreamPage(page);
  page = nullptr;
  hook->Release();
  host->Release();
  host = nullptr;
  }
}



// ---- Nested content and special items ---------------------------------------------------

// Nested content that lays out text of its own and, when given, a spacer
// object and a special character through the formatter.
class NestedText final : public textkit::KitObject<IQNestedLayout> {
 public:
  explicit NestedText(std::u16string text) : KitObject(IID_IQNestedLayout), text(std::move(text)) {}
  HRESULT STDMETHODCALLTYPE LayOut(const LayoutNotice* notice) override {
    notices.push_back(*notice);
    IQLineFormatter* formatter = notice->formatter;
    if (!text.empty())
      formatter->AddText(reinterpret_cast<const WCHAR*>(text.data()), static_cast<LONG>(text.size()), nullptr);
    if (spacer != nullptr || charCode != 0) formatter->AddSpecialItem(notice->position, spacer, value, charCode);
    return S_OK;
  }
  std::u16string text;
  IUnknown* spacer = nullptr;  // not counted
  LONG value = 0;
  LONG charCode = 0;
  std::vector<LayoutNotice> notices;
};

LONG Positions(const std::vector<LineRecord*>& lines) {
  LONG sum = 0;
  for (const LineRecord* line : lines) sum += line->positions;
  return sum;
}
LONG Counted(const std::vector<LineRecord*>& lines) {
  LONG sum = 0;
  for (const LineRecord* line : lines) sum += line->countedChars;
  return sum;
}

TEST_F(LineFormatterTest, NestedContentLaysItsOwnTextIntoTheLine) {
  struct Case {
    const char* name;
    std::u16string own;
    LONG positions;  // of the column's lines
  };
  const Case cases[] = {
      {"no text of its own", u"", 5},
      {"three characters of its own", u"XYZ", 8},
  };
  for (const Case& c : cases) {
    Make(u"");
    auto* nested = new NestedText(c.own);
    auto* marked = new MarkedIterator(u"ab#cd\r", {{u'#', false, 3, nested, {}}});
    host->RegisterService(IID_IQRenderIterator, marked);
    marked->Release();
    site->box.width = 4000;
    ASSERT_EQ(Open(), S_OK) << c.name;
    const auto& lines = page->columns[0]->lines;
    ASSERT_EQ(lines.size(), 1u) << c.name;
    // Its text joins the line without taking characters of the flow.
    EXPECT_EQ(Counted(lines), 6) << c.name;
    EXPECT_EQ(Positions(lines), c.positions) << c.name;
    ASSERT_EQ(nested->notices.size(), 1u) << c.name;
    const LayoutNotice& notice = nested->notices[0];
    EXPECT_EQ(notice.position, 2) << c.name;
    EXPECT_EQ(notice.length, 1) << c.name;
    EXPECT_EQ(notice.column, page->columns[0]) << c.name;
    EXPECT_EQ(notice.formatter, static_cast<IQLineFormatter*>(Formatter())) << c.name;
    EXPECT_EQ(notice.host, static_cast<IQRenderHost*>(host)) << c.name;
    EXPECT_EQ(site->progress.back(), 6) << c.name;
    DestroyStreamPage(page);
    page = nullptr;
    nested->Release();
    host->Release();
    host = nullptr;
  }
}

TEST_F(LineFormatterTest, NestedContentPlacedAlreadyIsNotLaidOutAgain) {
  struct Case {
    LONG type;        // of the nested content
    LONG placedKind;  // of the object the column's float manager holds at its position
    size_t layouts;   // LayOut calls of the second layout
  };
  const Case cases[] = {{1, 3, 0}, {1, 4, 0}, {1, 5, 1}, {5, 5, 0}, {5, 3, 1}, {3, 3, 1}};
  for (const Case& c : cases) {
    Make(u"");
    auto* nested = new NestedText(u"");
    auto* marked = new MarkedIterator(u"ab#cd\r", {{u'#', false, c.type, nested, {}}});
    host->RegisterService(IID_IQRenderIterator, marked);
    marked->Release();
    site->box.width = 4000;
    ASSERT_EQ(Open(), S_OK);
    ASSERT_EQ(nested->notices.size(), 1u);
    {
      auto* object = new enginetest::FloatingObject("o", c.placedKind, 100, 100);
      object->record.anchor = 2;
      object->record.overlapAllowed = 1;
      page->columns[0]->Manager()->Place(object, page->columns[0], object->record, 3000, 3000, -1, nullptr, nullptr,
                                         nullptr);
      object->Release();
    }
    nested->notices.clear();
    LayOutAgain(Formatter(), page->columns[0]);
    EXPECT_EQ(nested->notices.size(), c.layouts) << c.type << " " << c.placedKind;
    DestroyStreamPage(page);
    page = nullptr;
    nested->Release();
    host->Release();
    host = nullptr;
  }
}

TEST_F(LineFormatterTest, SpecialItemsJoinTheLineWithoutCharactersOrRoom) {
  Make(u"");
  auto* spacer = new enginetest::FloatingObject("spacer", 1, 3000, 500);
  auto* nested = new NestedText(u"");
  nested->spacer = spacer;
  nested->value = 40;
  nested->charCode = 2;
  auto* marked = new MarkedIterator(u"abcd#ef\r", {{u'#', false, 3, nested, {}}});
  host->RegisterService(IID_IQRenderIterator, marked);
  marked->Release();
  site->box.width = 1200;
  ASSERT_EQ(Open(), S_OK);
  const auto& lines = page->columns[0]->lines;
  ASSERT_GE(lines.size(), 2u);
  LineRecord* first = lines[0];
  // The spacer (wider than the column) and the character stay on the line
  // being built: the line's room did not limit them.
  EXPECT_EQ(first->countedChars, 5);
  EXPECT_EQ(first->positions, 6);
  EXPECT_EQ(first->switches & (kSwitchHitStart1 | kSwitchHitStart2), kSwitchHitStart1 | kSwitchHitStart2);
  std::vector<LONG> codes;
  for (const GlyphRun* run : first->runs) codes.push_back(run->code);
  ASSERT_EQ(codes.size(), 4u);
  EXPECT_EQ(codes[2], kRunObject);
  EXPECT_EQ(codes[3], kRunBreakChar);
  EXPECT_EQ(static_cast<const ObjectRun*>(first->runs[2])->width, 3000);
  EXPECT_EQ(static_cast<const SpecialCharRun*>(first->runs[3])->character, 2);
  EXPECT_EQ(static_cast<const SpecialCharRun*>(first->runs[3])->width, 200);
  // The flow's characters are all there once.
  EXPECT_EQ(Counted(lines), 8);
  DestroyStreamPage(page);
  page = nullptr;
  nested->Release();
  spacer->Release();
}



// ---- Placed objects -------------------------------------------------------------------

TEST_F(LineFormatterTest, PlacedObjectsArePlacedWhenTheirBandIsFinished) {
  struct Case {
    const char* name;
    LONG kind;
    LONG wrapType;
    LONG firstLeft;   // of the first line, laid out again beside the object
    size_t lineCount;
  };
  const Case cases[] = {
      {"square wrap pushes the lines beside it", 1, kWrapSquare, 600, 3},
      {"no wrap leaves the lines alone", 1, kWrapNone, 0, 2},
      {"an object of kind 2 displaces the text once", 2, kWrapSquare, 600, 3},
  };
  for (const Case& c : cases) {
    Make(u"");
    auto* object = new enginetest::FloatingObject("float", c.kind, 600, 700);
    object->record.wrapType = c.wrapType;
    object->record.overlapAllowed = 1;
    object->record.horizontalReference = object->record.verticalReference = 2;  // placed by the anchoring rules
    MarkedIterator::Marker marker{u'@', true, 0, object, {}};
    marker.placement[kPlaceHorizontalReference] = 2;
    marker.placement[kPlaceHorizontalAlignment] = 1;
    marker.placement[kPlaceVerticalReference] = 2;
    marker.placement[kPlaceVerticalOffset] = 0;
    auto* marked = new MarkedIterator(u"@abcd abcd abcd\r", {marker});
    host->RegisterService(IID_IQRenderIterator, marked);
    marked->Release();
    site->box.width = 2000;
    ASSERT_EQ(Open(), S_OK) << c.name;
    LinePainter* column = page->columns[0];
    // The object stands in the column's float list once, at the paragraph's
    // left and top, anchored at its character.
    ASSERT_EQ(column->Manager()->List()->entries.size(), 1u) << c.name;
    const FloatEntry& entry = column->Manager()->List()->entries[0];
    EXPECT_EQ(entry.object, object) << c.name;
    EXPECT_EQ(entry.anchor, 0) << c.name;
    EXPECT_EQ(entry.x, 0) << c.name;
    EXPECT_EQ(entry.y, 0) << c.name;
    ASSERT_EQ(column->lines.size(), c.lineCount) << c.name;
    EXPECT_EQ(column->lines[0]->left, c.firstLeft) << c.name;
    EXPECT_EQ(Counted(column->lines), 16) << c.name;
    EXPECT_EQ(Formatter()->PendingFloatCount(), 0u) << c.name;
    DestroyStreamPage(page);
    page = nullptr;
    EXPECT_EQ(object->Release(), 0u) << c.name;  // the float list let it go
    host->Release();
    host = nullptr;
  }
}

TEST_F(LineFormatterTest, FrameIsPlacedAtOnceAndTheTextGoesOnBelowIt) {
  Make(u"");
  auto* frame = new enginetest::FloatingObject("frame", 3, 2000, 1000);
  frame->record.wrapType = kWrapTopBottom;
  frame->record.overlapAllowed = 1;
  frame->record.horizontalReference = frame->record.verticalReference = 2;
  MarkedIterator::Marker marker{u'@', true, 0, frame, {}};
  marker.placement[kPlaceHorizontalReference] = 2;
  marker.placement[kPlaceHorizontalAlignment] = 1;
  marker.placement[kPlaceVerticalReference] = 2;
  auto* marked = new MarkedIterator(u"ab\r@cd\r", {marker});
  host->RegisterService(IID_IQRenderIterator, marked);
  marked->Release();
  site->box.width = 2000;
  ASSERT_EQ(Open(), S_OK);
  LinePainter* column = page->columns[0];
  ASSERT_EQ(column->Manager()->List()->entries.size(), 1u);
  const FloatEntry& entry = column->Manager()->List()->entries[0];
  EXPECT_EQ(entry.anchor, 3);
  EXPECT_EQ(entry.y, LineHeight());  // the top of the frame's paragraph
  ASSERT_EQ(column->lines.size(), 2u);
  // The frame's paragraph goes on below it, and the frame is not pending.
  EXPECT_EQ(column->lines[1]->top, LineHeight() + 1000);
  EXPECT_EQ(Formatter()->PendingFloatCount(), 0u);
  DestroyStreamPage(page);
  page = nullptr;
  EXPECT_EQ(frame->Release(), 0u);
}

}  // namespace
