#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine_doubles.h"
#include "formatter_site.h"
#include "note_double.h"
#include "text/lines/column_relayout.h"
#include "text/lines/engine_state.h"
#include "text/lines/line_formatter.h"
#include "text/lines/line_painter.h"
#include "text/lines/line_record.h"
#include "text/lines/render_engine.h"
#include "text/lines/stream_page.h"

using namespace textengine;

namespace {
bool g_refuseNothrowNew = false;  // the next nothrow allocations fail
}  // namespace

// The engine is made with a nothrow allocation: this one can be told to fail.
// It takes its memory from the ordinary allocator, so deletes still match.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_refuseNothrowNew) return nullptr;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {

constexpr LONG kLine = 288;  // the height of one line of the kit's text

bool Same(const ChangeRecord& a, const ChangeRecord& b) {
  return a.kind == b.kind && a.position == b.position && a.count == b.count;
}

DWORD g_fakeNow = 0;
DWORD g_fakeStep = 0;
DWORD FakeTicks() {
  g_fakeNow += g_fakeStep;
  return g_fakeNow;
}

// `n` paragraphs of "abc\r" (four characters, one short line each).
std::u16string Paragraphs(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i) text += u"abc\r";
  return text;
}

// The columns of `got` hold the lines of `expected`: same bounds, and lines
// of the same characters, kinds and tops.
void ExpectSameLayout(StreamPage* expected, StreamPage* got) {
  ASSERT_EQ(got->cursor, expected->cursor);
  for (size_t i = 0; i < expected->cursor; ++i) {
    LinePainter* a = expected->columns[i];
    LinePainter* b = got->columns[i];
    EXPECT_EQ(b->start, a->start) << i;
    EXPECT_EQ(b->end, a->end) << i;
    ASSERT_EQ(b->lines.size(), a->lines.size()) << i;
    for (size_t n = 0; n < a->lines.size(); ++n) {
      EXPECT_EQ(b->lines[n]->countedChars, a->lines[n]->countedChars) << i << "/" << n;
      EXPECT_EQ(b->lines[n]->lineKind, a->lines[n]->lineKind) << i << "/" << n;
      EXPECT_EQ(b->lines[n]->top, a->lines[n]->top) << i << "/" << n;
    }
  }
}

class RenderEngineTest : public ::testing::Test {
 protected:
  struct Flow {
    textkit::RenderHost* host;
    textkit::RenderIterator* iterator;
    enginetest::FlowSite* site;
  };

  void SetUp() override {
    liveBefore = g_liveObjects;
    ASSERT_EQ(_TxCreateRenderEngine(&hub, &stories, &engine), S_OK);
    impl = static_cast<RenderEngine*>(engine);
  }
  void TearDown() override {
    for (StreamPage* page : pages) CloseStreamPage(page);
    if (engine) engine->Release();
    for (Flow& f : flows) f.host->Release();
    SetTickSource(nullptr);
    EXPECT_EQ(g_liveObjects, liveBefore);
  }
  Flow& MakeFlow(const std::u16string& text, LONG flowStart, LONG width = 2000, LONG height = 3 * kLine) {
    Flow f{};
    f.host = new textkit::RenderHost();
    f.iterator = new textkit::RenderIterator(text, flowStart);
    f.host->RegisterService(IID_IQRenderIterator, f.iterator);
    f.iterator->Release();
    auto* papx = new textkit::PapxInterpreter();
    f.host->RegisterService(IID_IQPapxInterpreter, papx);
    papx->Release();
    auto* measurer = new textkit::FixedAdvanceMeasurer();
    f.host->RegisterService(IID_IQRunAdjuster, measurer);
    measurer->Release();
    auto* grid = new textkit::PlainDocGrid();
    f.host->RegisterService(IID_IQDocGrid, grid);
    grid->Release();
    f.site = new enginetest::FlowSite();
    f.site->box.width = width;
    f.site->box.height = height;
    f.host->RegisterService(IID_IQFlowSite, f.site);
    f.site->Release();
    flows.push_back(f);
    return flows.back();
  }
  // A fresh engine without pages, for the next case of a table.
  void StartAgain() {
    TearDown();
    pages.clear();
    flows.clear();
    SetUp();
  }
  StreamPage* Attach(Flow& flow) {
    LinePainter* first = nullptr;
    EXPECT_EQ(engine->AttachSource(flow.host, &first), S_OK);
    if (first == nullptr) return nullptr;
    pages.push_back(first->page);
    return first->page;
  }
  // A long main story laid out step by step to its end.
  StreamPage* LongMainFlow(const std::u16string& text, LONG linesPerColumn) {
    stories.spans[0] = {0, static_cast<LONG>(text.size())};
    Flow& f = MakeFlow(text, 0, 10000, linesPerColumn * kLine + kLine / 2);
    StreamPage* page = Attach(f);
    do {
      EXPECT_EQ(engine->UpdateAll(), S_OK);
    } while (!impl->pendingColumns.empty());
    return page;
  }
  void Close(StreamPage* page) {
    pages.erase(std::find(pages.begin(), pages.end(), page));
    CloseStreamPage(page);
  }
  size_t ListOf(StreamPage* page) const {
    for (size_t i = 0; i < kStoryLists; ++i) {
      for (StreamPage* p : impl->lists[i]) {
        if (p == page) return i;
      }
    }
    return 99;
  }
  // A main story of `text` laid out completely.
  StreamPage* MainFlow(const std::u16string& text) {
    stories.spans[0] = {0, static_cast<LONG>(text.size())};
    Flow& f = MakeFlow(text, 0);
    StreamPage* page = Attach(f);
    EXPECT_EQ(engine->UpdateAll(), S_OK);
    return page;
  }
  // Edits the main flow's text and tells the engine.
  void Type(LONG at, const std::u16string& text) {
    flows.front().iterator->ReplaceText(at, 0, text);
    stories.spans[0].ccp += static_cast<LONG>(text.size());
    engine->QueryInterface(IID_IQTextEditListener, reinterpret_cast<void**>(&listener));
    listener->OnTextInserted(at, static_cast<LONG>(text.size()), 0);
    listener->Release();
  }
  void Delete(LONG at, LONG count) {
    flows.front().iterator->ReplaceText(at, count, u"");
    stories.spans[0].ccp -= count;
    engine->QueryInterface(IID_IQTextEditListener, reinterpret_cast<void**>(&listener));
    listener->OnTextDeleted(at, count, 0);
    listener->Release();
  }

