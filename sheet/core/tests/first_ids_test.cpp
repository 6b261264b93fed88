#include <gtest/gtest.h>

#include "sheet/core/book_tables.h"

// Runs in a process of its own, so these are the first ids of the module.
TEST(FirstIdsTest, TablesCountFromZeroAndSheetsCarryTheSheetBit) {
  IQDataLayer* layer = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
  nyxcore::BookTables* first = nyxcore::CreateBookTables(layer);
  nyxcore::BookTables* second = nyxcore::CreateBookTables(layer);
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(second->id, 1);
  auto* sheet = new nyxcore::SheetData(1);
  auto* next = new nyxcore::SheetData(2);
  EXPECT_EQ(sheet->id, 0x10000000);
  EXPECT_EQ(next->id, 0x10000001);
  EXPECT_EQ(sheet->outline, 60);
  EXPECT_EQ(sheet->property, 254);
  EXPECT_EQ(sheet->propertyWord, 1);
  EXPECT_EQ(sheet->position, -1);
  delete sheet;
  delete next;
  nyxcore::DestroyBookTables(first);
  nyxcore::DestroyBookTables(second);
  layer->Release();
}
