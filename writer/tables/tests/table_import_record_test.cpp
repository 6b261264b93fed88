#include <gtest/gtest.h>

#include "writer/tables/table_attrs.h"
#include "writer/tables/table_import_record.h"
#include "writer/tables/tables_module.h"

namespace vyntables {
namespace {

QAttrBag* newBag(const AttrDefTable* table, std::initializer_list<std::pair<DWORD, AttrValue>> values = {}) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(table, &bag), S_OK);
  for (const auto& [id, value] : values) EXPECT_EQ(AttrBagSet(bag, id, value), S_OK);
  return bag;
}

std::vector<std::int32_t> edgesOf(QAttrBag* bag) {
  std::int32_t edges[16] = {};
  std::size_t count = readEdges(bag, edges, 16);
  return std::vector<std::int32_t>(edges, edges + std::min<std::size_t>(count, 16));
}

TEST(TableImportRecord, OneRowWithTwoCellsMakesTheRowMark) {
  LONG locks = moduleLockCount();
  {
    TableImportRecord record(newBag(rowAttrDefs()), LevelPush::Pushed);
    EXPECT_EQ(record.addCell(nullptr, 5), E_UNEXPECTED);
    ASSERT_EQ(record.beginRow(newBag(rowAttrDefs(), {{row::kCantSplit, 1}}), 100), S_OK);
    QAttrBag* first = newBag(cellAttrDefs(), {{cell::kWidth, 1000}});
    QAttrBag* second = newBag(cellAttrDefs(), {{cell::kWidth, 2000}});
    ASSERT_EQ(record.addCell(first, 1000), S_OK);
    ASSERT_EQ(record.addCell(second, 2000), S_OK);
    EXPECT_EQ(record.addCell(nullptr, 10), E_FAIL);

    QAttrBag* pending = newBag(paraAttrDefs(), {{para::kTableMark, 1}});
    ASSERT_EQ(record.finishRow(&pending, nestingWord(1), nullptr, nullptr), S_OK);
    EXPECT_EQ(pending->table, rowAttrDefs());
    EXPECT_EQ(readInt(pending, para::kTableMark), 2);
    EXPECT_EQ(readInt(pending, para::kNesting), 0x20001);
    EXPECT_EQ(readInt(pending, row::kPreferredWidth), 3000);
    EXPECT_EQ(readInt(pending, row::kCantSplit), 1);
    EXPECT_EQ(edgesOf(pending), (std::vector<std::int32_t>{100, 1100, 3100}));
    QTableCellList* cells = cellListOf(pending);
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->count(), 2u);
    EXPECT_EQ(cells->cell(0), first);
    EXPECT_EQ(cells->cell(1), second);
    EXPECT_FALSE(record.inRow());
    EXPECT_EQ(record.finishRow(&pending, 0, nullptr, nullptr), E_UNEXPECTED);
    first->Release();
    second->Release();
    pending->Release();
  }
  EXPECT_EQ(moduleLockCount(), locks);  // the cell list went with the mark's bag
}

TEST(TableImportRecord, TableAttributesReplaceTheRowsOwn) {
  TableImportRecord record(newBag(rowAttrDefs(), {{row::kPlacement, 0x00020000}, {row::kAlignment, 3}}),
                           LevelPush::Pushed);
  ASSERT_EQ(record.beginRow(newBag(rowAttrDefs(), {{row::kAlignment, 2}}), 0), S_OK);
  QAttrBag* pending = nullptr;
  ASSERT_EQ(record.finishRow(&pending, nestingWord(2), nullptr, nullptr), S_OK);
  EXPECT_EQ(readInt(pending, row::kAlignment), 3);
  EXPECT_EQ(readInt(pending, row::kPlacement), 0x00020000);
  EXPECT_EQ(readInt(pending, para::kNesting), 0x20002);
  EXPECT_EQ(edgesOf(pending), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(readInt(pending, row::kPreferredWidth), 0);
  pending->Release();
}

TEST(TableImportRecord, RowWithoutAttributesKeepsThePendingFormattingWithoutItsCellMark) {
  TableImportRecord record(newBag(rowAttrDefs()), LevelPush::Pushed);
  ASSERT_EQ(record.beginRow(newBag(rowAttrDefs()), 50), S_OK);
  QAttrBag* cell = newBag(cellAttrDefs());
  ASSERT_EQ(record.addCell(cell, 400), S_OK);
  cell->Release();
  QAttrBag* pending = newBag(paraAttrDefs(), {{para::kTableMark, 1}, {0xE000000C, 2}, {para::kNesting, 0x20001}});
  ASSERT_EQ(record.finishRow(&pending, 0x20005, nullptr, nullptr), S_OK);
  EXPECT_EQ(readInt(pending, 0xE000000C), 2);              // the pending alignment stays
  EXPECT_EQ(readInt(pending, para::kNesting), 0x20001);     // and so does its stamp
  EXPECT_EQ(readInt(pending, para::kTableMark), 2);
  EXPECT_EQ(edgesOf(pending), (std::vector<std::int32_t>{50, 450}));
  pending->Release();
}

}  // namespace
}  // namespace vyntables