  enginetest::RecordingHub hub;
  enginetest::Stories stories;
  IQRenderEngine* engine = nullptr;
  RenderEngine* impl = nullptr;
  IQTextEditListener* listener = nullptr;
  std::vector<Flow> flows;
  std::vector<StreamPage*> pages;
  LONG liveBefore = 0;
};

// ---- Creation and pages ------------------------------------------------------------

TEST_F(RenderEngineTest, CreationRegistersWithTheHubAndReleaseUnregisters) {
  ASSERT_EQ(hub.added.size(), 1u);
  EXPECT_EQ(hub.added[0].mask, 0x18u);
  EXPECT_EQ(hub.added[0].key, nullptr);
  EXPECT_EQ(stories.count, 2);
  EXPECT_EQ(g_liveObjects, liveBefore + 1);
  IQTextChangeListener* sink = hub.added[0].listener;
  IUnknown* unknown = nullptr;
  ASSERT_EQ(sink->QueryInterface(IID_IQRenderEngine, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(engine));
  unknown->Release();
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(engine->QueryInterface(IID_IQLineCursor, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  engine->Release();
  engine = nullptr;
  ASSERT_EQ(hub.removed.size(), 1u);
  EXPECT_EQ(hub.removed[0], sink);
  EXPECT_EQ(stories.count, 1);
  EXPECT_EQ(g_liveObjects, liveBefore);
}

TEST_F(RenderEngineTest, CreationWithoutMemoryAnswersOutOfMemoryWithNull) {
  IQRenderEngine* other = reinterpret_cast<IQRenderEngine*>(0x1);
  const LONG live = g_liveObjects;
  g_refuseNothrowNew = true;
  const HRESULT hr = _TxCreateRenderEngine(&hub, &stories, &other);
  g_refuseNothrowNew = false;
  EXPECT_EQ(hr, E_OUTOFMEMORY);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(hub.added.size(), 1u);  // only the fixture's engine
  EXPECT_EQ(stories.count, 2);
  EXPECT_EQ(g_liveObjects, live);
}

TEST_F(RenderEngineTest, AttachSourceRejectsNullContext) {
  LinePainter* first = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(engine->AttachSource(nullptr, &first), E_INVALIDARG);
  EXPECT_EQ(first, reinterpret_cast<LinePainter*>(0x1));
}

TEST_F(RenderEngineTest, FlowsGoToTheListOfTheirStory) {
  stories.spans[0] = {0, 40};
  stories.spans[2] = {60, 8};
  struct Case {
    LONG start;
    int paragraphs;
    size_t list;
    bool deferred;
  };
  const Case cases[] = {
      {0, 10, 0, true},    // equal to the main story
      {8, 2, 8, false},    // strictly inside it
      {60, 2, 2, false},   // the headers' story
      {100, 1, 8, false},  // in no story
  };
  for (const Case& c : cases) {
    Flow& f = MakeFlow(Paragraphs(c.paragraphs), c.start);
    StreamPage* page = Attach(f);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ListOf(page), c.list) << c.start;
    EXPECT_EQ(page->deferredLayout, c.deferred) << c.start;
    // A deferred flow waits in the pending queue with its first column not laid out.
    EXPECT_EQ(!page->columns.front()->laidOut, c.deferred) << c.start;
    EXPECT_EQ(!impl->NotPending(page->columns.front()), c.deferred) << c.start;
  }
  // A failed story query files the flow with the inner flows.
  stories.failQueries = true;
  Flow& f = MakeFlow(Paragraphs(1), 60);
  EXPECT_EQ(ListOf(Attach(f)), 8u);
}

TEST_F(RenderEngineTest, CloseRemovesThePageAndItsColumnsFromBothQueues) {
  stories.spans[1] = {0, 200};
  StreamPage* a = Attach(MakeFlow(Paragraphs(12), 0));
  StreamPage* b = Attach(MakeFlow(Paragraphs(12), 100));
  ASSERT_GE(a->cursor, 3u);
  ASSERT_GE(b->cursor, 3u);
  impl->QueueDirtyColumn(a->columns[0], false);
  impl->QueueDirtyColumn(b->columns[1], false);
  impl->QueueDirtyColumn(a->columns[2], false);
  impl->QueueDirtyColumn(b->columns[0], false);
  impl->QueueDirtyColumn(b->columns[1], true);  // already queued: stays where it is
  impl->QueuePendingColumn(b->columns[2]);
  impl->QueuePendingColumn(a->columns[1]);
  impl->QueuePendingColumn(b->columns[0]);
  impl->RecordDirtyRect(a->columns[0], {0, 0, 1, 1});
  ASSERT_EQ(impl->dirtyColumns.size(), 4u);
  Close(a);
  EXPECT_EQ(std::vector<LinePainter*>(impl->dirtyColumns.begin(), impl->dirtyColumns.end()),
            (std::vector<LinePainter*>{b->columns[1], b->columns[0]}));
  EXPECT_EQ(std::vector<LinePainter*>(impl->pendingColumns.begin(), impl->pendingColumns.end()),
            (std::vector<LinePainter*>{b->columns[2], b->columns[0]}));
  EXPECT_TRUE(impl->dirtyRects.empty());
  EXPECT_EQ(ListOf(b), 1u);
  EXPECT_EQ(impl->lists[1].size(), 1u);
}

TEST_F(RenderEngineTest, TakeDirtyRectHandsTheRectangleOutOnce) {
  LinePainter* column = reinterpret_cast<LinePainter*>(0x10);
  impl->RecordDirtyRect(column, {1, 2, 3, 4});
  LONG rect[4] = {0, 0, 0, 0};
  ASSERT_EQ(engine->TakeDirtyRect(column, rect), S_OK);
  EXPECT_EQ(std::vector<LONG>(rect, rect + 4), (std::vector<LONG>{1, 2, 3, 4}));
  LONG again[4] = {9, 9, 9, 9};
  EXPECT_EQ(engine->TakeDirtyRect(column, again), S_FALSE);
  EXPECT_EQ(std::vector<LONG>(again, again + 4), (std::vector<LONG>{9, 9, 9, 9}));
}

TEST_F(RenderEngineTest, AChangedRectangleNotYetTakenGrowsToHoldTheNextOne) {
  LinePainter* column = reinterpret_cast<LinePainter*>(0x10);
  impl->RecordDirtyRect(column, {0, 100, 50, 20});
  impl->RecordDirtyRect(column, {0, 300, 50, 20});
  LONG rect[4];
  ASSERT_EQ(engine->TakeDirtyRect(column, rect), S_OK);
  EXPECT_EQ(std::vector<LONG>(rect, rect + 4), (std::vector<LONG>{0, 100, 50, 220}));
}

TEST_F(RenderEngineTest, GetLineCursorOutsideEveryColumnFails) {
  MainFlow(Paragraphs(3));
  IQLineCursor* cursor = reinterpret_cast<IQLineCursor*>(0x1);
  const LONG range[2] = {0, 12};
  EXPECT_EQ(engine->GetLineCursor(range, 500, &cursor), E_FAIL);
  EXPECT_EQ(cursor, nullptr);
}

TEST_F(RenderEngineTest, FindColumnFindsTheColumnAndNothingOutsideTheStories) {
  StreamPage* page = MainFlow(Paragraphs(9));
  LinePainter* found = nullptr;
  EXPECT_TRUE(impl->FindColumnHolding(13, &found));
  EXPECT_EQ(found, page->columns[1]);
  stories.failQueries = true;
  EXPECT_FALSE(impl->FindColumnHolding(500, &found));
  EXPECT_EQ(found, nullptr);
}

TEST_F(RenderEngineTest, APositionAtAStorysEndBelongsToThatStory) {
  stories.spans[2] = {40, 8};
  stories.spans[3] = {48, 8};
  stories.spans[4] = {60, 8};
  // A flow starting at 48 starts in the story that ends there.
  StreamPage* header = Attach(MakeFlow(Paragraphs(2), 40));
  StreamPage* after = Attach(MakeFlow(Paragraphs(2), 48));
  StreamPage* other = Attach(MakeFlow(Paragraphs(2), 60));
  EXPECT_EQ(ListOf(header), 2u);
  EXPECT_EQ(ListOf(after), 2u);
  EXPECT_EQ(ListOf(other), 4u);
  // The end of a flow: its last column, in the story's list.
  struct Case {
    LONG position;
    LinePainter* column;
  };
  for (const Case& c : {Case{48, after->columns[0]}, Case{47, header->columns[header->cursor - 1]},
                        Case{68, other->columns[other->cursor - 1]}, Case{60, other->columns[0]}}) {
    LinePainter* found = nullptr;
    EXPECT_TRUE(impl->FindColumnHolding(c.position, &found)) << c.position;
    EXPECT_EQ(found, c.column) << c.position;
  }
}

TEST_F(RenderEngineTest, TextTypedAtTheStorysEndIsLaidOut) {
  StreamPage* page = MainFlow(Paragraphs(29));  // the last column has room for a line
  ASSERT_EQ(page->columns[page->cursor - 1]->lines.size(), 2u);
  impl->columnsRelaid = 0;
  Type(116, u"XY");
  ASSERT_EQ(engine->UpdateLayout(116, 2), S_OK);
  EXPECT_EQ(impl->columnsRelaid, 1);
  LinePainter* last = page->columns[page->cursor - 1];
  EXPECT_EQ(last->AbsoluteEnd(), 118);
  ASSERT_EQ(last->lines.size(), 3u);
  EXPECT_EQ(last->lines.back()->countedChars, 2);
}

// ---- Notifications -------------------------------------------------------------------

TEST_F(RenderEngineTest, NotificationsRecordTheirChanges) {
  stories.spans[0] = {5, 70};
  std::vector<ChangeRecord> log;
  impl->changeLog = &log;
  IQTextChangeListener* sink = hub.added[0].listener;
  IQTextEditListener* edits = nullptr;
  ASSERT_EQ(engine->QueryInterface(IID_IQTextEditListener, reinterpret_cast<void**>(&edits)), S_OK);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<ChangeRecord> expected;
  };
  const std::vector<Case> cases = {
      {"replace_format_tail", [&] { impl->OnTextReplaced(10, 14, 0, 1); }, {{5, 10, 4}, {2, 10, 4}}},
      {"replace_insert", [&] { impl->OnTextReplaced(10, 14, 3, 0); }, {{1, 10, 3}}},
      {"replace_remove", [&] { impl->OnTextReplaced(10, 14, -2, 0); }, {{1, 10, -2}}},
      {"document_without_bit", [&] { sink->OnFormatChange(0x02); }, {}},
      {"document_whole_story", [&] { sink->OnFormatChange(0x01); }, {{4, 5, 70}}},
      {"edit_state", [&] { edits->OnEditState(0x01); }, {{4, 5, 70}}},
      {"changed_tail", [&] { edits->OnTextEdited(7, 2, 0x04); }, {{5, 7, 2}}},
      {"changed_format", [&] { edits->OnTextEdited(7, 2, 0x01); }, {{2, 7, 2}}},
      {"hub_change", [&] {
         TxChangeRecord r{7, 2, 0x04};
         sink->OnChange(&r);
       }, {{5, 7, 2}}},
      {"inserted", [&] { edits->OnTextInserted(3, 4, 0); }, {{1, 3, 4}}},
      {"removed", [&] { edits->OnTextDeleted(3, 4, 0); }, {{1, 3, -4}}},
      {"invalidate_one", [&] { engine->Invalidate(9, 0); }, {{2, 9, 1}}},
      {"invalidate_tail", [&] { engine->Invalidate(9, 0x02); }, {{5, 9, 0}}},
  };
  for (const Case& c : cases) {
    log.clear();
    c.act();
    ASSERT_EQ(log.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < log.size(); ++i) EXPECT_TRUE(Same(log[i], c.expected[i])) << c.name << " " << i;
  }
  edits->Release();
  impl->changeLog = nullptr;
}

// ---- Time-sliced relayout ---------------------------------------------------------------

TEST_F(RenderEngineTest, UpdateAllWithNothingPendingRunsOnce) {
  EXPECT_EQ(engine->UpdateAll(), S_OK);
  EXPECT_EQ(impl->stepsRun, 1);
  EXPECT_EQ(engine->UpdateLayout(0, 100), S_OK);
  EXPECT_EQ(impl->stepsRun, 1);  // nothing pending: not run at all
}

TEST_F(RenderEngineTest, ARelayoutAskedDuringARelayoutAnswersOne) {
  StreamPage* page = MainFlow(Paragraphs(6));
  engine->Invalidate(1, 0);
  g_relayoutBusy = 1;  // as while a step of another relayout calls back
  EXPECT_EQ(engine->UpdateAll(), S_FALSE);
  EXPECT_EQ(impl->changes.Size(), 1u);
  g_relayoutBusy = 0;
  EXPECT_EQ(engine->UpdateAll(), S_OK);
  EXPECT_TRUE(impl->changes.Empty());
  EXPECT_TRUE(page->columns[0]->laidOut);
  EXPECT_EQ(g_relayoutBusy, 0);
}

TEST_F(RenderEngineTest, TheBudgetStopsAfterTheFirstStepPastFiftyMilliseconds) {
  stories.spans[0] = {0, 120};
  Flow& f = MakeFlow(Paragraphs(30), 0);  // ten columns of three lines
  StreamPage* page = Attach(f);
  SetTickSource(FakeTicks);
  g_fakeNow = 0;
  g_fakeStep = 20;
  // The caller's range [0, 4) is laid out already: three steps (20, 40, 60 ms).
  impl->stepsRun = 0;
  EXPECT_EQ(engine->UpdateLayout(0, 4), S_OK);
  EXPECT_EQ(impl->stepsRun, 3);
  EXPECT_FALSE(impl->pendingColumns.empty());
  // A caller who needs the end of the flow waits for it.
  EXPECT_EQ(engine->UpdateLayout(110, 10), S_OK);
  EXPECT_TRUE(impl->pendingColumns.empty());
  EXPECT_EQ(page->state.frontierCount, 0);
  EXPECT_EQ(page->columns[page->cursor - 1]->AbsoluteEnd(), 120);
}

TEST_F(RenderEngineTest, APageKeepsOnlyItsEarliestChange) {
  stories.spans[1] = {0, 100};
  StreamPage* page = Attach(MakeFlow(Paragraphs(12), 0));
  struct Case {
    ChangeRecord first, second, kept;
  };
  for (const Case& c : {Case{{2, 20, 1}, {2, 6, 1}, {2, 6, 1}}, Case{{2, 6, 1}, {2, 20, 1}, {2, 6, 1}}}) {
    page->state.changes.clear();
    impl->ProcessChange(c.first);
    impl->ProcessChange(c.second);
    ASSERT_EQ(page->state.changes.size(), 1u);
    EXPECT_TRUE(Same(page->state.changes.front(), c.kept));
  }
  // Both columns were queued once each.
  EXPECT_EQ(impl->dirtyColumns.size(), 2u);
}

TEST_F(RenderEngineTest, AHeaderChangeReachesEveryPageShowingIt) {
  stories.spans[2] = {40, 8};
  StreamPage* first = Attach(MakeFlow(Paragraphs(2), 40));
  StreamPage* second = Attach(MakeFlow(Paragraphs(2), 40));
  StreamPage* other = Attach(MakeFlow(Paragraphs(2), 48));  // the next header: no position 45
  impl->ProcessChange({2, 45, 1});
  EXPECT_EQ(std::vector<LinePainter*>(impl->dirtyColumns.begin(), impl->dirtyColumns.end()),
            (std::vector<LinePainter*>{first->columns[0], second->columns[0]}));
  EXPECT_TRUE(other->state.changes.empty());
  EXPECT_EQ(first->state.changes.size(), 1u);
  EXPECT_EQ(second->state.changes.size(), 1u);
}

TEST_F(RenderEngineTest, AnInsertionMovesAnUnfinishedPagesPendingRange) {
  stories.spans[0] = {0, 120};
  Flow& f = MakeFlow(Paragraphs(30), 0);
  StreamPage* page = Attach(f);
  LONG key = -1;
  impl->RunStep(&key);  // the first column
  ASSERT_TRUE(page->columns[0]->laidOut);
  ASSERT_EQ(page->state.frontierStart, 12);
  ASSERT_EQ(page->state.frontierCount, 108);
  impl->ProcessChange({1, 5, 2});
  EXPECT_EQ(page->state.frontierStart, 14);
  EXPECT_EQ(page->state.frontierCount, 110);
  EXPECT_FALSE(page->columns[0]->laidOut);
}

// ---- Relayout of a changed column ---------------------------------------------------------

TEST_F(RenderEngineTest, ARelayThatReachesTheFirstLayoutsNextColumnLeavesItToThatLayout) {
  const std::u16string text = Paragraphs(30);
  stories.spans[0] = {0, static_cast<LONG>(text.size())};
  StreamPage* page = Attach(MakeFlow(text, 0));
  LONG key = -1;
  impl->RunStep(&key);  // the first column; the second waits in the pending queue
  ASSERT_EQ(impl->pendingColumns.size(), 1u);
  LinePainter* waiting = impl->pendingColumns.front();
  ASSERT_EQ(waiting, page->columns[1]);
  // The first relay finds no start of the waiting column to step in at; the
  // second one steps in there.
  for (LONG at : {5, 6}) {
    Type(at, u"X");
    impl->RunStep(&key);  // the change marks the first column
    impl->RunStep(&key);  // its relay reaches the waiting column
    EXPECT_TRUE(impl->dirtyColumns.empty()) << at;
    ASSERT_EQ(impl->pendingColumns.size(), 1u) << at;
    EXPECT_EQ(impl->pendingColumns.front(), waiting) << at;
    EXPECT_EQ(waiting->start, at == 5 ? 13 : 14) << at;
  }
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  EXPECT_EQ(page->cursor, 10u);
  EXPECT_EQ(page->columns[page->cursor - 1]->AbsoluteEnd(), 122);
  EXPECT_EQ(page->state.frontierCount, 0);
}

TEST_F(RenderEngineTest, TypingRelaysOneColumnAndMovesTheLaterStarts) {
  // The main flow, laid out step by step, and a flow strictly inside the main
  // story, laid out in one go.
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside ? "inside the main story" : "the main story");
    StartAgain();
    const std::u16string text = Paragraphs(30);  // ten columns of three lines
    stories.spans[0] = {0, static_cast<LONG>(text.size()) + (inside ? 1 : 0)};
    StreamPage* page = Attach(MakeFlow(text, 0));
    ASSERT_EQ(ListOf(page), inside ? kStoryInsideMain : 0u);
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    ASSERT_EQ(page->cursor, 10u);
    std::vector<std::vector<LineRecord*>> linesBefore;
    for (size_t i = 1; i < page->cursor; ++i) linesBefore.push_back(page->columns[i]->lines);
    impl->columnsRelaid = 0;
    Type(5, u"X");  // the second line of the first column
    ASSERT_EQ(engine->UpdateLayout(5, 1), S_OK);
    EXPECT_EQ(impl->columnsRelaid, 1);
    EXPECT_TRUE(impl->dirtyColumns.empty());
    EXPECT_TRUE(page->state.changes.empty());
    for (size_t i = 1; i < page->cursor; ++i) {
      EXPECT_EQ(page->columns[i]->lines, linesBefore[i - 1]) << i;
      EXPECT_EQ(page->columns[i]->start, static_cast<LONG>(12 * i + 1)) << i;
      EXPECT_EQ(page->state.columnStarts[i], static_cast<LONG>(12 * i + 1)) << i;
    }
    EXPECT_EQ(page->columns[0]->end, 13);
    EXPECT_EQ(page->columns[0]->lines[1]->countedChars, 5);
    LONG rect[4] = {0, 0, 0, 0};
    ASSERT_EQ(engine->TakeDirtyRect(page->columns[0], rect), S_OK);
    EXPECT_EQ(std::vector<LONG>(rect, rect + 4), (std::vector<LONG>{0, kLine, 2000, kLine}));
    EXPECT_EQ(engine->TakeDirtyRect(page->columns[1], rect), S_FALSE);
  }
}

