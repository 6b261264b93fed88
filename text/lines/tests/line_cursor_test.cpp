#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/lines/content_items.h"
#include "text/lines/engine_state.h"
#include "text/lines/line_painter.h"
#include "text/lines/line_record.h"
#include "text/lines/render_engine.h"
#include "text/lines/stream_page.h"

using namespace textengine;

namespace {

// A line of runs: text pieces (one position per character) and spans
// (characters without positions).
struct Piece {
  std::u16string text;
  LONG span;  // characters of a span when text is empty
};

LineRecord* MakeLine(const std::vector<Piece>& pieces, LONG lineKind) {
  LineInit init{0, 0, 2000, 288, 0, lineKind, {0, 0, 0}, 0, 0, 0, nullptr};
  auto* line = new LineRecord(init);
  for (const Piece& p : pieces) {
    if (p.text.empty()) {
      line->AppendRun(new SpanRun(p.span, nullptr, 0));
    } else {
      const auto n = static_cast<LONG>(p.text.size());
      std::vector<LONG> advances(p.text.size(), 200);
      line->AppendRun(new TextRun(kRunAscii, n, n, nullptr, nullptr, 0, nullptr,
                                  reinterpret_cast<const WCHAR*>(p.text.data()), advances.data()));
    }
  }
  return line;
}

StreamPage* MakePage(LONG flowStart, const std::vector<LineRecord*>& lines) {
  StreamPage* page = NewStreamPage();
  page->flowStart = flowStart;
  auto* column = new LinePainter(page, 0);
  LONG length = 0;
  for (LineRecord* line : lines) {
    column->AppendLine(line);
    length += line->countedChars;
  }
  column->end = length;
  column->laidOut = true;
  page->columns.push_back(column);
  page->cursor = 1;
  page->flowLength = length;
  return page;
}

class LineCursorTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore = g_liveObjects; }
  void TearDown() override {
    for (IQLineCursor* c : cursors) c->Release();
    for (StreamPage* p : pages) DestroyStreamPage(p);
    EXPECT_EQ(g_liveObjects, liveBefore);
  }
  // Three text positions, a span of two characters, three more positions
  // (first line of its paragraph), then "ghij".
  StreamPage* SpanPage() {
    pages.push_back(MakePage(0, {MakeLine({{u"abc", 0}, {u"", 2}, {u"def", 0}}, kLineFirstOfParagraph),
                                 MakeLine({{u"ghij", 0}}, 0)}));
    return pages.back();
  }
  IQLineCursor* Cursor(StreamPage* page, LONG start, LONG length) {
    IQLineCursor* cursor = nullptr;
    EXPECT_EQ(CreateLineCursor(page, start, length, &cursor), S_OK);
    cursors.push_back(cursor);
    return cursor;
  }
  static LONG Position(IQLineCursor* c) {
    LONG p = -1;
    EXPECT_EQ(c->GetPosition(&p), 0);
    return p;
  }
  std::vector<StreamPage*> pages;
  std::vector<IQLineCursor*> cursors;
  LONG liveBefore = 0;
};

TEST_F(LineCursorTest, SeekOutsideTheRangeSetsBothFlagsOfTheBottomLevel) {
  IQLineCursor* c = Cursor(SpanPage(), 0, 12);
  EXPECT_EQ(Position(c), 0);
  for (LONG outside : {12, 50, -1}) {
    EXPECT_EQ(c->Seek(outside), 1);
    bool before = false, after = false;
    CursorBottomFlags(c, &before, &after);
    EXPECT_TRUE(before && after) << outside;
  }
  EXPECT_EQ(c->Seek(9), 0);
  bool before = true, after = true;
  CursorBottomFlags(c, &before, &after);
  EXPECT_FALSE(before || after);
}

TEST_F(LineCursorTest, AnIndexAfterASpanReadsDifferentlyAfterSeekAndAfterAMove) {
  IQLineCursor* c = Cursor(SpanPage(), 0, 12);
  struct Case {
    LONG seek;
    int move;  // 0 none, 1 Next, -1 Prev
    LONG position;
  };
  for (Case k : {Case{5, 0, 5}, Case{2, 1, 3}, Case{6, -1, 3}, Case{7, 0, 7}}) {
    ASSERT_EQ(c->Seek(k.seek), 0) << k.seek;
    if (k.move == 1) ASSERT_EQ(c->Next(0), 0);
    if (k.move == -1) ASSERT_EQ(c->Prev(0), 0);
    EXPECT_EQ(Position(c), k.position) << k.seek << " " << k.move;
  }
}

