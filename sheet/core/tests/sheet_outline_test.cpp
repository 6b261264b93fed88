#include <vector>

#include "sheet/core/tests/sheet_fixture.h"

namespace nyxcore {
namespace {

class SheetOutlineTest : public SheetFixture {
 protected:
  std::vector<OutlineGroup> rowGroups() {
    std::vector<OutlineGroup> groups;
    EXPECT_EQ(outline->BeginRowGroupScan(), S_OK);
    OutlineGroup g{};
    while (outline->NextRowGroup(&g.first, &g.last, &g.level) == S_OK) groups.push_back(g);
    EXPECT_EQ(outline->NextRowGroup(&g.first, &g.last, &g.level), S_FALSE);  // the scan is gone
    return groups;
  }
  INT collapsed(INT row) {
    INT bit = -1;
    outline->GetRowOutline(row, &bit);
    return bit;
  }
  void summariesAbove() {
    WORD* settings = nullptr;
    sheet->GetOutlineSettings(&settings);
    *settings = static_cast<WORD>(*settings & ~0x4);
  }
};

TEST_F(SheetOutlineTest, ScansRowGroups) {
  struct Case {
    const char* name;
    INT first;
    std::vector<INT> levels;
    bool above;
    std::vector<OutlineGroup> groups;
  };
  const Case cases[] = {
      {"one group", 2, {1, 1, 1}, false, {{4, 2, 1}}},
      {"nested", 2, {1, 2, 2, 1, 1}, false, {{4, 3, 2}, {6, 2, 1}}},
      {"summaries above", 1, {1, 2, 2}, true, {{1, 3, 1}, {2, 3, 2}}},
      {"a rise of two", 0, {0, 2, 2, 0}, false, {{2, 1, 1}}},
      {"none", 0, {0, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->ClearRowOutline(0, 20);
    INT row = c.first;
    for (INT level : c.levels) {
      RowColInfo* record = grid->GetOrCreateRowRecord(row++);
      record->setFlags((record->flags() & ~RowColInfo::kLevelMask) | static_cast<DWORD>(level));
    }
    grid->GetOrCreateRowRecord(row);
    WORD* settings = nullptr;
    sheet->GetOutlineSettings(&settings);
    *settings = static_cast<WORD>(c.above ? (*settings & ~0x4) : (*settings | 0x4));
    EXPECT_EQ(rowGroups(), c.groups);
  }
}

TEST_F(SheetOutlineTest, ColumnScanUsesColumnRecords) {
  ASSERT_EQ(outline->GroupColumns(3, 5), S_OK);
  ASSERT_EQ(outline->BeginColumnGroupScan(), S_OK);
  SHORT first = 0, last = 0;
  INT level = 0;
  EXPECT_EQ(outline->NextColumnGroup(&first, &last, &level), S_OK);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(outline->NextColumnGroup(&first, &last, &level), S_FALSE);
  EXPECT_EQ(outline->MaxColumnOutlineLevel(), 1);
}

TEST_F(SheetOutlineTest, CollapseHidesTheGroupAndMarksTheSummary) {
  ASSERT_EQ(outline->GroupRows(2, 4), S_OK);
  EXPECT_EQ(outline->CollapseRowGroup(5), E_FAIL);
  for (INT row = 2; row <= 4; ++row) EXPECT_EQ(outline->IsRowHidden(row), 1);
  EXPECT_EQ(outline->IsRowHidden(5), 0);
  EXPECT_EQ(collapsed(5), 1);
  EXPECT_EQ(outline->CollapseRowGroup(5), S_OK);
  // No group next to the summary: nothing changes.
  EXPECT_EQ(outline->CollapseRowGroup(9), E_FAIL);
  EXPECT_EQ(collapsed(9), 0);

  ASSERT_EQ(outline->ExpandRowGroup(5), S_OK);
  for (INT row = 2; row <= 4; ++row) EXPECT_EQ(outline->IsRowHidden(row), 0);
  EXPECT_EQ(collapsed(5), 0);
}

TEST_F(SheetOutlineTest, ExpandKeepsCollapsedInnerGroupsHidden) {
  setRowLevels(1, {1, 1, 2, 2, 1, 1});
  ASSERT_EQ(outline->CollapseRowGroup(5), E_FAIL);  // inner group 3-4
  ASSERT_EQ(outline->CollapseRowGroup(7), E_FAIL);  // outer group 1-6
  for (INT row = 1; row <= 6; ++row) EXPECT_EQ(outline->IsRowHidden(row), 1);
  ASSERT_EQ(outline->ExpandRowGroup(7), S_OK);
  const INT hidden[] = {0, 0, 0, 1, 1, 0, 0};
  for (INT row = 1; row <= 6; ++row) EXPECT_EQ(outline->IsRowHidden(row), hidden[row]) << row;
  EXPECT_EQ(collapsed(7), 0);
  EXPECT_EQ(collapsed(5), 1);
}

TEST_F(SheetOutlineTest, UngroupClearsTheSummaryMark) {
  ASSERT_EQ(outline->GroupRows(2, 4), S_OK);
  ASSERT_EQ(outline->CollapseRowGroup(5), E_FAIL);
  ASSERT_EQ(outline->UngroupRows(2, 4), S_OK);
  EXPECT_EQ(collapsed(5), 0);
  EXPECT_EQ(outline->GetRowOutline(3, nullptr), 0);

  // Clearing shows the rows as well.
  ASSERT_EQ(outline->GroupRows(2, 4), S_OK);
  ASSERT_EQ(outline->CollapseRowGroup(5), E_FAIL);
  ASSERT_EQ(outline->ClearRowOutline(2, 4), S_OK);
  EXPECT_EQ(collapsed(5), 0);
  for (INT row = 2; row <= 4; ++row) EXPECT_EQ(outline->IsRowHidden(row), 0);
}

TEST_F(SheetOutlineTest, SummaryPositionsMoveCollapsedMarks) {
  ASSERT_EQ(outline->GroupRows(2, 4), S_OK);
  ASSERT_EQ(outline->CollapseRowGroup(5), E_FAIL);
  outline->SetSummaryPositions(4, 0);
  EXPECT_EQ(collapsed(5), 0);
  EXPECT_EQ(collapsed(1), 1);
  EXPECT_EQ(outline->GetRowSummaryPosition(), 4);
  EXPECT_EQ(outline->GetColumnSummaryPosition(), 2);
  // Summaries above: expanding from row 1 shows the group again.
  ASSERT_EQ(outline->ExpandRowGroup(1), S_OK);
  for (INT row = 2; row <= 4; ++row) EXPECT_EQ(outline->IsRowHidden(row), 0);
  EXPECT_EQ(outline->CollapseRowGroup(1), E_FAIL);
  EXPECT_EQ(outline->IsRowHidden(3), 1);
  outline->SetSummaryPositions(8, 1);
  EXPECT_EQ(collapsed(1), 0);
  EXPECT_EQ(collapsed(5), 1);
  EXPECT_EQ(outline->GetColumnSummaryPosition(), 1);
}

TEST_F(SheetOutlineTest, HiddenStates) {
  struct Case {
    INT state;
    INT hidden;
    INT marked;
  };
  const Case cases[] = {{1, 1, 1}, {2, 1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(outline->SetRowsHiddenState(1, 3, c.state), S_OK);
    ASSERT_EQ(outline->SetColumnsHiddenState(1, 3, c.state), S_OK);
    for (INT line = 1; line <= 3; ++line) {
      EXPECT_EQ(outline->IsRowHidden(line), c.hidden);
      EXPECT_EQ(outline->IsRowMarked(line), c.marked);
      EXPECT_EQ(outline->IsColumnHidden(line), c.hidden);
      EXPECT_EQ(outline->IsColumnMarked(line), c.marked);
    }
  }
}

TEST_F(SheetOutlineTest, OutlineChangesUndoWithTheTransaction) {
  Counted id;
  ASSERT_EQ(app->BeginTransaction(&id), S_OK);
  ASSERT_EQ(outline->GroupRows(2, 4), S_OK);
  ASSERT_EQ(outline->CollapseRowGroup(5), E_FAIL);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_EQ(outline->IsRowHidden(3), 0);
  EXPECT_EQ(outline->GetRowOutline(3, nullptr), 0);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_EQ(outline->IsRowHidden(3), 1);
  EXPECT_EQ(collapsed(5), 1);
  app->ClearUndoHistory();
}

}  // namespace
}  // namespace nyxcore