TEST_F(RenderEngineTest, TwoChangesBeforeTheRectangleIsTakenGiveTheirUnion) {
  StreamPage* page = MainFlow(Paragraphs(30));
  Type(5, u"X");
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  Type(10, u"Y");  // the third line, after the first edit
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  LONG rect[4];
  ASSERT_EQ(engine->TakeDirtyRect(page->columns[0], rect), S_OK);
  EXPECT_EQ(std::vector<LONG>(rect, rect + 4), (std::vector<LONG>{0, kLine, 2000, 2 * kLine}));
  EXPECT_EQ(page->columns[1]->start, 14);
}

TEST_F(RenderEngineTest, ADeletionThatPullsTextBackFailsTheStepInTest) {
  std::u16string text;
  for (int i = 0; i < 9; ++i) text += u"abcd ";
  text += u"\r";
  stories.spans[0] = {0, static_cast<LONG>(text.size())};
  Flow& f = MakeFlow(text, 0, 1000, 3 * kLine);
  StreamPage* page = Attach(f);
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  ASSERT_EQ(page->cursor, 3u);
  ASSERT_EQ(page->columns[1]->start, 15);
  Delete(0, 5);
  impl->RecordDirtyRect(page->columns[2], {1, 1, 1, 1});
  LONG key = -1;
  impl->RunStep(&key);  // takes the change: the first column is dirty
  ASSERT_EQ(impl->dirtyColumns.size(), 1u);
  impl->RunStep(&key);  // relays it: the next column now starts elsewhere
  EXPECT_TRUE(impl->dirtyRects.empty());
  ASSERT_FALSE(impl->dirtyColumns.empty());
  EXPECT_EQ(impl->dirtyColumns.front(), page->columns[1]);
  EXPECT_FALSE(page->columns[1]->laidOut);
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  // The layout ends as a fresh one would: three, three and two lines.
  std::vector<LONG> starts, ends;
  for (size_t i = 0; i < page->cursor; ++i) {
    starts.push_back(page->columns[i]->start);
    ends.push_back(page->columns[i]->end);
  }
  EXPECT_EQ(starts, (std::vector<LONG>{0, 15, 30}));
  EXPECT_EQ(ends.back(), 41);
}

