#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_cell_list.h"

namespace vyntables {
namespace {

QAttrBag* newCell(LONG width) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(cellAttrDefs(), &bag), S_OK);
  AttrBagSet(bag, cell::kWidth, static_cast<AttrValue>(width));
  return bag;
}

TEST(CellList, ReplacesAtAnIndexAndRefusesGaps) {
  QTableCellList* list = QTableCellList::create(nullptr);
  ASSERT_NE(list, nullptr);
  QAttrBag* a = newCell(1);
  QAttrBag* b = newCell(2);
  EXPECT_EQ(list->setCell(1, a), E_FAIL);
  EXPECT_EQ(list->setCell(0, a), S_OK);
  EXPECT_EQ(list->setCell(0, b), S_OK);
  EXPECT_EQ(list->count(), 1u);
  EXPECT_EQ(list->cell(0), b);
  EXPECT_EQ(list->cell(3), nullptr);
  EXPECT_EQ(QCountedHeaderOf(a)->count, 1);  // the replaced bag's reference was dropped
  a->Release();
  b->Release();
  list->Release();
}

TEST(CellList, InsertEraseAndTheGrowthRule) {
  QTableCellList* list = QTableCellList::create(nullptr);
  QAttrBag* bags[5];
  for (int i = 0; i < 5; ++i) bags[i] = newCell(i);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(list->insert(list->count(), bags[i]), S_OK);
  EXPECT_EQ(list->insert(9, bags[0]), E_FAIL);
  list->erase(1, 2);
  ASSERT_EQ(list->count(), 3u);
  EXPECT_EQ(list->cell(1), bags[3]);
  list->erase(2, 100);  // cut at the end
  EXPECT_EQ(list->count(), 2u);
  list->erase(7, 1);  // past the end: nothing
  EXPECT_EQ(list->count(), 2u);
  for (QAttrBag* bag : bags) EXPECT_EQ(QCountedHeaderOf(bag)->count, bag == bags[0] || bag == bags[3] ? 2 : 1);
  list->Release();
  for (QAttrBag* bag : bags) {
    EXPECT_EQ(QCountedHeaderOf(bag)->count, 1);
    bag->Release();
  }
}

TEST(CellList, AnUndoneTransactionRestoresTheList) {
  platform::ComPtr<IQDataLayer> layer;
  ASSERT_EQ(_qmx_CreateDataLayer(layer.put()), S_OK);
  platform::ComPtr<IQTransactionTool> tool;
  ASSERT_EQ(_qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr), S_OK);
  QTableCellList* list = QTableCellList::create(layer.get());
  ASSERT_NE(list, nullptr);
  QAttrBag* a = newCell(100);
  QAttrBag* b = newCell(200);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(list->insert(0, a), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"first", QMX_END_NEW_STEP), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(list->insert(1, b), S_OK);
  ASSERT_EQ(list->replace(0, b), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"second", QMX_END_NEW_STEP), S_OK);
  ASSERT_EQ(list->count(), 2u);
  ASSERT_EQ(tool->Undo(1), S_OK);
  ASSERT_EQ(list->count(), 1u);
  EXPECT_EQ(list->cell(0), a);
  ASSERT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(list->count(), 2u);
  EXPECT_EQ(list->cell(0), b);
  list->Release();
  tool.reset();
  a->Release();
  b->Release();
}

TEST(CellList, RefusedWriteAccessIsThrownAsAccessDenied) {
  QTableCellList* list = QTableCellList::create(nullptr);
  QAttrBag* a = newCell(1);
  QmxAtomHeader* header = QmxAtomHeaderOf(list);
  const DWORD flags = header->flags;
  header->flags = (flags & ~QMX_ATOM_OWNED) | QMX_ATOM_BACKUP_PENDING;  // an atom no layer owns cannot be backed up
  EXPECT_EQ(list->setCell(0, a), E_ACCESSDENIED);
  EXPECT_EQ(list->count(), 0u);
  header->flags = flags;
  list->Release();
  EXPECT_EQ(QCountedHeaderOf(a)->count, 1);
  a->Release();
}

}  // namespace
}  // namespace vyntables
