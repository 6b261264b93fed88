// Query tables of a real book's sheet: the list lasts as long as the book,
// a destination follows rows inserted above it, and a removed table gives
// its tracked area back once no undo step can bring it back.

#include <gtest/gtest.h>

#include "sheet/core/sheet_structure.h"
#include "sheet/core/tests/real_book.h"

namespace nyxcore {
namespace {

class BookQueryTablesTest : public RealBookTest {
 protected:
  void SetUp() override {
    RealBookTest::SetUp();
    INYX_CoreSheet* sheet = nullptr;
    ASSERT_EQ(book->GetSheet(0, &sheet), S_OK);
    IUnknown* tables = nullptr;
    ASSERT_EQ(sheet->GetQueryTables(&tables), S_OK);
    sheet->Release();
    ASSERT_EQ(tables->QueryInterface(IID_INYX_QueryTableList, reinterpret_cast<void**>(&list)), S_OK);
    tables->Release();
  }
  void TearDown() override {
    if (list != nullptr) list->Release();
    RealBookTest::TearDown();
  }
  size_t tracked() { return dynamic_cast<BookSheetStructure*>(book->structure())->watchers().size(); }
  static CellArea block(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
    CellArea area = CellAt(0, firstRow, firstColumn);
    area.lastRow = lastRow;
    area.lastColumn = static_cast<WORD>(lastColumn);
    area.kind = kAreaRect;
    return area;
  }

  INYX_QueryTableList* list = nullptr;
};

TEST_F(BookQueryTablesTest, ADestinationFollowsRowsInsertedAboveIt) {
  struct Case {
    INT first, last;  // rows inserted
    INT firstRow, lastRow;
  };
  // From A5:C10: two rows above, then one inside, then one below.
  const Case cases[] = {{0, 1, 6, 11}, {8, 8, 6, 12}, {20, 20, 6, 12}};
  INYX_QueryTable* table = nullptr;
  ASSERT_EQ(list->Add(&table), S_OK);
  const CellArea start = block(4, 0, 9, 2);
  ASSERT_EQ(table->SetDestination(&start), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const CellArea rows = RowsAt(0, c.first, c.last);
    ASSERT_EQ(ops->InsertCells(&rows, 0), S_OK);
    CellArea now{};
    ASSERT_EQ(table->GetDestination(&now), S_OK);
    EXPECT_EQ(now.firstRow, c.firstRow);
    EXPECT_EQ(now.lastRow, c.lastRow);
    EXPECT_EQ(now.firstColumn, 0);
    EXPECT_EQ(now.lastColumn, 2);
  }
  table->Release();
  // Another sheet object of the same sheet sees the same table.
  INYX_CoreSheet* sheet = nullptr;
  ASSERT_EQ(ops->GetSheet(0, &sheet), S_OK);
  IUnknown* again = nullptr;
  ASSERT_EQ(sheet->GetQueryTables(&again), S_OK);
  INYX_QueryTableList* seen = nullptr;
  ASSERT_EQ(again->QueryInterface(IID_INYX_QueryTableList, reinterpret_cast<void**>(&seen)), S_OK);
  EXPECT_EQ(seen->GetCount(), 1);
  seen->Release();
  again->Release();
  sheet->Release();
}

TEST_F(BookQueryTablesTest, ARemovedTableGivesItsAreaBackWhenNoUndoCanRestoreIt) {
  const size_t before = tracked();
  Identity step;
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  INYX_QueryTable* table = nullptr;
  ASSERT_EQ(list->Add(&table), S_OK);
  const CellArea area = block(2, 1, 5, 3);
  ASSERT_EQ(table->SetDestination(&area), S_OK);
  table->Release();
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  const size_t withTable = tracked();
  EXPECT_GT(withTable, before);

  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  ASSERT_EQ(list->Remove(0), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(list->GetCount(), 0);
  // Undo brings the table back with its area still tracked.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(list->GetCount(), 1);
  ASSERT_EQ(list->GetItem(0, &table), S_OK);
  CellArea restored{};
  ASSERT_EQ(table->GetDestination(&restored), S_OK);
  EXPECT_EQ(restored.firstRow, 2);
  EXPECT_EQ(restored.lastRow, 5);
  table->Release();
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(tracked(), withTable);
  // Without history nothing can bring it back: its area goes.
  ASSERT_EQ(app->ClearUndoHistory(), S_OK);
  EXPECT_EQ(tracked(), before);
}

}  // namespace
}  // namespace nyxcore