TEST_F(RenderEngineTest, AChangeOfEverythingAfterAPositionRestartsTheFlowAtItsColumn) {
  StreamPage* page = MainFlow(Paragraphs(30));
  Flow& f = flows.front();
  f.site->asked.clear();
  engine->Invalidate(16, 0x02);
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  ASSERT_FALSE(f.site->asked.empty());
  EXPECT_EQ(f.site->asked.front(), 16);
  EXPECT_EQ(page->columns[page->cursor - 1]->AbsoluteEnd(), 120);
  EXPECT_TRUE(impl->dirtyColumns.empty());
  EXPECT_TRUE(impl->pendingColumns.empty());
}

TEST_F(RenderEngineTest, ACursorFromTheEngineWalksTheLinesUntilARelayout) {
  MainFlow(Paragraphs(6));
  const LONG range[2] = {0, 24};
  IQLineCursor* cursor = nullptr;
  ASSERT_EQ(engine->GetLineCursor(range, 13, &cursor), S_OK);
  ASSERT_NE(cursor, nullptr);
  LONG position = -1;
  EXPECT_EQ(cursor->GetPosition(&position), 0);
  EXPECT_EQ(position, 0);  // the cursor starts at its range's start
  EXPECT_EQ(cursor->Next(1), 0);
  EXPECT_EQ(cursor->GetPosition(&position), 0);
  EXPECT_EQ(position, 4);
  Type(1, u"X");
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  EXPECT_EQ(cursor->Next(1), 1);
  cursor->Release();
}

