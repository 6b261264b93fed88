#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_row_line.h"
#include "writer/tables/tests/content_fake.h"
#include "writer/tables/tests/document_fakes.h"
#include "writer/tables/tests/table_text.h"

namespace vyntables {
namespace {

using testing::TableText;

class RowLines : public ::testing::Test {
 protected:
  // One table: row 0 [merge start, plain], row 1 [continuation, plain].
  void SetUp() override {
    TableText text(document.stream.get());
    const BorderRecord thick{30, 1, 0}, thin{10, 1, 0};
    text.row(1, {{u"a", {{cell::kVerticalMerge, 1}}, {{cell::kBorderBottom, thick}}}, {u"b"}}, {0, 100, 200}, {},
             {thin, thin, thin, thin, thin, thin});
    text.row(1, {{u"c", {{cell::kVerticalMerge, 2}}, {{cell::kBorderTop, thick}}}, {u"d"}}, {0, 100, 200}, {},
             {thin, thin, thin, thin, thin, thin});
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(document.stream.get(), 0));
    ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, table.put()), S_OK);
    ASSERT_EQ(table->rows.size(), 2u);
  }

  QRowLine* lineOf(int row) {
    QRowLine* line = RowLineCreate();
    for (QCellRecord* cell : table->rows[row]->cells) {
      RowLineEntry entry;
      entry.cell = cell;
      entry.leftEdge = 100 * cell->index;
      entry.rightEdge = 100 * (cell->index + 1);
      RowLineAppend(line, entry);
    }
    return line;
  }

  fakes::Document document;
  platform::ComPtr<QTableModel> table;
};

TEST_F(RowLines, AppendGrowsFromOneByDoublingAndHoldsTheCells) {
  LONG before = moduleLockCount();
  QRowLine* line = RowLineCreate();
  EXPECT_EQ(line->lastWord, -1);
  EXPECT_EQ(line->entries.capacity(), 0u);
  RowLineEntry entry;
  entry.cell = table->rows[0]->cells[0];
  RowLineAppend(line, entry);
  EXPECT_EQ(line->entries.capacity(), 1u);
  RowLineAppend(line, entry);
  EXPECT_EQ(line->entries.capacity(), 2u);
  RowLineAppend(line, entry);
  EXPECT_EQ(line->entries.capacity(), 4u);
  EXPECT_EQ(line->entries[0].heightFlag, 1);
  EXPECT_EQ(moduleLockCount(), before) << "cells are counted objects already alive";
  RowLineDelete(line);
}

TEST_F(RowLines, EmptinessIgnoresMergeStartsOnlyForIsEmpty) {
  QRowLine* line = lineOf(0);
  EXPECT_TRUE(RowLineIsEmpty(line));
  EXPECT_TRUE(RowLineHasNoContent(line));
  fakes::Content content(0, 2, 0);
  RowLineSetContent(line, 0, &content);  // the merge-start cell
  EXPECT_TRUE(RowLineIsEmpty(line));
  EXPECT_FALSE(RowLineHasNoContent(line));
  RowLineSetContent(line, 1, &content);
  EXPECT_FALSE(RowLineIsEmpty(line));
  EXPECT_TRUE(RowLineHasUnmergedCell(line));
  RowLineDelete(line);
  EXPECT_EQ(content.refs, 1);
  EXPECT_EQ(content.finished, 2) << "owned content (mark 0) is finished when the line is cleared";
}

TEST_F(RowLines, BordersBandsCountTheRightCells) {
  QRowLine* top = lineOf(0);
  QRowLine* bottom = lineOf(1);
  // Row 0: the merge start's thick bottom does not count; the plain cell's
  // inside horizontal (10) does.
  EXPECT_EQ(RowLineBottomBorder(top), 10);
  EXPECT_EQ(RowLineTopBorder(top), 10);
  // Row 1: the continuation's own thick top does not count.
  EXPECT_EQ(RowLineTopBorder(bottom), 10);
  EXPECT_EQ(RowLineRowIndex(bottom), 1);
  EXPECT_EQ(table->rows[0]->topBorderCache, 10) << "computed once per row";
  RowLineDelete(top);
  RowLineDelete(bottom);
}

