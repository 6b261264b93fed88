#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "text/lines/line_record.h"

using namespace enginetest;
using textengine::ColumnCount;

namespace {

class StreamPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ColumnTakingFormatter::columns = 1;
    ColumnTakingFormatter::runs = 0;
    ColumnTakingFormatter::throwOnLayout = false;
    textengine::SetLineFormatterFactory(ColumnTakingFormatter::Make);
    kitBefore = textkit::g_liveKitObjects;
  }
  void TearDown() override {
    textengine::SetLineFormatterFactory(nullptr);
    EXPECT_EQ(textengine::g_liveObjects, 0);
    EXPECT_EQ(textkit::g_liveKitObjects, kitBefore);
  }
  // A context serving a render iterator over text, an interpreter and a flow site.
  textkit::RenderHost* MakeContext(bool iterator = true, bool interpreter = true, bool site = true) {
    auto* host = new textkit::RenderHost();
    if (iterator) {
      auto* it = new textkit::RenderIterator(u"abc\rdef\r", 100);
      host->RegisterService(IID_IQRenderIterator, it);
      it->Release();
    }
    if (interpreter) {
      auto* papx = new textkit::PapxInterpreter();
      host->RegisterService(IID_IQPapxInterpreter, papx);
      papx->Release();
    }
    if (site) {
      flowSite = new textkit::RecordingFlowSite();
      flowSite->box.width = 1000;
      host->RegisterService(IID_IQFlowSite, flowSite);
      flowSite->Release();
    }
    return host;
  }
  long kitBefore = 0;
  textkit::RecordingFlowSite* flowSite = nullptr;
};

TEST_F(StreamPageTest, CreateRejectsNullContext) {
  LinePainter* column = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(_TxCreateStreamPage(nullptr, &column, 0), E_INVALIDARG);
  EXPECT_EQ(column, reinterpret_cast<LinePainter*>(0x1));
  EXPECT_EQ(ColumnTakingFormatter::runs, 0);
}

TEST_F(StreamPageTest, MissingServicesGiveNoColumnAndClosedPage) {
  struct Case {
    bool iterator, interpreter, site;
  };
  for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, true, true}}) {
    auto* host = MakeContext(c.iterator, c.interpreter, c.site);
    LinePainter* column = nullptr;
    EXPECT_EQ(_TxCreateStreamPage(host, &column, 0), S_FALSE);
    EXPECT_EQ(column, nullptr);
    EXPECT_EQ(ColumnTakingFormatter::runs, 0);
    EXPECT_EQ(textengine::g_liveObjects, 0);
    host->Release();
  }
}

TEST_F(StreamPageTest, OpensOverContextAndTakesFlowRange) {
  auto* host = MakeContext();
  LinePainter* column = nullptr;
  ASSERT_EQ(_TxCreateStreamPage(host, &column, 0), S_OK);
  ASSERT_NE(column, nullptr);
  StreamPage* page = column->page;
  EXPECT_EQ(page->flowStart, 100);
  EXPECT_EQ(page->flowLength, 8);
  EXPECT_TRUE(page->laidOut);
  EXPECT_EQ(column->box.width, 1000);
  EXPECT_EQ(textengine::g_liveObjects, 2);  // the formatter's two levels
  EXPECT_EQ(column->CloseOwnerPage(), S_OK);
  host->Release();
}

TEST_F(StreamPageTest, LayOutOnceRunsTheFormatterOnceAndReportsExceptions) {
  auto* host = MakeContext();
  ColumnTakingFormatter::throwOnLayout = true;
  LinePainter* column = nullptr;
  EXPECT_EQ(_TxCreateStreamPage(host, &column, 0), S_FALSE);  // closed, not leaked
  EXPECT_EQ(column, nullptr);

  ColumnTakingFormatter::throwOnLayout = false;
  StreamPage* page = textengine::NewStreamPage();
  ColumnTakingFormatter::throwOnLayout = true;
  EXPECT_EQ(textengine::OpenStreamPage(page, nullptr, host, nullptr, nullptr), E_FAIL);
  EXPECT_FALSE(page->laidOut);
  ColumnTakingFormatter::throwOnLayout = false;
  int runs = ColumnTakingFormatter::runs;
  EXPECT_EQ(textengine::LayOutOnce(page), S_OK);
  EXPECT_EQ(textengine::LayOutOnce(page), S_OK);
  EXPECT_EQ(ColumnTakingFormatter::runs, runs + 1);
  textengine::CloseStreamPage(page);
  host->Release();
}

TEST_F(StreamPageTest, FindColumnAtUsesAbsoluteHalfOpenRanges) {
  auto* host = MakeContext();
  StreamPage* page = textengine::NewStreamPage();
  ColumnTakingFormatter::columns = 0;
  ASSERT_EQ(textengine::OpenStreamPage(page, nullptr, host, nullptr, nullptr), S_OK);
  LinePainter* out = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(textengine::FindColumnAt(page, 100, &out), S_FALSE);
  EXPECT_EQ(out, reinterpret_cast<LinePainter*>(0x1));

  ColumnTakingFormatter::columns = 2;
  page->laidOut = false;
  ASSERT_EQ(textengine::LayOutOnce(page), S_OK);
  ASSERT_EQ(ColumnCount(page), 2);
  page->columns[0]->start = 0;
  page->columns[0]->end = 4;
  page->columns[1]->start = 4;
  page->columns[1]->end = 8;
  struct Case {
    LONG position;
    HRESULT hr;
    int column;  // -1: null
  };
  for (Case c : {Case{100, S_OK, 0}, Case{103, S_OK, 0}, Case{104, S_OK, 1}, Case{107, S_OK, 1},
                 Case{108, S_FALSE, -1}, Case{99, S_FALSE, -1}}) {
    out = reinterpret_cast<LinePainter*>(0x1);
    EXPECT_EQ(textengine::FindColumnAt(page, c.position, &out), c.hr) << c.position;
    EXPECT_EQ(out, c.column < 0 ? nullptr : page->columns[static_cast<size_t>(c.column)]) << c.position;
  }
  textengine::CloseStreamPage(page);
  host->Release();
}