TEST_F(RenderEngineTest, TypingThatMovesLineBreaksLaysOutAsAFreshLayoutWould) {
  std::u16string text;
  for (int i = 0; i < 12; ++i) text += u"abc de ";
  text += u"\r";
  stories.spans[0] = {0, static_cast<LONG>(text.size())};
  Flow& f = MakeFlow(text, 0, 1400, 3 * kLine);  // seven characters a line
  StreamPage* page = Attach(f);
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  Type(1, u"XY");
  ASSERT_EQ(engine->UpdateAll(), S_OK);
  LONG total = 0;
  for (size_t i = 0; i < page->cursor; ++i) {
    LinePainter* c = page->columns[i];
    LONG sum = 0;
    for (LineRecord* line : c->lines) sum += line->countedChars;
    EXPECT_EQ(sum, c->end - c->start) << i;
    if (i > 0) EXPECT_EQ(c->start, page->columns[i - 1]->end) << i;
    total += sum;
  }
  EXPECT_EQ(total, static_cast<LONG>(text.size()) + 2);
}

TEST_F(RenderEngineTest, AFlowLaidOutStepByStepBreaksAsInOneGo) {
  const std::u16string text = enginetest::Phrases(12000);
  // Strictly inside the main story: laid out in one go when the page opens.
  stories.spans[0] = {0, static_cast<LONG>(text.size()) + 1};
  StreamPage* whole = Attach(MakeFlow(text, 0, 10000, 10 * kLine + kLine / 2));
  ASSERT_EQ(ListOf(whole), kStoryInsideMain);
  // The main story itself: one column per relayout step.
  StreamPage* stepped = LongMainFlow(text, 10);
  ASSERT_EQ(ListOf(stepped), 0u);
  ASSERT_GT(whole->cursor, 20u);
  ExpectSameLayout(whole, stepped);
}