TEST_F(LineCursorTest, NextAtTheLastPositionSetsAtEndAndPrevClearsIt) {
  IQLineCursor* c = Cursor(SpanPage(), 0, 12);
  ASSERT_EQ(c->Seek(11), 0);
  EXPECT_EQ(c->Next(0), 1);
  EXPECT_EQ(c->IsAtEnd(), 1);
  EXPECT_EQ(c->Prev(0), 0);
  EXPECT_EQ(c->IsAtEnd(), 0);
  EXPECT_EQ(Position(c), 10);
  // Moving by lines crosses into the next line and stops at the first.
  ASSERT_EQ(c->Seek(1), 0);
  EXPECT_EQ(c->Next(1), 0);
  EXPECT_EQ(Position(c), 8);
  EXPECT_EQ(c->Prev(1), 0);
  EXPECT_EQ(Position(c), 0);
  EXPECT_EQ(c->Prev(0), 1);
  EXPECT_EQ(c->IsAtStart(), 1);
}

TEST_F(LineCursorTest, ParagraphStartDoesNotMoveTheCursor) {
  IQLineCursor* c = Cursor(SpanPage(), 0, 12);
  ASSERT_EQ(c->Seek(10), 0);
  IQLineCursorPosition* p = nullptr;
  ASSERT_EQ(c->QueryInterface(IID_IQLineCursorPosition, reinterpret_cast<void**>(&p)), S_OK);
  const LONG before = Position(c);
  LONG first = -1, second = -1;
  EXPECT_EQ(p->GetParagraphStart(&first), 0);
  EXPECT_EQ(p->GetParagraphStart(&second), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Position(c), before);
  IQLineCursor* back = nullptr;
  ASSERT_EQ(p->QueryInterface(IID_IQLineCursor, reinterpret_cast<void**>(&back)), S_OK);
  EXPECT_EQ(back, c);
  back->Release();
  p->Release();
}

TEST_F(LineCursorTest, GetTextCopiesTheRestOfTheLineAndCountsIt) {
  IQLineCursor* c = Cursor(SpanPage(), 0, 12);
  ASSERT_EQ(c->Seek(9), 0);
  WCHAR buffer[16] = {};
  LONG count = 0;
  ASSERT_EQ(c->GetText(buffer, 16, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(buffer), 3), u"hij");
  ASSERT_EQ(c->GetText(buffer, 2, &count), 0);
  EXPECT_EQ(count, 2);
  const WCHAR* text = nullptr;
  ASSERT_EQ(c->GetTextPointer(&text, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(text[0], u'h');
}

TEST_F(LineCursorTest, ACursorMadeBeforeARelayoutAnswersOne) {
  StreamPage* page = SpanPage();
  IQLineCursor* c = Cursor(page, 0, 12);
  ++page->layouts;
  WCHAR buffer[4];
  LONG count = 0;
  EXPECT_EQ(c->Next(0), 1);
  EXPECT_EQ(c->Prev(0), 1);
  EXPECT_EQ(c->Seek(3), 1);
  EXPECT_EQ(c->GetText(buffer, 4, &count), 1);
  LONG p;
  EXPECT_EQ(c->GetPosition(&p), 1);
}

TEST_F(LineCursorTest, ACloneInsideANestedPageHasTwoLevelsAndMovesAlone) {
  // The outer line holds four characters without positions: a nested flow.
  StreamPage* outer = MakePage(0, {MakeLine({{u"", 4}}, kLineFirstOfParagraph), MakeLine({{u"xyz", 0}}, 0)});
  StreamPage* inner = MakePage(0, {MakeLine({{u"wxyz", 0}}, kLineFirstOfParagraph)});
  pages.push_back(inner);
  pages.push_back(outer);
  inner->columns[0]->SetParent(outer->columns[0]);
  IQLineCursor* c = Cursor(outer, 0, 7);
  ASSERT_EQ(CursorDepth(c), 2u);
  EXPECT_EQ(Position(c), 0);
  IQLineCursor* twin = nullptr;
  ASSERT_EQ(c->Clone(&twin), 0);
  cursors.push_back(twin);
  EXPECT_EQ(CursorDepth(twin), 2u);
  EXPECT_EQ(twin->Next(0), 0);
  EXPECT_EQ(Position(twin), 1);
  EXPECT_EQ(Position(c), 0);
  // Past the nested flow's end the cursor goes on in the outer page.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(twin->Next(0), 0) << i;
  EXPECT_EQ(CursorDepth(twin), 1u);
  EXPECT_EQ(Position(twin), 4);
  EXPECT_EQ(CursorDepth(c), 2u);
}

}  // namespace
