#include "writer/transfer/export/export_attr_list.h"
#include "writer/transfer/frame/attr_list.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportAttrList, GetAtPastTheEndLeavesOutParametersAlone) {
  ExportAttrList list;
  list.addI4(7, 1);
  LONG id = 1234;
  VARIANT sentinel;
  VARIANT* value = &sentinel;
  EXPECT_EQ(list.GetAt(1, &id, &value), QATTRLIST_E_INDEX);
  EXPECT_EQ(id, 1234);
  EXPECT_EQ(value, &sentinel);
  EXPECT_EQ(list.GetAt(0, &id, &value), S_OK);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(value->lVal, 1);
}

TEST(ExportAttrList, FindAnswersTheFirstOfEqualIds) {
  ExportAttrList list;
  list.addI4(3, 10);
  list.addI4(5, 20);
  list.addI4(5, 30);
  VARIANT* value = nullptr;
  EXPECT_EQ(list.Find(5, &value), 1);
  EXPECT_EQ(value->lVal, 20);
  EXPECT_EQ(list.Find(9, nullptr), -1);
}

TEST(ExportAttrList, ValueFormsAndCounting) {
  ExportAttrList list;
  list.addByte(1, 0xFF);
  list.addI2(2, -5);
  list.addU2(3, 0xFFFF);
  list.addText(4, u"abc");
  struct Case {
    ULONG index;
    LONG expected;
  } cases[] = {{0, 255}, {1, -5}, {2, 65535}};
  for (const Case& c : cases) {
    VARIANT* value = nullptr;
    ASSERT_EQ(list.GetAt(c.index, nullptr, &value), S_OK);
    EXPECT_EQ(value->vt, VT_I4);
    EXPECT_EQ(value->lVal, c.expected) << c.index;
  }
  VARIANT* text = nullptr;
  ASSERT_EQ(list.GetAt(3, nullptr, &text), S_OK);
  ASSERT_EQ(text->vt, VT_BSTR);
  EXPECT_EQ(std::u16string(text->bstrVal), u"abc");
  EXPECT_EQ(list.AddRef(), 2u);
  EXPECT_EQ(list.Release(), 1u);
  void* object = &list;
  EXPECT_EQ(list.QueryInterface(IID_IQAttrList, &object), E_NOTIMPL);
  EXPECT_EQ(object, nullptr);
}

TEST(ExportAttrList, NestedListKeepsTheWholePointer) {
  AttrListPool pool;
  // Put the lists far apart so a cut pointer would differ.
  auto nested = std::make_unique<ExportAttrList>();
  ExportAttrList outer;
  outer.addList(0x0304007B, nested.get());
  VARIANT* value = nullptr;
  ASSERT_EQ(outer.GetAt(0, nullptr, &value), S_OK);
  EXPECT_EQ(value->vt, VT_QATTRLIST);
  EXPECT_EQ(QAttrListOfValue(value), static_cast<IQAttrList*>(nested.get()));
  outer.clear();
  EXPECT_EQ(outer.GetCount(), 0u);
  nested->addI4(1, 1);  // still alive: clearing did not touch it
  EXPECT_EQ(nested->GetCount(), 1u);
}

TEST(AttrListPool, SeventhListComesFromTheChainAndResetHandsOutTheFirstAgain) {
  AttrListPool pool;
  std::vector<ExportAttrList*> lists;
  for (int i = 0; i < 8; ++i) lists.push_back(pool.newList());
  for (int i = 0; i < 8; ++i)
    for (int j = i + 1; j < 8; ++j) EXPECT_NE(lists[i], lists[j]);
  lists[6]->addText(1, u"chained");
  lists[0]->addI4(1, 1);
  EXPECT_EQ(pool.listsOut(), 8u);
  pool.reset();
  EXPECT_EQ(pool.listsOut(), 0u);
  ExportAttrList* first = pool.newList();
  EXPECT_EQ(first, lists[0]);
  EXPECT_EQ(first->GetCount(), 0u);
  // The chained lists come back cleared, in their order.
  for (int i = 1; i < 7; ++i) {
    ExportAttrList* again = pool.newList();
    EXPECT_EQ(again, lists[i]) << i;
    EXPECT_EQ(again->GetCount(), 0u) << i;
  }
}

TEST(ExportAttrList, GrowsPastManyEntries) {
  ExportAttrList list;
  for (LONG i = 0; i < 1000; ++i) list.addI4(static_cast<DWORD>(i), i * 3);
  ASSERT_EQ(list.GetCount(), 1000u);
  VARIANT* value = nullptr;
  EXPECT_EQ(list.Find(999, &value), 999);
  EXPECT_EQ(value->lVal, 2997);
}

}  // namespace