TEST_F(RenderEngineTest, TypingInALongDocumentRelaysOnlyTheTypedLinesColumn) {
  struct Case {
    const char* name;
    size_t line;          // the line of the middle column typed in
    const char16_t* typed;
  };
  const Case cases[] = {{"first line", 0, u"x"}, {"middle line", 4, u"x"}, {"last line", 9, u"yz"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    StreamPage* page = LongMainFlow(enginetest::Phrases(30000), 10);
    const size_t count = page->cursor;
    ASSERT_GT(count, 50u);
    const size_t k = count / 2;
    LinePainter* middle = page->columns[k];
    ASSERT_EQ(middle->lines.size(), 10u);
    // The column begins inside a paragraph.
    ASSERT_EQ(middle->lines.front()->lineKind & kLineFirstOfParagraph, 0);
    // Inside a word of the line, which has room for the characters.
    LONG caret = middle->AbsoluteStart();
    for (size_t i = 0; i < c.line; ++i) caret += middle->lines[i]->countedChars;
    ASSERT_EQ(middle->lines[c.line]->countedChars, 46);
    caret += 2;
    const auto typed = static_cast<LONG>(std::char_traits<char16_t>::length(c.typed));

    std::vector<std::vector<LineRecord*>> linesBefore;
    std::vector<LONG> startsBefore, charsBefore;
    for (size_t i = 0; i < count; ++i) {
      linesBefore.push_back(page->columns[i]->lines);
      startsBefore.push_back(page->columns[i]->start);
    }
    for (LineRecord* line : middle->lines) charsBefore.push_back(line->countedChars);
    impl->columnsRelaid = impl->linesRelaid = 0;
    Type(caret, c.typed);
    ASSERT_EQ(engine->UpdateLayout(caret, typed), S_OK);

    EXPECT_EQ(impl->columnsRelaid, 1);
    EXPECT_EQ(impl->linesRelaid, 10);
    EXPECT_TRUE(impl->dirtyColumns.empty());
    EXPECT_TRUE(impl->pendingColumns.empty());
    ASSERT_EQ(page->cursor, count);
    for (size_t i = 0; i < count; ++i) {
      if (i == k) continue;
      EXPECT_EQ(page->columns[i]->lines, linesBefore[i]) << i;
      EXPECT_EQ(page->columns[i]->start, startsBefore[i] + (i > k ? typed : 0)) << i;
    }
    // Only the typed line holds other characters.
    ASSERT_EQ(middle->lines.size(), 10u);
    size_t changed = 0;
    for (size_t i = 0; i < 10; ++i) {
      const LONG expected = charsBefore[i] + (i == c.line ? typed : 0);
      EXPECT_EQ(middle->lines[i]->countedChars, expected) << i;
      if (middle->lines[i]->countedChars != charsBefore[i]) ++changed;
    }
    EXPECT_EQ(changed, 1u);
    LONG rect[4] = {0, 0, 0, 0};
    ASSERT_EQ(engine->TakeDirtyRect(middle, rect), S_OK);
    const LONG top = static_cast<LONG>(c.line) * kLine;
    EXPECT_EQ(std::vector<LONG>(rect, rect + 4), (std::vector<LONG>{0, top, 10000, kLine}));
    EXPECT_EQ(impl->dirtyRects.size(), 0u);
  }
}

TEST_F(RenderEngineTest, ARelaidColumnHandsItselfToTheSiteAndTakesItsBoxAgain) {
  struct Case {
    const char* name;
    bool answer;        // the site answers the box request
    LONG width;         // the width it answers
    bool inStep;        // the layout is in step after the first column
  };
  const Case cases[] = {
      {"the site has no box", false, 0, true},
      {"the same box", true, 2000, true},
      {"a wider box", true, 4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    StreamPage* page = MainFlow(Paragraphs(30));
    enginetest::FlowSite* site = flows.front().site;
    site->answerBoxes = c.answer;
    site->existingBox = page->columns[0]->box;
    site->existingBox.width = c.width;
    Type(5, u"X");
    LONG key = -1;
    impl->RunStep(&key);  // the change marks the first column
    impl->RunStep(&key);  // which is laid out again
    ASSERT_EQ(site->sources, (std::vector<LinePainter*>{page->columns[0]}));
    // Asked for the relaid column at its start, then for the next at the relaid column's end.
    ASSERT_EQ(site->boxesAsked.size(), 2u);
    EXPECT_EQ(site->boxesAsked[0], std::make_pair(LONG{0}, page->columns[0]));
    EXPECT_EQ(site->boxesAsked[1], std::make_pair(LONG{13}, page->columns[1]));
    const LONG width = c.answer ? c.width : 2000;
    EXPECT_EQ(page->columns[0]->box.width, width);
    EXPECT_EQ(page->columns[1]->box.width, width);
    if (c.inStep) {
      EXPECT_TRUE(impl->dirtyColumns.empty());
      EXPECT_EQ(impl->dirtyRects.size(), 1u);
    } else {
      ASSERT_EQ(impl->dirtyColumns.size(), 1u);
      EXPECT_EQ(impl->dirtyColumns.front(), page->columns[1]);
      EXPECT_TRUE(impl->dirtyRects.empty());
    }
  }
}

TEST_F(RenderEngineTest, AColumnWithReservedNotesIsLaidOutAgainFromItsStart) {
  for (bool withNote : {false, true}) {
    SCOPED_TRACE(withNote ? "with a note" : "without notes");
    StartAgain();
    const std::u16string text = Paragraphs(30);
    stories.spans[0] = {0, static_cast<LONG>(text.size())};
    // Three lines a column with room for a note below them.
    StreamPage* page = Attach(MakeFlow(text, 0, 2000, 3 * kLine + 150));
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    enginetest::FlowSite* site = flows.front().site;
    LinePainter* third = page->columns[2];
    ASSERT_EQ(third->AbsoluteStart(), 24);
    auto* note = new enginetest::Note(100);
    if (withNote) {
      auto* formatter = dynamic_cast<TextLineFormatter*>(page->formatter);
      ASSERT_NE(formatter, nullptr);
      ASSERT_EQ(formatter->ReserveNoteSpace(third, 25, note->Unknown()), 0);
      ASSERT_GT(ReservedHeight(third->noteArea), 0);
    }
    note->Release();
    site->asked.clear();
    impl->columnsRelaid = 0;
    Type(30, u"X");  // the third column's second line
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    if (withNote) {
      // The flow starts again at the column's start, not at the change.
      ASSERT_FALSE(site->asked.empty());
      EXPECT_EQ(site->asked.front(), 24);
    } else {
      EXPECT_TRUE(site->asked.empty());
      EXPECT_EQ(impl->columnsRelaid, 1);
    }
    EXPECT_EQ(page->columns[page->cursor - 1]->AbsoluteEnd(), 121);
    EXPECT_EQ(page->columns[2]->lines[1]->countedChars, 5);
    EXPECT_TRUE(impl->dirtyColumns.empty());
    EXPECT_TRUE(impl->pendingColumns.empty());
  }
}

// A layout page of columns: its number is what the engine keys its relayout on.
struct LayoutPage final : ColumnGroup {
  explicit LayoutPage(LONG number) : number(number) {}
  LONG Count() override { return number; }
  void Size(LONG* width, LONG* height) override { *width = *height = 0; }
  HRESULT Transform(float*) override { return E_NOTIMPL; }
  LONG number;
};

TEST_F(RenderEngineTest, AFlowThatEndsEarlierKeepsTheRestOfItsLayoutPageEmpty) {
  std::vector<LayoutPage> layoutPages;
  for (LONG i = 0; i < 5; ++i) layoutPages.emplace_back(i + 1);
  struct Case {
    const char* name;
    bool grouped;      // two columns a layout page
    size_t columns;    // columns in use after the deletion
  };
  for (const Case& c : {Case{"without groups", false, 3}, Case{"two columns a page", true, 4}}) {
    SCOPED_TRACE(c.name);
    StartAgain();
    const std::u16string text = Paragraphs(30);
    stories.spans[0] = {0, static_cast<LONG>(text.size())};
    Flow& f = MakeFlow(text, 0);
    if (c.grouped) {
      f.site->columnsPerGroup = 2;
      for (LayoutPage& p : layoutPages) f.site->groups.push_back(static_cast<ColumnGroup*>(&p));
    }
    StreamPage* page = Attach(f);
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    ASSERT_EQ(page->cursor, 10u);
    if (c.grouped) ASSERT_EQ(page->columns[3]->box.group, static_cast<void*>(static_cast<ColumnGroup*>(&layoutPages[1])));
    Delete(28, 88);  // eight paragraphs are left: the flow ends in the third column
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    ASSERT_EQ(page->cursor, c.columns);
    EXPECT_EQ(page->columns[2]->AbsoluteEnd(), 32);
    EXPECT_EQ(page->columns[2]->lines.size(), 2u);
    if (c.grouped) {
      // The other column of the third column's layout page stays, empty, at the flow's end.
      LinePainter* emptied = page->columns[3];
      EXPECT_TRUE(emptied->lines.empty());
      EXPECT_EQ(emptied->AbsoluteStart(), 32);
      EXPECT_EQ(emptied->AbsoluteEnd(), 32);
    }
    ASSERT_FALSE(f.site->used.empty());
    EXPECT_EQ(f.site->used.back(), static_cast<LONG>(c.columns));
    EXPECT_TRUE(impl->dirtyColumns.empty());
  }
}

TEST_F(RenderEngineTest, EditsInALongDocumentEndAsAFreshLayoutWould) {
  struct Case {
    const char* name;
    size_t line;          // the line of the middle column edited
    LONG offset;          // where in that line
    std::u16string typed; // typed there, or
    LONG removed;         // characters removed there
  };
  const Case cases[] = {
      {"a word pushed to the next line", 3, 10, u"longer ", 0},
      {"a column's last line grows", 9, 4, u"wider words ", 0},
      {"a removal pulls words back", 2, 5, u"", 30},
      {"a new paragraph", 6, 12, u"\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAgain();
    std::u16string text = enginetest::Phrases(8000);
    StreamPage* page = LongMainFlow(text, 10);
    const size_t k = page->cursor / 2;
    LinePainter* middle = page->columns[k];
    LONG at = middle->AbsoluteStart() + c.offset;
    for (size_t i = 0; i < c.line; ++i) at += middle->lines[i]->countedChars;
    impl->columnsRelaid = 0;
    if (c.removed > 0) {
      text.erase(static_cast<size_t>(at), static_cast<size_t>(c.removed));
      Delete(at, c.removed);
    } else {
      text.insert(static_cast<size_t>(at), c.typed);
      Type(at, c.typed);
    }
    ASSERT_EQ(engine->UpdateAll(), S_OK);
    // Only the edited column and those after it are laid out again.
    EXPECT_GE(impl->columnsRelaid, 1);
    EXPECT_LE(impl->columnsRelaid, static_cast<LONG>(page->cursor - k));
    // The same text laid out in one go, strictly inside a larger main story.
    stories.spans[0].ccp += 1;
    StreamPage* fresh = Attach(MakeFlow(text, 0, 10000, 10 * kLine + kLine / 2));
    ASSERT_EQ(ListOf(fresh), kStoryInsideMain);
    ExpectSameLayout(fresh, page);
  }
}

}  // namespace