TEST_F(RowLines, ARowOfMergeStartsHasNoBottomBand) {
  fakes::Document other;
  TableText text(other.stream.get());
  const BorderRecord thick{30, 1, 0};
  text.row(1, {{u"a", {{cell::kVerticalMerge, 1}}, {{cell::kBorderBottom, thick}}},
               {u"b", {{cell::kVerticalMerge, 1}}, {{cell::kBorderBottom, thick}}}},
           {0, 100, 200}, {}, {thick, thick, thick, thick, thick, thick});
  auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(other.stream.get(), 0));
  platform::ComPtr<QTableModel> starts;
  ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, starts.put()), S_OK);
  QRowLine* line = RowLineCreate();
  for (QCellRecord* cell : starts->rows[0]->cells) {
    RowLineEntry entry;
    entry.cell = cell;
    RowLineAppend(line, entry);
  }
  EXPECT_EQ(RowLineBottomBorder(line), 0);
  line->borderFlags = 2;
  EXPECT_EQ(RowLineBottomBorder(line), 0);
  RowLineDelete(line);
}

TEST_F(RowLines, ContentsChainInReadingOrderThroughTheRowEnds) {
  QRowLine* first = lineOf(0);
  QRowLine* second = lineOf(1);
  fakes::Content a(0, 2, 0), b(2, 2, 0), endA(4, 1, 0), d(7, 2, 0), endB(9, 1, 0);
  RowLineSetContent(first, 0, &a);
  RowLineSetContent(first, 1, &b);
  SetRowLineEnd(first, &endA);
  RowLineSetContent(second, 1, &d);
  SetRowLineEnd(second, &endB);
  ChainRowLineContents(first, nullptr);
  ChainRowLineContents(second, first);
  EXPECT_EQ(a.linked, &b);
  EXPECT_EQ(b.linked, &endA);
  EXPECT_EQ(endA.linked, &d);
  EXPECT_EQ(d.linked, &endB);
  RowLineDelete(first);
  RowLineDelete(second);
  for (fakes::Content* c : {&a, &b, &endA, &d, &endB}) EXPECT_EQ(c->refs, 1);
  EXPECT_EQ(endA.finished, 1);
}

TEST_F(RowLines, ContentMarksDecideWhoFinishesAndCopiesShareCells) {
  QRowLine* line = lineOf(0);
  fakes::Content shared(0, 2, 7);
  RowLineSetContent(line, 1, &shared);
  EXPECT_EQ(line->entries[1].contentMark, 7);
  SetRowLineOrigin(line, 5, 6);
  SetRowLineSize(line, 200, 300);
  line->copyFlag = 1;
  line->borderFlags = 1;
  QRowLine* empty = RowLineCopyEmpty(line);
  QRowLine* clone = RowLineClone(line);
  EXPECT_EQ(empty->entries.size(), 2u);
  EXPECT_EQ(empty->entries[1].content, nullptr);
  EXPECT_EQ(empty->x, 0);
  EXPECT_EQ(clone->entries[1].content, &shared);
  EXPECT_EQ(clone->x, 5);
  EXPECT_EQ(clone->height, 300);
  EXPECT_EQ(clone->copyFlag, 1);
  EXPECT_EQ(clone->borderFlags, 1u);
  EXPECT_EQ(shared.refs, 3);
  RowLineDelete(empty);
  RowLineDelete(clone);
  RowLineDelete(line);
  EXPECT_EQ(shared.refs, 1);
  EXPECT_EQ(shared.finished, 0) << "content the line does not own is not finished";
}

TEST_F(RowLines, TextTopAddsTheSpacing) {
  fakes::Document other;
  TableText text(other.stream.get());
  const BorderRecord top{20, 1, 0}, thin{10, 1, 0};
  for (int r = 0; r < 2; ++r) text.row(1, {{u"a"}}, {0, 100}, {}, {top, thin, thin, thin, thin, thin});
  auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(other.stream.get(), 0));
  platform::ComPtr<QTableModel> spaced;
  ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, spaced.put()), S_OK);
  AttrBagMakeUnique(&spaced->firstRowBag);
  testing::setBuffer(spaced->firstRowBag, row::kSpacing, makeSpacingBuffer({30, 40}));
  struct Case {
    int row;
    LONG expected;
  };
  for (Case c : {Case{0, 20 + 20 + 40}, Case{1, 10 + 20}}) {
    QRowLine* line = RowLineCreate();
    RowLineEntry entry;
    entry.cell = spaced->rows[c.row]->cells[0];
    RowLineAppend(line, entry);
    SetRowLineSize(line, 700, 10);
    LONG width = 0;
    EXPECT_EQ(RowLineTextTop(line, &width), c.expected) << c.row;
    EXPECT_EQ(width, 700);
    RowLineDelete(line);
  }
}

}  // namespace
}  // namespace vyntables
