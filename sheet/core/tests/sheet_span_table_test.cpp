#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/tests/sheet_ops_layer.h"
#include "sheet/core/sheet_span_table.h"

namespace nyxcore {
namespace {

struct Span {
  INT book, firstSheet, lastSheet;
};

struct SpanCase {
  Span before;
  Span after;
  INT mark;
};

enum class Action { kInsert, kDelete, kMove };

// Applies one sheet adjustment to a table holding every case's span (plus a
// span of book 1 that must never change) and checks each span and mark.
void Check(Action action, INT a, INT b, INT c, const std::vector<SpanCase>& cases) {
  LayerHold layer;
  SheetSpanTable table{layer};
  std::vector<INT> indexes;
  for (const SpanCase& sc : cases) indexes.push_back(table.FindOrAddSpan(sc.before.book, sc.before.firstSheet, sc.before.lastSheet));
  const INT foreign = table.FindOrAddSpan(1, 2, 4);
  table.ResetChangeMarks();
  switch (action) {
    case Action::kInsert: table.InsertSheets(a, b); break;
    case Action::kDelete: table.DeleteSheets(a, b); break;
    case Action::kMove: EXPECT_EQ(table.MoveSheets(a, b, c), S_OK); break;
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const SheetSpanRecord* span = table.PtrVectorAt(indexes[i]);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->book(), cases[i].after.book) << i;
    EXPECT_EQ(span->firstSheet(), cases[i].after.firstSheet) << i;
    EXPECT_EQ(span->lastSheet(), cases[i].after.lastSheet) << i;
    EXPECT_EQ(table.Mark(indexes[i]), cases[i].mark) << i;
  }
  const SheetSpanRecord* other = table.PtrVectorAt(foreign);
  EXPECT_EQ(other->firstSheet(), 2);
  EXPECT_EQ(other->lastSheet(), 4);
  EXPECT_EQ(table.Mark(foreign), 0);
}

TEST(SheetSpanTable, InsertSheets) {
  Check(Action::kInsert, 3, 2, 0,
        {{{0, 3, 5}, {0, 5, 7}, 0}, {{0, 1, 4}, {0, 1, 6}, 1}, {{0, 0, 2}, {0, 0, 2}, 0}});
}

TEST(SheetSpanTable, DeleteSheets) {
  Check(Action::kDelete, 2, 3, 0,
        {{{0, 2, 3}, {0, -1, -1}, 2},
         {{0, 1, 5}, {0, 1, 3}, 1},
         {{0, 3, 6}, {0, 2, 4}, 1},
         {{0, 4, 6}, {0, 2, 4}, 0},
         {{0, 0, 2}, {0, 0, 1}, 1},
         {{0, 0, 1}, {0, 0, 1}, 0}});
}

TEST(SheetSpanTable, MoveSheetsUp) {
  Check(Action::kMove, 2, 4, 6,
        {{{0, 5, 6}, {0, 2, 3}, 0},
         {{0, 3, 5}, {0, 2, 2}, 1},
         {{0, 2, 4}, {0, 4, 6}, 0},
         {{0, 0, 7}, {0, 0, 7}, 1},
         {{0, 7, 8}, {0, 7, 8}, 0}});
}

TEST(SheetSpanTable, MoveSheetsDown) {
  // Sheets 4..5 move to start at 1: 1..3 jump to 3..5.
  Check(Action::kMove, 4, 5, 1,
        {{{0, 4, 5}, {0, 1, 2}, 0}, {{0, 2, 3}, {0, 4, 5}, 0}, {{0, 0, 0}, {0, 0, 0}, 0}, {{0, 3, 4}, {0, 5, 5}, 1}});
}

TEST(SheetSpanTable, MoveSheetsRefusesDestinationInsideBlock) {
  LayerHold layer;
  SheetSpanTable table{layer};
  const INT span = table.FindOrAddSpan(0, 3, 3);
  EXPECT_EQ(table.MoveSheets(2, 4, 3), E_INVALIDARG);
  EXPECT_EQ(table.MoveSheets(2, 4, -1), E_INVALIDARG);
  EXPECT_EQ(table.PtrVectorAt(span)->firstSheet(), 3);
}

TEST(SheetSpanTable, FindOrAddSpanAddsOnce) {
  LayerHold layer;
  SheetSpanTable table{layer};
  const INT a = table.FindOrAddSpan(0, 1, 2);
  EXPECT_EQ(table.FindOrAddSpan(0, 1, 2), a);
  EXPECT_EQ(table.size(), 1);
  EXPECT_EQ(table.FindSpan(0, 1, 3), -1);
  EXPECT_EQ(table.FindOrAddSpan(2, 1, 2), 1);
  EXPECT_EQ(table.PtrVectorAt(-1), nullptr);
  EXPECT_EQ(table.PtrVectorAt(2), nullptr);
  EXPECT_EQ(table.SpanOfSheet(1), 2);
  EXPECT_EQ(table.FirstSheetOfSpan(2), 1);
}

TEST(SheetSpanTable, MarksResizeAndClear) {
  LayerHold layer;
  SheetSpanTable table{layer};
  table.FindOrAddSpan(0, 1, 4);
  table.ResetChangeMarks();
  table.InsertSheets(2, 1);
  EXPECT_EQ(table.Mark(0), 1);
  table.ClearChangeMarks();
  EXPECT_EQ(table.Mark(0), 0);
}

class ShiftByBook final : public SheetSpanTable::SheetIndexMapper {
 public:
  INT MapSheetIndex(INT book, INT sheet, INT change, INT extra) override {
    ++calls;
    return book == 3 ? change - sheet + extra : sheet;
  }
  int calls = 0;
};

TEST(SheetSpanTable, RemapBookSpansOrdersAndSkipsOthers) {
  LayerHold layer;
  SheetSpanTable table{layer};
  const INT own = table.FindOrAddSpan(0, 1, 2);
  const INT external = table.FindOrAddSpan(3, 1, 2);
  const INT deleted = table.FindOrAddSpan(3, -1, -1);
  ShiftByBook host;
  table.RemapBookSpans(3, host, 5, 0);  // sheet s becomes 5 - s: 1..2 -> 3..4
  EXPECT_EQ(host.calls, 2);
  EXPECT_EQ(table.PtrVectorAt(external)->firstSheet(), 3);
  EXPECT_EQ(table.PtrVectorAt(external)->lastSheet(), 4);
  EXPECT_EQ(table.PtrVectorAt(own)->firstSheet(), 1);
  EXPECT_EQ(table.PtrVectorAt(deleted)->firstSheet(), -1);
}

}  // namespace
}  // namespace nyxcore