TEST_F(StreamPageTest, FewerColumnsKeepTheRestPooled) {
  auto* host = MakeContext();
  StreamPage* page = textengine::NewStreamPage();
  ColumnTakingFormatter::columns = 3;
  ASSERT_EQ(textengine::OpenStreamPage(page, nullptr, host, nullptr, nullptr), S_OK);
  LinePainter* first = page->columns[0];
  EXPECT_EQ(ColumnCount(page), 3);
  ColumnTakingFormatter::columns = 1;
  page->laidOut = false;
  ASSERT_EQ(textengine::LayOutOnce(page), S_OK);
  EXPECT_EQ(ColumnCount(page), 1);
  EXPECT_EQ(page->columns.size(), 3u);
  EXPECT_EQ(page->columns[0], first);  // reused, not made again
  textengine::DestroyStreamPage(page);  // frees the pooled ones too (ASan)
  host->Release();
}

TEST_F(StreamPageTest, NeighbourLinks) {
  auto* host = MakeContext();
  StreamPage* pages[3];
  for (auto& p : pages) {
    p = textengine::NewStreamPage();
    ASSERT_EQ(textengine::OpenStreamPage(p, nullptr, host, nullptr, nullptr), S_OK);
  }
  textengine::SetNextPage(pages[0], pages[1]->columns[0]);
  textengine::SetNextPage(pages[1], pages[2]->columns[0]);
  EXPECT_EQ(pages[0]->next, pages[1]);
  EXPECT_EQ(pages[1]->previous, pages[0]);
  EXPECT_EQ(pages[2]->previous, pages[1]);

  textengine::SetNextPage(pages[1], nullptr);
  EXPECT_EQ(pages[1]->next, nullptr);
  EXPECT_EQ(pages[2]->previous, pages[1]);  // the former neighbour keeps its link
  textengine::SetPreviousPage(pages[2], pages[1]->columns[0]);
  EXPECT_EQ(pages[1]->next, pages[2]);

  textengine::CloseStreamPage(pages[1]);
  EXPECT_EQ(pages[0]->next, nullptr);
  EXPECT_EQ(pages[2]->previous, nullptr);
  textengine::CloseStreamPage(pages[0]);
  textengine::CloseStreamPage(pages[2]);
  host->Release();
}

TEST_F(StreamPageTest, DiscardKeepsTheGivenColumnAlive) {
  auto* host = MakeContext();
  StreamPage* page = textengine::NewStreamPage();
  ColumnTakingFormatter::columns = 3;
  ASSERT_EQ(textengine::OpenStreamPage(page, nullptr, host, nullptr, nullptr), S_OK);
  LinePainter* second = page->columns[1];
  second->fillHeight = 900;
  second->AppendLine(new textengine::LineRecord(textengine::LineInit{}));
  EXPECT_EQ(textengine::DiscardColumnsFrom(page, second), 0);
  EXPECT_EQ(page->columns.size(), 1u);
  // Cleared, still usable by the caller.
  EXPECT_EQ(second->fillHeight, 0);
  EXPECT_TRUE(second->lines.empty());
  delete second;
  page->cursor = 1;
  textengine::CloseStreamPage(page);
  host->Release();
}

TEST_F(StreamPageTest, ShiftedStartsFollowThePrecedingColumn) {
  auto* host = MakeContext();
  StreamPage* page = textengine::NewStreamPage();
  ColumnTakingFormatter::columns = 3;
  ASSERT_EQ(textengine::OpenStreamPage(page, nullptr, host, nullptr, nullptr), S_OK);
  const LONG ranges[3][2] = {{0, 10}, {10, 20}, {20, 30}};
  for (size_t i = 0; i < 3; ++i) {
    LinePainter* c = page->columns[i];
    c->start = c->startCopy = ranges[i][0];
    c->end = ranges[i][1];
    c->laidOut = i != 2;  // the last is not laid out: the shift stops before it
  }
  textengine::ShiftColumnStarts(page->columns[0], 5);
  EXPECT_EQ(page->columns[0]->start, 5);
  EXPECT_EQ(page->columns[0]->end, 15);
  EXPECT_EQ(page->columns[1]->start, 15);
  EXPECT_EQ(page->columns[1]->end, 25);
  EXPECT_EQ(page->columns[2]->start, 20);
  page->columns[0]->end = 12;
  textengine::ShiftColumnStarts(page->columns[1], 100);  // follows the column before, not the shift
  EXPECT_EQ(page->columns[1]->start, 12);
  EXPECT_EQ(page->columns[1]->end, 22);
  textengine::CloseStreamPage(page);
  host->Release();
}

}  // namespace
